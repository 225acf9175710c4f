// kwx pagamento and kwx boleto --gerar, run as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

namespace kwx {
namespace {

using Args = std::vector<std::string>;

// Appends each argument followed by one space, so a failing row's SCOPED_TRACE shows the whole
// command line. An empty list gives an empty string.
std::string Trace(const Args& args) {
  std::string t;
  for (const std::string& a : args) t += a + " ";
  return t;
}

// A published slip: its barcode and line.
constexpr char kBarra[] = "10499898100000214032006561000100040099726390";
// The same slip as the 47-digit line, with no separators. The second JSON row types it in groups
// and must give the same JSON.
constexpr char kLinha[] = "10492006506100010004200997263900989810000021403";
// The shared tail of the expected JSON for both bank-slip forms, from CodigoBarra to the closing
// brace. Output is compared as one whole string, so key order and value formats are part of the
// check: Valor 214.03 comes from the value digits 0000021403, and Vencto comes from factor 8981.
constexpr char kJsonBoleto[] =
    R"("CodigoBarra":"10499898100000214032006561000100040099726390",)"
    R"("Linha":"10492006506100010004200997263900989810000021403","Banco":"104","Moeda":"9","Fator":"8981",)"
    R"("Vencto":"2022-05-10","Valor":"214.03","Livre":"2006561000100040099726390"})";

// Each input form must print exactly one JSON line. The two bank-slip rows share kJsonBoleto, so
// both forms decode to the same fields. In the collection rows, Linha is the 44 barcode digits
// split into four 11-digit blocks, each followed by one digit: for example, block 84890000000
// followed by 2 gives 848900000002.
TEST(CliPagamento, EachKindAsJson) {
  const struct {
    std::string codigo;
    std::string json;
  } rows[] = {
      {kBarra, std::string(R"({"Tipo":"boleto-barra","Valido":true,"Motivo":"",)") + kJsonBoleto},
      {"10492.00650 61000.100042 00997.263900 9 89810000021403",
       std::string(R"({"Tipo":"boleto-linha","Valido":true,"Motivo":"",)") + kJsonBoleto},
      {"84890000000404201622018060519042958603411122",
       R"({"Tipo":"arrecadacao-barra","Valido":true,"Motivo":"",)"
       R"("CodigoBarra":"84890000000404201622018060519042958603411122",)"
       R"("Linha":"848900000002404201622015806051904292586034111220","Segmento":"4",)"
       R"("NomeSegmento":"Telecomunicações","IDMoeda":"8","Valor":"40.42","Empresa":"0162",)"
       R"("Livre":"2018060519042958603411122"})"},
      {"836200000005 667800481000 180975657313 001589636081",
       R"({"Tipo":"arrecadacao-linha","Valido":true,"Motivo":"",)"
       R"("CodigoBarra":"83620000000667800481001809756573100158963608",)"
       R"("Linha":"836200000005667800481000180975657313001589636081","Segmento":"3",)"
       R"("NomeSegmento":"Energia elétrica e gás","IDMoeda":"6","Valor":"66.78","Empresa":"0048",)"
       R"("Livre":"1001809756573100158963608"})"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.codigo);
    // --hoje pins the reference date, so the factor-to-date reading does not depend on the host
    // clock.
    const test::RunResult r = test::kwx({"pagamento", row.codigo, "--json", "--hoje", "2026-12-12"});
    // A valid code exits 0. stderr is streamed on failure so the reason shows in the test log.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.json + "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliPagamento, TextAndReferenceDate) {
  // Uses the --hoje=DATE spelling, while the other tests pass the date as a separate argument.
  // This shows both spellings are accepted.
  const test::RunResult r = test::kwx({"pagamento", kLinha, "--hoje=2026-12-12"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(
                       "boleto-linha valid: Banco 104, Moeda 9, Fator 8981, Vencto 2022-05-10, Valor 214.03, "
                       "Livre 2006561000100040099726390, CodigoBarra ") +
                       kBarra + ", Linha " + kLinha + "\n");
  // Factor 1000 before and after the 2025 rollover; factor 0000 is the base date.
  const std::string fator1000 = "99995100000000123454000012345000000000098765";
  // In fator1000, the digits after bank 999, currency 9 and general digit 5 are "1000". The same
  // factor reads as 2000-07-03 against a reference of 2000-01-01, and as 2025-02-22 against
  // 2026-12-12, so the reference date picks which cycle applies.
  EXPECT_NE(test::kwx({"pagamento", fator1000, "--hoje", "2000-01-01"}).out.find("Vencto 2000-07-03"),
            std::string::npos);
  EXPECT_NE(test::kwx({"pagamento", fator1000, "--hoje", "2026-12-12"}).out.find("Vencto 2025-02-22"),
            std::string::npos);
  // Runs without --hoje: a factor of 0000 must give the base date whatever today is.
  EXPECT_NE(
      test::kwx({"pagamento", "00196000000000123450000000000000000000000000"}).out.find("Vencto 1997-10-07"),
      std::string::npos);
}

// An invalid code still prints its decoded fields to stdout, with the reason in parentheses, and
// exits 1. The same reason follows a fixed prefix on stderr. A digit count that fits no kind
// prints only "invalid (reason)", since there are no fields to show.
TEST(CliPagamento, InvalidCodesGiveTheReason) {
  const struct {
    std::string codigo;
    std::string out;
    std::string motivo;
  } rows[] = {
      {"10499898100000214032006561000100040099726391",
       "boleto-barra invalid (DVGeral 9, expected 7): Banco 104, Moeda 9, Fator 8981, Vencto 2022-05-10, "
       "Valor "
       "214.03, Livre 2006561000100040099726391, CodigoBarra 10499898100000214032006561000100040099726391, "
       "Linha "
       "10492006506100010004200997263918989810000021403\n",
       "DVGeral 9, expected 7"},
      {"848900000002404201622015809051904292586034111220",
       "arrecadacao-linha invalid (Digito3 2, expected 7; DVGeral 9, expected 5): Segmento 4 "
       "(Telecomunicações), "
       "IDMoeda 8, Valor 40.42, Empresa 0162, Livre 2018090519042958603411122, CodigoBarra "
       "84890000000404201622018090519042958603411122, Linha "
       "848900000002404201622015809051904292586034111220\n",
       "Digito3 2, expected 7; DVGeral 9, expected 5"},
      {"8362000000000481001809756573100158963608",
       "invalid (40 digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line))\n",
       "40 digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.codigo);
    const test::RunResult r = test::kwx({"pagamento", row.codigo, "--hoje", "2026-12-12"});
    // Exit 1 marks a readable but invalid code, as distinct from exit 2 for the usage errors
    // below.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, "kwx pagamento: the code is not valid: " + row.motivo + "\n");
  }
  // The third digit 5 is not a known value identifier. Even in JSON mode this exits 1, while the
  // object still carries Valido false and the reason.
  const test::RunResult json =
      test::kwx({"pagamento", "83520000000667800481001809756573100158963608", "--json"});
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find(R"("Valido":false,"Motivo":"value identifier 5, expected 6, 7, 8 or 9")"),
            std::string::npos)
      << json.out;
}

// One result per line, in order, whatever each line holds; the run itself succeeds.
TEST(CliPagamento, BatchKeepsEveryLineInOrder) {
  // The input mixes a CRLF ending, an empty line, a line with no digits, and a final line with no
  // newline. The first line must still read as a valid barcode despite its trailing \r.
  const std::string input =
      std::string(kBarra) + "\r\n\nnada\n" + kLinha + "\n" + "84890000000404201622018060519042958603411122";
  // The argument "-" makes kwx read one code per line from stdin. The second argument to test::kwx
  // is that stdin text.
  const test::RunResult r = test::kwx({"pagamento", "-", "--json", "--hoje", "2026-12-12"}, input);
  // The batch exits 0 even though two of its lines are invalid, because each line's result is
  // reported in its own JSON.
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> linhas;
  // Splits stdout at each newline. Since every result ends in '\n', i reaches size after the last
  // line and no empty entry is added.
  for (std::size_t i = 0, fim; i < r.out.size(); i = fim + 1) {
    fim = r.out.find('\n', i);
    linhas.push_back(r.out.substr(i, fim - i));
  }
  // There are five input lines, so there must be five results. ASSERT stops the test before the
  // indexes below could run past the vector.
  ASSERT_EQ(linhas.size(), 5u) << r.out;
  // rfind(prefix, 0) == 0 tests "starts with", so only the head of each object is compared.
  EXPECT_EQ(linhas[0].rfind(R"({"Tipo":"boleto-barra","Valido":true)", 0), 0u);
  // The empty line is reported as 0 digits with an empty Tipo.
  EXPECT_EQ(linhas[1].rfind(R"({"Tipo":"","Valido":false,"Motivo":"0 digits)", 0), 0u);
  // "nada" yields exactly the empty line's result: its letters count as no digits.
  EXPECT_EQ(linhas[2], linhas[1]);
  EXPECT_EQ(linhas[3].rfind(R"({"Tipo":"boleto-linha","Valido":true)", 0), 0u);
  EXPECT_EQ(linhas[4].rfind(R"({"Tipo":"arrecadacao-barra","Valido":true)", 0), 0u);
}

// Writes a slip; the fields given as a person types them.
TEST(CliBoletoGerar, WritesTheSlip) {
  const Args base = {"boleto", "--gerar",   "--banco", "104", "--livre", "2006561000100040099726390",
                     "--hoje", "2026-12-12"};
  // Row 1 types the amount with a decimal comma and expects DVGeral 9 and Fator 8981 derived from
  // --vencto 2022-05-10. Row 2 omits --json and prints only the line. Row 3 reads "10.000" with
  // the dot as a thousands separator, giving value digits 0001000000. With no --vencto, the factor
  // is 0000.
  const struct {
    Args mais;
    std::string out;
  } rows[] = {
      {{"--valor", "214,03", "--vencto", "2022-05-10", "--json"},
       std::string(R"({"CodigoBarra":")") + kBarra + R"(","Linha":")" + kLinha +
           R"(","DVGeral":"9","Fator":"8981"})"},
      {{"--valor", "214.03", "--vencto", "2022-05-10"}, kLinha},
      {{"--valor", "10.000", "--json"},  // ten thousand reais, no due date
       R"({"CodigoBarra":"10499000000010000002006561000100040099726390",)"
       R"("Linha":"10492006506100010004200997263900900000001000000","DVGeral":"9","Fator":"0000"})"},
  };
  for (const auto& row : rows) {
    Args args = base;
    // Appends each row's extra options after the shared base arguments.
    args.insert(args.end(), row.mais.begin(), row.mais.end());
    SCOPED_TRACE(Trace(args));
    const test::RunResult r = test::kwx(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.out + "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliBoletoGerar, FieldsThatDoNotFitExitOne) {
  // Each field breaks a limit. The value field holds ten digits of centavos, so 9999999999
  // centavos (99999999.99) is the most it can hold. Bank 800 is refused because a barcode starting
  // with 8 is read as a collection code. A due date before the factor 1000 date is refused too.
  const struct {
    Args args;
    std::string err;
  } rows[] = {
      {{"--banco", "104", "--valor", "1", "--livre", "20065610001000400997263901"},
       "Livre '20065610001000400997263901': expected 25 digits, the free field as the bank lays it out"},
      {{"--banco", "104", "--valor", "100.000.000,00", "--livre", "2006561000100040099726390"},
       "Valor above 99999999.99, the largest amount a barcode holds"},
      {{"--banco", "104", "--valor", "0,001", "--livre", "2006561000100040099726390"},
       "Valor '0,001' has 3 decimals: expected at most 2, centavos"},
      {{"--banco", "104", "--valor", "-1", "--livre", "2006561000100040099726390"},
       "Valor negative: expected 0.00 to 99999999.99"},
      {{"--banco", "1044", "--valor", "1", "--livre", "2006561000100040099726390"},
       "Banco '1044': expected 3 digits"},
      {{"--banco", "800", "--valor", "1", "--livre", "2006561000100040099726390"},
       "Banco '800': expected a code that does not begin with 8 (its barcode would read as a collection "
       "code)"},
      {{"--banco", "104", "--valor", "1", "--livre", "2006561000100040099726390", "--vencto", "1999-12-31"},
       "Vencto 1999-12-31: expected 2000-07-03 or later (factor 1000)"},
  };
  for (const auto& row : rows) {
    Args args = {"boleto", "--gerar", "--hoje", "2026-12-12"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    SCOPED_TRACE(Trace(args));
    const test::RunResult r = test::kwx(args);
    // A refused field exits 1, prints nothing to stdout, and gives a single-line reason after the
    // fixed prefix.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "kwx boleto: cannot write the slip: " + row.err + "\n");
  }
  // Refused fields write no file.
  const std::string png = test::tempPath("recusado.png");
  const test::RunResult r =
      test::kwx({"boleto", "--gerar", "--banco", "10", "--valor", "1", "--livre", "1", "-o", png});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(CliPagamento, UsageErrors) {
  const std::string livre = "2006561000100040099726390";
  // Each row is a usage error: a missing code or option value, an impossible date such as
  // 2025-02-30, an unknown option or format, a code split over two arguments, text with no digits,
  // a date typed as DD/MM/YYYY, a leftover argument, or an -o extension other than the ones
  // written elsewhere.
  const Args rows[] = {
      {"pagamento"},
      {"pagamento", kBarra, "--hoje"},
      {"pagamento", kBarra, "--hoje", "2025-02-30"},
      {"pagamento", kBarra, "--xml"},
      {"pagamento", "10492.00650", "61000.100042"},
      {"pagamento", "nenhum digito"},
      {"boleto", "--gerar", "--banco", "104", "--valor", "1"},
      {"boleto", "--gerar", "--banco", "104", "--valor", "um real", "--livre", livre},
      {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "--vencto", "10/05/2022"},
      {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "--hoje", "ontem"},
      {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "--cor", "azul"},
      {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "sobra"},
      {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "-o", "boleto.gif"},
      {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "-o"},
  };
  for (const Args& args : rows) {
    SCOPED_TRACE(Trace(args));
    const test::RunResult r = test::kwx(args);
    // Usage errors exit 2, unlike the exit 1 for invalid codes or refused fields.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The message must begin with "kwx " plus the subcommand, taken from the row's first argument.
    EXPECT_EQ(r.err.rfind("kwx " + args[0] + ": ", 0), 0u) << r.err;
    // The first newline must be the last character, so the message is one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
}

// Every date option reads AAAA-MM-DD with four digits of year: a sign is no
// digit ("-123-01-01" was the year -123).
TEST(CliPagamento, DatesWithASignAreRefusedEverywhere) {
  const std::string livre = "2006561000100040099726390";
  // Each signed form must be refused by every date option of every subcommand, not only by
  // pagamento's --hoje.
  for (const char* data : {"-123-01-01", "+202-12-12", "-000-01-01"}) {
    const Args rows[] = {
        {"pagamento", kBarra, "--hoje", data},
        {"boleto", "99994.00006 12345.000009 00000.987651 5 10000000012345", "--hoje", data},
        {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "--hoje", data},
        {"boleto", "--gerar", "--banco", "104", "--valor", "1", "--livre", livre, "--vencto", data},
        {"arrecadacao", "--layout", "4", "--vencto", data},
        {"data", "1503", "--hoje", data},
    };
    for (const Args& args : rows) {
      SCOPED_TRACE(Trace(args));
      const test::RunResult r = test::kwx(args);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      // The refusal quotes the date exactly as typed.
      EXPECT_NE(r.err.find(std::string("'") + data + "' is no date"), std::string::npos) << r.err;
    }
  }
}

TEST(CliPagamento, Help) {
  const test::RunResult r = test::kwx({"pagamento", "--help"});
  EXPECT_EQ(r.status, 0);
  // pagamento --help exits 0 and starts its stdout with the usage line. The top-level --help must
  // list pagamento indented by two spaces.
  EXPECT_EQ(r.out.rfind("Usage: kwx pagamento (CODIGO|-)", 0), 0u);
  const test::RunResult boleto = test::kwx({"boleto", "--gerar", "--help"});
  EXPECT_EQ(boleto.status, 0);
  EXPECT_NE(boleto.out.find("kwx boleto --gerar --banco NNN --valor V"), std::string::npos) << boleto.out;
  EXPECT_NE(test::kwx({"--help"}).out.find("  pagamento "), std::string::npos);
}

// The drawn symbol holds the 44-digit barcode, as independent decoders read it.
TEST(CliBoletoGerar, DrawnBarcodeDecodes) {
  // An empty path counts as not installed. The test runs with whichever decoder is present and
  // skips only when both are missing.
  const std::string zxing = test::findProgram("ZXingReader"), zbar = test::findProgram("zbarimg");
  if (zxing.empty() && zbar.empty()) GTEST_SKIP() << "neither ZXingReader nor zbarimg is installed";
  // Besides the reference slip, the rows cover the extremes: the largest amount with an all-9 free
  // field, and bank 000 with amount 0 and an all-zero free field. Both extreme rows have no due
  // date, so factor 0000.
  const struct {
    Args campos;
    std::string barra;
  } rows[] = {
      {{"--banco", "104", "--valor", "214,03", "--vencto", "2022-05-10", "--livre",
        "2006561000100040099726390"},
       kBarra},
      {{"--banco", "001", "--valor", "99,90", "--vencto", "2023-03-18", "--livre",
        "0000003455877000038893817"},
       "00198929300000099900000003455877000038893817"},
      {{"--banco", "237", "--valor", "99.999.999,99", "--livre", "9999999999999999999999999"},
       "23795000099999999999999999999999999999999999"},
      {{"--banco", "000", "--valor", "0", "--livre", "0000000000000000000000000"},
       "00097000000000000000000000000000000000000000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.barra);
    // Each of the three formats must be written and report the same barcode in JSON. Only the PNG
    // is handed to the decoders.
    for (const char* ext : {".png", ".svg", ".pdf"}) {
      const std::string path = test::tempPath(std::string("boleto") + ext);
      Args args = {"boleto", "--gerar", "--json", "--hoje", "2026-12-12", "-o", path};
      args.insert(args.end(), row.campos.begin(), row.campos.end());
      const test::RunResult r = test::kwx(args);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.out.find("\"CodigoBarra\":\"" + row.barra + "\""), std::string::npos) << r.out;
      // A file over 100 bytes shows something was drawn. Content is checked only through decoding.
      EXPECT_GT(std::filesystem::file_size(path), 100u);
      if (std::string(ext) != ".png") continue;
      if (!zxing.empty()) {
        // ZXingReader is limited to ITF and must print the 44 digits with no trailing newline.
        const auto d = test::run({zxing, "-format", "ITF", "-bytes", path});
        EXPECT_EQ(d.status, 0) << d.err;
        EXPECT_EQ(d.out, row.barra);
      }
      if (!zbar.empty()) {
        // zbarimg turns every symbology off and then enables only interleaved 2 of 5. --raw prints
        // the bare digits with a newline.
        const auto d = test::run({zbar, "--quiet", "--raw", "-Sdisable", "-Si25.enable", path});
        EXPECT_EQ(d.status, 0) << d.err;
        EXPECT_EQ(d.out, row.barra + "\n");
      }
    }
  }
}

}  // namespace
}  // namespace kwx
