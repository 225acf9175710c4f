// Modulus check digits.
//
// These run once or twice per line of a batch run, so the loops carry no
// division and no weight bookkeeping: each rule's weights are one cycle of a
// table walked from the right, and totals are reduced only when they grow
// large, so a text of any length gives a defined digit. The remainder is taken
// non-negative because characters below "0" weigh a negative value.
#include "checkdigit/modulo.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "checkdigit/digits.h"

namespace kwx {

namespace {

// São Paulo state registration weights, by position from the left.
constexpr std::array<int, 11> kPesosIESP8 = {1, 3, 4, 5, 6, 7, 8, 10, 0, 0, 0};  // 8-digit input
constexpr std::array<int, 11> kPesosIESP = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};   // any other length

// One cycle of weights from the rightmost character.
constexpr std::array<int, 8> kPesosAte9 = {2, 3, 4, 5, 6, 7, 8, 9};  // CNPJ, PIS, bank slip
constexpr std::array<int, 6> kPesosAte7 = {2, 3, 4, 5, 6, 7};        // IE-RJ
// The rising weights 2, 3, 4 ... taken mod 11, which leaves the products'
// remainder unchanged: 11 weighs 0, 12 weighs 1, and so on.
constexpr std::array<int, 11> kPesosCrescentes = {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1};

// Past this a total is reduced; each term is at most 207 * 10.
constexpr std::int64_t kLimite = std::int64_t{1} << 60;

template <typename Inteiro>
int RestoPositivo(Inteiro total, int m) noexcept {
  const int r = static_cast<int>(total % m);
  return r < 0 ? r + m : r;
}

// Remainder mod 11 of the sum of value × weight, the weights of `pesos`
// repeating from the rightmost character.
template <std::size_t N>
int RestoOnze(std::string_view s, const std::array<int, N>& pesos) noexcept {
  std::int64_t total = 0;
  const char* fim = s.data() + s.size();
  std::size_t resta = s.size();
  for (; resta >= N; resta -= N, fim -= N) {
    int ciclo = 0;
    for (std::size_t k = 0; k < N; ++k) ciclo += ChInt(fim[-1 - std::ptrdiff_t(k)]) * pesos[k];
    total += ciclo;
    if (total > kLimite || total < -kLimite) total %= 11;
  }
  for (std::size_t k = 0; k < resta; ++k) total += ChInt(fim[-1 - std::ptrdiff_t(k)]) * pesos[k];
  return RestoPositivo(total, 11);
}

// 11 minus the remainder, `paraZeroEUm` ("0" or "1") for remainders 0 and 1.
// By table: over random numbers the test for 0 and 1 is a coin toss.
char DigitoOnze(int r, char paraZeroEUm) noexcept {
  static constexpr char kZero[] = "00987654321", kUm[] = "11987654321";
  return (paraZeroEUm == '1' ? kUm : kZero)[r];
}

// The sum of the digits of a product; a doubled digit (10 to 18) without a
// branch, since batch input mixes them at random.
int SomaDosAlgarismos(int p) noexcept {
  if (p > 18) {
    int soma = 0;
    for (; p > 0; p /= 10) soma += p % 10;
    return soma;
  }
  return p - 9 * (p > 9);
}

}  // namespace

char Modulo10(std::string_view s) noexcept {
  std::int64_t total = 0;
  const char* fim = s.data() + s.size();
  std::size_t resta = s.size();
  // Pairs from the right: weight 2, then weight 1.
  for (; resta >= 2; resta -= 2, fim -= 2) {
    total += SomaDosAlgarismos(ChInt(fim[-1]) * 2) + SomaDosAlgarismos(ChInt(fim[-2]));
    if (total > kLimite || total < -kLimite) total %= 10;
  }
  if (resta == 1) total += SomaDosAlgarismos(ChInt(fim[-1]) * 2);
  const int r = RestoPositivo(total, 10);
  return r == 0 ? '0' : IntCh(10 - r);
}

char Modulo11(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, kPesosAte9), '0'); }

char Modulo11Boleto(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, kPesosAte9), '1'); }

char Modulo11CPF(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, kPesosCrescentes), '0'); }

// Appending the first digit moves every character one place to the left and
// raises its rising weight by one, so the second total is the first plus the
// plain sum of the characters plus twice the first digit.
DoisDV Modulo11CPFDuplo(std::string_view s) noexcept {
  const auto digitos = [](auto total, auto soma) {
    const char dv1 = DigitoOnze(RestoPositivo(total, 11), '0');
    return DoisDV{dv1, DigitoOnze(RestoPositivo(total + soma + 2 * ChInt(dv1), 11), '0')};
  };
  const char* fim = s.data() + s.size();
  if (s.size() == 9) {  // a CPF's body: the loop unrolls, in 32 bits
    int total = 0, soma = 0;
    for (std::size_t k = 0; k < 9; ++k) {
      const int d = ChInt(fim[-1 - std::ptrdiff_t(k)]);
      total += d * kPesosCrescentes[k];
      soma += d;
    }
    return digitos(total, soma);
  }
  // Any other length: the two totals mod 11, the plain sum as weight 1.
  return digitos(RestoOnze(s, kPesosCrescentes), RestoOnze(s, std::array<int, 1>{1}));
}

char Modulo11IERJ(std::string_view s) noexcept { return DigitoOnze(RestoOnze(s, kPesosAte7), '0'); }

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
