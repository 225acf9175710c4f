// The symbologies, one row each: every list of them (command-line keys,
// Designer hints, drawing and encoding dispatch, legend rules) is read from
// here. A new symbology is its writer, a row here and its tests.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "barcode/barcodetipo.h"
#include "barcode/drawing.h"

namespace kwx {

struct Simbologia {
  TBarCodeTipo tipo;
  std::string_view chave;    // the command line's name: "code128a"
  std::string_view nome;     // for people: "Code 128 A"
  char barra;                // the module that is a bar: 'P' (with 'B'), or '1' (with '0')
  bool legendaNaMargem;      // the legend's first digit stands in the left margin
  std::string_view exemplo;  // a text to show it with
  std::string (*montaBarras)(std::string_view texto);
  int (*criaBarras)(Canvas& canvas, const BarCodeProps& p);
  std::string (*textoLido)(std::string_view texto);  // what a reader gets back from the symbol
};

// Every symbology, in the order they are listed to people.
std::span<const Simbologia> Simbologias() noexcept;
// The row of `tipo`; null for a value outside the enumeration.
const Simbologia* InfoSimbologia(TBarCodeTipo tipo) noexcept;
// The row of a Tipo held as a plain number, as a form may hold any; null
// outside the enumeration.
const Simbologia* SimbologiaPorNumero(long long numero) noexcept;
std::optional<TBarCodeTipo> SimbologiaPorChave(std::string_view chave) noexcept;
// What a reader gets back from the symbol of `tipo` drawn for `texto`, when
// that is not `texto` itself; nullopt when the symbol carries it as given.
// EAN and UPC data digits given without their check digit are no change.
std::optional<std::string> MudancaTexto(TBarCodeTipo tipo, std::string_view texto);

// The bars' height, in millimetres, that a hand-held scanner reads at a tilt,
// for a symbol of `modulos` modules `moduloMm` wide: EAN and UPC at their
// standard proportion (22.85 mm at 0.33 mm modules, about 69 modules), the
// others 15 % of the symbol's length and at least 6.35 mm.
double AlturaPadraoMm(TBarCodeTipo tipo, std::size_t modulos, double moduloMm) noexcept;

// The keys, separated by `separador`: "code128a code128b ... i25".
std::string ChavesSimbologias(std::string_view separador = " ");

}  // namespace kwx
