// The encoder draws the very modules libqrencode drew before it (byte mode,
// the smallest version, QRcode_encodeData), so symbols printed or stored
// earlier stay as they were: at the capacity edges of the versions where the
// layout changes, for bytes of every value and runs of one byte, for a Pix
// payload, and over a seeded sweep of lengths and levels.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "pix/pix.h"
#include "pix/qrcodifica.h"

namespace {

using kwx::NivelQr;

constexpr std::array kNiveis{NivelQr::L, NivelQr::M, NivelQr::Q, NivelQr::H};

std::string NomeDoNivel(NivelQr nivel) { return std::string(1, "LMQH"[int(nivel)]); }

// Empty when ours and libqrencode's symbols are equal; otherwise where they
// first differ.
std::string Diferenca(const std::string& texto, NivelQr nivel) {
  struct Libera {
    void operator()(QRcode* qr) const { QRcode_free(qr); }
  };
  const std::unique_ptr<QRcode, Libera> ref(
      QRcode_encodeData(int(texto.size()), reinterpret_cast<const unsigned char*>(texto.data()), 0,
                        QRecLevel(int(nivel))));  // the same order: L, M, Q, H
  if (!ref) return "libqrencode refused it";
  const kwx::QrCodificado nosso = kwx::CodificaQr(texto, nivel);
  if (!nosso.motivo.empty()) return "refused: " + nosso.motivo;
  const int lado = ref->width;
  if (nosso.matriz.lado != lado)
    return "side " + std::to_string(nosso.matriz.lado) + ", libqrencode's " + std::to_string(lado);
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x)
      if (nosso.matriz.escuro(y, x) != bool(ref->data[y * lado + x] & 1))
        return "module at row " + std::to_string(y) + ", column " + std::to_string(x);
  return {};
}

std::string Aleatorio(std::mt19937& rng, std::size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = char(rng());
  return s;
}

// Byte capacities (L, M, Q, H) of the versions where the layout or the
// header changes.
struct Borda {
  int versao;
  std::array<int, 4> capacidade;
  const char* porque;
};

constexpr Borda kBordas[] = {
    {1, {17, 14, 11, 7}, "the smallest symbol"},
    {2, {32, 26, 20, 14}, "the first alignment pattern"},
    {6, {134, 106, 74, 58}, "the last symbol without version information"},
    {7, {154, 122, 86, 64}, "version information, three alignment patterns a side"},
    {9, {230, 180, 130, 98}, "the last 8-bit character count"},
    {10, {271, 213, 151, 119}, "the first 16-bit character count"},
    {26, {1367, 1059, 751, 593}, "the last symbol of six alignment patterns a side"},
    {27, {1465, 1125, 805, 625}, "seven alignment patterns a side"},
    {39, {2809, 2213, 1579, 1219}, "the last but one"},
    {40, {2953, 2331, 1663, 1273}, "the largest symbol"},
};

// A text of n bytes of one kind: random bytes, or a run of one byte.
std::string Texto(int tipo, std::size_t n, std::mt19937& rng) {
  switch (tipo) {
    case 0:
      return Aleatorio(rng, n);
    case 1:
      return std::string(n, '\0');
    case 2:
      return std::string(n, '\xff');
    default:
      return std::string(n, 'a');
  }
}

// At the capacity the version itself, one byte more the next; both equal to
// libqrencode's, whatever the bytes.
TEST(CodificaQrComoLibqrencode, AtTheCapacityEdgesOfTheVersions) {
  std::mt19937 rng(33);
  for (const Borda& b : kBordas)
    for (const NivelQr nivel : kNiveis) {
      const int capacidade = b.capacidade[std::size_t(nivel)];
      for (const int n : {capacidade, capacidade + 1}) {
        if (b.versao == 40 && n > capacidade) continue;  // refused, see below
        for (int tipo = 0; tipo < 4; ++tipo) {
          const std::string texto = Texto(tipo, std::size_t(n), rng);
          SCOPED_TRACE("version " + std::to_string(b.versao) + " (" + b.porque + "), level " +
                       NomeDoNivel(nivel) + ", " + std::to_string(n) + " bytes of kind " +
                       std::to_string(tipo));
          const int versao = b.versao + (n > capacidade);
          EXPECT_EQ(kwx::CodificaQr(texto, nivel).matriz.lado, 17 + 4 * versao);
          EXPECT_EQ(Diferenca(texto, nivel), "");
        }
      }
    }
}

// Texts whose mask is decided by the way libqrencode reads the penalty rules
// (any other reading picks another mask for them).
TEST(CodificaQrComoLibqrencode, WhereItsReadingOfThePenaltyDecidesTheMask) {
  const struct {
    const char* texto;
    NivelQr nivel;
    const char* porque;
  } kCasos[] = {
      {"D451_lvtwvh0U", NivelQr::Q, "rule 4 rounds the share of dark modules to a whole per cent"},
      {"p6<45bGpfcZdOs@<bfLMH\\el3Rdzfi4SF<pD]`bhY<r1aAcsoczb@wHLm", NivelQr::Q,
       "rule 3 reads the line's ends as light"},
  };
  for (const auto& c : kCasos) EXPECT_EQ(Diferenca(c.texto, c.nivel), "") << c.porque;
}

TEST(CodificaQrComoLibqrencode, APixPayloadAtEveryLevel) {
  kwx::CamposPix c;
  c.chave = "123e4567-e12b-12d1-a456-426655440000";
  c.nome = "Padaria Sao Joao";
  c.cidade = "SAO PAULO";
  c.txid = "PEDIDO12345";
  c.centavos = 123456;
  const kwx::PixGerado pix = kwx::GeraPix(c);
  ASSERT_EQ(pix.motivo, "");
  for (const NivelQr nivel : kNiveis) EXPECT_EQ(Diferenca(pix.payload, nivel), "") << NomeDoNivel(nivel);
}

// Random lengths, mostly of the sizes payloads have, some up to version 40's
// capacity, at random levels; random bytes and printable text in turn.
TEST(CodificaQrComoLibqrencode, SeededSweepOfLengthsAndLevels) {
  std::mt19937 rng(20261213);
  for (int i = 0; i < 400; ++i) {
    const NivelQr nivel = kNiveis[rng() % 4];
    const std::size_t maximo =
        i % 4 ? 300 : std::size_t(kBordas[std::size(kBordas) - 1].capacidade[std::size_t(nivel)]);
    std::string texto = Aleatorio(rng, 1 + rng() % maximo);
    if (i % 2)
      for (char& c : texto) c = char(' ' + std::uint8_t(c) % 95);
    EXPECT_EQ(Diferenca(texto, nivel), "")
        << "case " << i << ", " << texto.size() << " bytes, level " << NomeDoNivel(nivel);
  }
}

}  // namespace
