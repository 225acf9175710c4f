#include "barcode/ean.h"

#include <cstdint>
#include <span>

#include "barcode/tables.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

using detail::TabelaEAN13;

constexpr int kL = 1, kR = 3;

// The digits of `s`, exactly `n` of them: cut, or padded on the left with "0".
std::string fitDigits(std::string_view s, size_t n) {
  std::string d = SomenteNumeros(s);
  if (d.size() >= n) return d.substr(0, n);
  return PadL(d, '0', std::uint16_t(n));
}

std::string_view pattern(char digit, int column) { return TabelaEAN13[size_t(digit - '0')][size_t(column)]; }

// "101", the left half (in L, or in the given columns), "01010", the right
// half in R, "101".
std::string twoHalves(std::string_view left, std::string_view right, std::span<const int> leftColumns = {}) {
  std::string m;
  m.reserve(11 + 7 * (left.size() + right.size()));
  m += detail::kGuardaEAN;
  for (size_t i = 0; i < left.size(); ++i) m += pattern(left[i], leftColumns.empty() ? kL : leftColumns[i]);
  m += detail::kCentroEAN;
  for (char d : right) m += pattern(d, kR);
  m += detail::kGuardaEAN;
  return m;
}

BarrasEAN monta(std::string_view text, size_t n, std::string (*modules)(std::string_view)) {
  BarrasEAN b;
  b.dados = fitDigits(text, n);
  b.digito = DigitoEAN13(b.dados);
  b.modulos = modules(b.dados + b.digito);
  return b;
}

}  // namespace

char DigitoEAN13(std::string_view s) {
  int total = 0;
  int weight = 3;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (!EhDigito(*it)) continue;
    total = (total + (*it - '0') * weight) % 10;
    weight = 4 - weight;
  }
  return char('0' + (10 - total) % 10);
}

std::string PretoBrancoEAN13(std::string_view s) {
  const std::string d = fitDigits(s, 13);
  // The leading digit has no bars: it picks the L/G parity of the left half.
  const auto& parity = detail::ParidadeEAN13[size_t(d[0] - '0')];
  return twoHalves(std::string_view(d).substr(1, 6), std::string_view(d).substr(7, 6),
                   std::span<const int>(parity).subspan(2, 6));
}

std::string PretoBrancoEAN8(std::string_view s) {
  const std::string d = fitDigits(s, 8);
  return twoHalves(std::string_view(d).substr(0, 4), std::string_view(d).substr(4, 4));
}

std::string PretoBrancoUPCA(std::string_view s) {
  const std::string d = fitDigits(s, 12);
  return twoHalves(std::string_view(d).substr(0, 6), std::string_view(d).substr(6, 6));
}

BarrasEAN MontaBarrasEAN13(std::string_view text) { return monta(text, 12, PretoBrancoEAN13); }
BarrasEAN MontaBarrasEAN8(std::string_view text) { return monta(text, 7, PretoBrancoEAN8); }
BarrasEAN MontaBarrasUPCA(std::string_view text) { return monta(text, 11, PretoBrancoUPCA); }

}  // namespace kwx
