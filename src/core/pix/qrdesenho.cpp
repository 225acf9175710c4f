/*
 * Turns a module matrix into pixels on a Canvas, and reads a level letter. DesenhaQr first whitens
 * the whole square of side LadoQr, quiet zone included. It then turns pen and brush black and
 * fills each horizontal run of dark modules as one rectangle, so n adjacent dark modules in a row
 * cost one call instead of n.
 */
#include "pix/qrdesenho.h"

#include <algorithm>

namespace kwx {

std::optional<NivelQr> NivelQrDeTexto(std::string_view texto) {
  constexpr std::string_view kLetras = "LMQH";  // in the enumeration's order
  if (texto.size() != 1) return std::nullopt;
  // Any character from 'a' up is shifted down by the case distance, so "q" becomes 'Q' and is
  // found at index 2.
  const char letra = texto.front() >= 'a' ? char(texto.front() - ('a' - 'A')) : texto.front();
  const std::size_t i = kLetras.find(letra);
  if (i == std::string_view::npos) return std::nullopt;
  return NivelQr(i);
}

int LadoQr(const MatrizQr& matriz, int modulo) {
  // For a 21-module symbol at 3 pixels per module: (21 + 2 * 4) * 3 = 87 pixels.
  return (matriz.lado + 2 * kZonaQuietaQr) * std::max(1, modulo);
}

int DesenhaQr(Canvas& canvas, const MatrizQr& matriz, int modulo, int x0, int y0) {
  const int m = std::max(1, modulo);
  const int lado = LadoQr(matriz, m);
  // Pen and brush of one colour fill the rectangle exactly, the pen's
  // one-pixel outline included.
  canvas.pen = Pen{clWhite, 1};
  canvas.brush = Brush{clWhite};
  canvas.Rectangle(x0, y0, x0 + lado, y0 + lado);
  canvas.pen.color = clBlack;
  canvas.brush.color = clBlack;
  const int origemX = x0 + kZonaQuietaQr * m, origemY = y0 + kZonaQuietaQr * m;
  for (int linha = 0; linha < matriz.lado; ++linha) {
    const int y = origemY + linha * m;
    for (int coluna = 0; coluna < matriz.lado;) {
      if (!matriz.escuro(linha, coluna)) {
        ++coluna;
        continue;
      }
      const int inicio = coluna;
      while (coluna < matriz.lado && matriz.escuro(linha, coluna)) ++coluna;
      canvas.Rectangle(origemX + inicio * m, y, origemX + coluna * m, y + m);
    }
  }
  return lado;
}

}  // namespace kwx
