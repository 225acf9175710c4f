// Payment codes of both families read in either form: published codes, round
// trips through random valid codes, and the reason given for each fault.
#include "checkdigit/pagamento.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "arrecadacao/arrecadacao.h"
#include "checkdigit/modulo.h"

namespace kwx {
namespace {

using namespace std::chrono;

// Every call uses this fixed reference date, so factor-to-date results do not change with the day
// the tests run.
constexpr Date k2026{year{2026}, December, day{12}};

// One published code with its expected kind, both forms and its fields. The campos field is in the
// format Campos builds; valor holds the raw value digits, 10 for a bank slip and 11 for a
// collection code.
struct PublishedRow {
  const char* codigo;  // as published, formatting and all
  TipoPagamento tipo;
  const char* barra;
  const char* linha;
  const char* campos;  // bank slip: banco moeda fator; collection: segmento idmoeda empresa
  const char* valor;   // the value digits
  const char* livre;
  const char* fonte;
};

// Short names keep the kPublicados rows readable.
constexpr auto BB = TipoPagamento::BoletoBarra;
constexpr auto BL = TipoPagamento::BoletoLinha;
constexpr auto AB = TipoPagamento::ArrecadacaoBarra;
constexpr auto AL = TipoPagamento::ArrecadacaoLinha;

// Codes published as valid by public bank-slip validators' test suites and
// READMEs; the other form and the fields were checked by an independent
// calculation.
const PublishedRow kPublicados[] = {
    {"10499898100000214032006561000100040099726390", BB, "10499898100000214032006561000100040099726390",
     "10492006506100010004200997263900989810000021403", "104 9 8981", "0000021403",
     "2006561000100040099726390", "bank-slip barcode, published with its line"},
    {"10492006506100010004200997263900989810000021403", BL, "10499898100000214032006561000100040099726390",
     "10492006506100010004200997263900989810000021403", "104 9 8981", "0000021403",
     "2006561000100040099726390", "the same slip's line"},
    {"00190.00009 03455.877005 00388.938177 8 92930000009990", BL,
     "00198929300000099900000003455877000038893817", "00190000090345587700500388938177892930000009990",
     "001 9 9293", "0000009990", "0000003455877000038893817", "bank-slip line typed in groups"},
    {"75696903800002500001434301033723400014933001", BB, "75696903800002500001434301033723400014933001",
     "75691434360103372340200149330011690380000250000", "756 9 9038", "0000250000",
     "1434301033723400014933001", "general digit 6"},
    {"00191667900002434790000002656973019362470618", BB, "00191667900002434790000002656973019362470618",
     "00190000090265697301993624706185166790000243479", "001 9 6679", "0000243479",
     "0000002656973019362470618", "general digit 1"},
    {"836200000005 667800481000 180975657313 001589636081", AL,
     "83620000000667800481001809756573100158963608", "836200000005667800481000180975657313001589636081",
     "3 6 0048", "00000006678", "1001809756573100158963608", "electricity, modulus 10, typed in blocks"},
    {"83620000000667800481001809756573100158963608", AB, "83620000000667800481001809756573100158963608",
     "836200000005667800481000180975657313001589636081", "3 6 0048", "00000006678",
     "1001809756573100158963608", "the same code's barcode"},
    {"84890000000404201622018060519042958603411122", AB, "84890000000404201622018060519042958603411122",
     "848900000002404201622015806051904292586034111220", "4 8 0162", "00000004042",
     "2018060519042958603411122", "telecommunications, modulus 11"},
    {"85890000460-9 52460179160-5 60759305086-5 83148300001-0", AL,
     "85890000460524601791606075930508683148300001", "858900004609524601791605607593050865831483000010",
     "5 8 0179", "00004605246", "1606075930508683148300001", "government, modulus 11, blocks with dashes"},
    {"846300000003299902962024004101360008002006441147", AL, "84630000000299902962020041013600000200644114",
     "846300000003299902962024004101360008002006441147", "4 6 0296", "00000002999",
     "2020041013600000200644114", "telecommunications, modulus 10"},
};

// Joins three fields with single spaces, the bank-slip trio or the collection trio as chosen by
// Boleto(), to match PublishedRow::campos.
std::string Campos(const Pagamento& p) {
  if (p.Boleto()) return std::string(p.Banco()) + ' ' + std::string(p.Moeda()) + ' ' + std::string(p.Fator());
  return std::string(p.Segmento()) + ' ' + std::string(p.IDMoeda()) + ' ' + std::string(p.Empresa());
}

TEST(Pagamento, PublishedCodes) {
  for (const PublishedRow& row : kPublicados) {
    SCOPED_TRACE(row.fonte);
    // Every published code must be valid with an empty reason. Its other form and each field must
    // match the row.
    const Pagamento p = LePagamento(row.codigo, k2026);
    EXPECT_TRUE(p.Valido) << p.Motivo;
    EXPECT_EQ(p.Motivo, "");
    EXPECT_EQ(p.Tipo, row.tipo);
    EXPECT_EQ(p.CodigoBarra, row.barra);
    EXPECT_EQ(p.Linha, row.linha);
    EXPECT_EQ(Campos(p), row.campos);
    EXPECT_EQ(p.ValorDigitos(), row.valor);
    EXPECT_EQ(p.Livre(), row.livre);
  }
}

TEST(Pagamento, FieldsOfEachFamily) {
  const Pagamento boleto = LePagamento(kPublicados[0].codigo, k2026);
  // Valor() returns whole centavos, so 21403 for 214.03, and ValorEmCentavos says the digits are
  // an amount.
  EXPECT_EQ(boleto.Valor(), 21403);
  EXPECT_TRUE(boleto.ValorEmCentavos());
  EXPECT_EQ(boleto.Vencto, (Date{year{2022}, May, day{10}}));  // factor 8981
  EXPECT_EQ(boleto.Segmento(), "");
  EXPECT_EQ(boleto.Empresa(), "");

  // Factor 0000: no due date, the base date.
  const Pagamento semVencto = LePagamento("00190000090000000000000000000000600000000012345", k2026);
  ASSERT_TRUE(semVencto.Valido) << semVencto.Motivo;
  EXPECT_EQ(semVencto.Fator(), "0000");
  EXPECT_EQ(semVencto.Vencto, (Date{year{1997}, October, day{7}}));

  const Pagamento luz = LePagamento(kPublicados[5].codigo, k2026);
  EXPECT_EQ(NomeSegmento(luz.Segmento().front()), "Energia elétrica e gás");
  EXPECT_EQ(luz.Valor(), 6678);
  EXPECT_TRUE(luz.ValorEmCentavos());
  EXPECT_EQ(luz.Banco(), "");
  // A collection code has no factor, so its Vencto stays at kDataBaseBoleto.
  EXPECT_EQ(luz.Vencto, kDataBaseBoleto);
}

TEST(Pagamento, SegmentNames) {
  const struct {
    char segmento;
    std::string_view nome;
  } rows[] = {{'1', "Prefeituras"},
              {'2', "Saneamento"},
              {'3', "Energia elétrica e gás"},
              {'4', "Telecomunicações"},
              {'5', "Órgãos governamentais"},
              {'6', "Empresas identificadas pelo CNPJ"},
              {'7', "Multas de trânsito"},
              {'9', "Uso exclusivo do banco"},
              {'0', ""},
              {'8', ""},
              {'x', ""}};
  // Segment characters with no name, such as '0', '8' and a non-digit, give an empty view rather
  // than an error.
  for (const auto& row : rows) EXPECT_EQ(NomeSegmento(row.segmento), row.nome) << row.segmento;
}

// Segment 6 names the company by the first eight digits of its CNPJ, and
// value identifiers 7 and 9 make the value a quantity.
TEST(Pagamento, CollectionCodeWithCnpjAndQuantity) {
  // Header "869" is collection, segment 6, value identifier 9. The 40 body digits here are 11
  // value digits, 8 company digits and a 21-digit free field, and the test checks that Empresa and
  // Livre split that way.
  const CodigoArrecadacao c = MontaCodigoArrecadacao("869",
                                                     "00000012345"
                                                     "11222333"
                                                     "202612310000000012345",
                                                     '9');
  const Pagamento p = LePagamento(c.CodigoBarra, k2026);
  ASSERT_TRUE(p.Valido) << p.Motivo;
  EXPECT_EQ(p.Empresa(), "11222333");
  EXPECT_EQ(p.Livre(), "202612310000000012345");
  EXPECT_FALSE(p.ValorEmCentavos());
  EXPECT_EQ(p.ValorDigitos(), "00000012345");
}

// Returns n decimal digits drawn from rng.
std::string Aleatorio(std::mt19937& rng, std::size_t n) {
  std::string s(n, '0');
  for (char& c : s) c = char('0' + rng() % 10);
  return s;
}

// Random valid codes built by the existing builders, read in either form and
// converted back.
TEST(Pagamento, RoundTripsOfRandomCodes) {
  // A fixed seed makes every run build the same 2000 codes of each family, so a failing code can
  // be reproduced.
  std::mt19937 rng(20261212);
  for (int i = 0; i < 2000; ++i) {
    std::string corpo = Aleatorio(rng, 43);
    if (corpo[0] == '8') corpo[0] = '7';  // a first digit 8 is a collection code
    // Inserts the modulus-11 general digit at index 4, giving a 44-digit barcode that LePagamento
    // must accept.
    std::string barra = corpo.substr(0, 4) + Modulo11Boleto(corpo) + corpo.substr(4);
    const Pagamento b = LePagamento(barra, k2026);
    ASSERT_TRUE(b.Valido) << barra << ": " << b.Motivo;
    ASSERT_EQ(b.Tipo, BB);
    const Pagamento l = LePagamento(b.Linha, k2026);
    ASSERT_TRUE(l.Valido) << b.Linha << ": " << l.Motivo;
    ASSERT_EQ(l.Tipo, BL);
    ASSERT_EQ(l.CodigoBarra, barra);
    ASSERT_EQ(l.Linha, b.Linha);
    // DecodificaBoleto is the separate bank-slip decoder; both readers must agree on the barcode
    // and the due date.
    ASSERT_EQ(DecodificaBoleto(b.Linha, k2026).CodigoBarra, barra);  // the bank-slip component agrees
    ASSERT_EQ(l.Vencto, DecodificaBoleto(b.Linha, k2026).Vencto);
  }
  constexpr std::string_view kSegmentos = "12345679";
  for (int i = 0; i < 2000; ++i) {
    // The value identifier is drawn from 6 to 9, and segment 8, which has no name, is excluded
    // from the header.
    const char moeda = char('6' + rng() % 4);
    const std::string cabeca{'8', kSegmentos[rng() % kSegmentos.size()], moeda};
    const CodigoArrecadacao c = MontaCodigoArrecadacao(cabeca, Aleatorio(rng, 40), moeda);
    const Pagamento b = LePagamento(c.CodigoBarra, k2026);
    ASSERT_TRUE(b.Valido) << c.CodigoBarra << ": " << b.Motivo;
    ASSERT_EQ(b.Tipo, AB);
    // The collection line is the builder's four blocks joined with no separators.
    ASSERT_EQ(b.Linha, c.Campos[0] + c.Campos[1] + c.Campos[2] + c.Campos[3]);
    const Pagamento l = LePagamento(b.Linha, k2026);
    ASSERT_TRUE(l.Valido) << b.Linha << ": " << l.Motivo;
    ASSERT_EQ(l.Tipo, AL);
    ASSERT_EQ(l.CodigoBarra, c.CodigoBarra);
  }
}

// A modulus-10 digit catches any change of one digit it guards: in a bank-slip
// line the first 32 digits, in a collection line of value identifier 6 or 7
// all 48. (A modulus-11 digit that makes remainders 0 and 1 alike cannot.)
TEST(Pagamento, EverySingleDigitChangeUnderModulus10IsCaught) {
  for (const PublishedRow& row : kPublicados) {
    const Pagamento valido = LePagamento(row.codigo, k2026);
    // Only codes whose line check digits use modulus 10 are tried. The other published codes are
    // skipped.
    const bool modulo10 = valido.Boleto() || valido.IDMoeda() == "6" || valido.IDMoeda() == "7";
    if (!modulo10) continue;
    const std::size_t guardados = valido.Boleto() ? 32 : 48;
    for (std::size_t i = 0; i < guardados; ++i) {
      for (char d = '0'; d <= '9'; ++d) {
        std::string s = valido.Linha;
        // Every one of the nine other digits at each guarded position must be rejected with a
        // non-empty reason.
        if (s[i] == d) continue;
        s[i] = d;
        const Pagamento p = LePagamento(s, k2026);
        EXPECT_FALSE(p.Valido) << s;
        EXPECT_NE(p.Motivo, "") << s;
      }
    }
  }
}

struct FaultRow {
  const char* codigo;
  TipoPagamento tipo;
  const char* motivo;
  const char* porque;
};

// When two faults occur, the reasons are joined with "; " in field order. The empty string counts
// as 0 digits, and a 64-digit code reports all 64 rather than stopping at 48.
const FaultRow kFaltas[] = {
    {"10499898100000214032006561000100040099726391", BB, "DVGeral 9, expected 7",
     "barcode: last digit changed"},
    {"10492006576100010004200997263900989810000021403", BL, "Digito1 7, expected 0",
     "line: field 1 mistyped"},
    {"10492006506100010004200997263900989810000021404", BL, "DVGeral 9, expected 6", "line: amount changed"},
    {"10492006576100010004200997263900989810000021404", BL, "Digito1 7, expected 0; DVGeral 9, expected 6",
     "line: two faults, both named"},
    {"848900000002404201622015809051904292586034111220", AL, "Digito3 2, expected 7; DVGeral 9, expected 5",
     "collection line published as invalid: a digit of block 3 changed"},
    {"536200000005667800481000180975657313001589636081", AL, "first digit 5, expected 8 (a collection code)",
     "48 digits not starting with 8"},
    {"83520000000667800481001809756573100158963608", AB, "value identifier 5, expected 6, 7, 8 or 9",
     "no modulus for the digits"},
    {"88620000000667800481001809756573100158963608", AB, "segment 8, expected 1 to 7 or 9",
     "unknown segment"},
    {"836200000000481001809756573100158963608", TipoPagamento::Nenhum,
     "39 digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line)",
     "published as unreadable"},
    {"", TipoPagamento::Nenhum,
     "0 digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line)", "empty"},
    {"1049989810000021403200656100010004009972639012345678901234567890", TipoPagamento::Nenhum,
     "64 digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line)", "every digit counted"},
};

TEST(Pagamento, EachFaultWithItsReason) {
  for (const FaultRow& row : kFaltas) {
    SCOPED_TRACE(row.porque);
    const Pagamento p = LePagamento(row.codigo, k2026);
    EXPECT_FALSE(p.Valido);
    EXPECT_EQ(p.Tipo, row.tipo);
    EXPECT_EQ(p.Motivo, row.motivo);
    // Both forms are given whenever the digit count fits a kind.
    const bool conhecido = row.tipo != TipoPagamento::Nenhum;
    // When the count fits a kind, the barcode is 44 digits and the line is 47 or 48 by family.
    // When it fits none, both are empty.
    EXPECT_EQ(p.CodigoBarra.size(), conhecido ? 44u : 0u);
    EXPECT_EQ(p.Linha.size(), conhecido ? (p.Boleto() ? 47u : 48u) : 0u);
  }
}

// The conversion keeps the typed digits: a wrong general digit stays wrong in
// the other form, where it is reported again.
TEST(Pagamento, ConversionKeepsTheTypedGeneralDigit) {
  const Pagamento b = LePagamento(kFaltas[0].codigo, k2026);
  // The line's fields are 10, 11 and 11 digits, so index 32 holds the general digit, and it keeps
  // the typed 9.
  EXPECT_EQ(b.Linha[32], '9');
  const Pagamento l = LePagamento(b.Linha, k2026);
  EXPECT_EQ(l.CodigoBarra, kFaltas[0].codigo);
  EXPECT_EQ(l.Motivo, "DVGeral 9, expected 7");
}

TEST(Pagamento, ReusedResultIsReset) {
  Pagamento r;
  // The overload that takes an output parameter fills r in place. A later read must clear every
  // field the earlier one set.
  LePagamento(kPublicados[0].codigo, k2026, r);
  ASSERT_TRUE(r.Valido);
  // "abc" has no digits, so r must drop back to no kind, empty forms and the base date.
  LePagamento("abc", k2026, r);
  EXPECT_FALSE(r.Valido);
  EXPECT_EQ(r.Tipo, TipoPagamento::Nenhum);
  EXPECT_EQ(r.CodigoBarra, "");
  EXPECT_EQ(r.Linha, "");
  EXPECT_EQ(r.Vencto, kDataBaseBoleto);
  EXPECT_EQ(r.Banco(), "");
  EXPECT_EQ(r.Livre(), "");
  LePagamento(kPublicados[5].codigo, k2026, r);
  EXPECT_TRUE(r.Valido);
  EXPECT_EQ(r.Motivo, "");
}

TEST(Pagamento, KindNames) {
  EXPECT_EQ(NomeTipoPagamento(BB), "boleto-barra");
  EXPECT_EQ(NomeTipoPagamento(BL), "boleto-linha");
  EXPECT_EQ(NomeTipoPagamento(AB), "arrecadacao-barra");
  EXPECT_EQ(NomeTipoPagamento(AL), "arrecadacao-linha");
  // Nenhum has no name, which is why the batch output shows an empty Tipo.
  EXPECT_EQ(NomeTipoPagamento(TipoPagamento::Nenhum), "");
}

}  // namespace
}  // namespace kwx
