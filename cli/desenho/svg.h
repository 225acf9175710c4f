// kwx::Canvas straight to compact SVG: one element per call, in the canvas's
// pixel coordinates. A general SVG writer (QSvgGenerator) writes a styled
// group per fill, ten times the text and the time for a barcode's hundred
// modules.
#pragma once

#include <optional>
#include <string>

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
  void writePending();
  void endPath();

  Point origin_;
  std::string out_;
  std::optional<Area> pending_;
  bool inPath_ = false;
  Color pathColour_{};
};

}  // namespace kwx::cli
