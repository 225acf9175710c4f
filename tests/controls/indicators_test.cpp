// Indicator geometry and steps: marquee rotation, link targets, LED and
// seven-segment drawings, traffic-light layout and sequence.
#include "controls/indicators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwx {
namespace {

using Strings = std::vector<std::string>;

// rotateLeft moves the first character to the end, so four steps on four characters come back to
// the start.
TEST(Marquee, RotatesOneCharacterPerStep) {
  std::string t = "ABCD";
  Strings seen;
  // Each result is both stored in t and recorded, so the next step rotates the previous output.
  for (int i = 0; i < 4; ++i) seen.push_back(t = rotateLeft(t));
  EXPECT_EQ(seen, (Strings{"BCDA", "CDAB", "DABC", "ABCD"}));
  // Empty and one-character strings come back unchanged.
  EXPECT_EQ(rotateLeft(""), "");
  EXPECT_EQ(rotateLeft("A"), "A");
  // Blanks rotate like any other character, which makes trailing blanks the gap between repeats of
  // the text.
  EXPECT_EQ(rotateLeft("www.x.com   "), "ww.x.com   w");  // trailing blanks are the gap
  // A multi-byte character moves as a whole.
  EXPECT_EQ(rotateLeft("\xC3\xA7\xC3\xA3o"), "\xC3\xA3o\xC3\xA7");
  // A single multi-byte character counts as one character, so it stays put like "A".
  EXPECT_EQ(rotateLeft("\xC3\xA7"), "\xC3\xA7");
}

TEST(LinkTarget, OpensWebAndMailAddressesOnly) {
  struct Row {
    const char* address;
    const char* target;  // "" = refused
  } rows[] = {
      {"joao@empresa.com.br", "mailto:joao@empresa.com.br"},
      {"mailto:joao@empresa.com.br", "mailto:joao@empresa.com.br"},    // a scheme is kept
      {"http://joao@empresa.com.br/", "http://joao@empresa.com.br/"},  // "@" before the host
      {"www.pacotekwx.com.br", "http://www.pacotekwx.com.br"},
      {"pacotekwx.com.br/contato?a=1#b", "http://pacotekwx.com.br/contato?a=1#b"},
      {"localhost:8080/x", "http://localhost:8080/x"},
      {"http://www.pacotekwx.com.br", "http://www.pacotekwx.com.br"},
      {"https://www.pacotekwx.com.br/a", "https://www.pacotekwx.com.br/a"},
      {"HTTPS://X.COM", "HTTPS://X.COM"},
      {"xn--so-paulo-qza.br", "http://xn--so-paulo-qza.br"},
      {"s\xC3\xA3opaulo.br", "http://s\xC3\xA3opaulo.br"},
      // Refused: files, programs, other schemes, control characters.
      {"", ""},
      {"file:///etc/passwd", ""},
      {"/usr/bin/xterm", ""},
      {"~/.bashrc", ""},
      {"../segredo.txt", ""},
      {"c:\\windows\\system32\\calc.exe", ""},
      {"\\\\servidor\\pasta", ""},
      {"//servidor/pasta", ""},
      {"javascript:alert(1)", ""},
      {"javascript:alert('a@b.com')", ""},  // "@" turns no other scheme into mail
      {"file:///home/joao@empresa/x", ""},
      {"ftp://arquivos.com.br", ""},
      {"smb://servidor/pasta", ""},
      {"www.x.com:", ""},
      {"www.x.com:80a", ""},
      {"-x.com", ""},
      {"www.x.com/\na", ""},
      {"joao@x.com\r\nbcc:y@z.com", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.address);
    // Both columns are compared as strings, so a refusal must be exactly empty, not merely
    // unusable.
    EXPECT_EQ(linkTarget(r.address), r.target);
  }
}

// The outer shape fills the size and the inner one is inset two pixels on every side: 15 × 15
// gives (2,2) to (13,13).
TEST(Led, DrawsTwoNestedShapesInTheLampColour) {
  LedLook look;
  look.pen = {clNavy, 2};
  RecordingCanvas off;
  drawLed(off, 15, 15, look);
  EXPECT_EQ(off.strings(), (Strings{"Ellipse(0,0,15,15)", "Ellipse(2,2,13,13)"}));
  // Unlit, both shapes use the off colour, grey, as brush and the look's pen.
  for (const auto& c : off.calls) {
    EXPECT_EQ(c.brush.color, clGray);
    EXPECT_EQ(c.pen, (Pen{clNavy, 2}));
  }

  // Lit, the inner shape takes the on colour, green. The rectangle style keeps the same two-pixel
  // inset: 20 × 10 gives (2,2) to (18,8).
  look.isOn = true;
  look.style = LedStyle::Rectangle;
  RecordingCanvas on;
  drawLed(on, 20, 10, look);
  EXPECT_EQ(on.strings(), (Strings{"Rectangle(0,0,20,10)", "Rectangle(2,2,18,8)"}));
  EXPECT_EQ(on.calls[1].brush.color, clGreen);
}

TEST(Led, SmallSizesAreDrawnAsComputedAndUnknownStylesNotAtAll) {
  RecordingCanvas four, three;
  drawLed(four, 4, 4, {});
  // The inset is subtracted without limit: size 4 collapses the inner shape to (2,2,2,2).
  EXPECT_EQ(four.strings(), (Strings{"Ellipse(0,0,4,4)", "Ellipse(2,2,2,2)"}));
  drawLed(three, 3, 1, {});
  // At 3 × 1 the inner corner ends up at (1,-1), left and above its start, and is passed to the
  // canvas as is.
  EXPECT_EQ(three.strings(), (Strings{"Ellipse(0,0,3,1)", "Ellipse(2,2,1,-1)"}));

  LedLook odd;
  // A value outside the named styles draws nothing at all.
  odd.style = static_cast<LedStyle>(7);
  RecordingCanvas none;
  drawLed(none, 15, 15, odd);
  EXPECT_TRUE(none.calls.empty());
}

// The arguments are width 50, height 65, digit 8, thickness 6 and colour. Vertical bars span x
// 0..6 and 44..50, horizontal bars x 6..44. The middle bar sits at 65 / 2 = 32 ± 3, so y 29..35.
// The upper verticals fill 6..29 and the lower ones 35..59, where 59 = 65 − 6.
TEST(Digit, NewDigitShowsEightAsSevenRectangles) {
  RecordingCanvas c;
  c.pen = {clPurple, 3};
  drawDigit(c, 50, 65, 8, 6, clRed);
  EXPECT_EQ(c.strings(), (Strings{"Rectangle(0,6,6,29)", "Rectangle(6,0,44,6)", "Rectangle(44,6,50,29)",
                                  "Rectangle(6,29,44,35)", "Rectangle(0,35,6,59)", "Rectangle(6,59,44,65)",
                                  "Rectangle(44,35,50,59)"}));
  // Every segment is filled with the colour argument, whatever the canvas's brush was.
  for (const auto& call : c.calls) {
    EXPECT_EQ(call.brush.color, clRed);
    EXPECT_EQ(call.pen, (Pen{clPurple, 3}));  // the canvas's pen, untouched
  }
}

// Segments as letters in drawing order: a upper left, b top, c upper right,
// d middle, e lower left, f bottom, g lower right.
std::string litSegments(unsigned digit) {
  // Each segment rectangle for a 50 × 65 digit of thickness 6, mapped to its letter.
  static const std::pair<std::string, char> names[] = {
      {"Rectangle(0,6,6,29)", 'a'},   {"Rectangle(6,0,44,6)", 'b'},  {"Rectangle(44,6,50,29)", 'c'},
      {"Rectangle(6,29,44,35)", 'd'}, {"Rectangle(0,35,6,59)", 'e'}, {"Rectangle(6,59,44,65)", 'f'},
      {"Rectangle(44,35,50,59)", 'g'}};
  RecordingCanvas c;
  drawDigit(c, 50, 65, digit, 6, clRed);
  std::string out;
  // Rectangles not in the table add nothing, and letters follow the drawing order, so the string
  // can be compared directly.
  for (const std::string& s : c.strings())
    for (const auto& [rect, name] : names)
      if (s == rect) out += name;
  return out;
}

TEST(Digit, EachDigitLightsItsSegments) {
  // Only the segments that are lit are drawn; 1, for example, draws just the two right-hand bars,
  // c and g.
  const char* expected[] = {"abcefg", "cg",     "bcdef", "bcdfg",   "acdg",
                            "abdfg",  "abdefg", "bcg",   "abcdefg", "abcdfg"};
  for (unsigned d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(litSegments(d), expected[d]);
  }
  EXPECT_EQ(litSegments(1), "cg");
  // Digits above 9 wrap modulo 10: 10 draws as 0 and 65535 as 5.
  EXPECT_EQ(litSegments(10), litSegments(0));
  EXPECT_EQ(litSegments(65535), litSegments(5));
}

// With thickness 0 all seven segments are still drawn, each flat in one direction.
TEST(Digit, ThicknessZeroAndOddThickness) {
  RecordingCanvas flat;
  drawDigit(flat, 50, 65, 8, 0, clRed);
  ASSERT_EQ(flat.calls.size(), 7u);
  for (const auto& call : flat.calls) {
    SCOPED_TRACE(call.str());
    const Point a = call.points[0], b = call.points[1];
    EXPECT_TRUE(a.x == b.x || a.y == b.y);
  }
  // An odd thickness leaves a middle bar w - 1 high between the vertical ones.
  RecordingCanvas odd;
  drawDigit(odd, 50, 65, 8, 7, clRed);
  // With thickness 7 the half thickness truncates to 3, so the middle bar spans y 29..35, six
  // high. The horizontal bars span x 7..43 and the lower verticals end at 65 − 7 = 58.
  EXPECT_EQ(odd.strings()[0], "Rectangle(0,7,7,29)");
  EXPECT_EQ(odd.strings()[3], "Rectangle(7,29,43,35)");
  EXPECT_EQ(odd.strings()[4], "Rectangle(0,35,7,58)");
}

// The lamp size is (height − 2·margin − 2·sep) / 3 and left is (width − size) / 2. The tops are
// the margin, then each previous top plus size plus sep. For 40 × 100 with 5 and 5: size 80 / 3 =
// 26, left 14 / 2 = 7, tops 5, 36, 67. For height 17: size −3 / 3 = −1, left 41 / 2 = 20, tops 5,
// 9, 13.
TEST(Semaphoro, LayoutFollowsTheHeight) {
  struct Row {
    int width, height, margin, sep;
    SemaphoroLayout layout;
  } rows[] = {
      {40, 100, 5, 5, {26, 7, {5, 36, 67}}},  {40, 20, 5, 5, {0, 20, {5, 10, 15}}},
      {40, 18, 5, 5, {0, 20, {5, 10, 15}}},    // -2 / 3 truncates toward zero
      {40, 17, 5, 5, {-1, 20, {5, 9, 13}}},    // negative size, used as computed
      {10, 100, 5, 5, {26, -8, {5, 36, 67}}},  // narrower than a lamp: sticks out
      {9, 100, 5, 5, {26, -8, {5, 36, 67}}},  {60, 101, 0, 10, {27, 16, {0, 37, 74}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.width << "x" << r.height);
    const SemaphoroLayout l = semaphoroLayout(r.width, r.height, r.margin, r.sep);
    EXPECT_EQ(l.size, r.layout.size);
    EXPECT_EQ(l.left, r.layout.left);
    EXPECT_EQ(l.tops, r.layout.tops);
  }
}

// The frame covers the whole size and uses the pen and brush passed in, not the canvas's own.
TEST(Semaphoro, FrameIsOneRectangleInTheFramePenAndBrush) {
  RecordingCanvas c;
  drawSemaphoroFrame(c, 40, 100, {clBlue, 2}, {clSilver});
  EXPECT_EQ(c.strings(), (Strings{"Rectangle(0,0,40,100)"}));
  EXPECT_EQ(c.calls[0].pen, (Pen{clBlue, 2}));
  EXPECT_EQ(c.calls[0].brush, (Brush{clSilver}));
}

// semaphoroStep turns off the first lit lamp and lights the one after it, wrapping from the last
// to the first. Other lamps are kept as they were, and an all-dark state stays dark.
TEST(Semaphoro, StepPassesTheLightOn) {
  struct Row {
    Lamps from, to;
  } rows[] = {
      {{true, false, false}, {false, true, false}}, {{false, true, false}, {false, false, true}},
      {{false, false, true}, {true, false, false}}, {{false, false, false}, {false, false, false}},
      {{true, false, true}, {false, true, true}},  // the first lit lamp in order wins
      {{false, true, true}, {false, false, true}},  {{true, true, true}, {false, true, true}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.from[0] << r.from[1] << r.from[2]);
    EXPECT_EQ(semaphoroStep(r.from), r.to);
  }
  // From any lit state, exactly one lamp is lit after at most two steps.
  for (int bits = 1; bits < 8; ++bits) {
    const Lamps start{bool(bits & 1), bool(bits & 2), bool(bits & 4)};
    const Lamps two = semaphoroStep(semaphoroStep(start));
    EXPECT_EQ(int(two[0]) + int(two[1]) + int(two[2]), 1) << bits;
  }
}

}  // namespace
}  // namespace kwx
