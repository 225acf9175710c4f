// The numeric edit's rules: the key filter that keeps the text a plain signed
// decimal number, the clean-up that reads a formatted text back as a number,
// and the range check made when the box is left.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/keys.h"

namespace kwx {

// `s` without every character that is neither a digit, nor the decimal
// separator, nor a "-" standing first once the characters before it are gone:
// "R$ 1.234,56" gives "1234,56", "(12)" gives "12", " -5" gives "-5".
std::string UnFormat(std::string_view s, char decimalSeparator);

// StrToFloat of UnFormat(text); 0 for text that is no number after the
// clean-up (empty, a lone "-" or separator, two separators).
double ValorDoTexto(std::string_view text, char decimalSeparator);

// What the key filter did with one typed character.
struct TeclaFiltrada {
  char16_t key = 0;                    // the key as it leaves the filter; 0: discarded
  bool beep = false;                   // a discarded key is always signalled
  std::optional<std::u16string> text;  // the new text when the minus key toggled the sign
  std::optional<int> caret;            // the caret to set after the minus key, never below 0
};

// Filters `key` typed into `text` with the caret (or the selection's start)
// at `selStart` and `selLength` characters selected. Positions and lengths
// count UTF-16 code units, as the edit does.
//  - A second decimal separator is refused, even over a selected one.
//  - "-" toggles the sign in front, whatever the caret, and keeps the caret on
//    the same digit; the character itself is never inserted.
//  - A digit typed after the separator with nothing selected is refused once
//    `decPlaces` decimals are there; digits before the separator never are.
//  - A digit or separator typed in front of the sign, nothing selected, is
//    refused: the sign stays first.
//  - Anything but a digit, the separator and backspace is refused.
TeclaFiltrada FiltraTecla(std::u16string_view text, int selStart, int selLength, char16_t key,
                          char decimalSeparator, int decPlaces);

// Whether the value fails the range [min, max]. min and max both 0 mean no
// range; otherwise max must be at least the value, so a max of 0 under a
// positive min refuses every value.
bool ForaDaFaixa(double value, double min, double max);

// "Valores entre <min> e <max>", the bounds in their shortest form.
std::string MensagemFaixa(double min, double max, char decimalSeparator);

}  // namespace kwx
