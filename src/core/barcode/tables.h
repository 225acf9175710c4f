// The symbology tables, held once as constant data (tables.cpp).
#pragma once

#include <array>
#include <string_view>

namespace kwx::detail {

// One Code 128 symbol value: its 11 modules ("P" bar, "B" space) and the key
// it is looked up by (the set B character, or the name of a special value).
struct Row128 {
  std::string_view pattern;
  std::string_view key;
};
extern const std::array<Row128, 106> Tabela128;

inline constexpr std::string_view kStart128A = "PPBPBBBBPBB";
inline constexpr std::string_view kStart128B = "PPBPBBPBBBB";
inline constexpr std::string_view kStart128C = "PPBPBBPPPBB";
inline constexpr std::string_view kStop128 = "PPBBBPPPBPBPP";  // with its final two-module bar

// One row per digit: the digit, then its L, G and R patterns ("1" bar, "0" space).
extern const std::array<std::array<std::string_view, 4>, 10> TabelaEAN13;
// One row per leading digit f of an EAN-13 number: f, 2, then the TabelaEAN13
// column (1 = L, 2 = G) of digit positions 2 to 7.
extern const std::array<std::array<int, 8>, 10> ParidadeEAN13;

inline constexpr std::string_view kGuardaEAN = "101";
inline constexpr std::string_view kCentroEAN = "01010";

// Code 39 characters: key and 17 modules (a white module, the character's
// 15, a white module).
struct Row39 {
  std::string_view key;
  std::string_view pattern;
};
extern const std::array<Row39, 44> Tabela39;

// Interleaved 2 of 5 widths: digit d at [5d, 5d + 5), "1" wide, "0" narrow.
// The eleventh group is never read.
inline constexpr std::string_view kLargurasI25 = "0011010001010011100000101101000110000011100100101000110";

}  // namespace kwx::detail
