#include "package/PacoteKWX.h"

#include "arrecadacao/KWXArrecada3.h"
#include "arrecadacao/KWXArrecada4.h"
#include "barcode/KWXBarCode.h"
#include "barcode/KWXDBBarcode.h"
#include "barcode/KWXQRBarCode.h"
#include "barcode/KWXQrDbBarCode.h"
#include "checkdigit/KWXCalculaDV.h"
#include "checkdigit/KWXDigBoleto.h"
#include "controls/KWXBlinkLabel.h"
#include "controls/KWXDigito.h"
#include "controls/KWXEditDate.h"
#include "controls/KWXEditFloat.h"
#include "controls/KWXLed.h"
#include "controls/KWXLinkLabel.h"
#include "controls/KWXScrollLabel.h"
#include "controls/KWXSemaphoro.h"
#include "package/Registry.h"
#include "text/KWXCriptografa.h"
#include "text/KWXExtenso.h"

namespace kwx {

namespace {
struct Unit {
  const char* name;
  void (*registerUnit)();
};

// One line per unit, in initialisation order.
const Unit kUnits[] = {
    {"TKWXEditDate", TKWXEditDate::Register},
    {"TKWXEditFloat", TKWXEditFloat::Register},
    {"TKWXCalculaDV", TKWXCalculaDV::Register},
    {"TKWXBlinkLabel", TKWXBlinkLabel::Register},
    {"TKWXExtenso", TKWXExtenso::Register},
    {"TKWXCriptografa", TKWXCriptografa::Register},
    {"TKWXDigBoleto", TKWXDigBoleto::Register},
    {"TKWXDigito", TKWXDigito::Register},
    {"TKWXScrollLabel", TKWXScrollLabel::Register},
    {"TKWXLinkLabel", TKWXLinkLabel::Register},
    {"TKWXLed", TKWXLed::Register},
    {"TKWXSemaphoro", TKWXSemaphoro::Register},
    {"TKWXArrecada4", TKWXArrecada4::Register},
    {"TKWXBarCode", TKWXBarCode::Register},
    {"TKWXDBBarcode", TKWXDBBarcode::Register},
    {"TKWXQRBarCode", TKWXQRBarCode::Register},
    {"TKWXQrDbBarCode", TKWXQrDbBarCode::Register},
    {"TKWXArrecada3", TKWXArrecada3::Register},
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
