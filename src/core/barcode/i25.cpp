/*
 * Turns a digit string into interleaved 2 of 5 modules. ElementosI25 places each pair's bar widths
 * (from the first digit) and space widths (from the second) between start and stop. PretoBrancoI25
 * first filters and pads the digits, then widens every element into modules, alternating bar and
 * space.
 */
#include "barcode/i25.h"

#include "barcode/tables.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

constexpr std::string_view kInicio = "0000";
constexpr std::string_view kFim = "100";

// Digit d's five elements.
std::string_view larguras(char d) { return detail::kLargurasI25.substr(5 * size_t(d - '0'), 5); }

}  // namespace

std::string ElementosI25(std::string_view digits) {
  const size_t pares = digits.size() / 2;
  std::string s;
  s.reserve(10 * pares + kInicio.size() + kFim.size());
  s += kInicio;
  for (size_t k = 0; k < pares; ++k) {
    const std::string_view barras = larguras(digits[2 * k]), espacos = larguras(digits[2 * k + 1]);
    for (size_t j = 0; j < 5; ++j) {
      s += barras[j];
      s += espacos[j];
    }
  }
  s += kFim;
  return s;
}

std::string PretoBrancoI25(std::string_view s) {
  std::string d = SomenteNumeros(s);
  // The padding keeps ElementosI25, which drops an odd last digit, from losing one: "123" is
  // encoded as "0123".
  if (d.size() % 2 != 0) d.insert(d.begin(), '0');
  std::string m;
  m.reserve(18 * d.size() / 2 + 9);
  bool barra = true;
  for (char e : ElementosI25(d)) {
    m.append(e == '1' ? 3 : 1, barra ? 'P' : 'B');
    barra = !barra;
  }
  return m;
}

}  // namespace kwx
