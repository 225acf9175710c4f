// QR Code drawing: a module matrix (from any encoder) painted on a
// kwx::Canvas, the one routine behind the widget, files and reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "package/canvas.h"

namespace kwx {

// Error-correction level: the share of the symbol that can be lost and still
// read, about 7, 15, 25 and 30 %.
enum class NivelQr { L, M, Q, H };

// "L", "M", "Q" or "H" (either case); nullopt for anything else.
std::optional<NivelQr> NivelQrDeTexto(std::string_view texto);

// A QR Code symbol: lado x lado modules, row by row, true for dark.
struct MatrizQr {
  int lado = 0;
  std::vector<std::uint8_t> modulos;
  bool escuro(int linha, int coluna) const { return modulos[std::size_t(linha * lado + coluna)] != 0; }
};

// The quiet zone the standard asks for around the symbol, in modules.
inline constexpr int kZonaQuietaQr = 4;

// The side in pixels of the drawing, quiet zone included.
int LadoQr(const MatrizQr& matriz, int modulo);

// Clears the symbol's square, quiet zone included, to white from (x0, y0),
// then fills one black rectangle per run of dark modules in each row, every
// module `modulo` pixels square. Returns the side (LadoQr). A module size
// below 1 draws as 1.
int DesenhaQr(Canvas& canvas, const MatrizQr& matriz, int modulo, int x0 = 0, int y0 = 0);

}  // namespace kwx
