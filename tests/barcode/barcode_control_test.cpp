// TKWXBarCode: defaults, what a paint draws and how it resizes the control,
// LegendaPos derived from Tipo, owned pen and font, repaints, form storage
// and the click signals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "barcode/KWXBarCode.h"
#include "package/FormStorage.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"
#include "support/qt_print.h"

namespace {

using Tipo = TKWXBarCode::TBarCodeTipo;

// Paints the control once, as the host would, and returns what it drew.
QImage paint(TKWXBarCode& bc) { return bc.grab().toImage(); }

bool black(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(Qt::black); }

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(BarCodeControl, NewControlIs260By75UntilItsFirstPaintNarrowsIt) {
  TKWXBarCode bc;
  EXPECT_EQ(bc.Texto(), "789786260021");
  EXPECT_EQ(bc.Tipo(), TKWXBarCode::btCode128A);
  EXPECT_EQ(bc.Esquerda(), 10);
  EXPECT_EQ(bc.Superior(), 10);
  EXPECT_EQ(bc.Altura(), 60);
  EXPECT_FALSE(bc.Legenda());
  EXPECT_EQ(bc.LegendaPos(), 11);  // not derived from Tipo
  EXPECT_EQ(bc.Pen().width, 1);
  EXPECT_EQ(bc.LegendaFont(), kwx::Font{});
  EXPECT_EQ(bc.size(), QSize(260, 75));

  const QImage img = paint(bc);
  EXPECT_EQ(bc.size(), QSize(187, 75));  // 167 modules from x = 10, and 10 more
  // Start code A begins with two bar modules; the bars run from y 10 to 59.
  EXPECT_FALSE(black(img, 9, 30));
  EXPECT_TRUE(black(img, 10, 10));
  EXPECT_TRUE(black(img, 11, 59));
  EXPECT_FALSE(black(img, 10, 9));
  EXPECT_FALSE(black(img, 10, 60));
  EXPECT_TRUE(black(img, 176, 30));  // last module of the stop pattern
  EXPECT_FALSE(black(img, 177, 30));
}

// The widget draws exactly what the drawing routine draws on an image of its size.
TEST(BarCodeControl, PaintIsTheDrawingRoutineOfItsTipo) {
  const Tipo tipos[] = {TKWXBarCode::btCode128A, TKWXBarCode::btCode128B,  TKWXBarCode::btCode128C,
                        TKWXBarCode::btCode39,   TKWXBarCode::btCodeEAN13, TKWXBarCode::btCode2e5I,
                        TKWXBarCode::btCodeEAN8, TKWXBarCode::btCodeUPCA,  TKWXBarCode::btCode128};
  for (Tipo tipo : tipos) {
    SCOPED_TRACE(int(tipo));
    TKWXBarCode bc;
    bc.SetTipo(tipo);
    bc.setTexto("Ab 1234567");
    bc.SetLegenda(true);
    bc.SetPen(kwx::Pen{kwx::clBlack, 2});
    QImage expected(bc.size(), QImage::Format_RGB32);
    expected.fill(Qt::red);
    {
      QPainter p(&expected);
      kwx::QtCanvas canvas(p);
      kwx::CriaBarras(canvas, bc.props(), kwx::TBarCodeTipo(tipo));
    }
    EXPECT_EQ(paint(bc).convertToFormat(QImage::Format_RGB32), expected);
  }
}

TEST(BarCodeControl, EachPaintSetsTheWidthToTheSymbol) {
  struct Row {
    Tipo tipo;
    int penWidth;
    const char* texto;
    int width;
  };
  const Row rows[] = {
      {TKWXBarCode::btCode128A, 1, "789786260021", 187},
      {TKWXBarCode::btCode128A, 2, "789786260021", 354},  // 2 * 10 + 2 * 167
      {TKWXBarCode::btCode128A, 1, "", 55},               // start, check and stop
      {TKWXBarCode::btCode39, 1, "", 54},                 // start and stop: 34 modules
      {TKWXBarCode::btCode2e5I, 1, "", 29},               // start and stop: 9 modules
      {TKWXBarCode::btCodeEAN13, 1, "789786260021", 115},
      {TKWXBarCode::btCodeEAN13, 2, "", 210},
      {TKWXBarCode::btCodeEAN8, 1, "1234567", 87},
      {TKWXBarCode::btCodeUPCA, 1, "03600029145", 115},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << int(r.tipo) << " pen " << r.penWidth << " \"" << r.texto << '"');
    TKWXBarCode bc;
    bc.SetTipo(r.tipo);
    bc.setTexto(r.texto);
    bc.SetPen(kwx::Pen{kwx::clBlack, r.penWidth});
    paint(bc);
    EXPECT_EQ(bc.width(), r.width);
    EXPECT_EQ(bc.height(), 75);
  }
  // The control follows the text at the next paint, in both directions.
  TKWXBarCode bc;
  bc.setTexto("1");
  paint(bc);
  EXPECT_EQ(bc.width(), 66);
  bc.setTexto("123456789012345678901234");
  paint(bc);
  EXPECT_EQ(bc.width(), 319);
}

TEST(BarCodeControl, TipoSetsLegendaPosAndEsquerdaDoesNot) {
  struct Row {
    Tipo tipo;
    int legendaPos;
  };
  const Row rows[] = {{TKWXBarCode::btCode128A, 10}, {TKWXBarCode::btCode128B, 10},
                      {TKWXBarCode::btCode128C, 10}, {TKWXBarCode::btCode39, 10},
                      {TKWXBarCode::btCodeEAN13, 2}, {TKWXBarCode::btCode2e5I, 10},
                      {TKWXBarCode::btCodeEAN8, 10}, {TKWXBarCode::btCodeUPCA, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.tipo));
    TKWXBarCode bc;
    bc.SetTipo(r.tipo);
    EXPECT_EQ(bc.LegendaPos(), r.legendaPos);
  }
  TKWXBarCode bc;
  bc.setEsquerda(30);
  EXPECT_EQ(bc.LegendaPos(), 11);
  bc.SetTipo(TKWXBarCode::btCode39);
  EXPECT_EQ(bc.LegendaPos(), 30);
  bc.setEsquerda(5);
  EXPECT_EQ(bc.LegendaPos(), 30);
  bc.SetLegendaPos(-4);
  EXPECT_EQ(bc.LegendaPos(), -4);
}

TEST(BarCodeControl, LegendStartsAtLegendaPosUnderTheBars) {
  TKWXBarCode bc;
  bc.SetLegenda(true);
  bc.SetLegendaFont(kwx::Font{"DejaVu Sans", 10, kwx::clBlack, kwx::fsBold});
  const QImage img = paint(bc);
  int first = -1;
  for (int x = 0; x < img.width() && first < 0; ++x)
    for (int y = 60; y < img.height(); ++y)
      if (img.pixelColor(x, y).lightness() < 128) {
        first = x;
        break;
      }
  EXPECT_GE(first, 11);  // "7" has a little side bearing
  EXPECT_LE(first, 13);
  bc.SetLegenda(false);
  const QImage bare = paint(bc);
  for (int x = 0; x < bare.width(); ++x) EXPECT_EQ(bare.pixelColor(x, 66), QColor(Qt::white)) << x;
}

TEST(BarCodeControl, PenAndFontAreCopiedAndThePenColourIsIgnored) {
  TKWXBarCode bc;
  TPen pen;
  pen.width = 2;
  pen.color = kwx::clRed;
  bc.SetPen(pen);
  pen.width = 5;  // the control keeps its own pen
  EXPECT_EQ(bc.Pen().width, 2);
  TFont font;
  font.size = 14;
  bc.SetLegendaFont(font);
  font.size = 30;
  EXPECT_EQ(bc.LegendaFont().size, 14);

  const QImage img = paint(bc);
  EXPECT_EQ(bc.width(), 354);
  EXPECT_EQ(img.pixelColor(10, 30), QColor(Qt::black));  // bars are black whatever the pen's colour
  EXPECT_EQ(img.pixelColor(13, 30), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(14, 30), QColor(Qt::white));  // module 3 is a space, columns 14 and 15
}

TEST(BarCodeControl, AlturaAboveSuperiorStillDrawsBetweenThem) {
  TKWXBarCode bc;
  bc.setSuperior(50);
  bc.SetAltura(20);
  const QImage img = paint(bc);
  EXPECT_TRUE(black(img, 10, 20));
  EXPECT_TRUE(black(img, 10, 49));
  EXPECT_FALSE(black(img, 10, 19));
  EXPECT_FALSE(black(img, 10, 50));
}

// The digits' white boxes under EAN and UPC never cut the guard bars, which
// reach 12 pixels below the others, whatever the module width.
TEST(BarCodeControl, GuardBarsStayWholeUnderTheLegend) {
  const struct {
    Tipo tipo;
    std::vector<int> blackGuards;  // module numbers from 1
  } rows[] = {{TKWXBarCode::btCodeEAN13, {1, 3, 47, 49, 93, 95}},
              {TKWXBarCode::btCodeUPCA, {1, 3, 47, 49, 93, 95}},
              {TKWXBarCode::btCodeEAN8, {1, 3, 33, 35, 65, 67}}};
  for (const auto& r : rows)
    for (int w : {1, 2, 3}) {
      SCOPED_TRACE(::testing::Message() << int(r.tipo) << " module " << w);
      TKWXBarCode bc;
      bc.SetTipo(r.tipo);
      bc.SetLegenda(true);
      bc.SetPen(TPen(kwx::Pen{kwx::clBlack, w}));
      paint(bc);  // the first paint sets the width to the symbol's
      const QImage img = paint(bc);
      for (int k : r.blackGuards) {
        const int x = bc.Esquerda() + (k - 1) * w + w / 2;
        for (int y = bc.Superior(); y < bc.Altura() + 12; ++y)
          ASSERT_TRUE(black(img, x, y)) << k << " at y " << y;
      }
    }
}

// Width = symbol + 2 * Esquerda even when that is nothing; the control still
// comes back once Esquerda is set back.
TEST(BarCodeControl, AControlLeftWithNoWidthRecovers) {
  TKWXBarCode bc;
  bc.setEsquerda(-200);
  paint(bc);
  EXPECT_EQ(bc.width(), 0);
  bc.setEsquerda(10);
  EXPECT_EQ(bc.width(), 187);
  const QImage img = paint(bc);
  EXPECT_TRUE(black(img, 10, 30));
}

TEST(BarCodeControl, ATipoOutsideTheEnumerationIsRefused) {
  TKWXBarCode code39;
  code39.SetTipo(TKWXBarCode::btCode39);
  const QImage drawn = paint(code39);
  TKWXBarCode bc;
  bc.SetTipo(TKWXBarCode::btCode39);
  for (int tipo : {9, 256, -1}) {  // 256 is not folded onto btCode128A
    bc.SetTipo(static_cast<Tipo>(tipo));
    EXPECT_EQ(bc.Tipo(), TKWXBarCode::btCode39) << tipo;
  }
  EXPECT_EQ(paint(bc), drawn);
}

TEST(BarCodeControl, EverySetterAndClickRepaints) {
  TKWXBarCode bc;
  bc.show();
  QApplication::processEvents();
  PaintCounter counter;
  bc.installEventFilter(&counter);
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"Texto", [&] { bc.setTexto("1"); }},
      {"Tipo", [&] { bc.SetTipo(TKWXBarCode::btCode39); }},
      {"Esquerda", [&] { bc.setEsquerda(12); }},
      {"Superior", [&] { bc.setSuperior(5); }},
      {"Altura", [&] { bc.SetAltura(40); }},
      {"Legenda", [&] { bc.SetLegenda(true); }},
      {"LegendaFont", [&] { bc.SetLegendaFont(TFont()); }},
      {"LegendaPos", [&] { bc.SetLegendaPos(3); }},
      {"Pen", [&] { bc.SetPen(TPen()); }},
      {"click", [&] { QTest::mouseClick(&bc, Qt::LeftButton, {}, QPoint(5, 5)); }},
      {"double click", [&] { QTest::mouseDClick(&bc, Qt::LeftButton, {}, QPoint(5, 5)); }},
  };
  for (const auto& [name, act] : actions) {
    SCOPED_TRACE(name);
    // A paint that changes the width asks for one more; let those pass.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    counter.paints = 0;
    act();
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
  }
}

TEST(BarCodeControl, ClicksAndDoubleClicksFireTheirSignals) {
  TKWXBarCode bc;
  QSignalSpy clicks(&bc, &TKWXBarCode::OnClick);
  QSignalSpy doubles(&bc, &TKWXBarCode::OnDblClick);
  QTest::mouseClick(&bc, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(doubles.count(), 0);
  QTest::mouseClick(&bc, Qt::RightButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks.count(), 1);

  // Press, release, double click, release: one click and one double click.
  clicks.clear();
  QTest::mousePress(&bc, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(&bc, Qt::LeftButton, {}, QPoint(20, 20));
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(20, 20), bc.mapToGlobal(QPointF(20, 20)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&bc, &dbl);
  QTest::mouseRelease(&bc, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(doubles.count(), 1);

  // A release outside the control is no click.
  clicks.clear();
  QTest::mousePress(&bc, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(&bc, Qt::LeftButton, {}, QPoint(400, 20));
  EXPECT_EQ(clicks.count(), 0);
}

QJsonObject propertiesOf(const QByteArray& form) {
  return QJsonDocument::fromJson(form)
      .object()["components"]
      .toArray()[0]
      .toObject()["properties"]
      .toObject();
}

TEST(BarCodeControl, FormKeepsThePropertiesAndTipoOnlyWhenNotCode128A) {
  TKWXBarCode::Register();
  const kwx::PaletteEntry* entry = kwx::findComponentClass("TKWXBarCode");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->page, "KWX");

  QWidget form;
  auto* plain = new TKWXBarCode(&form);
  plain->setObjectName("plain");
  QJsonObject props = propertiesOf(kwx::saveForm(&form));
  EXPECT_FALSE(props.contains("Tipo"));
  EXPECT_EQ(props.keys().size(), 12);  // Left, Top, Width, Height and eight properties
  delete plain;

  auto* bc = new TKWXBarCode(&form);
  bc->setObjectName("bc");
  bc->setTexto("5901234123457");
  bc->SetTipo(TKWXBarCode::btCodeEAN13);
  bc->setEsquerda(20);
  bc->setSuperior(4);
  bc->SetAltura(44);
  bc->SetLegenda(true);
  bc->SetLegendaFont(kwx::Font{"DejaVu Serif", 11, kwx::clNavy, kwx::fsBold | kwx::fsItalic});
  bc->SetLegendaPos(40);  // replaces the 2 that Tipo derives
  bc->SetPen(kwx::Pen{kwx::clRed, 3});
  paint(*bc);
  const QByteArray saved = kwx::saveForm(&form);
  props = propertiesOf(saved);
  EXPECT_EQ(props["Tipo"].toString(), "btCodeEAN13");
  EXPECT_EQ(props["Width"].toInt(), 325);
  EXPECT_EQ(props["LegendaFont"].toObject()["Style"].toString(), "fsBold|fsItalic");
  EXPECT_EQ(props["Pen"].toObject()["Width"].toInt(), 3);
  delete bc;

  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, saved);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  ASSERT_EQ(load.components.size(), 1);
  auto* back = qobject_cast<TKWXBarCode*>(load.components[0]);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Texto(), "5901234123457");
  EXPECT_EQ(back->Tipo(), TKWXBarCode::btCodeEAN13);
  EXPECT_EQ(back->Esquerda(), 20);
  EXPECT_EQ(back->Superior(), 4);
  EXPECT_EQ(back->Altura(), 44);
  EXPECT_TRUE(back->Legenda());
  EXPECT_EQ(back->LegendaFont(), (kwx::Font{"DejaVu Serif", 11, kwx::clNavy, kwx::fsBold | kwx::fsItalic}));
  EXPECT_EQ(back->LegendaPos(), 40);
  EXPECT_EQ(back->Pen(), (kwx::Pen{kwx::clRed, 3}));
  EXPECT_EQ(back->size(), QSize(325, 75));
  EXPECT_EQ(kwx::saveForm(&other), saved);
}

}  // namespace
