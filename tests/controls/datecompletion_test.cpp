// Completing a partly typed date from a fixed today, and the date edit's
// first-position key filter.
#include "controls/datecompletion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace kwx {
namespace {

using namespace std::chrono;

constexpr Date k06122026{year{2026}, December, day{6}};

struct Row {
  const char* typed;
  const char* candidate;
  bool valid;
  const char* why;
};

TEST(DateCompletion, CandidateByDigitCount) {
  const Row rows[] = {
      {"", "06/12/2026", true, "n = 0: today"},
      {"5", "05/12/2026", true, "n = 1: day padded, month and year of today"},
      {"15", "15/12/2026", true, "n = 2"},
      {"153", "15/03/2026", true, "n = 3: month padded"},
      {"1503", "15/03/2026", true, "n = 4"},
      {"15037", "15/03/2027", true, "n = 5: last year digit replaced"},
      {"150399", "15/03/2099", true, "n = 6: no century window"},
      {"1503999", "15/03/2999", true, "n = 7"},
      {"15031999", "15/03/1999", true, "n = 8"},
      {"150319991", "15/03/1999", true, "n = 9: digits after the eighth dropped"},
      {"1503199912", "15/03/1999", true, "n = 10"},
      {"15031999123", "15031999123", false, "n > 10: the digits themselves"},
      {"05/03/____", "05/03/2026", true, "mask blanks and separators dropped"},
      {"_0_5/_03/  ", "05/03/2026", true, "whatever the positions of the blanks"},
      {"0 5 0 3", "05/03/2026", true, "spaces too"},
      {"3102", "31/02/2026", false, "31 February"},
      {"2902", "29/02/2026", false, "2026 is no leap year"},
      {"29022028", "29/02/2028", true, "leap year"},
      {"29022000", "29/02/2000", true, "divisible by 400"},
      {"29021900", "29/02/1900", false, "divisible by 100 only"},
      {"3212", "32/12/2026", false, "day 32"},
      {"1513", "15/13/2026", false, "month 13"},
      {"00", "00/12/2026", false, "day 0"},
      {"01010000", "01/01/0000", false, "year 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.typed) + " (" + row.why + ")");
    const DataCompleta r = FormatDate(row.typed, k06122026, '/', '/');
    EXPECT_EQ(r.candidato, row.candidate);
    EXPECT_EQ(r.data.has_value(), row.valid);
    if (r.data) {
      EXPECT_EQ(DateToStr(*r.data), row.candidate);
    }
  }
}

// The mask's text as the edit reads it (its blanks left out): a separator
// typed early ends its part, so the digits are never shifted into another
// part and read as another date.
TEST(DateCompletion, MaskTextIsReadPartByPart) {
  const Row rows[] = {
      {"5//", "05/12/2026", true, "a lone day"},
      {"5/3/", "05/03/2026", true, "5/3"},
      {"4/7/26", "04/07/2026", true, "4/7/26"},
      {"15/3/26", "15/03/2026", true, "15/3/26"},
      {"1/3/2026", "01/03/2026", true, "1/3/2026"},
      {"12/1/2026", "12/01/2026", true, "its digits alone would read 12/12/2026"},
      {"1/12/2026", "01/12/2026", true, "its digits alone would read 11/22/2026"},
      {"/1/2026", "06/01/2026", true, "an empty day comes from today"},
      {"15//7", "15/12/2027", true, "an empty month too"},
      {"31/2/", "31/02/2026", false, "31 February"},
      {"123/4/5", "12/34/2025", false, "more than two digits: the digits alone"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.typed) + " (" + row.why + ")");
    const DataCompleta r = FormatDate(row.typed, k06122026, '/', '/');
    EXPECT_EQ(r.candidato, row.candidate);
    EXPECT_EQ(r.data.has_value(), row.valid);
  }
}

TEST(DateCompletion, TodayIsReadOnEveryCall) {
  EXPECT_EQ(CompletaData("5", Date{year{2031}, January, day{9}}, '/'), "05/01/2031");
  EXPECT_EQ(CompletaData("150", Date{year{1999}, July, day{1}}, '/'), "15/00/1999");
  EXPECT_EQ(CompletaData("", Date{year{1999}, July, day{1}}, '/'), "01/07/1999");
}

TEST(DateCompletion, SeparatorInBothPlaces) {
  for (char sep : {'-', '.', '/'}) {
    SCOPED_TRACE(std::string(1, sep));
    const std::string expected = std::string("15") + sep + "03" + sep + "2026";
    const DataCompleta r = FormatDate("15.03-", k06122026, sep, sep);
    EXPECT_EQ(r.candidato, expected);
    EXPECT_EQ(r.data, (Date{year{2026}, March, day{15}}));
  }
  // The candidate is read under the separator in force when it is read.
  EXPECT_FALSE(FormatDate("1503", k06122026, '-', '/').data);
}

TEST(DateCompletion, FirstPositionFilter) {
  // Digits (4 to 9 may be a day typed alone, as in 5/3), and the control
  // codes of editing keys: backspace, Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z,
  // Delete.
  for (char16_t key : {u'0', u'1', u'2', u'3', u'4', u'9', kBackspace, u'\x01', u'\x03', u'\x16', u'\x18',
                       u'\x1A', u'\x7F'}) {
    SCOPED_TRACE(int(key));
    EXPECT_EQ(FiltraPrimeiraPosicao(key, 0), key);
  }
  for (char16_t key : {u'a', u'Z', u'/', u' ', u'~', u'\x80', u'é', u'\u0665'}) {
    SCOPED_TRACE(int(key));
    EXPECT_EQ(FiltraPrimeiraPosicao(key, 0), 0);
    EXPECT_EQ(FiltraPrimeiraPosicao(key, 1), key);
    EXPECT_EQ(FiltraPrimeiraPosicao(key, 7), key);
  }
}

}  // namespace
}  // namespace kwx
