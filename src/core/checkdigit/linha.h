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
  TrechoLinha banco;
  TrechoLinha moeda;
};

inline constexpr LayoutLinha kLinha{
    {{{1, 9}, {11, 20}, {22, 31}}},
    {10, 21, 32},
    33,
    {34, 37},
    {38, 47},
    {{{1, 4}, {34, 47}, {5, 9}, {11, 20}, {22, 31}}},
    5,
    {1, 3},
    {4, 4},
};

// Where digits `t` of the line stand in the barcode; `t` lies within one
// piece of kLinha.barra.
constexpr TrechoLinha NaBarra(TrechoLinha t) noexcept {
  std::size_t pos = 1;
  for (const TrechoLinha& p : kLinha.barra) {
    if (pos == kLinha.digitoGeralBarra) ++pos;
    if (t.de >= p.de && t.ate <= p.ate) return {pos + t.de - p.de, pos + t.ate - p.de};
    pos += p.ate - p.de + 1;
  }
  return {0, 0};
}

// The fields of the bank slip where they stand in its 44-digit barcode.
struct LayoutBarra {
  TrechoLinha banco, moeda, fator, valor, livre;
  std::size_t digitoGeral;
};

inline constexpr LayoutBarra kBarraBoleto{NaBarra(kLinha.banco),
                                          NaBarra(kLinha.moeda),
                                          NaBarra(kLinha.fator),
                                          NaBarra(kLinha.valor),
                                          {NaBarra(kLinha.valor).ate + 1, 44},
                                          kLinha.digitoGeralBarra};
static_assert(kBarraBoleto.fator.de == 6 && kBarraBoleto.valor.de == 10 && kBarraBoleto.livre.de == 20);

}  // namespace kwx
