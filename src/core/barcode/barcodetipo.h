// The linear symbologies shared by the barcode encoders, drawings and controls.
#pragma once

#include <cstdint>

namespace kwx {

// Ordinals are stored with forms: never reorder.
enum TBarCodeTipo : std::uint8_t {
  btCode128A,
  btCode128B,
  btCode128C,
  btCode39,
  btCodeEAN13,
  btCode2e5I,  // interleaved 2 of 5
  btCodeEAN8,
  btCodeUPCA,
  btCode128,  // Code 128, its sets chosen for the shortest symbol
};

}  // namespace kwx
