#include "package/PacoteKWX.h"

#include "package/Registry.h"

namespace kwx {

namespace {
struct Unit {
  const char* name;
  void (*registerUnit)();
};

// One line per unit, in initialisation order.
const Unit kUnits[] = {
    {"", nullptr},
};
}  // namespace

QStringList packageUnits() {
  QStringList names;
  for (const Unit& u : kUnits)
    if (u.registerUnit) names << QString::fromLatin1(u.name);
  return names;
}

void registerPackage() {
  for (const Unit& u : kUnits)
    if (u.registerUnit) u.registerUnit();
}

}  // namespace kwx
