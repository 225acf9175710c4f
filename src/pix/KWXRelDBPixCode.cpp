/*
 * Registers the data-bound report QR Code element on the KWX palette with its description.
 */
#include "pix/KWXRelDBPixCode.h"

#include "package/Registry.h"

void TKWXRelDBPixCode::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXRelDBPixCode>(
                                     "pix/KWXRelDBPixCode.h", "QR Code Pix de um campo, num relatório")});
}
