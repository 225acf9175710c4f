/*
 * Lists each component class of the package once, in initialisation order, and derives both the
 * list of unit names and the registration sequence from that one table, so the two always agree. A
 * class added to the package needs only its line in the table.
 */
#include "package/PacoteKWX.h"

#include "arrecadacao/KWXArrecada3.h"
#include "arrecadacao/KWXArrecada4.h"
#include "barcode/KWXBarCode.h"
#include "barcode/KWXDBBarcode.h"
#include "barcode/KWXQRBarCode.h"
#include "barcode/KWXQrDbBarCode.h"
#include "checkdigit/KWXCalculaDV.h"
#include "checkdigit/KWXChaveAcesso.h"
#include "checkdigit/KWXDigBoleto.h"
#include "checkdigit/KWXPagamento.h"
#include "controls/KWXBlinkLabel.h"
#include "controls/KWXDigito.h"
#include "controls/KWXEditDate.h"
#include "controls/KWXEditDocumento.h"
#include "controls/KWXEditFloat.h"
#include "controls/KWXLed.h"
#include "controls/KWXLinkLabel.h"
#include "controls/KWXScrollLabel.h"
#include "controls/KWXSemaphoro.h"
#include "package/Registry.h"
#include "pix/KWXDBPixCode.h"
#include "pix/KWXPix.h"
#include "pix/KWXPixCode.h"
#include "pix/KWXRelDBPixCode.h"
#include "pix/KWXRelPixCode.h"
#include "text/KWXCriptografa.h"
#include "text/KWXExtenso.h"

namespace kwx {

namespace {
// Pairs a class's meta-object, used for its name, with its static Register function.
struct Unit {
  const QMetaObject* metaObject;
  void (*registerUnit)();
};

// T must have a static Register that converts to a plain function pointer taking and returning
// nothing.
template <class T>
constexpr Unit unit() {
  return {&T::staticMetaObject, T::Register};
}

// One line per unit, in initialisation order; units added to the package
// come after the original eighteen.
const Unit kUnits[] = {
    unit<TKWXEditDate>(),    unit<TKWXEditFloat>(),     unit<TKWXCalculaDV>(),  unit<TKWXBlinkLabel>(),
    unit<TKWXExtenso>(),     unit<TKWXCriptografa>(),   unit<TKWXDigBoleto>(),  unit<TKWXDigito>(),
    unit<TKWXScrollLabel>(), unit<TKWXLinkLabel>(),     unit<TKWXLed>(),        unit<TKWXSemaphoro>(),
    unit<TKWXArrecada4>(),   unit<TKWXBarCode>(),       unit<TKWXDBBarcode>(),  unit<TKWXQRBarCode>(),
    unit<TKWXQrDbBarCode>(), unit<TKWXArrecada3>(),     unit<TKWXPagamento>(),  unit<TKWXPix>(),
    unit<TKWXPixCode>(),     unit<TKWXDBPixCode>(),     unit<TKWXRelPixCode>(), unit<TKWXRelDBPixCode>(),
    unit<TKWXChaveAcesso>(), unit<TKWXEditDocumento>(),
};
}  // namespace

QStringList packageUnits() {
  QStringList names;
  // Names come from the meta-objects as the classes are declared, first "TKWXEditDate", in table
  // order.
  for (const Unit& u : kUnits) names << QString::fromLatin1(u.metaObject->className());
  return names;
}

void registerPackage() {
  // Calls each unit's Register in table order, the order packageUnits reports.
  for (const Unit& u : kUnits) u.registerUnit();
}

}  // namespace kwx
