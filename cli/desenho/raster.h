// kwx::Canvas on an 8-bit grey image, written as a bilevel PNG with libpng:
// barcodes drawn without Qt, as QtCanvas draws them on a QImage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "package/canvas.h"

namespace kwx::cli {

class RasterCanvas final : public Canvas {
 public:
  // A white page of width x height pixels, the canvas's (0, 0) at `origin`.
  // Throws std::bad_alloc when the page does not fit in memory.
  RasterCanvas(int width, int height, Point origin = {});

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const Point> points) override;
  void TextOut(int x, int y, std::string_view text) override;

  int width() const { return width_; }
  int height() const { return height_; }
  // The grey level of a pixel of the page.
  std::uint8_t at(int x, int y) const {
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
  }

  // The page as a bilevel PNG (grey below 128 black) that records
  // `pixelsPerInch` in pHYs;
  // empty, with the reason in `error`, when libpng fails.
  std::string png(int pixelsPerInch, std::string& error) const;

 private:
  // Fills the page's pixels [left, right) x [top, bottom), in page coordinates.
  void fill(int left, int top, int right, int bottom, Color c);
  // Blends `c` into a pixel by `coverage` (0 to 255).
  void blend(int x, int y, Color c, int coverage);

  static constexpr std::size_t kSlack = 8;  // spare bytes after the last pixel
  int width_, height_;
  Point origin_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace kwx::cli
