// The data-aware QR Code widget and the two report elements on a SQLite
// table of payloads: each follows the current record, and a band report
// prints one symbol per record that ZXingReader reads back from the PDF.
#include "package/Report.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "package/DataLink.h"
#include "package/FormStorage.h"
#include "pix/KWXDBPixCode.h"
#include "pix/KWXRelDBPixCode.h"
#include "pix/KWXRelPixCode.h"
#include "pix/pix.h"
#include "qr_support.h"

namespace {

// Name and city are fixed, so the three records differ only in key, amount in cents and txid; the
// result of GeraPix is not checked here, only its payload is kept.
std::string payload(const std::string& chave, std::int64_t centavos, const std::string& txid) {
  kwx::CamposPix c;
  c.chave = chave;
  c.nome = "Loja * Exemplo";
  c.cidade = "Recife";
  c.centavos = centavos;
  c.txid = txid;
  return kwx::GeraPix(c).payload;
}

// Each test gets a table `cobranca` with the three payloads in rows n = 0, 1, 2, then a row whose
// payload is NULL, and `ds` opened on it, so the first record holds payloads[0] and the last holds
// NULL.
class PixData : public ::testing::Test {
 protected:
  void SetUp() override {
    payloads = {payload("fulano+loja@exemplo.com", 1050, "NF1"), payload("+5581987654321", 99990, "NF2abc"),
                payload("123e4567-e12b-12d1-a456-426655440000", 1, "NF3")};
    // A named connection on ":memory:" gives each test a fresh database and lets TearDown remove
    // exactly this connection by name.
    db = QSqlDatabase::addDatabase("QSQLITE", "pixdata");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE cobranca (payload TEXT, n INTEGER)"));
    for (std::size_t i = 0; i < payloads.size(); ++i) {
      q.prepare("INSERT INTO cobranca VALUES (?, ?)");
      q.addBindValue(QString::fromStdString(payloads[i]));
      q.addBindValue(int(i));
      ASSERT_TRUE(q.exec());
    }
    // The NULL row is inserted last so that ds.Last() reaches it.
    ASSERT_TRUE(q.exec("INSERT INTO cobranca VALUES (NULL, 3)"));
    ASSERT_TRUE(ds.OpenTable("cobranca", db));
  }
  // The data source closes before the database, and `db` drops its handle before removeDatabase,
  // so no copy of the connection is still held when it is removed.
  void TearDown() override {
    ds.Close();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("pixdata");
  }
  std::vector<std::string> payloads;
  QSqlDatabase db;
  TDataSource ds;
};

TEST_F(PixData, TheWidgetFollowsTheCurrentRecord) {
  QWidget form;
  auto* code = new TKWXDBPixCode(&form);
  code->SetDataSource(&ds);
  // With a data source but no field, the widget keeps its initial text.
  EXPECT_EQ(code->Texto(), TKWXPixCode::TextoInicial());  // no field yet: Texto stays
  code->SetDataField("payload");
  EXPECT_EQ(code->Texto().toStdString(), payloads[0]);
  ds.Next();
  EXPECT_EQ(code->Texto().toStdString(), payloads[1]);
  // The widget's rendered pixels are decoded only when ZXingReader is installed; the rest of the
  // test runs without it.
  if (!kwx::test::findProgram("ZXingReader").empty()) {
    EXPECT_EQ(kwx::test::leQr(code->grab().toImage()), payloads[1]);
  }
  ds.Last();  // NULL: no symbol, and the reason
  EXPECT_EQ(code->Texto(), "");
  EXPECT_NE(code->Motivo(), "");
  // Naming a field the table lacks leaves Texto as it was (""), even after First moves back to
  // payloads[0].
  code->SetDataField("preco");  // no such field: Texto stays
  ds.First();
  EXPECT_EQ(code->Texto(), "");
}

// A report element is square; with module 3 its side is a multiple of 3, and level H makes the
// same text take a larger symbol.
TEST_F(PixData, ReportElementsDrawIntoTheirPictureAndTakeTheSymbolsSize) {
  TKWXRelPixCode element;
  EXPECT_EQ(element.Texto(), TKWXPixCode::TextoInicial());
  EXPECT_EQ(element.Width(), element.Height());
  EXPECT_FALSE(element.Picture().isNull());
  element.SetModulo(3);
  element.SetTexto(QString::fromStdString(payloads[0]));
  const int lado = element.Width();
  EXPECT_EQ(lado % 3, 0);
  EXPECT_EQ(element.Picture().size(), QSize(lado, lado));
  if (!kwx::test::findProgram("ZXingReader").empty()) {
    EXPECT_EQ(kwx::test::leQr(element.Picture()), payloads[0]);
  }
  element.SetNivel(TKWXPixCode::nqH);
  EXPECT_GT(element.Width(), lado);
  // Blank text yields a null picture and a non-empty reason.
  element.SetTexto("   ");  // a blank text draws nothing
  EXPECT_TRUE(element.Picture().isNull());
  EXPECT_NE(element.Motivo(), "");

  TKWXRelDBPixCode linked;
  linked.SetDataSource(&ds);
  linked.SetDataField("payload");
  EXPECT_EQ(linked.Texto().toStdString(), payloads[0]);
  ds.Next();
  EXPECT_EQ(linked.Texto().toStdString(), payloads[1]);
}

// Each band prints its own record's QR Code; the PDF, rasterised, reads back
// as every payload of the table.
TEST_F(PixData, TheBandReportPrintsEachRecordsSymbolReadBackFromThePdf) {
  // One band per record at module 6; the PDF's pages 1 and 2 are rasterised at 150 dpi in grey,
  // and pdftoppm names them prefix-1.png and prefix-2.png.
  const std::string pdftoppm = kwx::test::findProgram("pdftoppm"),
                    reader = kwx::test::findProgram("ZXingReader");
  if (pdftoppm.empty() || reader.empty()) GTEST_SKIP() << "needs pdftoppm and ZXingReader";
  TQRBandReport report;
  report.DataSource = &ds;
  auto* element = new TKWXRelDBPixCode(&report);
  element->SetModulo(6);
  element->SetDataSource(&ds);
  element->SetDataField("payload");
  report.BandHeight = 700;
  const std::string pdf = kwx::test::tempPath("pix-relatorio.pdf");
  ASSERT_EQ(report.PrintToPdf(QString::fromStdString(pdf)), "");
  const std::string prefix = kwx::test::tempPath("pix-relatorio");
  ASSERT_EQ(kwx::test::run({pdftoppm, "-r", "150", "-gray", "-png", pdf, prefix}).status, 0);
  std::vector<std::string> lidos;
  for (int pagina = 1; pagina <= 2; ++pagina) {
    const auto r =
        kwx::test::run({reader, "-format", "QRCode", prefix + "-" + std::to_string(pagina) + ".png"});
    // For each "Text:" in the reader's output, the value runs from the first quote after it to the
    // end of that line, minus the closing quote: `Text: "abc"` gives abc.
    for (std::size_t at = r.out.find("Text:"); at != std::string::npos; at = r.out.find("Text:", at + 1)) {
      const std::size_t begin = r.out.find('"', at) + 1;
      lidos.push_back(r.out.substr(begin, r.out.find('\n', begin) - begin - 1));
    }
  }
  // Both lists are sorted, since the read order across pages is not fixed; the NULL record prints
  // no symbol, so exactly the three payloads are expected.
  std::sort(lidos.begin(), lidos.end());
  std::vector<std::string> esperados = payloads;
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(lidos, esperados);
}

// Saving the form and loading it into another widget keeps the data field, the level, and the
// element's text, size and drawn picture.
TEST_F(PixData, FormsKeepTheFieldAndTheSymbolsShape) {
  QWidget form;
  auto* code = new TKWXDBPixCode(&form);
  code->setObjectName("qr");
  code->SetNivel(TKWXPixCode::nqQ);
  code->SetDataField("payload");
  auto* element = new TKWXRelPixCode(&form);
  element->setObjectName("rel");
  element->SetModulo(5);
  element->SetTexto(QString::fromStdString(payloads[2]));
  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  EXPECT_EQ(other.findChild<TKWXDBPixCode*>("qr")->DataField(), "payload");
  EXPECT_EQ(other.findChild<TKWXDBPixCode*>("qr")->Nivel(), TKWXPixCode::nqQ);
  auto* element2 = other.findChild<TKWXRelPixCode*>("rel");
  ASSERT_NE(element2, nullptr);
  EXPECT_EQ(element2->Texto().toStdString(), payloads[2]);
  EXPECT_EQ(element2->Width(), element->Width());
  EXPECT_EQ(element2->Picture(), element->Picture());
}

}  // namespace
