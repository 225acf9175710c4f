// Digit strings, the modulus rules and the Luhn test.
#include "checkdigit/modulo.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "checkdigit/digits.h"

namespace kwx {
namespace {

// ChInt subtracts '0' without any letter mapping, so 'A' gives 65 - 48 = 17. PadL pads on the left
// only and never cuts, and a width of 0 leaves the text as it is.
TEST(Digits, TextRoutines) {
  EXPECT_EQ(SomenteNumeros("12.3-4 "), "1234");
  EXPECT_EQ(SomenteNumeros("sem digitos"), "");
  EXPECT_EQ(PadL("42", '0', 5), "00042");
  EXPECT_EQ(PadL("123456", '0', 5), "123456");  // never cut
  EXPECT_EQ(PadL("", '0', 4), "0000");
  EXPECT_EQ(PadL("abc", '0', 0), "abc");
  EXPECT_EQ(Repl("ab", 3), "ababab");
  EXPECT_EQ(Repl("ab", 0), "");
  EXPECT_EQ(ChInt('0'), 0);
  EXPECT_EQ(ChInt('9'), 9);
  EXPECT_EQ(ChInt('A'), 17);
  EXPECT_EQ(IntCh(7), '7');
}

// The calculator's filter keeps the first `limite` digits wherever they stand.
TEST(Digits, LimitedFilterKeepsLeadingDigits) {
  // The limit counts the digits kept, not the characters scanned, so the punctuation in the first
  // call costs nothing. A limit of zero or below keeps nothing.
  EXPECT_EQ(SomenteNumeros("123.456.789-09", 11), "12345678909");
  EXPECT_EQ(SomenteNumeros("12345678909", 11), "12345678909");
  EXPECT_EQ(SomenteNumeros("1234", 11), "1234");
  EXPECT_EQ(SomenteNumeros("123.456.789-09", 4), "1234");
  EXPECT_EQ(SomenteNumeros("1234", 0), "");
  EXPECT_EQ(SomenteNumeros("1234", -5), "");
  EXPECT_EQ(SomenteAlfanumericos("12.abc.345/01DE-35", 14), "12ABC34501DE35");
  // Bytes outside ASCII are dropped, and ASCII letters come back upper-cased.
  EXPECT_EQ(SomenteAlfanumericos("\xC3\x89x1", 14), "X1");  // non-ASCII letters are no letters

  // The overload that takes an output string replaces whatever it held rather than appending to
  // it.
  std::string reused = "previous content";
  SomenteNumeros("a1b2", 10, reused);
  EXPECT_EQ(reused, "12");
}

TEST(Digits, FixedBufferFilterCountsEveryDigit) {
  char buf[3];
  // Only three digits fit in the buffer, yet the count returned is 5, so a return value larger
  // than the buffer tells the caller that digits were dropped.
  EXPECT_EQ(SomenteNumeros("1-2-3-4-5", buf), 5u);
  EXPECT_EQ(std::string(buf, 3), "123");
  EXPECT_EQ(SomenteNumeros("none", buf), 0u);
}

// Each row holds the digit each rule expects for s; m11 serves both Modulo11 and Modulo11CGC.
struct ModuloRow {
  const char* s;
  char m10, m11, boleto, cpf, ierj;
  const char* why;
};

// For "123", Modulo10 doubles from the right: 6 + 2 + 2 = 10, which leaves 0.
constexpr ModuloRow kModulos[] = {
    {"12345", '5', '5', '5', '5', '5', "Modulo10: 10 counts 1, total 15"},
    {"123", '0', '6', '6', '6', '6', "3x2 + 2x3 + 1x4 = 16, r 5 for the weighted rules"},
    {"6", '7', '0', '1', '0', '0', "r 1: 0, but 1 for the bank slip"},
    {"0", '0', '0', '1', '0', '0', "r 0: 0, but 1 for the bank slip"},
    {"100000000", '8', '9', '9', '1', '7', "the 1 weighs 2, 2, 10 and 4"},
    {"", '0', '0', '1', '0', '0', "empty"},
    {"123456789", '7', '7', '7', '0', '2', "CPF body of 12345678909: the ninth digit weighs 10"},
    {"1234567890", '3', '0', '1', '9', '3', "r 1 again; CPF weighs the first digit 11"},
};

TEST(Modulo, Rules) {
  for (const ModuloRow& row : kModulos) {
    SCOPED_TRACE(std::string(row.s) + ": " + row.why);
    EXPECT_EQ(Modulo10(row.s), row.m10);
    EXPECT_EQ(Modulo11(row.s), row.m11);
    // Modulo11CGC is checked against the same column as Modulo11, so every row demands that the
    // two agree.
    EXPECT_EQ(Modulo11CGC(row.s), row.m11);
    EXPECT_EQ(Modulo11Boleto(row.s), row.boleto);
    EXPECT_EQ(Modulo11CPF(row.s), row.cpf);
    EXPECT_EQ(Modulo11IERJ(row.s), row.ierj);
  }
}

TEST(Modulo, SaoPauloRowsByLength) {
  // The weight row is chosen by the length of the text, which is why the 9-digit text does not
  // give row 1's 5.
  EXPECT_EQ(Modulo11IESP("12345678"), '5');     // row 1: total 247, r 5
  EXPECT_EQ(Modulo11IESP("123456789"), '9');    // row 2: total 273, r 9 (row 1 would give 5)
  EXPECT_EQ(Modulo11IESP("12345678501"), '6');  // row 2 over eleven digits
  EXPECT_EQ(Modulo11IESP("7"), '0');            // r 10
  EXPECT_EQ(Modulo11IESP("0"), '0');            // r 0
  EXPECT_EQ(Modulo11IESP("1"), '3');
  EXPECT_EQ(Modulo11IESP("123456785019"), Modulo11IESP("12345678501"));  // a twelfth digit weighs nothing
}

TEST(Modulo, AnyTextGivesADigit) {
  const std::string junk[] = {
      " ", "-/.", "ABCxyz", std::string("\0\xff\x80", 3), std::string(100000, 'Z'), std::string(100000, '9')};
  // Blanks, punctuation, letters, raw bytes and 100000-character runs must each still yield '0' to
  // '9' from every rule, and the bank-slip rule must never yield '0'.
  for (const std::string& s : junk) {
    for (char d :
         {Modulo10(s), Modulo11(s), Modulo11Boleto(s), Modulo11CPF(s), Modulo11IERJ(s), Modulo11IESP(s)})
      EXPECT_TRUE(EhDigito(d)) << int(d);
    EXPECT_NE(Modulo11Boleto(s), '0');
  }
  EXPECT_EQ(Modulo11("12ABC34501DE"), '3');  // letters weigh their code minus 48
}

// The one-pass pair must equal the rule applied twice, on any text.
TEST(Modulo, CPFPairEqualsTheRuleTwice) {
  std::vector<std::string> texts = {"",
                                    "0",
                                    "123456789",
                                    "111444777",
                                    "12.345.678",
                                    std::string("\0\xff", 2),
                                    std::string(100000, 'Z'),
                                    std::string(100001, '9')};
  for (const ModuloRow& row : kModulos) texts.emplace_back(row.s);
  // The fixed seed 11 makes the 2000 random texts the same on every run. Each text is under 30
  // characters, and about one character in four is an arbitrary byte.
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    std::string s(random() % 30, '0');
    for (char& c : s) c = char(random() % 4 == 0 ? random() % 256 : '0' + random() % 10);
    texts.push_back(s);
  }
  for (const std::string& s : texts) {
    const DoisDV pair = Modulo11CPFDuplo(s);
    ASSERT_EQ(pair.dv1, Modulo11CPF(s)) << s;
    // The second digit is the same rule applied to s with the first digit appended.
    ASSERT_EQ(pair.dv2, Modulo11CPF(s + pair.dv1)) << s;
  }
}

TEST(Modulo, Luhn) {
  EXPECT_TRUE(ValidaCartoes("79927398713"));
  EXPECT_FALSE(ValidaCartoes("79927398710"));
  EXPECT_TRUE(ValidaCartoes("7992 7398 713"));  // blanks do not shift the doubling
  EXPECT_FALSE(ValidaCartoes("7992 7398 710"));
  // The empty text is accepted: its sum is 0.
  EXPECT_TRUE(ValidaCartoes(""));
  EXPECT_TRUE(ValidaCartoes("4111111111111111"));
  // Changing only the final digit of a valid number makes it fail.
  EXPECT_FALSE(ValidaCartoes("4111111111111112"));
}

}  // namespace
}  // namespace kwx
