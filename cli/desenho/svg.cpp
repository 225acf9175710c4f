/*
 * Turns the canvas's drawing calls into an SVG document built in one string. The constructor
 * writes the header and a white page, and each drawing call appends elements shifted by `origin_`.
 * Filled rectangles go through `rect`, which holds them in a run of areas and widens neighbours.
 * `writeRun` writes the run as one path per colour, and it is called before any other element so
 * paint order holds. `finish` writes the run, closes the `svg` element and moves the string out,
 * leaving `out_` moved from.
 */
#include "svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "fonte.h"

namespace kwx::cli {

namespace {

// The text with the characters XML reserves written as references.
void appendEscaped(std::string& out, std::string_view text) {
  // Every byte but these four is copied as it is, so UTF-8 sequences pass through unchanged.
  for (char ch : text) switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
}

// `to_chars` with no format writes the shortest form that reads back to the same double, such as
// 2.5 as "2.5" and 3.0 as "3"; 32 bytes hold any such form.
void appendDecimal(std::string& out, double v) {
  char buf[32];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, Point origin) : origin_(origin) {
  out_.reserve(8192);
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  number(width);
  out_ += "\" height=\"";
  number(height);
  out_ += "\" viewBox=\"0 0 ";
  number(width);
  out_ += ' ';
  number(height);
  out_ += "\" shape-rendering=\"crispEdges\">\n";
  // The background is given at minus the origin because every area is written with the origin
  // added back, so it lands at (0, 0). With origin (10, 5), it is held at (-10, -5) and written at
  // 0 0.
  rect(-origin_.x, -origin_.y, width, height, clWhite);
}

std::string SvgCanvas::finish() {
  writeRun();
  out_ += "</svg>\n";
  return std::move(out_);
}

void SvgCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2),
            bottom = std::max(y1, y2);
  // The corners are put in order first, so the two points may come in either order; a zero or
  // negative extent draws nothing.
  if (right <= left || bottom <= top) return;
  const int w = std::max(1, pen.width);
  // When pen and brush match, one area covers the fill and the whole border. For (0, 0)-(10, 4)
  // and a pen 3 wide, it is 12 x 6, because the border reaches w - 1 past the last column and row.
  if (pen.color == brush.color) return rect(left, top, right - left - 1 + w, bottom - top - 1 + w, pen.color);
  // The fill comes first, then four borders, each w thick: top and bottom rows (the bottom one at
  // bottom - 1), then left and right columns (the right one at right - 1).
  rect(left, top, right - left, bottom - top, brush.color);
  rect(left, top, right - left - 1 + w, w, pen.color);
  rect(left, bottom - 1, right - left - 1 + w, w, pen.color);
  rect(left, top, w, bottom - top - 1 + w, pen.color);
  rect(right - 1, top, w, bottom - top - 1 + w, pen.color);
}

void SvgCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  // The centre is the smaller corner plus the radius, written as a decimal because an odd extent
  // gives halves. For x1 = 0 and x2 = 5, rx is 2.5 and cx is 2.5 plus origin.x.
  const double rx = std::abs(double(x2) - x1) / 2.0, ry = std::abs(double(y2) - y1) / 2.0;
  // The held areas are written first, so rectangles drawn before this element stay beneath it.
  writeRun();
  out_ += "<ellipse cx=\"";
  appendDecimal(out_, std::min(x1, x2) + rx + origin_.x);
  out_ += "\" cy=\"";
  appendDecimal(out_, std::min(y1, y2) + ry + origin_.y);
  out_ += "\" rx=\"";
  appendDecimal(out_, rx);
  out_ += "\" ry=\"";
  appendDecimal(out_, ry);
  out_ += "\" fill=\"";
  colour(brush.color);
  out_ += "\" stroke=\"";
  colour(pen.color);
  out_ += "\"/>\n";
}

void SvgCanvas::Polygon(std::span<const Point> points) {
  writeRun();
  out_ += "<polygon points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i) out_ += ' ';
    // Each coordinate is widened to 64 bits before the origin is added.
    number(std::int64_t(points[i].x) + origin_.x);
    out_ += ',';
    number(std::int64_t(points[i].y) + origin_.y);
  }
  out_ += "\" fill=\"";
  colour(brush.color);
  out_ += "\" stroke=\"";
  colour(pen.color);
  out_ += "\"/>\n";
}

// The text cell is painted with the brush, as on every other canvas.
void SvgCanvas::TextOut(int x, int y, std::string_view text) {
  // The text cell is measured with the canvas font; the measure gives both the background area and
  // the baseline.
  const Medida m = mede(font, text);
  rect(x, y, m.width, m.height, brush.color);
  writeRun();
  out_ += "<text x=\"";
  number(std::int64_t(x) + origin_.x);
  out_ += "\" y=\"";
  // SVG places text by its baseline, so the top of the cell plus the font's ascent is written.
  number(std::int64_t(y) + origin_.y + m.ascent);
  out_ += "\" font-family=\"";
  appendEscaped(out_, font.name);
  out_ += "\" font-size=\"";
  // The size in points becomes pixels at 96 per inch, with 1 as the floor; for example, 9 pt
  // becomes 12 px.
  number(std::max(1L, std::lround(font.size * 96.0 / 72.0)));
  // Each optional attribute closes the previous attribute's quote and opens its own.
  if (font.style & fsBold) out_ += "\" font-weight=\"bold";
  if (font.style & fsItalic) out_ += "\" font-style=\"italic";
  out_ += "\" fill=\"";
  colour(font.color);
  // Preserving space keeps runs of blanks in the text as drawn.
  out_ += "\" xml:space=\"preserve\">";
  appendEscaped(out_, text);
  out_ += "</text>\n";
}

void SvgCanvas::number(long long v) {
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
}

void SvgCanvas::colour(Color c) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Each channel is written as two hex digits, high nibble first; a channel of 200 becomes "c8".
  const int channels[] = {redOf(c), greenOf(c), blueOf(c)};
  out_ += '#';
  for (int v : channels) {
    out_ += kHex[v >> 4 & 15];
    out_ += kHex[v & 15];
  }
}

// Areas are written as paths, a few bytes each ("M12 5h1v62h-1z"). One that
// continues the last to the right in its colour and rows (the next module of
// a bar) widens it. Areas that lie one after another left to right overlap
// nowhere, and areas of one colour may overlap freely, so such runs are held
// and written one path per colour.
void SvgCanvas::rect(int x, int y, int w, int h, Color c) {
  if (!run_.empty()) {
    Area& last = run_.back();
    // An area on the same rows and in the same colour that starts exactly at the last area's right
    // edge widens it. A last area at x 12, 1 wide, and a new one at x 13 become one area 2 wide.
    if (last.c == c && last.y == y && last.h == h && std::int64_t(last.x) + last.w == x) {
      last.w += w;
      runEnd_ = std::max(runEnd_, std::int64_t(x) + w);
      return;
    }
    const bool oneColour = std::all_of(run_.begin(), run_.end(), [c](const Area& a) { return a.c == c; });
    // An area that starts left of the run's end overlaps columns already held. When the held areas
    // are not all its colour, they are written first, because `writeRun` regroups by colour and
    // would otherwise reorder the paint.
    if (x < runEnd_ && !oneColour) writeRun();
  }
  run_.push_back({x, y, w, h, c});
  runEnd_ = std::max(runEnd_, std::int64_t(x) + w);
}

// Writes the areas held, before any other element.
void SvgCanvas::writeRun() {
  // Each pass takes the colour of the first area left and writes and removes every area of that
  // colour in held order, so the loop ends once every colour has had one path.
  while (!run_.empty()) {
    const Color c = run_.front().c;
    out_ += "<path fill=\"";
    colour(c);
    out_ += "\" d=\"";
    std::erase_if(run_, [&](const Area& a) {
      if (a.c != c) return false;
      // Each area is one closed subpath: move to its corner, across w, down h, back w; for
      // example, "M12 5h1v62h-1z".
      out_ += 'M';
      number(std::int64_t(a.x) + origin_.x);
      out_ += ' ';
      number(std::int64_t(a.y) + origin_.y);
      out_ += 'h';
      number(a.w);
      out_ += 'v';
      number(a.h);
      out_ += 'h';
      number(-std::int64_t(a.w));
      out_ += 'z';
      return true;
    });
    out_ += "\"/>\n";
  }
  // With the run empty, no later area can count as overlapping it.
  runEnd_ = INT64_MIN;
}

}  // namespace kwx::cli
