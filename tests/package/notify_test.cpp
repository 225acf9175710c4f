// The values a form binds to declare their change signals, and each signal
// comes once per real change: assigning the value a property already holds
// says nothing. The symbols also tell assistive technology their text.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include "controls/KWXLed.h"
#include "package/PacoteKWX.h"
#include "package/Registry.h"
#include "pix/KWXPix.h"

namespace kwx {
namespace {

struct Row {
  const char* cls;
  const char* property;
  QVariant value;  // other than the one a new component holds
};

const Row kRows[] = {
    {"TKWXLed", "IsOn", true},
    {"TKWXBarCode", "Texto", QStringLiteral("12345")},
    {"TKWXDBBarcode", "Texto", QStringLiteral("12345")},
    {"TKWXQRBarCode", "Texto", QStringLiteral("12345")},
    {"TKWXQrDbBarCode", "Texto", QStringLiteral("12345")},
    {"TKWXPixCode", "Texto", QStringLiteral("outro texto")},
    {"TKWXDBPixCode", "Texto", QStringLiteral("outro texto")},
    {"TKWXRelPixCode", "Texto", QStringLiteral("outro texto")},
    {"TKWXRelDBPixCode", "Texto", QStringLiteral("outro texto")},
    {"TKWXLinkLabel", "URL", QStringLiteral("www.exemplo.com.br")},
    {"TKWXLinkLabel", "Caption", QStringLiteral("Nosso site")},
    {"TKWXBlinkLabel", "Caption", QStringLiteral("Atenção")},
    {"TKWXScrollLabel", "CaptionScroll", QStringLiteral("Promoção   ")},
    {"TKWXEditDocumento", "Numero", QStringLiteral("52998224725")},
};

TEST(ChangeSignals, OncePerRealChangeOfEveryBoundValue) {
  registerPackage();
  QWidget form;
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(r.cls) + "." + r.property);
    QObject* obj = findComponentClass(r.cls)->cls.create(&form);
    const QMetaProperty p = obj->metaObject()->property(obj->metaObject()->indexOfProperty(r.property));
    ASSERT_TRUE(p.hasNotifySignal());
    QSignalSpy spy(obj, p.notifySignal());
    ASSERT_NE(obj->property(r.property), r.value);
    obj->setProperty(r.property, r.value);
    obj->setProperty(r.property, r.value);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0), r.value);
  }
}

// Assistive technology reads a symbol's text from its accessible description.
TEST(Accessibility, EverySymbolWidgetDescribesItselfByItsText) {
  registerPackage();
  QWidget form;
  for (const char* cls : {"TKWXBarCode", "TKWXDBBarcode", "TKWXPixCode", "TKWXDBPixCode"}) {
    SCOPED_TRACE(cls);
    auto* w = qobject_cast<QWidget*>(findComponentClass(cls)->cls.create(&form));
    EXPECT_FALSE(w->accessibleName().isEmpty());
    EXPECT_EQ(w->accessibleDescription(), w->property("Texto").toString());
    w->setProperty("Texto", QStringLiteral("4006381333931"));
    EXPECT_EQ(w->accessibleDescription(), "4006381333931");
  }
}

TEST(ChangeSignals, TheLedSaysEveryToggleOfAClick) {
  TKWXLed led;
  QSignalSpy spy(&led, &TKWXLed::IsOnChanged);
  led.Click();
  led.Click();
  led.SetAutoOnOff(false);
  led.Click();  // no toggle, no signal
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0), true);
  EXPECT_EQ(spy.at(1).at(0), false);
}

TEST(ChangeSignals, ThePayloadOfAPixChargeOncePerChangeOfWhatItHolds) {
  TKWXPix pix;
  QSignalSpy spy(&pix, &TKWXPix::PayloadChanged);
  pix.SetChave("fulano@exemplo.com.br");
  pix.SetNome("Fulano de Tal");
  EXPECT_EQ(spy.count(), 0);  // no city yet: still no payload
  pix.SetCidade("Brasilia");
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), pix.Payload());
  pix.SetCidade("Brasilia");  // the same payload again
  pix.SetValor(10);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1).at(0).toString(), pix.Payload());
}

}  // namespace
}  // namespace kwx
