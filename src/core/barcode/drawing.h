// Bar drawing: paints a symbol on a kwx::Canvas as one rectangle per module,
// with the legend under the bars, and returns the control's new width.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "barcode/barcodetipo.h"
#include "package/canvas.h"

namespace kwx {

// The properties of a barcode control that the drawing reads. The defaults
// are those of a new control.
struct BarCodeProps {
  std::string texto = "789786260021";
  int esquerda = 10;     // x of the first module's left edge; also the right margin
  int superior = 10;     // y of the upper end of the bars
  int altura = 60;       // y of the lower end of the bars (a coordinate) and top of the legend
  bool legenda = false;  // write the human-readable text under the bars
  int legendaPos = 11;   // x of the legend, or of the first digit of EAN-13 and UPC-A
  Pen pen;               // its width is the module width; bars are black whatever its colour
  Font legendaFont;
  int height = 75;  // the control's height: the background is cleared down to it
  // The data-aware control writes the interleaved 2 of 5 legend at
  // esquerda + 1 and ignores legendaPos.
  bool legendaI25NaMargem = false;
};

// Each routine clears a white background 2000 pixels wide, draws every module
// as Rectangle(x, altura, x + 1, superior) with a pen of the module width
// (EAN/UPC guard modules reach 12 pixels lower), sets the canvas font from
// legendaFont, writes the legend when asked (its top at altura + W - 1, where
// the bars drawn with a pen of width W end), and returns the width the control
// takes: the symbol's right end plus esquerda.
int CriaBarras128(Canvas& canvas, const BarCodeProps& p, char conjunto);
int CriaBarras39(Canvas& canvas, const BarCodeProps& p);
int CriaBarrasEAN13(Canvas& canvas, const BarCodeProps& p);
int CriaBarrasEAN8(Canvas& canvas, const BarCodeProps& p);
int CriaBarrasI25(Canvas& canvas, const BarCodeProps& p);
int CriaBarrasUPCA(Canvas& canvas, const BarCodeProps& p);

// Where a control puts its legend when Tipo is assigned: EAN-13 and UPC-A
// start in the left margin (x = 2), where their first digit stands; the
// others at Esquerda.
int LegendaPosPara(TBarCodeTipo tipo, int esquerda);

// The routine of `tipo`; nullopt, and nothing drawn, for a value outside the
// enumeration.
std::optional<int> CriaBarras(Canvas& canvas, const BarCodeProps& p, TBarCodeTipo tipo);

// The module string the routine of `tipo` draws for `texto` ("P"/"B" for
// Code 128, Code 39 and interleaved 2 of 5, "1"/"0" for EAN and UPC); empty
// for a value outside the enumeration.
std::string MontaBarras(TBarCodeTipo tipo, std::string_view texto);

}  // namespace kwx
