// Amount in words: golden rows in cents with REAL / REAIS, then the readers of
// amounts from double and from text.
#include "text/extenso.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace kwx {
namespace {

struct Row {
  std::int64_t cents;
  const char* words;
};

void expectRows(const Row* begin, const Row* end) {
  for (const Row* r = begin; r != end; ++r) {
    SCOPED_TRACE(r->cents);
    EXPECT_EQ(Extenso(r->cents, "REAL", "REAIS"), r->words);
  }
}

TEST(Extenso, WritesTheAmountInWords) {
  constexpr Row rows[] = {
      {0, ""},
      {1, "UM CENTAVO"},
      {50, "CINQUENTA CENTAVOS"},
      {100, "UM REAL"},
      {150, "UM REAL E CINQUENTA CENTAVOS"},
      {199, "UM REAL E NOVENTA E NOVE CENTAVOS"},  // below 2: singular
      {200, "DOIS REAIS"},
      {1100, "ONZE REAIS"},
      {1700, "DEZESSETE REAIS"},
      {1900, "DEZENOVE REAIS"},
      {2150, "VINTE E UM REAIS E CINQUENTA CENTAVOS"},
      {3000, "TRINTA REAIS"},
      {10000, "CEM REAIS"},
      {10100, "CENTO E UM REAIS"},
      {11500, "CENTO E QUINZE REAIS"},
      {11717, "CENTO E DEZESSETE REAIS E DEZESSETE CENTAVOS"},
      {100000, "UM MIL REAIS"},
      {110000, "UM MIL E CEM REAIS"},
      {123456, "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
      {10000000, "CEM MIL REAIS"},
      {20000000, "DUZENTOS MIL REAIS"},
      {1911900, "DEZENOVE MIL E CENTO E DEZENOVE REAIS"},
      {100000000, "UM MILHAO DE REAIS"},
      {100000050, "UM MILHAO DE REAIS E CINQUENTA CENTAVOS"},
      {100000100, "UM MILHAO E UM REAIS"},
      {105000000, "UM MILHAO E CINQUENTA MIL REAIS"},
      {250000000, "DOIS MILHOES E QUINHENTOS MIL REAIS"},
      {250010000, "DOIS MILHOES QUINHENTOS MIL E CEM REAIS"},
      {12345678912,
       "CENTO E VINTE E TRES MILHOES QUATROCENTOS E CINQUENTA E SEIS MIL E SETECENTOS E "
       "OITENTA E NOVE REAIS E DOZE CENTAVOS"},
      {99999999999,
       "NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS E NOVENTA E NOVE MIL E NOVECENTOS E "
       "NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
      // A negative amount is its absolute value, with cents too.
      {-500, "CINCO REAIS"},
      {-150, "UM REAL E CINQUENTA CENTAVOS"},
  };
  expectRows(std::begin(rows), std::end(rows));
}

// From one billion on, the billions come first and the rest follows by the
// rules below one billion, always in the plural.
TEST(Extenso, WritesBillionsInFull) {
  constexpr Row rows[] = {
      {100000000000, "UM BILHAO DE REAIS"},
      {100000000050, "UM BILHAO DE REAIS E CINQUENTA CENTAVOS"},
      {100000000100, "UM BILHAO E UM REAIS"},
      {100000000500, "UM BILHAO E CINCO REAIS"},
      {100000010000, "UM BILHAO E CEM REAIS"},
      {100000010100, "UM BILHAO CENTO E UM REAIS"},
      {100000100000, "UM BILHAO E UM MIL REAIS"},
      {100050000000, "UM BILHAO E QUINHENTOS MIL REAIS"},
      {105000000000, "UM BILHAO E CINQUENTA MILHOES DE REAIS"},
      {123400000000, "UM BILHAO DUZENTOS E TRINTA E QUATRO MILHOES DE REAIS"},
      {123456789012,
       "UM BILHAO DUZENTOS E TRINTA E QUATRO MILHOES QUINHENTOS E SESSENTA E SETE MIL E "
       "OITOCENTOS E NOVENTA REAIS E DOZE CENTAVOS"},
      {250000000050, "DOIS BILHOES E QUINHENTOS MILHOES DE REAIS E CINQUENTA CENTAVOS"},
      {250000100000, "DOIS BILHOES QUINHENTOS MILHOES E UM MIL REAIS"},
      {kExtensoMaxCents,
       "NOVECENTOS E NOVENTA E NOVE BILHOES NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS "
       "E NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
      {-kExtensoMaxCents,
       "NOVECENTOS E NOVENTA E NOVE BILHOES NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS "
       "E NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
      // Beyond the range: the empty text, never a wrapped or truncated amount.
      {kExtensoMaxCents + 1, ""},
      {-kExtensoMaxCents - 1, ""},
      {std::numeric_limits<std::int64_t>::max(), ""},
      {std::numeric_limits<std::int64_t>::min(), ""},
  };
  expectRows(std::begin(rows), std::end(rows));
}

TEST(Extenso, AppendsTheCurrencyNamesAsGiven) {
  EXPECT_EQ(Extenso(150, "", ""), "UM  E CINQUENTA CENTAVOS");
  EXPECT_EQ(Extenso(100000, "", ""), "UM MIL ");
  EXPECT_EQ(Extenso(100000000, "", ""), "UM MILHAO DE ");
  EXPECT_EQ(Extenso(250, "DOLAR", "DOLARES"), "DOIS DOLARES E CINQUENTA CENTAVOS");
  EXPECT_EQ(Extenso(100, "DOLAR", "DOLARES"), "UM DOLAR");

  std::string out = "prefix: ";
  AppendExtenso(out, 200, "REAL", "REAIS");
  EXPECT_EQ(out, "prefix: DOIS REAIS");
}

TEST(CentsFromDouble, RoundsHalfAwayFromZeroOnTheDecimalText) {
  struct Case {
    double value;
    std::int64_t cents;
  };
  constexpr Case cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.01, 1},
      {1.5, 150},
      {1.996, 200},
      {1.994, 199},
      {1.005, 101},
      {2.675, 268},  // 2.675 is 2.67499999... in binary
      {-1.005, -101},
      {-0.5, -50},
      {0.004, 0},
      {1e-300, 0},
      {5e-324, 0},
      {1234567.89, 123456789},
      {1.234, 123},  // its text "1.234" is a decimal, never a thousands group
      {10.5, 1050},
      {999999999999.99, kExtensoMaxCents},
      {-999999999999.99, -kExtensoMaxCents},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Cents got = CentsFromDouble(c.value);
    EXPECT_EQ(got.status, Cents::kOk);
    EXPECT_EQ(got.value, c.cents);
  }
  EXPECT_EQ(Extenso(CentsFromDouble(1.996).value, "REAL", "REAIS"), "DOIS REAIS");
}

TEST(CentsFromDouble, ReportsWhatCannotBeWritten) {
  EXPECT_EQ(CentsFromDouble(std::nan("")).status, Cents::kNoNumber);
  for (double v : {999999999999.995, 1e12, -1e12, 1e300, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(v);
    const Cents got = CentsFromDouble(v);
    EXPECT_FALSE(got);
    EXPECT_EQ(got.status, Cents::kOutOfRange);
  }
}

// "," alone is decimal; "." alone separates thousands only in a grouped text;
// with both, the last one is decimal.
TEST(CentsFromText, ReadsAmountsAsBraziliansWriteThem) {
  struct Case {
    const char* text;
    std::int64_t cents;
  };
  constexpr Case cases[] = {
      {"1,5", 150},
      {"1,996", 200},  // rounded to cents before anything else
      {"1,234", 123},  // "," alone is always decimal
      {"1,005", 101},
      {"1,99999", 200},
      {"0,5", 50},
      {"10.000", 1000000},  // grouped: thousands
      {"1.234", 123400},
      {"1.234.567", 123456700},
      {"100.000", 10000000},
      {"999.999.999.999", 99999999999900},
      {"1234.56", 123456},  // not grouped: decimal point
      {"0.125", 13},
      {"1.5", 150},
      {"2500.5", 250050},
      {"01.234", 123},  // a first group starting with 0 is no group
      {"1.2345", 123},  // nor is a group of four
      {"1234.567", 123457},
      {"1.234,56", 123456},  // both: the last one is decimal
      {"1,234.56", 123456},
      {"1.234.567,891", 123456789},
      {"1,234,567.8", 123456780},
      {"1234,56", 123456},
      {"1234", 123400},
      {" 12,30\t", 1230},
      {"-1.234,56", -123456},
      {"-10.000", -1000000},
      {"+7", 700},
      {"-0,00", 0},
      {"0001", 100},
      {"999.999.999.999,99", kExtensoMaxCents},
      {"999999999999,994", kExtensoMaxCents},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Cents got = CentsFromText(c.text);
    EXPECT_EQ(got.status, Cents::kOk);
    EXPECT_EQ(got.value, c.cents);
  }
}

// The digits written after the decimal separator, so that a caller that
// keeps cents can refuse 0,001 instead of reading 0,00.
TEST(CentsFromText, CountsTheDecimalsWritten) {
  const std::pair<const char*, int> cases[] = {
      {"1,996", 3}, {"0,001", 3},    {"0.125", 3}, {"1.234", 0}, {"1.2345", 4},
      {"1,5", 1},   {"1.234,56", 2}, {"1234", 0},  {"-0,10", 2}, {"1.234.567,891", 3},
  };
  for (const auto& [text, decimals] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CentsFromText(text).decimals, decimals);
  }
}

TEST(CentsFromText, RefusesWhatIsNoAmount) {
  using namespace std::string_view_literals;
  for (std::string_view text :
       {""sv,          " "sv,        "-"sv,          "abc"sv,       "12a"sv,  "1,2,3.4,5"sv, "1.234.56"sv,
        "12.34.567"sv, "1.23,45"sv,  "1234.567,8"sv, ",50"sv,       "5,"sv,   "1,,2"sv,      "1e3"sv,
        "--1"sv,       "- 1"sv,      "1 234"sv,      "R$ 1"sv,      "0x10"sv, "1\0005"sv,    "١٢"sv,
        "1,234,567"sv,  // "," alone is the decimal separator, and only one may occur
        "1.2.3"sv,     "0.123,45"sv, "1.234,5,6"sv,  "1,234.5.6"sv, ".5"sv,   "5."sv,        "1..234"sv}) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(CentsFromText(text).status, Cents::kNoNumber);
  }
}

TEST(CentsFromText, ReportsAmountsBeyondTheRange) {
  for (const char* text : {"999999999999,995", "1000000000000", "-1.000.000.000.000",
                           "99999999999999999999999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CentsFromText(text).status, Cents::kOutOfRange);
  }
}

}  // namespace
}  // namespace kwx
