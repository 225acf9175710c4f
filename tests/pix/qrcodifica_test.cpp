#include "pix/qrcodifica.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kwx::NivelQr;

// Version 40 holds these many bytes at each level: one more is refused with
// the reason, as is an empty text.
TEST(CodificaQr, RefusesWhatNoSymbolHolds) {
  const kwx::QrCodificado vazio = kwx::CodificaQr("");
  EXPECT_EQ(vazio.matriz.lado, 0);
  EXPECT_EQ(vazio.motivo, "there is no text to encode");
  const struct {
    NivelQr nivel;
    std::size_t capacidade;
  } kCasos[] = {{NivelQr::L, 2953}, {NivelQr::M, 2331}, {NivelQr::Q, 1663}, {NivelQr::H, 1273}};
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.capacidade);
    const kwx::QrCodificado cabe = kwx::CodificaQr(std::string(c.capacidade, 'a'), c.nivel);
    EXPECT_EQ(cabe.motivo, "");
    EXPECT_EQ(cabe.matriz.lado, 177);
    const kwx::QrCodificado longo = kwx::CodificaQr(std::string(c.capacidade + 1, 'a'), c.nivel);
    EXPECT_EQ(longo.matriz.lado, 0);
    EXPECT_TRUE(longo.matriz.modulos.empty());
    EXPECT_EQ(longo.motivo, "the text is too long for a QR Code (" + std::to_string(c.capacidade + 1) +
                                " bytes; version 40 holds fewer at this level)");
  }
}

}  // namespace
