// kwx arrecadacao, run as a user runs it; the drawn PNG read back by an
// independent decoder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

using kwx::test::kwx;

// The layout 4 worked example, shared by several tests and extended through mais. Its --valor
// "1.234,56" comes out as Valor "00000123456", and its --livre is padded to the 25 digits of
// Livre, as the JSON test shows.
const std::vector<std::string> kExemplo4 = {"arrecadacao", "--layout", "4",       "--valor",  "1.234,56",
                                            "--empresa",   "1234",     "--livre", "987654321"};

// Takes a by value and appends b to that copy, so kExemplo4 and the other shared argument lists
// are never changed by a case.
std::vector<std::string> mais(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each row gives a case name, the arguments, and the whole expected stdout: the CodigoBarra line,
// then the four Campo fields joined by spaces.
TEST(ArrecadacaoCli, PrintsTheCodeAndTheFields) {
  const struct {
    const char* caso;
    std::vector<std::string> args;
    std::string out;
  } linhas[] = {
      {"layout 4, worked example", kExemplo4,
       "82600000012345612340000000000000000987654321\n"
       "826000000123 345612340009 000000000000 009876543217\n"},
      {"layout 4, modulus 11", mais(kExemplo4, {"--moeda", "8"}),
       "82890000012345612340000000000000000987654321\n"
       "828900000121 345612340006 000000000000 009876543216\n"},
      // The flags, due date and tax number are applied before --empresa and
      // --livre whatever the order they are typed in.
      {"layout 4, tax number and due date",
       {"arrecadacao", "--layout=4", "--livre", "12345", "--empresa", "x", "--valor", "123456", "--com-cnpj",
        "--cnpj", "11.222.333/0001-81", "--com-vencto", "--vencto", "2026-12-31"},
       "82620000012345611222333202612310000000012345\n"
       "826200000121 345611222331 320261231007 000000123455\n"},
      {"layout 4, --com-cnpj without --empresa",
       {"arrecadacao", "--layout", "4", "--com-cnpj", "--cnpj", "11222333000181"},
       "82630000000000011222333000000000000000000000\n"
       "826300000005 000011222338 300000000004 000000000000\n"},
      {"layout 3, construction values",
       {"arrecadacao", "--layout", "3", "--anomes", "202612"},
       "85740000000000000673888282026120000000000000\n"
       "857400000009 000000673889 828202612002 000000000000\n"},
      {"layout 3, a short convenio shortens the code",
       {"arrecadacao", "--layout", "3", "--anomes", "2026-12", "--convenio", "67"},
       "857400000000000673888282026120000000000000\n"
       "857400000009 000067388827 820261200001 0000000000\n"},
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.caso);
    const auto r = kwx(l.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, l.out);
    // A code of other than 44 digits is printed, and said.
    const size_t digitos = l.out.find('\n');
    // digitos is the index of the first newline, which is the length of the code line. For the
    // short convenio row it is 42, so stderr must carry the warning with 42 while the status stays
    // 0 and the code is still printed.
    EXPECT_EQ(r.err, digitos == 44
                         ? ""
                         : "kwx arrecadacao: CodigoBarra has " + std::to_string(digitos) +
                               " digits, not 44: a field has more or fewer digits than its place (see "
                               "--help)\n");
  }
}

// The keys follow the published property order. Passing --vencto without --com-vencto still stores
// and prints Vencto, but ComVencto stays false and Livre is left without the date.
TEST(ArrecadacaoCli, JsonHoldsEveryPropertyByName) {
  auto r = kwx(mais(kExemplo4, {"--json", "--vencto", "2026-12-31"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"IDProduto\":\"8\",\"IDSegmento\":\"2\",\"IDMoeda\":\"6\",\"Valor\":\"00000123456\","
            "\"IDEmpresa\":\"1234\",\"Livre\":\"0000000000000000987654321\",\"ComVencto\":false,"
            "\"ComCNPJ\":false,\"Vencto\":\"2026-12-31\",\"CNPJ\":\"\",\"DvGeral\":\"0\","
            "\"CodigoBarra\":\"82600000012345612340000000000000000987654321\",\"Campo1\":\"826000000123\","
            "\"Campo2\":\"345612340009\",\"Campo3\":\"000000000000\",\"Campo4\":\"009876543217\"}\n");

  // A non-digit --produto leaves IDProduto empty. The code then begins with the segment digit, and
  // Campo4 has 11 digits instead of 12; the run still exits with status 0.
  r = kwx({"arrecadacao", "--layout", "3", "--json", "--anomes", "202612", "--valor", "1.234,56", "--moeda",
           "9", "--produto", "x"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"IDProduto\":\"\",\"IDSegmento\":\"5\",\"IDMoeda\":\"9\",\"Valor\":\"00000123456\","
            "\"IDConvenio\":\"0067\",\"IDCategoria\":\"3\",\"IDEntidade\":\"88828\",\"AnoMes\":\"202612\","
            "\"Livre\":\"0000000000000\",\"DvGeral\":\"0\","
            "\"CodigoBarra\":\"5900000012345600673888282026120000000000000\",\"Campo1\":\"590000001233\","
            "\"Campo2\":\"456006738886\",\"Campo3\":\"282026120000\",\"Campo4\":\"00000000000\"}\n");
}

// One row is a formatted CNPJ and one a formatted CPF, each with a wrong check digit. The third
// has 12 digits, which is neither length.
TEST(ArrecadacaoCli, ARejectedTaxNumberIsReportedWithStatus1) {
  const struct {
    const char* cnpj;
    const char* motivo;
  } linhas[] = {
      {"11.222.333/0001-82", "check digits 82, expected 81"},
      {"111.444.777-36", "check digits 36, expected 35"},
      {"112223330001", "12 digits, expected 11 (CPF) or 14 (CNPJ)"},
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.cnpj);
    // --json is passed so that stdout holds the CNPJ field, even though the run fails.
    const auto r = kwx({"arrecadacao", "--layout", "4", "--cnpj", l.cnpj, "--json"});
    EXPECT_EQ(r.status, 1);
    // A rejected number is not fatal to the output: the JSON is still printed, with CNPJ replaced
    // by the marker text.
    EXPECT_NE(r.out.find("\"CNPJ\":\"DIGITOS INVALIDOS !\""), std::string::npos) << r.out;
    EXPECT_EQ(r.err, std::string("kwx arrecadacao: --cnpj is not valid: ") + l.motivo +
                         "; CNPJ is \"DIGITOS INVALIDOS !\"\n");
  }
}

// Every usage error must exit with status 2, print nothing on stdout and name its cause somewhere
// on stderr. Only a substring is matched, so the rest of the wording may change.
TEST(ArrecadacaoCli, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* mensagem;
  } linhas[] = {
      {{"arrecadacao"}, "--layout 4 or --layout 3 is required"},
      {{"arrecadacao", "--layout", "5"}, "--layout '5': expected 4 or 3"},
      {{"arrecadacao", "--layout", "4", "--vencto", "2026-02-30"}, "--vencto '2026-02-30' is no date"},
      {{"arrecadacao", "--layout", "4", "--vencto", "31/12/2026"}, "expected AAAA-MM-DD"},
      {{"arrecadacao", "--layout", "4", "--cor", "azul"}, "unknown option '--cor' for --layout 4"},
      {{"arrecadacao", "--layout", "3", "--cnpj", "1"}, "unknown option '--cnpj' for --layout 3"},
      {{"arrecadacao", "--layout", "3", "--com-vencto"}, "unknown option '--com-vencto'"},
      {{"arrecadacao", "--layout", "4", "--empresa"}, "--empresa needs a value"},
      {{"arrecadacao", "--layout", "4", "123"}, "unexpected argument '123'"},
      {{"arrecadacao", "--layout", "4", "-o", "x.gif"}, "expected a .png, .svg or .pdf file"},
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.mensagem);
    const auto r = kwx(l.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(l.mensagem), std::string::npos) << r.err;
  }
  const auto help = kwx({"arrecadacao", "--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with start position 0 can only match at the very beginning, so this checks that the help
  // text opens with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: kwx arrecadacao --layout 4", 0), 0u);
  // --valor is the component's digit string, not an amount as kwx extenso reads it.
  EXPECT_NE(help.out.find("--valor V is the component's digit string in cents"), std::string::npos)
      << help.out;
}

// The PNG holds CodigoBarra, as an independent decoder reads it.
TEST(ArrecadacaoCli, DrawnCodeDecodesAsCodigoBarra) {
  // An empty result means the program was not found. The test is skipped only when both are
  // missing, and each decoder that is present is checked on its own.
  const std::string zxing = kwx::test::findProgram("ZXingReader"), zbar = kwx::test::findProgram("zbarimg");
  if (zxing.empty() && zbar.empty()) GTEST_SKIP() << "neither ZXingReader nor zbarimg is installed";
  const struct {
    std::vector<std::string> args;
    std::string codigo;
  } linhas[] = {
      {kExemplo4, "82600000012345612340000000000000000987654321"},
      {mais(kExemplo4, {"--moeda", "8"}), "82890000012345612340000000000000000987654321"},
      {{"arrecadacao", "--layout", "3", "--anomes", "202612", "--valor", "1.234,56"},
       "85730000012345600673888282026120000000000000"},
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.codigo);
    const std::string png = kwx::test::tempPath("arrecadacao.png");
    const auto r = kwx(mais(l.args, {"-o", png}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The first 45 characters are the 44 digits and their newline, so writing a file leaves the
    // printed text as it is without -o.
    EXPECT_EQ(r.out.substr(0, 45), l.codigo + "\n");  // the same text as without -o
    if (!zxing.empty()) {
      // ZXingReader is limited to ITF, and its expected output has no trailing newline. zbarimg
      // below has only interleaved 2 of 5 enabled and ends its raw output with a newline.
      const auto d = kwx::test::run({zxing, "-format", "ITF", "-bytes", png});
      EXPECT_EQ(d.status, 0) << d.err;
      EXPECT_EQ(d.out, l.codigo);
    }
    if (!zbar.empty()) {
      const auto d = kwx::test::run({zbar, "--quiet", "--raw", "-Sdisable", "-Si25.enable", png});
      EXPECT_EQ(d.status, 0) << d.err;
      EXPECT_EQ(d.out, l.codigo + "\n");
    }
  }
}

// SVG and PDF output are only checked to exist and to be larger than 100 bytes; they are not
// parsed.
TEST(ArrecadacaoCli, DrawsSvgAndPdfToo) {
  for (const char* ext : {".svg", ".pdf"}) {
    SCOPED_TRACE(ext);
    const std::string path = kwx::test::tempPath(std::string("arrecadacao") + ext);
    const auto r = kwx(mais(kExemplo4, {"-o", path}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
  }
  // --produto x yields a 43-digit code. The bars are drawn in digit pairs, so the odd last digit
  // is dropped, a warning says so, and the status stays 0.
  const auto r =
      kwx({"arrecadacao", "--layout", "4", "--produto", "x", "-o", kwx::test::tempPath("impar.png")});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("CodigoBarra has 43 digits: its last digit is not drawn"), std::string::npos) << r.err;
}

}  // namespace
