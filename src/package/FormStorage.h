// Form storage: the components an owner holds, saved as JSON with their
// stored properties in declaration order, and loaded back through the
// registry and the setters, in that order, so that every derived value is
// computed again on load.
//
//   {"PacoteKWX": "1.0.0.4",
//    "components": [{"class": "TKWXCalculaDV", "name": "dv1",
//                    "properties": {"Tipo": "dvCPF", "Dados": "12345678909"}}]}
//
// Enumerations are written by name, flags as "a|b", dates as ISO 8601, byte
// strings as text with one character per byte (U+0000..U+00FF), pens, brushes
// and fonts as nested objects, and a reference to another component of the
// owner (a data source) by that component's name. Controls also store Left, Top, Width and
// Height, first. A class may leave a property out when it holds its default
// with Q_CLASSINFO("default:<Property>", "<value as written>"). Lengths in
// pixels (and font sizes in points) are held to what a page or a screen
// holds: a form giving more is refused, and a longer one is saved at the bound.
// Numbers JSON cannot write are the texts "NaN", "Infinity" and "-Infinity";
// a date outside years 1..9999 carries its sign ("-0044-03-15").
// A component with Q_INVOKABLE Loading() and Loaded() has them called before
// and after its properties are restored, so it can take them as saved.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <vector>

#include "package/pacotekwx_export.h"

namespace kwx {

// The properties a class stores, base classes first, in declaration order.
PACOTEKWX_EXPORT std::vector<QMetaProperty> storedProperties(const QMetaObject* mo);

// The direct children of `owner` whose classes are registered.
PACOTEKWX_EXPORT QByteArray saveForm(const QObject* owner);

struct PACOTEKWX_EXPORT FormLoad {
  QList<QObject*> components;  // created, owned by the owner
  QString error;               // empty on success; names the place otherwise
  bool ok() const { return error.isEmpty(); }
};

// Creates and restores the components of a saved form under `owner`. On any
// error nothing is left behind: the components created so far are deleted.
// A key given twice in one object is an error, not a choice of one of them,
// and so is a component name that a child of the owner already has or that
// the form gives twice: references to other components go by name.
PACOTEKWX_EXPORT FormLoad loadForm(QObject* owner, const QByteArray& json);

}  // namespace kwx
