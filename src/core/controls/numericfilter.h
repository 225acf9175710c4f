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

// Whether `text` is the edit's own plain form, complete or still being typed:
// an optional "-" first, digits, at most one decimal separator ("", "-",
// "-,5" and "12," are).
bool TextoNumerico(std::u16string_view text, char decimalSeparator);

// A number given as text (pasted, dropped, assigned), in the edit's plain
// form with `decimalSeparator`: "R$", blanks (no-break ones too) and an
// accounting "(...)" around a negative amount are dropped, and the rest is
// read by LeNumeroDigitado, so 1234.56, 1,234.56 and R$ 1.234,56 all give
// 1234,56, and ,5 stays ,5. nullopt when the text is no amount.
std::optional<std::u16string> NumeroDoTexto(std::u16string_view text, char decimalSeparator);

// The number the box holds: its plain form read as it stands, any other text
// by NumeroDoTexto; 0 for text that is no number (empty, a lone "-" or
// separator, letters).
double ValorDoTexto(std::u16string_view text, char decimalSeparator);

// What the key filter did with one typed character.
struct TeclaFiltrada {
  char16_t key = 0;                    // the key as it leaves the filter; 0: discarded
  bool beep = false;                   // a discarded key is always signalled
  std::optional<std::u16string> text;  // the new text when the minus key toggled the sign
  std::optional<int> caret;            // the caret to set after the minus key, never below 0
};

// Filters `key` typed into `text` with the caret (or the selection's start)
// at `selStart` and `selLength` characters selected. Positions and lengths
// count UTF-16 code units, as the edit does. A digit or separator replaces
// the selection, as in any line edit, when the result stays a plain number.
//  - A second decimal separator is refused; one typed over a selection that
//    holds the first is not.
//  - "-" typed over a selection from the start replaces it ("-" alone);
//    otherwise it toggles the sign in front, whatever the caret, and keeps
//    the caret on the same digit. The character itself is never inserted,
//    and a toggle beeps.
//  - A digit typed after the separator with nothing selected is refused once
//    `decPlaces` decimals are there; digits before the separator never are.
//  - Nothing goes in front of the sign: the sign stays first.
//  - Anything but a digit, the separator and backspace is refused.
TeclaFiltrada FiltraTecla(std::u16string_view text, int selStart, int selLength, char16_t key,
                          char decimalSeparator, int decPlaces);

// What text put into the box at once (pasted, dropped, composed) makes of it.
struct TextoColado {
  std::u16string text;  // the new text
  int caret = 0;        // after the inserted number
};

// `inserted` read by NumeroDoTexto, in place of the selection (or at the
// caret). nullopt, refused, when it is no amount, when the result is no plain
// number (a sign in the middle, a second separator), or when it brings more
// than `decPlaces` decimals.
std::optional<TextoColado> ColaTexto(std::u16string_view text, int selStart, int selLength,
                                     std::u16string_view inserted, char decimalSeparator, int decPlaces);

// Whether the value fails the range [min, max]. min and max both 0 mean no
// range; otherwise max must be at least the value, so a max of 0 under a
// positive min refuses every value.
bool ForaDaFaixa(double value, double min, double max);

// "Valores entre <min> e <max>", the bounds in their shortest form.
std::string MensagemFaixa(double min, double max, char decimalSeparator);

}  // namespace kwx
