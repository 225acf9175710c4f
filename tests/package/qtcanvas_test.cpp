#include "package/QtCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "barcode/drawing.h"
#include "support/run.h"

namespace kwx {
namespace {

// Columns of row y that are not white.
std::vector<int> inkColumns(const QImage& img, int y) {
  std::vector<int> cols;
  for (int x = 0; x < img.width(); ++x)
    if (img.pixelColor(x, y) != Qt::white) cols.push_back(x);
  return cols;
}

QImage throughPng(const QImage& img, const std::string& name) {
  const QString path = QString::fromStdString(test::tempPath(name));
  EXPECT_TRUE(img.save(path, "PNG"));
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// A bar module is drawn as Rectangle(x, bottom, x + 1, top) with a pen of the
// module width W: it must cover exactly columns x .. x + W - 1, and modules
// laid side by side must neither overlap nor leave gaps.
TEST(QtCanvas, ModuleRectangleCoversExactlyPenWidthColumns) {
  for (int w : {1, 2, 3}) {
    SCOPED_TRACE("W = " + std::to_string(w));
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      QtCanvas c(p);
      c.pen = {clBlack, w};
      c.brush.color = clBlack;
      c.Rectangle(10, 25, 11, 5);  // one module at x = 10
      // Bars "1101" from x = 30, module after module.
      const char* bars = "1101";
      for (int i = 0; bars[i]; ++i)
        if (bars[i] == '1') c.Rectangle(30 + i * w, 25, 31 + i * w, 5);
    }
    const QImage png = throughPng(img, "module" + std::to_string(w) + ".png");
    std::vector<int> expected;
    for (int x = 10; x < 10 + w; ++x) expected.push_back(x);
    for (int m : {0, 1, 3})
      for (int x = 30 + m * w; x < 30 + (m + 1) * w; ++x) expected.push_back(x);
    EXPECT_EQ(inkColumns(png, 15), expected);
    // Vertically the bar spans top .. bottom - 1 + W - 1.
    EXPECT_EQ(png.pixelColor(10, 4), Qt::white);
    EXPECT_EQ(png.pixelColor(10, 5), Qt::black);
    EXPECT_EQ(png.pixelColor(10, 24 + w - 1), Qt::black);
    EXPECT_EQ(png.pixelColor(10, 24 + w), Qt::white);
  }
}

// What a report element keeps (the recorded calls) draws, replayed, the very
// pixels the routine draws directly, in a fraction of the shapes.
TEST(QtCanvas, ReplayedSymbolIsPixelForPixelTheDirectDrawing) {
  struct Row {
    TBarCodeTipo tipo;
    const char* texto;
  };
  for (const Row row :
       {Row{btCodeEAN13, "789786260021"}, Row{btCode128B, "Kwx 128"}, Row{btCode2e5I, "123456"}}) {
    for (int w : {1, 2, 3}) {
      SCOPED_TRACE(std::string(row.texto) + " W = " + std::to_string(w));
      BarCodeProps props;
      props.texto = row.texto;
      props.legenda = true;
      props.pen.width = w;
      auto draw = [&](auto&& paint) {
        QImage img(700, 100, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QPainter p(&img);
        QtCanvas c(p);
        paint(c);
        p.end();
        return img;
      };
      RecordingCanvas recorded;
      CriaBarras(recorded, props, row.tipo);
      const QImage direct = draw([&](Canvas& c) { CriaBarras(c, props, row.tipo); });
      const QImage replayed = draw([&](Canvas& c) { Replay(recorded.calls, c); });
      EXPECT_EQ(direct, replayed);
      RecordingCanvas shapes;
      Replay(recorded.calls, shapes);
      EXPECT_LT(shapes.calls.size(), recorded.calls.size());
    }
  }
}

TEST(QtCanvas, RectangleFillsWithBrushOutlinesWithPenRightAndBottomExcluded) {
  QImage img(12, 12, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    QtCanvas c(p);
    c.pen = {clRed, 1};
    c.brush.color = clBlue;
    c.Rectangle(8, 7, 2, 2);  // corners in either order
  }
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 2 && x < 8 && y >= 2 && y < 7;
      const bool edge = inside && (x == 2 || x == 7 || y == 2 || y == 6);
      const QColor want = !inside ? Qt::white : edge ? Qt::red : Qt::blue;
      ASSERT_EQ(img.pixelColor(x, y), want) << x << "," << y;
    }
}

TEST(QtCanvas, TextOutPaintsTheCellWithTheBrushAndTheTextInTheFontColour) {
  QImage img(80, 30, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    QtCanvas c(p);
    c.brush.color = clYellow;
    c.font.color = clBlue;
    c.font.size = 10;
    c.TextOut(5, 3, "88");
  }
  EXPECT_EQ(img.pixelColor(5, 3), Qt::yellow);  // the cell starts at (x, y)
  EXPECT_EQ(img.pixelColor(4, 3), Qt::white);
  EXPECT_EQ(img.pixelColor(5, 2), Qt::white);
  int blue = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) blue += img.pixelColor(x, y).blue() > 200 && img.pixelColor(x, y).red() < 80;
  EXPECT_GT(blue, 10);
}

}  // namespace
}  // namespace kwx
