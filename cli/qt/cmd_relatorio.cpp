// kwx relatorio: one barcode per record of a SQLite table or query, with the
// field's value beside it, printed to an A4 PDF through the band report.
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "sql/FuncoesSql.h"

namespace {

using namespace kwx::cli;

constexpr const char* kName = "relatorio";
std::string usage() {
  return "Usage: kwx relatorio --db FILE.sqlite (--tabela T | --sql \"SELECT ...\") --campo CAMPO\n"
         "                     [--tipo TIPO] [--legenda] [--texto CAMPO]... [--titulo TEXTO]\n"
         "                     [--modulo MM] [--altura MM] [--estrito] [--numeros-crus]\n"
         "                     [-o relatorio.pdf] [--quiet]\n\n"
         "Prints one barcode per record onto A4 pages of a PDF: a line with the field's value\n"
         "(and each --texto field beside it), the bars under it, drawn as shapes and text, not\n"
         "as pictures. Every page carries its number, and --titulo's text at the top.\n"
         "  --campo CAMPO   the field the barcode encodes\n"
         "  --texto CAMPO   another field to print on the record's line (repeatable)\n"
         "  --titulo TEXTO  a title at the top of every page\n"
         "  --modulo MM     the module (narrowest bar) width in millimetres, 0.1 to 5\n"
         "                  (default 0.25; kept to the nearest 1/1200 inch)\n"
         "  --altura MM     the bars' height in millimetres, 1 to 200 (default: EAN and UPC\n"
         "                  69 modules, 22.85 mm at 0.33 mm; the others 15 % of the longest\n"
         "                  symbol's length and at least 6.35 mm)\n"
         "  --legenda       the human-readable text under the bars\n"
         "  --estrito       leave out the bars of a record whose symbol would carry its\n"
         "                  value changed (status 1); without it the change is said on\n"
         "                  stderr and the symbol printed\n"
         "  --numeros-crus  numbers as SQLite gives them (24.9); by default a number of\n"
         "                  a REAL, FLOAT, DOUBLE or NUMERIC column, or any fraction, is\n"
         "                  written as in Brazil: 24,90, 1.234,50 (two places at least)\n"
         "Characters a symbology cannot carry are skipped, Code 39 writes small letters as\n"
         "capitals, EAN and UPC pad or cut the digits and compute the check digit: stderr\n"
         "says so for each record whose symbol carries its value changed.\n"
         "A record whose symbol, quiet zones included, is wider than the page's 190 mm at\n"
         "that module is left out of the PDF, never printed cut: stderr names it, and the\n"
         "status is 1. Progress goes to stderr (--quiet: none). A record that cannot be\n"
         "read (a damaged file, data changed during the report) stops the report: status\n"
         "2 with SQLite's reason, and no PDF is written (an earlier one is kept).\n"
         "The database is only read: --sql takes one query (SELECT, WITH ... SELECT or VALUES).\n"
         "The query may call kwx_valido(tipo, numero), kwx_motivo, kwx_formata (tipo as in\n"
         "kwx dv), kwx_pagamento(codigo [, hoje]), kwx_pix(payload) and kwx_extenso(valor):\n"
         "--sql \"SELECT * FROM cliente WHERE kwx_valido('cpf', cpf)\".\n"
         "A database in WAL mode is read with a connection that removes the -wal and -shm\n"
         "files it made when it ends; in a read-only folder, without a -wal file beside\n"
         "it, it is read as it is.\n"
         "TIPO: " +
         kwx::ChavesSimbologias() + " (default code128b).\n";
}

// The band is laid out at 1200 pixels per inch, fine enough for a module of
// any size in millimetres to be kept to within 0.02 mm.
constexpr int kResolucao = 1200;
int px(double mm) { return int(std::lround(mm * kResolucao / 25.4)); }
double mm(std::int64_t pixels) { return double(pixels) * 25.4 / kResolucao; }

constexpr int kZonaMuda = 12;  // modules of quiet zone either side of the symbol

// "0.33" or "0,33" millimetres, from `minimo` to `maximo`.
std::optional<double> parseMm(std::string text, double minimo, double maximo) {
  std::replace(text.begin(), text.end(), ',', '.');
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v >= minimo && v <= maximo)) return std::nullopt;
  return v;
}

// Numbers of decimal columns as a Brazilian writes them: thousands points, a decimal comma, two
// places at least and every further one the value has.
constexpr const char* kMascaraNumeros = "#,##0.00#############";
constexpr double kColunaMinima = 10;  // mm: the narrowest column of the record's line

// What a message shows of a value: at most 40 characters.
// A record's value for a message: its first 40 characters, control
// characters written as \xHH so a stored value cannot drive the terminal.
std::string shortened(const QString& value) {
  std::string out;
  appendVisible(out, (value.size() > 40 ? value.left(40) + QStringLiteral("…") : value).toStdString());
  return out;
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

// Whether the file's header says WAL mode: its write and read versions (bytes 18 and 19) are 2.
bool walMode(const QString& path) {
  QFile file(path);
  const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
  return header.size() == 20 && header.startsWith("SQLite format 3") && header[18] == 2 && header[19] == 2;
}

// Why SQLite cannot read the file, in its own words but for a hot journal, which a read-only reader
// cannot roll back (SQLite says only "attempt to write a readonly database" then), and a WAL
// database in a folder where SQLite cannot make the -shm file it reads the -wal through (SQLite
// says only "unable to open database file").
QString readError(const QString& path, const QSqlError& error) {
  if (error.nativeErrorCode() == "776")  // SQLITE_READONLY_ROLLBACK
    return path + " has a hot journal (an interrupted write) that only a writer can roll back";
  if (walMode(path) && QFileInfo::exists(path + "-wal") && !QFileInfo::exists(path + "-shm"))
    return path + " is in WAL mode with changes in " + path +
           "-wal, and its folder is read-only: SQLite cannot make the -shm file it needs to read them "
           "(copy the database and its -wal file to a writable folder, or have a writer checkpoint it)";
  return path + ": " + error.text();
}

// The connection's address: the path as a URI (SQLite decodes %HH) with `parametros`.
QString uri(const QString& path, const char* parametros) {
  return "file:" + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
         "?" + parametros;
}

// Opens the file and reads its schema once, so that a file SQLite cannot read is reported for what
// it is (not a database, locked) and not as a missing table. `objects` counts its tables, views and
// indexes. The connection is read-only, but for a WAL database with no -wal file beside it: a
// read-only connection would leave the -wal and -shm files it makes, so in a writable folder it is a
// read-write one that writes nothing (query_only) and, ending as the last one, removes them; in a
// read-only folder no writer can make a -wal either, so the file is read as it is (immutable).
QSqlDatabase openDatabase(const QString& path, int& objects, QString& error) {
  if (!QFileInfo(path).isFile()) {
    error = QStringLiteral("no database file %1").arg(path);
    return {};
  }
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "relatorio");
  const bool walSemArquivo = walMode(path) && !QFileInfo::exists(path + "-wal");
  const bool pastaGravavel = access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
  db.setDatabaseName(!walSemArquivo ? path : uri(path, pastaGravavel ? "mode=rw" : "immutable=1"));
  db.setConnectOptions(!walSemArquivo  ? "QSQLITE_OPEN_READONLY"
                       : pastaGravavel ? "QSQLITE_OPEN_URI"
                                       : "QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");
  if (!db.open()) {
    error = db.lastError().text();
    return db;
  }
  QSqlQuery schema(db);
  if (walSemArquivo && pastaGravavel && !schema.exec("PRAGMA query_only=1"))
    error = readError(path, schema.lastError());
  else if (!schema.exec("SELECT count(*) FROM sqlite_master") || !schema.next())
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

// The module count of the longest symbol among the records whose symbol fits `band` pixels with its
// quiet zones at modules `w` pixels wide: one pass over the records, which then stand on the first
// again. nullopt, with the reason in `error`, when a record cannot be read.
std::optional<std::size_t> longestSymbol(TDataSource& ds, const QString& field, const kwx::Simbologia& s,
                                         int w, int band, std::string& error) {
  std::size_t longest = 0;
  const auto value = ds.FindField(field);
  if (ds.RecordCount() > 0)
    for (;;) {
      const std::size_t modulos = s.montaBarras(value->AsString().toStdString()).size();
      if (std::int64_t(modulos + 2 * kZonaMuda) * w <= band) longest = std::max(longest, modulos);
      if (ds.Eof() || !ds.Next()) break;
    }
  if (!ds.LastError().isEmpty() || !ds.First()) {
    error = "cannot read record " + std::to_string(ds.RecNo() + 2) + ": " + ds.LastError().toStdString();
    return std::nullopt;
  }
  return longest;
}

// Closes the report's connection when the command ends, after its queries: a WAL database's last
// connection removes its -wal and -shm files then.
struct Conexao {
  ~Conexao() { QSqlDatabase::database("relatorio", false).close(); }
};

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
  const auto alturaText = args.option("--altura");
  const std::vector<std::string> textos = args.options("--texto");
  const bool legenda = args.flag("--legenda");
  const bool estrito = args.flag("--estrito");
  const bool crus = args.flag("--numeros-crus");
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
  const auto modulo = parseMm(moduloText.value_or("0.25"), 0.1, 5);
  if (!modulo)
    return usageError(kName,
                      "--modulo '" + *moduloText + "': expected millimetres from 0.1 to 5, such as 0.33");
  const auto altura = parseMm(alturaText.value_or("1"), 1, 200);
  if (!altura)
    return usageError(kName,
                      "--altura '" + *alturaText + "': expected millimetres from 1 to 200, such as 15");
  const QString out = QString::fromLocal8Bit(saida.value_or("relatorio.pdf").c_str());
  if (QFileInfo(out).suffix().toLower() != "pdf") return usageError(kName, "-o must name a .pdf file");
  // Any path to the database's own file (itself, a link to it) would be overwritten by the PDF.
  std::error_code sameError;
  if (std::filesystem::equivalent(saida.value_or("relatorio.pdf"), *dbPath, sameError))
    return usageError(kName, "-o names the database " + *dbPath + " itself; the PDF would replace it");

  TQRBandReport report;
  report.Resolution = kResolucao;
  report.Margin = px(10);
  report.Title = QString::fromStdString(titulo.value_or(""));
  report.PageNumbers = true;
  // The record's line: the value, then each --texto field, in equal columns of a width that holds text.
  std::vector<std::string> campos{*campo};
  campos.insert(campos.end(), textos.begin(), textos.end());
  const int linha = px(3.5), vao = px(2);
  const int n = int(campos.size());
  const std::int64_t coluna = (std::int64_t(report.BandWidth()) - std::int64_t(vao) * (n - 1)) / n;
  if (coluna < px(kColunaMinima)) {
    const int cabem = (report.BandWidth() + vao) / (px(kColunaMinima) + vao);
    char motivo[200];
    std::snprintf(
        motivo, sizeof motivo,
        "%d fields on the record's line (--campo and each --texto) leave %.1f mm a column; a column "
        "needs %.0f mm, so at most %d fit",
        n, std::max(0.0, mm(coluna)), kColunaMinima, cabem);
    return usageError(kName, motivo);
  }

  const Conexao conexao;
  QString error;
  int objects = 0;
  QSqlDatabase db = openDatabase(QString::fromLocal8Bit(dbPath->c_str()), objects, error);
  if (!error.isEmpty()) return usageError(kName, error.toStdString());
  // Without them (Qt's SQLite not the system's), a query calling kwx_valido fails as any unknown
  // function does.
  kwx::RegistraFuncoesSql(db);
  if (tabela && objects == 0) return usageError(kName, *dbPath + " is an empty database: it has no tables");
  TDataSource ds;
  if (tabela && !ds.OpenTable(QString::fromStdString(*tabela), db, TDataSource::Access::Forward))
    return usageError(kName, ds.LastError().toStdString());
  if (sql && !ds.OpenQuery(asQuery(QString::fromStdString(*sql)), db, TDataSource::Access::Forward))
    return usageError(kName, "--sql is read as one query (SELECT, WITH ... SELECT or VALUES): " +
                                 ds.LastError().toStdString());
  const QString field = QString::fromStdString(*campo);
  for (const std::string& name : campos)
    if (!ds.FindField(QString::fromStdString(name)))
      return usageError(kName, "no field '" + name + "' in the result");
  report.DataSource = &ds;

  for (int i = 0; i < n; ++i) {
    auto* text = new TQRDBText(&report);
    text->SetLeft(i * int(coluna + vao));
    text->SetWidth(int(coluna));
    text->SetHeight(linha);
    text->font.size = 8;
    if (!crus) text->SetMask(kMascaraNumeros);
    text->SetDataSource(&ds);
    text->SetDataField(QString::fromStdString(campos[i]));
  }

  // The bars under the line, a quiet zone either side, the legend under them; as high as the
  // symbology and the longest symbol ask, unless --altura says.
  const int w = std::max(1, px(*modulo));
  const kwx::Simbologia& simbologia = *kwx::InfoSimbologia(*tipo);
  double alturaMm = *altura;
  if (!alturaText) {
    std::string motivo;
    const auto longest = simbologia.barra == '1'
                             ? std::optional<std::size_t>(0)
                             : longestSymbol(ds, field, simbologia, w, report.BandWidth(), motivo);
    if (!longest) return usageError(kName, motivo);
    alturaMm = std::min(200.0, kwx::AlturaPadraoMm(*tipo, *longest, mm(w)));
  }
  const int superior = px(0.5), inferior = superior + px(alturaMm);
  auto* barcode = new TKWXQrDbBarCode(&report);
  barcode->SetTop(linha);
  barcode->SetHeight(inferior + (legenda ? px(3) : px(0.5)));
  barcode->setEsquerda(kZonaMuda * w);
  barcode->setSuperior(superior);
  barcode->SetAltura(inferior);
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
  const auto valor = [&] {
    const auto value = ds.FindField(field);
    return shortened(value ? value->AsString() : QString());
  };
  report.OnTooWide = [&](int record, TQRPrintable* element) {
    ++refused;
    std::fprintf(stderr,
                 "kwx relatorio: record %d (%s '%s'): the symbol is %.1f mm wide with its quiet zones at "
                 "%.2f mm modules; the band is %.1f mm wide; left out\n",
                 record, campo->c_str(), valor().c_str(), mm(element->Width()), mm(w),
                 mm(report.BandWidth()));
  };
  // A symbol that carries its value changed is said, and under --estrito left out.
  report.BeforePrint = [&](int record, TQRPrintable* element) {
    if (element != barcode || !barcode->TextoAlterado()) return true;
    refused += estrito;
    std::fprintf(stderr, "kwx relatorio: record %d (%s '%s'): %s carries '%s'%s\n", record, campo->c_str(),
                 valor().c_str(), std::string(simbologia.chave).c_str(),
                 shortened(barcode->TextoLido()).c_str(), estrito ? "; left out (--estrito)" : "");
    return !estrito;
  };
  error = report.PrintToPdf(out, Progress(quiet));
  if (!error.isEmpty()) return usageError(kName, error.toStdString());
  return refused ? kInvalid : kOk;
}
