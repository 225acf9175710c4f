// kwx formata, run as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run.h"

namespace kwx {
namespace {

// Each row runs the command once. A status of 1 still prints the number in its mask as far as it
// goes, on stdout. The reason then goes to stderr behind the "kwx formata: " prefix. Letters come
// out upper-cased, as "abc" does, and blanks in the input are dropped.
TEST(CliFormata, EachKindInItsMaskAndStatusOneWhenItDoesNotCheck) {
  const struct {
    const char* tipo;
    const char* numero;
    const char* out;
    int status;
    const char* err;
  } rows[] = {
      {"cpf", "52998224725", "529.982.247-25", 0, ""},
      {"cpf", "529 982 247 25", "529.982.247-25", 0, ""},
      {"cpf", "529.982.2", "529.982.2", 1, "cpf 5299822 is not valid: 7 digits, expected 11"},
      {"cpf", "52998224724", "529.982.247-24", 1,
       "cpf 52998224724 is not valid: check digits 24, expected 25"},
      {"cpf", "abc", "ABC", 1, "cpf ABC is not valid: characters out of place for cpf"},
      {"cnpj", "12abc34501de35", "12.ABC.345/01DE-35", 0, ""},
      {"cpf-cnpj", "11222333000181", "11.222.333/0001-81", 0, ""},
      {"ie-sp", "P011004243002", "P-01100424.3/002", 0, ""},
      {"ie-mt", "130000019", "0013000001-9", 0, ""},
      {"telefone", "11 3333 4444", "(11) 3333-4444", 0, ""},
      {"telefone", "11987654321", "(11) 98765-4321", 0, ""},
      {"cep", "01310100", "01310-100", 0, ""},
      {"placa", "abc1c34", "ABC1C34", 0, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.tipo) + " " + row.numero);
    const test::RunResult r = test::kwx({"formata", row.tipo, row.numero});
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.out, std::string(row.out) + "\n");
    // The expected stderr is built only when the row's status is nonzero, so a passing row must
    // leave stderr empty.
    EXPECT_EQ(r.err, row.status ? "kwx formata: " + std::string(row.err) + "\n" : "");
  }
}

TEST(CliFormata, BatchWritesOneLinePerLine) {
  // With "-" as the number, standard input is read line by line. An empty line gives an empty
  // output line, and the trailing carriage return is dropped. An invalid cpf still prints its
  // partial mask, and the run still ends with status 0.
  const test::RunResult r = test::kwx({"formata", "cpf", "-"}, "52998224725\n\n5299822\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "529.982.247-25\n\n529.982.2\n");
}

// Every list here must end in status 2, with nothing on stdout and a message naming the
// subcommand. The lists cover a missing kind or number, unknown kinds, the bare "ie" kind, an
// extra argument, an option in place of the number and a number of dots.
TEST(CliFormata, UsageErrors) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"formata"},
                                             {"formata", "cpf"},
                                             {"formata", "xx", "1"},
                                             {"formata", "ie", "1"},
                                             {"formata", "cpf", "1", "2"},
                                             {"formata", "cpf", "--json", "1"},
                                             {"formata", "cpf", "..."}}) {
    // args[0] is always "formata", so the trace shows the kind, or nothing when only the
    // subcommand was given.
    SCOPED_TRACE(args.size() > 1 ? args[1] : "");
    const test::RunResult r = test::kwx(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("kwx formata: "), std::string::npos) << r.err;
  }
  // --help is the exception: usage goes to stdout with status 0.
  const test::RunResult help = test::kwx({"formata", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kwx formata TIPO (NUMERO|-)"), std::string::npos);
}

}  // namespace
}  // namespace kwx
