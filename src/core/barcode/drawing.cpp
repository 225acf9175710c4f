#include "barcode/drawing.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

#include "barcode/code128.h"
#include "barcode/code39.h"
#include "barcode/ean.h"
#include "barcode/i25.h"
#include "barcode/simbologias.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

constexpr int kFundo = 2000;  // width of the cleared background
constexpr int kDescida = 12;  // how far guard bars reach below the others

// Module numbers, from 1, of a guard drawn longer.
struct Guarda {
  int first, last;
};
constexpr Guarda kGuardas13[] = {{1, 3}, {46, 50}, {93, 95}};  // EAN-13 and UPC-A
constexpr Guarda kGuardas8[] = {{1, 3}, {32, 36}, {65, 67}};

// Geometry is worked out in 64 bits; anything past the int range could not be
// on a canvas, so coordinates are held at its ends rather than wrapping.
int px(std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

void setColour(Canvas& c, Color colour) {
  c.brush.color = colour;
  c.pen.color = colour;
}

// The white background, and the legend font set.
void background(Canvas& c, const BarCodeProps& p) {
  setColour(c, clWhite);
  c.Rectangle(0, p.height, kFundo, 0);
  c.font = p.legendaFont;
}

// One rectangle per module, white again after. Returns x after the last module.
std::int64_t modules(Canvas& c, const BarCodeProps& p, std::string_view modulos, char preto,
                     std::span<const Guarda> guardas = {}) {
  c.pen.width = p.pen.width;
  const int guardBase = px(std::int64_t(p.altura) + kDescida);
  std::int64_t x = p.esquerda;
  int k = 1;
  for (char m : modulos) {
    setColour(c, m == preto ? clBlack : clWhite);
    const bool guard = std::any_of(guardas.begin(), guardas.end(),
                                   [k](const Guarda& g) { return k >= g.first && k <= g.last; });
    c.Rectangle(px(x), guard ? guardBase : p.altura, px(x + 1), p.superior);
    x += p.pen.width;
    ++k;
  }
  setColour(c, clWhite);
  return x;
}

// Steps shared by every symbology: background, modules, white again, the
// legend font. Returns x after the last module.
std::int64_t drawModules(Canvas& c, const BarCodeProps& p, std::string_view modulos, char preto) {
  background(c, p);
  return modules(c, p, modulos, preto);
}

int width(const BarCodeProps& p, std::int64_t end) { return px(end + p.esquerda); }

// x of module k's left edge plus `offset`: where an EAN/UPC digit group starts.
int afterModule(const BarCodeProps& p, int k, int offset) {
  return px(std::int64_t(p.esquerda) + std::int64_t(k - 1) * p.pen.width + offset);
}

// The legend starts where the bars end as drawn: a pen of width W reaches
// W - 1 pixels below altura, and a legend written at altura would paint its
// cell over the bars' lower end, leaving rows that show only part of the
// symbol (an interleaved 2 of 5 then scans as other digits).
void legend(Canvas& c, const BarCodeProps& p, int x, std::string_view text) {
  if (p.legenda) c.TextOut(x, px(std::int64_t(p.altura) + std::max(1, p.pen.width) - 1), text);
}

}  // namespace

int CriaBarras128(Canvas& canvas, const BarCodeProps& p, char conjunto) {
  const Barras b = MontaBarras128(p.texto, conjunto);
  const std::int64_t end = drawModules(canvas, p, b.modulos, 'P');
  legend(canvas, p, p.legendaPos, b.legenda);
  return width(p, end);
}

int CriaBarras39(Canvas& canvas, const BarCodeProps& p) {
  const std::int64_t end = drawModules(canvas, p, MontaBarras39(p.texto), 'P');
  legend(canvas, p, p.legendaPos, p.texto);
  return width(p, end);
}

int CriaBarrasI25(Canvas& canvas, const BarCodeProps& p) {
  const std::string digits = SomenteNumeros(p.texto);
  const std::int64_t end = drawModules(canvas, p, PretoBrancoI25(digits), 'P');
  legend(canvas, p, p.legendaI25NaMargem ? px(std::int64_t(p.esquerda) + 1) : p.legendaPos, digits);
  return width(p, end);
}

// EAN and UPC write their digit groups before the bars: the guards reach down
// among the digits, and drawn last they stay whole over the digits' white boxes.
int CriaBarrasEAN13(Canvas& canvas, const BarCodeProps& p) {
  const BarrasEAN b = MontaBarrasEAN13(p.texto);
  const std::string_view d = b.dados;
  background(canvas, p);
  legend(canvas, p, p.legendaPos, d.substr(0, 1));
  legend(canvas, p, afterModule(p, 3, 3), d.substr(1, 6));
  legend(canvas, p, afterModule(p, 50, 2), std::string(d.substr(7, 5)) + b.digito);
  return width(p, modules(canvas, p, b.modulos, '1', kGuardas13));
}

int CriaBarrasEAN8(Canvas& canvas, const BarCodeProps& p) {
  const BarrasEAN b = MontaBarrasEAN8(p.texto);
  const std::string_view d = b.dados;
  background(canvas, p);
  legend(canvas, p, afterModule(p, 3, 3), d.substr(0, 4));
  legend(canvas, p, afterModule(p, 36, 2), std::string(d.substr(4, 3)) + b.digito);
  return width(p, modules(canvas, p, b.modulos, '1', kGuardas8));
}

int CriaBarrasUPCA(Canvas& canvas, const BarCodeProps& p) {
  const BarrasEAN b = MontaBarrasUPCA(p.texto);
  const std::string_view d = b.dados;
  background(canvas, p);
  legend(canvas, p, p.legendaPos, d.substr(0, 1));
  legend(canvas, p, afterModule(p, 3, 3), d.substr(1, 5));
  legend(canvas, p, afterModule(p, 50, 2), d.substr(6, 5));
  // The check digit stands just right of the last module.
  legend(canvas, p, afterModule(p, 96, 1), std::string(1, b.digito));
  return width(p, modules(canvas, p, b.modulos, '1', kGuardas13));
}

int LegendaPosPara(TBarCodeTipo tipo, int esquerda) {
  const Simbologia* s = InfoSimbologia(tipo);
  return s && s->legendaNaMargem ? 2 : esquerda;
}

std::optional<int> CriaBarras(Canvas& canvas, const BarCodeProps& p, TBarCodeTipo tipo) {
  const Simbologia* s = InfoSimbologia(tipo);
  if (!s) return std::nullopt;
  return s->criaBarras(canvas, p);
}

std::string MontaBarras(TBarCodeTipo tipo, std::string_view texto) {
  const Simbologia* s = InfoSimbologia(tipo);
  return s ? s->montaBarras(texto) : std::string();
}

}  // namespace kwx
