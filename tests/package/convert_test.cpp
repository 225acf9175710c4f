#include "package/convert.h"

#include <gtest/gtest.h>

namespace kwx {
namespace {

using namespace std::chrono;

TEST(FormatFloat, Patterns) {
  struct Row {
    const char* format;
    double value;
    const char* expected;
  } rows[] = {
      {"00", 7, "07"},
      {"00", 42, "42"},
      {"00", 123, "123"},
      {"#,##0.00", 1234.567, "1.234,57"},
      {"#,##0.00", -1234567.891, "-1.234.567,89"},
      {"#,##0.00", 0, "0,00"},
      {"0.00", 1.005, "1,01"},  // half away from zero on the decimal value
      {"0.00", -1.005, "-1,01"},
      {"0.00", 2.675, "2,68"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0.##", 1.5, "1,5"},
      {"0.##", 1, "1"},
      {"#.##", 0.25, ",25"},
      {"00000000000.00", 123456.789, "00000123456,79"},
      {"000", 7.4, "007"},
      {"0.00", -0.001, "0,00"},  // no "-0,00"
      {"0.00", 9.999, "10,00"},
      {"R$ #,##0.00", 10, "R$ 10,00"},
      {"R$ #,##0.00", -10, "-R$ 10,00"},  // the minus leads the whole text
      {"#,##0", 1234567, "1.234.567"},
      {"0,0", 1234, "1.234"},          // ',' anywhere asks for separators
      {"000-000", 123456, "123-456"},  // literals stand between placeholders
      {"000-000", 12345, "012-345"},
      {"#-##", 12345, "123-45"},  // extra integer digits go to the first placeholder
      {".00", 1.5, "1,50"},
      {"0.0.0", 1.25, "1,25"},  // only the first '.' is the point
      {"", 0.1 + 0.2, "0,3"},   // no format: the general format
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.format) + " " + std::to_string(r.value));
    EXPECT_EQ(FormatFloat(r.format, r.value, ','), r.expected);
  }
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, '.'), "1,234.50");
}

// Positive;negative;zero. The negative section writes no sign of its own; an
// empty or absent one gives way to the positive section, with a minus.
TEST(FormatFloat, Sections) {
  const std::string money = "#,##0.00;(#,##0.00)", zero = money + ";\"zero\"";
  const struct {
    std::string format;
    double value;
    const char* expected;
  } rows[] = {
      {money, -1234, "(1.234,00)"},
      {money, 1234, "1.234,00"},
      {money, 0, "0,00"},       // two sections: the first serves zero
      {money, -0.001, "0,00"},  // rounds to zero: no parentheses
      {zero, 0, "zero"},
      {zero, -0.004, "zero"},
      {zero, 0.004, "zero"},
      {zero, 5, "5,00"},
      {zero, -5, "(5,00)"},
      {"0;;\"zero\"", -5, "-5"},
      {"0;;\"zero\"", 0, "zero"},
      {"0;-0;", 0, "0"},
      {";(0)", -5, "-5"},          // an empty positive section: the general format
      {"0;\"a;b\"0", -1, "a;b1"},  // ';' inside quotes is text
      {"0;(0);z;w", 0, "z"},       // a fourth section is never used
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.format + " " + std::to_string(r.value));
    EXPECT_EQ(FormatFloat(r.format, r.value, ','), r.expected);
  }
  EXPECT_EQ(FormatFloat(money, -1234.5, '.'), "(1,234.50)");
}

// E+ always writes the exponent's sign, E- only a minus; the '0's after it
// are its least digits; the placeholders before the point fix the digits there.
TEST(FormatFloat, ExponentsAndLiterals) {
  const struct {
    const char* format;
    double value;
    const char* expected;
  } rows[] = {
      {"0.00E+00", 1234, "1,23E+03"},
      {"0.00E+00", 0.00123, "1,23E-03"},
      {"0.00E+00", -1234, "-1,23E+03"},
      {"0.00E+00", 0, "0,00E+00"},
      {"0.00E+00", 9999, "1,00E+04"},  // rounding carries into the exponent
      {"0.00E+00", 1.235, "1,24E+00"},
      {"0.00E-00", 1234, "1,23E03"},
      {"0.00e-00", 0.00123, "1,23e-03"},
      {"0.00E+0", 1e100, "1,00E+100"},
      {"##0.0E+0", 1234, "123,4E+1"},
      {"0.0##E+000", 1500000, "1,5E+006"},
      {"0.00E+00 kg", 1234, "1,23E+03 kg"},
      {"#,##0.0E+0", 12345, "1234,5E+1"},  // no thousands separators with an exponent
      {"0 E", 7, "7 E"},                   // E without a sign is text
      {"\"R$\" #,##0.00", 1234.5, "R$ 1.234,50"},
      {"#,##0.00 'R$'", 1234.5, "1.234,50 R$"},
      {"'#'0", 7, "#7"},
      {"0 \"un., 0#\"", 3, "3 un., 0#"},  // placeholders inside quotes are text
      {"\"open", 3, "open"},              // an open quote runs to the end
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.format) + " " + std::to_string(r.value));
    EXPECT_EQ(FormatFloat(r.format, r.value, ','), r.expected);
  }
}

TEST(FloatToStr, ShortestPlainText) {
  EXPECT_EQ(FloatToStr(1), "1");
  EXPECT_EQ(FloatToStr(10), "10");
  EXPECT_EQ(FloatToStr(-0.5), "-0,5");
  EXPECT_EQ(FloatToStr(0.1), "0,1");
  EXPECT_EQ(FloatToStr(1e20), "100000000000000000000");
  EXPECT_EQ(FloatToStr(1234.5, '.'), "1234.5");
  EXPECT_EQ(FloatToStr(-0.0), "0");
}

// At most 15 significant digits, so binary noise never shows.
TEST(FloatToStr, GeneralFormatShowsFifteenDigits) {
  const struct {
    double value;
    const char* expected;
  } rows[] = {
      {0.1 + 0.2, "0,3"},
      {1.0 / 3, "0,333333333333333"},
      {-2.0 / 3, "-0,666666666666667"},
      {12345678901234567890.0, "12345678901234600000"},
      {999999999999999.9, "1000000000000000"},
      {123456789012345.6, "123456789012346"},
      {1234.5678, "1234,5678"},
      {2.5e-7, "0,00000025"},
      {1e-20, "0,00000000000000000001"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.expected);
    EXPECT_EQ(FloatToStr(r.value), r.expected);
  }
}

TEST(StrToFloat, AcceptsNumbersOnly) {
  EXPECT_EQ(StrToFloat("1234,56"), 1234.56);
  EXPECT_EQ(StrToFloat(" -0,5 "), -0.5);
  EXPECT_EQ(StrToFloat("+3"), 3.0);
  EXPECT_EQ(StrToFloat("1,5E3"), 1500.0);
  EXPECT_EQ(StrToFloat("1.5", '.'), 1.5);
  for (const char* bad : {"", "-", ",", "1.5", "abc", "1,2,3", "inf", "nan", "1 2", "--1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(StrToFloat(bad, ',').has_value());
  }
}

TEST(StrToInt, AcceptsIntegersOnly) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -7 "), -7);
  EXPECT_EQ(StrToInt("$1F"), 31);
  EXPECT_EQ(StrToInt("0009"), 9);
  for (const char* bad : {"", "-", "1,5", "x", "2147483648", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(StrToInt(bad).has_value());
  }
}

TEST(Dates, DayMonthYear) {
  EXPECT_EQ(StrToDate("07/10/1997"), Date(1997y, October, 7d));
  EXPECT_EQ(StrToDate("7/1/2026"), Date(2026y, January, 7d));
  EXPECT_EQ(StrToDate("29/02/2024"), Date(2024y, February, 29d));
  EXPECT_EQ(StrToDate("01-02-26", '-'), Date(2026y, February, 1d));
  for (const char* bad : {"29/02/2026", "32/01/2026", "01/13/2026", "00/01/2026", "31/04/2026", "", "1/2",
                          "a/b/c", "01/01/2026/1", "01.01.2026", "__/__/2026"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(StrToDate(bad).has_value());
  }
  EXPECT_EQ(DateToStr(Date(2026y, December, 6d)), "06/12/2026");
  EXPECT_EQ(DateToStr(Date(2026y, December, 6d), '-'), "06-12-2026");
}

TEST(FormatDateTime, DayMonthYearPatterns) {
  const Date d(2026y, March, 5d);
  EXPECT_EQ(FormatDateTime("yyyyymm", d), "202603");
  EXPECT_EQ(FormatDateTime("YYYYMMDD", d), "20260305");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", d), "05/03/2026");
  EXPECT_EQ(FormatDateTime("dd-mm-yy", d), "05-03-26");
}

TEST(Text, TrimAndLowerCase) {
  EXPECT_EQ(Trim(" \t\r\nabc \x01"), "abc");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(LowerCase("WWW.Exemplo.COM.BR/ÁÉ"), "www.exemplo.com.br/ÁÉ");
}

}  // namespace
}  // namespace kwx
