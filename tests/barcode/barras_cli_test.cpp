// kwx barras --modulos, run as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/simbologias.h"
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
    EXPECT_EQ(res.err.empty(), !kwx::MudancaTexto(r.value, "Ab 12345")) << res.err;
  }
  EXPECT_EQ(
      kwx({"barras", "--modulos", "--tipo=ean13", "590123412345"}).out,
      "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101000100101\n");
}

// What a symbol carries in place of the text given is said on stderr; with
// --estrito it is refused with status 1 and nothing is written.
TEST(BarrasCli, SaysWhatTheSymbolChangesAndEstritoRefusesIt) {
  const struct {
    const char* tipo;
    const char* texto;
    const char* carries;  // nullptr: carried as given
  } rows[] = {
      {"ean13", "789786260021", nullptr},  // the check digit is added: no change
      {"ean13", "7897862600218", nullptr},
      {"ean13", "7897862600210", "7897862600218"},
      {"ean13", "abc", "0000000000000"},
      {"ean13", "1234567890123456", "1234567890128"},
      {"ean8", "123", "00001236"},
      {"upca", "03600029145", nullptr},
      {"code128c", "abc", ""},
      {"code128c", "12-34", "1234"},
      {"code128b", "Pre\xc3\xa7o", "Preo"},
      {"code128a", "kwx 128", nullptr},
      {"code39", "kwx", "KWX"},
      {"code39", "A*B", "AB"},
      {"i25", "123", "0123"},
      {"i25", "1234", nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.tipo << ' ' << r.texto);
    const auto lax = kwx({"barras", "--tipo", r.tipo, "--modulos", "--", r.texto});
    EXPECT_EQ(lax.status, 0);
    EXPECT_NE(lax.out, "");
    const auto strict = kwx({"barras", "--tipo", r.tipo, "--modulos", "--estrito", "--", r.texto});
    if (!r.carries) {
      EXPECT_EQ(lax.err, "");
      EXPECT_EQ(strict.status, 0);
      continue;
    }
    const std::string said = std::string("\": ") + r.tipo + " carries \"" + r.carries + "\"";
    EXPECT_NE(lax.err.find(said), std::string::npos) << lax.err;
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_NE(strict.err.find(said + " (--estrito)"), std::string::npos) << strict.err;
  }
}

TEST(BarrasCli, ABatchSaysHowManyTextsChangedAndEstritoStopsAtTheFirst) {
  const std::string input = "789786260021\nabc\n12\n";
  const auto lax = kwx({"barras", "--tipo", "ean13", "-", "--modulos"}, input);
  EXPECT_EQ(lax.status, 0);
  EXPECT_EQ(std::count(lax.out.begin(), lax.out.end(), '\n'), 3);
  EXPECT_EQ(lax.err,
            "kwx barras: the symbols of 2 lines carry their text changed, the first: line 2: \"abc\": ean13 "
            "carries \"0000000000000\" (--estrito refuses them)\n");
  const auto strict = kwx({"barras", "--tipo", "ean13", "-", "--modulos", "--estrito"}, input);
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.out, kwx::MontaBarras(kwx::btCodeEAN13, "789786260021") + "\n");
  EXPECT_EQ(strict.err, "kwx barras: line 2: \"abc\": ean13 carries \"0000000000000\" (--estrito)\n");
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

// -o with --linha answers each line as soon as it comes, the file written,
// and refuses a line whose file an earlier line wrote when that line comes
// (without --linha every name is checked once stdin ends). A co-process
// writes a line and reads its answer with stdin still open (read -t only
// keeps a broken build from hanging the suite).
TEST(BarrasCli, WithLinhaEachDrawingIsAnsweredAtOnce) {
  const std::string dir = kwx::test::tempPath("linha");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto r =
      kwx::test::run({"/bin/bash", "-c",
                      "coproc K { \"$0\" barras --tipo code128b - -o \"$1/{texto}.png\" --linha; }\n"
                      "pid=$K_PID; out=${K[0]}; in=${K[1]}\n"
                      "for t in A B A; do echo $t >&$in; read -t 20 line <&$out; echo \"$t [$line]\"; done\n"
                      "eval \"exec $in>&-\"; wait $pid; echo status $?",
                      KWX_EXE, dir});
  EXPECT_EQ(r.out, "A [" + dir + "/A.png]\nB [" + dir + "/B.png]\nA []\nstatus 2\n");
  EXPECT_EQ(r.err, "kwx barras: line 3: would write the file of line 1 again, " + dir +
                       "/A.png: stopped here (put {n} in the -o pattern)\n");
  EXPECT_TRUE(std::filesystem::exists(dir + "/A.png") && std::filesystem::exists(dir + "/B.png"));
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
