// kwx relatorio as a user runs it: a SQLite file in, a PDF out whose every
// barcode reads back, with an independent decoder, as its record's value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/run.h"

namespace {

using kwx::test::kwx;
using kwx::test::run;
using kwx::test::tempPath;

using kwx::test::findProgram;

// Each test has its own file: CTest runs them in parallel.
std::string makeDatabase(const std::string& name, int records) {
  const std::string path = tempPath(name + ".sqlite");
  std::filesystem::remove(path);
  std::ostringstream sql;
  sql << "CREATE TABLE produto (id INTEGER, codigo TEXT);";
  for (int i = 0; i < records; ++i)
    sql << "INSERT INTO produto VALUES (" << i << ", 'KWX" << 10000 + i << "');";
  // Made with Python's sqlite3, independent of the Qt driver the report reads with.
  const auto r =
      run({findProgram("python3"), "-c",
           "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.executescript(sys.argv[2]); c.commit()",
           path, sql.str()});
  EXPECT_EQ(r.status, 0) << r.err;
  return path;
}

TEST(Relatorio, HundredRecordsOnThreePagesEveryBarcodeDecodes) {
  const std::string pdftoppm = findProgram("pdftoppm"), zbarimg = findProgram("zbarimg");
  if (pdftoppm.empty() || zbarimg.empty() || findProgram("python3").empty())
    GTEST_SKIP() << "needs pdftoppm, zbarimg, python3";
  const std::string db = makeDatabase("relatorio-100", 100);
  const std::string pdf = tempPath("relatorio.pdf");
  const auto r =
      kwx({"relatorio", "--db", db, "--tabela", "produto", "--campo", "codigo", "--legenda", "-o", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("100/100"), std::string::npos) << r.err;  // progress on stderr

  const std::string prefix = tempPath("relatorio-page");
  ASSERT_EQ(run({pdftoppm, "-r", "300", "-png", pdf, prefix}).status, 0);
  std::multiset<std::string> decoded;
  int pages = 0;
  for (int page = 1; std::filesystem::exists(prefix + "-" + std::to_string(page) + ".png"); ++page) {
    ++pages;
    const auto z = run({zbarimg, "-q", "--raw", prefix + "-" + std::to_string(page) + ".png"});
    std::istringstream lines(z.out);
    for (std::string line; std::getline(lines, line);) decoded.insert(line);
  }
  EXPECT_EQ(pages, 3);
  std::multiset<std::string> expected;
  for (int i = 0; i < 100; ++i) expected.insert("KWX" + std::to_string(10000 + i));
  EXPECT_EQ(decoded, expected);
}

TEST(Relatorio, QuietPrintsNoProgress) {
  if (findProgram("python3").empty()) GTEST_SKIP() << "needs python3";
  const std::string db = makeDatabase("relatorio-quiet", 3);
  const std::string pdf = tempPath("relatorio-quiet.pdf");
  for (const char* quiet : {"--quiet", "-q"}) {
    const auto r =
        kwx({"relatorio", "--db", db, "--tabela", "produto", "--campo", "codigo", "-o", pdf, quiet});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  }
}

TEST(Relatorio, BadInputIsExit2WithTheReasonAndNoFile) {
  if (findProgram("python3").empty()) GTEST_SKIP() << "needs python3";
  const std::string db = makeDatabase("relatorio-2", 2);
  const std::string pdf = tempPath("relatorio-bad.pdf");
  std::filesystem::remove(pdf);
  struct Row {
    std::vector<std::string> args;
    const char* message;
  } rows[] = {
      {{"--db", tempPath("nada.sqlite"), "--tabela", "produto", "--campo", "codigo"}, "no database file"},
      {{"--db", db, "--tabela", "nada", "--campo", "codigo"}, "no such table: nada"},
      {{"--db", db, "--sql", "SELECT codigo FROM", "--campo", "codigo"}, "--sql is read as one query"},
      {{"--db", db, "--tabela", "produto", "--campo", "preco"}, "no field 'preco'"},
      {{"--db", db, "--tabela", "produto"}, "--campo CAMPO is required"},
      {{"--db", db, "--tabela", "produto", "--sql", "x", "--campo", "codigo"}, "either --tabela or --sql"},
      {{"--db", db, "--tabela", "produto", "--campo", "codigo", "--tipo", "qr"}, "unknown --tipo"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args{"relatorio"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    args.insert(args.end(), {"-o", pdf});
    SCOPED_TRACE(row.message);
    const auto r = kwx(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  EXPECT_EQ(kwx({"relatorio", "--help"}).status, 0);
}

// kwx relatorio under coreutils' timeout: a statement that loops forever fails instead of hanging.
kwx::test::RunResult relatorio(const std::vector<std::string>& args) {
  std::vector<std::string> argv{findProgram("timeout"), "30", KWX_EXE, "relatorio"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv);
}

// The values the PDF shows, in page order.
std::string codesIn(const std::string& pdf) {
  std::istringstream words(run({findProgram("pdftotext"), pdf, "-"}).out);
  std::string codes;
  for (std::string word; words >> word;)
    if (word.rfind("KWX", 0) == 0) codes += (codes.empty() ? "" : " ") + word;
  return codes;
}

TEST(Relatorio, SqlRunsAQueryAndNothingElse) {
  if (findProgram("python3").empty() || findProgram("pdftotext").empty() || findProgram("timeout").empty())
    GTEST_SKIP() << "needs python3, pdftotext, timeout";
  const std::string db = makeDatabase("relatorio-sql", 3);
  const std::string before = kwx::test::readFile(db);
  const std::string copia = tempPath("relatorio-vacuum.sqlite");
  std::filesystem::remove(copia);
  const std::string pdf = tempPath("relatorio-sql.pdf");
  const struct {
    std::string sql;
    std::string codes;  // the records in the query's order; empty when refused
  } rows[] = {
      {"SELECT codigo FROM produto ORDER BY id DESC; \n", "KWX10002 KWX10001 KWX10000"},
      {"WITH t AS (SELECT id, codigo AS c FROM produto) SELECT c AS codigo FROM t WHERE id > 0 -- c",
       "KWX10001 KWX10002"},
      {"BEGIN", ""},  // statements without rows: refused before they run
      {"SAVEPOINT a", ""},
      {"ATTACH ':memory:' AS m", ""},
      {"PRAGMA query_only=1", ""},
      {"VACUUM INTO '" + copia + "'", ""},  // would write a file even on a read-only connection
      {"CREATE TABLE t(a)", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sql);
    std::filesystem::remove(pdf);
    const auto r = relatorio({"--db", db, "--sql", row.sql, "--campo", "codigo", "-o", pdf});
    if (row.codes.empty()) {
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find("--sql is read as one query"), std::string::npos) << r.err;
      EXPECT_FALSE(std::filesystem::exists(pdf));
    } else {
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(codesIn(pdf), row.codes);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(copia));
  EXPECT_EQ(kwx::test::readFile(db), before);
}

TEST(Relatorio, DatabaseItCannotReadOrWouldOverwriteIsRefused) {
  if (findProgram("python3").empty()) GTEST_SKIP() << "needs python3";
  const std::string db = makeDatabase("relatorio-arquivos", 2);
  const std::string texto = tempPath("relatorio-texto.sqlite"), vazio = tempPath("relatorio-vazio.sqlite");
  std::ofstream(texto) << std::string(200, 'x');
  std::ofstream{vazio};
  // A transaction cut short: the file and its journal as a writer left them mid-way.
  const std::string quente = tempPath("relatorio-quente.sqlite");
  std::filesystem::remove(quente + "-journal");
  const auto w =
      run({findProgram("python3"), "-c",
           "import shutil,sqlite3,sys; a,b=sys.argv[1:]; c=sqlite3.connect(a, isolation_level=None)\n"
           "c.execute('PRAGMA cache_size=1'); c.execute('BEGIN')\n"
           "for i in range(2000): c.execute('INSERT INTO produto VALUES (?, ?)', (i, 'x' * 100))\n"
           "shutil.copy(a, b); shutil.copy(a + '-journal', b + '-journal')",
           db, quente});
  ASSERT_EQ(w.status, 0) << w.err;
  // The database under a PDF's name, and a link to it.
  const std::string dados = tempPath("relatorio-dados.pdf"), link = tempPath("relatorio-link.pdf");
  std::filesystem::copy_file(db, dados, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(link);
  std::filesystem::create_symlink(dados, link);
  const std::string before = kwx::test::readFile(dados);
  const std::string pdf = tempPath("relatorio-arquivos.pdf");
  std::filesystem::remove(pdf);
  const struct {
    std::string db, out;
    const char* message;
  } rows[] = {
      // Files SQLite cannot read, said as such and not as a missing table.
      {texto, pdf, "file is not a database"},  // text
      {vazio, pdf, "is an empty database"},    // zero bytes
      {quente, pdf, "hot journal"},            // SQLite says "attempt to write a readonly database"
      // Paths to the database itself, which the PDF would replace.
      {dados, dados, "-o names the database"},  // the same name
      {dados, link, "-o names the database"},   // a link to it
      {link, dados, "-o names the database"},   // read through the link
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.db + " -o " + row.out);
    const auto r =
        kwx({"relatorio", "--db", row.db, "--tabela", "produto", "--campo", "codigo", "-o", row.out});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(kwx::test::readFile(dados), before);
}

}  // namespace
