#include "raster.h"

#include <png.h>
#include <zlib.h>  // the compression strategy

#include <algorithm>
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

bool RasterCanvas::isWhite(Color c) { return grey(c) >= 128; }

RasterCanvas::RasterCanvas(int width, int height, Point origin)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      stride_((std::size_t(width_) + 7) / 8),
      origin_(origin),
      bits_(stride_ * std::size_t(height_), 0xFF) {
  // The bits past the last pixel of a row stay 0: the PNG's rows, byte for
  // byte, as they were when the page was grey.
  if (const int past = width_ % 8)
    for (std::size_t i = stride_ - 1; i < bits_.size(); i += stride_)
      bits_[i] = std::uint8_t(0xFF << (8 - past));
}

void RasterCanvas::fill(int left, int top, int right, int bottom, Color c) {
  left = std::clamp(left, 0, width_);
  right = std::clamp(right, 0, width_);
  top = std::clamp(top, 0, height_);
  bottom = std::clamp(bottom, 0, height_);
  if (left >= right || top >= bottom) return;
  // Each row: the first and last bytes under a mask, whole bytes between.
  // (Locals, not members, in the loops: a byte written may alias anything.)
  const std::uint8_t value = isWhite(c) ? 0xFF : 0x00;
  const std::size_t first = std::size_t(left) / 8, last = std::size_t(right - 1) / 8, stride = stride_;
  const auto firstMask = std::uint8_t(0xFF >> (left % 8)),
             lastMask = std::uint8_t(0xFF << (7 - (right - 1) % 8));
  std::uint8_t* row = bits_.data() + std::size_t(top) * stride;
  std::uint8_t* const end = row + std::size_t(bottom - top) * stride;
  if (first == last) {
    // A bar a few pixels wide: one byte a row.
    const auto mask = std::uint8_t(firstMask & lastMask), set = std::uint8_t(value & mask);
    for (; row != end; row += stride) row[first] = std::uint8_t((row[first] & ~mask) | set);
    return;
  }
  for (; row != end; row += stride) {
    row[first] = std::uint8_t((row[first] & ~firstMask) | (value & firstMask));
    std::memset(row + first + 1, value, last - first - 1);
    row[last] = std::uint8_t((row[last] & ~lastMask) | (value & lastMask));
  }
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
      fill(x, y, x + 1, y + 1, inner ? brush.color : pen.color);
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
// colour, antialiased: blended on a grey copy of the pixels they cover, so
// that where two glyphs' edges meet their coverages add up, and thresholded
// into the page.
void RasterCanvas::TextOut(int x, int y, std::string_view text) {
  const Medida m = mede(font, text);
  const int left = x + origin_.x, top = y + origin_.y;
  fill(left, top, left + m.width, top + m.height, brush.color);
  const int baseline = top + m.ascent;
  const std::vector<Passo> passos = glifos(font, text);
  int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
  for (const Passo& p : passos) {
    const Glifo& g = *p.glifo;
    if (g.width <= 0 || g.rows <= 0) continue;
    x0 = std::min(x0, std::max(0, left + p.x + g.left));
    x1 = std::max(x1, std::min(width_, left + p.x + g.left + g.width));
    y0 = std::min(y0, std::max(0, baseline - g.top));
    y1 = std::max(y1, std::min(height_, baseline - g.top + g.rows));
  }
  if (x0 >= x1 || y0 >= y1) return;
  // The grey box, from the page; every loop works on locals (a byte written
  // may alias anything).
  const int w = x1 - x0, h = y1 - y0;
  std::vector<std::uint8_t> cinza(std::size_t(w) * std::size_t(h));
  std::uint8_t* const box = cinza.data();
  const std::uint8_t* const bits = bits_.data();
  const std::size_t stride = stride_;
  for (int py = 0; py < h; ++py) {
    const std::uint8_t* row = bits + std::size_t(py + y0) * stride;
    for (int px = 0; px < w; ++px)
      box[py * w + px] = (row[(px + x0) / 8] << ((px + x0) % 8)) & 0x80 ? 255 : 0;
  }
  const int tinta = grey(font.color);
  for (const Passo& p : passos) {
    const int gx = left + p.x + p.glifo->left - x0, gy = baseline - p.glifo->top - y0;
    const int gw = p.glifo->width, gh = p.glifo->rows;
    const std::uint8_t* coverage = p.glifo->coverage.data();
    for (int row = std::max(0, -gy); row < std::min(gh, h - gy); ++row)
      for (int col = std::max(0, -gx); col < std::min(gw, w - gx); ++col) {
        const int k = coverage[row * gw + col];
        std::uint8_t& c = box[(gy + row) * w + gx + col];
        c = std::uint8_t((c * (255 - k) + tinta * k + 127) / 255);
      }
  }
  for (int py = 0; py < h; ++py) {
    std::uint8_t* row = bits_.data() + std::size_t(py + y0) * stride;
    for (int px = 0; px < w; ++px) {
      const int x = px + x0;
      const auto bit = std::uint8_t(0x80 >> (x % 8));
      row[x / 8] = std::uint8_t(box[py * w + px] >= 128 ? row[x / 8] | bit : row[x / 8] & ~bit);
    }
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

// A barcode is black on white, so the page is bilevel, one bit a pixel, as
// label printers take it, and written row by row as it is. Each row is stored
// as its difference from the row above (filter "Up"), which turns the
// repeated rows of bars into zeros, and deflated as runs only: a general
// encoder's searches were most of the time of a batch. libpng fits the window
// to the image (at most 32 KiB), so a symbol's data seldom slides it, and the
// hash table, which zlib clears for every image, is kept small (memLevel 4).
bool writeBilevelPng(png_structp png, png_infop info, int width, int height, const std::uint8_t* bits,
                     std::size_t stride, int pixelsPerInch, PngOut& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  const png_uint_32 perMetre = png_uint_32((pixelsPerInch * 10000 + 127) / 254);
  png_set_write_fn(png, &out, pngAppend, pngFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_mem_level(png, 4);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, bits + std::size_t(y) * stride);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string RasterCanvas::png(int pixelsPerInch, std::string& error) const {
  PngOut out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, pngFailed, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written =
      info && writeBilevelPng(png, info, width_, height_, bits_.data(), stride_, pixelsPerInch, out);
  png_destroy_write_struct(&png, &info);
  if (written) return std::move(out.bytes);
  error = std::string("cannot make the PNG: ") + (*out.error ? out.error : "out of memory");
  return {};
}

}  // namespace kwx::cli
