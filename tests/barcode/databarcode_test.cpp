// The data-aware control and the two report elements, on a SQLite database.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>
#include <cmath>

#include "barcode/KWXDBBarcode.h"
#include "barcode/KWXQRBarCode.h"
#include "barcode/KWXQrDbBarCode.h"
#include "barcode/drawing.h"
#include "package/FormStorage.h"
#include "package/Report.h"
#include "support/qt_print.h"

namespace {

// Width of a Code 128 control for n characters: margins of 10, start, n
// symbols and the check of 11 modules, the stop of 13.
constexpr int code128Width(int n) { return 10 + 11 * (n + 2) + 13 + 10; }

class DataBarcode : public ::testing::Test {
 protected:
  void SetUp() override {
    db = QSqlDatabase::addDatabase("QSQLITE", "databarcode");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE item (codigo TEXT, nome TEXT)"));
    ASSERT_TRUE(q.exec("INSERT INTO item VALUES ('12345', 'a'), (NULL, 'b'), ('   ', 'c'), ('987654', 'd')"));
    ASSERT_TRUE(ds.OpenTable("item", db));
  }
  void TearDown() override {
    ds.Close();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("databarcode");
  }
  QSqlDatabase db;
  TDataSource ds;
};

TEST_F(DataBarcode, FormControlFollowsTheCurrentRecord) {
  QWidget form;
  auto* bc = new TKWXDBBarcode(&form);
  bc->SetDataSource(&ds);
  EXPECT_EQ(bc->Texto(), "789786260021");  // no field yet: Texto stays
  bc->SetDataField("codigo");
  EXPECT_EQ(bc->Texto(), "12345");
  ds.Next();
  EXPECT_EQ(bc->Texto(), "");  // NULL: the empty text, drawn as such
  bc->grab();
  EXPECT_EQ(bc->width(), code128Width(0));  // the empty text still draws start, check and stop
  ds.Last();
  EXPECT_EQ(bc->Texto(), "987654");
  bc->grab();
  EXPECT_EQ(bc->width(), code128Width(6));

  bc->SetDataField("preco");  // no such field: Texto stays
  ds.First();
  EXPECT_EQ(bc->Texto(), "987654");
}

TEST_F(DataBarcode, FormControlWritesTheInterleavedLegendInTheMargin) {
  TKWXDBBarcode db;
  db.SetTipo(TKWXBarCode::btCode2e5I);
  db.SetLegendaPos(40);
  EXPECT_TRUE(db.props().legendaI25NaMargem);
  TKWXQrDbBarCode qr;
  qr.SetTipo(TKWXBarCode::btCode2e5I);
  TKWXBarCode plain;
  EXPECT_FALSE(plain.props().legendaI25NaMargem);
}

TEST_F(DataBarcode, ReportElementRendersAtOnceAndOnEveryProperty) {
  TKWXQRBarCode qr;
  EXPECT_EQ(qr.Width(), 187);
  EXPECT_EQ(qr.Picture().size(), QSize(2000, 75));
  qr.SetPen(TPen(kwx::Pen{kwx::clBlack, 2}));
  EXPECT_EQ(qr.Width(), 354);
  qr.setTexto("   ");
  EXPECT_EQ(qr.Width(), 2000);
  EXPECT_TRUE(qr.Picture().isNull());
  qr.setTexto("");
  EXPECT_EQ(qr.Width(), 2000);
  qr.setTexto("9");
  qr.SetTipo(TKWXBarCode::btCodeEAN13);
  EXPECT_EQ(qr.LegendaPos(), 2);
  EXPECT_EQ(qr.Width(), 210);
  // A Tipo outside the enumeration is refused, 256 included (not folded onto Code 128 A).
  for (int tipo : {9, 256}) {
    qr.SetTipo(static_cast<TKWXBarCode::TBarCodeTipo>(tipo));
    EXPECT_EQ(qr.Tipo(), TKWXBarCode::btCodeEAN13) << tipo;
    EXPECT_EQ(qr.Width(), 210) << tipo;
  }
  QSignalSpy clicks(&qr, &TKWXQRBarCode::OnClick);
  qr.Click();
  EXPECT_EQ(clicks.count(), 1);
}

// The picture's 2000 pixels no longer bound what prints: a symbol of 5400
// modules keeps every one, and printing it paints every bar.
TEST_F(DataBarcode, ReportElementPrintsASymbolWiderThanItsPictureWhole) {
  std::string digits;
  for (int i = 0; i < 600; ++i) digits += char('0' + i % 10);
  TKWXQRBarCode qr;
  qr.SetTipo(TKWXBarCode::btCode2e5I);
  qr.SetPen(TPen(kwx::Pen{kwx::clBlack, 3}));
  qr.setTexto(QString::fromStdString(digits));
  const std::string modules = kwx::MontaBarras(kwx::btCode2e5I, digits);
  EXPECT_EQ(qr.Width(), 10 + 3 * int(modules.size()) + 10);
  EXPECT_GT(qr.Width(), 16000);
  EXPECT_EQ(qr.Picture().size(), QSize(2000, 75));  // the bitmap a caller of Picture gets

  QImage page(qr.Width(), qr.Height(), QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    qr.Print(p, 0, 0);
  }
  std::string printed;  // one character per module, read back from the middle of the bars
  for (int x = 10; x + 3 <= qr.Width() - 10; x += 3)
    printed += page.pixelColor(x + 1, 35) == Qt::black ? 'P' : 'B';
  EXPECT_EQ(printed, modules);
}

TEST_F(DataBarcode, DataReportElementRendersEachRecordsValue) {
  TKWXQrDbBarCode qr;
  qr.SetDataSource(&ds);
  qr.SetDataField("codigo");
  std::vector<int> widths;
  for (int i = 0; i < ds.RecordCount(); ++i, ds.Next()) widths.push_back(qr.Width());
  // 12345, NULL, blanks (nothing drawn: 2000 wide), 987654
  EXPECT_EQ(widths, (std::vector<int>{code128Width(5), 2000, 2000, code128Width(6)}));
}

TEST_F(DataBarcode, FormKeepsTheDataSourceByName) {
  QWidget form;
  auto* source = new TDataSource(&form);
  source->setObjectName("Itens");
  auto* bc = new TKWXDBBarcode(&form);
  bc->SetDataSource(source);
  bc->SetDataField("codigo");
  bc->SetTipo(TKWXBarCode::btCode2e5I);
  const QByteArray json = kwx::saveForm(&form);
  EXPECT_NE(json.indexOf("\"DataSource\": \"Itens\""), -1) << json.constData();

  QWidget other;
  auto* otherSource = new TDataSource(&other);
  otherSource->setObjectName("Itens");
  ASSERT_TRUE(otherSource->OpenTable("item", db));
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXDBBarcode*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DataSource(), otherSource);
  EXPECT_EQ(r->Texto(), "12345");
  EXPECT_EQ(r->Tipo(), TKWXBarCode::btCode2e5I);

  QWidget missing;
  const kwx::FormLoad refused = kwx::loadForm(&missing, json);
  EXPECT_NE(refused.error.indexOf("no TDataSource named \"Itens\""), -1) << refused.error.toStdString();
}

// The element says what its symbol carries and whether that differs from Texto, as kwx barras does.
TEST(ReportBarcode, SaysWhatTheSymbolCarries) {
  const struct {
    TKWXBarCode::TBarCodeTipo tipo;
    const char* texto;
    const char* lido;
    bool alterado;
  } rows[] = {
      {TKWXBarCode::btCodeEAN13, "7897862600210", "7897862600218", true},  // a wrong check digit
      {TKWXBarCode::btCodeEAN13, "123", "0000000001236", true},
      {TKWXBarCode::btCodeEAN13, "789786260021", "7897862600218", false},  // the check digit added
      {TKWXBarCode::btCode39, "kwx 39", "KWX 39", true},
      {TKWXBarCode::btCode128C, "12-34.5", "12345", true},
      {TKWXBarCode::btCode128B, "Kwx 128", "Kwx 128", false},
      {TKWXBarCode::btCode128B, "   ", "", false},  // blank: nothing drawn
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.texto);
    TKWXQRBarCode qr;
    qr.SetTipo(row.tipo);
    qr.setTexto(row.texto);
    EXPECT_EQ(qr.TextoLido(), row.lido);
    EXPECT_EQ(qr.TextoAlterado(), row.alterado);
    EXPECT_EQ(qr.property("TextoAlterado").toBool(), row.alterado);
  }
}

// A symbol wider than any page is measured from its module count, not drawn.
TEST(ReportBarcode, SymbolWiderThanAnyPageIsMeasuredNotDrawn) {
  TKWXQRBarCode qr;
  qr.SetTipo(TKWXBarCode::btCode128B);
  qr.setEsquerda(10);
  qr.setTexto(QString(4000, u'A'));  // 11 modules a character: 44 055 pixels
  EXPECT_EQ(qr.Width(), 20 + 11 * 4002 + 13);
  EXPECT_TRUE(qr.Drawing().empty());
  qr.setTexto(QString(1 << 20, u'A'));
  EXPECT_EQ(qr.Width(), 20 + 11 * ((1 << 20) + 2) + 13);
  EXPECT_TRUE(qr.Drawing().empty());
  qr.setTexto("KWX");
  EXPECT_FALSE(qr.Drawing().empty());
}

// With AlturaPadrao the bars are as high as the module and the symbol ask at the report's resolution,
// and Height moves with them; setting Altura turns it off.
TEST(ReportBarcode, StandardHeightFollowsTheModule) {
  TQRBandReport report;
  report.Resolution = 1200;
  auto* qr = new TKWXQRBarCode(&report);
  qr->SetPen(TPen(kwx::Pen{kwx::clBlack, 16}));  // 0.339 mm
  qr->setSuperior(10);
  qr->SetAltura(100);
  qr->SetHeight(130);
  qr->SetTipo(TKWXBarCode::btCodeEAN13);
  qr->setTexto("789786260021");
  qr->SetAlturaPadrao(true);
  const int ean = 10 + int(std::lround(16 * 22.85 / 0.33));  // 69 modules
  EXPECT_EQ(qr->Altura(), ean);
  EXPECT_EQ(qr->Height(), ean + 30);
  qr->SetTipo(TKWXBarCode::btCode128B);
  qr->setTexto("KWX");  // 68 modules: 15 % is under 6.35 mm
  EXPECT_EQ(qr->Altura(), 10 + int(std::lround(6.35 * 1200 / 25.4)));
  qr->setTexto(QString(60, u'x'));  // 695 modules
  EXPECT_EQ(qr->Altura(), 10 + int(std::lround(0.15 * 695 * 16)));
  EXPECT_EQ(qr->Height(), qr->Altura() + 30);
  qr->SetAltura(200);
  EXPECT_FALSE(qr->AlturaPadrao());
  EXPECT_EQ(qr->Altura(), 200);
}

}  // namespace
