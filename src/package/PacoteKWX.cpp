#include "package/PacoteKWX.h"

#include "checkdigit/KWXCalculaDV.h"
#include "checkdigit/KWXDigBoleto.h"
#include "package/Registry.h"

namespace kwx {

namespace {
struct Unit {
  const char* name;
  void (*registerUnit)();
};

// One line per unit, in initialisation order.
const Unit kUnits[] = {
    {"TKWXCalculaDV", TKWXCalculaDV::Register},
    {"TKWXDigBoleto", TKWXDigBoleto::Register},
};
}  // namespace

QStringList packageUnits() {
  QStringList names;
  for (const Unit& u : kUnits) names << QString::fromLatin1(u.name);
  return names;
}

void registerPackage() {
  for (const Unit& u : kUnits) u.registerUnit();
}

}  // namespace kwx
