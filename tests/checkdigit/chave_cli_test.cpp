// kwx chave, run as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run.h"

namespace kwx {
namespace {

// The --json output for the published example: one object holding every field, ended by a newline.
constexpr char kJson[] =
    R"({"Chave":"35260711222333000181550010000001231876543210","Valido":true,"Motivo":"","UF":"35",)"
    R"("SiglaUF":"SP","AnoMes":"2607","Emitente":"11222333000181","TipoEmitente":"cnpj","Modelo":"55",)"
    R"("NomeModelo":"NF-e","Serie":"001","Numero":"000000123","TipoEmissao":"1","Codigo":"87654321","DV":"0"})"
    "\n";

TEST(CliChave, ReadsTheKeyFieldByField) {
  // The key, typed in blank-separated groups, goes in as a single argument. Status 0 means the key
  // is valid.
  const test::RunResult json =
      test::kwx({"chave", "3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out, kJson);

  // Without --json, a valid key prints one summary line; this one has the alphanumeric issuer
  // 12ABC34501DE35.
  const test::RunResult texto = test::kwx({"chave", "35260712ABC34501DE35550010000001231876543210"});
  EXPECT_EQ(texto.status, 0) << texto.err;
  EXPECT_EQ(
      texto.out,
      "valid NF-e SP 2607, cnpj 12ABC34501DE35, serie 001, numero 000000123, emissao 1, codigo 87654321, "
      "dv 0\n");
}

TEST(CliChave, InvalidKeyGivesItsReason) {
  const test::RunResult r = test::kwx({"chave", "35260711222333000181550010000001238876543210", "--json"});
  // An invalid key exits with 1. The reason goes to stderr, and the JSON, with the fields still
  // cut, goes to stdout.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "kwx chave: the key is not valid: emission type 8 is not allowed for NF-e, expected 1-7 or 9\n");
  EXPECT_NE(
      r.out.find(R"("Valido":false,"Motivo":"emission type 8 is not allowed for NF-e, expected 1-7 or 9")"),
      std::string::npos);
  EXPECT_NE(r.out.find(R"("TipoEmissao":"8")"), std::string::npos);

  const test::RunResult curta = test::kwx({"chave", "3526"});
  EXPECT_EQ(curta.status, 1);
  // The plain-text form of an invalid key also goes to stdout.
  EXPECT_EQ(curta.out, "invalid 3526 (4 characters, expected 44)\n");
}

TEST(CliChave, BatchKeepsEveryLineInOrder) {
  // With "-", keys are read from stdin one per line. The empty line still yields an object, with
  // an empty Chave.
  const test::RunResult r =
      test::kwx({"chave", "-", "--json"}, "35260711222333000181550010000001231876543210\n\n3526\n");
  // The batch exits with 0 even though two of its lines are invalid.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            std::string(kJson) +
                R"({"Chave":"","Valido":false,"Motivo":"no characters, expected 44","UF":"","SiglaUF":"",)"
                R"("AnoMes":"","Emitente":"","TipoEmitente":"","Modelo":"","NomeModelo":"","Serie":"",)"
                R"("Numero":"","TipoEmissao":"","Codigo":"","DV":""})"
                "\n"
                R"({"Chave":"3526","Valido":false,"Motivo":"4 characters, expected 44","UF":"","SiglaUF":"",)"
                R"("AnoMes":"","Emitente":"","TipoEmitente":"","Modelo":"","NomeModelo":"","Serie":"",)"
                R"("Numero":"","TipoEmissao":"","Codigo":"","DV":""})"
                "\n");
}

TEST(CliChave, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } casos[] = {
      {{"chave"}, "kwx chave: expected CHAVE (or - for stdin); see kwx chave --help\n"},
      {{"chave", "1", "2"}, "kwx chave: unexpected argument '2': quote a key typed with blanks\n"},
      {{"chave", "--x", "1"}, "kwx chave: unknown option '--x' (expected --json or -o FILE)\n"},
      {{"chave", "1", "-o"}, "kwx chave: -o needs a file FILE.png, FILE.svg or FILE.pdf\n"},
      {{"chave", "1", "-o", "a.txt"}, "kwx chave: -o 'a.txt': expected a .png, .svg or .pdf file\n"},
      {{"chave", "-", "-o", "a.png"}, "kwx chave: -o draws one key: not with -\n"},
  };
  for (const auto& c : casos) {
    const test::RunResult r = test::kwx(c.args);
    // Usage errors exit with 2, unlike the 1 an invalid key gives.
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
  const test::RunResult ajuda = test::kwx({"chave", "--help"});
  EXPECT_EQ(ajuda.status, 0);
  // rfind at position 0 only checks that the help text starts with the usage line.
  EXPECT_EQ(ajuda.out.rfind("Usage: kwx chave (CHAVE|-) [--json] [-o FILE.png|FILE.svg|FILE.pdf]\n", 0), 0u);
}

// An invalid key draws nothing.
TEST(CliChave, InvalidKeyIsNotDrawn) {
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "kwx_chave_invalida.png";
  // Any leftover file is removed first, so the exists check below shows that this run wrote
  // nothing.
  std::filesystem::remove(png);
  // The last digit is 1 where the example has 0, so the check digit fails.
  const test::RunResult r =
      test::kwx({"chave", "35260711222333000181550010000001231876543211", "-o", png.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace kwx
