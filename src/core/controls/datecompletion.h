// Completing a partly typed date in day/month/year order: the digits typed fill
// the date from the left and the parts left out come from today's date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/keys.h"
#include "package/convert.h"

namespace kwx {

// The message of the date edit for a date that does not exist.
inline constexpr std::string_view kDataInvalida = "DATA INVÁLIDA !";

// The completed text for what is in the box. A text the date edit's mask
// holds - three parts between two separators, of at most 2, 2 and 4 digits
// (blanks and the mask's "_" dropped) - is read part by part, as people
// write dates: a one-digit day or month is padded, an empty part comes from
// today, so 5/3, 5_/3_/____ and 15/3/2026 are 05/03, 05/03 and 15/03/2026.
// Any other text is read by its digits alone; with n digits:
//   0        today                      1503     15/03/<year>
//   1 (5)    05/<month>/<year>          15037    15/03/<first 3 of year>7
//   2 (15)   15/<month>/<year>          150399   15/03/<first 2 of year>99
//   3 (153)  15/03/<year>               1503999  15/03/<first of year>999
//   8 to 10  15/03/1999 (digits after the eighth dropped)
//   more than 10: the digits themselves, which read as no date.
// Both readings agree on a date typed from the left without separators. A
// short year replaces the last digits of the current year: 99 is 2099 in
// 2026, there is no century window.
std::string CompletaData(std::string_view digitado, Date hoje, char separador);

struct DataCompleta {
  std::string candidato;     // CompletaData's text
  std::optional<Date> data;  // the candidate read as a date; nullopt when it is none
};

// Completes the text and reads the candidate with StrToDate under
// `separadorLeitura`, the separator in force at that moment (the edit builds
// candidates with the separator it captured when it was created).
DataCompleta FormatDate(std::string_view digitado, Date hoje, char separador, char separadorLeitura);

// The date edit's key filter for the first character of the box (the first
// digit of the day): with the caret at 0 only digits and control codes pass.
// A day from 4 to 9 may be typed alone before a separator (5/3); a day that
// does not exist is refused with its message when the box is left. Control
// codes are editing commands, not characters of the date: backspace, Delete,
// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z. Returns the key, or 0 when it is
// discarded.
char16_t FiltraPrimeiraPosicao(char16_t key, int selStart);

}  // namespace kwx
