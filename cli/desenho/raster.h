// kwx::Canvas on a bilevel page, one bit a pixel, written as a PNG with
// libpng: barcodes drawn without Qt, as QtCanvas draws them on a QImage and
// thresholded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "package/canvas.h"

namespace kwx::cli {

class RasterCanvas final : public Canvas {
 public:
  // A white page of width x height pixels, the canvas's (0, 0) at `origin`:
  // an eighth of a byte a pixel (a page of 32767 pixels a side takes 128 MiB).
  // Throws std::bad_alloc when the page does not fit in memory.
  RasterCanvas(int width, int height, Point origin = {});

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const Point> points) override;
  void TextOut(int x, int y, std::string_view text) override;

  int width() const { return width_; }
  int height() const { return height_; }
  // A pixel of the page: 0 (black) or 255 (white).
  std::uint8_t at(int x, int y) const { return white(x, y) ? 255 : 0; }

  // The page as a bilevel PNG that records `pixelsPerInch` in pHYs; empty,
  // with the reason in `error`, when libpng fails.
  std::string png(int pixelsPerInch, std::string& error) const;

 private:
  // Colours are drawn thresholded: a grey level below half is black.
  static bool isWhite(Color c);
  bool white(int x, int y) const {
    return bits_[std::size_t(y) * stride_ + std::size_t(x) / 8] & (0x80 >> (x % 8));
  }
  // Fills the page's pixels [left, right) x [top, bottom), in page
  // coordinates; any part outside the page is left out.
  void fill(int left, int top, int right, int bottom, Color c);

  int width_, height_;
  std::size_t stride_;  // bytes a row, as the PNG stores it: the first pixel in the high bit, 1 white
  Point origin_;
  std::vector<std::uint8_t> bits_;
};

}  // namespace kwx::cli
