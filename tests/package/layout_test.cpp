// The package's widgets in Qt layouts: each says how large it wants to be
// and how small it may get, a layout gives it room under a label, and a
// symbol stretched larger is drawn whole, centred on white, and still scans.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "barcode/KWXBarCode.h"
#include "package/PacoteKWX.h"
#include "package/Registry.h"
#include "pix/KWXPixCode.h"
#include "pix/qr_support.h"

namespace kwx {
namespace {

// `w` under a label in a vertical layout of a shown window `size` large.
void placeUnderLabel(QWidget& window, QWidget* w, QSize size) {
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Rótulo")));
  layout->addWidget(w, 1);  // the room left over goes to the widget
  window.resize(size);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(Layouts, EveryWidgetTakesRoomUnderALabelAndNeverLessThanItsMinimum) {
  registerPackage();
  for (const QString& cls : packageUnits()) {
    const ComponentClass& c = findComponentClass(cls)->cls;
    if (!c.isWidget) continue;
    SCOPED_TRACE(cls.toStdString());
    QWidget window;
    auto* w = qobject_cast<QWidget*>(c.create(&window));
    placeUnderLabel(window, w, {10, 10});
    QCoreApplication::processEvents();  // the paints, which may size a control
    EXPECT_TRUE(w->sizeHint().isValid());
    EXPECT_TRUE(w->minimumSizeHint().isValid());
    EXPECT_GT(w->height(), 0);
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
  }
}

// The box of the pixels that are not white.
QRect ink(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(Layouts, AStretchedSymbolIsDrawnWholeCentredOnWhiteAndScans) {
  if (test::findProgram("ZXingReader").empty())
    GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
  struct Row {
    QWidget* (*make)();
    std::string format, text;
  };
  const Row rows[] = {
      {[]() -> QWidget* { return new TKWXBarCode; }, "Code128", "789786260021"},
      {[]() -> QWidget* { return new TKWXPixCode; }, "QRCode", TKWXPixCode::TextoInicial().toStdString()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format);
    QWidget window;
    QWidget* w = r.make();
    placeUnderLabel(window, w, {700, 500});
    QCoreApplication::processEvents();
    ASSERT_GT(w->width(), w->sizeHint().width() + 40);
    ASSERT_GT(w->height(), w->sizeHint().height() + 40);
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect box = ink(image);
    EXPECT_NEAR(box.left(), image.width() - 1 - box.right(), 1);
    EXPECT_NEAR(box.top(), image.height() - 1 - box.bottom(), 1);
    EXPECT_EQ(test::leSimbolo(image, r.format), r.text);
  }
}

}  // namespace
}  // namespace kwx
