#include "controls/indicators.h"

#include <initializer_list>

namespace kwx {

std::string rotateLeft(std::string_view text) {
  if (text.empty()) return {};
  // The lead byte and its continuation bytes move together, so a multi-byte
  // character is never split.
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  std::string out(text.substr(n));
  out.append(text.substr(0, n));
  return out;
}

namespace {

constexpr bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// The scheme of a URL ("http" in "http://x"), or "" when there is none. A
// host followed by a port ("localhost:8080/x") has no scheme.
std::string_view schemeOf(std::string_view t) {
  const std::size_t colon = t.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(t[0])) return {};
  const std::string_view head = t.substr(0, colon);
  for (char c : head)
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
  std::size_t i = colon + 1;
  while (i < t.size() && isDigit(t[i])) ++i;
  const bool port = i > colon + 1 && (i == t.size() || t[i] == '/' || t[i] == '?' || t[i] == '#');
  return port ? std::string_view{} : head;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// A web address without a scheme starts with a host name (letters, digits,
// dots, hyphens, non-ASCII for international names) and an optional port.
bool isWebAddress(std::string_view t) {
  const std::string_view host = t.substr(0, t.find_first_of("/?#"));
  const std::string_view name = host.substr(0, host.find(':'));
  if (name.empty() || name[0] == '.' || name[0] == '-') return false;
  for (char c : name)
    if (!isAlpha(c) && !isDigit(c) && c != '.' && c != '-' && static_cast<unsigned char>(c) < 0x80)
      return false;
  if (name.size() < host.size()) {
    const std::string_view port = host.substr(name.size() + 1);
    if (port.empty()) return false;
    for (char c : port)
      if (!isDigit(c)) return false;
  }
  return true;
}

}  // namespace

std::string linkTarget(std::string_view address) {
  for (char c : address)
    if (isControl(c)) return {};
  const std::string_view scheme = schemeOf(address);
  if (scheme.empty()) {
    if (address.find('@') != std::string_view::npos) return "mailto:" + std::string(address);
    return isWebAddress(address) ? "http://" + std::string(address) : std::string();
  }
  for (std::string_view allowed : {"http", "https", "mailto"})
    if (equalsNoCase(scheme, allowed)) return std::string(address);
  return {};
}

void drawLed(Canvas& canvas, int width, int height, const LedLook& look) {
  canvas.brush.color = look.isOn ? look.colorOn : look.colorOff;
  canvas.pen = look.pen;
  switch (look.style) {
    case LedStyle::Ellipse:
      canvas.Ellipse(0, 0, width, height);
      canvas.Ellipse(2, 2, width - 2, height - 2);
      break;
    case LedStyle::Rectangle:
      canvas.Rectangle(0, 0, width, height);
      canvas.Rectangle(2, 2, width - 2, height - 2);
      break;
  }
}

namespace {

// The coordinates a segment edge can take, with W, H the size, w the
// thickness, h2 = H / 2 and w2 = w / 2.
enum Edge : std::uint8_t { kZero, kW, kMidTop, kMidBottom, kRightIn, kRight, kBottomIn, kBottom };

struct Segment {
  Edge x1, y1, x2, y2;
  std::uint16_t digits;  // bit d set: lit for digit d
};

constexpr std::uint16_t lit(std::initializer_list<int> digits) {
  std::uint16_t mask = 0;
  for (int d : digits) mask = std::uint16_t(mask | 1u << d);
  return mask;
}

// Drawing order; the horizontal bars run between the vertical ones, which stop
// w2 short of the middle line on either side.
constexpr std::array<Segment, 7> kSegments{{
    {kZero, kW, kW, kMidTop, lit({0, 4, 5, 6, 8, 9})},                            // upper left
    {kW, kZero, kRightIn, kW, lit({0, 2, 3, 5, 6, 7, 8, 9})},                     // top
    {kRightIn, kW, kRight, kMidTop, lit({0, 1, 2, 3, 4, 7, 8, 9})},               // upper right
    {kW, kMidTop, kRightIn, kMidBottom, lit({2, 3, 4, 5, 6, 8, 9})},              // middle
    {kZero, kMidBottom, kW, kBottomIn, lit({0, 2, 6, 8})},                        // lower left
    {kW, kBottomIn, kRightIn, kBottom, lit({0, 2, 3, 5, 6, 8, 9})},               // bottom
    {kRightIn, kMidBottom, kRight, kBottomIn, lit({0, 1, 3, 4, 5, 6, 7, 8, 9})},  // lower right
}};

}  // namespace

void drawDigit(Canvas& canvas, int width, int height, unsigned digit, int ledWidth, Color ledColor) {
  const int h2 = height / 2, w2 = ledWidth / 2;
  const std::array<int, 8> at{0,     ledWidth,          h2 - w2, h2 + w2, width - ledWidth,
                              width, height - ledWidth, height};
  const unsigned d = digit % 10;
  canvas.brush.color = ledColor;
  for (const Segment& s : kSegments)
    if (s.digits & 1u << d) canvas.Rectangle(at[s.x1], at[s.y1], at[s.x2], at[s.y2]);
}

SemaphoroLayout semaphoroLayout(int width, int height, int margin, int sep) {
  SemaphoroLayout l;
  l.size = (height - 2 * sep - 2 * margin) / 3;
  l.left = (width - l.size) / 2;
  for (int i = 0; i < 3; ++i) l.tops[std::size_t(i)] = margin + i * (l.size + sep);
  return l;
}

void drawSemaphoroFrame(Canvas& canvas, int width, int height, const Pen& pen, const Brush& brush) {
  canvas.pen = pen;
  canvas.brush = brush;
  canvas.Rectangle(0, 0, width, height);
}

Lamps semaphoroStep(Lamps lit) {
  for (std::size_t i = 0; i < lit.size(); ++i)
    if (lit[i]) {
      lit[i] = false;
      lit[(i + 1) % lit.size()] = true;
      break;
    }
  return lit;
}

}  // namespace kwx
