// A text for each symbology and what its module string must look like, shared
// by the encoder and drawing benchmarks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "barcode/simbologias.h"

namespace kwx::bench {

struct AmostraBarras {
  TBarCodeTipo tipo;
  std::string_view texto;
  std::size_t modulos;  // the length of its module string
  std::string nome() const { return std::string(InfoSimbologia(tipo)->chave); }
};

// Code 128: 11 modules a symbol (start, data, check) and 13 for the stop.
inline constexpr std::array<AmostraBarras, 9> kAmostrasBarras = {{
    {btCode128A, "KWX-2026", 11 * 10 + 13},
    {btCode128B, "kwx-2026", 11 * 10 + 13},
    {btCode128C, "78978626002112", 11 * 9 + 13},
    {btCode39, "KWX2026", 0},  // length checked as non-empty
    {btCodeEAN13, "789786260021", 95},
    {btCode2e5I, "12345678901234", 0},
    {btCodeEAN8, "7897862", 67},
    {btCodeUPCA, "03600029145", 95},
    {btCode128, "35260711222333000181550010000001231876543210", 11 * 24 + 13},  // an access key: set C
}};

}  // namespace kwx::bench
