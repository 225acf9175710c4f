// kwx relatorio as a user runs it: a SQLite file in, a PDF out whose every
// barcode reads back, with an independent decoder, as its record's value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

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

TEST(Relatorio, HundredRecordsOnSixPagesEveryBarcodeDecodes) {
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
  EXPECT_EQ(pages, 6);  // 19 bands a page with the legend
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

// A database of one table `item` (codigo, descricao) holding `rows`.
std::string makeItems(const std::string& name, const std::vector<std::pair<std::string, std::string>>& rows) {
  const std::string path = tempPath(name + ".sqlite");
  std::filesystem::remove(path);
  std::vector<std::string> argv{
      findProgram("python3"), "-c",
      "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]);"
      "c.execute('CREATE TABLE item (codigo TEXT, descricao TEXT)');"
      "a=sys.argv[2:]; c.executemany('INSERT INTO item VALUES (?,?)', zip(a[::2], a[1::2]));"
      "c.commit()",
      path};
  for (const auto& [codigo, descricao] : rows) argv.insert(argv.end(), {codigo, descricao});
  const auto r = run(argv);
  EXPECT_EQ(r.status, 0) << r.err;
  return path;
}

bool haveTools() {
  for (const char* tool :
       {"python3", "pdftoppm", "pdftocairo", "ZXingReader", "zbarimg", "pdftotext", "pdfimages"})
    if (findProgram(tool).empty()) return false;
  return true;
}

constexpr const char* kRasterisers[] = {"pdftoppm", "pdftocairo"};

// The top left `widthMm` x `heightMm` of page 1 inside its margin, where the
// first band lies, rendered at `dpi` by `rasteriser`.
std::string renderTop(const std::string& pdf, const char* rasteriser, int dpi, double heightMm = 16,
                      double widthMm = 210) {
  const std::string prefix =
      pdf + "-" + rasteriser;  // each test has its own PDF: CTest runs them in parallel
  const auto px = [dpi](double mm) { return std::to_string(int(mm / 25.4 * dpi)); };
  const auto r = run({findProgram(rasteriser), "-png", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-x",
                      "0", "-y", px(10), "-W", px(widthMm), "-H", px(heightMm), "-singlefile", pdf, prefix});
  EXPECT_EQ(r.status, 0) << r.err;
  return prefix + ".png";
}

// What each decoder reads in the image, one text a line.
std::string zbar(const std::string& png) {
  std::string out = run({findProgram("zbarimg"), "-q", "--raw", png}).out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
// -noscale: Debian's ZXingReader 1.4 stops on an internal assertion when it
// finds one symbol again at a smaller scale of a large image.
std::string zxing(const std::string& png, const char* format) {
  return run({findProgram("ZXingReader"), "-noscale", "-format", format, "-bytes", png}).out;
}

// Every symbology, at the smallest modules each resolution should carry (and
// at 0.8 mm, where a legend written over the bars' lower end once made
// ZXingReader read an interleaved 2 of 5 as other digits), rendered by both
// rasterisers and read by both decoders. One record a
// report, so the band is the top of page 1.
TEST(Relatorio, EverySymbologyDecodesAtEveryResolutionAndModule) {
  if (!haveTools()) GTEST_SKIP() << "needs python3, poppler-utils, ZXingReader, zbarimg";
  const struct {
    const char* tipo;
    const char* format;
    std::string value, decoded;
    std::string zbarDecoded = decoded;  // zbar reads UPC-A as the EAN-13 it is part of
  } symbols[] = {
      {"code128a", "Code128", "KWX-128A", "KWX-128A"},
      {"code128b", "Code128", "Kwx128b", "Kwx128b"},
      {"code128c", "Code128", "12345678", "12345678"},
      {"code39", "Code39", "KWX39", "KWX39"},
      {"ean13", "EAN-13", "789786260021", "7897862600218"},
      {"ean8", "EAN-8", "9638507", "96385074"},
      {"upca", "UPC-A", "03600029145", "036000291452", "0036000291452"},
      {"i25", "ITF", "12345670", "12345670"},
  };
  const struct {
    const char* modulo;
    std::vector<int> dpis;
  } cases[] = {{"0.25", {300, 600}}, {"0.3", {300}}, {"0.5", {150}}, {"0.55", {150}}, {"0.8", {300}}};
  for (const auto& symbol : symbols) {
    const std::string db = makeItems(std::string("matriz-") + symbol.tipo, {{symbol.value, "x"}});
    for (const auto& c : cases) {
      const std::string pdf = tempPath("matriz.pdf");
      const auto r = kwx({"relatorio", "--db", db, "--tabela", "item", "--campo", "codigo", "--tipo",
                          symbol.tipo, "--modulo", c.modulo, "--legenda", "-q", "-o", pdf});
      ASSERT_EQ(r.status, 0) << r.err;
      for (int dpi : c.dpis)
        for (const char* rasteriser : kRasterisers) {
          SCOPED_TRACE(std::string(symbol.tipo) + " " + c.modulo + " mm, " + std::to_string(dpi) + " dpi, " +
                       rasteriser);
          const std::string png = renderTop(pdf, rasteriser, dpi, 16, 120);
          EXPECT_EQ(zxing(png, symbol.format), symbol.decoded);
          EXPECT_EQ(zbar(png), symbol.zbarDecoded);
        }
    }
  }
}

// Symbols wider than the old 2000-pixel picture print whole and read whole;
// one wider than the page is left out, named, and never printed cut.
// The DANFE's access key in a band report: automatic Code 128, set C for an
// all-digit key and sets switched where letters stand, read back whole.
TEST(Relatorio, AccessKeyDecodesAsItsFortyFourCharacters) {
  if (!haveTools()) GTEST_SKIP() << "needs python3, poppler-utils, ZXingReader, zbarimg";
  for (const std::string key :
       {"35260711222333000181550010000001231876543210", "3526071 2ABC345 01DE35 550010000001231876543218"}) {
    const std::string clean = [&] {
      std::string k;
      for (char c : key)
        if (c != ' ') k += c;
      return k;
    }();
    const std::string db = makeItems("relatorio-chave", {{clean, "x"}});
    for (const char* modulo : {"0.25", "0.33"}) {
      const std::string pdf = tempPath("relatorio-chave.pdf");
      const auto r = kwx({"relatorio", "--db", db, "--tabela", "item", "--campo", "codigo", "--tipo",
                          "code128", "--modulo", modulo, "-q", "-o", pdf});
      ASSERT_EQ(r.status, 0) << r.err;
      for (const char* rasteriser : kRasterisers) {
        SCOPED_TRACE(clean + " " + modulo + " mm, 300 dpi, " + rasteriser);
        const std::string png = renderTop(pdf, rasteriser, 300, 30);
        EXPECT_EQ(zxing(png, "Code128"), clean);
        EXPECT_EQ(zbar(png), clean);
      }
    }
  }
}

TEST(Relatorio, LongSymbolsPrintWholeOrAreLeftOutByName) {
  if (!haveTools()) GTEST_SKIP() << "needs python3, poppler-utils, ZXingReader, zbarimg";
  std::string digits600;
  for (int i = 0; i < 600; ++i) digits600 += char('0' + (i * 7) % 10);
  std::string text60;
  for (int i = 0; i < 60; ++i) text60 += char('A' + i % 26 + (i % 2) * 32);  // mixed case: set B
  const struct {
    const char* tipo;
    std::string value;
    const char* format;
    int status;
  } rows[] = {
      {"code128b", text60, "Code128", 0},
      {"i25", std::string(70, '4') + "12", "ITF", 0},  // 72 digits: 158 mm at 0.25 mm
      {"i25", digits600, "ITF", 1},                    // over a metre: no page holds it
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.tipo) + " of " + std::to_string(row.value.size()));
    const std::string db = makeItems("longo", {{row.value, "x"}});
    const std::string pdf = tempPath("longo.pdf");
    const auto r = kwx({"relatorio", "--db", db, "--tabela", "item", "--campo", "codigo", "--tipo", row.tipo,
                        "--legenda", "-q", "-o", pdf});
    EXPECT_EQ(r.status, row.status) << r.err;
    for (const char* rasteriser : kRasterisers) {
      const std::string png = renderTop(pdf, rasteriser, 300);
      if (row.status == 0) {
        EXPECT_EQ(zxing(png, row.format), row.value) << rasteriser;
        EXPECT_EQ(zbar(png), row.value) << rasteriser;
      } else {
        EXPECT_EQ(zxing(png, row.format), "") << rasteriser;  // no part of it, either
        EXPECT_EQ(zbar(png), "") << rasteriser;
      }
    }
    if (row.status == 1) {
      // 12 modules of quiet zone either side, 0.25 mm kept as 12 pixels at 1200 dpi.
      const auto m = kwx({"barras", "--tipo", "i25", row.value, "--modulos"});
      char width[32];
      std::snprintf(width, sizeof width, "%.1f mm", double(m.out.size() - 1 + 24) * 12 * 25.4 / 1200);
      EXPECT_NE(
          r.err.find("record 1 (codigo '" + row.value.substr(0, 40) + "…'): the symbol is " + width +
                     " wide with its quiet zones at 0.25 mm modules; the band is 189.9 mm wide; left out"),
          std::string::npos)
          << r.err;
      // Its line of text is still there, so the sheet shows which one is missing.
      EXPECT_NE(run({findProgram("pdftotext"), pdf, "-"}).out.find(row.value.substr(0, 20)),
                std::string::npos);
    }
  }
}

// Word boxes of page 1 as pdftotext sees them, in points: {xMin, yMin, xMax, yMax, word}.
struct Word {
  double x0, y0, x1, y1;
  std::string text;
};
std::vector<Word> wordsOf(const std::string& pdf) {
  std::vector<Word> words;
  std::istringstream in(run({findProgram("pdftotext"), "-bbox", "-f", "1", "-l", "1", pdf, "-"}).out);
  for (std::string line; std::getline(in, line);) {
    Word w{};
    char text[4096] = {};
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%4095[^<]",
                    &w.x0, &w.y0, &w.x1, &w.y1, text) == 5) {
      w.text = text;
      words.push_back(w);
    }
  }
  return words;
}

// A page as a user of a price list expects it: a title, the page number,
// the description beside the code, text never over the bars, and nothing
// drawn as a picture.
TEST(Relatorio, PageHasTitleNumbersAndFieldsBesideTheBarsNeverOverThem) {
  if (!haveTools()) GTEST_SKIP() << "needs python3, poppler-utils, ZXingReader, zbarimg";
  std::string longo;  // Code 128 B of 40 characters: 120 mm of bars
  for (int i = 0; i < 40; ++i) longo += char('a' + i % 26);
  const std::string db = makeItems("lista", {{longo, "Café torrado 500 g"}, {"KWX123", "Açúcar"}});
  const std::string pdf = tempPath("lista.pdf");
  const auto r =
      kwx({"relatorio", "--db", db, "--sql", "SELECT *, 'R$ ' || length(descricao) AS preco FROM item",
           "--campo", "codigo", "--texto", "descricao", "--texto", "preco", "--titulo", "Lista de preços",
           "--legenda", "-q", "-o", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = run({findProgram("pdftotext"), pdf, "-"}).out;
  for (const char* expected :
       {"Lista de preços", "Página 1 de 1", "Café torrado 500 g", "Açúcar", "R$ 18", "R$ 6"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;

  // The first symbol's box, as the decoder finds it, against every word's box.
  constexpr int kDpi = 300;
  const std::string png = renderTop(pdf, "pdftocairo", kDpi, 22);  // the title, then the first band
  const auto z = run({findProgram("ZXingReader"), png});
  int x[4], y[4];
  const auto at = z.out.find("Position:");
  ASSERT_NE(at, std::string::npos) << z.out;
  ASSERT_EQ(std::sscanf(z.out.c_str() + at, "Position: %dx%d %dx%d %dx%d %dx%d", &x[0], &y[0], &x[1], &y[1],
                        &x[2], &y[2], &x[3], &y[3]),
            8);
  const double toPt = 72.0 / kDpi, top = 10 / 25.4 * 72;  // the render starts 10 mm down
  const double bx0 = *std::min_element(x, x + 4) * toPt, bx1 = *std::max_element(x, x + 4) * toPt;
  const double by0 = *std::min_element(y, y + 4) * toPt + top, by1 = *std::max_element(y, y + 4) * toPt + top;
  const auto words = wordsOf(pdf);
  ASSERT_GT(words.size(), 5u);
  for (const Word& w : words) {
    SCOPED_TRACE(w.text);
    EXPECT_TRUE(w.x1 <= bx0 || w.x0 >= bx1 || w.y1 <= by0 || w.y0 >= by1);
  }

  // No raster image: pdfimages lists only its two header lines.
  const std::string images = run({findProgram("pdfimages"), "-list", pdf}).out;
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

TEST(Relatorio, ModuleIsMillimetresWithinRange) {
  if (findProgram("python3").empty()) GTEST_SKIP() << "needs python3";
  const std::string db = makeDatabase("relatorio-modulo", 1);
  const std::string pdf = tempPath("relatorio-modulo.pdf");
  for (const char* bad : {"0", "0.05", "6", "abc", "0.3mm", ""}) {
    SCOPED_TRACE(bad);
    std::filesystem::remove(pdf);
    const auto r = kwx(
        {"relatorio", "--db", db, "--tabela", "produto", "--campo", "codigo", "--modulo", bad, "-o", pdf});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("expected millimetres from 0.1 to 5"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  const auto r = kwx({"relatorio", "--db", db, "--tabela", "produto", "--campo", "codigo", "--modulo", "0,4",
                      "-q", "-o", pdf});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto texto = kwx(
      {"relatorio", "--db", db, "--tabela", "produto", "--campo", "codigo", "--texto", "preco", "-o", pdf});
  EXPECT_EQ(texto.status, 2);
  EXPECT_NE(texto.err.find("no field 'preco'"), std::string::npos) << texto.err;
}

// A table of `records` distinct codes whose middle leaf page is scribbled over past its cell
// pointers: SQLite counts the rows but stops reading them mid-way with "database disk image is
// malformed". Returns the rows Python's sqlite3 reads before it stops.
int makeDamaged(const std::string& path, int records) {
  std::filesystem::remove(path);
  const auto r =
      run({findProgram("python3"), "-c",
           "import sqlite3,sys\n"
           "p,n=sys.argv[1],int(sys.argv[2]); c=sqlite3.connect(p)\n"
           "c.execute('CREATE TABLE produto (id INTEGER, codigo TEXT)')\n"
           "c.executemany('INSERT INTO produto VALUES (?,?)', [(i,'KWX%d'%(10000+i)) for i in range(n)]); "
           "c.commit()\n"
           "size=c.execute('PRAGMA page_size').fetchone()[0]; pages=c.execute('PRAGMA "
           "page_count').fetchone()[0]\n"
           "c.close(); f=open(p,'r+b')\n"
           "for page in range(pages//2, pages+1):\n"
           "  f.seek((page-1)*size); d=bytearray(f.read(size))\n"
           "  if d[0]==13: break\n"  // a table leaf page
           "start=8+2*int.from_bytes(d[3:5],'big'); d[start:]=b'\\xff'*(size-start)\n"
           "f.seek((page-1)*size); f.write(d); f.close()\n"
           "c=sqlite3.connect(p); assert c.execute('SELECT count(*) FROM produto').fetchone()[0]==n\n",
           path, std::to_string(records)});
  EXPECT_EQ(r.status, 0) << r.err;
  // The rows SQLite's own shell reads before its step fails: Python's reader steps ahead by a
  // varying number of rows, so it cannot say which record fails.
  const auto shell = run({findProgram("sqlite3"), path, "SELECT codigo FROM produto"});
  EXPECT_NE(shell.err.find("malformed"), std::string::npos) << shell.err;
  return int(std::count(shell.out.begin(), shell.out.end(), '\n'));
}

// A record SQLite cannot read stops the report: status 2 with SQLite's reason, the earlier PDF kept,
// never the last good record printed in place of the rest.
TEST(Relatorio, DamagedTableStopsWithTheReasonAndKeepsTheEarlierPdf) {
  if (findProgram("python3").empty() || findProgram("sqlite3").empty())
    GTEST_SKIP() << "needs python3, sqlite3";
  const std::string db = tempPath("relatorio-danificado.sqlite");
  const int legiveis = makeDamaged(db, 3000);
  ASSERT_GT(legiveis, 0);
  ASSERT_LT(legiveis, 3000);
  const std::string pdf = tempPath("relatorio-danificado.pdf");
  const std::vector<std::string> rows[] = {
      {},                   // the bars' height is measured over the records first
      {"--altura", "10"},   // straight to the report
      {"--tipo", "ean13"},  // EAN's height needs no measuring pass
  };
  for (const auto& extra : rows) {
    SCOPED_TRACE(extra.empty() ? "" : extra[0] + " " + extra[1]);
    std::ofstream(pdf) << "earlier";
    std::vector<std::string> args{"relatorio", "--db",   db,   "--tabela", "produto",
                                  "--campo",   "codigo", "-o", pdf};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = kwx(args);
    EXPECT_EQ(r.status, 2);
    const auto at = r.err.find("kwx relatorio: cannot read record ");
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.substr(at + 34),
              std::to_string(legiveis + 1) + ": database disk image is malformed Unable to fetch row\n");
    EXPECT_EQ(r.err.find("3000/3000"), std::string::npos) << r.err;
    EXPECT_EQ(kwx::test::readFile(pdf), "earlier");
  }
}

// Each record whose symbol would carry its value changed is said on stderr; --estrito leaves its bars
// out (its line stays) with status 1.
TEST(Relatorio, ChangedValuesAreSaidAndStrictLeavesThemOut) {
  if (!haveTools()) GTEST_SKIP() << "needs python3, poppler-utils, ZXingReader, zbarimg";
  const struct {
    const char* tipo;
    const char* format;
    std::string value, carried;  // carried empty: the symbol carries the value as given
  } rows[] = {
      {"ean13", "EAN-13", "7897862600210", "7897862600218"},  // a wrong check digit
      {"ean13", "EAN-13", "123", "0000000001236"},
      {"ean13", "EAN-13", "789786260021", ""},  // the check digit only added
      {"code39", "Code39", "kwx 39", "KWX 39"},
      {"code128c", "Code128", "12-34.5", "12345"},
      {"code128b", "Code128", "Kwx 128", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.tipo) + " " + row.value);
    const std::string db = makeItems("mudanca", {{row.value, "x"}});
    const std::string pdf = tempPath("mudanca.pdf");
    for (bool estrito : {false, true}) {
      std::filesystem::remove(pdf);
      std::vector<std::string> args{"relatorio", "--db",   db,       "--tabela", "item", "--campo",
                                    "codigo",    "--tipo", row.tipo, "-q",       "-o",   pdf};
      if (estrito) args.push_back("--estrito");
      const auto r = kwx(args);
      const std::string png = renderTop(pdf, "pdftoppm", 300, 30, 120);
      if (row.carried.empty()) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        continue;
      }
      const std::string line = "kwx relatorio: record 1 (codigo '" + row.value + "'): " + row.tipo +
                               " carries '" + row.carried + "'" + (estrito ? "; left out (--estrito)" : "") +
                               "\n";
      EXPECT_EQ(r.err, line);
      EXPECT_EQ(r.status, estrito ? 1 : 0);
      EXPECT_EQ(zxing(png, row.format), estrito ? "" : row.carried);
      EXPECT_NE(run({findProgram("pdftotext"), pdf, "-"}).out.find(row.value), std::string::npos);
    }
  }
}

// A stored value is said with its control characters escaped, never sent raw to the terminal.
TEST(Relatorio, ChangedValueWithControlCharactersIsSaidEscaped) {
  if (findProgram("python3").empty()) GTEST_SKIP() << "needs python3";
  const std::string db = makeItems("controle", {{"a\x1b[2Jb", "x"}});
  const std::string pdf = tempPath("controle.pdf");
  const auto r = kwx({"relatorio", "--db", db, "--tabela", "item", "--campo", "codigo", "--tipo", "code39",
                      "-q", "-o", pdf});
  EXPECT_EQ(r.err, "kwx relatorio: record 1 (codigo 'a\\x1B[2Jb'): code39 carries 'A2JB'\n");
  EXPECT_EQ(r.status, 0);
}

// Numbers of decimal columns are written as in Brazil, other values as stored; --numeros-crus keeps
// them all as SQLite gives them.
TEST(Relatorio, DecimalColumnsAreWrittenAsInBrazil) {
  if (findProgram("python3").empty() || findProgram("pdftotext").empty())
    GTEST_SKIP() << "needs python3, pdftotext";
  const std::string db = tempPath("relatorio-numeros.sqlite");
  std::filesystem::remove(db);
  const auto made =
      run({findProgram("python3"), "-c",
           "import sqlite3,sys; c=sqlite3.connect(sys.argv[1])\n"
           "c.execute('CREATE TABLE t (codigo TEXT, real REAL, num NUMERIC, int INTEGER, txt TEXT)')\n"
           "c.executemany('INSERT INTO t VALUES (?,?,?,?,?)', ["
           "('A', 24.9, 149, 7, '24.9'), ('B', 1.1, 1234567.891, 8, '1.1'),"
           "('C', 149, 0.125, 2.5, '149'), ('D', -1234.5, -3, 10, 'x')]); c.commit()",
           db});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string pdf = tempPath("relatorio-numeros.pdf");
  const auto lines = [&](bool crus) {
    std::vector<std::string> args{"relatorio", "--db",    db,     "--tabela", "t",   "--campo",
                                  "codigo",    "--texto", "real", "--texto",  "num", "--texto",
                                  "int",       "--texto", "txt",  "-q",       "-o",  pdf};
    if (crus) args.push_back("--numeros-crus");
    EXPECT_EQ(kwx(args).status, 0);
    std::istringstream in(run({findProgram("pdftotext"), "-layout", pdf, "-"}).out);
    std::vector<std::string> found;
    for (std::string line, word; std::getline(in, line);) {
      std::istringstream words(line);
      std::string joined;
      while (words >> word) joined += (joined.empty() ? "" : " ") + word;
      if (joined.size() > 2 && joined[1] == ' ') found.push_back(joined);
    }
    return found;
  };
  EXPECT_EQ(lines(false), (std::vector<std::string>{"A 24,90 149,00 7 24.9", "B 1,10 1.234.567,891 8 1.1",
                                                    "C 149,00 0,125 2,50 149", "D -1.234,50 -3,00 10 x"}));
  EXPECT_EQ(lines(true), (std::vector<std::string>{"A 24.9 149 7 24.9", "B 1.1 1234567.891 8 1.1",
                                                   "C 149 0.125 2.5 149", "D -1234.5 -3 10 x"}));
}

// The longest vertical run of dark pixels in any column of a PGM rendering: the bars' height.
int tallestBar(const std::string& pgmPath) {
  std::istringstream in(kwx::test::readFile(pgmPath));
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  in >> magic >> width >> height >> maxval;
  in.get();
  std::string pixels(std::size_t(width) * height, '\0');
  in.read(pixels.data(), std::streamsize(pixels.size()));
  int tallest = 0;
  for (int x = 0; x < width; ++x)
    for (int y = 0, run = 0; y < height; ++y) {
      run = static_cast<unsigned char>(pixels[std::size_t(y) * width + x]) < 128 ? run + 1 : 0;
      tallest = std::max(tallest, run);
    }
  return tallest;
}

// The bars are as high as the symbology and the module ask, or as --altura says, and read back at
// 300 dpi.
TEST(Relatorio, BarHeightFollowsTheModule) {
  if (!haveTools()) GTEST_SKIP() << "needs python3, poppler-utils, ZXingReader, zbarimg";
  std::string longo;  // Code 128 B of 60 characters: 167 mm of bars at 0.25 mm
  for (int i = 0; i < 60; ++i) longo += char('a' + i % 26 - (i % 2) * 32);
  const struct {
    const char* tipo;
    const char* format;
    std::string value, decoded;
    const char* modulo;
    const char* altura;  // nullptr: the default
    double mm;           // the bars' height in millimetres, or
    double modulos = 0;  // in modules, as printed: kept to the nearest 1/1200 inch
  } rows[] = {
      {"ean13", "EAN-13", "789786260021", "7897862600218", "0.33", nullptr, 0, 22.85 / 0.33},
      {"ean13", "EAN-13", "789786260021", "7897862600218", "0.5", nullptr, 0, 22.85 / 0.33},
      {"ean13", "EAN-13", "789786260021", "7897862600218", "0.33", "10", 10},
      {"code128b", "Code128", "KWX123", "KWX123", "0.25", nullptr, 6.35},  // 15 % would be 1.9 mm
      {"code128b", "Code128", longo, longo, "0.25", nullptr, 0, 0.15 * (11 * 62 + 13)},
      {"code39", "Code39", "KWX39", "KWX39", "1", "8", 8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.tipo) + " " + row.modulo + " mm, --altura " +
                 (row.altura ? row.altura : "-"));
    const std::string db = makeItems("altura", {{row.value, "x"}});
    const std::string pdf = tempPath("altura.pdf");
    std::vector<std::string> args{"relatorio", "--db",   db,         "--tabela", "item", "--campo", "codigo",
                                  "--tipo",    row.tipo, "--modulo", row.modulo, "-q",   "-o",      pdf};
    if (row.altura) args.insert(args.end(), {"--altura", row.altura});
    ASSERT_EQ(kwx(args).status, 0);
    const std::string prefix = pdf + "-pgm";
    ASSERT_EQ(
        run({findProgram("pdftoppm"), "-gray", "-r", "300", "-f", "1", "-l", "1", "-singlefile", pdf, prefix})
            .status,
        0);
    const double modulo = std::round(std::stod(row.modulo) * 1200 / 25.4) * 25.4 / 1200;
    const double esperado = row.modulos ? row.modulos * modulo : row.mm;
    // Bars drawn with a pen of the module's width reach a module lower (EAN's guards 0.25 mm more),
    // up to the element's lower edge 0.5 mm under them.
    const double medido = tallestBar(prefix + ".pgm") * 25.4 / 300;
    EXPECT_GT(medido, esperado - 0.1);
    EXPECT_LT(medido, esperado + 0.6);
    const std::string png = renderTop(pdf, "pdftoppm", 300, 40, 200);
    EXPECT_EQ(zxing(png, row.format), row.decoded);
    const std::string z = zbar(png);  // zbar reads UPC-A as EAN-13, with a leading 0
    EXPECT_TRUE(z.size() >= row.decoded.size() &&
                z.compare(z.size() - row.decoded.size(), row.decoded.size(), row.decoded) == 0)
        << z;
  }
  const std::string db = makeItems("altura", {{"KWX", "x"}});
  for (const char* bad : {"0.5", "201", "x"}) {
    const auto r = kwx({"relatorio", "--db", db, "--tabela", "item", "--campo", "codigo", "--altura", bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("expected millimetres from 1 to 200"), std::string::npos) << r.err;
  }
}

// A WAL database read by a report keeps no -wal or -shm file beside it; in a read-only folder it is
// read as it is, and with a writer's -wal left there the message says what is wrong.
TEST(Relatorio, WalDatabaseLeavesNoFilesAndAReadOnlyFolderIsSaidAsSuch) {
  if (findProgram("python3").empty() || findProgram("pdftotext").empty())
    GTEST_SKIP() << "needs python3, pdftotext";
  const std::string dir = tempPath("relatorio-wal");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string db = dir + "/wal.sqlite", pdf = tempPath("relatorio-wal.pdf");
  const auto sql = [&](const std::string& script) {
    const auto r =
        run({findProgram("python3"), "-c",
             "import sqlite3,sys,os; c=sqlite3.connect(sys.argv[1]); c.executescript(sys.argv[2])\n"
             "if 'crash' in sys.argv[2]: os._exit(0)",
             db, script});
    EXPECT_EQ(r.status, 0) << r.err;
  };
  sql("PRAGMA journal_mode=WAL; CREATE TABLE t (codigo TEXT); INSERT INTO t VALUES ('KWX1'), ('KWX2');");
  const std::string before = kwx::test::readFile(db);
  const auto r = kwx({"relatorio", "--db", db, "--tabela", "t", "--campo", "codigo", "-q", "-o", pdf});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(codesIn(pdf), "KWX1 KWX2");
  EXPECT_FALSE(std::filesystem::exists(db + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(db + "-shm"));
  EXPECT_EQ(kwx::test::readFile(db), before);

  // A read-only folder: as root only a read-only mount stops writing, in a mount namespace of its own.
  const auto readOnly = [&](const std::string& command) {
    return run({findProgram("unshare"), "-m", "sh", "-c",
                "mount --bind -o ro \"$1\" \"$1\" && shift && exec \"$@\"", "sh", dir, "sh", "-c", command});
  };
  if (findProgram("unshare").empty() || readOnly("true").status != 0)
    GTEST_SKIP() << "no read-only mount here (unshare -m and mount --bind -o ro need privileges)";
  const std::string relatorio =
      std::string(KWX_EXE) + " relatorio --db " + db + " --tabela t --campo codigo -q -o " + pdf;
  std::filesystem::remove(pdf);
  const auto ro = readOnly(relatorio);
  EXPECT_EQ(ro.status, 0) << ro.err;
  EXPECT_EQ(codesIn(pdf), "KWX1 KWX2");

  sql("INSERT INTO t VALUES ('KWX3'); -- crash: the writer dies and leaves its -wal");
  std::filesystem::remove(db + "-shm");
  ASSERT_TRUE(std::filesystem::exists(db + "-wal"));
  const auto wal = readOnly(relatorio);
  EXPECT_EQ(wal.status, 2);
  EXPECT_NE(wal.err.find("is in WAL mode with changes in " + db + "-wal, and its folder is read-only"),
            std::string::npos)
      << wal.err;
}

// A value of a megabyte is measured, not drawn: left out at the cost of its module string; long
// texts are cut before they are laid out; a line of more fields than columns fit is refused.
TEST(Relatorio, LongValuesAndTooManyFieldsAreBounded) {
  if (findProgram("python3").empty() || findProgram("pdftotext").empty())
    GTEST_SKIP() << "needs python3, pdftotext";
  const std::string mega(1 << 20, 'A');
  const std::string db = tempPath("relatorio-mega.sqlite");
  std::filesystem::remove(db);
  const auto made =
      run({findProgram("python3"), "-c",
           "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); m='A'*(1<<20)\n"
           "c.execute('CREATE TABLE item (codigo TEXT, descricao TEXT)')\n"
           "c.executemany('INSERT INTO item VALUES (?,?)', [(m,m),('KWX1','curto')]); c.commit()",
           db});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string pdf = tempPath("relatorio-mega.pdf");
  const auto r =
      run({KWX_RSS_PROBE, KWX_EXE, "relatorio", "--db", db, "--tabela", "item", "--campo", "codigo",
           "--texto", "descricao", "--titulo", std::string(130000, 'T'), "-q", "-o", pdf});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("record 1 (codigo '" + mega.substr(0, 40) + "…'): the symbol is "), std::string::npos);
  const auto at = r.err.find("maxrss_kb=");
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_LT(std::atol(r.err.c_str() + at + 10), 400 * 1024);  // was 2.4 GB
  EXPECT_NE(codesIn(pdf).find("KWX1"), std::string::npos);

  const struct {
    int textos;
    int status;
  } rows[] = {{15, 0}, {16, 2}, {50, 2}, {100, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.textos);
    std::vector<std::string> args{
        "relatorio", "--db",   db,   "--sql", "SELECT * FROM item WHERE codigo = 'KWX1'",
        "--campo",   "codigo", "-q", "-o",    pdf};
    for (int i = 0; i < row.textos; ++i) args.insert(args.end(), {"--texto", "descricao"});
    const auto t = kwx(args);
    EXPECT_EQ(t.status, row.status) << t.err;
    if (row.status == 2)
      EXPECT_NE(t.err.find(std::to_string(row.textos + 1) +
                           " fields on the record's line (--campo and each --texto) leave "),
                std::string::npos)
          << t.err;
    else
      EXPECT_NE(run({findProgram("pdftotext"), pdf, "-"}).out.find("curto"), std::string::npos);
  }
}

}  // namespace
