// kwx pix, run as a user runs it.
#include <gtest/gtest.h>

#include <string>

#include "support/run.h"

namespace {

using kwx::test::kwx;

constexpr const char* kManual =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
    "Tal"
    "6008BRASILIA62070503***63041D3D";

TEST(PixCli, BuildsThePayloadAndReadsItBack) {
  const auto built = kwx({"pix", "--chave", "123e4567-e12b-12d1-a456-426655440000", "--nome", "Fulano de Tal",
                          "--cidade", "BRASILIA"});
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.out, std::string(kManual) + "\n");

  const auto json = kwx({"pix", "--chave", "12345678909", "--nome", "Açougue São João", "--cidade",
                         "São Paulo", "--valor", "1.234,56", "--txid", "PEDIDO1", "--unico", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  for (const char* part : {"\"Valido\":true", "\"TipoChave\":\"cpf\"", "\"Nome\":\"Acougue Sao Joao\"",
                           "\"Cidade\":\"Sao Paulo\"", "\"Valor\":\"1234.56\"", "\"TxId\":\"PEDIDO1\""})
    EXPECT_NE(json.out.find(part), std::string::npos) << part << " in " << json.out;

  const auto read = kwx({"pix", "--ler", kManual});
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(
      read.out,
      "valid: Chave 123e4567-e12b-12d1-a456-426655440000 (aleatoria), Nome Fulano de Tal, Cidade BRASILIA, "
      "TxId ***\n");
}

TEST(PixCli, InvalidPayloadsAndFieldsThatDoNotFit) {
  std::string wrong = kManual;
  wrong.back() = 'E';
  const auto one = kwx({"pix", "--ler", wrong});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.out, "invalid (CRC 1D3E, expected 1D3D)\n");
  EXPECT_EQ(one.err, "kwx pix: the payload is not valid: CRC 1D3E, expected 1D3D\n");

  const auto batch = kwx({"pix", "--ler", "-"}, std::string(kManual) + "\n" + wrong + "\n");
  EXPECT_EQ(batch.status, 0);
  EXPECT_EQ(batch.out.substr(batch.out.find('\n') + 1), "invalid (CRC 1D3E, expected 1D3D)\n");

  const auto key = kwx({"pix", "--chave", "12345678900", "--nome", "A", "--cidade", "B"});
  EXPECT_EQ(key.status, 1);
  EXPECT_EQ(key.out, "");
  EXPECT_NE(key.err.find("the key '12345678900' is no CPF"), std::string::npos) << key.err;

  for (const std::vector<std::string>& usage :
       {std::vector<std::string>{"pix", "--chave", "12345678909"},
        {"pix", "--ler"},
        {"pix", "--ler", "x", "--nome", "a"},
        {"pix", "--chave", "12345678909", "--nome", "a", "--cidade", "b", "--valor", "doze"}}) {
    const auto r = kwx(usage);
    EXPECT_EQ(r.status, 2) << r.err;
  }
}

}  // namespace
