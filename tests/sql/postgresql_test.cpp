// The PostgreSQL extension on real servers this test starts itself
// (scripts/pg-privado.sh: the installed server's programs with the built kwx,
// initdb in a temporary folder, a Unix socket there and no TCP port), driven
// by psql as a user would. A server that cannot start fails every test here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

using kwx::test::findProgram;
using kwx::test::kwx;
using kwx::test::run;
using kwx::test::RunResult;

// Two servers for the whole run, stopped and removed at its end, whatever the
// tests did: "um" and "dois", each with the extension in database postgres.
class Servidores : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("KWX_PG_BINDIR", KWX_PG_BINDIR, 1);
    ::setenv("KWX_PG_SHAREDIR", KWX_PG_SHAREDIR, 1);
    ::setenv("KWX_PG_PKGLIBDIR", KWX_PG_PKGLIBDIR, 1);
    ::setenv("KWX_PG_MODULO", KWX_PG_MODULO, 1);
    std::string modelo = (std::filesystem::temp_directory_path() / "kwx-pg-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) {
      erro_ = "no temporary folder";
      return;
    }
    pasta_ = modelo;
    for (const char* nome : {"um", "dois"}) {
      const RunResult r = run({"/bin/sh", KWX_PG_PRIVADO, "inicia", pasta_, nome});
      if (r.status != 0) {
        erro_ = "the PostgreSQL server '" + std::string(nome) + "' could not be started:\n" + r.err;
        return;
      }
      if (const RunResult e = psql(nome, "CREATE EXTENSION kwx"); e.status != 0) {
        erro_ = "CREATE EXTENSION kwx failed on '" + std::string(nome) + "':\n" + e.err;
        return;
      }
    }
  }
  void TearDown() override {
    if (!pasta_.empty()) run({"/bin/sh", KWX_PG_PRIVADO, "para", pasta_});
  }

  // Why the servers are not there; empty when they are.
  const std::string& erro() const { return erro_; }
  // The folder holding server `nome`'s socket.
  std::string socket(const std::string& nome) const { return pasta_ + "/" + nome; }

  // `sql` run by psql on server `nome`: rows unaligned, '|' between columns;
  // an error stops it, written with its SQLSTATE ("ERROR:  22023: …").
  RunResult psql(const std::string& nome, const std::string& sql,
                 const std::string& banco = "postgres") const {
    return run({KWX_PG_BINDIR "/psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-v",
                "VERBOSITY=verbose", "-h", socket(nome), "-U", "kwx", "-d", banco, "-f", "-"},
               sql);
  }

 private:
  std::string pasta_, erro_;
};

Servidores* const servidores = static_cast<Servidores*>(::testing::AddGlobalTestEnvironment(new Servidores));

#define ASSERT_SERVIDORES() ASSERT_TRUE(servidores->erro().empty()) << servidores->erro()

// The output of `sql` on server um, trailing newline removed.
std::string valor(const std::string& sql, const std::string& banco = "postgres") {
  const RunResult r = servidores->psql("um", sql, banco);
  EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
  return r.out.empty() ? r.out : r.out.substr(0, r.out.size() - 1);
}

std::size_t ocorrencias(const std::string& texto, const std::string& trecho) {
  std::size_t n = 0;
  for (std::size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

// The server is the build's copy: its extension comes from the build, never
// from an installed kwx.
TEST(PostgreSqlExtension, ServersRunFromTheirOwnFolders) {
  ASSERT_SERVIDORES();
  const std::string pastas = valor("SELECT setting FROM pg_config WHERE name IN ('SHAREDIR', 'PKGLIBDIR')");
  EXPECT_EQ(ocorrencias(pastas, servidores->socket("") + "raiz/"), 2u) << pastas;
  EXPECT_EQ(valor("SHOW listen_addresses"), "");
}

TEST(PostgreSqlExtension, EachFunctionGivesTheRulesValue) {
  ASSERT_SERVIDORES();
  const struct {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT kwx_valido('cpf', '123.456.789-09')", "t"},
      {"SELECT kwx_valido('cpf', '12345678900')", "f"},
      {"SELECT kwx_valido('cnpj', '12.ABC.345/01DE-35')", "t"},  // alphanumeric CNPJ
      {"SELECT kwx_valido('cpf', '')", "f"},
      {"SELECT kwx_valido('ie-sp', 'P-01100424.3/002')", "t"},
      // The kind read again on each row when it is a column.
      {"SELECT string_agg(kwx_valido(t, n)::text, ',') FROM (VALUES ('cpf', '12345678909'), "
       "('cnpj', '12345678909'), ('cpf', '11222333000181'), ('cnpj', '11222333000181')) v (t, n)",
       "true,false,false,true"},
      // A long value stored compressed is read whole.
      {"CREATE TEMP TABLE longo AS SELECT repeat('123.456.789-09 ', 10000) v;"
       "SELECT pg_column_compression(v) IS NOT NULL, kwx_valido('cpf', v) FROM longo",
       "t|t"},
      {"SELECT kwx_motivo('cpf', '12345678900')", "check digits 00, expected 09"},
      {"SELECT kwx_motivo('cpf', '12345678909') = ''", "t"},
      {"SELECT kwx_formata('cpf', '12345678909')", "123.456.789-09"},
      {"SELECT kwx_formata('cnpj', '11222333000181')", "11.222.333/0001-81"},
      {"SELECT kwx_extenso(1234.56)",
       "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
      {"SELECT kwx_extenso(1)", "UM REAL"},
      {"SELECT kwx_extenso(1.234)", "UM REAL E VINTE E TRES CENTAVOS"},  // numeric: a point is decimal
      {"SELECT kwx_extenso(1.005)", "UM REAL E UM CENTAVO"},             // exact, half away from zero
      {"SELECT kwx_extenso('1.234')", "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS"},  // text: as typed
      {"SELECT kwx_extenso('10.000')", "DEZ MIL REAIS"},
      {"SELECT kwx_pagamento('10492006506100010004200997263900989810000021403', '2026-12-12') ->> 'Vencto'",
       "2022-05-10"},
      {"SELECT kwx_pagamento('1', '2026-12-12') ->> 'Valido'", "false"},
      {"SELECT kwx_chave('35260711222333000181550010000001231876543210') ->> 'NomeModelo'", "NF-e"},
      {"SELECT jsonb_typeof(kwx_pix('000201'))", "object"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(valor(c.sql), c.esperado);
  }
}

TEST(PostgreSqlExtension, NullInGivesNullOut) {
  ASSERT_SERVIDORES();
  EXPECT_EQ(
      valor("SELECT kwx_valido(NULL, '1') IS NULL, kwx_valido('cpf', NULL) IS NULL, "
            "kwx_motivo(NULL, NULL) IS NULL, kwx_formata('xyz', NULL) IS NULL, kwx_pagamento(NULL) IS NULL, "
            "kwx_pagamento('1', NULL) IS NULL, kwx_chave(NULL) IS NULL, kwx_pix(NULL) IS NULL, "
            "kwx_extenso(NULL::numeric) IS NULL, kwx_extenso(NULL::text) IS NULL"),
      "t|t|t|t|t|t|t|t|t|t");
}

TEST(PostgreSqlExtension, BadArgumentsAreErrors22023WithTheirReason) {
  ASSERT_SERVIDORES();
  const struct {
    const char* sql;
    const char* erro;
  } casos[] = {
      {"SELECT kwx_valido('xyz', '1')",
       "ERROR:  22023: kwx_valido: unknown tipo 'xyz': expected one of cpf cnpj"},
      {"SELECT kwx_motivo('CPF', '1')", "ERROR:  22023: kwx_motivo: unknown tipo 'CPF'"},
      {"SELECT kwx_formata('', '1')", "ERROR:  22023: kwx_formata: unknown tipo ''"},
      {"SELECT kwx_pagamento('1', 'infinity')", "ERROR:  22023: kwx_pagamento: hoje 'infinity' is no date"},
      {"SELECT kwx_extenso('doze')", "ERROR:  22023: kwx_extenso: 'doze' is no amount"},
      {"SELECT kwx_extenso('NaN'::numeric)", "ERROR:  22023: kwx_extenso: 'NaN' is no amount"},
      {"SELECT kwx_extenso(1e15)",
       "ERROR:  22023: kwx_extenso: '1000000000000000' is above 999.999.999.999,99"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const RunResult r = servidores->psql("um", c.sql);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.erro), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The JSON functions give the command line's --json object (compared as jsonb,
// which orders keys its own way).
TEST(PostgreSqlExtension, JsonIsTheCommandLines) {
  ASSERT_SERVIDORES();
  const std::string boleto = "10492006506100010004200997263900989810000021403";
  const std::string chave = "35260711222333000181550010000001231876543210";
  const std::string payload =
      kwx({"pix", "--chave", "12345678909", "--nome", "Fulano", "--cidade", "Rio", "--valor", "12,50"}).out;
  ASSERT_FALSE(payload.empty());
  const std::string pix = payload.substr(0, payload.size() - 1);
  const struct {
    std::string sql;
    std::vector<std::string> cli;
  } casos[] = {
      {"kwx_pagamento('" + boleto + "', '2026-12-12')",
       {"pagamento", boleto, "--json", "--hoje", "2026-12-12"}},
      {"kwx_pagamento('" + boleto + "')", {"pagamento", boleto, "--json"}},
      {"kwx_chave('" + chave + "')", {"chave", chave, "--json"}},
      {"kwx_chave('3526')", {"chave", "3526", "--json"}},
      {"kwx_pix('" + pix + "')", {"pix", "--ler", pix, "--json"}},
      {"kwx_pix('" + pix + "x')", {"pix", "--ler", pix + "x", "--json"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const std::string cli = kwx(c.cli).out;
    ASSERT_FALSE(cli.empty());
    EXPECT_EQ(valor("SELECT " + c.sql + " = $kwx$" + cli + "$kwx$::jsonb"), "t");
  }
}

TEST(PostgreSqlExtension, CheckConstraintsRefuseBadRows) {
  ASSERT_SERVIDORES();
  ASSERT_EQ(
      valor("CREATE TABLE cliente (nome text, cpf text CHECK (kwx_valido('cpf', cpf)),"
            "  cnpj text CHECK (kwx_valido('cnpj', cnpj)));"
            "INSERT INTO cliente VALUES ('Ana', '123.456.789-09', '12.ABC.345/01DE-35'), ('Sem', NULL, NULL);"
            "SELECT count(*) FROM cliente"),
      "2");
  for (const char* linha : {"('Bia', '12345678900', NULL)", "('Caio', NULL, '11.222.333/0001-80')"}) {
    SCOPED_TRACE(linha);
    const RunResult r = servidores->psql("um", std::string("INSERT INTO cliente VALUES ") + linha);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("ERROR:  23514: new row for relation \"cliente\" violates check constraint"),
              std::string::npos)
        << r.err;
  }
}

// What each function is declared, and what PostgreSQL allows with it: only
// kwx_pagamento without a date depends on the day, so it alone is refused in
// an index.
TEST(PostgreSqlExtension, OnlyTodaysPagamentoIsStable) {
  ASSERT_SERVIDORES();
  EXPECT_EQ(valor("SELECT string_agg(format('%s %s%s%s', oid::regprocedure, provolatile, proparallel, "
                  "CASE WHEN proisstrict THEN ' strict' END), E'\\n' ORDER BY oid::regprocedure::text) "
                  "FROM pg_proc WHERE proname LIKE 'kwx\\_%'"),
            "kwx_chave(text) is strict\n"
            "kwx_extenso(numeric) is strict\n"
            "kwx_extenso(text) is strict\n"
            "kwx_formata(text,text) is strict\n"
            "kwx_motivo(text,text) is strict\n"
            "kwx_pagamento(text) ss strict\n"
            "kwx_pagamento(text,date) is strict\n"
            "kwx_pix(text) is strict\n"
            "kwx_valido(text,text) is strict");

  const std::string linha = "'10492006506100010004200997263900989810000021403'";
  EXPECT_EQ(valor("SELECT kwx_pagamento(" + linha + ") = kwx_pagamento(" + linha + ", CURRENT_DATE)"), "t");
  const RunResult r = servidores->psql("um",
                                       "CREATE TABLE boleto_hoje (linha text);"
                                       "CREATE INDEX ON boleto_hoje ((kwx_pagamento(linha) ->> 'Vencto'))");
  EXPECT_NE(r.err.find("ERROR:  42P17: functions in index expression must be marked IMMUTABLE"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(valor("CREATE TABLE boleto (linha text);"
                  "CREATE INDEX ON boleto ((kwx_pagamento(linha, '2026-12-12') ->> 'Vencto'));"
                  "CREATE INDEX ON boleto (kwx_formata('boleto', linha)) WHERE kwx_valido('boleto', linha);"
                  "INSERT INTO boleto VALUES (" +
                  linha +
                  ");SET enable_seqscan = off;"
                  "SELECT linha FROM boleto WHERE kwx_pagamento(linha, '2026-12-12') ->> 'Vencto' = "
                  "'2022-05-10'"),
            linha.substr(1, linha.size() - 2));
}

// CPFs for a table of n rows: one in about a hundred valid, some NULL.
std::string cpfs(int n) {
  return "SELECT i, CASE WHEN i % 97 <> 0 THEN lpad(((i::bigint * 7919 * 104729) % 100000000000)::text, 11, "
         "'0') END FROM generate_series(1, " +
         std::to_string(n) + ") i";
}

TEST(PostgreSqlExtension, ScansInParallelWorkers) {
  ASSERT_SERVIDORES();
  const std::string consulta = "SELECT count(*) FROM grande WHERE kwx_valido('cpf', cpf)";
  const std::string serial =
      valor("CREATE TABLE grande (id int, cpf text); INSERT INTO grande " + cpfs(200000) +
            "; VACUUM ANALYZE grande; SET max_parallel_workers_per_gather = 0;" + consulta);
  const std::string paralelo =
      "SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0; SET min_parallel_table_scan_size = 0;"
      "SET max_parallel_workers_per_gather = 2;";
  const std::string plano = valor(paralelo + "EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF) " + consulta);
  EXPECT_NE(plano.find("Gather"), std::string::npos) << plano;
  EXPECT_NE(plano.find("Parallel Seq Scan on grande"), std::string::npos) << plano;
  EXPECT_NE(plano.find("Filter: kwx_valido('cpf'::text, cpf)"), std::string::npos) << plano;
  EXPECT_NE(plano.find("Workers Launched: 2"), std::string::npos) << plano;
  EXPECT_EQ(valor(paralelo + consulta), serial);
  EXPECT_GT(std::stoi(serial), 0);
  EXPECT_LT(std::stoi(serial), 200000);
}

// A table partitioned across both servers through postgres_fdw: with kwx in
// the foreign servers' `extensions`, the filter and the count run on each
// shard, and the sum of their counts is the one server's answer.
TEST(PostgreSqlExtension, ShardsRunTheFilterAndTheCount) {
  ASSERT_SERVIDORES();
  const std::string tabela = "CREATE TABLE cliente (loja int, id int, cpf text)";
  for (const char* nome : {"um", "dois"}) {
    RunResult r = servidores->psql(nome, "CREATE DATABASE loja");
    ASSERT_EQ(r.status, 0) << r.err;
    r = servidores->psql(nome, "CREATE EXTENSION kwx;" + tabela, "loja");
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // The coordinator, in a database of its own on server um.
  std::string central =
      "CREATE EXTENSION kwx; CREATE EXTENSION postgres_fdw;" + tabela + " PARTITION BY LIST (loja);";
  for (const char* n : {"1", "2"}) {
    const std::string loja = std::string("loja") + n;
    central += "CREATE SERVER " + loja + " FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host '" +
               servidores->socket(*n == '1' ? "um" : "dois") + "', dbname 'loja', extensions 'kwx');" +
               "CREATE USER MAPPING FOR CURRENT_USER SERVER " + loja + " OPTIONS (user 'kwx');" +
               "CREATE FOREIGN TABLE cliente_" + n + " PARTITION OF cliente FOR VALUES IN (" + n +
               ") SERVER " + loja + " OPTIONS (table_name 'cliente');";
  }
  // Rows written through the coordinator land on the shards; a plain copy is
  // the one-server answer.
  central += "INSERT INTO cliente SELECT 1 + i % 2, i, cpf FROM (" + cpfs(20000) + ") c (i, cpf);" +
             "CREATE TABLE cliente_local AS SELECT * FROM cliente;";
  ASSERT_EQ(valor("CREATE DATABASE central"), "");
  ASSERT_EQ(valor(central + "SELECT count(*) FROM cliente_local", "central"), "20000");
  EXPECT_EQ(servidores->psql("dois", "SELECT count(*) FROM cliente", "loja").out, "10000\n");

  const std::string porLoja =
      "SET enable_partitionwise_aggregate = on;"
      "SELECT sum(n) FROM (SELECT loja, count(*) n FROM cliente WHERE kwx_valido('cpf', cpf) GROUP BY loja) "
      "t";
  const std::string explica =
      std::string(porLoja).insert(porLoja.find("SELECT"), "EXPLAIN (VERBOSE, COSTS OFF) ");
  const std::string plano = valor(explica, "central");
  EXPECT_EQ(ocorrencias(plano, "Foreign Scan"), 2u) << plano;
  EXPECT_EQ(ocorrencias(plano,
                        "Remote SQL: SELECT loja, count(*) FROM public.cliente WHERE "
                        "(public.kwx_valido('cpf'::text, cpf)) GROUP BY 1"),
            2u)
      << plano;
  const std::string soma = valor(porLoja, "central");
  EXPECT_EQ(soma, valor("SELECT count(*) FROM cliente_local WHERE kwx_valido('cpf', cpf)", "central"));
  EXPECT_GT(std::stoi(soma), 0);

  // Without kwx in its `extensions`, a shard sends every row back to be
  // filtered on the coordinator.
  const std::string sem = valor("ALTER SERVER loja2 OPTIONS (DROP extensions);" + explica, "central");
  EXPECT_EQ(ocorrencias(sem, "kwx_valido('cpf'::text, cpf)) GROUP BY 1"), 1u) << sem;
  EXPECT_EQ(ocorrencias(sem, "Remote SQL: SELECT loja, cpf FROM public.cliente"), 1u) << sem;
}

}  // namespace
