// The one drawing interface of the package. Drawing routines of the core are
// written against kwx::Canvas; QtCanvas draws for real, RecordingCanvas records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kwx {

// A colour as the host stores it: 0x00BBGGRR (255 is pure red).
using Color = std::uint32_t;

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clMaroon = 0x000080;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clOlive = 0x008080;
inline constexpr Color clNavy = 0x800000;
inline constexpr Color clPurple = 0x800080;
inline constexpr Color clTeal = 0x808000;
inline constexpr Color clGray = 0x808080;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clLime = 0x00FF00;
inline constexpr Color clYellow = 0x00FFFF;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clFuchsia = 0xFF00FF;
inline constexpr Color clAqua = 0xFFFF00;
inline constexpr Color clWhite = 0xFFFFFF;

constexpr int redOf(Color c) { return int(c & 0xFF); }
constexpr int greenOf(Color c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return int((c >> 16) & 0xFF); }
constexpr Color rgb(int r, int g, int b) {
  return Color(r & 0xFF) | Color(g & 0xFF) << 8 | Color(b & 0xFF) << 16;
}

struct Pen {
  Color color = clBlack;
  int width = 1;  // pixels; a width below 1 draws as 1
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Color color = clWhite;
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct Font {
  std::string name = "DejaVu Sans";
  int size = 8;  // points at 96 pixels per inch
  Color color = clBlack;
  unsigned style = 0;  // FontStyle bits
  friend bool operator==(const Font&, const Font&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Two opposite corners, as Rectangle takes them.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  Pen pen;
  Brush brush;
  Font font;

  // Filled with the brush, outlined with the pen; the corners may come in
  // either order; the right and bottom edges are outside the rectangle.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Rectangle for each, all with the current pen and brush; a device may
  // draw them in one go.
  virtual void Rectangles(std::span<const Rect> rects);
  // Inscribed in the rectangle Rectangle would fill.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Closed, filled with the brush, outlined with the pen.
  virtual void Polygon(std::span<const Point> points) = 0;
  // The text in the canvas font, its cell's top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;
};

// Records every call with the pen, brush and font in force, for tests and for
// measuring what a routine draws.
class RecordingCanvas final : public Canvas {
 public:
  enum class Kind { Rectangle, Ellipse, Polygon, TextOut };
  struct Call {
    Kind kind;
    std::vector<Point> points;  // two corners as given, or the polygon
    std::string text;
    Pen pen;
    Brush brush;
    Font font;
    // "Rectangle(1,2,3,4)" and the like: the call as written, no attributes.
    std::string str() const;
  };

  std::vector<Call> calls;

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const Point> points) override;
  void TextOut(int x, int y, std::string_view text) override;

  // Every call's str(), in order.
  std::vector<std::string> strings() const;
  // Forgets the calls and puts the pen, brush and font back to a new canvas's.
  void Clear();
};

// Draws the recorded calls on `target`, each with the attributes it was
// recorded with, to the same effect in fewer shapes: abutting one-colour
// rectangles of one height (the modules of a bar) become one, and a row of
// such bars side by side is handed on as one Rectangles call per colour.
void Replay(std::span<const RecordingCanvas::Call> calls, Canvas& target);

}  // namespace kwx
