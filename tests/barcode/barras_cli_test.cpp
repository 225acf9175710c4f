// kwx barras --modulos, run as a user runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/drawing.h"
#include "support/run.h"

namespace {

using kwx::test::kwx;

TEST(BarrasCli, PrintsTheModuleStringOfEveryTipo) {
  struct Row {
    const char* tipo;
    kwx::TBarCodeTipo value;
  };
  const Row rows[] = {{"code128a", kwx::btCode128A}, {"code128b", kwx::btCode128B},
                      {"code128c", kwx::btCode128C}, {"code39", kwx::btCode39},
                      {"ean13", kwx::btCodeEAN13},   {"ean8", kwx::btCodeEAN8},
                      {"upca", kwx::btCodeUPCA},     {"i25", kwx::btCode2e5I}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tipo);
    const auto res = kwx({"barras", "--tipo", r.tipo, "Ab 12345", "--modulos"});
    EXPECT_EQ(res.status, 0) << res.err;
    EXPECT_EQ(res.out, kwx::MontaBarras(r.value, "Ab 12345") + "\n");
    EXPECT_EQ(res.err, "");
  }
  EXPECT_EQ(
      kwx({"barras", "--modulos", "--tipo=ean13", "590123412345"}).out,
      "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101000100101\n");
}

TEST(BarrasCli, TextsThatLookLikeOptionsFollowDoubleDash) {
  auto r = kwx({"barras", "--tipo", "code128b", "--modulos", "--", "-x"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kwx::MontaBarras(kwx::btCode128B, "-x") + "\n");
  // A negative-looking number is a text anyway; the empty text is a symbol too.
  EXPECT_EQ(kwx({"barras", "--tipo", "code39", "-12", "--modulos"}).out,
            kwx::MontaBarras(kwx::btCode39, "-12") + "\n");
  EXPECT_EQ(kwx({"barras", "--tipo", "i25", "", "--modulos"}).out, "PBPBPPPBP\n");
}

TEST(BarrasCli, StreamsOneLinePerText) {
  const auto r = kwx({"barras", "--tipo", "code128c", "-", "--modulos"}, "12345\r\n\nabc\n7");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kwx::MontaBarras(kwx::btCode128C, "12345") + "\n" + kwx::MontaBarras(kwx::btCode128C, "") +
                       "\n" + kwx::MontaBarras(kwx::btCode128C, "abc") + "\n" +
                       kwx::MontaBarras(kwx::btCode128C, "7") + "\n");
}

TEST(BarrasCli, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"barras", "1", "--modulos"},                              // no --tipo
      {"barras", "--tipo", "qr", "1", "--modulos"},              // unknown tipo
      {"barras", "--tipo", "ean13", "--modulos"},                // no text
      {"barras", "--tipo", "ean13", "1", "2", "--modulos"},      // two texts
      {"barras", "--tipo", "ean13", "1"},                        // nothing to write
      {"barras", "--tipo", "ean13", "1", "--modulos", "--cor"},  // unknown option
      {"barras", "--tipo", "ean13", "1", "--modulos", "--largura", "0"},
      {"barras", "--tipo", "ean13", "1", "--modulos", "--largura", "2x"},
      {"barras", "--tipo"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = kwx(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("kwx barras: "), std::string::npos) << r.err;
  }
  const auto help = kwx({"barras", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--modulos"), std::string::npos);
}

}  // namespace
