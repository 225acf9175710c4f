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

// A module string as zint --dump writes it: four modules a hex digit, bars
// as 1, the last digit filled with spaces (0), bytes separated by blanks.
std::string ComoZint(const std::string& modulos) {
  std::string hex;
  for (std::size_t i = 0; i < modulos.size(); i += 4) {
    int v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v * 2 + (i + k < modulos.size() && modulos[i + k] == 'P');
    if (i && i % 8 == 0) hex += ' ';
    hex += "0123456789ABCDEF"[v];
  }
  return hex;
}

// The automatic choice against zint 2.11 (zint -b 20 --dump -d TEXT), which
// minimises as ISO/IEC 15417 Annex E: set C for four digits or more (an odd
// run starting with one digit in A or B), two digits alone in C, A when a
// control code comes before any small letter, SHIFT for a lone character of
// the other set.
TEST(Code128, AutomaticMatchesZint) {
  struct Row {
    std::string text;
    const char* dump;
  };
  const Row rows[] = {
      {"12", "D3 96 72 67 63 AC"},
      {"123", "D2 13 9B 39 65 C8 C9 8E B"},
      {"1234", "D3 96 72 2C 49 EC 75 8"},
      {"12345", "D3 96 72 2C 5E ED C9 D6 31 D6"},
      {"1234567", "D3 96 72 2C 71 6B DD DB A3 76 3A C"},
      {"789786260021", "D3 98 53 D4 7A 4E 4D B3 37 26 22 C7 58"},
      {"35260711222333000181550010000001231876543210",
       "D3 91 1B 93 4C 4C 49 9D 3B 75 18 D9 99 B2 5E 74 6D 99 91 36 66 CC CD 9D BB 39 65 0E B1 8D B2 26 E8 "
       "C7 58"},
      {"ABCD", "D2 14 62 2C 44 6B 11 6E 31 D6"},
      {"abcd", "D2 12 C2 43 42 C8 4D BB B1 D6"},
      {"Pacote kwx", "D2 1D DA 58 42 C8 F5 3D 2C 86 CC C2 5E 53 C9 4F 2C 75 8"},
      {"AB12", "D2 14 62 2C 4E 6C E5 97 31 D6"},
      {"AB1234", "D2 14 62 2C 5D EB 39 16 3D 76 3A C"},
      {"A1234B", "D2 14 62 EF 59 C8 B1 7B A2 C6 14 C7 58"},
      {"A123456B", "D2 14 62 EF 59 C8 B1 C5 AF 74 58 A7 98 EB"},
      {"1234AB", "D3 96 72 2C 5E EA 31 16 24 36 3A C"},
      {"ab12345", "D2 12 C2 43 4E 6B BD DB AE C6 CC C7 58"},
      {"35260712ABC34501DE35550010000001231876543210",
       "D3 91 1B 93 4C 4B 39 7B A8 C4 58 88 D9 72 EF 5D 8C D9 7B AC 44 68 BB D1 1B A3 6C CC 89 B3 36 66 6C "
       "ED D9 CB "
       "28 75 8C 6D 91 3D 16 3A C"},
      {"a\tb", "D2 12 C3 D1 43 49 0D D3 31 D6"},
      {"\tab", "D0 90 D2 F7 4B 09 0D 89 31 D6"},
      {"a\t\tb", "D2 12 C3 AF 43 48 69 E8 A4 34 E6 C7 58"},
      {"AB\tcd", "D0 94 62 2C 43 4B DD 0B 21 36 E4 C7 58"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ComoZint(MontaBarras128(r.text, 'X').modulos), r.dump);
    EXPECT_EQ(MontaBarras128(r.text, 'X').legenda, r.text);
  }
}

// An all-digit key is set C throughout: start C and 22 digit pairs, no
// change of set; a key with letters changes set where they stand.
TEST(Code128, AccessKeyInSetC) {
  const std::string chave = "35260711222333000181550010000001231876543210";
  EXPECT_EQ(kwx::Inicio128(chave, 'X'), 'C');
  const std::vector<int> valores = kwx::Valores128(chave, 'X');
  ASSERT_EQ(valores.size(), 22u);
  for (std::size_t i = 0; i < valores.size(); ++i) EXPECT_EQ(valores[i], std::stoi(chave.substr(2 * i, 2)));
  EXPECT_EQ(MontaBarras128(chave, 'X').modulos, MontaBarras128(chave, 'C').modulos);
  // 35 26 07 12, CODE B, A B C 3, CODE C, 45 01, CODE B, D E, CODE C, 13 pairs.
  const std::vector<int> letras = kwx::Valores128("35260712ABC34501DE35550010000001231876543210", 'X');
  const std::vector<int> inicio(letras.begin(), letras.begin() + 17);
  EXPECT_EQ(inicio, (std::vector<int>{35, 26, 7, 12, 100, 33, 34, 35, 19, 99, 45, 1, 100, 36, 37, 99, 35}));
  EXPECT_EQ(letras.size(), 17u + 12u);
}

// Never longer than any forced set that carries the same text.
TEST(Code128, AutomaticIsNeverLonger) {
  const std::string textos[] = {"",
                                "7",
                                "00",
                                "HELLO",
                                "hello",
                                "a1b2c3",
                                "1a2345678b",
                                "\x01\x02"
                                "abc",
                                "99a99999"};
  for (const std::string& t : textos) {
    const std::size_t automatico = MontaBarras128(t, 'x').modulos.size();
    EXPECT_LE(automatico, MontaBarras128(t, 'A').modulos.size()) << t;
    EXPECT_LE(automatico, MontaBarras128(t, 'B').modulos.size()) << t;
  }
  EXPECT_EQ(kwx::Conjunto128('x'), 'X');
}

// A long text of many short runs: every character kept, one set change per run.
TEST(Code128, AutomaticLongText) {
  std::string texto;
  for (int k = 0; k < 20000; ++k) texto += "12345a";
  const std::vector<int> valores = kwx::Valores128(texto, 'X');
  // Each "12345a" after the first: 1 in B, CODE C, 23 45, CODE B, a.
  EXPECT_EQ(valores.size(), 6u * 20000 - 1);
  EXPECT_EQ(MontaBarras128(texto, 'X').legenda, texto);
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
