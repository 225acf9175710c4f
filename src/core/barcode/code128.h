// Code 128 in code sets A, B and C: text -> module string ("P" bar, "B" space).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kwx {

// A module string and the human-readable text written under it.
struct Barras {
  std::string modulos;
  std::string legenda;
};

// "A"/"a" selects set A, "C"/"c" set C, "X"/"x" the automatic choice (the
// shortest symbol, sets changing with the runs of characters), anything else
// set B.
char Conjunto128(char selector);

// The 11 modules of the symbol value whose key is `key` (a set B character, or
// "DEL", "FNC1", "SHIFT", "CODE C", "START CODE A" ...); empty when none.
std::string_view PretoBranco128(std::string_view key);
// That value as two digits at least ("00" ... "99", "105"); empty when none.
std::string Posicao128(std::string_view key);

// The data symbol values written for `text` in the selected set:
//  A: codes 32-95 and control codes 0-31 directly, codes 96-126 as SHIFT + value;
//  B: codes 32-126 directly, control codes as SHIFT + their set A value;
//  C: digit pairs, an odd last digit as CODE B + its set B value;
//  X: as ISO/IEC 15417 Annex E minimises the symbol: set C for runs of four
//     digits or more, A or B for the rest, CODE and SHIFT where they change.
// Bytes outside 0-126 are skipped; set C keeps only the digits.
std::vector<int> Valores128(std::string_view text, char selector);

// The set the symbol starts in: 'A', 'B' or 'C'.
char Inicio128(std::string_view text, char selector);

// The key of the check character: (start value + sum of k * value_k) mod 103,
// over every data symbol written.
std::string_view Digito128(std::string_view text, char selector);

// Start, data, check character and stop. The legend is the text, or its
// digits alone in set C.
Barras MontaBarras128(std::string_view text, char selector);

}  // namespace kwx
