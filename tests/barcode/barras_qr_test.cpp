// kwx barras --tipo qrcode and kwx pix -o, run as a user runs them: every QR
// Code of a batch reads back as its line with two independent decoders
// (zxing-cpp's ZXingReader and zbar's zbarimg) at each level and at module
// sides 1 and 8, on one thread or several; pix draws the same file as barras;
// a line no QR Code holds stops the batch there, and options that do not fit
// a QR Code are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

namespace fs = std::filesystem;
using kwx::test::findProgram;
using kwx::test::kwx;
using kwx::test::readFile;
using kwx::test::run;

// Fifty lines: blanks inside and around, accents and other UTF-8, a tab,
// digits only, a Pix payload, and one of 400 bytes (version 13 or more).
std::vector<std::string> linhas() {
  std::vector<std::string> l = {
      "hello world",
      "São Paulo — ação, pão e maçã",
      "  espaços nas pontas  ",
      "€ 1.234,56 ☺",
      "a\tb",
      "0123456789012345678901234567890123456789",
      "00020126470014br.gov.bcb.pix0125fulano+pix@exemplo.com.br520400005303986540512.505802BR5907Padaria"
      "6002BH62070503***6304DD86",
      std::string(400, 'x'),
  };
  for (int i = static_cast<int>(l.size()) + 1; i <= 50; ++i)
    l.push_back("Pedido " + std::to_string(i) + " da Padaria São João");
  return l;
}

std::string juntas(const std::vector<std::string>& linhas) {
  std::string s;
  for (const std::string& l : linhas) s += l + "\n";
  return s;
}

class BarrasQr : public ::testing::Test {
 protected:
  void SetUp() override {
    zxing_ = findProgram("ZXingReader");
    zbar_ = findProgram("zbarimg");
    if (zxing_.empty() || zbar_.empty()) GTEST_SKIP() << "ZXingReader or zbarimg is not installed";
  }
  std::string zxing(const fs::path& file) { return run({zxing_, "-format", "QRCode", "-bytes", file}).out; }
  // The bytes as they are: without -Sbinary zbar reads UTF-8 as Shift JIS.
  std::string zbar(const fs::path& file) {
    return run({zbar_, "-q", "--raw", "--nodbus", "-Sbinary", file}).out;
  }
  // A fresh, empty folder.
  static fs::path pasta(const std::string& nome) {
    const fs::path dir = kwx::test::tempPath(nome);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  std::string zxing_, zbar_;
};

TEST_F(BarrasQr, EveryLineOfABatchReadsBackAtEachLevelAndModuleSide) {
  const std::vector<std::string> texts = linhas();
  for (const char* nivel : {"L", "M", "Q", "H"})
    for (const char* largura : {"1", "8"}) {
      SCOPED_TRACE(std::string("--nivel ") + nivel + " --largura " + largura);
      const fs::path dir = pasta("qr-lote");
      const auto r = kwx({"barras", "--tipo", "qrcode", "-", "--nivel", nivel, "--largura", largura, "-o",
                          (dir / "{n}.png").string()},
                         juntas(texts));
      ASSERT_EQ(r.status, 0) << r.err;
      std::string listed;
      for (size_t i = 1; i <= texts.size(); ++i)
        listed += (dir / (std::to_string(i) + ".png")).string() + "\n";
      EXPECT_EQ(r.out, listed);
      for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const fs::path file = dir / (std::to_string(i + 1) + ".png");
        EXPECT_EQ(zxing(file), texts[i]);
        // zbar misses QR Codes of 1-pixel modules (zint's as well).
        if (std::string(largura) != "1") {
          EXPECT_EQ(zbar(file), texts[i]);
        }
      }
    }
}

// The files do not depend on how many threads drew them.
TEST_F(BarrasQr, ABatchDrawsTheSameFilesOnOneThreadAsOnManyThreads) {
  const std::string input = juntas(linhas());
  std::vector<std::string> drawn[2];
  for (int k = 0; k < 2; ++k) {
    setenv("KWX_THREADS", k == 0 ? "1" : "4", 1);
    const fs::path dir = pasta("qr-threads");
    ASSERT_EQ(kwx({"barras", "--tipo", "qrcode", "-", "-o", (dir / "{n}.svg").string()}, input).status, 0);
    for (int n = 1; n <= 50; ++n) drawn[k].push_back(readFile(dir / (std::to_string(n) + ".svg")));
  }
  unsetenv("KWX_THREADS");
  EXPECT_EQ(drawn[0], drawn[1]);
}

// kwx pix draws its payload's QR Code by barras's routine: the same bytes,
// whether to a file or to stdout, PNG or SVG.
TEST_F(BarrasQr, PixDrawsWhatBarrasDraws) {
  const std::vector<std::string> campos = {"pix",      "--chave", "+5511987654321", "--nome", "José da Silva",
                                           "--cidade", "Recife",  "--valor",        "99,90"};
  const auto payload = kwx(campos);
  ASSERT_EQ(payload.status, 0) << payload.err;
  const std::string texto = payload.out.substr(0, payload.out.size() - 1);
  for (const char* ext : {"png", "svg"}) {
    SCOPED_TRACE(ext);
    const fs::path dir = pasta("qr-pix");
    const std::string pix = (dir / (std::string("pix.") + ext)).string();
    std::vector<std::string> args = campos;
    args.insert(args.end(), {"-o", pix, "--nivel", "Q", "--modulo", "3"});
    const auto drawn = kwx(args);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, payload.out);
    const auto barras = kwx({"barras", "--tipo", "qrcode", "--nivel", "q", "--largura", "3", "-o", "-",
                             "--formato", ext, "--", texto});
    ASSERT_EQ(barras.status, 0) << barras.err;
    EXPECT_EQ(readFile(pix), barras.out);
    if (std::string(ext) == "png") {
      EXPECT_EQ(zxing(pix), texto);
      EXPECT_EQ(zbar(pix), texto);
    }
  }
}

// Lines 1 and 2 are written, line 3 holds more than any QR Code at H (1273
// bytes), and the batch stops there: line 4 is not drawn.
TEST_F(BarrasQr, ALineNoQrCodeHoldsStopsTheBatchThere) {
  const fs::path dir = pasta("qr-longa");
  const auto r = kwx({"barras", "--tipo", "qrcode", "--nivel", "H", "-", "-o", (dir / "{n}.png").string()},
                     "um\ndois\n" + std::string(1274, '7') + "\nquatro\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, (dir / "1.png").string() + "\n" + (dir / "2.png").string() + "\n");
  EXPECT_EQ(r.err.rfind("kwx barras: line 3: ", 0), 0u) << r.err;
  EXPECT_EQ(zxing(dir / "2.png"), "dois");
  EXPECT_FALSE(fs::exists(dir / "3.png"));
  EXPECT_FALSE(fs::exists(dir / "4.png"));
}

TEST(BarrasQrOptions, RefusedWithTheReasonAndNothingWritten) {
  const fs::path dir = kwx::test::tempPath("qr-erros");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string png = (dir / "x.png").string(), lote = (dir / "{texto}.png").string();
  struct Row {
    std::vector<std::string> args;
    std::string input;
    const char* message;
  };
  const Row rows[] = {
      {{"barras", "--tipo", "qrcode", "-", "-o", lote},
       "a b\na/b\n",
       "lines 1 and 2 would write the same file"},
      {{"barras", "--tipo", "qrcode", "abc", "-o", png, "--legenda"}, "", "a QR Code has no legend"},
      {{"barras", "--tipo", "qrcode", "abc", "-o", png, "--altura", "9"}, "", "a QR Code has no legend"},
      {{"barras", "--tipo", "qrcode", "abc", "-o", png, "--nivel", "X"},
       "",
       "--nivel 'X': expected L, M, Q or H"},
      {{"barras", "--tipo", "qrcode", "abc", "-o", png, "--largura", "65"}, "", "from 1 to 64"},
      {{"barras", "--tipo", "ean13", "123", "-o", png, "--nivel", "H"}, "", "it goes with --tipo qrcode"},
      // The encoder's reasons, whatever their words.
      {{"barras", "--tipo", "qrcode", "", "-o", png}, "", "kwx barras: "},
      {{"barras", "--tipo", "qrcode", std::string(3000, 'a'), "-o", png}, "", "kwx barras: "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    const auto res = kwx(r.args, r.input);
    EXPECT_EQ(res.status, 2);
    EXPECT_EQ(res.out, "");
    EXPECT_NE(res.err.find(r.message), std::string::npos) << res.err;
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

// --modulos: the matrix's rows, top to bottom, separated by blanks, one line
// a text; the three finder patterns stand in their corners.
TEST(BarrasQrOptions, ModulesAreTheMatrixRows) {
  const auto r = kwx({"barras", "--tipo", "qrcode", "--modulos", "-"}, "abc\nhello world\n");
  ASSERT_EQ(r.status, 0) << r.err;
  size_t start = 0;
  for (int linha = 0; linha < 2; ++linha) {
    const size_t end = r.out.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    std::vector<std::string> rows;
    for (size_t at = start; at < end;) {
      const size_t blank = std::min(r.out.find(' ', at), end);
      rows.push_back(r.out.substr(at, blank - at));
      at = blank + 1;
    }
    start = end + 1;
    ASSERT_EQ(rows.size(), 21u);  // version 1
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 21u);
    const std::string finder[] = {"1111111", "1000001", "1011101"};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(rows[k].substr(0, 7), finder[k]);
      EXPECT_EQ(rows[k].substr(14), finder[k]);
      EXPECT_EQ(rows[20 - k].substr(0, 7), finder[k]);
      EXPECT_EQ(rows[k][7], '0');  // the separator
    }
  }
  EXPECT_EQ(start, r.out.size());
}

}  // namespace
