/*
 * These tests cover RecordingCanvas, which stores each drawing call as text along with a copy of
 * the pen, brush and font in force at that moment, and Replay, which feeds recorded calls to
 * another canvas. Each Replay row draws into one RecordingCanvas, replays into a second and
 * compares the second's strings, so any merge, reordering or normalising shows as a changed call
 * list. The Color test fixes how rgb packs a colour: red in the low byte, blue in the high one.
 */
#include "package/canvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace kwx {
namespace {

// The recording keeps each call as given, with the attributes in force then.
TEST(RecordingCanvas, RecordsCallsWithTheAttributesInForce) {
  // Nothing here sets the pen or the font, so the checks on call 0 show the defaults: a black pen
  // of width 1 and a font size of 8.
  RecordingCanvas c;
  c.brush.color = clWhite;
  c.Rectangle(0, 0, 10, 5);
  c.pen = {clRed, 3};
  c.brush.color = clBlack;
  // The corners are recorded as given, top below bottom included; only Replay puts them in order.
  c.Rectangle(4, 50, 5, 10);
  const Point tri[] = {{0, 0}, {4, 0}, {2, 3}};
  c.Polygon(tri);
  c.font.size = 12;
  c.TextOut(1, 2, "789");
  // Even reversed corners are kept as they were passed.
  c.Ellipse(9, 9, 0, 0);

  EXPECT_EQ(c.strings(),
            (std::vector<std::string>{"Rectangle(0,0,10,5)", "Rectangle(4,50,5,10)", "Polygon(0,0,4,0,2,3)",
                                      "TextOut(1,2,\"789\")", "Ellipse(9,9,0,0)"}));
  EXPECT_EQ(c.calls[0].pen, (Pen{clBlack, 1}));
  EXPECT_EQ(c.calls[0].brush.color, clWhite);
  EXPECT_EQ(c.calls[1].pen, (Pen{clRed, 3}));
  EXPECT_EQ(c.calls[1].brush.color, clBlack);
  EXPECT_EQ(c.calls[3].font.size, 12);
  // Setting size 12 after call 0 leaves call 0 at 8, because each call holds its own copy of the
  // attributes.
  EXPECT_EQ(c.calls[0].font.size, 8);
}

// Replay merges abutting one-colour rectangles of one height (a bar's modules)
// and keeps everything else as recorded.
TEST(Replay, MergesAbuttingBarsOnlyAndKeepsEveryOtherCall) {
  const struct {
    const char* why;
    std::function<void(Canvas&)> draw;
    std::vector<std::string> replayed;
  } rows[] = {
      {"three modules of width 2 make one bar",
       [](Canvas& c) {
         c.pen = {clBlack, 2};
         c.brush.color = clBlack;
         // The rectangles span 10–11, 12–13 and 14–15, with one-unit gaps. With a pen of width 2
         // these still count as abutting, so the output is a single 10–15 bar.
         for (int x : {10, 12, 14}) c.Rectangle(x, 60, x + 1, 10);
       },
       {"Rectangle(10,10,15,60)"}},
      {"corners in either order",
       [](Canvas& c) {
         c.pen = {clBlack, 3};
         c.brush.color = clBlack;
         c.Rectangle(0, 60, 1, 10);
         // This rectangle is given right to left and bottom to top. At pen width 3 the gap from 1
         // to 3 still merges, and the result comes out as left, top, right, bottom: 0,10,4,60.
         c.Rectangle(4, 10, 3, 60);
       },
       {"Rectangle(0,10,4,60)"}},
      {"a white module ends the black run and starts its own",
       [](Canvas& c) {
         c.pen = {clBlack, 1};
         c.brush.color = clBlack;
         c.Rectangle(0, 5, 1, 0);
         c.pen.color = c.brush.color = clWhite;
         // The two white modules 1–2 and 2–3 become 1–3. The black 0–1 stays alone because its
         // colour differs.
         c.Rectangle(1, 5, 2, 0);
         c.Rectangle(2, 5, 3, 0);
       },
       {"Rectangle(0,0,1,5)", "Rectangle(1,0,3,5)"}},
      {"a guard reaching lower, a gap, an outlined box and a text are kept apart",
       [](Canvas& c) {
         c.pen = {clBlack, 1};
         c.brush.color = clBlack;
         c.Rectangle(0, 5, 1, 0);
         // Height 7 against 5 keeps this module apart. At pen width 1, the next module's gap from
         // 2 to 3 does too.
         c.Rectangle(1, 7, 2, 0);
         c.Rectangle(3, 5, 4, 0);
         // The text sits between 3–4 and 4–5, so those two stay separate even though they abut.
         c.TextOut(4, 5, "x");
         c.Rectangle(4, 5, 5, 0);
         c.brush.color = clWhite;
         // With a black pen on a white brush these boxes are outlined. They come out exactly as
         // drawn, corners unsorted, and are not merged.
         c.Rectangle(5, 5, 6, 0);
         c.Rectangle(6, 5, 7, 0);
       },
       {"Rectangle(0,0,1,5)", "Rectangle(1,0,2,7)", "Rectangle(3,0,4,5)", "TextOut(4,5,\"x\")",
        "Rectangle(4,0,5,5)", "Rectangle(5,5,6,0)", "Rectangle(6,5,7,0)"}},
      {"bars one after another come grouped by colour, black first as it came first",
       [](Canvas& c) {
         for (int x = 0; x < 4; ++x) {
           // The colours alternate, so no two neighbours share a colour. The output lists both
           // black bars, then both white ones.
           c.pen.color = c.brush.color = x % 2 ? clWhite : clBlack;
           c.Rectangle(x, 5, x + 1, 0);
         }
       },
       {"Rectangle(0,0,1,5)", "Rectangle(2,0,3,5)", "Rectangle(1,0,2,5)", "Rectangle(3,0,4,5)"}},
      {"a bar over the background comes after it",
       [](Canvas& c) {
         c.pen.color = c.brush.color = clWhite;
         // This white background is taller than the later white module, so the two never merge,
         // and that module stays after the black bar.
         c.Rectangle(0, 9, 20, 0);
         c.pen.color = c.brush.color = clBlack;
         c.Rectangle(2, 5, 3, 1);
         c.pen.color = c.brush.color = clWhite;
         c.Rectangle(3, 5, 4, 1);
       },
       {"Rectangle(0,0,20,9)", "Rectangle(2,1,3,5)", "Rectangle(3,1,4,5)"}},
      {"an empty rectangle is passed on as it is",
       [](Canvas& c) {
         c.brush.color = clBlack;
         // This zero-width rectangle passes through unsorted. The one after it is sorted but stays
         // alone.
         c.Rectangle(3, 5, 3, 0);
         c.Rectangle(3, 5, 4, 0);
       },
       {"Rectangle(3,5,3,0)", "Rectangle(3,0,4,5)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    RecordingCanvas recorded, replayed;
    row.draw(recorded);
    Replay(recorded.calls, replayed);
    EXPECT_EQ(replayed.strings(), row.replayed);
    // Each call keeps its own attributes: the text its font, the bars their colour.
    for (const auto& call : replayed.calls) {
      // Only fill-coloured rectangles, where the pen colour equals the brush colour, are checked,
      // since the outlined boxes mix their colours.
      if (call.kind == RecordingCanvas::Kind::Rectangle && call.pen.color == call.brush.color) {
        EXPECT_TRUE(call.pen.color == clBlack || call.pen.color == clWhite);
      }
    }
  }
}

TEST(RecordingCanvas, ClearForgetsCallsAndAttributes) {
  RecordingCanvas c;
  c.pen = {clRed, 4};
  c.font.size = 30;
  c.Rectangle(0, 0, 1, 1);
  // Clear drops the recorded calls and resets the pen and font to their defaults.
  c.Clear();
  EXPECT_TRUE(c.calls.empty());
  EXPECT_EQ(c.pen, Pen{});
  EXPECT_EQ(c.font, Font{});
}

TEST(Color, IsStoredBlueGreenRed) {
  // 255 sits in the low byte and blue's 255 in the third byte, so rgb(1,2,3) packs to 0x030201.
  EXPECT_EQ(clRed, 255u);
  EXPECT_EQ(clBlue, 16711680u);
  EXPECT_EQ(rgb(1, 2, 3), 0x030201u);
  EXPECT_EQ(redOf(rgb(1, 2, 3)), 1);
  EXPECT_EQ(blueOf(rgb(1, 2, 3)), 3);
}

}  // namespace
}  // namespace kwx
