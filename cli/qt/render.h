// Drawing to a file for the kwx-qt subcommands: PNG, SVG or PDF by the
// file's extension, black on white.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "cli.h"
#include "package/canvas.h"

namespace kwx::cli {

// The file type of `path` by its extension: "png", "svg" or "pdf"; empty for
// any other.
QString drawingType(const QString& path);

// Draws `draw` on a white page of `size` pixels (kPixelsPerInch), with the
// canvas origin moved to `origin` (room for a quiet zone), and returns the
// bytes of a file of `type` (see drawingType); empty, with the reason in
// `error`, when the page or the PNG cannot be made. Safe to call from several
// threads at once.
QByteArray render(const QString& type, QSize size, const std::function<void(Canvas&)>& draw, QString& error,
                  QPoint origin = {});

// render() to the type of `path`, then written whole (kwx::writeWholeFile).
// Returns an empty string on success, otherwise the reason (unknown
// extension, unwritable path); the file is then as it was.
QString renderToFile(const QString& path, QSize size, const std::function<void(Canvas&)>& draw,
                     QPoint origin = {});

// True for the extensions renderToFile understands (.png, .svg, .pdf).
bool isDrawingFile(const QString& path);

// The interleaved 2 of 5 bars of a payment code (CriaBarrasArrecadacao), with
// a quiet zone around them, through renderToFile. Bank slips and collection
// codes share it.
QString renderCodigoPagamento(const QString& path, std::string_view codigo);

}  // namespace kwx::cli
