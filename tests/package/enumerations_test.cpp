// Every enumerated property of every class of the package, found through the
// metaobjects: a value its enumeration does not declare is refused by the
// setter, and whatever the property holds is saved by name and loads again.
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QSet>
#include <QWidget>

#include "package/FormStorage.h"
#include "package/PacoteKWX.h"
#include "package/Registry.h"

namespace kwx {
namespace {

std::vector<QMetaProperty> enumerations(const QObject* obj) {
  std::vector<QMetaProperty> out;
  for (const QMetaProperty& p : storedProperties(obj->metaObject()))
    if (p.isEnumType() && !p.isFlagType()) out.push_back(p);
  return out;
}

// Values the enumeration does not declare. The package's enumerations have an
// int underneath, so any int is one of their values; one of Qt's without a
// fixed type holds only values up to its highest bit, so it is given a gap
// below its highest value (anything else would be undefined before any setter
// could look at it).
std::vector<int> undeclaredValues(const QMetaEnum& e) {
  if (QLatin1String(e.scope()) != "Qt") return {77, -1};
  for (int v = 0;; ++v)
    if (!e.valueToKey(v)) return {v};
}

TEST(EnumeratedProperties, RefuseUndeclaredValuesAndEveryValueHeldLoadsAgain) {
  registerPackage();
  QWidget form;
  QStringList walked;
  for (const QString& cls : packageUnits()) {
    QObject* obj = findComponentClass(cls)->cls.create(&form);
    obj->setObjectName(cls);
    for (const QMetaProperty& p : enumerations(obj)) {
      SCOPED_TRACE(cls.toStdString() + "." + p.name());
      walked << cls + "." + p.name();
      const int held = p.read(obj).toInt();
      ASSERT_TRUE(p.enumerator().valueToKey(held)) << "a new component holds an undeclared value";
      for (int undeclared : undeclaredValues(p.enumerator())) {
        ASSERT_FALSE(p.enumerator().valueToKey(undeclared));
        obj->setProperty(p.name(), undeclared);
        EXPECT_EQ(p.read(obj).toInt(), held) << "set to " << undeclared;
      }
    }
  }
  EXPECT_TRUE(walked.contains("TKWXPixCode.Nivel")) << "the walk finds the enumerated properties";

  const QByteArray json = saveForm(&form);
  QWidget other;
  const FormLoad load = loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  for (const QObject* saved : form.children()) {
    const QObject* loaded = other.findChild<QObject*>(saved->objectName(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(loaded) << saved->objectName().toStdString();
    for (const QMetaProperty& p : enumerations(saved))
      EXPECT_EQ(p.read(loaded).toInt(), p.read(saved).toInt())
          << saved->objectName().toStdString() << "." << p.name();
  }
}

}  // namespace
}  // namespace kwx
