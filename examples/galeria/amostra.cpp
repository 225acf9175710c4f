/*
 * Builds the gallery's sample data and its report. criaProdutos replaces a `produtos` table with a
 * fixed list of rows inside one transaction. abreBanco opens an SQLite connection under a
 * caller-chosen name. imprimeRelatorio lays out a band report on a data source and prints it to a
 * PDF. Each band holds an EAN-13 read from the code field, a database text for the description and
 * a Code 128 whose text never changes. The data source's current record is saved before printing
 * and restored afterwards, so the caller's position survives the report.
 */
#include "amostra.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>

#include "barcode/KWXQRBarCode.h"
#include "barcode/KWXQrDbBarCode.h"
#include "package/DataLink.h"
#include "package/Report.h"

namespace galeria {

namespace {

struct Produto {
  const char* codigo;  // EAN-13 with its check digit
  const char* descricao;
  double preco;
};

// Six rows, each code distinct, because `codigo` is the primary key: a repeated code would make
// its insert fail and roll back the whole table.
constexpr std::array kProdutos = {
    Produto{"7897862600027", "Caderno universitário 200 folhas", 24.90},
    Produto{"7897862600119", "Caneta esferográfica azul", 2.35},
    Produto{"7897862600126", "Lápis preto nº 2", 1.10},
    Produto{"7897862600218", "Borracha branca", 0.95},
    Produto{"7897862600331", "Régua 30 cm", 3.80},
    Produto{"7897862600409", "Mochila escolar", 149.00},
};

// Legends readable on paper: the elements' pictures are 300 pixels per inch.
TFont legenda() {
  kwx::Font f;
  f.size = 20;
  return TFont(f);
}

}  // namespace

QString criaProdutos(QSqlDatabase db) {
  QSqlQuery q(db);
  // Dropping first is what lets the call replace an existing table; a failure in either statement
  // is reported through the query's last error.
  if (!q.exec("DROP TABLE IF EXISTS produtos") ||
      !q.exec(
          "CREATE TABLE produtos (codigo TEXT PRIMARY KEY, descricao TEXT NOT NULL, preco REAL NOT NULL)"))
    return q.lastError().text();
  // One transaction: a failing insert rolls back every row already added, so the table is never
  // left half filled.
  db.transaction();
  q.prepare("INSERT INTO produtos (codigo, descricao, preco) VALUES (?, ?, ?)");
  for (const Produto& p : kProdutos) {
    q.addBindValue(QString::fromLatin1(p.codigo));
    q.addBindValue(QString::fromUtf8(p.descricao));
    q.addBindValue(p.preco);
    if (!q.exec()) {
      db.rollback();
      return q.lastError().text();
    }
  }
  // An empty string means success; a failed commit reports the database's error instead of the
  // query's.
  return db.commit() ? QString() : db.lastError().text();
}

QSqlDatabase abreBanco(const QString& path, const QString& connection) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
  // An empty path opens SQLite's in-memory database, whose data lasts only as long as this
  // connection.
  db.setDatabaseName(path.isEmpty() ? QStringLiteral(":memory:") : path);
  // The result of open is not checked here: callers test isOpen, as criaBanco in main does before
  // creating the table.
  db.open();
  return db;
}

QString imprimeRelatorio(TDataSource* source, const QString& pdfPath) {
  TQRBandReport report;
  report.DataSource = source;
  report.BandHeight = 330;

  auto* codigo = new TKWXQrDbBarCode(&report);
  codigo->SetTipo(TKWXBarCode::btCodeEAN13);
  codigo->SetLegenda(true);
  codigo->SetLegendaFont(legenda());
  codigo->SetPen(TPen(kwx::Pen{kwx::clBlack, 3}));
  codigo->SetAltura(220);
  codigo->SetHeight(270);
  codigo->SetDataSource(source);
  // Bound to the code field, so each band draws the EAN-13 of the record current when that band
  // prints.
  codigo->SetDataField(kCampoCodigo);

  auto* descricao = new TQRDBText(&report);
  descricao->SetLeft(560);
  descricao->SetTop(20);
  descricao->SetWidth(1300);
  descricao->SetHeight(60);
  descricao->SetDataSource(source);
  descricao->SetDataField("descricao");
  descricao->font.size = 11;

  auto* lote = new TKWXQRBarCode(&report);
  lote->SetLeft(560);
  lote->SetTop(90);
  lote->SetHeight(220);
  lote->SetTipo(TKWXBarCode::btCode128B);
  lote->SetLegenda(true);
  lote->SetLegendaFont(legenda());
  lote->SetPen(TPen(kwx::Pen{kwx::clBlack, 2}));
  lote->SetAltura(150);
  // A fixed text: every band shows the same batch code.
  lote->setTexto("LOTE-2026-12");

  // Printing moves the source through its records; restoring RecNo afterwards leaves the window on
  // the record it showed before.
  const int before = source->RecNo();
  const QString error = report.PrintToPdf(pdfPath);
  source->SetRecNo(before);
  return error;
}

}  // namespace galeria
