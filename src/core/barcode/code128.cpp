#include "barcode/code128.h"

#include <cstdint>

#include "barcode/tables.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

using detail::Tabela128;

constexpr int kCodeB = 100;
constexpr int kShift = 98;

int startValue(char set) { return set == 'A' ? 103 : set == 'C' ? 105 : 104; }

std::string_view startPattern(char set) {
  return set == 'A' ? detail::kStart128A : set == 'C' ? detail::kStart128C : detail::kStart128B;
}

// Sets A and B share the values 0-63 (codes 32-95). Set A holds the control
// codes at 64-95; set B holds codes 96-126 there. A character of the other
// half is written behind SHIFT, so that a reader gives back the same text.
void appendAB(std::vector<int>& out, unsigned char c, char set) {
  if (c > 126) return;
  if (c >= 32 && c <= 95) {
    out.push_back(c - 32);
    return;
  }
  const bool inSet = set == 'A' ? c < 32 : c >= 96;
  if (!inSet) out.push_back(kShift);
  out.push_back(c < 32 ? c + 64 : c - 32);
}

void appendC(std::vector<int>& out, std::string_view digits) {
  size_t i = 0;
  for (; i + 1 < digits.size(); i += 2) out.push_back((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
  // An odd last digit cannot make a pair: switch to set B for it.
  if (i < digits.size()) {
    out.push_back(kCodeB);
    out.push_back(digits[i] - 32);
  }
}

int checkValue(const std::vector<int>& values, char set) {
  // Reduced as it goes: texts of any length stay far from overflow.
  std::int64_t total = startValue(set);
  std::int64_t weight = 1;
  for (int v : values) {
    total = (total + weight * v) % 103;
    weight = (weight + 1) % 103;
  }
  return int(total % 103);
}

}  // namespace

char Conjunto128(char selector) {
  if (selector == 'A' || selector == 'a') return 'A';
  if (selector == 'C' || selector == 'c') return 'C';
  return 'B';
}

std::string_view PretoBranco128(std::string_view key) {
  for (const auto& row : Tabela128)
    if (row.key == key) return row.pattern;
  return {};
}

std::string Posicao128(std::string_view key) {
  for (size_t v = 0; v < Tabela128.size(); ++v)
    if (Tabela128[v].key == key) return (v < 10 ? "0" : "") + std::to_string(v);
  return {};
}

std::vector<int> Valores128(std::string_view text, char selector) {
  const char set = Conjunto128(selector);
  std::vector<int> values;
  if (set == 'C') {
    appendC(values, SomenteNumeros(text));
  } else {
    values.reserve(text.size());
    for (char c : text) appendAB(values, static_cast<unsigned char>(c), set);
  }
  return values;
}

std::string_view Digito128(std::string_view text, char selector) {
  const char set = Conjunto128(selector);
  return Tabela128[size_t(checkValue(Valores128(text, set), set))].key;
}

Barras MontaBarras128(std::string_view text, char selector) {
  const char set = Conjunto128(selector);
  const std::vector<int> values = Valores128(text, set);
  Barras b;
  b.modulos.reserve(11 * (values.size() + 2) + 13);
  b.modulos += startPattern(set);
  for (int v : values) b.modulos += Tabela128[size_t(v)].pattern;
  b.modulos += Tabela128[size_t(checkValue(values, set))].pattern;
  b.modulos += detail::kStop128;
  b.legenda = set == 'C' ? SomenteNumeros(text) : std::string(text);
  return b;
}

}  // namespace kwx
