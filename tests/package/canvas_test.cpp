#include <gtest/gtest.h>
#include "package/canvas.h"
TEST(RecordingCanvas, Records) {
  kwx::RecordingCanvas c;
  c.Rectangle(1, 2, 3, 4);
  EXPECT_EQ(c.strings(), std::vector<std::string>{"Rectangle(1,2,3,4)"});
}
