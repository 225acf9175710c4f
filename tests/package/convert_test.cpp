#include <gtest/gtest.h>

#include "package/convert.h"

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
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.format) + " " + std::to_string(r.value));
    EXPECT_EQ(FormatFloat(r.format, r.value, ','), r.expected);
  }
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, '.'), "1,234.50");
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
