/*
 * Registers the data-aware barcode and returns the base drawing properties with legendaI25NaMargem
 * switched on.
 */
#include "barcode/KWXDBBarcode.h"

#include "package/Registry.h"

void TKWXDBBarcode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXDBBarcode>("barcode/KWXDBBarcode.h",
                                                 "Código de barras ligado a um campo de banco de dados")});
}

kwx::BarCodeProps TKWXDBBarcode::props() const {
  kwx::BarCodeProps p = TKWXBarCode::props();
  p.legendaI25NaMargem = true;
  return p;
}
