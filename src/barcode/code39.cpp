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
    m += PretoBranco39(std::string_view(&c, 1));
  }
  m += star;
  return m;
}

}  // namespace kwx
