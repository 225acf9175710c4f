// Drawing to a file for the commands that draw: PNG and SVG here, without
// Qt; PDF through the renderer kwx-qt registers. Black on white, 96 pixels
// to the inch (kPixelsPerInch).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "package/canvas.h"

namespace kwx::cli {

struct Tamanho {
  int width = 0, height = 0;
};

using Desenho = std::function<void(Canvas&)>;

// The bytes of a PDF page of `size` pixels with `draw` on it, the canvas
// origin at `origin`; empty with the reason in `error` when it fails.
using PdfRenderer = std::string (*)(Tamanho size, const Desenho& draw, Point origin, std::string& error);

// Makes render() write PDF too (kwx-qt does at start); without it a PDF is
// drawn by handing the command to kwx-qt.
void registerPdfRenderer(PdfRenderer renderer);
bool canRenderPdf();

// The file type of `path` by its extension: "png", "svg" or "pdf"; empty for
// any other.
std::string drawingType(std::string_view path);

// Draws `draw` on a white page of `size` pixels with the canvas origin moved
// to `origin` (room for a quiet zone), and returns the bytes of a file of
// `type` (see drawingType); empty, with the reason in `error`, when the page,
// the font or the file cannot be made. Safe to call from several threads.
std::string render(std::string_view type, Tamanho size, const Desenho& draw, std::string& error,
                   Point origin = {});

// render() to the type of `path`, then written whole (kwx::writeWholeFile).
// Returns an empty string on success, otherwise the reason (unknown
// extension, unwritable path); the file is then as it was.
std::string renderToFile(const std::string& path, Tamanho size, const Desenho& draw, Point origin = {});

// The interleaved 2 of 5 bars of a payment code (CriaBarrasArrecadacao), with
// a quiet zone around them, through renderToFile. Bank slips and collection
// codes share it.
std::string renderCodigoPagamento(const std::string& path, std::string_view codigo);

}  // namespace kwx::cli
