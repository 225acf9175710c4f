#include "barcode/code128.h"

#include <cstdint>

#include "barcode/tables.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

using detail::Tabela128;

constexpr int kCodeA = 101;
constexpr int kCodeB = 100;
constexpr int kCodeC = 99;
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

// The automatic choice, as ISO/IEC 15417 Annex E minimises a symbol (and
// zint writes it): set C for a run of four digits or more (an odd run begins
// with one digit in A or B; at the start, the odd digit ends the run), or for
// a text of two digits alone; otherwise A or B, whichever the next character
// that needs one of them (a control code, a small letter) asks for, B when
// none does. A character of the other set goes behind SHIFT when the next such
// character after it needs the current set again, or none follows; otherwise
// the set changes.
class Automatico {
 public:
  explicit Automatico(std::string_view text) {
    for (char c : text)
      if (static_cast<unsigned char>(c) <= 126) t_ += c;
    // What the next character needing a set asks for, from each position on:
    // one pass, so long texts stay linear.
    next_.assign(t_.size() + 1, '\0');
    for (std::size_t i = t_.size(); i-- > 0;) next_[i] = needsSet(t_[i]) ? needsSet(t_[i]) : next_[i + 1];
  }

  char encode(std::vector<int>& out) {
    const std::size_t n = digits(0);
    const char start = n >= 4 || (n == 2 && t_.size() == 2) ? 'C' : aOrB(0);
    set_ = start;
    for (std::size_t i = 0; i < t_.size();) {
      if (set_ == 'C') {
        const std::size_t run = digits(i);
        for (std::size_t k = 0; k + 1 < run; k += 2, i += 2)
          out.push_back(ChInt(t_[i]) * 10 + ChInt(t_[i + 1]));
        if (i < t_.size()) change(out, aOrB(i));
        continue;
      }
      const std::size_t run = digits(i);
      if (run >= 4) {
        if (run % 2) appendAB(out, static_cast<unsigned char>(t_[i++]), set_);
        change(out, 'C');
        continue;
      }
      const char needs = needsSet(t_[i]);
      if (needs && needs != set_) {
        if (nextNeed(i + 1) == set_ || !nextNeed(i + 1)) {
          appendAB(out, static_cast<unsigned char>(t_[i++]), set_);  // SHIFT and the character
          continue;
        }
        change(out, needs);
      }
      appendAB(out, static_cast<unsigned char>(t_[i++]), set_);
    }
    return start;
  }

 private:
  std::size_t digits(std::size_t i) const {
    std::size_t k = i;
    while (k < t_.size() && EhDigito(t_[k])) ++k;
    return k - i;
  }
  // 'A' for a control code, 'B' for codes 96-126, '\0' for what both hold.
  static char needsSet(char c) { return c < 32 ? 'A' : c >= 96 ? 'B' : '\0'; }
  char nextNeed(std::size_t i) const { return next_[i]; }
  char aOrB(std::size_t i) const { return nextNeed(i) == 'A' ? 'A' : 'B'; }
  void change(std::vector<int>& out, char set) {
    out.push_back(set == 'A' ? kCodeA : set == 'B' ? kCodeB : kCodeC);
    set_ = set;
  }

  std::string t_;
  std::string next_;
  char set_ = 'B';
};

// The start set and the data values of `text` under `set` ('X': automatic).
char encode(std::string_view text, char set, std::vector<int>& values) {
  if (set == 'X') return Automatico(text).encode(values);
  if (set == 'C') {
    appendC(values, SomenteNumeros(text));
  } else {
    values.reserve(text.size());
    for (char c : text) appendAB(values, static_cast<unsigned char>(c), set);
  }
  return set;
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
  if (selector == 'X' || selector == 'x') return 'X';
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
  std::vector<int> values;
  encode(text, Conjunto128(selector), values);
  return values;
}

char Inicio128(std::string_view text, char selector) {
  std::vector<int> values;
  return encode(text, Conjunto128(selector), values);
}

std::string_view Digito128(std::string_view text, char selector) {
  std::vector<int> values;
  const char set = encode(text, Conjunto128(selector), values);
  return Tabela128[size_t(checkValue(values, set))].key;
}

Barras MontaBarras128(std::string_view text, char selector) {
  std::vector<int> values;
  const char set = encode(text, Conjunto128(selector), values);
  Barras b;
  b.modulos.reserve(11 * (values.size() + 2) + 13);
  b.modulos += startPattern(set);
  for (int v : values) b.modulos += Tabela128[size_t(v)].pattern;
  b.modulos += Tabela128[size_t(checkValue(values, set))].pattern;
  b.modulos += detail::kStop128;
  b.legenda = Conjunto128(selector) == 'C' ? SomenteNumeros(text) : std::string(text);
  return b;
}

}  // namespace kwx
