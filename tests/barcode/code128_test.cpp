// Code 128 encoder: symbol values, check characters, module strings.
#include "barcode/code128.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kwx::MontaBarras128;

struct Case128 {
  std::string text;
  char set;
  std::vector<int> values;  // data symbols written
  std::string check;        // key of the check character
  size_t modules;
  std::string legend;
  const char* why;
};

const std::vector<Case128> kCases = {
    {"", 'A', {}, " ", 35, "", "empty: check value 0"},
    {"", 'B', {}, "!", 35, "", "empty: check value 1"},
    {"", 'C', {}, "\"", 35, "", "empty: check value 2"},
    {"ABC", 'B', {33, 34, 35}, "!", 68, "ABC", "(104 + 33 + 68 + 105) mod 103 = 1"},
    {"a_b", 'B', {65, 63, 66}, "q", 68, "a_b", "(104 + 65 + 126 + 198) mod 103 = 81"},
    {"789786260021",
     'A',
     {23, 24, 25, 23, 24, 22, 18, 22, 16, 16, 18, 17},
     "X",
     167,
     "789786260021",
     "value 56"},
    {"789786260021",
     'B',
     {23, 24, 25, 23, 24, 22, 18, 22, 16, 16, 18, 17},
     "Y",
     167,
     "789786260021",
     "value 57"},
    {"789786260021", 'C', {78, 97, 86, 26, 0, 21}, "I", 101, "789786260021", "value 41"},
    {"12-34", 'C', {12, 34}, "r", 57, "1234", "set C drops non-digits: (105 + 12 + 68) mod 103 = 82"},
    // An odd last digit goes behind CODE B as its set B character:
    // (105 + 12 + 68 + 300 + 84) mod 103 = 54.
    {"12345", 'C', {12, 34, 100, 21}, "V", 79, "12345", "odd count scans as 12345"},
    {"5", 'c', {100, 21}, "I", 57, "5", "lower-case selector; (105 + 100 + 42) mod 103 = 41"},
    // Lower case in set A goes behind SHIFT: 103 + 98 + 130 + 294 + 264 + 490 + 402 = 1781, mod 103 = 30.
    {"abc", 'A', {98, 65, 98, 66, 98, 67}, ">", 101, "abc", "set A shifts lower case"},
    {"a\tb", 'A', {98, 65, 73, 98, 66}, "D", 90, "a\tb", "tab is set A value 73"},
    {"a\tb", 'B', {65, 98, 73, 66}, "8", 79, "a\tb", "set B shifts the tab"},
    {"x\x7f\xc3\xa9y", 'B', {88, 89}, "]", 57, "x\x7f\xc3\xa9y", "DEL and bytes above 127 are skipped"},
    {"AB", 'x', {33, 34}, "FNC1", 57, "AB", "any other selector means set B"},
};

TEST(Code128, ValuesCheckCharacterAndLength) {
  for (const Case128& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(kwx::Valores128(c.text, c.set), c.values);
    EXPECT_EQ(kwx::Digito128(c.text, c.set), c.check);
    const kwx::Barras b = MontaBarras128(c.text, c.set);
    EXPECT_EQ(b.modulos.size(), c.modules);
    EXPECT_EQ(b.modulos.size(), 11 * (c.values.size() + 2) + 13);
    EXPECT_EQ(b.legenda, c.legend);
  }
}

// The module string is start, data, check and stop, each from the table.
TEST(Code128, ModuleStringIsStartDataCheckStop) {
  const kwx::Barras b = MontaBarras128("abc", 'A');
  std::string expected = "PPBPBBBBPBB";  // start A
  for (const char* key : {"SHIFT", "a", "SHIFT", "b", "SHIFT", "c", ">"})
    expected += kwx::PretoBranco128(key);
  expected += "PPBBBPPPBPBPP";
  EXPECT_EQ(b.modulos, expected);
  EXPECT_EQ(MontaBarras128("", 'B').modulos.substr(0, 11), "PPBPBBPBBBB");
  EXPECT_EQ(MontaBarras128("", 'C').modulos.substr(0, 11), "PPBPBBPPPBB");
}

// Set B module strings of an independent encoder (zint 2.11 --dump, -b 60).
TEST(Code128, SetBMatchesZint) {
  struct Row {
    const char* text;
    const char* modules;
  };
  const Row rows[] = {
      {"ABC", "PPBPBBPBBBBPBPBBBPPBBBPBBBPBPPBBBPBBBPBBBPPBPPBBPPBPPBBPPBBBPPPBPBPP"},
      {"a_b", "PPBPBBPBBBBPBBPBPPBBBBPBPBBPPBBBBPBBPBBBBPPBPBBPBPPPPBBPPBBBPPPBPBPP"},
      {"Hello World",
       "PPBPBBPBBBBPPBBBPBPBBBPBPPBBPBBBBPPBBPBPBBBBPPBBPBPBBBBPBBBPPPPBPBPPBPPBBPPBBPPPBPBBBPPBPBBBPPPPBPBPB"
       "BPBBPPPP"
       "BPPBBPBPBBBBPBBBBPBBPPBPBPPBBBPPPBPPBBBPPPBPBPP"},
      {"789786260021",
       "PPBPBBPBBBBPPPBPPBPPPBPPPBPBBPPBBPPPBBPBPPBBPPPBPPBPPPBPPPBPBBPPBBPPBBPPPBPBBPPBBPPPBBPBPPBBPPPBPBBPB"
       "BPPPBPP"
       "BBPBBPPPBPPBBPPBBPPPBBPBPBBPPPBBPPBPPPBPPBPBBBPPBBBPPPBPBPP"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(MontaBarras128(r.text, 'B').modulos, r.modules);
  }
}

TEST(Code128, TableLookups) {
  EXPECT_EQ(kwx::PretoBranco128(" "), "PPBPPBBPPBB");
  EXPECT_EQ(kwx::PretoBranco128("START CODE A"), "PPBPBBBBPBB");
  EXPECT_EQ(kwx::PretoBranco128("a"), "PBBPBPPBBBB");
  EXPECT_EQ(kwx::PretoBranco128("A "), "");
  EXPECT_EQ(kwx::PretoBranco128("\t"), "");
  EXPECT_EQ(kwx::Posicao128("A"), "33");
  EXPECT_EQ(kwx::Posicao128("!"), "01");
  EXPECT_EQ(kwx::Posicao128("START CODE C"), "105");
  EXPECT_EQ(kwx::Posicao128("\x7f"), "");
}

// Long texts: no 255-character cap, and the check stays in range.
TEST(Code128, LongTextKeepsEveryCharacter) {
  const std::string text(5000, 'Z');
  const kwx::Barras b = MontaBarras128(text, 'B');
  EXPECT_EQ(b.modulos.size(), 11 * 5002u + 13);
  // 104 + 58 * (1 + ... + 5000) = 725 145 104, mod 103 = 75.
  EXPECT_EQ(kwx::Digito128(text, 'B'), "k");
}

}  // namespace
