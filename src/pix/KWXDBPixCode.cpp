/*
 * Registers the data-bound Pix QR Code widget on the KWX palette with its description.
 */
#include "pix/KWXDBPixCode.h"

#include "package/Registry.h"

void TKWXDBPixCode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXDBPixCode>("pix/KWXDBPixCode.h",
                                                 "QR Code Pix ligado a um campo de banco de dados")});
}
