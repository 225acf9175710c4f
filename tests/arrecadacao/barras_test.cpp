// The bars of a collection code: the element sequence and the polygons drawn
// for it on a recording canvas.
#include "arrecadacao/barras.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using kwx::RecordingCanvas;

const std::string kCodigo = "82600000012345612340000000000000000987654321";

TEST(BarrasArrecadacao, ElementSequences) {
  const struct {
    std::string texto;
    std::string esperado;
  } linhas[] = {
      {"12", "00001001000011100"},
      {"", "0000100"},               // start and stop only
      {"7", "0000100"},              // a single character is no pair
      {"123", "00001001000011100"},  // the odd last digit is ignored
      {"90",
       "0000"
       "0010011100"
       "100"},     // 9 = 01010 bars, 0 = 00110 spaces
      {"1a", ""},  // a non-digit: nothing
      {"1 2", ""},
      {"12a", ""},  // even where it would be ignored
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.texto);
    EXPECT_EQ(kwx::SequenciaArrecadacao(l.texto), l.esperado);
  }
  EXPECT_EQ(kwx::SequenciaArrecadacao(kCodigo).size(), 227u);
  EXPECT_EQ(kwx::SequenciaArrecadacao(std::string(400, '5')).size(), 2007u);  // no limit on pairs
}

// The columns each bar covers, from the recorded polygons after the background.
std::vector<std::pair<int, int>> colunas(const RecordingCanvas& c) {
  std::vector<std::pair<int, int>> out;
  for (size_t i = 1; i < c.calls.size(); ++i) {
    const auto& p = c.calls[i].points;
    EXPECT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].x, p[1].x);
    EXPECT_EQ(p[2].x, p[3].x);
    EXPECT_EQ(p[0].y, 0);
    EXPECT_EQ(p[1].y, 79);
    EXPECT_EQ(p[2].y, 79);
    EXPECT_EQ(p[3].y, 0);
    out.emplace_back(p[0].x, p[2].x);
  }
  return out;
}

TEST(BarrasArrecadacao, DrawsTheBackgroundThenOnePolygonPerBar) {
  RecordingCanvas c;
  c.pen.width = 4;
  ASSERT_TRUE(kwx::CriaBarrasArrecadacao("12", c));
  ASSERT_EQ(c.calls.size(), 10u);
  EXPECT_EQ(c.calls[0].str(), "Polygon(1,0,1,79,2000,79,2000,0)");
  EXPECT_EQ(c.calls[0].pen, (kwx::Pen{kwx::clWhite, 1}));
  EXPECT_EQ(c.calls[0].brush.color, kwx::clWhite);
  EXPECT_EQ(c.calls[1].str(), "Polygon(0,0,0,79,0,79,0,0)");
  const std::vector<std::pair<int, int>> esperado = {{0, 0},   {2, 2},   {4, 6},   {8, 8},  {12, 12},
                                                     {14, 14}, {16, 18}, {22, 24}, {26, 26}};
  EXPECT_EQ(colunas(c), esperado);
  for (size_t i = 1; i < c.calls.size(); ++i) {
    EXPECT_EQ(c.calls[i].pen, (kwx::Pen{kwx::clBlack, 1}));
    EXPECT_EQ(c.calls[i].brush.color, kwx::clBlack);
  }
  EXPECT_EQ(c.pen, (kwx::Pen{kwx::clBlack, 1}));
  EXPECT_EQ(c.brush.color, kwx::clBlack);
}

TEST(BarrasArrecadacao, StartAndStopAloneAndOddTexts) {
  const std::vector<std::pair<int, int>> inicioFim = {{0, 0}, {2, 2}, {4, 6}, {8, 8}};
  for (const char* texto : {"", "5"}) {
    RecordingCanvas c;
    ASSERT_TRUE(kwx::CriaBarrasArrecadacao(texto, c));
    EXPECT_EQ(colunas(c), inicioFim) << texto;
  }
  RecordingCanvas par, impar;
  kwx::CriaBarrasArrecadacao(kCodigo, par);
  kwx::CriaBarrasArrecadacao(kCodigo + "7", impar);
  EXPECT_EQ(par.strings(), impar.strings());
}

TEST(BarrasArrecadacao, A44DigitCodeTakes405Columns) {
  RecordingCanvas c;
  ASSERT_TRUE(kwx::CriaBarrasArrecadacao(kCodigo, c));
  const auto bars = colunas(c);
  ASSERT_EQ(bars.size(), 114u);
  EXPECT_EQ(bars.front().first, 0);
  EXPECT_EQ(bars.back().second, 404);  // stop: wide bar, narrow space, narrow bar
  EXPECT_EQ(bars[bars.size() - 2], std::make_pair(400, 402));
  int tinta = 0;
  for (const auto& [a, b] : bars) tinta += b - a + 1;
  EXPECT_EQ(tinta, 1 + 1 + 3 + 1 + 22 * 9);  // start, stop and per pair the bar digit's 9 columns
}

TEST(BarrasArrecadacao, ANonDigitDrawsNothing) {
  RecordingCanvas c;
  c.pen = {kwx::clRed, 3};
  c.brush.color = kwx::clBlue;
  EXPECT_FALSE(kwx::CriaBarrasArrecadacao("8260-0000", c));
  EXPECT_FALSE(kwx::CriaBarrasArrecadacao("\xd9\xa1\xd9\xa2", c));  // Arabic-Indic digits are no digits here
  EXPECT_TRUE(c.calls.empty());
  EXPECT_EQ(c.pen, (kwx::Pen{kwx::clRed, 3}));
  EXPECT_EQ(c.brush.color, kwx::clBlue);
}

TEST(BarrasArrecadacao, LongTextsKeepTheirSpacesWhite) {
  RecordingCanvas c;
  ASSERT_TRUE(kwx::CriaBarrasArrecadacao(std::string(300, '0'), c));  // 4 + 2700 + 5 columns
  EXPECT_EQ(c.calls[0].str(), "Polygon(1,0,1,79,2708,79,2708,0)");
  EXPECT_EQ(colunas(c).back().second, 2708);
}

}  // namespace
