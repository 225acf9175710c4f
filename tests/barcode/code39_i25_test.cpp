// Code 39 and interleaved 2 of 5 encoders.
#include <gtest/gtest.h>

#include <string>

#include "barcode/code39.h"
#include "barcode/i25.h"

namespace {

const std::string kStar = "BPBBBPBPPPBPPPBPB";

TEST(Code39, CharactersBetweenStars) {
  EXPECT_EQ(kwx::PretoBranco39("1"), "BPPPBPBBBPBPBPPPB");
  EXPECT_EQ(kwx::PretoBranco39("*"), kStar);
  EXPECT_EQ(kwx::PretoBranco39("a"), "");
  EXPECT_EQ(kwx::PretoBranco39("AB"), "");

  EXPECT_EQ(kwx::MontaBarras39(""), kStar + kStar);
  const std::string abc = kwx::MontaBarras39("ABC");
  EXPECT_EQ(abc.size(), 85u);
  EXPECT_EQ(abc, kStar + std::string(kwx::PretoBranco39("A")) + std::string(kwx::PretoBranco39("B")) +
                     std::string(kwx::PretoBranco39("C")) + kStar);
  // Lower case is written as capitals, so it scans as the capitals.
  EXPECT_EQ(kwx::MontaBarras39("abc"), abc);
  EXPECT_EQ(kwx::MontaBarras39("a\tb~\xc3\xa7"
                               "c"),
            abc);
  EXPECT_EQ(kwx::MontaBarras39("@#!").size(), 34u);
  // "*" would end the symbol for a reader: it is not written inside it.
  EXPECT_EQ(kwx::MontaBarras39("A*B*C"), abc);
}

// Every pattern: 17 modules, white at both ends, five bars and four spaces
// of which three elements are wide.
TEST(Code39, EveryCharacterHasThreeWideElements) {
  const std::string keys = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
  for (char k : keys) {
    SCOPED_TRACE(std::string(1, k));
    const std::string p(kwx::PretoBranco39(std::string_view(&k, 1)));
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(p.front(), 'B');
    EXPECT_EQ(p.back(), 'B');
    int elements = 0, wide = 0;
    for (size_t i = 1; i < 16;) {
      size_t j = i;
      while (j < 16 && p[j] == p[i]) ++j;
      ++elements;
      wide += j - i == 3;
      i = j;
    }
    EXPECT_EQ(elements, 9);
    EXPECT_EQ(wide, 3);
  }
}

TEST(Interleaved2of5, PairsBetweenStartAndStop) {
  EXPECT_EQ(kwx::PretoBrancoI25(""), "PBPBPPPBP");
  EXPECT_EQ(kwx::PretoBrancoI25("1234"),
            "PBPB"
            "PPPBPBBBPBPBPPPBBB"  // 12: bars from 1, spaces from 2
            "PPPBPPPBPBBBPBPBBB"  // 34
            "PPPBP");
  EXPECT_EQ(kwx::PretoBrancoI25("123"), kwx::PretoBrancoI25("0123"));
  EXPECT_EQ(kwx::PretoBrancoI25("12a3"), kwx::PretoBrancoI25("0123"));
  EXPECT_EQ(kwx::PretoBrancoI25("123").size(), 45u);
  EXPECT_EQ(kwx::PretoBrancoI25(std::string(44, '7')).size(), 18u * 22 + 9);
}

}  // namespace
