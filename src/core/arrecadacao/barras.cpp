/*
 * Draws a collection code's interleaved 2 of 5 bars. SequenciaArrecadacao turns an all-digit text
 * into its element sequence, or an empty string on any non-digit. LarguraArrecadacao and
 * CriaBarrasArrecadacao both build on that sequence, summing element widths. Drawing paints the
 * white background first, then alternating black bars.
 */
#include "arrecadacao/barras.h"

#include <algorithm>
#include <array>

#include "barcode/i25.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

constexpr int kAltura = 80;
constexpr int kFundoDireita = 2000;

// '0' is a narrow element; any other character counts as wide.
int largura(char elemento) { return elemento == '0' ? 1 : 3; }

int larguraTotal(std::string_view sequencia) {
  int total = 0;
  for (char e : sequencia) total += largura(e);
  return total;
}

// Both edges are inclusive, so a bar of width w spans esquerda to esquerda + w - 1.
void poligono(Canvas& canvas, int esquerda, int direita) {
  const std::array<Point, 4> p{
      {{esquerda, 0}, {esquerda, kAltura - 1}, {direita, kAltura - 1}, {direita, 0}}};
  canvas.Polygon(p);
}

}  // namespace

std::string SequenciaArrecadacao(std::string_view texto) {
  if (!std::all_of(texto.begin(), texto.end(), EhDigito)) return {};
  return ElementosI25(texto);
}

int LarguraArrecadacao(std::string_view texto) { return larguraTotal(SequenciaArrecadacao(texto)); }

bool CriaBarrasArrecadacao(std::string_view texto, Canvas& canvas) {
  const std::string sequencia = SequenciaArrecadacao(texto);
  if (sequencia.empty()) return false;
  const int total = larguraTotal(sequencia);

  canvas.pen.width = 1;
  canvas.brush.color = clWhite;
  canvas.pen.color = clWhite;
  // Column 0 stays outside the background: the first bar is drawn there.
  poligono(canvas, 1, std::max(kFundoDireita, total - 1));
  canvas.brush.color = clBlack;
  canvas.pen.color = clBlack;
  int x = 0;
  bool barra = true;
  for (char e : sequencia) {
    const int w = largura(e);
    // Elements alternate bar and space, starting with a bar at x 0; e.g. "03" draws column 0,
    // skips 1-3.
    if (barra) poligono(canvas, x, x + w - 1);
    x += w;
    barra = !barra;
  }
  return true;
}

}  // namespace kwx
