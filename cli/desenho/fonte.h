// The legend's letters without Qt: DejaVu Sans read with stb_truetype from
// the folder the build found it in (KWX_FONT_DIR), measured as Qt measures it
// (the font's design ascent and descent, advances summed unhinted) and drawn
// antialiased.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "package/canvas.h"

namespace kwx::cli {

// The font file cannot be read; what() names it and why.
class FonteIndisponivel : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One glyph's coverage, 0 (none) to 255, row by row, with its top-left corner
// relative to the pen position on the baseline (top counts upwards).
struct Glifo {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<std::uint8_t> coverage;
};

// A glyph of a text and its pen position from the text's left.
struct Passo {
  const Glifo* glifo;
  int x;
};

// A text cell: the text's width, the line's ascent and height.
struct Medida {
  int width = 0, ascent = 0, height = 0;
};

// The font is DejaVu Sans in the style `font` asks for, at its size in
// points at 96 pixels per inch, its glyphs unhinted. The font file is mapped
// once for the process; each thread keeps the glyphs it rendered. Both throw
// FonteIndisponivel.
Medida mede(const Font& font, std::string_view utf8);
// The glyphs of the text, left to right; valid until the thread's next call.
std::vector<Passo> glifos(const Font& font, std::string_view utf8);

}  // namespace kwx::cli
