/*
 * Records drawing calls and plays them back onto another canvas, merging solid rectangles on the
 * way. Each RecordingCanvas call appends a Call holding the pen, brush and font in force at that
 * moment, so later attribute changes never alter earlier records. Replay walks the calls in order
 * and sends each solid rectangle to Bars, which merges abutting ones and hands them on grouped by
 * colour through Rectangles. Any other shape first flushes Bars, so everything drawn before it is
 * already on the target when it lands.
 */
#include "package/canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace kwx {

namespace {
const char* kindName(RecordingCanvas::Kind k) {
  switch (k) {
    case RecordingCanvas::Kind::Rectangle:
      return "Rectangle";
    case RecordingCanvas::Kind::Ellipse:
      return "Ellipse";
    case RecordingCanvas::Kind::Polygon:
      return "Polygon";
    case RecordingCanvas::Kind::TextOut:
      return "TextOut";
  }
  return "";
}
}  // namespace

// Points are joined by commas and TextOut adds its text in quotes as it stands, so TextOut at
// (3,4) with "ab" gives TextOut(3,4,"ab").
std::string RecordingCanvas::Call::str() const {
  std::string s = kindName(kind);
  s += '(';
  bool first = true;
  for (const Point& p : points) {
    if (!first) s += ',';
    first = false;
    s += std::to_string(p.x) + ',' + std::to_string(p.y);
  }
  if (kind == Kind::TextOut) s += ",\"" + text + '"';
  s += ')';
  return s;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // The corners are kept in the order given; Bars and the target normalise them later.
  calls.push_back({Kind::Rectangle, {{x1, y1}, {x2, y2}}, {}, pen, brush, font});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  calls.push_back({Kind::Ellipse, {{x1, y1}, {x2, y2}}, {}, pen, brush, font});
}

void RecordingCanvas::Polygon(std::span<const Point> points) {
  calls.push_back({Kind::Polygon, {points.begin(), points.end()}, {}, pen, brush, font});
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  calls.push_back({Kind::TextOut, {{x, y}}, std::string(text), pen, brush, font});
}

void RecordingCanvas::Clear() {
  calls.clear();
  pen = {};
  brush = {};
  font = {};
}

namespace {

// Solid rectangles (outline and fill of one colour) on their way to the
// target. With a pen of width w such a rectangle covers the columns left ..
// right - 1 + w: one area, which abutting ones of one height extend into a
// single bar. Bars that lie one after another left to right overlap nowhere,
// so their order does not matter: they are handed on grouped by colour.
class Bars {
 public:
  // Only rectangles whose outline and fill share a colour, and whose extent is not zero on either
  // axis, can merge; any other goes straight to the target.
  static bool solid(const RecordingCanvas::Call& c) {
    if (c.kind != RecordingCanvas::Kind::Rectangle || c.pen.color != c.brush.color) return false;
    const Point a = c.points[0], z = c.points[1];
    return a.x != z.x && a.y != z.y;
  }

  void add(const RecordingCanvas::Call& c, Canvas& target) {
    const Point a = c.points[0], z = c.points[1];
    // For corners (10,0) and (5,8) with a pen of width 3, the bar is left 5, top 0, bottom 8 and
    // end 10 - 1 + 3 = 12.
    const Bar bar{std::min(a.x, z.x), std::min(a.y, z.y), covered(std::max(a.x, z.x), c.pen.width),
                  std::max(a.y, z.y), c.pen};
    if (!bars_.empty()) {
      Bar& last = bars_.back();
      // Only the last pending bar can grow, and only when the new one starts exactly at its end: a
      // bar ending at 12 takes one spanning 12 to 15 and then ends at 15.
      if (last.pen == bar.pen && last.top == bar.top && last.bottom == bar.bottom && last.end == bar.left) {
        last.end = bar.end;
        end_ = std::max(end_, last.end);
        return;
      }
      // A bar starting left of any pending end may overlap one, and regrouping by colour could
      // then change which one is on top, so the pending bars are drawn first.
      if (bar.left < end_) flush(target);
    }
    bars_.push_back(bar);
    end_ = std::max(end_, bar.end);
  }

  void flush(Canvas& target) {
    while (!bars_.empty()) {
      // Colour groups go out in the order their first bar was added; each pass moves every bar of
      // that pen into rects_.
      const Pen pen = bars_.front().pen;
      rects_.clear();
      std::erase_if(bars_, [&](const Bar& b) {
        if (b.pen != pen) return false;
        // The right corner is recovered from the end by undoing covered(): end 12 with width 3
        // gives right 10, so a merged bar reaches the right corner of its last piece.
        const int right = int(std::int64_t(b.end) - std::max(1, pen.width) + 1);
        rects_.push_back({b.left, b.top, right, b.bottom});
        return true;
      });
      target.pen = pen;
      // The brush takes the pen's colour so the fill matches the outline, as it did in every
      // merged call.
      target.brush.color = pen.color;
      target.Rectangles(rects_);
    }
    // INT_MIN means nothing is pending, so the next bar never forces a flush.
    end_ = INT_MIN;
  }

 private:
  struct Bar {
    int left, top, end, bottom;  // end: one past the last column covered
    Pen pen;
  };
  // The sum is taken in 64 bits and capped at INT_MAX, so a corner near INT_MAX with a wide pen
  // cannot overflow.
  static int covered(int right, int width) {
    return int(std::min<std::int64_t>(std::int64_t(right) - 1 + std::max(1, width), INT_MAX));
  }
  std::vector<Bar> bars_;
  std::vector<Rect> rects_;
  int end_ = INT_MIN;
};

}  // namespace

// Devices that cannot draw a batch in one go fall back to one Rectangle per entry, with whatever
// pen and brush are set.
void Canvas::Rectangles(std::span<const Rect> rects) {
  for (const Rect& r : rects) Rectangle(r.x1, r.y1, r.x2, r.y2);
}

void Replay(std::span<const RecordingCanvas::Call> calls, Canvas& target) {
  Bars bars;
  for (const RecordingCanvas::Call& c : calls) {
    if (Bars::solid(c)) {
      bars.add(c, target);
      continue;
    }
    // Pending bars go out before a shape that may cover them, which keeps the recorded stacking
    // order.
    bars.flush(target);
    target.pen = c.pen;
    target.brush = c.brush;
    target.font = c.font;
    switch (c.kind) {
      case RecordingCanvas::Kind::Rectangle:
        target.Rectangle(c.points[0].x, c.points[0].y, c.points[1].x, c.points[1].y);
        break;
      case RecordingCanvas::Kind::Ellipse:
        target.Ellipse(c.points[0].x, c.points[0].y, c.points[1].x, c.points[1].y);
        break;
      case RecordingCanvas::Kind::Polygon:
        target.Polygon(c.points);
        break;
      case RecordingCanvas::Kind::TextOut:
        target.TextOut(c.points[0].x, c.points[0].y, c.text);
        break;
    }
  }
  // Bars still pending when the calls run out are drawn here.
  bars.flush(target);
}

std::vector<std::string> RecordingCanvas::strings() const {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const Call& c : calls) out.push_back(c.str());
  return out;
}

}  // namespace kwx
