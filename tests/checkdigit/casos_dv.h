// What the document tables share: a case with its expected reason, and the
// positions where changing one digit of a generated number goes unseen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "checkdigit/documents.h"

namespace kwx::test {

struct Caso {
  TdvTipo tipo;
  const char* valor;
  const char* motivo;  // "" when valid
  const char* fonte;
};

// Each case validates exactly when it has no reason, and gives its reason.
inline void ConfereCasos(std::span<const Caso> casos) {
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(InfoTipoDV(c.tipo).chave) + " " + c.valor + " (" + c.fonte + ")");
    const ResultadoDV r = CalculaDV(c.tipo, c.valor);
    EXPECT_EQ(r.Valido, *c.motivo == '\0');
    EXPECT_EQ(MotivoDV(c.tipo, r), c.motivo);
  }
}

// The 1-based positions where changing one digit of 400 generated numbers
// of the form still gives a valid number. Numbers whose check digits are 0
// or 1 are left out when `pulaDvBaixos`: a modulus-11 rule writes one digit
// for two remainders, so some changes are always unseen there. SP rural's
// leading P is never changed.
inline std::set<int> PosicoesCegas(const TipoDV& t, std::size_t forma, bool pulaDvBaixos) {
  std::set<int> cegas;
  for (std::uint64_t semente = 0; semente < 400; ++semente) {
    const std::string n = GeraDV(t.tipo, forma, semente);
    const PosicoesDV pos = PosicoesDosDV(t.tipo, CalculaDV(t.tipo, n));
    bool baixos = false;
    for (std::size_t k = 0; k < pos.quantos; ++k) baixos |= n[std::size_t(pos.posicao[k] - 1)] < '2';
    if (baixos && pulaDvBaixos) continue;
    for (std::size_t i = 0; i < n.size(); ++i) {
      if (i == 0 && t.filtro == FiltroDV::InscricaoRural) continue;
      for (char c = '0'; c <= '9'; ++c) {
        if (c == n[i]) continue;
        std::string outro = n;
        outro[i] = c;
        if (CalculaDV(t.tipo, outro).Valido) cegas.insert(int(i) + 1);
      }
    }
  }
  return cegas;
}

}  // namespace kwx::test
