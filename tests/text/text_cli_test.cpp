// kwx extenso and kwx cifra, run as a user runs them.
#include <gtest/gtest.h>

#include <string>

#include "support/run.h"
#include "text/cipher.h"

namespace {

using kwx::test::kwx;
using namespace std::string_literals;

// "." alone in ungrouped text is decimal, "," alone is decimal, and with both the last one is
// decimal, so all four read as 123456 cents.
TEST(ExtensoCli, AcceptsBothSeparatorConventions) {
  const std::string words = "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS\n";
  for (const char* valor : {"1234.56", "1234,56", "1.234,56", "1,234.56"}) {
    SCOPED_TRACE(valor);
    const auto r = kwx({"extenso", valor});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, words);
    EXPECT_EQ(r.err, "");
  }
}

// "." alone separates thousands in a grouped text and is decimal otherwise.
TEST(ExtensoCli, ReadsAmountsAsBraziliansWriteThem) {
  const struct {
    const char* valor;
    const char* words;
  } rows[] = {
      {"10.000", "DEZ MIL REAIS\n"},
      {"1.234", "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS\n"},
      {"1.000.000", "UM MILHAO DE REAIS\n"},
      {"1.5", "UM REAL E CINQUENTA CENTAVOS\n"},
      {"1,996", "DOIS REAIS\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.valor);
    const auto r = kwx({"extenso", row.valor});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, row.words);
    EXPECT_EQ(r.err, "");
  }
  // With "-" the amounts come from stdin, one per line. "1.234,5" is grouped with a decimal comma
  // and gives 123450 cents.
  EXPECT_EQ(kwx({"extenso", "-"}, "10.000\n1.234,5\n").out,
            "DEZ MIL REAIS\nUM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS\n");
}

TEST(ExtensoCli, UsesTheGivenCurrencyNames) {
  EXPECT_EQ(kwx({"extenso", "1", "--singular", "DOLAR", "--plural", "DOLARES"}).out, "UM DOLAR\n");
  // Options may come in "=" form and before the amount. Without --singular, the default singular
  // is still used for amounts below two.
  EXPECT_EQ(kwx({"extenso", "--plural=DOLARES", "2,5"}).out, "DOIS DOLARES E CINQUENTA CENTAVOS\n");
  EXPECT_EQ(kwx({"extenso", "-1,50"}).out, "UM REAL E CINQUENTA CENTAVOS\n");
}

TEST(ExtensoCli, RefusesWhatIsNoAmount) {
  // An unreadable amount is a usage error, status 2, with the text quoted on stderr. An amount
  // beyond the range gives status 1, and the message names the largest amount.
  auto r = kwx({"extenso", "12x"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("'12x'"), std::string::npos) << r.err;

  r = kwx({"extenso", "1.000.000.000.000"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("999.999.999.999,99"), std::string::npos) << r.err;

  // No amount, two amounts, the unknown --moeda, and --plural without its value are all usage
  // errors.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"extenso"},
                                             {"extenso", "1", "2"},
                                             {"extenso", "1", "--moeda", "X"},
                                             {"extenso", "1", "--plural"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    r = kwx(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
  EXPECT_EQ(kwx({"extenso", "--help"}).status, 0);
}

// One output line per input line, in order; a bad line leaves an empty line
// and a message, and the run goes on.
TEST(ExtensoCli, StreamsOneLinePerAmount) {
  const auto r = kwx({"extenso", "-"}, "1\r\n0\nabc\n2.500.000,00\n\n1000000000,50");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "UM REAL\n"
            "\n"
            "\n"
            "DOIS MILHOES E QUINHENTOS MIL REAIS\n"
            "\n"
            "UM BILHAO DE REAIS E CINQUENTA CENTAVOS\n");
  // Input lines are counted from 1. The empty fifth line is reported as ''.
  EXPECT_NE(r.err.find("line 3: 'abc'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 5: ''"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST(CifraCli, RoundTripsBytesIncludingZero) {
  const std::string plain = "a\0b"s;
  const auto scrambled = kwx({"cifra", "--chave", "4660", "--cifrar"}, plain);
  EXPECT_EQ(scrambled.status, 0);
  // The NUL byte passes through stdin and stdout, and the output is the hand-worked vector for key
  // 4660.
  EXPECT_EQ(scrambled.out, "\x73\x59\x8a"s);
  const auto back = kwx({"cifra", "--decifrar", "--chave=4660"}, scrambled.out);
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(back.out, plain);
}

// Just over the command's 1 MiB read block, so the key state crosses blocks.
// (Kept below 1 MiB + 64 KiB: the test runner writes stdin before it reads
// stdout, so a larger input would stall on full pipes.)
TEST(CifraCli, MatchesTheCoreAcrossBlocks) {
  // The size, 1 MiB plus 17 bytes, puts the last 17 bytes in a second read block, and i*131%251
  // varies every byte.
  std::string plain((1 << 20) + 17, '\0');
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = char(i * 131 % 251);
  const auto r = kwx({"cifra", "--chave", "65535", "--cifrar"}, plain);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.out.size(), plain.size());
  // EXPECT_TRUE on == keeps a failure from printing both megabyte-sized strings.
  EXPECT_TRUE(r.out == kwx::Encrypt(plain, 65535));
  // Empty input gives empty output with status 0.
  EXPECT_EQ(kwx({"cifra", "--chave", "0", "--cifrar"}, "").out, "");
}

TEST(CifraCli, RefusesBadKeysAndDirections) {
  // The rejected cases are: a key outside 0 to 65535, a non-numeric or empty key, no key, no
  // direction, both directions, an extra argument, and --chave without a value.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"cifra", "--chave", "65536", "--cifrar"},
                                             {"cifra", "--chave", "-1", "--cifrar"},
                                             {"cifra", "--chave", "12a", "--cifrar"},
                                             {"cifra", "--chave", "", "--cifrar"},
                                             {"cifra", "--cifrar"},
                                             {"cifra", "--chave", "1"},
                                             {"cifra", "--chave", "1", "--cifrar", "--decifrar"},
                                             {"cifra", "--chave", "1", "--cifrar", "extra"},
                                             {"cifra", "--chave"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    // stdin holds data, so a run that went ahead anyway would show output.
    const auto r = kwx(args, "abc");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
  EXPECT_EQ(kwx({"cifra", "--help"}).status, 0);
}

}  // namespace
