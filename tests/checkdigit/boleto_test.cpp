// The bank-slip digitable line: digits, barcode, amount and the due date with
// its factor rollover.
#include "checkdigit/boleto.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>

namespace kwx {
namespace {

using namespace std::chrono;

// The 47-digit line with no separators; DecodificaBoleto must give its check digits 6, 9 and 1 and
// its general digit 5.
constexpr char kLinha[] = "99994000061234500000900000987651510000000012345";
// The same digits typed in the usual groups with points and blanks. Each assertion in the first
// test holds for both forms, so the separators are dropped before anything is read.
constexpr char kLinhaAgrupada[] = "99994.00006 12345.000009 00000.987651 5 10000000012345";
// The 44-digit barcode that kLinha yields, with the general digit 5 at its fifth position.
constexpr char kBarra[] = "99995100000000123454000012345000000000098765";
// Reference dates. Seen from k2000, factor 1000 reads as 2000-07-03. Seen from k2026 it reads as
// 2025-02-22, one 9000-day cycle later.
constexpr Date k2000{year{2000}, January, day{1}};
// k2026 itself has factor 1658 (see DueDateFactorRollover), and the window tests measure their day
// offsets from it.
constexpr Date k2026{year{2026}, December, day{12}};

TEST(Boleto, WorkedExampleTypedEitherWay) {
  for (const char* linha : {kLinhaAgrupada, kLinha}) {
    SCOPED_TRACE(linha);
    const ResultadoBoleto r = DecodificaBoleto(linha, k2000);
    EXPECT_TRUE(r.Valido);
    EXPECT_EQ(r.Digito1, "6");
    EXPECT_EQ(r.Digito2, "9");
    EXPECT_EQ(r.Digito3, "1");
    EXPECT_EQ(r.DVGeral, "5");
    EXPECT_EQ(r.Valor, 12345);
    EXPECT_EQ(r.Vencto, (Date{year{2000}, July, day{3}}));
    EXPECT_EQ(r.CodigoBarra, kBarra);
    EXPECT_EQ(GerarBarra(linha), kBarra);
    EXPECT_TRUE(ValidaLinha1(linha));
    EXPECT_EQ(GerarValor(linha), 12345);
  }
  // The same factor 1000 seen after the rollover of 2025-02-22.
  EXPECT_EQ(DecodificaBoleto(kLinha, k2026).Vencto, (Date{year{2025}, February, day{22}}));
}

// Lines built independently of this code (bank, free field, factor, amount).
struct LineRow {
  const char* linha;
  const char* barra;
  bool valido;
  std::int64_t valor;
  // Invalid lines expect kDataBaseBoleto here, the same date a factor of 0 gives.
  Date vencto;          // seen from 2026-12-12
  // The mistyped row still expects 6 for Digito1, so these are the digits the code computes, not
  // the ones typed.
  const char* digitos;  // Digito1..3, DVGeral
  const char* why;
};

// Invalid rows expect amount 0 and the base date, yet their barcode is still built. The
// amount-changed row's barcode carries the recomputed general digit 2.
const LineRow kLinhas[] = {
    {"00190000090000000000000000000000600000000012345", "00196000000000123450000000000000000000000000", true,
     12345, kDataBaseBoleto, "9006", "factor 0000: the base date"},
    {"23791234546789012345767890123457343210000000000", "23793432100000000001234567890123456789012345", true,
     0, Date{year{2034}, March, day{28}}, "4773", "amount all zeros; factor 4321 after the rollover"},
    {"34191111112222222222033333333335499999999999999", "34194999999999999991111122222222223333333333", true,
     9999999999, Date{year{2025}, February, day{21}}, "1054", "largest amount, factor 9999"},
    {"99994000061234500000900000987651510000000012346", "99992100000000123464000012345000000000098765", false,
     0, kDataBaseBoleto, "6912", "amount changed: DVGeral recomputed as 2, no amount, base date"},
    {"99994000071234500000900000987651510000000012345", "99995100000000123454000012345000000000098765", false,
     0, kDataBaseBoleto, "6915", "field 1 digit mistyped"},
};

TEST(Boleto, Lines) {
  for (const LineRow& row : kLinhas) {
    SCOPED_TRACE(row.why);
    const ResultadoBoleto r = DecodificaBoleto(row.linha, k2026);
    EXPECT_EQ(r.Valido, row.valido);
    EXPECT_EQ(r.Valor, row.valor);
    EXPECT_EQ(r.Vencto, row.vencto);
    // The four digit fields are joined so that one comparison covers them all.
    EXPECT_EQ(
        std::string(r.Digito1) + std::string(r.Digito2) + std::string(r.Digito3) + std::string(r.DVGeral),
        row.digitos);
    EXPECT_EQ(r.CodigoBarra, row.barra);
  }
}

TEST(Boleto, WrongSizeGivesTheSizeMessage) {
  // The lengths are 46, 48, 0, 3 and 100000. Every size other than 47 must give the same empty
  // result.
  const std::string linhas[] = {std::string(kLinha).substr(0, 46), std::string(kLinha) + "0", "", "abc",
                                std::string(100000, '9')};
  for (const std::string& linha : linhas) {
    // The trace is cut to 60 characters so that the 100000-character line does not flood the
    // failure output.
    SCOPED_TRACE(linha.substr(0, 60));
    const ResultadoBoleto r = DecodificaBoleto(linha, k2026);
    EXPECT_FALSE(r.Valido);
    EXPECT_EQ(r.Valor, 0);
    EXPECT_EQ(r.Vencto, kDataBaseBoleto);
    for (std::string_view d : {r.Digito1, r.Digito2, r.Digito3, r.DVGeral}) EXPECT_EQ(d, "Tamanho Inválido");
    EXPECT_EQ(r.CodigoBarra, "");
    EXPECT_FALSE(ValidaLinha1(linha));
  }
}

// GerarValor and GerarVencto read their positions of the digits the line has,
// whatever its length: 34-37 the factor, 38-45 reais, 46-47 centavos.
TEST(Boleto, AmountAndDueDateReadByPositionAtAnyLength) {
  // With this string, 1-based position p holds the last digit of p. Positions 34-37 read 4567,
  // 38-45 read 89012345 and 46-47 read 67.
  const std::string digitos = "1234567890123456789012345678901234567890123456789";
  const Date fator4567{year{2034}, November, day{29}};  // seen from 2026-12-12
  const struct {
    size_t tamanho;
    std::int64_t valor;
    Date vencto;
  } rows[] = {
      {49, 8901234567, fator4567},  // the first 47 digits count
      {48, 8901234567, fator4567},
      {47, 8901234567, fator4567},
      {46, 8901234560, fator4567},  // 89012345,6
      {45, 8901234500, fator4567},
      {40, 89000, fator4567},  // 890
      {38, 800, fator4567},
      {37, 0, fator4567},
      {36, 0, Date{year{1999}, January, day{6}}},   // factor 456
      {34, 0, Date{year{1997}, October, day{11}}},  // factor 4
      {33, 0, kDataBaseBoleto},
      {0, 0, kDataBaseBoleto},
  };
  // Each row keeps the first tamanho digits. Missing reais digits shrink the number: 40 digits
  // read 890 reais, or 89000. A lone centavo digit counts as tens: 46 digits give 60 centavos.
  for (const auto& row : rows) {
    const std::string linha = digitos.substr(0, row.tamanho);
    SCOPED_TRACE(linha);
    EXPECT_EQ(GerarValor(linha), row.valor);
    // Below 37 digits the factor is read from what is left of positions 34-37. Below 34 digits
    // there is no factor and the base date comes back.
    EXPECT_EQ(GerarVencto(linha, k2026), row.vencto);
  }
  // Typed with points and blanks, a 48-digit line reads as its digits do.
  EXPECT_EQ(GerarValor(std::string(kLinhaAgrupada) + " 9"), 12345);
  // The grouped line holds 47 digits, so the appended 9 is the 48th and is ignored, as in the
  // 48-digit row above.
  EXPECT_EQ(GerarVencto(std::string(kLinhaAgrupada) + " 9", k2000), (Date{year{2000}, July, day{3}}));
}

TEST(Boleto, ReusedResultIsReset) {
  ResultadoBoleto r;
  // This overload fills a result the caller owns. The second call must overwrite every field the
  // first one set.
  DecodificaBoleto(kLinha, k2000, r);
  ASSERT_TRUE(r.Valido);
  DecodificaBoleto("", k2000, r);
  EXPECT_FALSE(r.Valido);
  EXPECT_EQ(r.Valor, 0);
  EXPECT_EQ(r.Vencto, kDataBaseBoleto);
  EXPECT_EQ(r.DVGeral, kTamanhoInvalido);
  EXPECT_EQ(r.CodigoBarra, "");
}

// The pieces of a short line are cut where its digits end; the general digit
// follows the first four, or all of them.
TEST(Boleto, BarcodeOfPartialLines) {
  // Three digits are fewer than four, so the general digit 6 goes after all of them. The empty
  // string still yields the digit 1.
  EXPECT_EQ(GerarBarra("123"), "1236");
  EXPECT_EQ(GerarBarra(""), "1");
  // The expected value inserts DVGeralBoleto of the same nine digits after the fourth. So this row
  // checks where the digit is placed, not its value.
  EXPECT_EQ(GerarBarra("123456789"), "1234" + std::string(1, DVGeralBoleto("123456789")) + "56789");
  // With a limit, only the first digits are read: the grouped line's first 47
  // characters hold 40 digits, whose general digit is 6.
  EXPECT_EQ(GerarBarra(kLinhaAgrupada, 47), kBarra);
  // Index 4 is where the general digit goes, here computed from the 40 digits read.
  EXPECT_EQ(GerarBarra(kLinhaAgrupada, 40)[4], '6');
}

// A factor f >= 1000 names 2000-07-03 + (f - 1000) + 9000k days.
int FatorDe(sys_days d) {
  // n counts days from 2000-07-03 and is negative before it; 2000-07-02 gives n = -1.
  const auto n = (d - sys_days{year{2000} / July / 3}).count();
  // The double modulo maps negative n into 0-8999. For example, -1 % 9000 is -1, adding 9000 gives
  // 8999, so 2000-07-02 maps to factor 9999.
  return 1000 + int(((n % 9000) + 9000) % 9000);
}

struct VenctoRow {
  int fator;
  Date hoje;
  Date vencto;
};

TEST(Boleto, DueDateFactorRollover) {
  // Factors 1-999 are not rolled over, even from 2026: 999 stays 2000-07-02. From 2049-06-01,
  // factor 1000 is 2049-10-14, which is 9000 days after 2025-02-22. From 1980 there is no earlier
  // cycle, so factor 1000 keeps 2000-07-03.
  const VenctoRow rows[] = {
      {0, k2026, kDataBaseBoleto},
      {1, k2026, Date{year{1997}, October, day{8}}},
      {999, k2026, Date{year{2000}, July, day{2}}},
      {1000, k2026, Date{year{2025}, February, day{22}}},
      {1658, k2026, Date{year{2026}, December, day{12}}},
      {9999, k2026, Date{year{2025}, February, day{21}}},
      {8981, k2026, Date{year{2022}, May, day{10}}},
      {7000, k2026, Date{year{2041}, July, day{28}}},
      {4000, Date{year{2012}, January, day{1}}, Date{year{2008}, September, day{19}}},
      {1000, Date{year{2049}, June, day{1}}, Date{year{2049}, October, day{14}}},
      {1000, k2000, Date{year{2000}, July, day{3}}},
      {1000, Date{year{1980}, January, day{1}}, Date{year{2000}, July, day{3}}},  // no earlier cycle
  };
  for (const VenctoRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.fator) + " from " + DateToStr(row.hoje));
    EXPECT_EQ(VenctoFator(row.fator, row.hoje), row.vencto);
  }
}

// The window runs from 3000 days before the reference date to 5500 after it;
// in the 499-day gap beyond, the earlier candidate is the nearer one.
TEST(Boleto, DueDateWindowEdges) {
  const sys_days hoje{k2026};
  const struct {
    int desde;   // a candidate at hoje + desde days
    int espera;  // gives hoje + espera
  } rows[] = {
      {-3000, -3000},      {-3001, -3001}, {5500, 5500},   {5501, 5501 - 9000},
      {5999, 5999 - 9000}, {0, 0},         {-2999, -2999},
  };
  // The -3001 row keeps its date because its other reading, +5999, lies in the gap. The 5501 row
  // falls back 9000 days, to -3499.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.desde);
    // FatorDe turns each candidate into its factor, and VenctoFator must return either that
    // candidate or its twin 9000 days away.
    EXPECT_EQ(VenctoFator(FatorDe(hoje + days{row.desde}), k2026), Date{hoje + days{row.espera}});
  }
}

// A factor counts days from 2000-07-03 (1000) and restarts every 9000 days.
TEST(GerarBoleto, FactorOfADueDate) {
  const struct {
    Date vencto;
    // nullopt where the date falls before 2000-07-03 and so has no factor.
    std::optional<int> fator;
  } rows[] = {
      {Date{year{2000}, July, day{3}}, 1000},      {Date{year{2025}, February, day{21}}, 9999},
      {Date{year{2025}, February, day{22}}, 1000}, {Date{year{2026}, December, day{12}}, 1658},
      {Date{year{2022}, May, day{10}}, 8981},      {Date{year{2000}, July, day{2}}, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(DateToStr(row.vencto));
    EXPECT_EQ(FatorDoVencto(row.vencto), row.fator);
    if (row.fator) {
      // With the due date itself as the reference, the offset is 0 and inside the window, so the
      // same date must come back.
      EXPECT_EQ(VenctoFator(*row.fator, row.vencto), row.vencto);
    }
  }
}

// Published slips written again from their fields.
TEST(GerarBoleto, PublishedSlipsFromTheirFields) {
  const struct {
    // PedidoBoleto fields in order: bank, currency, due date, amount in centavos and the 25-digit
    // free field.
    PedidoBoleto pedido;
    const char* barra;
    const char* linha;
    char dv;
    int fator;
  } rows[] = {
      {{"104", "9", Date{year{2022}, May, day{10}}, 21403, "2006561000100040099726390"},
       "10499898100000214032006561000100040099726390",
       "10492006506100010004200997263900989810000021403",
       '9',
       8981},
      {{"001", "9", Date{year{2023}, March, day{18}}, 9990, "0000003455877000038893817"},
       "00198929300000099900000003455877000038893817",
       "00190000090345587700500388938177892930000009990",
       '8',
       9293},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.barra);
    const BoletoGerado g = GerarBoleto(row.pedido, k2026);
    EXPECT_EQ(g.Motivo, "");
    // The barcode runs bank, currency, general digit, factor, 10-digit amount, free field. The
    // first row reads 104, 9, 9, 8981, 0000021403 and then its free field.
    EXPECT_EQ(g.CodigoBarra, row.barra);
    EXPECT_EQ(g.Linha, row.linha);
    EXPECT_EQ(g.DVGeral, row.dv);
    EXPECT_EQ(g.Fator, row.fator);
  }
}

TEST(GerarBoleto, WithoutDueDateTheFactorIsZero) {
  const BoletoGerado g = GerarBoleto({"237", "9", std::nullopt, 12345, std::string(25, '1')}, k2026);
  ASSERT_EQ(g.Motivo, "");
  EXPECT_EQ(g.Fator, 0);
  // Barcode positions 6-9 hold the factor, written as 0000 when no due date is given.
  EXPECT_EQ(g.CodigoBarra.substr(5, 4), "0000");
  const ResultadoBoleto r = DecodificaBoleto(g.Linha, k2026);
  EXPECT_TRUE(r.Valido);
  // Factor 0 decodes to the base date, so an absent due date survives the round trip.
  EXPECT_EQ(r.Vencto, kDataBaseBoleto);
  EXPECT_EQ(r.Valor, 12345);
}

// Fields that do not fit are refused with the reason, and nothing is written.
TEST(GerarBoleto, FieldsThatDoNotFit) {
  // livre26 is one digit too long for the free field.
  const std::string livre(25, '0'), livre26 = livre + "1";
  const std::optional<Date> sem;
  const struct {
    PedidoBoleto pedido;
    const char* motivo;
  } rows[] = {
      {{"23", "9", sem, 0, livre}, "Banco '23': expected 3 digits"},
      {{"2a7", "9", sem, 0, livre}, "Banco '2a7': expected 3 digits"},
      {{"800", "9", sem, 0, livre},
       "Banco '800': expected a code that does not begin with 8 (its barcode would read as a collection "
       "code)"},
      {{"899", "9", sem, 0, livre},
       "Banco '899': expected a code that does not begin with 8 (its barcode would read as a collection "
       "code)"},
      {{"237", "", sem, 0, livre}, "Moeda '': expected 1 digit"},
      {{"237", "9", sem, 0, livre26},
       "Livre '00000000000000000000000001': expected 25 digits, the free field as the bank lays it out"},
      {{"237", "9", sem, 0, "0000000000 0000000000 000"},
       "Livre '0000000000 0000000000 000': expected 25 digits, the free field as the bank lays it out"},
      {{"237", "9", sem, -1, livre}, "Valor negative: expected 0.00 to 99999999.99"},
      {{"237", "9", sem, 10'000'000'000, livre},
       "Valor above 99999999.99, the largest amount a barcode holds"},
      {{"237", "9", Date{year{2000}, July, day{2}}, 0, livre},
       "Vencto 2000-07-02: expected 2000-07-03 or later (factor 1000)"},
      {{"237", "9", Date{year{2042}, January, day{3}}, 0, livre},
       "Vencto 2042-01-03: its factor 7159 would be read as 2017-05-14 on 2026-12-12 (the factor repeats "
       "every "
       "9000 days)"},
      {{"237", "9", Date{year{2017}, May, day{13}}, 0, livre},
       "Vencto 2017-05-13: its factor 7158 would be read as 2042-01-02 on 2026-12-12 (the factor repeats "
       "every "
       "9000 days)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.motivo);
    const BoletoGerado g = GerarBoleto(row.pedido, k2026);
    EXPECT_EQ(g.Motivo, row.motivo);
    // A refused request leaves both the barcode and the line empty.
    EXPECT_EQ(g.CodigoBarra, "");
    EXPECT_EQ(g.Linha, "");
  }
  // The window's own edges and the largest amount are accepted.
  for (const Date v : {Date{year{2042}, January, day{2}}, Date{year{2017}, May, day{14}}})
    EXPECT_EQ(GerarBoleto({"237", "9", v, kMaiorValorBoleto, livre}, k2026).Motivo, "") << DateToStr(v);
}

// Random fields: the written slip reads back, line and barcode, as its fields.
TEST(GerarBoleto, RandomSlipsReadBack) {
  // The fixed seed makes all 2000 cases repeat on every run.
  std::mt19937 rng(7);
  // inicio plus 0-8999 days spans k2026 - 3499 to k2026 + 5500, exactly the range GerarBoleto
  // accepts.
  const sys_days inicio = sys_days{k2026} - days{3499};
  for (int i = 0; i < 2000; ++i) {
    std::string livre(25, '0'), banco(3, '0');
    for (char& c : livre) c = char('0' + rng() % 10);
    for (char& c : banco) c = char('0' + rng() % 10);
    // Banks beginning with 8 are refused, so that first digit is replaced.
    if (banco[0] == '8') banco[0] = '0';
    const Date vencto{inicio + days{rng() % 9000}};
    // rng() yields 32 bits, so tripling it stays well within int64 before the modulo brings it
    // into 0 to kMaiorValorBoleto.
    const std::int64_t valor = std::int64_t(rng()) * 3 % (kMaiorValorBoleto + 1);
    const BoletoGerado g = GerarBoleto({banco, "9", vencto, valor, livre}, k2026);
    ASSERT_EQ(g.Motivo, "");
    const ResultadoBoleto r = DecodificaBoleto(g.Linha, k2026);
    ASSERT_TRUE(r.Valido) << g.Linha;
    ASSERT_EQ(r.CodigoBarra, g.CodigoBarra);
    ASSERT_EQ(r.Vencto, vencto);
    ASSERT_EQ(r.Valor, valor);
    // DVGeral is a string in the decoded result and a char in the generated slip, so both are
    // compared as strings.
    ASSERT_EQ(std::string(r.DVGeral), std::string(1, g.DVGeral));
  }
}

}  // namespace
}  // namespace kwx
