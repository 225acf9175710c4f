/*
 * Registers the report barcode bound to a data field.
 */
#include "barcode/KWXQrDbBarCode.h"

#include "package/Registry.h"

void TKWXQrDbBarCode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXQrDbBarCode>("barcode/KWXQrDbBarCode.h",
                                                   "Código de barras de um campo, num relatório")});
}
