/*
 * These tests cover the Pix payload library directly, with neither the command nor the widgets:
 * the CRC, reading with LePix, building with GeraPix, key classification and text normalisation.
 * Reading fills a PixLido with a verdict, a reason, the fields, the key kind, the amount and the
 * CRC. Building turns a CamposPix into a PixGerado whose payload is empty in every case below
 * where the reason is not. Round trips go both ways: the manual's code is read and rebuilt byte
 * for byte, and built fields are read back. The helpers campo and comCrc assemble raw payloads
 * with a correct CRC, so each invalid case fails only on the rule it targets.
 */
#include "pix/pix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace kwx {
namespace {

// The static code of the Central Bank's manual: a random key, no amount.
constexpr std::string_view kManual =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
    "Tal"
    "6008BRASILIA62070503***63041D3D";

TEST(Pix, CrcIsCcittFalse) {
  EXPECT_EQ(Crc16Pix("123456789"), 0x29B1);  // the catalogue's check value
  // The CRC covers everything before the last four hex digits, including the 6304 that opens field
  // 63, and gives the 1D3D the payload ends with.
  EXPECT_EQ(Crc16Pix(kManual.substr(0, kManual.size() - 4)), 0x1D3D);
}

// With no field 54 the amount reads back empty, and the CRC is kept as four hex characters.
// GeraPix from the fields read must reproduce the input exactly, field order included.
TEST(Pix, TheManualsCodeIsReadAndWrittenAgainByteForByte) {
  const PixLido lido = LePix(kManual);
  ASSERT_TRUE(lido.valido) << lido.motivo;
  EXPECT_EQ(lido.campos.chave, "123e4567-e12b-12d1-a456-426655440000");
  EXPECT_EQ(lido.tipoChave, TipoChavePix::aleatoria);
  EXPECT_EQ(lido.campos.nome, "Fulano de Tal");
  EXPECT_EQ(lido.campos.cidade, "BRASILIA");
  EXPECT_EQ(lido.campos.txid, "***");
  EXPECT_EQ(lido.valor, "");
  EXPECT_FALSE(lido.campos.unico);
  EXPECT_EQ(lido.crc, "1D3D");
  const PixGerado gerado = GeraPix(lido.campos);
  EXPECT_EQ(gerado.motivo, "");
  EXPECT_EQ(gerado.payload, kManual);
}

// Built, then read: 1250 centavos come back as 12.50, the accents are stripped on building, and
// unico writes field 01 as 12.
TEST(Pix, EveryFieldComesBack) {
  CamposPix c;
  c.chave = "+5561912345678";
  c.descricao = "Pedido 123";
  c.nome = "Açougue São João";
  c.cidade = "São Paulo";
  c.cep = "01310100";
  c.txid = "PEDIDO123";
  c.centavos = 1250;
  c.unico = true;
  const PixGerado g = GeraPix(c);
  ASSERT_EQ(g.motivo, "");
  const PixLido l = LePix(g.payload);
  ASSERT_TRUE(l.valido) << l.motivo;
  EXPECT_EQ(l.tipoChave, TipoChavePix::telefone);
  EXPECT_EQ(l.campos.chave, c.chave);
  EXPECT_EQ(l.campos.descricao, "Pedido 123");
  EXPECT_EQ(l.campos.nome, "Acougue Sao Joao");
  EXPECT_EQ(l.campos.cidade, "Sao Paulo");
  EXPECT_EQ(l.campos.cep, "01310100");
  EXPECT_EQ(l.campos.txid, "PEDIDO123");
  EXPECT_EQ(l.valor, "12.50");
  EXPECT_TRUE(l.campos.unico);
  EXPECT_NE(g.payload.find("010212"), std::string::npos);

  // A dynamic code carries a url in place of a key, and reading it gives the kind nenhuma.
  CamposPix dinamico;
  dinamico.url = "pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25";
  dinamico.nome = "Loja";
  dinamico.cidade = "Recife";
  const PixLido d = LePix(GeraPix(dinamico).payload);
  ASSERT_TRUE(d.valido) << d.motivo;
  EXPECT_EQ(d.campos.url, dinamico.url);
  EXPECT_EQ(d.tipoChave, TipoChavePix::nenhuma);
}

// CPF and CNPJ must pass their check digits and be written bare, and a CNPJ may contain letters.
// An email is refused without a dot in its domain or with a space, a phone needs +55, and a random
// key needs its hyphens.
TEST(Pix, EachKeyByItsOwnRule) {
  const struct {
    const char* chave;
    TipoChavePix tipo;
  } rows[] = {
      {"12345678909", TipoChavePix::cpf},
      {"12345678900", TipoChavePix::nenhuma},     // wrong check digits
      {"123.456.789-09", TipoChavePix::nenhuma},  // written bare only
      {"11222333000181", TipoChavePix::cnpj},
      {"12ABC34501DE35", TipoChavePix::cnpj},  // alphanumeric
      {"11222333000182", TipoChavePix::nenhuma},
      {"fulano@example.com", TipoChavePix::email},
      {"fulano@example", TipoChavePix::nenhuma},
      {"fu lano@example.com", TipoChavePix::nenhuma},
      {"+5561912345678", TipoChavePix::telefone},
      {"+556132345678", TipoChavePix::telefone},
      {"61912345678", TipoChavePix::nenhuma},  // a phone needs +55
      {"+1 2025550123", TipoChavePix::nenhuma},
      {"123e4567-e12b-12d1-a456-426655440000", TipoChavePix::aleatoria},
      {"123e4567e12b12d1a456426655440000", TipoChavePix::nenhuma},
      {"", TipoChavePix::nenhuma},
  };
  for (const auto& r : rows) EXPECT_EQ(TipoDaChavePix(r.chave), r.tipo) << r.chave;
}

TEST(Pix, AnInvalidPayloadSaysTheFirstRuleItBreaks) {
  const std::string manual(kManual);
  // Replaces one substring, recomputes the CRC over the new text up to and including 6304, and
  // swaps it in for the old four digits, so only the replaced field can be at fault.
  auto trocado = [&](std::string_view de, std::string_view para) {
    std::string s = manual;
    s.replace(s.find(de), de.size(), para);
    return s.substr(0, s.size() - 4) + [&] {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%04X", unsigned(Crc16Pix(s.substr(0, s.size() - 4))));
      return std::string(buf);
    }();
  };
  // The reasons are compared in full. For the overrun row, the payload has 28 characters: after
  // 000201 and the id and length 2699, 18 remain, fewer than the 99 claimed.
  const struct {
    std::string payload;
    const char* motivo;
  } rows[] = {
      {manual.substr(0, manual.size() - 1) + "E", "CRC 1D3E, expected 1D3D"},
      {manual.substr(0, manual.size() - 8), "the payload must end with field 63, the CRC, of 4 hex digits"},
      {"000201265", "a field must begin with a two-digit id and a two-digit length: '265'"},
      {"00020126990014br.gov.bcb.pix", "field 26: length 99 overruns the payload (18 characters left)"},
      {trocado("5913Fulano de Tal", ""), "field 59 (name) must hold 1 to 25 characters"},
      {trocado("5802BR", "5802US"), "field 58 (country) must be BR"},
      {trocado("5303986", "5303840"), "field 53 (currency) must be 986"},
      {trocado("0014br.gov.bcb.pix", "0014br.gov.bcb.xxx"),
       "field 26 must begin with 00 holding br.gov.bcb.pix"},
      {trocado("62070503***", "62070503*A*"),
       "field 62 must hold 05, the transaction id: 1 to 25 letters and digits, or ***"},
      {trocado("000201", "000202"), "the payload must begin with field 00 (payload format) holding 01"},
  };
  for (const auto& r : rows) {
    const PixLido l = LePix(r.payload);
    EXPECT_FALSE(l.valido) << r.payload;
    EXPECT_EQ(l.motivo, r.motivo) << r.payload;
  }
}

// id, two-digit length, value.
std::string campo(std::string_view id, std::string_view valor) {
  char n[4];
  std::snprintf(n, sizeof n, "%02zu", valor.size());
  return std::string(id) + n + std::string(valor);
}

// The fields, then field 63 with their CRC.
std::string comCrc(std::string semCrc) {
  // Field 63's id and length go in before the CRC is computed because the CRC covers them. The
  // result is appended as four uppercase hex digits.
  semCrc += "6304";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", unsigned(Crc16Pix(semCrc)));
  return semCrc + buf;
}

// A payload whose reader could take one value for another, or which would
// print bytes that drive a terminal, is invalid, whatever its CRC says.
TEST(Pix, PayloadsThatCouldReadAsSomethingElseAreInvalid) {
  // A merchant account with the Pix domain in subfield 00 and a CPF key in subfield 01.
  const std::string conta = campo("00", "br.gov.bcb.pix") + campo("01", "12345678909");
  // The fields follow the manual's order, with the amount and any extra field placed as shown and
  // the CRC recomputed, so each row breaks exactly one rule.
  const auto payload = [&](std::string_view conta26, std::string_view valor, std::string_view nome,
                           std::string_view extra = "") {
    return comCrc(campo("00", "01") + campo("26", conta26) + "52040000" + "5303986" + std::string(valor) +
                  "5802BR" + campo("59", nome) + campo("60", "Brasilia") + campo("62", campo("05", "***")) +
                  std::string(extra));
  };
  // The baseline with an amount is valid, so every failure below comes from the row's own change.
  ASSERT_TRUE(LePix(payload(conta, campo("54", "1.00"), "Fulano")).valido);
  // Positions count bytes from 1 within the field's value. In field 26 the 0x1B is at 24, after
  // the 18 characters of subfield 00, the 4 of 0108 and the a. A two-byte C1 control is named by
  // its code point at its first byte. The row padded past 512 is refused for its length, not its
  // CRC.
  const struct {
    std::string payload;
    const char* motivo;
  } rows[] = {
      {payload(conta, campo("54", "1.00") + campo("54", "9999.00"), "Fulano"),
       "field 54 appears twice ('1.00', then '9999.00')"},
      {payload(conta + campo("01", "11144477735"), "", "Fulano"),
       "in field 26: field 01 appears twice ('12345678909', then '11144477735')"},
      {payload(conta, "", "Fulano", campo("62", campo("05", "PEDIDO1"))),
       "field 62 appears twice ('0503***', then '0507PEDIDO1')"},
      {payload(conta, "", "Fu\x1b[2Jlano"), "field 59: in its value, control character 0x1B at 3"},
      {payload(conta, "", "Fulano\rXX"), "field 59: in its value, control character 0x0D at 7"},
      {payload(conta, "", std::string("Ful\0ano", 7)), "field 59: in its value, control character 0x00 at 4"},
      {payload(conta, "", "Fulano\x7f"), "field 59: in its value, control character 0x7F at 7"},
      {payload(conta, "", "Fu\xc2\x9blano"), "field 59: in its value, control character U+009B at 3"},
      {payload(conta, "", "Jo\xe3o"), "field 59: in its value, byte 0xE3 at 3 is not UTF-8"},
      {payload(conta, "", "Jo\xc3"), "field 59: in its value, byte 0xC3 at 3 is not UTF-8"},
      {payload(campo("00", "br.gov.bcb.pix") + campo("01", "a\x1b@b.com"), "", "Fulano"),
       "field 26: in its value, control character 0x1B at 24"},
      {payload(conta, "", "Fulano") + std::string(kMaxPayloadPix, '0'),
       "the payload is longer than 512 characters, the most a BR Code holds"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.motivo);
    const PixLido l = LePix(r.payload);
    EXPECT_FALSE(l.valido);
    EXPECT_EQ(l.motivo, r.motivo);
  }
  // Accented letters in well-formed UTF-8, as some payloads carry them, are read.
  const PixLido acentos = LePix(payload(conta, "", "Padaria São João"));
  EXPECT_TRUE(acentos.valido) << acentos.motivo;
  // Valid UTF-8 in a payload that is read is kept as it is; only building strips accents.
  EXPECT_EQ(acentos.campos.nome, "Padaria São João");
}

// Each row changes one field of a valid base. The check is only that the reason starts with the
// row's text.
TEST(Pix, FieldsThatDoNotFitAreRefusedWithTheReason) {
  CamposPix base;
  base.chave = "12345678909";
  base.nome = "Fulano";
  base.cidade = "Brasilia";
  ASSERT_EQ(GeraPix(base).motivo, "");
  // A name made only of € normalises to nothing and is refused as empty. The description limit
  // follows the key or url length: 11 + 62, 36 + 37 and 70 + 3 all make 73. That is what field
  // 26's 99 characters leave after the 18 of subfield 00 and 4 each for the id and length of the
  // key or url and of the description.
  const struct {
    void (*muda)(CamposPix&);
    const char* inicio;
  } rows[] = {
      {[](CamposPix& c) { c.chave = "12345678900"; }, "the key '12345678900' is no CPF"},
      {[](CamposPix& c) { c.url = "x.example.com/1"; }, "give a key or the url"},
      {[](CamposPix& c) { c.nome = std::string(26, 'a'); }, "the name must have 1 to 25"},
      {[](CamposPix& c) { c.nome = "\xe2\x82\xac"; },
       "the name must have 1 to 25"},  // nothing left of a euro sign
      {[](CamposPix& c) { c.cidade = "Sao Jose dos Campos"; }, "the city must have 1 to 15"},
      {[](CamposPix& c) { c.txid = "PEDIDO-1"; }, "the txid must be"},
      {[](CamposPix& c) { c.cep = "0131010"; }, "the postal code must have 8 digits"},
      {[](CamposPix& c) { c.centavos = 0; }, "the amount must be more than 0"},
      {[](CamposPix& c) { c.centavos = 1'000'000'000'000; }, "the amount must be more than 0"},
      {[](CamposPix& c) { c.descricao = std::string(63, 'd'); },
       "the description has 63 characters; with this key it may have at most 62"},
      {[](CamposPix& c) { c.descricao = std::string(120, 'd'); },
       "the description has 120 characters; with this key it may have at most 62"},
      {[](CamposPix& c) {
         c.chave.clear();
         c.url = std::string(70, 'u');
         c.descricao = "dddd";
       },
       "the description has 4 characters; with this url it may have at most 3"},
      {[](CamposPix& c) { c.nome = "Jo\xe3o"; },
       "the name: byte 0xE3 at 3 is not UTF-8; expected UTF-8 text without control characters"},
      {[](CamposPix& c) { c.cidade = "Bras\xedlia"; }, "the city: byte 0xED at 5 is not UTF-8"},
      {[](CamposPix& c) { c.cidade = "A\x1b[2J"; }, "the city: control character 0x1B at 2"},
      {[](CamposPix& c) { c.descricao = "P\xe3o"; }, "the description: byte 0xE3 at 2"},
      {[](CamposPix& c) { c.chave = "jo\xe3o@exemplo.com"; }, "the key: byte 0xE3 at 3"},
      {[](CamposPix& c) { c.chave = "a\x7f@b.com"; }, "the key: control character 0x7F at 2"},
      {[](CamposPix& c) { c.txid = "A\tB"; }, "the txid: control character 0x09 at 2"},
      {[](CamposPix& c) {
         c.chave.clear();
         c.url = "pix.example.com/\xc2\x85";
       },
       "the url: control character U+0085 at 17"},
  };
  for (const auto& r : rows) {
    CamposPix c = base;
    r.muda(c);
    const PixGerado g = GeraPix(c);
    EXPECT_EQ(g.payload, "");
    // rfind at position 0 returns 0 only when motivo starts with inicio.
    EXPECT_EQ(g.motivo.rfind(r.inicio, 0), 0u) << g.motivo;
  }
  // Up to the limit, the description is written.
  for (const auto& [chave, limite] :
       {std::pair{"12345678909", 62}, {"123e4567-e12b-12d1-a456-426655440000", 37}}) {
    CamposPix c = base;
    c.chave = chave;
    c.descricao = std::string(size_t(limite), 'd');
    const PixGerado g = GeraPix(c);
    EXPECT_EQ(g.motivo, "");
    EXPECT_EQ(LePix(g.payload).campos.descricao, c.descricao);
  }
}

// Normalisation trims surrounding spaces, removes accents, and drops the tab, Æ and €, which have
// no plain letter.
TEST(Pix, NamesAndCitiesLoseTheirAccents) {
  EXPECT_EQ(NormalizaTextoPix("São Paulo"), "Sao Paulo");
  EXPECT_EQ(NormalizaTextoPix("  AÇAÍ & Cia  "), "ACAI & Cia");
  EXPECT_EQ(NormalizaTextoPix("Müller\tÆ€"), "Muller");
}

}  // namespace
}  // namespace kwx
