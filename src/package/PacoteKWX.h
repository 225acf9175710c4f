// The package as a whole: its identity and the registration of every unit.
#pragma once

#include <QString>
#include <QStringList>

#include "package/pacotekwx_export.h"
#include "package/version.h"

namespace kwx {

// The package's units, one component class each, in the order the package
// initialises them.
PACOTEKWX_EXPORT QStringList packageUnits();

// Calls every unit's Register() in unit order: what the design environment
// does when it installs the package. Applications do not need it to create
// components directly; form loading and the palette do.
PACOTEKWX_EXPORT void registerPackage();

}  // namespace kwx
