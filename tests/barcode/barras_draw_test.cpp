// kwx barras -o, run as a user runs it: every symbology drawn to PNG scans
// back as its text with an independent decoder (zxing-cpp's ZXingReader), at
// several module widths and with the legend; SVG and PDF are written too;
// file errors leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run.h"

namespace {

using kwx::test::findProgram;

namespace fs = std::filesystem;
using kwx::test::kwx;
using kwx::test::run;

struct Row {
  const char* tipo;
  const char* format;  // ZXingReader's name of the symbology
  std::string texto;
  std::string decoded;
};

// Per symbology, the texts that test what it carries and how.
const Row kRows[] = {
    {"code128a", "Code128", "789786260021", "789786260021"},
    {"code128a", "Code128", "Nota fiscal 123", "Nota fiscal 123"},  // lower case behind SHIFT
    {"code128a", "Code128", "abc\tdef", "abc\tdef"},                // and a control code
    {"code128b", "Code128", "Hello, World! ~{|}", "Hello, World! ~{|}"},
    {"code128b", "Code128", "a\tb", "a\tb"},
    {"code128b", "Code128", "Pre\xc3\xa7o 1", "Preo 1"},  // bytes above 127 are skipped
    {"code128c", "Code128", "789786260021", "789786260021"},
    {"code128c", "Code128", "12345", "12345"},  // odd count: the last digit after CODE B
    {"code128c", "Code128", "7", "7"},
    {"code128c", "Code128", "12-34.567", "1234567"},
    {"code39", "Code39", "ABC-123", "ABC-123"},
    {"code39", "Code39", "kwx barras", "KWX BARRAS"},  // lower case as capitals
    {"ean13", "EAN-13", "590123412345", "5901234123457"},
    {"ean13", "EAN-13", "012345678905", "0123456789050"},   // leading 0
    {"ean13", "EAN-13", "7897862600210", "7897862600218"},  // the typed check digit is replaced
    {"ean13", "EAN-13", "123", "0000000001236"},
    {"ean8", "EAN-8", "9638507", "96385074"},
    {"ean8", "EAN-8", "1234567", "12345670"},
    {"upca", "UPC-A", "03600029145", "036000291452"},
    {"upca", "UPC-A", "72527273070", "725272730706"},
    {"i25", "ITF", "12345678", "12345678"},
    {"i25", "ITF", "1234567", "01234567"},  // odd count: a leading zero
    {"i25", "ITF", "34191.79001 01043.510047", "0341917900101043510047"},
};

class BarrasScan : public ::testing::Test {
 protected:
  void SetUp() override {
    reader_ = findProgram("ZXingReader");
    if (reader_.empty()) GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
  }
  // Draws `texto` with kwx barras and returns the bytes the decoder reads.
  std::string drawAndDecode(const Row& r, const std::string& file, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"barras", "--tipo", r.tipo, "-o", file, "--", r.texto};
    args.insert(args.begin() + 5, extra.begin(), extra.end());
    const auto drawn = kwx(args);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, "");
    // A text the symbol carries changed is said, in one line.
    EXPECT_TRUE(drawn.err.empty() || drawn.err.find(" carries \"") != std::string::npos) << drawn.err;
    return decode(file, r.format);
  }
  std::string decode(const std::string& file, const char* format) {
    // ZXingReader finishes with status 0 and prints nothing when it finds no symbol.
    const auto r = run({reader_, "-format", format, "-bytes", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out, "") << "no " << format << " symbol found in " << file;
    return r.out;
  }
  std::string reader_;
};

TEST_F(BarrasScan, EveryTextScansAsItselfWithItsLegend) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.tipo << ' ' << ::testing::PrintToString(r.texto));
    EXPECT_EQ(drawAndDecode(r, kwx::test::tempPath("scan.png"), {"--legenda"}), r.decoded);
  }
}

TEST_F(BarrasScan, WiderModulesScanToo) {
  for (const char* largura : {"2", "3"})
    for (const Row& r : kRows) {
      if (r.texto.size() < 3) continue;  // one text per symbology is enough here
      SCOPED_TRACE(::testing::Message() << r.tipo << " --largura " << largura << ' ' << r.texto);
      EXPECT_EQ(drawAndDecode(r, kwx::test::tempPath("wide.png"), {"--largura", largura}), r.decoded);
    }
}

std::uint32_t be32(std::string_view bytes, size_t at) {
  return std::uint32_t((unsigned char)bytes[at]) << 24 | std::uint32_t((unsigned char)bytes[at + 1]) << 16 |
         std::uint32_t((unsigned char)bytes[at + 2]) << 8 | std::uint32_t((unsigned char)bytes[at + 3]);
}

struct Chunk {
  std::string type;
  std::string data;
};

// The chunks of a PNG, in file order; none when it is not a PNG or a chunk
// runs past the end.
std::vector<Chunk> pngChunks(const std::string& bytes) {
  std::vector<Chunk> chunks;
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return chunks;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const size_t length = be32(bytes, at);
    if (length > bytes.size() - at - 12) return {};
    chunks.push_back({bytes.substr(at + 4, 4), bytes.substr(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

// Width and height of a PNG, from its header.
std::pair<int, int> pngSize(const std::string& bytes) {
  const std::vector<Chunk> chunks = pngChunks(bytes);
  return chunks.empty() || chunks[0].type != "IHDR" || chunks[0].data.size() != 13
             ? std::pair{0, 0}
             : std::pair{int(be32(chunks[0].data, 0)), int(be32(chunks[0].data, 4))};
}

// The bars keep at least ten modules of white on either side, and a few
// pixels above and below, so that a printed symbol scans.
TEST_F(BarrasScan, SymbolsKeepAQuietZone) {
  const char* firstOfTipo[] = {"code128a", "code128b", "code128c", "code39", "ean13", "ean8", "upca", "i25"};
  for (const char* tipo : firstOfTipo)
    for (int largura : {1, 3}) {
      const Row& r = *std::find_if(std::begin(kRows), std::end(kRows),
                                   [&](const Row& row) { return std::string(row.tipo) == tipo; });
      SCOPED_TRACE(::testing::Message() << tipo << " --largura " << largura);
      const std::string file = kwx::test::tempPath("quiet.png");
      ASSERT_EQ(kwx({"barras", "--tipo", tipo, r.texto, "-o", file, "--legenda", "--largura",
                     std::to_string(largura)})
                    .status,
                0);
      const auto [width, height] = pngSize(kwx::test::readFile(file));
      // "Position:   36x15 320x15 320x164 36x164": the corners of the bars.
      const auto found = run({reader_, "-format", r.format, file});
      const size_t at = found.out.find("Position:");
      ASSERT_NE(at, std::string::npos) << found.out;
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      ASSERT_EQ(std::sscanf(found.out.c_str() + at, "Position: %dx%d %dx%*d %*dx%d", &x1, &y1, &x2, &y2), 4);
      EXPECT_GE(x1, 10 * largura);
      EXPECT_GE(width - 1 - x2, 10 * largura);
      EXPECT_GE(y1, 3);
      EXPECT_GE(height - 1 - y2, 3);
    }
}

TEST_F(BarrasScan, BatchWritesOneFilePerLine) {
  const fs::path dir = kwx::test::tempPath("lote");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string pattern = (dir / "{n}-{texto}.png").string();
  const auto r =
      kwx({"barras", "--tipo", "code128b", "-", "-o", pattern, "--legenda"}, "ABC-1\r\nx/../y\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string names[] = {"1-ABC-1.png", "2-x____y.png", "3-_.png"};
  EXPECT_EQ(r.out, (dir / names[0]).string() + "\n" + (dir / names[1]).string() + "\n" +
                       (dir / names[2]).string() + "\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
  EXPECT_EQ(decode(dir / names[0], "Code128"), "ABC-1");
  EXPECT_EQ(decode(dir / names[1], "Code128"), "x/../y");
  EXPECT_EQ(kwx::test::readFile(dir / names[2]).substr(1, 3), "PNG");  // the empty text: start, check, stop
}

TEST_F(BarrasScan, SvgAndPdfAreWritten) {
  const std::string svg = kwx::test::tempPath("symbol.svg");
  auto r = kwx({"barras", "--tipo", "ean13", "789786260021", "-o", svg, "--legenda"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = kwx::test::readFile(svg);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("</svg>"), std::string::npos);

  const std::string pdf = kwx::test::tempPath("symbol.pdf");
  r = kwx({"barras", "--tipo", "code39", "KWX-2026", "-o", pdf, "--largura", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(kwx::test::readFile(pdf).substr(0, 5), "%PDF-");
  const std::string pdftoppm = findProgram("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  const std::string page = kwx::test::tempPath("symbol-page");
  const auto raster = run({pdftoppm, "-png", "-r", "192", "-singlefile", pdf, page});
  ASSERT_EQ(raster.status, 0) << raster.err;
  EXPECT_EQ(decode(page + ".png", "Code39"), "KWX-2026");
}

// -o - writes the drawing to stdout; --altura sets the bars' height in modules.
TEST_F(BarrasScan, StdoutAndBarHeight) {
  const auto png = kwx({"barras", "--tipo", "ean13", "789786260021", "-o", "-", "--formato", "png"});
  ASSERT_EQ(png.status, 0) << png.err;
  const std::string file = kwx::test::tempPath("stdout.png");
  std::ofstream(file, std::ios::binary) << png.out;
  EXPECT_EQ(decode(file, "EAN-13"), "7897862600218");
  const auto svg = kwx({"barras", "--tipo", "ean8", "1234567", "-o", "-", "--formato", "svg"});
  EXPECT_EQ(svg.status, 0);
  EXPECT_NE(svg.out.find("</svg>"), std::string::npos);
  // 5 modules above and below the bars.
  for (const auto& [altura, height] : {std::pair{"10", 20}, std::pair{"200", 210}}) {
    const auto r =
        kwx({"barras", "--tipo", "code128b", "KWX", "-o", "-", "--formato", "png", "--altura", altura});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize(r.out).second, height);
  }
}

// kwx draws PNG and SVG itself, with no Qt and no kwx-qt: a copy of kwx alone
// in a folder draws every drawing command's PNG and SVG, and says it cannot
// start kwx-qt only for a PDF.
TEST_F(BarrasScan, KwxDrawsPngAndSvgAlone) {
  const fs::path dir = kwx::test::tempPath("sozinho");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string alone = (dir / "kwx").string();
  fs::copy_file(KWX_EXE, alone);
  const auto draws = [&](std::vector<std::string> args, const std::string& file) {
    args.insert(args.begin(), alone);
    args.insert(args.end(), {"-o", (dir / file).string()});
    const auto r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return (dir / file).string();
  };
  for (const char* ext : {".png", ".svg"}) {
    SCOPED_TRACE(ext);
    const std::string ean =
        draws({"barras", "--tipo", "ean13", "789786260021", "--legenda"}, "ean" + std::string(ext));
    const std::string boleto = draws({"boleto", "--gerar", "--banco", "237", "--valor", "1.234,56",
                                      "--vencto", "2026-12-12", "--livre", "1234567890123456789012345"},
                                     "boleto" + std::string(ext));
    const std::string arrecadacao =
        draws({"arrecadacao", "--layout", "4", "--valor", "1.234,56"}, "arrecadacao" + std::string(ext));
    EXPECT_EQ(kwx::test::readFile(arrecadacao).empty(), false);
    if (std::string(ext) == ".png") {
      EXPECT_EQ(decode(ean, "EAN-13"), "7897862600218");
      EXPECT_EQ(decode(boleto, "ITF"), "23799165800001234561234567890123456789012345");
    } else {
      EXPECT_NE(kwx::test::readFile(ean).find("<text "), std::string::npos);
    }
  }
  const auto pdf = run({alone, "barras", "--tipo", "ean13", "1", "-o", (dir / "x.pdf").string()});
  EXPECT_EQ(pdf.status, 2);
  EXPECT_NE(pdf.err.find("cannot start kwx-qt"), std::string::npos) << pdf.err;
}

TEST(BarrasFile, ErrorsAreUsageErrorsAndLeaveNoFile) {
  const std::string dir = kwx::test::tempPath("erros");
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    std::vector<std::string> args;
    std::string input;
    const char* message;
  };
  const Case cases[] = {
      {{"barras", "--tipo", "ean13", "1", "-o", dir + "/x.bmp"}, "", "unknown file type"},
      {{"barras", "--tipo", "ean13", "1", "-o", dir + "/x"}, "", "unknown file type"},
      {{"barras", "--tipo", "ean13", "1", "-o", dir + "/missing/x.png"}, "", "cannot write"},
      {{"barras", "--tipo", "ean13", "-", "-o", dir + "/x.png"}, "1\n2\n", "must hold {n} or {texto}"},
      {{"barras", "--tipo", "ean13", "-", "-o", dir + "/a\n{n}.png"}, "1\n", "must not hold a newline"},
      {{"barras", "--tipo", "ean13", "1", "-o", dir + "/x.png", "--modulos"}, "", "not both"},
      {{"barras", "--tipo", "ean13", "1", "-o", dir + "/x.png", "--largura", "101"}, "", "--largura"},
      {{"barras", "--tipo", "ean13", "1", "-o"}, "", "-o needs a value"},
      {{"barras", "--tipo", "code128b", std::string(4000, 'A'), "-o", dir + "/x.png"}, "", "more than 32767"},
      {{"barras", "--tipo", "ean13", "1", "-o", dir + "/x.png", "--altura", "0"}, "", "--altura '0'"},
      {{"barras", "--tipo", "ean13", "1", "-o", "-"}, "", "give --formato png, svg or pdf"},
      {{"barras", "--tipo", "ean13", "1", "-o", dir + "/x.png", "--formato", "png"},
       "",
       "--formato goes with -o -"},
      {{"barras", "--tipo", "ean13", "1", "-o", "-", "--formato", "gif"}, "", "expected png, svg or pdf"},
      {{"barras", "--tipo", "ean13", "-", "-o", "-", "--formato", "png"}, "1\n", "not a batch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args).substr(0, 200));
    const auto r = kwx(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("kwx barras: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
  }
}

// Lines are drawn on several threads, yet a batch lists its files in input
// order, and a line that fails ends it as if drawn one by one: the files
// before it stay, none after it is left behind.
TEST(BarrasFile, ABatchOnManyThreadsKeepsLineOrder) {
  std::string input;  // many blocks of lines, so that later ones are drawn before line 17 fails
  for (int i = 1; i <= 300; ++i) input += "K" + std::to_string(i) + "\n";
  const std::string failing = std::string(4000, 'A') + "\n";
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    setenv("KWX_THREADS", threads, 1);
    const fs::path dir = kwx::test::tempPath(std::string("ordem") + threads);
    const auto listed = [&](int lines) {
      std::string names;
      for (int i = 1; i <= lines; ++i) names += (dir / (std::to_string(i) + ".png")).string() + "\n";
      return names;
    };
    const auto files = [&] { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); };
    const std::vector<std::string> args = {
        "barras", "--tipo", "code128b", "-", "-o", (dir / "{n}.png").string(), "--legenda"};

    fs::remove_all(dir);
    fs::create_directories(dir);
    auto r = kwx(args, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, listed(300));
    EXPECT_EQ(files(), 300);

    fs::remove_all(dir);
    fs::create_directories(dir);
    const size_t line17 = input.find("K17\n");
    r = kwx(args, input.substr(0, line17) + failing + input.substr(line17));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, listed(16));
    EXPECT_EQ(r.err.rfind("kwx barras: line 17: the drawing would be", 0), 0u) << r.err;
    EXPECT_EQ(files(), 16);
  }
  unsetenv("KWX_THREADS");
}

// Every PNG kwx writes is bilevel, one bit a pixel, as label printers take
// it, and says its resolution, 96 pixels per inch (3780 per metre), in a
// pHYs chunk ahead of the image data, so that it prints at the size of the
// same drawing in SVG or PDF.
TEST(BarrasFile, PngsRecordTheirResolution) {
  const fs::path dir = kwx::test::tempPath("resolucao");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string um = (dir / "um.png").string(), lote = (dir / "{n}.png").string();
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    fs::path file;
  } cases[] = {
      {"one symbol", {"barras", "--tipo", "ean13", "789786260021", "-o", um}, "", um},
      {"legend, wide modules",
       {"barras", "--tipo", "code39", "KWX", "--legenda", "--largura", "7", "-o", um},
       "",
       um},
      {"batch", {"barras", "--tipo", "code128b", "-", "-o", lote}, "A\nBC\n", dir / "2.png"},
      {"collection code", {"arrecadacao", "--layout", "4", "--valor", "1.234,56", "-o", um}, "", um},
  };
  const std::string perMetre("\0\0\x0e\xc4", 4);  // 3780
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(c.file);
    const auto r = kwx(c.args, c.input);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Chunk> chunks = pngChunks(kwx::test::readFile(c.file));
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.front().data.substr(8, 2), std::string("\x01\x00", 2));  // bit depth 1, grey
    EXPECT_EQ(chunks.back().type, "IEND");
    const auto named = [&](const char* type) {
      return std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& k) { return k.type == type; });
    };
    const auto phys = named("pHYs");
    ASSERT_NE(phys, chunks.end());
    EXPECT_LT(phys, named("IDAT"));
    EXPECT_EQ(phys->data, perMetre + perMetre + '\x01');  // x, y, in metres
  }
}

// The legend is measured as Qt measures DejaVu Sans, so a drawing has the
// size Qt gives it: the bars, 5 modules above and below, and the legend's
// cell (its ascent and descent rounded as Qt rounds them), which starts below
// the last pixel row of the bars (width - 1 rows under the bar height).
TEST(BarrasFile, DrawingsWithLegendKeepTheirSize) {
  const struct {
    const char* tipo;
    const char* texto;
    const char* largura;
    std::pair<int, int> size;
  } cases[] = {
      {"ean13", "789786260021", "1", {119, 73}},  {"ean13", "789786260021", "2", {238, 146}},
      {"ean13", "789786260021", "5", {595, 366}}, {"code39", "KWX-2026", "2", {388, 146}},
      {"code128c", "7", "10", {810, 733}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tipo << " --largura " << c.largura);
    const auto r = kwx({"barras", "--tipo", c.tipo, c.texto, "--legenda", "--largura", c.largura, "-o", "-",
                        "--formato", "png"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize(r.out), c.size);
  }
}

TEST(BarrasFile, TheFileIsReplacedWholeOrKept) {
  const std::string file = kwx::test::tempPath("kept.png");
  ASSERT_EQ(kwx({"barras", "--tipo", "code39", "ABC", "-o", file}).status, 0);
  const std::string before = kwx::test::readFile(file);
  ASSERT_EQ(before.substr(1, 3), "PNG");
  // A failed draw leaves the earlier file as it was.
  EXPECT_EQ(kwx({"barras", "--tipo", "code39", std::string(4000, 'A'), "-o", file}).status, 2);
  EXPECT_EQ(kwx::test::readFile(file), before);
  ASSERT_EQ(kwx({"barras", "--tipo", "code39", "ABCDEF", "-o", file}).status, 0);
  EXPECT_NE(kwx::test::readFile(file), before);
}

}  // namespace
