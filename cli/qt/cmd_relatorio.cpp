// kwx relatorio: one barcode per record of a SQLite table or query, with the
// field's value beside it, printed to an A4 PDF through the band report.
#include <unistd.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <filesystem>

#include "barcode/KWXQrDbBarCode.h"
#include "barcode/simbologias.h"
#include "cli.h"
#include "commands.h"
#include "package/DataLink.h"
#include "package/Report.h"

namespace {

using namespace kwx::cli;

constexpr const char* kName = "relatorio";
std::string usage() {
  return "Usage: kwx relatorio --db FILE.sqlite (--tabela T | --sql \"SELECT ...\") --campo CAMPO\n"
         "                     [--tipo TIPO] [--legenda] [-o relatorio.pdf] [--quiet]\n\n"
         "Prints one barcode per record, the field's value beside it, onto A4 pages of a PDF\n"
         "(300 pixels per inch, modules of 3 pixels). Progress goes to stderr (--quiet: none).\n"
         "The database is only read: --sql takes one query (SELECT, WITH ... SELECT or VALUES).\n"
         "TIPO: " +
         kwx::ChavesSimbologias() + " (default code128b).\n";
}

// Band layout at 300 pixels per inch: 3-pixel modules (0.25 mm) and 5 mm bars.
constexpr int kModulo = 3;
constexpr int kBanda = 95;

class Progress {
 public:
  explicit Progress(bool quiet) : quiet_(quiet) {}
  void operator()(int done, int total) {
    if (quiet_) return;
    const int step = std::max(1, total / 10);
    if (isatty(2))
      std::fprintf(stderr, "\rkwx relatorio: %d/%d records", done, total);
    else if (done % step == 0 || done == total)
      std::fprintf(stderr, "kwx relatorio: %d/%d records\n", done, total);
    if (done == total && isatty(2)) std::fputc('\n', stderr);
  }

 private:
  bool quiet_;
};

// Why SQLite cannot read the file, in its own words but for a hot journal, which a read-only reader
// cannot roll back: SQLite says only "attempt to write a readonly database" then.
QString readError(const QString& path, const QSqlError& error) {
  if (error.nativeErrorCode() == "776")  // SQLITE_READONLY_ROLLBACK
    return path + " has a hot journal (an interrupted write) that only a writer can roll back";
  return path + ": " + error.text();
}

// Opens the file read-only and reads its schema once, so that a file SQLite cannot read is reported
// for what it is (not a database, locked) and not as a missing table. `objects` counts its tables,
// views and indexes.
QSqlDatabase openDatabase(const QString& path, int& objects, QString& error) {
  if (!QFileInfo(path).isFile()) {
    error = QStringLiteral("no database file %1").arg(path);
    return {};
  }
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "relatorio");
  db.setDatabaseName(path);
  db.setConnectOptions("QSQLITE_OPEN_READONLY");
  if (!db.open()) {
    error = db.lastError().text();
    return db;
  }
  QSqlQuery schema(db);
  if (!schema.exec("SELECT count(*) FROM sqlite_master") || !schema.next())
    error = readError(path, schema.lastError());
  else
    objects = schema.value(0).toInt();
  return db;
}

// The text as the body of a common table expression, which SQLite reads as a query and nothing
// else: any other statement (BEGIN, ATTACH, PRAGMA, VACUUM INTO) is a syntax error and never runs.
// The line breaks end a trailing "--" comment.
QString asQuery(QString sql) {
  while (!sql.isEmpty() && (sql.back().isSpace() || sql.back() == u';')) sql.chop(1);
  return QStringLiteral("WITH \"kwx consulta\" AS (\n%1\n) SELECT * FROM \"kwx consulta\"").arg(sql);
}

}  // namespace

int kwx::cli::qt::runRelatorio(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(usage().c_str(), stdout);
    return kOk;
  }
  const auto dbPath = args.option("--db");
  const auto tabela = args.option("--tabela");
  const auto sql = args.option("--sql");
  const auto campo = args.option("--campo");
  const auto tipoText = args.option("--tipo");
  const auto saida = args.option("-o");
  const bool legenda = args.flag("--legenda");
  const bool quiet = args.flag("--quiet") | args.flag("-q");
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' (see --help)");
  if (!args.rest().empty()) return usageError(kName, "unexpected argument '" + args.rest().front() + "'");
  if (!dbPath) return usageError(kName, "--db FILE.sqlite is required");
  if (tabela.has_value() == sql.has_value()) return usageError(kName, "give either --tabela or --sql");
  if (!campo) return usageError(kName, "--campo CAMPO is required");
  const auto tipo = kwx::SimbologiaPorChave(tipoText.value_or("code128b"));
  if (!tipo) return usageError(kName, "unknown --tipo '" + *tipoText + "'");
  const QString out = QString::fromLocal8Bit(saida.value_or("relatorio.pdf").c_str());
  if (QFileInfo(out).suffix().toLower() != "pdf") return usageError(kName, "-o must name a .pdf file");
  // Any path to the database's own file (itself, a link to it) would be overwritten by the PDF.
  std::error_code sameError;
  if (std::filesystem::equivalent(saida.value_or("relatorio.pdf"), *dbPath, sameError))
    return usageError(kName, "-o names the database " + *dbPath + " itself; the PDF would replace it");

  QString error;
  int objects = 0;
  QSqlDatabase db = openDatabase(QString::fromLocal8Bit(dbPath->c_str()), objects, error);
  if (!error.isEmpty()) return usageError(kName, error.toStdString());
  if (tabela && objects == 0) return usageError(kName, *dbPath + " is an empty database: it has no tables");
  TDataSource ds;
  if (tabela && !ds.OpenTable(QString::fromStdString(*tabela), db))
    return usageError(kName, ds.LastError().toStdString());
  if (sql && !ds.OpenQuery(asQuery(QString::fromStdString(*sql)), db))
    return usageError(kName, "--sql is read as one query (SELECT, WITH ... SELECT or VALUES): " +
                                 ds.LastError().toStdString());
  const QString field = QString::fromStdString(*campo);
  if (!ds.FindField(field)) return usageError(kName, "no field '" + *campo + "' in the result");

  TQRBandReport report;
  report.DataSource = &ds;
  report.BandHeight = kBanda;
  auto* barcode = new TKWXQrDbBarCode(&report);
  barcode->SetHeight(kBanda);
  barcode->setEsquerda(12 * kModulo);  // quiet zone before the symbol
  barcode->setSuperior(4);
  barcode->SetAltura(64);
  barcode->SetTipo(TKWXBarCode::TBarCodeTipo(*tipo));
  barcode->SetPen(TPen(kwx::Pen{kwx::clBlack, kModulo}));
  TFont font;
  font.size = 20;
  barcode->SetLegendaFont(font);
  barcode->SetLegenda(legenda);
  barcode->SetDataSource(&ds);
  barcode->SetDataField(field);
  auto* value = new TQRDBText(&report);
  value->SetLeft(1200);
  value->SetWidth(900);
  value->SetHeight(kBanda);
  value->font.size = 10;
  value->SetDataSource(&ds);
  value->SetDataField(field);

  error = report.PrintToPdf(out, Progress(quiet));
  if (!error.isEmpty()) return usageError(kName, error.toStdString());
  return kOk;
}
