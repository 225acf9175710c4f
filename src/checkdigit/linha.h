// Where each part of a bank-slip digitable line stands, held once: the check
// digits, the amount and due-date reads, the barcode and the reasons given
// for an invalid line all read it from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kwx {

// Digits `de` to `ate` of a line, 1-based and inclusive.
struct TrechoLinha {
  std::size_t de, ate;

  // Those of them `digitos` has: cut where it ends, empty when it ends before `de`.
  constexpr std::string_view em(std::string_view digitos) const noexcept {
    if (de > digitos.size()) return {};
    return digitos.substr(de - 1, ate - de + 1);
  }
};

struct LayoutLinha {
  std::array<TrechoLinha, 3> campos;  // each checked by its own modulo-10 digit
  std::array<std::size_t, 3> digitosCampos;
  std::size_t digitoGeral;
  TrechoLinha fator;  // the due-date factor
  TrechoLinha valor;  // the amount: reais, then two digits of centavos
  // The barcode without its general digit, in order; the general digit goes
  // at position `digitoGeralBarra` of the barcode.
  std::array<TrechoLinha, 5> barra;
  std::size_t digitoGeralBarra;
};

inline constexpr LayoutLinha kLinha{
    {{{1, 9}, {11, 20}, {22, 31}}},
    {10, 21, 32},
    33,
    {34, 37},
    {38, 47},
    {{{1, 4}, {34, 47}, {5, 9}, {11, 20}, {22, 31}}},
    5,
};

}  // namespace kwx
