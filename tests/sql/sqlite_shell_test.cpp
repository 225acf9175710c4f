// The loadable extension as a user loads it: the system's sqlite3 shell,
// `.load` with the built kwx.so, each function from SQL.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

using kwx::test::findProgram;
using kwx::test::kwx;
using kwx::test::run;
using kwx::test::RunResult;
using kwx::test::tempPath;

// The extension's path without ".so": the shell adds it, as users type it.
std::string extensao() {
  // KWX_SQLITE_EXTENSION is expected to end in ".so". Dropping its last three characters turns
  // "/b/kwx.so" into "/b/kwx", and `.load` adds the suffix back.
  const std::string so = KWX_SQLITE_EXTENSION;
  return so.substr(0, so.size() - 3);
}

// `sql` run by the sqlite3 shell on `db`, after loading the extension when asked.
RunResult sqlite(const std::string& sql, const std::string& db = ":memory:", bool carrega = true) {
  // An empty path means the shell was not found. The test then records a failure and returns a
  // default RunResult instead of running anything.
  const std::string shell = findProgram("sqlite3");
  if (shell.empty()) {
    ADD_FAILURE() << "the sqlite3 shell is not installed (scripts/setup.sh installs it)";
    return {};
  }
  // -bail makes the shell stop at the first error and exit nonzero. The error tests rely on this
  // for a nonzero status and empty stdout.
  std::vector<std::string> argv{shell, "-bail", db};
#ifdef KWX_SHELL_PRELOAD
  // An instrumented build's kwx.so needs the sanitizer's runtime loaded first.
  argv.insert(argv.begin(), {findProgram("env"), "LD_PRELOAD=" KWX_SHELL_PRELOAD});
#endif
  // The shell runs the arguments after the database in order, so `.load` must be pushed before the
  // SQL that uses the functions. With carrega false, the functions are unknown.
  if (carrega) argv.push_back(".load " + extensao());
  argv.push_back(sql);
  return run(argv);
}

// Each case runs in a fresh shell on ":memory:", so no case sees another's tables.
TEST(SqliteExtension, EachFunctionGivesTheRulesValue) {
  const struct {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT kwx_valido('cpf', '123.456.789-09')", "1"},
      {"SELECT kwx_valido('cpf', '12345678900')", "0"},
      {"SELECT kwx_valido('cnpj', '12.ABC.345/01DE-35')", "1"},  // alphanumeric CNPJ
      {"SELECT kwx_valido('cpf', '')", "0"},
      {"SELECT kwx_valido('ie-sp', 'P-01100424.3/002')", "1"},
      // The kind read again on each row when it is a column.
      {"SELECT group_concat(kwx_valido(column1, column2)) FROM (VALUES ('cpf', '12345678909'), "
       "('cnpj', '12345678909'), ('cpf', '11222333000181'), ('cnpj', '11222333000181'))",
       "1,0,0,1"},
      {"SELECT kwx_motivo('cpf', '12345678900')", "check digits 00, expected 09"},
      {"SELECT quote(kwx_motivo('cpf', '12345678909'))", "''"},
      {"SELECT kwx_formata('cpf', '12345678909')", "123.456.789-09"},
      {"SELECT kwx_formata('cnpj', '11222333000181')", "11.222.333/0001-81"},
      {"SELECT kwx_extenso(1234.56)",
       "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
      {"SELECT kwx_extenso('10.000')", "DEZ MIL REAIS"},
      {"SELECT kwx_extenso(1)", "UM REAL"},
      {"SELECT json_extract(kwx_pix('000201'), '$.Valido')", "0"},
      {"SELECT kwx_pagamento('1', '2026-12-12') ->> '$.Valido'", "0"},
  };
  // Each case starts its own shell process and loads the extension again.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const RunResult r = sqlite(c.sql);
    EXPECT_EQ(r.status, 0) << r.err;
    // In the shell's default list mode, each row prints as its values joined by '|' and ending in
    // a newline. That is why the newline is added to the expected text.
    EXPECT_EQ(r.out, std::string(c.esperado) + "\n");
  }
}

// quote() prints SQL NULL as the word NULL, which can be told apart from an empty string. The nine
// columns are joined by '|'.
TEST(SqliteExtension, NullInGivesNullOut) {
  const RunResult r = sqlite(
      "SELECT quote(kwx_valido(NULL, '1')), quote(kwx_valido('cpf', NULL)), quote(kwx_motivo(NULL, NULL)), "
      "quote(kwx_formata('xyz', NULL)), quote(kwx_pagamento(NULL)), quote(kwx_pagamento('1', NULL)), "
      "quote(kwx_chave(NULL)), quote(kwx_pix(NULL)), quote(kwx_extenso(NULL))");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL\n");
}

// Errors are read from stderr. Stdout must stay empty because -bail stops before any row is
// printed.
TEST(SqliteExtension, BadArgumentsAreErrorsWithTheirReason) {
  const struct {
    const char* sql;
    const char* erro;
  } casos[] = {
      {"SELECT kwx_valido('xyz', '1')", "kwx_valido: unknown tipo 'xyz': expected one of cpf cnpj boleto"},
      {"SELECT kwx_motivo('CPF', '1')", "kwx_motivo: unknown tipo 'CPF'"},
      {"SELECT kwx_formata('', '1')", "kwx_formata: unknown tipo ''"},
      {"SELECT kwx_pagamento('1', '2026-13-01')", "hoje '2026-13-01' is no date: expected AAAA-MM-DD"},
      {"SELECT kwx_extenso('doze')", "'doze' is no amount"},
      {"SELECT kwx_extenso(1e15)", "is above 999.999.999.999,99"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const RunResult r = sqlite(c.sql);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.erro), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The JSON functions give exactly the command line's --json object.
TEST(SqliteExtension, JsonIsTheCommandLines) {
  const std::string boleto = "10492006506100010004200997263900989810000021403";
  const std::string arrecadacao = "84890000000404201622018060519042958603411122";
  const std::string chave = "35260711222333000181550010000001231876543210";
  // The payload is built by the command line itself, so the test holds no hard-coded Pix text.
  const std::string payload =
      kwx({"pix", "--chave", "12345678909", "--nome", "Fulano", "--cidade", "Rio", "--valor", "12,50"}).out;
  ASSERT_FALSE(payload.empty());
  // Drops the final character, which is the newline the command line prints after the payload.
  const std::string pix = payload.substr(0, payload.size() - 1);
  const struct {
    std::string sql;
    std::vector<std::string> cli;
  } casos[] = {
      {"SELECT kwx_pagamento('" + boleto + "', '2026-12-12')",
       {"pagamento", boleto, "--json", "--hoje", "2026-12-12"}},
      {"SELECT kwx_pagamento('" + arrecadacao + "', '2026-12-12')",
       {"pagamento", arrecadacao, "--json", "--hoje", "2026-12-12"}},
      {"SELECT kwx_pagamento('" + boleto + "')", {"pagamento", boleto, "--json"}},
      {"SELECT kwx_chave('" + chave + "')", {"chave", chave, "--json"}},
      {"SELECT kwx_chave('3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210')",
       {"chave", "3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210", "--json"}},
      {"SELECT kwx_chave('" + chave + "0')", {"chave", chave + "0", "--json"}},
      {"SELECT kwx_chave('35260712ABC34501DE35550010000001231876543210')",
       {"chave", "35260712ABC34501DE35550010000001231876543210", "--json"}},
      {"SELECT kwx_pix('" + pix + "')", {"pix", "--ler", pix, "--json"}},
      {"SELECT kwx_pix('" + pix + "x')", {"pix", "--ler", pix + "x", "--json"}},
  };
  // The shell prints the JSON text followed by a newline, and it is compared byte for byte with
  // the --json output. Key order and spacing must therefore match, not just the values.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const RunResult r = sqlite(c.sql);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kwx(c.cli).out);
  }
  // json_each walks the object's keys in stored order, so this pins the field order of kwx_pix's
  // object.
  const RunResult chaves = sqlite("SELECT group_concat(key) FROM json_each(kwx_pix('" + pix + "'))");
  EXPECT_EQ(chaves.out, "Payload,Valido,Motivo,Chave,TipoChave,URL,Nome,Cidade,Valor,TxId,Descricao,CRC\n");
  const RunResult campos = sqlite("SELECT kwx_chave('" + chave + "') ->> '$.SiglaUF', kwx_chave('" + chave +
                                  "') ->> '$.Valido', kwx_chave('3526') ->> '$.Motivo' <> ''");
  // ->> returns SQL values. A JSON true comes back as 1, and the comparison `<> ''` also yields 1,
  // which gives "SP|1|1".
  EXPECT_EQ(campos.out, "SP|1|1\n") << campos.err;
}

// CHECK constraints: deterministic functions only, and only where the
// extension is loaded.
TEST(SqliteExtension, CheckConstraintsRefuseBadRowsWhereLoaded) {
  // The file is removed first so that CREATE TABLE does not fail on a table left by an earlier
  // run.
  const std::string db = tempPath("sql-check.sqlite");
  std::filesystem::remove(db);
  RunResult r = sqlite(
      "CREATE TABLE cliente (nome TEXT, cpf TEXT CHECK (kwx_valido('cpf', cpf)));"
      "INSERT INTO cliente VALUES ('Ana', '123.456.789-09'), ('Sem', NULL);",
      db);
  ASSERT_EQ(r.status, 0) << r.err;

  // A new shell on the same file loads the extension again. The CHECK rejects the row with its
  // check digits 00.
  r = sqlite("INSERT INTO cliente VALUES ('Bia', '12345678900')", db);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("CHECK constraint failed"), std::string::npos) << r.err;

  // Without the extension the file is still read, but no row can be written.
  r = sqlite("SELECT count(*) FROM cliente", db, false);
  EXPECT_EQ(r.out, "2\n") << r.err;
  r = sqlite("INSERT INTO cliente VALUES ('Caio', '111.444.777-35')", db, false);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("unknown function: kwx_valido()"), std::string::npos) << r.err;
}

// Deterministic functions are allowed where SQLite stores their value
// (generated columns, indexes); kwx_pagamento without a date is not one.
TEST(SqliteExtension, OnlyTodaysPagamentoIsNonDeterministic) {
  const std::string linha = "'10492006506100010004200997263900989810000021403'";
  // kwx_pagamento with no date is the form the shell refuses in a generated column, as the
  // expected error shows.
  RunResult r =
      sqlite("CREATE TABLE boleto (linha TEXT, vencto TEXT AS (kwx_pagamento(linha) ->> '$.Vencto'))");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("non-deterministic functions prohibited in generated columns"), std::string::npos)
      << r.err;
  // A fresh ":memory:" shell, so this second `boleto` table does not clash with the first. With a
  // fixed date, the generated column and the partial index are accepted, and the stored Vencto
  // reads "2022-05-10".
  r = sqlite(
      "CREATE TABLE boleto (linha TEXT, vencto TEXT AS (kwx_pagamento(linha, '2026-12-12') ->> '$.Vencto'));"
      "CREATE INDEX formatada ON boleto (kwx_formata('boleto', linha)) WHERE kwx_valido('boleto', linha);"
      "INSERT INTO boleto (linha) VALUES (" +
      linha + "); SELECT vencto FROM boleto");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2022-05-10\n");
}

}  // namespace
