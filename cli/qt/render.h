// Drawing to a file for the kwx-qt subcommands: PNG, SVG or PDF by the
// file's extension, black on white.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

#include "package/canvas.h"

namespace kwx::cli {

// Draws `draw` on a white page of `size` pixels (PNG pixels; SVG and PDF at
// 96 pixels per inch), with the canvas origin moved to `origin` (room for a
// quiet zone), and saves it to `path`. Returns an empty string on
// success, otherwise the reason (unknown extension, unwritable path); a file
// that cannot be written completely is removed again.
QString renderToFile(const QString& path, QSize size, const std::function<void(Canvas&)>& draw,
                     QPoint origin = {});

// True for the extensions renderToFile understands (.png, .svg, .pdf).
bool isDrawingFile(const QString& path);

}  // namespace kwx::cli
