#include "raster.h"

#include <png.h>
#include <zlib.h>  // the compression strategy

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "fonte.h"

namespace kwx::cli {

namespace {

std::uint8_t grey(Color c) {
  return std::uint8_t((redOf(c) * 299 + greenOf(c) * 587 + blueOf(c) * 114) / 1000);
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Point origin)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      origin_(origin),
      pixels_(std::size_t(width_) * std::size_t(height_) + kSlack, 255) {}

void RasterCanvas::fill(int left, int top, int right, int bottom, Color c) {
  left = std::clamp(left, 0, width_);
  right = std::clamp(right, 0, width_);
  top = std::clamp(top, 0, height_);
  bottom = std::clamp(bottom, 0, height_);
  if (left >= right) return;
  const std::uint8_t g = grey(c);
  const std::size_t n = std::size_t(right - left);
  std::uint8_t* p = &pixels_[std::size_t(top) * std::size_t(width_) + std::size_t(left)];
  if (n >= kSlack) {
    for (int y = top; y < bottom; ++y, p += width_) std::memset(p, g, n);
    return;
  }
  // A bar a few pixels wide: its rows are written eight bytes at a time,
  // the bytes past it kept (the page ends in kSlack spare bytes); a call to
  // memset per row was most of a symbol's drawing.
  std::uint64_t mask = (std::uint64_t(1) << (8 * n)) - 1;  // the first n bytes in memory
  if constexpr (std::endian::native == std::endian::big) mask = ~(~std::uint64_t(0) >> (8 * n));
  const std::uint64_t fill = mask & (0x0101010101010101u * g);
  for (int y = top; y < bottom; ++y, p += width_) {
    std::uint64_t eight;
    std::memcpy(&eight, p, sizeof eight);
    eight = (eight & ~mask) | fill;
    std::memcpy(p, &eight, sizeof eight);
  }
}

void RasterCanvas::blend(int x, int y, Color c, int coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0) return;
  std::uint8_t& p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
  p = std::uint8_t((p * (255 - coverage) + grey(c) * coverage + 127) / 255);
}

// As QtCanvas: the pen is a W x W square whose top-left corner runs along the
// outline's pixels, so a one-column rectangle drawn with a pen of width W
// covers exactly W columns.
void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const std::int64_t ox = origin_.x, oy = origin_.y;
  const auto page = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, -1, 1 << 30)); };
  const int left = page(std::min(x1, x2) + ox), right = page(std::max(x1, x2) + ox);
  const int top = page(std::min(y1, y2) + oy), bottom = page(std::max(y1, y2) + oy);
  if (std::min(x1, x2) >= std::max(x1, x2) || std::min(y1, y2) >= std::max(y1, y2)) return;
  const int w = std::max(1, pen.width);
  if (pen.color == brush.color) return fill(left, top, right - 1 + w, bottom - 1 + w, pen.color);
  fill(left, top, right, bottom, brush.color);
  fill(left, top, right - 1 + w, top + w, pen.color);
  fill(left, bottom - 1, right - 1 + w, bottom - 1 + w, pen.color);
  fill(left, top, left + w, bottom - 1 + w, pen.color);
  fill(right - 1, top, right - 1 + w, bottom - 1 + w, pen.color);
}

// Inscribed in the pixels Rectangle would fill; the pen is a ring of its
// width inside the edge.
void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const double cx = (x1 + x2) / 2.0 + origin_.x, cy = (y1 + y2) / 2.0 + origin_.y;
  const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  const double w = std::max(1, pen.width);
  const int top = std::max(0, int(std::floor(cy - ry))), bottom = std::min(height_, int(std::ceil(cy + ry)));
  const int left = std::max(0, int(std::floor(cx - rx))), right = std::min(width_, int(std::ceil(cx + rx)));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx / (rx * rx) + dy * dy / (ry * ry) > 1) continue;
      const double irx = std::max(0.0, rx - w), iry = std::max(0.0, ry - w);
      const bool inner = irx > 0 && iry > 0 && dx * dx / (irx * irx) + dy * dy / (iry * iry) <= 1;
      blend(x, y, inner ? brush.color : pen.color, 255);
    }
}

// The pixels whose centres lie inside (even-odd), then the outline with a
// square pen along each edge, as Qt draws an aliased polygon.
void RasterCanvas::Polygon(std::span<const Point> points) {
  if (points.empty()) return;
  std::vector<double> crossings;
  int top = height_, bottom = 0;
  for (const Point& p : points) {
    top = std::min(top, p.y + origin_.y);
    bottom = std::max(bottom, p.y + origin_.y + 1);
  }
  for (int y = std::max(0, top); y < std::min(height_, bottom); ++y) {
    const double cy = y + 0.5 - origin_.y;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i], b = points[(i + 1) % points.size()];
      if ((a.y <= cy) != (b.y <= cy)) crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      fill(int(std::ceil(crossings[i] - 0.5)) + origin_.x, y,
           int(std::ceil(crossings[i + 1] - 0.5)) + origin_.x, y + 1, brush.color);
  }
  const int w = std::max(1, pen.width);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i], b = points[(i + 1) % points.size()];
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int s = 0; s <= steps; ++s) {
      const int x = a.x + (steps ? int(std::lround(double(b.x - a.x) * s / steps)) : 0) + origin_.x;
      const int y = a.y + (steps ? int(std::lround(double(b.y - a.y) * s / steps)) : 0) + origin_.y;
      fill(x - (w - 1) / 2, y - (w - 1) / 2, x + w / 2 + 1, y + w / 2 + 1, pen.color);
    }
  }
}

// The text cell is painted with the brush first, then the glyphs in the font
// colour, antialiased.
void RasterCanvas::TextOut(int x, int y, std::string_view text) {
  const Medida m = mede(font, text);
  const int left = x + origin_.x, top = y + origin_.y;
  fill(left, top, left + m.width, top + m.height, brush.color);
  const int baseline = top + m.ascent;
  for (const Passo& p : glifos(font, text)) {
    const Glifo& g = *p.glifo;
    for (int row = 0; row < g.rows; ++row)
      for (int col = 0; col < g.width; ++col)
        blend(left + p.x + g.left + col, baseline - g.top + row, font.color,
              g.coverage[std::size_t(row) * std::size_t(g.width) + std::size_t(col)]);
  }
}

namespace {

// libpng reports an error by calling pngFailed, which keeps the message and
// jumps back to the setjmp in writeBilevelPng; the frames it leaves (libpng's
// and pngAppend's) hold nothing with a destructor.
struct PngOut {
  std::string bytes;
  char error[160] = "";
};

[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
  auto* out = static_cast<PngOut*>(png_get_error_ptr(png));
  std::snprintf(out->error, sizeof out->error, "%s", message);
  png_longjmp(png, 1);
}

// The only warnings libpng gives are about settings fixed here.
void pngWarning(png_structp, png_const_charp) {}

void pngAppend(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<PngOut*>(png_get_io_ptr(png));
  bool full = false;
  try {
    out->bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");
}

void pngFlush(png_structp) {}

// Eight grey pixels as one byte of a bilevel row, the first pixel in the
// high bit: each pixel's top bit (128 and above is white) is moved by one
// multiplication, whose partial products never overlap, to its place in the
// top byte.
png_byte packEight(const std::uint8_t* grey) {
  std::uint64_t pixels;
  std::memcpy(&pixels, grey, sizeof pixels);
  if constexpr (std::endian::native == std::endian::big) pixels = __builtin_bswap64(pixels);
  const std::uint64_t tops = (pixels >> 7) & 0x0101010101010101u;  // pixel i's top bit at bit 8i
  return png_byte((tops * 0x8040201008040201u) >> 56);
}

// A barcode is black on white, so the page is written bilevel, one bit a
// pixel, as label printers take it: a grey level below half is black (the
// legend's antialiased edges are thresholded). Each row is stored as its
// difference from the row above (filter "Up"), which turns the repeated rows
// of bars into zeros, and deflated as runs only: a general encoder's searches
// were most of the time of a batch. libpng fits the window to the image (at
// most 32 KiB), so a symbol's data seldom slides it, and the hash table,
// which zlib clears for every image, is kept small (memLevel 4).
bool writeBilevelPng(png_structp png, png_infop info, const RasterCanvas& page, const std::uint8_t* pixels,
                     int pixelsPerInch, std::vector<png_byte>& row, PngOut& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  const png_uint_32 perMetre = png_uint_32((pixelsPerInch * 10000 + 127) / 254);
  png_set_write_fn(png, &out, pngAppend, pngFlush);
  png_set_IHDR(png, info, png_uint_32(page.width()), png_uint_32(page.height()), 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_mem_level(png, 4);
  png_write_info(png, info);
  const std::size_t width = std::size_t(page.width());
  for (int y = 0; y < page.height(); ++y) {
    const std::uint8_t* grey = pixels + std::size_t(y) * width;
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) row[x / 8] = packEight(grey + x);
    if (x < width) {
      std::uint8_t tail[8] = {};
      std::copy(grey + x, grey + width, tail);
      row[x / 8] = packEight(tail);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string RasterCanvas::png(int pixelsPerInch, std::string& error) const {
  PngOut out;
  std::vector<png_byte> row;
  try {
    row.resize((std::size_t(width_) + 7) / 8);
  } catch (const std::bad_alloc&) {
    error = "cannot make the PNG: out of memory";
    return {};
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, pngFailed, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && writeBilevelPng(png, info, *this, pixels_.data(), pixelsPerInch, row, out);
  png_destroy_write_struct(&png, &info);
  if (written) return std::move(out.bytes);
  error = std::string("cannot make the PNG: ") + (*out.error ? out.error : "out of memory");
  return {};
}

}  // namespace kwx::cli
