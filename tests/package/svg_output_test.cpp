// The SVG kwx writes draws the same bars as its PNG: rendered by Qt's SVG
// renderer at the same size, every pixel of the bar rows matches.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "support/run.h"

namespace {

TEST(SvgOutput, RendersTheSameBarsAsThePng) {
  for (const char* tipo : {"ean13", "code128b", "i25"}) {
    SCOPED_TRACE(tipo);
    const std::string svg = kwx::test::tempPath(std::string("same.") + tipo + ".svg");
    const std::string png = kwx::test::tempPath(std::string("same.") + tipo + ".png");
    for (const std::string& out : {svg, png})
      ASSERT_EQ(
          kwx::test::kwx({"barras", "--tipo", tipo, "4006381333931", "--largura", "2", "-o", out}).status, 0);
    const QImage bitmap = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    QSvgRenderer renderer(QString::fromStdString(svg));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), bitmap.size());
    QImage drawn(bitmap.size(), QImage::Format_RGB32);
    drawn.fill(Qt::red);
    QPainter p(&drawn);
    renderer.render(&p);
    p.end();
    const int y = bitmap.height() / 2;
    for (int x = 0; x < bitmap.width(); ++x)
      ASSERT_EQ(drawn.pixelColor(x, y), bitmap.pixelColor(x, y)) << "x = " << x;
  }
}

}  // namespace
