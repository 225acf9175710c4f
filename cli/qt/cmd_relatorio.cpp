// kwx relatorio: one barcode per record of a SQLite table or query, with the
// field's value beside it, printed to an A4 PDF through the band report.
#include <unistd.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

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
         "                     [--tipo TIPO] [--legenda] [--texto CAMPO]... [--titulo TEXTO]\n"
         "                     [--modulo MM] [-o relatorio.pdf] [--quiet]\n\n"
         "Prints one barcode per record onto A4 pages of a PDF: a line with the field's value\n"
         "(and each --texto field beside it), the bars under it, drawn as shapes and text, not\n"
         "as pictures. Every page carries its number, and --titulo's text at the top.\n"
         "  --campo CAMPO   the field the barcode encodes\n"
         "  --texto CAMPO   another field to print on the record's line (repeatable)\n"
         "  --titulo TEXTO  a title at the top of every page\n"
         "  --modulo MM     the module (narrowest bar) width in millimetres, 0.1 to 5\n"
         "                  (default 0.25; kept to the nearest 1/1200 inch)\n"
         "  --legenda       the human-readable text under the bars\n"
         "A record whose symbol, quiet zones included, is wider than the page's 190 mm at\n"
         "that module is left out of the PDF, never printed cut: stderr names it, and the\n"
         "status is 1. Progress goes to stderr (--quiet: none).\n"
         "The database is only read: --sql takes one query (SELECT, WITH ... SELECT or VALUES).\n"
         "TIPO: " +
         kwx::ChavesSimbologias() + " (default code128b).\n";
}

// The band is laid out at 1200 pixels per inch, fine enough for a module of
// any size in millimetres to be kept to within 0.02 mm.
constexpr int kResolucao = 1200;
int px(double mm) { return int(std::lround(mm * kResolucao / 25.4)); }
double mm(std::int64_t pixels) { return double(pixels) * 25.4 / kResolucao; }

constexpr int kZonaMuda = 12;  // modules of quiet zone either side of the symbol

// "0.33" or "0,33" millimetres, within the range a printer and a reader can handle.
std::optional<double> parseModulo(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v >= 0.1 && v <= 5)) return std::nullopt;
  return v;
}

// What a message shows of a value: at most 40 characters.
std::string shortened(const QString& value) {
  return (value.size() > 40 ? value.left(40) + QStringLiteral("…") : value).toStdString();
}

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
  const auto titulo = args.option("--titulo");
  const auto moduloText = args.option("--modulo");
  const std::vector<std::string> textos = args.options("--texto");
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
  const auto modulo = parseModulo(moduloText.value_or("0.25"));
  if (!modulo)
    return usageError(kName,
                      "--modulo '" + *moduloText + "': expected millimetres from 0.1 to 5, such as 0.33");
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
  if (tabela && !ds.OpenTable(QString::fromStdString(*tabela), db, TDataSource::Access::Forward))
    return usageError(kName, ds.LastError().toStdString());
  if (sql && !ds.OpenQuery(asQuery(QString::fromStdString(*sql)), db, TDataSource::Access::Forward))
    return usageError(kName, "--sql is read as one query (SELECT, WITH ... SELECT or VALUES): " +
                                 ds.LastError().toStdString());
  const QString field = QString::fromStdString(*campo);
  std::vector<std::string> campos{*campo};
  campos.insert(campos.end(), textos.begin(), textos.end());
  for (const std::string& name : campos)
    if (!ds.FindField(QString::fromStdString(name)))
      return usageError(kName, "no field '" + name + "' in the result");

  TQRBandReport report;
  report.DataSource = &ds;
  report.Resolution = kResolucao;
  report.Margin = px(10);
  report.Title = QString::fromStdString(titulo.value_or(""));
  report.PageNumbers = true;

  // The record's line: the value, then each --texto field, in equal columns.
  const int linha = px(3.5), vao = px(2);
  const int coluna = (report.BandWidth() - vao * int(campos.size() - 1)) / int(campos.size());
  for (size_t i = 0; i < campos.size(); ++i) {
    auto* text = new TQRDBText(&report);
    text->SetLeft(int(i) * (coluna + vao));
    text->SetWidth(coluna);
    text->SetHeight(linha);
    text->font.size = 8;
    text->SetDataSource(&ds);
    text->SetDataField(QString::fromStdString(campos[i]));
  }

  // The bars under the line, a quiet zone either side, the legend under them.
  const int w = std::max(1, px(*modulo));
  const int superior = px(0.5), altura = superior + px(6);
  auto* barcode = new TKWXQrDbBarCode(&report);
  barcode->SetTop(linha);
  barcode->SetHeight(altura + (legenda ? px(3) : px(0.5)));
  barcode->setEsquerda(kZonaMuda * w);
  barcode->setSuperior(superior);
  barcode->SetAltura(altura);
  barcode->SetTipo(TKWXBarCode::TBarCodeTipo(*tipo));
  barcode->SetPen(TPen(kwx::Pen{kwx::clBlack, w}));
  TFont font;
  font.size = px(2.2) * 72 / 96;  // a legend 2.2 mm high: sizes are points at 96 pixels per inch
  barcode->SetLegendaFont(font);
  barcode->SetLegenda(legenda);
  barcode->SetDataSource(&ds);
  barcode->SetDataField(field);
  report.BandHeight = linha + barcode->Height() + px(1);

  int refused = 0;
  report.OnTooWide = [&](int record, TQRPrintable* element) {
    ++refused;
    const auto value = ds.FindField(field);
    std::fprintf(stderr,
                 "kwx relatorio: record %d (%s '%s'): the symbol is %.1f mm wide with its quiet zones at "
                 "%.2f mm modules; the band is %.1f mm wide; left out\n",
                 record, campo->c_str(), shortened(value ? value->AsString() : QString()).c_str(),
                 mm(element->Width()), mm(w), mm(report.BandWidth()));
  };
  error = report.PrintToPdf(out, Progress(quiet));
  if (!error.isEmpty()) return usageError(kName, error.toStdString());
  return refused ? kInvalid : kOk;
}
