// kwx relatorio registers the kwx_ functions on its connection: a query may
// keep only the records whose number is valid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run.h"

namespace {

using kwx::test::findProgram;
using kwx::test::kwx;
using kwx::test::run;
using kwx::test::tempPath;

TEST(RelatorioSql, WhereKwxValidoPrintsOnlyTheValidRecords) {
  const std::string python = findProgram("python3"), pdftotext = findProgram("pdftotext");
  if (python.empty() || pdftotext.empty()) GTEST_SKIP() << "needs python3 and pdftotext";
  const std::string db = tempPath("relatorio-kwx-valido.sqlite");
  std::filesystem::remove(db);
  // Written by Python's sqlite3, which knows no kwx_ function.
  ASSERT_EQ(
      run({python, "-c",
           "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.executescript(sys.argv[2]); c.commit()", db,
           "CREATE TABLE cliente (nome TEXT, cpf TEXT);"
           "INSERT INTO cliente VALUES ('Ana', '123.456.789-09'), ('Bia', '123.456.789-00'),"
           "('Caio', '11144477735'), ('Davi', NULL), ('Eva', '1114447773')"})
          .status,
      0);
  const std::string pdf = tempPath("relatorio-kwx-valido.pdf");
  const auto r = kwx({"relatorio", "--db", db, "--sql", "SELECT * FROM cliente WHERE kwx_valido('cpf', cpf)",
                      "--campo", "cpf", "--texto", "nome", "-o", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("2/2 records"), std::string::npos) << r.err;
  const auto texto = run({pdftotext, pdf, "-"});
  ASSERT_EQ(texto.status, 0);
  for (const char* nome : {"Ana", "Caio"}) EXPECT_NE(texto.out.find(nome), std::string::npos) << texto.out;
  for (const char* nome : {"Bia", "Davi", "Eva"})
    EXPECT_EQ(texto.out.find(nome), std::string::npos) << texto.out;

  // An unknown kind stops the report with SQLite's error.
  const auto erro = kwx({"relatorio", "--db", db, "--sql",
                         "SELECT * FROM cliente WHERE kwx_valido('rg', cpf)", "--campo", "cpf", "-o", pdf});
  EXPECT_EQ(erro.status, 2);
  EXPECT_NE(erro.err.find("unknown tipo 'rg'"), std::string::npos) << erro.err;
}

}  // namespace
