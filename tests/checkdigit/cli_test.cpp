// kwx dv and kwx boleto, run as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run.h"

namespace kwx {
namespace {

using Args = std::vector<std::string>;

// kLinhaAgrupada is a 47-digit line typed in its printed groups, and kBarra is the CodigoBarra
// expected from it. Traced: the first four digits 9999, then the general digit 5, then
// 10000000012345, then each field's digits without its own check digit: 40000 from field 1,
// 1234500000 from field 2 and 0000098765 from field 3.
constexpr char kLinhaAgrupada[] = "99994.00006 12345.000009 00000.987651 5 10000000012345";
constexpr char kBarra[] = "99995100000000123454000012345000000000098765";

// Each formatted entry must exit 0 with empty stderr and print the kind's digits with separators
// stripped. The CNPJ row keeps its letters, and --json swaps the plain line for a record.
TEST(CliDv, FormattedNumbersValidate) {
  const struct {
    Args args;
    std::string out;
  } rows[] = {
      {{"dv", "cpf", "123.456.789-09"}, "valid 12345678909\n"},
      {{"dv", "cnpj", "11.222.333/0001-81"}, "valid 11222333000181\n"},
      {{"dv", "boleto", kLinhaAgrupada}, "valid 99994000061234500000900000987651510000000012345\n"},
      {{"dv", "ie-sp", "123.456.785.016"}, "valid 123456785016\n"},
      {{"dv", "visa", "4111 1111 1111 1111"}, "valid 4111111111111111\n"},
      {{"dv", "cnpj", "12.ABC.345/01DE-35", "--json"},
       R"({"Tipo":"cnpj","Dados":"12ABC34501DE35","Dv1":"3","Dv2":"5","Dv3":"0","Dv4":"0","Tamanho":14,"Valido":true})"
       "\n"},
  };
  for (const auto& row : rows) {
    // The trace names the kind and the number, so a failure points at its row.
    SCOPED_TRACE(row.args[1] + " " + row.args[2]);
    const test::RunResult r = test::kwx(row.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, "");
  }
}

// An invalid number exits 1, yet still prints its result on stdout. The reason goes to stderr: for
// this CPF the typed 00 against the computed 09.
TEST(CliDv, InvalidNumberSaysWhatWasFoundAndExpected) {
  const test::RunResult r = test::kwx({"dv", "cpf", "123.456.789-00", "--json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.out,
      R"({"Tipo":"cpf","Dados":"12345678900","Dv1":"0","Dv2":"9","Dv3":"0","Dv4":"0","Tamanho":11,"Valido":false})"
      "\n");
  EXPECT_EQ(r.err, "kwx dv: cpf 12345678900 is not valid: check digits 00, expected 09\n");

  // The card brand is read from the leading digit. For a plain-output failure the reason goes
  // inside the stdout line, in parentheses.
  const test::RunResult card = test::kwx({"dv", "mastercard", "4111111111111111"});
  EXPECT_EQ(card.status, 1);
  EXPECT_EQ(card.out, "invalid 4111111111111111 (a mastercard number begins with 5)\n");
}

// With "-" the numbers come from stdin, one per line. Every line, blank or junk included, gives
// one output line in input order, and the status stays 0 though lines fail. The "\r" before "\n"
// is dropped, and the last line is read without a newline.
TEST(CliDv, BatchKeepsEveryLineInOrder) {
  const test::RunResult r = test::kwx({"dv", "cpf", "-"}, "123.456.789-09\n\n12345678900\r\nabc\n1234");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "valid 12345678909\n"
            "invalid (no digits, expected 11)\n"
            "invalid 12345678900 (check digits 00, expected 09)\n"
            "invalid (no digits, expected 11)\n"
            "invalid 1234 (4 digits, expected 11)\n");

  // Options may come before the kind. The input "12345678900\n\n" gives two records: the blank
  // line yields an empty Dados, and nothing follows the final newline.
  const test::RunResult json = test::kwx({"dv", "--json", "pis", "-"}, "12345678900\n\n");
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(
      json.out,
      R"({"Tipo":"pis","Dados":"12345678900","Dv1":"0","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":11,"Valido":true})"
      "\n"
      R"({"Tipo":"pis","Dados":"","Dv1":"0","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":11,"Valido":false})"
      "\n");
}

// State registrations: SP's rural P is read, JSON says why and shows the mask.
TEST(CliDv, StateRegistrations) {
  // "--" ends the options and the number still follows it. The rural P stays in the printed
  // digits.
  const test::RunResult rural = test::kwx({"dv", "ie-sp", "--", "P-01100424.3/002"});
  EXPECT_EQ(rural.status, 0) << rural.err;
  EXPECT_EQ(rural.out, "valid P011004243002\n");

  // Fifteen digits for ie-pe: Dados keeps all 15, one past the longer form, which lets the reason
  // say "more than 14". Only these kinds add Motivo and Formatado to the JSON.
  const test::RunResult json = test::kwx({"dv", "ie-pe", "181001000000049", "--json"});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(
      json.out,
      R"({"Tipo":"ie-pe","Dados":"181001000000049","Dv1":"0","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":14,)"
      R"("Valido":false,"Motivo":"more than 14 digits, expected 9 or 14","Formatado":"181001000000049"})"
      "\n");
  EXPECT_EQ(json.err, "kwx dv: ie-pe 181001000000049 is not valid: more than 14 digits, expected 9 or 14\n");

  // Three ie-to entries: eleven digits, a formatted nine-digit form, and a spaced one. Tamanho
  // stays 11 for all and Formatado follows the digit count. The third has the first line's check
  // digit 6, yet fails on digits 3-4.
  const test::RunResult lote =
      test::kwx({"dv", "ie-to", "-", "--json"}, "29010227836\n29.040.636-6\n29 04 022783 6\n");
  EXPECT_EQ(lote.status, 0) << lote.err;
  EXPECT_EQ(
      lote.out,
      R"({"Tipo":"ie-to","Dados":"29010227836","Dv1":"6","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":11,"Valido":true,)"
      R"("Motivo":"","Formatado":"29.01.022783-6"})"
      "\n"
      R"({"Tipo":"ie-to","Dados":"290406366","Dv1":"6","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":11,"Valido":true,)"
      R"("Motivo":"","Formatado":"29.040.636-6"})"
      "\n"
      R"({"Tipo":"ie-to","Dados":"29040227836","Dv1":"6","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":11,"Valido":false,)"
      R"("Motivo":"digits 3-4 are 04, expected 01, 02, 03 or 99","Formatado":"29.04.022783-6"})"
      "\n");
}

// The documents after the state registrations: single, batch and JSON, a
// plate read with its letters.
TEST(CliDv, OtherDocuments) {
  // tipo is the command-line key, numero is the text as typed, and saida is the expected stdout.
  struct Caso {
    const char* tipo;
    const char* numero;
    const char* saida;
  };
  const Caso casos[] = {
      {"cnh", "69044271146", "valid 69044271146\n"},
      {"renavam", "13824652268", "valid 13824652268\n"},
      {"titulo", "1023 8501 0671", "valid 102385010671\n"},
      {"cns", "157 2679 3798 0018", "valid 157267937980018\n"},
      {"caepf", "411.422.600/001-01", "valid 41142260000101\n"},
      {"cei", "526018159000", "valid 526018159000\n"},
      {"cno", "390996030804", "valid 390996030804\n"},
      {"cep", "02998-050", "valid 02998050\n"},
      {"placa", "ABC1234", "valid ABC1234\n"},
  };
  // Every case here is valid, so each must exit 0 with its digits printed.
  for (const Caso& c : casos) {
    const test::RunResult r = test::kwx({"dv", c.tipo, c.numero});
    EXPECT_EQ(r.status, 0) << c.tipo << ": " << r.err;
    EXPECT_EQ(r.out, c.saida);
  }

  // A lowercase plate with a hyphen is read in capitals, with a letter as the fifth character.
  const test::RunResult placa = test::kwx({"dv", "placa", "abc-1c34", "--json"});
  EXPECT_EQ(placa.status, 0) << placa.err;
  EXPECT_EQ(placa.out,
            R"({"Tipo":"placa","Dados":"ABC1C34","Dv1":"0","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":7,)"
            R"("Valido":true,"Motivo":"","Formatado":"ABC1C34"})"
            "\n");

  // The check digits of this titulo match, so only the 01-28 range of digits 9-10 rejects it.
  const test::RunResult titulo = test::kwx({"dv", "titulo", "102385012971"});
  EXPECT_EQ(titulo.status, 1);
  EXPECT_EQ(titulo.err, "kwx dv: titulo 102385012971 is not valid: digits 9-10 are 29, expected 01-28\n");

  // A nine-digit renavam is valid, and Formatado pads it to 11 with leading zeros while Dados
  // keeps it as typed. The second line's computed Dv1 8 differs from the typed 9.
  const test::RunResult lote = test::kwx({"dv", "renavam", "-", "--json"}, "787789321\n13824652269\n");
  EXPECT_EQ(lote.status, 0) << lote.err;
  EXPECT_EQ(
      lote.out,
      R"({"Tipo":"renavam","Dados":"787789321","Dv1":"1","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":11,"Valido":true,)"
      R"("Motivo":"","Formatado":"00787789321"})"
      "\n"
      R"({"Tipo":"renavam","Dados":"13824652269","Dv1":"8","Dv2":"0","Dv3":"0","Dv4":"0","Tamanho":11,)"
      R"("Valido":false,"Motivo":"check digit at position 11 is 9, expected 8","Formatado":"13824652269"})"
      "\n");
}

// The access key as a kind: Dv1 is its check digit, the key's own rules give
// the reason.
TEST(CliDv, AccessKey) {
  // The key may be typed in groups of four, and Formatado regroups the 44 digits the same way.
  const test::RunResult json =
      test::kwx({"dv", "nfe", "3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(
      json.out,
      R"({"Tipo":"nfe","Dados":"35260711222333000181550010000001231876543210","Dv1":"0","Dv2":"0","Dv3":"0",)"
      R"("Dv4":"0","Tamanho":44,"Valido":true,"Motivo":"",)"
      R"("Formatado":"3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210"})"
      "\n");
  // Digits 5-6 hold the month, 13 here, so the key fails on its own rules and not on a check
  // digit.
  const test::RunResult mes = test::kwx({"dv", "nfe", "35261311222333000181550010000001231876543210"});
  EXPECT_EQ(mes.status, 1);
  EXPECT_EQ(
      mes.err,
      "kwx dv: nfe 35261311222333000181550010000001231876543210 is not valid: month 13, expected 01-12\n");
}

TEST(CliBoleto, WorkedExample) {
  // --hoje fixes today, so factor 1000 resolves to the earlier cycle. Valor comes from the last
  // ten digits: 0000012345 / 100 = 123.45. Digito1 to Digito3 and DVGeral are the 6 9 1 5 of the
  // groups.
  const test::RunResult r = test::kwx({"boleto", kLinhaAgrupada, "--json", "--hoje", "2000-01-01"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            std::string(R"({"Linha1":")") + kLinhaAgrupada +
                R"(","Valido":true,"Valor":"123.45","Vencto":"2000-07-03","Digito1":"6","Digito2":"9",)"
                R"("Digito3":"1","DVGeral":"5","CodigoBarra":")" +
                kBarra + "\"}\n");

  // The same factor 1000 read after the 2025 rollover.
  const test::RunResult hoje = test::kwx({"boleto", "--hoje=2026-12-12", kLinhaAgrupada});
  // The --hoje=value spelling is accepted as one argument.
  EXPECT_EQ(hoje.status, 0);
  EXPECT_EQ(hoje.out, std::string("valid: Valor 123.45, Vencto 2025-02-22, digits 6 9 1 5, CodigoBarra ") +
                          kBarra + "\n");
}

TEST(CliBoleto, InvalidLines) {
  // Only the last digit changed, so the amount is 12346 and the typed DVGeral 5 no longer matches
  // the computed 2. CodigoBarra is still built, and it carries the computed 2.
  const test::RunResult digito =
      test::kwx({"boleto", "99994.00006 12345.000009 00000.987651 5 10000000012346", "--hoje", "2000-01-01"});
  EXPECT_EQ(digito.status, 1);
  EXPECT_EQ(digito.out,
            "invalid (DVGeral 5, expected 2), digits 6 9 1 2, CodigoBarra "
            "99992100000000123464000012345000000000098765\n");
  EXPECT_EQ(digito.err, "kwx boleto: the line is not valid: DVGeral 5, expected 2\n");

  // A four-digit line puts "Tamanho Inválido" in every digit field, Valor 0.00, an empty
  // CodigoBarra, and the base date in Vencto.
  const test::RunResult curta = test::kwx({"boleto", "1234", "--json", "--hoje", "2000-01-01"});
  EXPECT_EQ(curta.status, 1);
  EXPECT_EQ(
      curta.out,
      R"({"Linha1":"1234","Valido":false,"Valor":"0.00","Vencto":"1997-10-07","Digito1":"Tamanho Inválido",)"
      R"("Digito2":"Tamanho Inválido","Digito3":"Tamanho Inválido","DVGeral":"Tamanho Inválido","CodigoBarra":""})"
      "\n");
  EXPECT_EQ(curta.err, "kwx boleto: the line is not valid: 4 digits, expected 47\n");
}

TEST(CliBoleto, BatchWithEmptyLine) {
  // A blank line between two good lines is reported as "0 digits", worded unlike dv's "no digits",
  // and the status stays 0.
  const std::string input = std::string(kLinhaAgrupada) + "\n\n" + kLinhaAgrupada + "\n";
  const test::RunResult r = test::kwx({"boleto", "-", "--hoje", "2000-01-01"}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string valid =
      std::string("valid: Valor 123.45, Vencto 2000-07-03, digits 6 9 1 5, CodigoBarra ") + kBarra;
  EXPECT_EQ(r.out, valid + "\ninvalid (0 digits, expected 47)\n" + valid + "\n");
}

TEST(Cli, UsageErrors) {
  // Each row is a usage mistake: missing arguments, an unknown kind or option, an extra operand,
  // text without digits, an empty number, a missing or bad --hoje value, or a line split over two
  // arguments. Each must exit 2.
  const Args rows[] = {
      {"dv"},
      {"dv", "cpf"},
      {"dv", "rg", "123"},
      {"dv", "cpf", "123", "--xml"},
      {"dv", "cpf", "123", "456"},
      {"dv", "cpf", "sem numero"},
      {"dv", "cpf", ""},
      {"boleto"},
      {"boleto", kLinhaAgrupada, "--hoje"},
      {"boleto", kLinhaAgrupada, "--hoje", "2025-02-30"},
      {"boleto", kLinhaAgrupada, "--hoje", "12/12/2026"},
      {"boleto", "99994.00006", "12345.000009"},
      {"boleto", "--verbose", kLinhaAgrupada},
      {"boleto", "nenhum digito"},
  };
  for (const Args& args : rows) {
    std::string trace;
    for (const std::string& a : args) trace += a + " ";
    SCOPED_TRACE(trace);
    const test::RunResult r = test::kwx(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // rfind with position 0 tests that stderr starts with "kwx <command>: ".
    EXPECT_EQ(r.err.rfind("kwx " + args[0] + ": ", 0), 0u) << r.err;
    // The only newline must be the last character. An empty stderr would give npos on both sides,
    // but the check above already demands the prefix.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
  }
}

TEST(Cli, Help) {
  // --help after a command exits 0 and prints that command's usage on stdout.
  for (const char* command : {"dv", "boleto"}) {
    const test::RunResult r = test::kwx({command, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(std::string("Usage: kwx ") + command, 0), 0u);
  }
  // The top-level help lists each command indented by two spaces.
  const test::RunResult all = test::kwx({"--help"});
  EXPECT_NE(all.out.find("  dv "), std::string::npos);
  EXPECT_NE(all.out.find("  boleto "), std::string::npos);
}

}  // namespace
}  // namespace kwx
