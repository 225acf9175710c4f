// Indicators: the scrolling label's rotation, the LED and seven-segment
// drawings, and the traffic light's layout and sequence. Pure functions; the
// components hold the state and the timers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "package/canvas.h"

namespace kwx {

// One step of a marquee: the first character (a whole UTF-8 sequence) moves to
// the end. Empty and one-character texts come back unchanged.
std::string rotateLeft(std::string_view text);

// What a click on a link label opens. An address with a scheme keeps it, and
// only http, https and mailto are opened; a scheme-less address is opened as
// "mailto:" + address when it holds "@", else as "http://" + address when it
// is a web address. File paths, programs, other schemes and texts with
// control characters give "" (refused).
std::string linkTarget(std::string_view address);

// ---- LED ----

enum class LedStyle : std::uint8_t { Ellipse = 0, Rectangle = 1 };

struct LedLook {
  bool isOn = false;
  Color colorOn = clGreen;
  Color colorOff = clGray;
  LedStyle style = LedStyle::Ellipse;
  Pen pen;
};

// A filled shape over the whole width x height and a second outline 2 pixels
// inside it, in the lit or unlit colour with the lamp's pen. A style outside
// the enumeration draws nothing; small sizes are drawn as computed.
void drawLed(Canvas& canvas, int width, int height, const LedLook& look);

// ---- Seven-segment digit ----

// The lit segments of `digit % 10` as rectangles of thickness `ledWidth`,
// filled with `ledColor` and outlined with the canvas's pen as it is, in the
// order upper left, top, upper right, middle, lower left, bottom, lower right.
// Unlit segments are not drawn.
void drawDigit(Canvas& canvas, int width, int height, unsigned digit, int ledWidth, Color ledColor);

// ---- Traffic light ----

struct SemaphoroLayout {
  int size = 0;               // D: every lamp is a D x D square; may be 0 or negative
  int left = 0;               // X: the lamps' column, centred across the width
  std::array<int, 3> tops{};  // red, yellow, green
  friend bool operator==(const SemaphoroLayout&, const SemaphoroLayout&) = default;
};

// The lamp size follows the height alone: D = (height - 2*sep - 2*margin) / 3,
// truncated toward zero; nothing is clamped.
SemaphoroLayout semaphoroLayout(int width, int height, int margin, int sep);

// The housing: the whole control in the frame brush and pen.
void drawSemaphoroFrame(Canvas& canvas, int width, int height, const Pen& pen, const Brush& brush);

// Lit flags of the red, yellow and green lamps.
using Lamps = std::array<bool, 3>;

// One step of the cycle red -> yellow -> green -> red. The first lit lamp in
// that order passes the light on; with no lamp lit nothing changes.
Lamps semaphoroStep(Lamps lit);

}  // namespace kwx
