/*
 * Records drawing calls instead of carrying them out: each shape or text call is appended to calls
 * with the pen, brush and font current at that moment. str() and strings() then render the
 * recorded calls as text, such as Rectangle(0,0,10,10) or TextOut(5,5,"Total").
 */
#include "package/canvas.h"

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

// Points are written flat, x then y, and a TextOut adds its text in quotes after its single point.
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
  calls.push_back({Kind::Rectangle, {{x1, y1}, {x2, y2}}, {}, pen, brush, font});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  calls.push_back({Kind::Ellipse, {{x1, y1}, {x2, y2}}, {}, pen, brush, font});
}

void RecordingCanvas::Polygon(std::span<const Point> points) {
  calls.push_back({Kind::Polygon, {points.begin(), points.end()}, {}, pen, brush, font});
}

// The text is copied into the call, because the string_view may not outlive it.
void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  calls.push_back({Kind::TextOut, {{x, y}}, std::string(text), pen, brush, font});
}

std::vector<std::string> RecordingCanvas::strings() const {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const Call& c : calls) out.push_back(c.str());
  return out;
}

}  // namespace kwx
