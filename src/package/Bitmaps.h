// The package's pictures: a 28 x 28, 16-colour palette bitmap per component
// class, named after the class in capitals, and 32 x 32 icons.
#pragma once

#include <QImage>
#include <QStringList>

namespace kwx {

// The palette bitmap of a class ("TKWXBARCODE"); a null image for an unknown name.
QImage paletteBitmap(const QString& bitmapName);
QStringList paletteBitmapNames();

// "MAINICON" and the icons named after six classes; a null image otherwise.
QImage packageIcon(const QString& iconName);
QStringList packageIconNames();

}  // namespace kwx
