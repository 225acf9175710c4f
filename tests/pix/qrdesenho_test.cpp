// The QR Code drawing on a recording canvas: the white square with its quiet
// zone, then one black rectangle per run of dark modules, row by row.
#include "pix/qrdesenho.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

kwx::MatrizQr matriz(const std::vector<std::string>& linhas) {
  kwx::MatrizQr m;
  m.lado = int(linhas.size());
  for (const std::string& linha : linhas)
    for (char c : linha) m.modulos.push_back(c == '#');
  return m;
}

TEST(DesenhaQr, WhiteSquareThenOneRectanglePerRunOfDarkModules) {
  kwx::RecordingCanvas canvas;
  const int lado = kwx::DesenhaQr(canvas, matriz({"##.", "...", "#.#"}), 2, 1, 1);
  EXPECT_EQ(lado, (3 + 2 * 4) * 2);
  const std::vector<std::string> esperado = {
      "Rectangle(1,1,23,23)",                             // the symbol and its 4-module quiet zone
      "Rectangle(9,9,13,11)",                             // row 0: a run of two
      "Rectangle(9,13,11,15)", "Rectangle(13,13,15,15)",  // row 2: two runs of one
  };
  EXPECT_EQ(canvas.strings(), esperado);
  ASSERT_EQ(canvas.calls.size(), esperado.size());
  EXPECT_EQ(canvas.calls[0].brush.color, kwx::clWhite);
  EXPECT_EQ(canvas.calls[0].pen.color, kwx::clWhite);
  for (std::size_t i = 1; i < canvas.calls.size(); ++i) {
    EXPECT_EQ(canvas.calls[i].brush.color, kwx::clBlack);
    EXPECT_EQ(canvas.calls[i].pen, (kwx::Pen{kwx::clBlack, 1}));  // exact fill, no wider outline
  }
}

TEST(DesenhaQr, AModuleBelowOnePixelDrawsAsOne) {
  kwx::RecordingCanvas canvas;
  EXPECT_EQ(kwx::DesenhaQr(canvas, matriz({"#"}), 0), 9);
  EXPECT_EQ(canvas.strings(), (std::vector<std::string>{"Rectangle(0,0,9,9)", "Rectangle(4,4,5,5)"}));
  EXPECT_EQ(kwx::LadoQr(matriz({"#"}), -3), 9);
}

TEST(NivelQr, ReadFromOneLetterEitherCase) {
  EXPECT_EQ(kwx::NivelQrDeTexto("L"), kwx::NivelQr::L);
  EXPECT_EQ(kwx::NivelQrDeTexto("m"), kwx::NivelQr::M);
  EXPECT_EQ(kwx::NivelQrDeTexto("Q"), kwx::NivelQr::Q);
  EXPECT_EQ(kwx::NivelQrDeTexto("h"), kwx::NivelQr::H);
  for (const char* ruim : {"", "X", "LM", "1", "\xc3\xa9"}) EXPECT_FALSE(kwx::NivelQrDeTexto(ruim)) << ruim;
}

}  // namespace
