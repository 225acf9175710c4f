// EAN-13, EAN-8 and UPC-A: text -> data digits, check digit and module string
// ("1" bar, "0" space).
#pragma once

#include <string>
#include <string_view>

namespace kwx {

struct BarrasEAN {
  std::string dados;    // the data digits: 12 (EAN-13), 7 (EAN-8) or 11 (UPC-A)
  char digito = '0';    // the check digit
  std::string modulos;  // 95, 67 or 95 modules
};

// The EAN/UPC check digit of the digits of `s`: weights 3, 1, 3, ... from the
// right, then 10 - (total mod 10), "0" for 10. Serves all three symbologies.
char DigitoEAN13(std::string_view s);

// Module strings of the full number (data digits and check digit). Only the
// digits of `s` count; a shorter number is padded with leading zeros, a
// longer one cut to 13, 8 or 12 digits.
std::string PretoBrancoEAN13(std::string_view s);
std::string PretoBrancoEAN8(std::string_view s);
std::string PretoBrancoUPCA(std::string_view s);

// Any text: its digits, cut to the first 12 / 7 / 11 or padded on the left
// with zeros, and the recomputed check digit (a typed one is dropped).
BarrasEAN MontaBarrasEAN13(std::string_view text);
BarrasEAN MontaBarrasEAN8(std::string_view text);
BarrasEAN MontaBarrasUPCA(std::string_view text);

}  // namespace kwx
