// The numeric edit's key filter, text clean-up and range check.
#include "controls/numericfilter.h"

#include <gtest/gtest.h>

#include <string>

namespace kwx {
namespace {

// UnFormat keeps digits, the given separator and a single leading minus. "5-" loses its trailing
// minus, "--5" becomes "-5", parentheses are dropped without negating, and "1,2E+3" loses E and +
// to give "1,23", so no exponent is read.
TEST(NumericFilter, UnFormatKeepsDigitsSeparatorAndLeadingMinus) {
  const struct {
    const char* in;
    char sep;
    const char* out;
  } rows[] = {
      {"R$ 1.234,56", ',', "1234,56"},
      {"(12,50)", ',', "12,50"},
      {" -5", ',', "-5"},
      {"5-", ',', "5"},
      {"--5", ',', "-5"},
      {"+3", ',', "3"},
      {"1,2E+3", ',', "1,23"},
      {"1,234.56", '.', "1234.56"},
      {"", ',', ""},
      {"1 234,5 €", ',', "1234,5"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(UnFormat(row.in, row.sep), row.out);
  }
}

// ValorDoTexto gives 0 for text with no number, such as "-", "," or "1,2,3" with two separators.
// Points before a comma separator are read as thousands, so "1.234,567" gives 1234.567, and
// parentheses negate, so "(1,5)" gives -1.5. "1,23E+03" gives 0, not 1230.
TEST(NumericFilter, ValueOfTextIsZeroWhenNoNumber) {
  const struct {
    const char* text;
    double value;
  } rows[] = {{"", 0},
              {"-", 0},
              {",", 0},
              {"1,2,3", 0},
              {"abc", 0},
              {"-12,5", -12.5},
              {"1.234,567", 1234.567},
              {"-,5", -0.5},
              {"(1,5)", -1.5},
              {"007", 7},
              {"1234.56", 1234.56},
              {"1,234.56", 1234.56},
              {"R$ 1.234,56", 1234.56},
              {"1,23E+03", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // The rows are narrow strings, so each is widened character by character into a
    // std::u16string.
    EXPECT_EQ(
        ValorDoTexto(std::u16string(row.text, row.text + std::char_traits<char>::length(row.text)), ','),
        row.value);
  }
}

TEST(NumericFilter, MinusTogglesTheSignAndKeepsTheCaretOnItsDigit) {
  // Arguments are text, selection start, selection length, key, decimal separator and decimal
  // places. A minus with caret 2 in "12,5" adds the sign at the front, so the caret moves from 2
  // to 3 and stays after the same digit '2'.
  TeclaFiltrada f = FiltraTecla(u"12,5", 2, 0, u'-', ',', 2);
  EXPECT_EQ(f.text, u"-12,5");
  EXPECT_EQ(f.caret, 3);
  EXPECT_EQ(f.key, 0);  // the character itself is never inserted
  EXPECT_TRUE(f.beep);

  // Removing the sign moves the caret back from 3 to 2.
  f = FiltraTecla(u"-12,5", 3, 0, u'-', ',', 2);
  EXPECT_EQ(f.text, u"12,5");
  EXPECT_EQ(f.caret, 2);
  EXPECT_TRUE(f.beep);

  // The caret before the sign that goes would be -1.
  f = FiltraTecla(u"-12", 0, 0, u'-', ',', 0);
  EXPECT_EQ(f.text, u"12");
  // The caret is held at 0 rather than going below the start of the text.
  EXPECT_EQ(f.caret, 0);

  // Nothing to sign.
  f = FiltraTecla(u"", 0, 0, u'-', ',', 0);
  // With no digits there is no new text (f.text is empty), but the key is still eaten with a beep.
  EXPECT_FALSE(f.text);
  EXPECT_EQ(f.key, 0);
  EXPECT_TRUE(f.beep);
}

TEST(NumericFilter, RemovingTheSignKeepsEveryDigit) {
  const std::u16string digits(60, u'7');
  // With 60 digits after the sign and the caret at the end (61), removing the sign keeps all 60
  // digits and puts the caret at 60.
  const TeclaFiltrada f = FiltraTecla(u"-" + digits, 61, 0, u'-', ',', 0);
  EXPECT_EQ(f.text, digits);
  EXPECT_EQ(f.caret, 60);
}

TEST(NumericFilter, KeysAsTheyLeaveTheFilter) {
  const struct {
    const char16_t* text;
    int selStart, selLength;
    char16_t key;
    int decPlaces;
    // A zero here means FiltraTecla returned key 0, which is also when beep must be set.
    char16_t out;  // 0: discarded with a beep
    const char* why;
  } rows[] = {
      {u"1,5", 3, 0, u',', 2, 0, "second separator"},
      {u"1,5", 1, 1, u',', 2, u',', "a separator over the selected one replaces it"},
      {u"0,00", 0, 4, u',', 2, u',', "a separator over a selected number"},
      {u"1,5", 0, 1, u',', 2, 0, "a separator over a digit, the other one kept"},
      {u"12345", 1, 0, u',', 2, u',', "first separator anywhere, leaving four decimals"},
      {u"3,14", 4, 0, u'5', 2, 0, "decimal limit reached"},
      {u"3,14", 2, 0, u'5', 2, 0, "decimal limit right after the separator"},
      {u"3,14", 0, 0, u'5', 2, u'5', "digits before the separator are never limited"},
      {u"3,14", 1, 0, u'5', 2, u'5', "caret just before the separator"},
      {u"3,14", 2, 2, u'9', 2, u'9', "typing over a selection"},
      {u"3,1", 3, 0, u'4', 2, u'4', "below the limit"},
      {u"3,14", 4, 0, kBackspace, 2, kBackspace, "backspace is never limited"},
      {u"1", 1, 0, u',', 0, u',', "DecPlaces 0: the separator can be typed"},
      {u"1,", 2, 0, u'5', 0, 0, "DecPlaces 0: no digit after it"},
      {u"1,5", 3, 0, u'5', 15, u'5', "DecPlaces 15"},
      {u"12", 2, 0, u'a', 2, 0, "letter"},
      {u"12", 2, 0, u'+', 2, 0, "plus"},
      {u"12", 2, 0, u'.', 2, 0, "thousands separator"},
      {u"12", 2, 0, u' ', 2, 0, "blank"},
      {u"12", 2, 0, u'\r', 2, 0, "Enter"},
      {u"12", 2, 0, char16_t(27), 2, 0, "Escape"},
      {u"12", 2, 0, char16_t(22), 2, 0, "Ctrl+V"},
      {u"12", 2, 0, 0, 2, 0, "already discarded"},
      {u"12", 2, 0, u'7', 2, u'7', "digit"},
      {u"-12", 0, 0, u'7', 2, 0, "a digit in front of the sign"},
      {u"-12", 0, 0, u',', 2, 0, "a separator in front of the sign"},
      {u"-12", 0, 1, u'7', 2, u'7', "typing over the selected sign replaces it"},
      {u"-12", 1, 0, u'7', 2, u'7', "a digit just after the sign"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    const TeclaFiltrada f = FiltraTecla(row.text, row.selStart, row.selLength, row.key, ',', row.decPlaces);
    // Keys other than minus never produce replacement text or a caret, only the key that passes on
    // or 0.
    EXPECT_EQ(f.key, row.out);
    EXPECT_EQ(f.beep, row.out == 0);
    EXPECT_FALSE(f.text);
    EXPECT_FALSE(f.caret);
  }
}

TEST(NumericFilter, MinusOverASelectionFromTheStartReplacesIt) {
  for (const char16_t* text : {u"0,00", u"1234,56", u"-12"}) {
    const int all = int(std::char_traits<char16_t>::length(text));
    // A minus over a selection that starts at 0 and covers the whole text replaces it with "-" and
    // the caret goes to 1, with no beep, unlike the toggles above.
    const TeclaFiltrada f = FiltraTecla(text, 0, all, u'-', ',', 2);
    EXPECT_EQ(f.text, u"-");
    EXPECT_EQ(f.caret, 1);
    EXPECT_EQ(f.key, 0);
    EXPECT_FALSE(f.beep);
  }
  const TeclaFiltrada f = FiltraTecla(u"-12,5", 0, 2, u'-', ',', 2);
  // Selection 0..2 of "-12,5" is "-1". It is replaced by the new sign, which leaves "-" followed
  // by "2,5".
  EXPECT_EQ(f.text, u"-2,5");
  // A selection further on: the sign is toggled.
  EXPECT_EQ(FiltraTecla(u"12,5", 1, 2, u'-', ',', 2).text, u"-12,5");
}

// Whatever way text arrives at once, it is read as an amount and put in the
// edit's plain form, or refused.
TEST(NumericFilter, NumberOfAText) {
  const struct {
    const char16_t* text;
    const char16_t* plain;  // nullptr: no amount
  } rows[] = {
      {u"1234.56", u"1234,56"},
      {u"1,234.56", u"1234,56"},
      {u"1.234,56", u"1234,56"},
      {u"10.000", u"10000"},
      {u"R$ 1.234,56", u"1234,56"},
      {u"R$\u00A01.234,56", u"1234,56"},
      {u" 1\u202F234,5\n", u"1234,5"},
      {u"-5", u"-5"},
      {u"-R$ 5,00", u"-5,00"},
      {u"(1.234,00)", u"-1234,00"},
      {u",5", u",5"},
      {u"-,75", u"-,75"},
      {u"007", u"007"},
      {u"", nullptr},
      {u"-", nullptr},
      {u",", nullptr},
      {u"1,2,3", nullptr},
      {u"12a", nullptr},
      {u"1,23E+03", nullptr},
      {u"(-5)", nullptr},
      {u"1.2345.678", nullptr},
      {u"\u0661\u0662", nullptr},  // Arabic-Indic digits
  };
  for (const auto& row : rows) {
    // PrintToString gives a readable trace of a UTF-16 string that SCOPED_TRACE could not print
    // directly.
    SCOPED_TRACE(testing::PrintToString(std::u16string(row.text)));
    // NumeroDoTexto returns no value when the text is not an amount. "10.000" reads its point as
    // thousands, but "1234.56" reads it as decimal. "1.2345.678" has a group not of three digits,
    // and "(-5)" has both parentheses and a minus, so both are refused. Blanks of every kind, the
    // currency and the newline are dropped.
    const std::optional<std::u16string> plain = NumeroDoTexto(row.text, ',');
    if (row.plain)
      EXPECT_EQ(plain, std::u16string(row.plain));
    else
      EXPECT_FALSE(plain);
  }
  // The separator argument sets the output separator, so the same kind of amount comes out as
  // "1234.5" with a point.
  EXPECT_EQ(NumeroDoTexto(u"1.234,5", '.'), u"1234.5");
}

TEST(NumericFilter, PastedText) {
  const struct {
    const char16_t* text;
    int selStart, selLength;
    const char16_t* pasted;
    int decPlaces;
    const char16_t* result;  // nullptr: refused
    int caret;
    const char* why;
  } rows[] = {
      {u"0,00", 0, 4, u"1234.56", 2, u"1234,56", 7, "over the selection, read as an amount"},
      {u"0,00", 0, 4, u"1,234.56", 2, u"1234,56", 7, "comma thousands"},
      {u"", 0, 0, u"R$ 1.234,56", 2, u"1234,56", 7, "a currency and thousands points"},
      {u"12", 1, 0, u"5", 2, u"152", 2, "at the caret"},
      {u"12", 2, 0, u",5", 2, u"12,5", 4, "a fraction after the digits"},
      {u"0,00", 0, 4, u"1234,567", 2, nullptr, 0, "more decimals than DecPlaces"},
      {u"12", 1, 0, u"-5", 2, nullptr, 0, "a sign in the middle"},
      {u"1,5", 3, 0, u"2,5", 2, nullptr, 0, "a second separator"},
      {u"12", 0, 2, u"abc", 2, nullptr, 0, "no amount"},
      {u"-12", 0, 0, u"5", 2, nullptr, 0, "in front of the sign"},
      {u"1,2345", 0, 0, u"9", 2, u"91,2345", 1, "decimals there already are kept"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    // ColaTexto puts the pasted amount in place of the selection, with the caret just after it:
    // "12" pasted with "5" at caret 1 gives "152", caret 2. Only the decimals the paste adds are
    // checked against DecPlaces, so the four decimals of "1,2345" are kept.
    const std::optional<TextoColado> r =
        ColaTexto(row.text, row.selStart, row.selLength, row.pasted, ',', row.decPlaces);
    if (!row.result) {
      EXPECT_FALSE(r);
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, row.result);
    EXPECT_EQ(r->caret, row.caret);
  }
}

TEST(NumericFilter, DecimalSeparatorOfTheHost) {
  // With the host separator '.', a point is the decimal key and a comma is refused. "1.55" at the
  // end already has two decimals, so another digit is refused.
  EXPECT_EQ(FiltraTecla(u"1", 1, 0, u'.', '.', 2).key, u'.');
  EXPECT_EQ(FiltraTecla(u"1.5", 3, 0, u'.', '.', 2).key, 0);
  EXPECT_EQ(FiltraTecla(u"1", 1, 0, u',', '.', 2).key, 0);
  EXPECT_EQ(FiltraTecla(u"1.55", 4, 0, u'5', '.', 2).key, 0);
}

TEST(NumericFilter, RangeCheck) {
  const struct {
    double value, min, max;
    bool out;
  } rows[] = {
      {-1e9, 0, 0, false}, {1e9, 0, 0, false},                   // no range
      {3, 5, 0, true},     {7, 5, 0, true},    {5, 5, 0, true},  // Max 0 fails every value of 5 or more
      {-1, 0, 100, true},  {0, 0, 100, false}, {100, 0, 100, false}, {0.5, 1, 10, true},
      {1, 1, 10, false},   {10, 1, 10, false}, {10.01, 1, 10, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.value) + " in " + std::to_string(row.min) + ".." +
                 std::to_string(row.max));
    // ForaDaFaixa is true when the value is out of range, and both bounds count as inside: 0 and
    // 100 pass in 0..100, 10.01 fails in 1..10. Min and Max both 0 means no range at all.
    EXPECT_EQ(ForaDaFaixa(row.value, row.min, row.max), row.out);
  }
  EXPECT_EQ(MensagemFaixa(1, 10, ','), "Valores entre 1 e 10");
  EXPECT_EQ(MensagemFaixa(5, 0, ','), "Valores entre 5 e 0");
  // The separator argument is used in the message, so -0.5 is written "-0,5"; whole numbers show
  // no decimals.
  EXPECT_EQ(MensagemFaixa(-0.5, 2.25, ','), "Valores entre -0,5 e 2,25");
}

}  // namespace
}  // namespace kwx
