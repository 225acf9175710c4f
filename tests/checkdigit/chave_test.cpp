// Fiscal document access keys: reading field by field, the reason an invalid
// key gives, and building a key from its fields.
#include "checkdigit/chave.h"

#include <gtest/gtest.h>

#include <string>

#include "checkdigit/documents.h"

namespace kwx {
namespace {

// The published example key; its check digit is 0.
constexpr const char* kExemplo = "35260711222333000181550010000001231876543210";

TEST(Chave, PublishedExampleReadsFieldByField) {
  // The blanks between groups are dropped before the fields are cut.
  const ChaveAcesso c = LeChave("3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210");
  EXPECT_TRUE(c.Valido);
  EXPECT_EQ(c.Motivo, "");
  EXPECT_EQ(c.Chave, kExemplo);
  EXPECT_EQ(c.UF, "35");
  EXPECT_EQ(c.SiglaUF, "SP");
  EXPECT_EQ(c.AnoMes, "2607");
  EXPECT_EQ(c.Emitente, "11222333000181");
  EXPECT_EQ(c.TipoEmitente, "cnpj");
  EXPECT_EQ(c.Modelo, "55");
  EXPECT_EQ(c.NomeModelo, "NF-e");
  EXPECT_EQ(c.Serie, "001");
  EXPECT_EQ(c.Numero, "000000123");
  EXPECT_EQ(c.TipoEmissao, "1");
  EXPECT_EQ(c.Codigo, "87654321");
  EXPECT_EQ(c.DV, "0");
}

// The issuer: an alphanumeric CNPJ, a CPF written 000 + its digits, and a
// CNPJ beginning with 000 that is no CPF.
TEST(Chave, Issuer) {
  struct Caso {
    const char* chave;
    const char* emitente;
    const char* tipo;
  };
  // Lowercase issuer letters read back uppercased. The CPF key's issuer 00012345678909 comes back
  // as its 11 digits. The last issuer keeps its leading zeros as a CNPJ.
  const Caso casos[] = {
      {"35260712ABC34501DE35550010000001231876543210", "12ABC34501DE35", "cnpj"},
      {"35260712abc34501de35550010000001231876543210", "12ABC34501DE35", "cnpj"},
      {"43120100012345678909570010000000015000000011", "12345678909", "cpf"},
      {"53120100000000000191650010000000019123456782", "00000000000191", "cnpj"},
  };
  for (const Caso& c : casos) {
    const ChaveAcesso k = LeChave(c.chave);
    EXPECT_TRUE(k.Valido) << c.chave << ": " << k.Motivo;
    EXPECT_EQ(k.Emitente, c.emitente) << c.chave;
    EXPECT_EQ(k.TipoEmitente, c.tipo) << c.chave;
  }
}

TEST(Chave, InvalidKeysGiveTheirReason) {
  struct Caso {
    const char* chave;
    const char* motivo;
  };
  // Positions in the reasons are 1-based. Position 12 accepts a capital letter, while positions 1,
  // 19, 21 and 44 want a digit. Length is counted in bytes: the last row is 11 digits plus a
  // two-byte character, so 13. The swapped-digits row is caught too.
  const Caso casos[] = {
      {"", "no characters, expected 44"},
      {"3526071122233300018155001000000123187654321", "43 characters, expected 44"},
      {"352607112223330001815500100000012318765432100", "45 characters, expected 44"},
      {"35260711222333000181550010000001231876543211", "check digit 1, expected 0"},
      {"35260711222333000181550010000001231876543822", "check digit 2, expected 1"},  // two digits swapped
      {"99260711222333000181550010000001231876543210", "unknown state code 99"},
      {"20260711222333000181550010000001231876543210", "unknown state code 20"},
      {"35261311222333000181550010000001231876543210", "month 13, expected 01-12"},
      {"35260011222333000181550010000001231876543210", "month 00, expected 01-12"},
      {"35260711222333000181560010000001231876543210",
       "unknown model 56, expected 55, 57, 58, 62, 63, 65, 66 or 67"},
      {"35260711222333000181550010000001238876543210",
       "emission type 8 is not allowed for NF-e, expected 1-7 or 9"},
      {"35260711222333000181570010000001232876543210",
       "emission type 2 is not allowed for CT-e, expected 1, 3, 4, 5, 7 or 8"},
      {"35260711222333000181670010000001233876543210",
       "emission type 3 is not allowed for CT-e OS, expected 1, 5, 7 or 8"},
      {"35260711222333000181580010000001235876543210",
       "emission type 5 is not allowed for MDF-e, expected 1 or 2"},
      {"3526071122233300018155001000000123187654321X", "'X' at position 44, expected a digit"},
      {"A5260711222333000181550010000001231876543210", "'A' at position 1, expected a digit"},
      {"35260711222333000181A50010000001231876543210", "'A' at position 21, expected a digit"},
      {"352607112223330001#1550010000001231876543210", "'#' at position 19, expected a digit"},
      {"35260711222#33000181550010000001231876543210",
       "'#' at position 12, expected a digit or a capital letter"},
      {"35260711222\xC3\x89", "13 characters, expected 44"},
  };
  for (const Caso& c : casos) {
    const ChaveAcesso k = LeChave(c.chave);
    EXPECT_FALSE(k.Valido) << c.chave;
    EXPECT_EQ(k.Motivo, c.motivo) << c.chave;
  }
  // The literal is split so that the escaped zero byte does not swallow the following 0 as an
  // octal digit. The explicit length 44 keeps the embedded zero byte in the string.
  const ChaveAcesso nul =
      LeChave(std::string("352607112223330001815500100000012318765432\0"
                          "0",
                          44));
  // A byte that cannot be printed is shown in hex in the reason.
  EXPECT_EQ(nul.Motivo, "byte 0x00 at position 43, expected a digit");
}

// Fields are cut whenever there are 44 characters, valid or not.
TEST(Chave, FieldsOfAnInvalidKey) {
  // This key breaks the state, month, model and emission-type rules at once. Its fields are still
  // cut, and unknown codes give empty names.
  const ChaveAcesso k = LeChave("99261311222333000181560010000001238876543219");
  EXPECT_FALSE(k.Valido);
  EXPECT_EQ(k.UF, "99");
  EXPECT_EQ(k.SiglaUF, "");
  EXPECT_EQ(k.Modelo, "56");
  EXPECT_EQ(k.NomeModelo, "");
  EXPECT_EQ(k.DV, "9");
  // Below 44 characters the raw input is kept in Chave, but no field is cut.
  const ChaveAcesso curta = LeChave("3526");
  EXPECT_EQ(curta.Chave, "3526");
  EXPECT_EQ(curta.UF, "");
}

// Every single-digit change of a valid key is caught when its check digit is
// 2-9: each of those stands for one remainder (0 stands for remainders 0 and
// 1, so the published example, whose digit is 0, lets some changes through).
TEST(Chave, EveryDigitChangeIsCaught) {
  // A valid key whose check digit is 8, so every single-digit change must be caught.
  const std::string k = "35260711222333000181550010000001231876543228";
  ASSERT_TRUE(LeChave(k).Valido);
  // Each of the 44 positions is tried with each of the 9 other digits, and every result must read
  // as invalid.
  for (std::size_t i = 0; i < k.size(); ++i) {
    for (char c = '0'; c <= '9'; ++c) {
      if (c == k[i]) continue;
      std::string outra = k;
      outra[i] = c;
      EXPECT_FALSE(LeChave(outra).Valido) << outra;
    }
  }
}

// Every model and emission type it allows builds a key that reads back field
// by field; UF by its abbreviation, short numbers padded.
TEST(Chave, BuildThenReadRoundTrips) {
  struct Modelo {
    const char* codigo;
    const char* nome;
    const char* emissoes;
  };
  // Each model with the emission types it allows, one character per type. The loop below walks
  // them up to the terminating zero.
  const Modelo modelos[] = {{"55", "NF-e", "12345679"}, {"65", "NFC-e", "12345679"}, {"57", "CT-e", "134578"},
                            {"67", "CT-e OS", "1578"},  {"58", "MDF-e", "12"},       {"63", "BP-e", "12"},
                            {"66", "NF3e", "12"},       {"62", "NFCom", "12"}};
  // A CNPJ, an alphanumeric CNPJ and a CPF, all written with punctuation that MontaChave must
  // strip.
  const char* emitentes[] = {"11.222.333/0001-81", "12.ABC.345/01DE-35", "123.456.789-09"};
  for (const Modelo& m : modelos) {
    for (const char* e = m.emissoes; *e; ++e) {
      for (const char* emitente : emitentes) {
        const std::string emissao(1, *e);
        // Fields in order: UF, AnoMes, Emitente, Modelo, Serie, Numero, TipoEmissao, Codigo. Short
        // numeric fields are padded with leading zeros.
        const ChaveAcesso k = MontaChave({"RS", "2512", emitente, m.codigo, "7", "123456", emissao, "42"});
        SCOPED_TRACE(k.Chave);
        ASSERT_TRUE(k.Valido) << k.Motivo;
        ASSERT_EQ(k.Chave.size(), 44u);
        const ChaveAcesso lida = LeChave(k.Chave);
        EXPECT_TRUE(lida.Valido);
        // The abbreviation RS is written into the key as its code 43.
        EXPECT_EQ(lida.UF, "43");
        EXPECT_EQ(lida.SiglaUF, "RS");
        EXPECT_EQ(lida.AnoMes, "2512");
        EXPECT_EQ(lida.Modelo, m.codigo);
        EXPECT_EQ(lida.NomeModelo, m.nome);
        EXPECT_EQ(lida.Serie, "007");
        EXPECT_EQ(lida.Numero, "000123456");
        EXPECT_EQ(lida.TipoEmissao, emissao);
        EXPECT_EQ(lida.Codigo, "00000042");
        EXPECT_EQ(lida.DV, std::string(1, k.Chave.back()));
        // Only the CPF has a point at index 3, which tells it apart from the two CNPJs.
        const bool cpf = emitente[3] == '.';
        EXPECT_EQ(lida.TipoEmitente, cpf ? "cpf" : "cnpj");
        // A CPF reads back as its 11 digits, without the leading 000 the key stores.
        EXPECT_EQ(lida.Emitente, cpf ? "12345678909" : LimpaChave(emitente));
        // Built again from what was read, the same key.
        EXPECT_EQ(MontaChave({lida.UF, lida.AnoMes, lida.Emitente, lida.Modelo, lida.Serie, lida.Numero,
                              lida.TipoEmissao, lida.Codigo})
                      .Chave,
                  k.Chave);
      }
    }
  }
  // The published key is rebuilt from its fields; Serie 1 and Numero 123 are padded to 001 and
  // 000000123.
  EXPECT_EQ(MontaChave({"35", "2607", "11222333000181", "55", "1", "123", "1", "87654321"}).Chave, kExemplo);
}

TEST(Chave, BuildRefusesFieldsThatDoNotFit) {
  struct Caso {
    CamposChave campos;
    const char* motivo;
  };
  // Each field of the wrong size, and the unknown state, is refused before any key is written.
  const Caso casos[] = {
      {{"XX", "2607", "11222333000181", "55", "1", "1", "1", "1"}, "UF: unknown state XX"},
      {{"355", "2607", "11222333000181", "55", "1", "1", "1", "1"}, "UF: 3 characters, expected 2"},
      {{"35", "607", "11222333000181", "55", "1", "1", "1", "1"}, "AnoMes: 3 characters, expected 4"},
      {{"35", "2607", "1122233300018", "55", "1", "1", "1", "1"},
       "Emitente: 13 characters, expected 14 (CNPJ) or 11 (CPF)"},
      {{"35", "2607", "11222333000181", "55", "1234", "1", "1", "1"},
       "Serie: 4 characters, expected at most 3"},
      {{"35", "2607", "11222333000181", "55", "1", "1234567890", "1", "1"},
       "Numero: 10 characters, expected at most 9"},
      {{"35", "2607", "11222333000181", "55", "1", "1", "", "1"}, "TipoEmissao: 0 characters, expected 1"},
      {{"35", "2607", "11222333000181", "55", "1", "1", "1", "123456789"},
       "Codigo: 9 characters, expected at most 8"},
  };
  for (const Caso& c : casos) {
    const ChaveAcesso k = MontaChave(c.campos);
    EXPECT_FALSE(k.Valido);
    EXPECT_EQ(k.Motivo, c.motivo);
    EXPECT_EQ(k.Chave, "");
  }
  // Fields that fit but break a rule: the key is built, and read as invalid.
  const ChaveAcesso mes = MontaChave({"35", "2613", "11222333000181", "55", "1", "1", "1", "1"});
  EXPECT_EQ(mes.Chave.size(), 44u);
  EXPECT_EQ(mes.Motivo, "month 13, expected 01-12");
}

// The check digit weighs a letter as the alphanumeric CNPJ does: code minus 48.
TEST(Chave, LettersWeighTheirCodeMinus48) {
  // Digits computed apart, each character weighing its code minus 48.
  EXPECT_EQ(DVChave("35260712ABC34501DE3555001000000123187654321"), '0');
  // The 43 characters that come before the check digit; DVChave returns the digit as a character.
  EXPECT_EQ(DVChave("3526071122233300018155001000000123187654321"), '0');
  // Replacing DE35 in the issuer with 0001 moves the digit from 0 to 9.
  EXPECT_EQ(DVChave("35260712ABC34501000155001000000123187654321"), '9');
}

}  // namespace
}  // namespace kwx

namespace kwx {
namespace {

// The calculator's kind nfe: Dv1 is the key's check digit, and the key's own
// rules make it invalid with their reason.
TEST(ChaveNoCalculador, KindNfe) {
  struct Caso {
    const char* valor;
    const char* dados;
    char dv1;
    const char* motivo;
  };
  // Dados is the cleaned input, with blanks removed and letters uppercased. Dv1 is the digit
  // computed from the content, so the month-13 key gets 8 even though it ends in 0. Its month
  // reason is still reported instead of the check digit mismatch. The wrong-size inputs expect
  // '0'.
  const Caso casos[] = {
      {"3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210", kExemplo, '0', ""},
      {"35260712abc34501de35550010000001231876543210", "35260712ABC34501DE35550010000001231876543210", '0',
       ""},
      {"35260711222333000181550010000001231876543211", "35260711222333000181550010000001231876543211", '0',
       "check digit 1, expected 0"},
      {"35261311222333000181550010000001231876543210", "35261311222333000181550010000001231876543210", '8',
       "month 13, expected 01-12"},
      {"352607112223330001815500100000012318765432100", "352607112223330001815500100000012318765432100", '0',
       "45 characters, expected 44"},
      {"3526", "3526", '0', "4 characters, expected 44"},
  };
  for (const Caso& c : casos) {
    const ResultadoDV r = CalculaDV(TdvTipo::dvNFe, c.valor);
    EXPECT_EQ(r.Dados, c.dados);
    EXPECT_EQ(r.Dv1, c.dv1) << c.valor;
    EXPECT_EQ(r.Valido, *c.motivo == '\0') << c.valor;
    EXPECT_EQ(MotivoDV(TdvTipo::dvNFe, r), c.motivo);
  }
  // The key "nfe" selects this kind.
  EXPECT_EQ(TipoDVPorChave("nfe"), TdvTipo::dvNFe);
  // FormataDV writes the key in groups of four separated by blanks.
  EXPECT_EQ(FormataDV(TdvTipo::dvNFe, kExemplo), "3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210");
  // A Tamanho the application set shorter than a key.
  EXPECT_EQ(MotivoDV(TdvTipo::dvNFe, CalculaDV(TdvTipo::dvNFe, kExemplo, 43)), "44 characters, expected 43");
}

}  // namespace
}  // namespace kwx
