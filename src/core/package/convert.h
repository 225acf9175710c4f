// The host's run-time conversions, pure: dates in day/month/year order, the
// FormatFloat and FormatDateTime patterns the components use, and number
// parsing that reports failure in its result instead of throwing.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwx {

using Date = std::chrono::year_month_day;

// "dd/mm/yyyy" with the given separator.
std::string DateToStr(Date d, char dateSeparator = '/');
// Day, month and year separated by dateSeparator (one or two digits for day and
// month; a year of one or two digits is taken in the 2000s). Blanks around the
// text are ignored. nullopt for an impossible date or text that is no date.
std::optional<Date> StrToDate(std::string_view text, char dateSeparator = '/');
// "AAAA-MM-DD", digits only, to a date; nullopt for any other text (a sign,
// a blank) or an impossible date.
std::optional<Date> DataIso(std::string_view text);

// "dd" and "mm" give two digits, a run of three or more y the four-digit year,
// "yy" two digits, in either case; every other character is copied.
std::string FormatDateTime(std::string_view format, Date d);

// Up to three sections separated by ';': positive, negative (written without
// a sign) and zero; an empty or absent negative or zero section gives way to
// the positive one, which then writes a leading '-' for negative values, and a
// value that rounds to zero takes the zero section. In a section, '0' always
// shows a digit and '#' only a significant one; integer digits beyond the
// placeholders are written at the first of them. The first '.' places the
// decimal point (written as decimalSeparator); a ',' anywhere asks for
// thousands separators. E+, E-, e+ or e- followed by '0's writes an exponent
// of at least that many digits (E+ always with its sign, E- only with a
// minus), the placeholders before the point fixing the digits before it.
// Text in '...' or "..." is written without its quotes, every other character
// as itself. The value is rounded half away from zero on its shortest decimal
// text, so 1.005 with two decimals gives 1,01. An empty format or positive
// section gives FloatToStr.
std::string FormatFloat(std::string_view format, double value, char decimalSeparator = ',');

// Significant digits of the general format.
inline constexpr int kGeneralDigits = 15;
// The general format: the value rounded to kGeneralDigits significant digits,
// its shortest plain text (0.1 + 0.2 gives 0,3). Never with an exponent, so
// the numeric edit reads its own text back as the same number.
std::string FloatToStr(double value, char decimalSeparator = ',');

// Optional sign, digits, optional decimalSeparator and digits, optional
// exponent; blanks around are ignored. nullopt for anything else.
std::optional<double> StrToFloat(std::string_view text, char decimalSeparator = ',');
// A number as a person writes it, its digits left as written.
struct NumeroDigitado {
  bool negativo = false;
  std::string_view inteiro;  // digits, with `milhar` between groups when set
  std::string_view fracao;   // the digits after the decimal separator, possibly none
  char milhar = 0;           // the thousands separator inside `inteiro`, 0 for none
};

// Reads an amount as a Brazilian writes it. "," alone is the decimal
// separator (1,5). "." alone separates thousands when the text is grouped - a
// first group of 1 to 3 digits not starting with 0, then groups of three:
// 10.000, 1.234.567 - and is the decimal point otherwise (1234.56, 0.125,
// 1.5). With both, the last one is the decimal separator (1.234,56 and
// 1,234.56). An optional sign leads; blanks around the text are ignored.
// nullopt for anything else (no integer digit, a separator with no digit
// after it, a misplaced group).
std::optional<NumeroDigitado> LeNumeroDigitado(std::string_view text);
// The same with the separators given: `decimal` and `milhar` (0 for none).
std::optional<NumeroDigitado> LeNumero(std::string_view text, char decimal, char milhar);

// Optional sign and decimal digits (or $hex); blanks around are ignored.
// nullopt for anything else or a value outside 32 bits.
std::optional<std::int32_t> StrToInt(std::string_view text);

// Drops leading and trailing blanks and control characters (bytes <= 32).
std::string_view Trim(std::string_view text);
// ASCII letters to lower case; every other byte unchanged.
std::string LowerCase(std::string_view text);

// Length of the well-formed UTF-8 sequence at text[i] (1 to 4 bytes); 0 when
// the bytes there are none (a stray byte, a cut sequence, an overlong form, a
// surrogate or a code point past U+10FFFF).
std::size_t Utf8Length(std::string_view text, std::size_t i) noexcept;
// True when the character of `length` bytes at text[i] is a control
// character: C0 (below 32), DEL or C1 (U+0080 to U+009F).
bool IsControl(std::string_view text, std::size_t i, std::size_t length) noexcept;
// Why `text` is not printable UTF-8 text, naming the first offending byte
// (counted from 1): "byte 0xE3 at 3 is not UTF-8", "control character 0x1B
// at 5"; empty when it is.
std::string UnprintableReason(std::string_view text);

}  // namespace kwx
