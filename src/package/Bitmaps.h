// The package's pictures: a 28 x 28, 16-colour palette bitmap per component
// class, named after the class in capitals, and 32 x 32 icons.
#pragma once

#include <QImage>
#include <QStringList>

#include "package/pacotekwx_export.h"

namespace kwx {

// The palette bitmap of a class ("TKWXBARCODE"); a null image for an unknown name.
PACOTEKWX_EXPORT QImage paletteBitmap(const QString& bitmapName);
PACOTEKWX_EXPORT QStringList paletteBitmapNames();

// "MAINICON" and the icons named after six classes; a null image otherwise.
PACOTEKWX_EXPORT QImage packageIcon(const QString& iconName);
PACOTEKWX_EXPORT QStringList packageIconNames();

}  // namespace kwx
