// The canvas kwx draws PNGs on without Qt paints what QtCanvas paints on a
// QImage: every pixel of every symbology's bars and background, the
// collection code's polygons, and the legend in the same cells.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <string>

#include "arrecadacao/barras.h"
#include "barcode/drawing.h"
#include "desenho/fonte.h"
#include "desenho/raster.h"
#include "desenho/svg.h"
#include "package/QtCanvas.h"

namespace {

constexpr int kWidth = 260, kHeight = 110;
const kwx::Point kOrigin{7, 3};

QImage withQt(const std::function<void(kwx::Canvas&)>& draw) {
  QImage img(kWidth, kHeight, QImage::Format_Grayscale8);
  img.fill(Qt::white);
  QPainter p(&img);
  p.translate(kOrigin.x, kOrigin.y);
  kwx::QtCanvas canvas(p);
  draw(canvas);
  return img;
}

// The page cells the legend's texts take, from what the routine asks for.
std::vector<QRect> textCells(const std::function<void(kwx::Canvas&)>& draw) {
  kwx::RecordingCanvas rec;
  draw(rec);
  std::vector<QRect> cells;
  for (const auto& c : rec.calls)
    if (c.kind == kwx::RecordingCanvas::Kind::TextOut) {
      const kwx::cli::Medida m = kwx::cli::mede(c.font, c.text);
      cells.emplace_back(c.points[0].x + kOrigin.x, c.points[0].y + kOrigin.y, m.width, m.height);
    }
  return cells;
}

bool dark(int grey) { return grey < 128; }

// Every pixel outside the text cells equal; in each cell, ink on both.
void expectSamePicture(const std::function<void(kwx::Canvas&)>& draw) {
  const QImage qt = withQt(draw);
  kwx::cli::RasterCanvas raster(kWidth, kHeight, kOrigin);
  draw(raster);
  const std::vector<QRect> cells = textCells(draw);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool inText =
          std::any_of(cells.begin(), cells.end(), [&](const QRect& r) { return r.contains(x, y); });
      if (!inText) {
        ASSERT_EQ(raster.at(x, y), qGray(qt.pixel(x, y))) << "x " << x << " y " << y;
      }
    }
  for (const QRect& r : cells) {
    bool inkQt = false, inkRaster = false;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        inkQt |= dark(qGray(qt.pixel(x, y)));
        inkRaster |= dark(raster.at(x, y));
      }
    EXPECT_TRUE(inkQt && inkRaster) << "text cell at " << r.x() << "," << r.y();
  }
}

TEST(RasterCanvas, DrawsEverySymbologyAsQtCanvasDoes) {
  const std::pair<kwx::TBarCodeTipo, const char*> cases[] = {
      {kwx::btCode128A, "KWX-1"},       {kwx::btCode128B, "Nota 12"},       {kwx::btCode128C, "12345"},
      {kwx::btCode39, "ABC-123"},       {kwx::btCodeEAN13, "789786260021"}, {kwx::btCodeEAN8, "9638507"},
      {kwx::btCodeUPCA, "03600029145"}, {kwx::btCode2e5I, "12345678"},      {kwx::btCode128, "NF-e 35260711"},
  };
  for (const auto& [tipo, texto] : cases)
    for (int largura : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << texto << " largura " << largura);
      kwx::BarCodeProps p;
      p.texto = texto;
      p.legenda = true;
      p.pen.width = largura;
      p.altura = 40 * largura;
      p.height = kHeight;
      p.legendaFont.size *= largura;
      p.legendaPos = kwx::LegendaPosPara(tipo, p.esquerda);
      expectSamePicture([&](kwx::Canvas& c) { kwx::CriaBarras(c, p, tipo); });
    }
}

TEST(RasterCanvas, DrawsCollectionBarsAndOutlinedShapesAsQtCanvasDoes) {
  expectSamePicture(
      [](kwx::Canvas& c) { kwx::CriaBarrasArrecadacao("84890000000404201622018060519042958603", c); });
  // A rectangle outlined in another colour, with pens of one and three pixels.
  for (int w : {1, 3}) {
    SCOPED_TRACE(w);
    expectSamePicture([w](kwx::Canvas& c) {
      c.brush.color = kwx::clWhite;
      c.pen.color = kwx::clBlack;
      c.pen.width = w;
      c.Rectangle(30, 40, 5, 10);
      c.brush.color = kwx::clBlack;
      c.Rectangle(50, 10, 51, 60);
    });
  }
}

// The PNG holds the page pixel for pixel, whatever the width's remainder by
// the eight pixels of a byte; the page is bilevel, the legend's antialiased
// edges thresholded where they are drawn.
TEST(RasterCanvas, PngIsThePage) {
  for (int width : {1, 8, 13, 119, 260}) {
    SCOPED_TRACE(width);
    kwx::cli::RasterCanvas page(width, kHeight);
    kwx::BarCodeProps p;
    p.texto = "789786260021";
    p.legenda = true;
    p.height = kHeight;
    p.legendaPos = kwx::LegendaPosPara(kwx::btCodeEAN13, p.esquerda);
    kwx::CriaBarras(page, p, kwx::btCodeEAN13);
    std::string error;
    const std::string png = page.png(96, error);
    ASSERT_TRUE(error.empty()) << error;
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    ASSERT_EQ(image.size(), QSize(width, kHeight));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < width; ++x) {
        ASSERT_TRUE(page.at(x, y) == 0 || page.at(x, y) == 255);
        ASSERT_EQ(qGray(image.pixel(x, y)), page.at(x, y)) << "x " << x << " y " << y;
      }
  }
}

// Shapes wholly or partly off the page: what lies on it is drawn, nothing
// else is touched (a shape below the page once took the address of a pixel
// past its end).
TEST(RasterCanvas, ShapesOffThePageAreClipped) {
  constexpr int w = 21, h = 9;
  const struct {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // what is black on the page
  } rows[] = {
      {0, h, w, h + 5, 0, 0, 0, 0},              // below
      {3, h + 100, 9, h + 200, 0, 0, 0, 0},      // far below
      {w, 0, w + 8, h, 0, 0, 0, 0},              // right
      {-30, 2, -1, 5, 0, 0, 0, 0},               // left
      {2, -10, 9, 0, 0, 0, 0, 0},                // above
      {w + 5, h + 5, w + 9, h + 9, 0, 0, 0, 0},  // below and right
      {-4, -4, 3, 2, 0, 0, 3, 2},                // over the top-left corner
      {17, 6, 40, 40, 17, 6, w, h},              // over the bottom-right corner
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2);
    kwx::cli::RasterCanvas page(w, h);
    page.brush.color = page.pen.color = kwx::clBlack;
    page.Rectangle(r.x1, r.y1, r.x2, r.y2);
    page.Ellipse(r.x1, r.y1, r.x2, r.y2);
    page.font.size = 40;
    if (r.right == 0) {
      // Its cell and glyphs off the page on the same side as the shape.
      page.TextOut(r.x1 < 0 ? r.x1 - 200 : r.x1, r.y1 < 0 ? r.y1 - 200 : r.y1, "88");
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool black = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        ASSERT_EQ(page.at(x, y), black ? 0 : 255) << "x " << x << " y " << y;
      }
  }
}

// The SVG canvas holds areas to write them one path per colour; where areas
// of different colours overlap, the later one still covers the earlier:
// rendered, the SVG is the raster page pixel for pixel.
TEST(SvgCanvas, KeepsThePaintOrderWhereAreasOverlap) {
  const auto draw = [](kwx::Canvas& c) {
    c.pen.width = 1;
    c.brush.color = c.pen.color = kwx::clBlack;
    c.Rectangle(10, 10, 60, 60);
    c.brush.color = c.pen.color = kwx::clWhite;
    c.Rectangle(20, 5, 30, 70);  // a white bar across the black square
    c.brush.color = c.pen.color = kwx::clBlack;
    c.Rectangle(23, 0, 25, 80);  // and a black one across the white
    c.Rectangle(40, 20, 45, 30);
    c.Rectangle(45, 20, 50, 30);  // abutting: one area
    c.Rectangle(80, 10, 82, 60);  // side by side with the rest
    c.brush.color = kwx::clWhite;
    c.pen.width = 3;
    c.Rectangle(100, 10, 150, 60);  // outlined: its fill, then the edges over it
  };
  kwx::cli::RasterCanvas raster(kWidth, kHeight, kOrigin);
  draw(raster);
  kwx::cli::SvgCanvas svg(kWidth, kHeight, kOrigin);
  draw(svg);
  QSvgRenderer renderer(QByteArray::fromStdString(svg.finish()));
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(kWidth, kHeight, QImage::Format_Grayscale8);
  drawn.fill(Qt::gray);
  QPainter p(&drawn);
  renderer.render(&p);
  p.end();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(qGray(drawn.pixel(x, y)), raster.at(x, y)) << "x " << x << " y " << y;
}

}  // namespace
