#include "barcode/code39.h"

#include "barcode/tables.h"

namespace kwx {

std::string_view PretoBranco39(std::string_view key) {
  for (const auto& row : detail::Tabela39)
    if (row.key == key) return row.pattern;
  return {};
}

std::string MontaBarras39(std::string_view text) {
  const std::string_view star = PretoBranco39("*");
  std::string m;
  m.reserve(17 * (text.size() + 2));
  m += star;
  for (char c : text) {
    // Readers give lower case back as capitals; Code 39 has no lower case.
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // "*" is the start and stop character: inside the data a reader would
    // end the symbol there, so it is skipped like any character Code 39 lacks.
    if (c == '*') continue;
    m += PretoBranco39(std::string_view(&c, 1));
  }
  m += star;
  return m;
}

}  // namespace kwx
