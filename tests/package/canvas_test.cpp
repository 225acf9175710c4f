#include "package/canvas.h"

#include <gtest/gtest.h>

namespace kwx {
namespace {

// The recording keeps each call as given, with the attributes in force then.
TEST(RecordingCanvas, RecordsCallsWithTheAttributesInForce) {
  RecordingCanvas c;
  c.brush.color = clWhite;
  c.Rectangle(0, 0, 10, 5);
  c.pen = {clRed, 3};
  c.brush.color = clBlack;
  c.Rectangle(4, 50, 5, 10);
  const Point tri[] = {{0, 0}, {4, 0}, {2, 3}};
  c.Polygon(tri);
  c.font.size = 12;
  c.TextOut(1, 2, "789");
  c.Ellipse(9, 9, 0, 0);

  EXPECT_EQ(c.strings(),
            (std::vector<std::string>{"Rectangle(0,0,10,5)", "Rectangle(4,50,5,10)", "Polygon(0,0,4,0,2,3)",
                                      "TextOut(1,2,\"789\")", "Ellipse(9,9,0,0)"}));
  EXPECT_EQ(c.calls[0].pen, (Pen{clBlack, 1}));
  EXPECT_EQ(c.calls[0].brush.color, clWhite);
  EXPECT_EQ(c.calls[1].pen, (Pen{clRed, 3}));
  EXPECT_EQ(c.calls[1].brush.color, clBlack);
  EXPECT_EQ(c.calls[3].font.size, 12);
  EXPECT_EQ(c.calls[0].font.size, 8);
}

TEST(Color, IsStoredBlueGreenRed) {
  EXPECT_EQ(clRed, 255u);
  EXPECT_EQ(clBlue, 16711680u);
  EXPECT_EQ(rgb(1, 2, 3), 0x030201u);
  EXPECT_EQ(redOf(rgb(1, 2, 3)), 1);
  EXPECT_EQ(blueOf(rgb(1, 2, 3)), 3);
}

}  // namespace
}  // namespace kwx
