// The README's five examples, as written there, checked against the
// installed package.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <optional>

#include "barcode/KWXDBBarcode.h"
#include "barcode/drawing.h"
#include "checkdigit/KWXDigBoleto.h"
#include "checkdigit/documents.h"
#include "package/DataLink.h"
#include "package/QtCanvas.h"
#include "text/KWXExtenso.h"

namespace {
int failures = 0;
// Records a failure and carries on, so every example runs and each wrong one gets its own line on
// stderr.
void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "README example wrong: %s\n", what);
    ++failures;
  }
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  // 1. A CPF with the core.
  kwx::ResultadoDV cpf = kwx::CalculaDV(kwx::TdvTipo::dvCPF, "123.456.789-09");
  check(cpf.Valido && cpf.Dv1 == '0' && cpf.Dv2 == '9', "CPF");

  // 2. A bank-slip line.
  TKWXDigBoleto boleto;
  // Set before the line is given; the check expects the due date read from the line to equal this
  // date.
  boleto.SetDataReferencia(QDate(2026, 12, 12));
  boleto.SetLinha1("23791.23454 67890.123457 67890.123457 9 16580000012345");
  // GerarBarra rebuilds the 44 digits from the typed line: "2379" from the first block, check
  // digit 9, factor 1658, amount 0000012345, then the free field from the three blocks without
  // their check digits (12345, 6789012345, 6789012345).
  check(boleto.Valido() && boleto.Valor() == 123.45 && boleto.Vencto() == QDate(2026, 12, 12) &&
            boleto.GerarBarra(boleto.Linha1()) == "23799165800000123451234567890123456789012345",
        "bank-slip line");

  // 3. An EAN-13 into a QImage.
  QImage image(300, 90, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  kwx::QtCanvas canvas(painter);
  kwx::BarCodeProps props;
  props.texto = "789786260021";
  props.legenda = true;
  props.legendaPos = kwx::LegendaPosPara(kwx::btCodeEAN13, props.esquerda);  // the first digit in the margin
  // Returns the width drawn; the image is cropped to it before saving, so the PNG holds only the
  // code.
  std::optional<int> width = kwx::CriaBarras(canvas, props, kwx::btCodeEAN13);
  // Painting ends before the image is copied and saved.
  painter.end();
  check(width && *width > 100 && image.copy(0, 0, *width, 90).save("ean13.png"), "EAN-13 image");

  // 4. An amount in words.
  TKWXExtenso extenso;
  extenso.SetMoedaSingular("REAL");
  extenso.SetMoedaPlural("REAIS");
  extenso.SetValor(1234.56);
  check(extenso.Extenso() == "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS",
        "amount in words");

  // 5. A data-aware barcode.
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
  db.setDatabaseName(":memory:");
  db.open();
  QSqlQuery(db).exec("CREATE TABLE produtos (codigo TEXT)");
  QSqlQuery(db).exec("INSERT INTO produtos VALUES ('7897862600027'), ('7897862600119')");
  {
    TDataSource dados;
    dados.OpenTable("produtos");
    // Declared after dados, so it is destroyed first and never outlives the data source it points
    // at.
    TKWXDBBarcode codigo;
    codigo.SetTipo(TKWXBarCode::btCodeEAN13);
    codigo.SetDataSource(&dados);
    codigo.SetDataField("codigo");
    check(codigo.Texto() == "7897862600027", "data-aware barcode, first record");
    // Moving the data source to the next row changes the barcode's text without any call on the
    // barcode.
    dados.Next();
    check(codigo.Texto() == "7897862600119", "data-aware barcode, next record");
  }
  std::printf("README examples: %s\n", failures ? "wrong" : "right");
  // The exit status is 1 when any example was wrong.
  return failures ? 1 : 0;
}
