/*
 * Registers TKWXArrecada4 in the "KWX" component group, together with the header that declares it
 * and a description of layout 4.
 */
#include "arrecadacao/KWXArrecada4.h"

#include "package/Registry.h"

void TKWXArrecada4::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXArrecada4>(
                                     "arrecadacao/KWXArrecada4.h",
                                     "Código de arrecadação, leiaute 4 (empresa, vencimento, CNPJ)")});
}
