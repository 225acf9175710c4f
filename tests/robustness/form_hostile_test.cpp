// Hostile forms: truncated, deeply nested, wrongly typed and oversized JSON
// is refused with a message naming the place, and leaves the owner exactly as
// it was: components created before the fault are removed, those the owner
// already had are kept.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QWidget>

#include "package/FormStorage.h"
#include "package/Registry.h"
#include "support/qt_print.h"

namespace kwx {
namespace {

class HostileForm : public ::testing::Test {
 protected:
  HostileForm() {
    keep = new QObject(&owner);
    keep->setObjectName("kept");
  }

  // One component of every registered class, as saved.
  static QByteArray wholePalette() {
    QWidget w;
    for (const PaletteEntry& e : palette()) e.cls.create(&w)->setObjectName(e.cls.className);
    return saveForm(&w);
  }

  void expectRefused(const QByteArray& json, const QString& says) {
    const FormLoad load = loadForm(&owner, json);
    EXPECT_FALSE(load.ok());
    EXPECT_TRUE(load.components.isEmpty());
    EXPECT_EQ(owner.children(), QObjectList{keep}) << "components left behind";
    EXPECT_TRUE(load.error.startsWith("form: ")) << load.error.toStdString();
    EXPECT_NE(load.error.indexOf(says), -1) << load.error.toStdString();
  }

  QWidget owner;
  QObject* keep;
};

// A loaded form saves as a fixed point: loading what was saved gives the same
// text again. (A fresh component may differ from its first save: setters
// normalise what they are given, as CNPJ does with an empty text.)
TEST_F(HostileForm, TheWholePaletteLoadsAndSavesBackUnchanged) {
  const FormLoad load = loadForm(&owner, wholePalette());
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  EXPECT_EQ(load.components.size(), qsizetype(palette().size()));
  QWidget loaded;
  for (QObject* c : load.components) c->setParent(&loaded);
  const QByteArray saved = saveForm(&loaded);
  QWidget again;
  ASSERT_TRUE(loadForm(&again, saved).ok());
  EXPECT_EQ(saveForm(&again), saved);
}

TEST_F(HostileForm, EveryTruncationIsRefusedWithItsPosition) {
  const QByteArray form = wholePalette();
  const qsizetype end = form.lastIndexOf('}');
  for (qsizetype cut = 0; cut < end; ++cut) {
    SCOPED_TRACE(cut);
    expectRefused(form.left(cut), cut == 0 ? "form:" : "form: line ");
    if (HasFailure()) break;
  }
}

TEST_F(HostileForm, DeepNestingIsRefused) {
  const QByteArray depth(100000, '[');
  expectRefused("{\"components\": [" + depth, "form: line 1");
  expectRefused("{\"components\": [" + depth + QByteArray(100000, ']') + "]}", "form:");
  QByteArray nested = "1";
  for (int i = 0; i < 5000; ++i) nested = "{\"Color\": " + nested + "}";
  expectRefused(R"({"components": [{"class": "TKWXLed", "properties": {"Pen": )" + nested + "}}]}", "form:");
  expectRefused(R"({"components": [{"class": "TKWXLed", "properties": {"Pen": {"Color": {"Color": 1}}}}]})",
                "properties.Pen: Color:");
}

// The JSON reader keeps the last of two equal keys; a form refuses them,
// wherever they stand, comparing keys as decoded.
TEST_F(HostileForm, AKeyGivenTwiceIsRefusedWithItsPosition) {
  struct Row {
    QByteArray json;
    const char* error;
  } rows[] = {
      {R"({"components": [], "components": []})", "form: line 1, column 20: duplicate key \"components\""},
      {R"({"components": [{"class": "TKWXLed", "name": "a", "name": "b"}]})",
       "column 51: duplicate key \"name\""},
      {"{\"components\": [{\"class\": \"TKWXLed\", \"properties\": {\"Height\": 9,\n  \"Height\": 250000}}]}",
       "form: line 2, column 3: duplicate key \"Height\""},
      {R"({"components": [{"class": "TKWXLed", "properties": {"Pen": {"Width": 1, "Color": 0, "Width": 2}}}]})",
       "column 85: duplicate key \"Width\""},
      {R"({"components": [{"class": "TKWXLed", "properties": {"Height": 9, "\u0048eight": 9}}]})",
       "column 66: duplicate key \"Height\""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json.constData());
    expectRefused(r.json, r.error);
  }
  // The same key in different objects, or as a value, is no repetition.
  const FormLoad load = loadForm(&owner, R"({"components": [{"class": "TKWXLed", "name": "Width",
      "properties": {"Width": 9, "Pen": {"Width": 2}}}, {"class": "TKWXLed", "properties": {"Width": 9}}]})");
  EXPECT_TRUE(load.ok()) << load.error.toStdString();
}

// References resolve by name among the owner's children, so a name is taken
// once: by a child the owner already has or by the first component given it.
TEST_F(HostileForm, ANameUsedTwiceIsRefused) {
  expectRefused(R"({"components": [{"class": "TKWXLed"}, {"class": "TKWXLed", "name": "led1"},
                    {"class": "TKWXLed"}, {"class": "TKWXLed", "name": "led1"}]})",
                "form: components[3] (TKWXLed \"led1\"): the name \"led1\" is already used by components[1]");
  expectRefused(
      R"({"components": [{"class": "TKWXLed", "name": "kept"}]})",
      "form: components[0] (TKWXLed \"kept\"): the name \"kept\" is already used by the owner's QObject");
  const FormLoad unnamed =
      loadForm(&owner, R"({"components": [{"class": "TKWXLed"}, {"class": "TKWXLed"}]})");
  EXPECT_TRUE(unnamed.ok()) << unnamed.error.toStdString();
}

// A JSON value of the wrong kind for the property's type.
QJsonValue wrongFor(const QMetaProperty& p) {
  if (p.isEnumType()) return 0;
  if (p.metaType().flags().testFlag(QMetaType::IsGadget)) return "x";
  switch (p.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
      return 5;
    case QMetaType::Bool:
      return "true";
    case QMetaType::QDate:
      return "2026-13-01";
    case QMetaType::Int:
    case QMetaType::UInt:
      return 1.5;
    default:
      return "1";
  }
}

// Every stored property of every class, given null, a list or a value of the
// wrong kind, in a form whose earlier components were fine.
TEST_F(HostileForm, EveryWronglyTypedPropertyIsRefused) {
  const QJsonArray good = QJsonDocument::fromJson(wholePalette()).object().value("components").toArray();
  for (const PaletteEntry& e : palette()) {
    std::vector<std::pair<QString, QMetaProperty>> props;
    if (e.cls.isWidget)
      for (const char* g : {"Left", "Top", "Width", "Height"}) props.emplace_back(g, QMetaProperty());
    for (const QMetaProperty& p : storedProperties(e.cls.metaObject)) props.emplace_back(p.name(), p);
    for (const auto& [name, prop] : props) {
      const QJsonValue specific = prop.isValid() ? wrongFor(prop) : QJsonValue("1");
      for (const QJsonValue& bad : {QJsonValue(), QJsonValue(QJsonArray{1}), specific}) {
        SCOPED_TRACE((e.cls.className + "." + name + " = " +
                      QJsonDocument(QJsonArray{bad}).toJson(QJsonDocument::Compact))
                         .toStdString());
        QJsonArray list = good;
        list.append(QJsonObject{{"class", e.cls.className}, {"properties", QJsonObject{{name, bad}}}});
        expectRefused(QJsonDocument(QJsonObject{{"components", list}}).toJson(),
                      QStringLiteral("components[%1] (%2): properties.%3:")
                          .arg(good.size())
                          .arg(e.cls.className, name));
        if (HasFailure()) return;
      }
    }
  }
}

TEST_F(HostileForm, OutOfRangeNumbersAreRefused) {
  for (const char* props : {R"("Left": 1e7)", R"("Width": -1e300)", R"("ColorOn": -1)",
                            R"("ColorOn": 4294967296)", R"("Pen": {"Width": 1e300})"}) {
    SCOPED_TRACE(props);
    expectRefused(QByteArray(R"({"components": [{"class": "TKWXLed", "properties": {)") + props + "}}]}",
                  "components[0] (TKWXLed): properties.");
  }
}

// Each assignment renders a report barcode into a picture 2000 pixels wide
// and Height high: this form would take 2 GB.
TEST_F(HostileForm, AReportBarcodeTallerThanAnyPageIsRefused) {
  expectRefused(
      R"({"components": [{"class": "TKWXQRBarCode", "properties": {"Height": 250000, "Texto": "1"}}]})",
      "form: components[0] (TKWXQRBarCode): properties.Height: expected an integer from -32767 to 32767, "
      "found 250000");
}

// Every length a form sets, in pixels (a font's size in points), loads at its
// bound either way and is refused one past it.
TEST_F(HostileForm, LengthsAreHeldToWhatAPageOrAScreenHolds) {
  struct Row {
    const char* cls;
    const char* property;
    const char* member = nullptr;  // of a pen or a font
    int bound = 32767;
  } rows[] = {
      {"TKWXLed", "Left"},
      {"TKWXLed", "Top"},
      {"TKWXLed", "Width"},
      {"TKWXLed", "Height"},
      {"TKWXQRBarCode", "Left"},
      {"TKWXQRBarCode", "Top"},
      {"TKWXQRBarCode", "Width"},
      {"TKWXQrDbBarCode", "Height"},
      {"TKWXBarCode", "Esquerda"},
      {"TKWXBarCode", "Superior"},
      {"TKWXBarCode", "Altura"},
      {"TKWXDBBarcode", "LegendaPos"},
      {"TKWXQRBarCode", "Esquerda"},
      {"TKWXQRBarCode", "Superior"},
      {"TKWXQrDbBarCode", "Altura"},
      {"TKWXQRBarCode", "LegendaPos"},
      {"TKWXLed", "Pen", "Width"},
      {"TKWXSemaphoro", "PenLed", "Width"},
      {"TKWXQRBarCode", "Pen", "Width"},
      {"TKWXLinkLabel", "Font", "Size", 24575},  // 32767 px at 96 dpi
      {"TKWXBarCode", "LegendaFont", "Size", 24575},
  };
  for (const Row& r : rows) {
    for (const int value : {r.bound, -r.bound, r.bound + 1, -r.bound - 1}) {
      const QJsonValue v = r.member ? QJsonValue(QJsonObject{{r.member, value}}) : QJsonValue(value);
      const QJsonObject entry{{"class", r.cls}, {"properties", QJsonObject{{r.property, v}}}};
      const QByteArray form = QJsonDocument(QJsonObject{{"components", QJsonArray{entry}}}).toJson();
      SCOPED_TRACE(form.constData());
      if (std::abs(value) == r.bound) {
        const FormLoad load = loadForm(&owner, form);
        EXPECT_TRUE(load.ok()) << load.error.toStdString();
        qDeleteAll(load.components);
      } else {
        expectRefused(form, QStringLiteral("properties.%1: %2expected an integer from -%3 to %3, found %4")
                                .arg(r.property, r.member ? QString(r.member) + ": " : QString())
                                .arg(r.bound)
                                .arg(value));
      }
    }
  }
}

// What saveForm writes loads again: a length past the bound, which code or a
// barcode's symbol can give a component, is written at the bound.
TEST_F(HostileForm, LengthsPastTheBoundAreSavedAtIt) {
  QWidget form;
  auto* led = qobject_cast<QWidget*>(findComponentClass("TKWXLed")->cls.create(&form));
  led->setGeometry(0, 0, 2000000, 15);
  QObject* report = findComponentClass("TKWXQRBarCode")->cls.create(&form);
  report->setProperty("Esquerda", 32767);
  report->setProperty("Texto", "KWX");
  ASSERT_GT(report->property("Width").toInt(), 32767);  // the symbol's right edge
  const QByteArray saved = saveForm(&form);
  const FormLoad load = loadForm(&owner, saved);
  EXPECT_TRUE(load.ok()) << load.error.toStdString();
  EXPECT_EQ(saved.count("\"Width\": 32767"), 2) << saved.constData();
}

TEST_F(HostileForm, OversizedFormsAreRefusedBeforeParsing) {
  QByteArray huge = R"({"components": [{"class": "TKWXCalculaDV", "properties": {"Dados": ")";
  huge += QByteArray(16 * 1024 * 1024, '1') + "\"}}]}";
  expectRefused(huge, "larger than");
}

// Strange but well-typed text is data, not a fault: kept as given.
TEST_F(HostileForm, ControlCharactersAndLongTextsAreKept) {
  const QString text = QString(QChar(0)) + "\u00ff\U0001F600" + QString(100000, 'x');
  QJsonObject ext{{"class", "TKWXExtenso"},
                  {"name", QString(QChar(0))},
                  {"properties", QJsonObject{{"MoedaSingular", text}}}};
  const FormLoad load =
      loadForm(&owner, QJsonDocument(QJsonObject{{"components", QJsonArray{ext}}}).toJson());
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  EXPECT_TRUE(load.components[0]->property("MoedaSingular").toString() == text);
  EXPECT_EQ(load.components[0]->objectName(), QString(QChar(0)));
}

}  // namespace
}  // namespace kwx
