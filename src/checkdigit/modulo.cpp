// Modulus check digits.
//
// Totals are kept reduced as they grow, so a text of any length gives a defined
// digit; the remainder is taken non-negative because characters below "0" weigh
// a negative value.
#include "checkdigit/modulo.h"

#include <array>
#include <cstdint>

#include "checkdigit/digits.h"

namespace kwx {

namespace {

// São Paulo state registration weights, by position from the left.
constexpr std::array<int, 11> kPesosIESP8 = {1, 3, 4, 5, 6, 7, 8, 10, 0, 0, 0};  // 8-digit input
constexpr std::array<int, 11> kPesosIESP = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};   // any other length

int RestoPositivo(std::int64_t total, int m) noexcept {
  const int r = static_cast<int>(total % m);
  return r < 0 ? r + m : r;
}

// Remainder mod 11 of the sum of value × weight from the rightmost character,
// the weight starting at 2 and going back to 2 after `pesoMaximo` (0: never).
int RestoOnze(std::string_view s, int pesoMaximo) noexcept {
  std::int64_t total = 0;
  int peso = 2;  // for the rising rule, kept mod 11: same products mod 11
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    total = (total + std::int64_t{ChInt(*it)} * peso) % 11;
    if (pesoMaximo != 0 && peso == pesoMaximo)
      peso = 2;
    else if (pesoMaximo == 0 && peso == 10)
      peso = 0;
    else
      ++peso;
  }
  return RestoPositivo(total, 11);
}

char DigitoOnze(int r, char paraZeroEUm) noexcept { return r < 2 ? paraZeroEUm : IntCh(11 - r); }

int SomaDosAlgarismos(int p) noexcept {
  int soma = 0;
  for (; p > 0; p /= 10) soma += p % 10;
  return soma;
}

}  // namespace

char Modulo10(std::string_view s) noexcept {
  std::int64_t total = 0;
  int peso = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    int p = ChInt(*it) * peso;
    if (p > 9) p = SomaDosAlgarismos(p);
    total = (total + p) % 10;
    peso = 3 - peso;
  }
  const int r = RestoPositivo(total, 10);
  return r == 0 ? '0' : IntCh(10 - r);
}

char Modulo11(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, 9), '0'); }

char Modulo11Boleto(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, 9), '1'); }

char Modulo11CPF(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, 0), '0'); }

char Modulo11IERJ(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, 7), '0'); }

char Modulo11CGC(std::string_view s) noexcept { return Modulo11(s); }

char Modulo11IESP(std::string_view s) noexcept {
  const auto& pesos = s.size() == 8 ? kPesosIESP8 : kPesosIESP;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < s.size() && i < pesos.size(); ++i)
    total += std::int64_t{ChInt(s[i])} * pesos[i];
  const int r = RestoPositivo(total, 11);
  return r == 10 ? '0' : IntCh(r);
}

bool ValidaCartoes(std::string_view s) noexcept {
  int total = 0;
  bool dobra = false;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (!EhDigito(*it)) continue;
    int d = ChInt(*it);
    if (dobra) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    total += d;
    if (total > 9) total -= 10;
    dobra = !dobra;
  }
  return total == 0;
}

}  // namespace kwx
