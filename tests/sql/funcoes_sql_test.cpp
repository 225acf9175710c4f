// kwx::RegistraFuncoesSql on Qt's SQLite connections.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "sql/FuncoesSql.h"

namespace {

// Each test gets its own in-memory SQLite connection named "funcoes", opened in SetUp and removed
// in TearDown, so tests never share tables or registered functions.
class FuncoesSql : public ::testing::Test {
 protected:
  void SetUp() override {
    db = QSqlDatabase::addDatabase("QSQLITE", "funcoes");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
  }
  void TearDown() override {
    // The handle is released before removeDatabase because Qt warns, and ends the connection's
    // queries, when a connection is removed while a QSqlDatabase still refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("funcoes");
  }
  // The query's single value, or its error text.
  QVariant valor(const QString& sql, QString* erro = nullptr) {
    QSqlQuery q(db);
    // A failed exec and a query with no row both return an invalid QVariant. Only in those cases
    // is erro written, so a successful call leaves the caller's text as it was.
    if (!q.exec(sql) || !q.next()) {
      if (erro) *erro = q.lastError().text();
      return {};
    }
    return q.value(0);
  }
  QSqlDatabase db;
};

TEST_F(FuncoesSql, RegisteredFunctionsAnswerQueries) {
  QString erro;
  // The functions must be registered before any query below names them.
  ASSERT_TRUE(kwx::RegistraFuncoesSql(db, &erro)) << erro.toStdString();
  EXPECT_TRUE(erro.isEmpty());
  EXPECT_EQ(valor("SELECT kwx_valido('cpf', '123.456.789-09')").toInt(), 1);
  EXPECT_EQ(valor("SELECT kwx_valido('cpf', '123.456.789-00')").toInt(), 0);
  EXPECT_EQ(valor("SELECT kwx_motivo('cpf', '12345678900')").toString(), "check digits 00, expected 09");
  EXPECT_EQ(valor("SELECT kwx_formata('cnpj', '11222333000181')").toString(), "11.222.333/0001-81");
  EXPECT_EQ(valor("SELECT kwx_extenso('1,5')").toString(), "UM REAL E CINQUENTA CENTAVOS");
  EXPECT_EQ(valor("SELECT json_extract(kwx_pagamento('10492006506100010004200997263900989810000021403', "
                  "'2026-12-12'), '$.Vencto')")
                .toString(),
            "2022-05-10");
  EXPECT_EQ(valor("SELECT json_extract(kwx_chave('35260711222333000181550010000001231876543210'), "
                  "'$.NomeModelo')")
                .toString(),
            "NF-e");
  // A NULL argument comes back as SQL NULL, which is a null QVariant rather than 0.
  EXPECT_TRUE(valor("SELECT kwx_valido('cpf', NULL)").isNull());

  // The returned value is ignored: the failing exec fills erro, and that text is what is checked.
  valor("SELECT kwx_valido('rg', '1')", &erro);
  EXPECT_TRUE(erro.contains("unknown tipo 'rg'")) << erro.toStdString();

  QSqlQuery q(db);
  // The CHECK calls a registered function, so rows are checked by kwx_valido on every insert into
  // this table.
  ASSERT_TRUE(q.exec("CREATE TABLE cliente (cpf TEXT CHECK (kwx_valido('cpf', cpf)))"));
  EXPECT_TRUE(q.exec("INSERT INTO cliente VALUES ('11144477735')"));
  EXPECT_FALSE(q.exec("INSERT INTO cliente VALUES ('11144477736')"));
  EXPECT_TRUE(q.lastError().text().contains("CHECK constraint failed")) << q.lastError().text().toStdString();
}

TEST_F(FuncoesSql, RefusesWhatIsNoOpenSqliteConnection) {
  QString erro;
  // Closes the SetUp connection. TearDown still removes it by name.
  db.close();
  EXPECT_FALSE(kwx::RegistraFuncoesSql(db, &erro));
  EXPECT_TRUE(erro.contains("open connection")) << erro.toStdString();

  // This connection is never opened, yet the expected message names its driver.
  QSqlDatabase outra = QSqlDatabase::addDatabase("QPSQL", "outra");
  EXPECT_FALSE(kwx::RegistraFuncoesSql(outra, &erro));
  EXPECT_TRUE(erro.contains("QSQLITE connection, not QPSQL")) << erro.toStdString();
  // Released before removal for the same reason as in TearDown.
  outra = QSqlDatabase();
  QSqlDatabase::removeDatabase("outra");
}

}  // namespace
