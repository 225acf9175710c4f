// The PDF pages of the drawing commands, through QPdfWriter: kwx-qt
// registers renderPdf at start, so that the commands draw PDF too.
#pragma once

#include <string>

#include "desenho/desenho.h"

namespace kwx::cli {

// A page of `size` pixels at kPixelsPerInch with `draw` on it, the canvas
// origin at `origin`, as the bytes of a PDF file.
std::string renderPdf(Tamanho size, const Desenho& draw, Point origin, std::string& error);

}  // namespace kwx::cli
