// Modulus check digits of digit strings, and the Luhn test of card numbers.
//
// Every routine accepts any text and returns one character "0" to "9". A
// character other than a digit weighs its ChInt value (code minus 48), which is
// what the alphanumeric CNPJ needs; none of them allocates.
#pragma once

#include <string_view>

namespace kwx {

// Weights 2, 1, 2, 1 ... from the right, a product above 9 counting the sum of
// its digits; 10 minus the remainder mod 10, "0" for remainder 0.
char Modulo10(std::string_view s) noexcept;

// Weights 2 to 9 repeating from the right; 11 minus the remainder mod 11, "0"
// for remainders 0 and 1 (CNPJ, PIS).
char Modulo11(std::string_view s) noexcept;

// The bank-slip general digit: as Modulo11 but "1" for remainders 0 and 1, so
// it is never "0".
char Modulo11Boleto(std::string_view s) noexcept;

// Weights 2, 3, 4 ... rising without repeating from the right; as Modulo11 for
// the remainder (CPF).
char Modulo11CPF(std::string_view s) noexcept;

// Both CPF check digits in one pass: Modulo11CPF of s, then of s followed by
// that first digit.
struct DoisDV {
  char dv1, dv2;
};
DoisDV Modulo11CPFDuplo(std::string_view s) noexcept;

// Weights 2 to 7 repeating from the right; as Modulo11 for the remainder (state
// registration of Rio de Janeiro).
char Modulo11IERJ(std::string_view s) noexcept;

// State registration of São Paulo: weights by position from the left, from the
// row for 8-character input (1 3 4 5 6 7 8 10) or the row for any other length
// (3 2 10 9 8 7 6 5 4 3 2); the remainder itself, "0" for 10. Positions past the
// eleventh weigh nothing.
char Modulo11IESP(std::string_view s) noexcept;

// The same rule as Modulo11, under the name the collection code uses.
char Modulo11CGC(std::string_view s) noexcept;

// Luhn test. Non-digits are skipped without advancing the doubling; a text
// without digits passes.
bool ValidaCartoes(std::string_view s) noexcept;

}  // namespace kwx
