// kwx::Canvas straight to compact SVG, in the canvas's pixel coordinates:
// filled areas as paths (the bars of a symbol one path per colour), other
// calls one element each. A general SVG writer (QSvgGenerator) writes a styled
// group per fill, ten times the text and the time for a barcode's hundred
// modules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "package/canvas.h"

namespace kwx::cli {

class SvgCanvas final : public Canvas {
 public:
  // A white page of width x height pixels, the canvas's (0, 0) at `origin`.
  SvgCanvas(int width, int height, Point origin = {});

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const Point> points) override;
  void TextOut(int x, int y, std::string_view text) override;

  // The document, closed.
  std::string finish();

 private:
  struct Area {
    int x, y, w, h;
    Color c;
  };
  void number(long long v);
  void colour(Color c);
  void rect(int x, int y, int w, int h, Color c);
  void writeRun();

  Point origin_;
  std::string out_;
  std::vector<Area> run_;            // areas side by side, left to right, not yet written
  std::int64_t runEnd_ = INT64_MIN;  // one past the run's rightmost column
};

}  // namespace kwx::cli
