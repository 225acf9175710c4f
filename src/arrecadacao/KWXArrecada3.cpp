/*
 * Registers TKWXArrecada3 in the "KWX" component group, together with the header that declares it
 * and a description of layout 3.
 */
#include "arrecadacao/KWXArrecada3.h"

#include "package/Registry.h"

void TKWXArrecada3::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXArrecada3>(
                                     "arrecadacao/KWXArrecada3.h",
                                     "Código de arrecadação, leiaute 3 (convênio, categoria, entidade)")});
}
