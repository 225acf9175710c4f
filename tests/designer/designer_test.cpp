// The Designer plugin as Designer and QUiLoader meet it: every widget class
// of the package on group "KWX", and a designed form loaded with its
// properties restored through the setters.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCursor>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtDesigner/QFormBuilder>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <iostream>
#include <memory>

#include "barcode/KWXBarCode.h"
#include "controls/KWXDigito.h"
#include "controls/KWXLed.h"
#include "controls/KWXSemaphoro.h"
#include "package/FormStorage.h"
#include "package/PacoteKWX.h"
#include "package/Registry.h"
#include "support/qt_print.h"

namespace {

QDesignerCustomWidgetCollectionInterface* plugin() {
  // Static, so the plugin is loaded once and the same instance serves every test. EXPECT_NE
  // records a failure but lets the null result through, so callers must check it.
  static QPluginLoader loader(QStringLiteral(KWX_DESIGNER_PLUGIN));
  QObject* instance = loader.instance();
  EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
  return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
}

TEST(DesignerPlugin, OffersEveryWidgetClassOnGroupKwxAndNothingElse) {
  QDesignerCustomWidgetCollectionInterface* collection = plugin();
  ASSERT_NE(collection, nullptr);
  // Registers the package so palette() and packageUnits() are filled before they are read.
  kwx::registerPackage();

  QStringList offered;
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) offered << w->name();

  QStringList widgets;
  for (const kwx::PaletteEntry& e : kwx::palette()) {
    // Palette entries from units outside the package are ignored; non-visual package classes must
    // not be offered to Designer.
    if (!kwx::packageUnits().contains(e.cls.className)) continue;
    if (!e.cls.isWidget) {
      EXPECT_FALSE(offered.contains(e.cls.className))
          << "a non-visual class: " << e.cls.className.toStdString();
      continue;
    }
    widgets << e.cls.className;
  }
  // QStringList equality also compares order, so the plugin must list the widget classes in
  // palette order.
  EXPECT_EQ(offered, widgets);
  EXPECT_GE(widgets.size(), 9);

  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
    SCOPED_TRACE(w->name().toStdString());
    EXPECT_EQ(w->group(), "KWX");
    EXPECT_FALSE(w->icon().isNull());
    // The first size the icon offers must be 28x28.
    EXPECT_EQ(w->icon().availableSizes().value(0), QSize(28, 28));
    EXPECT_FALSE(w->toolTip().isEmpty());
    EXPECT_FALSE(w->isContainer());
    // The include file is where the class is declared, from include/kwx (or src).
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KWX_SOURCE_DIR "/") + w->includeFile()))
        << w->includeFile().toStdString();

    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(w->domXml()));
    EXPECT_EQ(dom.documentElement().firstChildElement("widget").attribute("class"), w->name());

    // Created without a parent, so the unique_ptr is what deletes the widget.
    std::unique_ptr<QWidget> created(w->createWidget(nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(QString::fromLatin1(created->metaObject()->className()), w->name());
  }
}

TEST(DesignerPlugin, UiFileLoadsWithPropertiesSetThroughTheSetters) {
  QUiLoader loader;
  loader.addPluginPath(QFileInfo(QStringLiteral(KWX_DESIGNER_PLUGIN)).absolutePath());
  // The plugin path must be added before availableWidgets can list the package's classes.
  ASSERT_TRUE(loader.availableWidgets().contains("TKWXBarCode"));

  QFile file(QStringLiteral(KWX_DESIGNER_FORM));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> form(loader.load(&file));
  ASSERT_NE(form, nullptr) << loader.errorString().toStdString();

  auto* code = form->findChild<TKWXBarCode*>("codigo");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->Texto(), "5901234123457");
  EXPECT_EQ(code->Tipo(), TKWXBarCode::btCodeEAN13);
  EXPECT_EQ(code->Altura(), 50);
  EXPECT_TRUE(code->Legenda());
  // SetTipo moved the legend to the left margin, where EAN-13's first digit stands.
  EXPECT_EQ(code->LegendaPos(), 2);

  auto* led = form->findChild<TKWXLed*>("led");
  ASSERT_NE(led, nullptr);
  EXPECT_FALSE(led->AutoOnOff());
  // ColorOn is compared as the number 255, which is the red that the screenshot below expects.
  EXPECT_EQ(led->ColorOn(), 255u);
  EXPECT_TRUE(led->IsOn());
  EXPECT_EQ(led->Style(), TKWXLed::lsRectangle);

  // Painted as loaded: the lit lamp is red (TColor 255) in its middle.
  QImage shot = form->grab().toImage();
  // The centre of the lamp's geometry in the form is read from the grabbed image of the whole
  // form.
  EXPECT_EQ(shot.pixelColor(led->geometry().center()).name(), "#ff0000");
}

// The directory that holds the plugin file, which QFormBuilder and QUiLoader search for the custom
// widget plugin.
QString uiLoaderPath() { return QFileInfo(QStringLiteral(KWX_DESIGNER_PLUGIN)).absolutePath(); }

// The geometry a widget's domXml gives, which Designer applies to a dropped widget.
QSize droppedSize(const QDesignerCustomWidgetInterface& w) {
  // Assumes the geometry is the first property element of the first widget element in domXml.
  QDomDocument dom;
  EXPECT_TRUE(dom.setContent(w.domXml()));
  const QDomElement rect = dom.documentElement()
                               .firstChildElement("widget")
                               .firstChildElement("property")
                               .firstChildElement("rect");
  return {rect.firstChildElement("width").text().toInt(), rect.firstChildElement("height").text().toInt()};
}

TEST(DesignerPlugin, ADroppedWidgetGetsItsConstructionSize) {
  QDesignerCustomWidgetCollectionInterface* collection = plugin();
  ASSERT_NE(collection, nullptr);
  const std::pair<const char*, QSize> known[] = {{"TKWXBarCode", {260, 75}},
                                                 {"TKWXSemaphoro", {40, 100}},
                                                 {"TKWXLed", {15, 15}},
                                                 {"TKWXDigito", {50, 65}},
                                                 {"TKWXLinkLabel", {100, 30}}};
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
    SCOPED_TRACE(w->name().toStdString());
    QWidget form;
    std::unique_ptr<QWidget> created(w->createWidget(&form));
    // The size a widget gets from its constructor must equal the size domXml declares, so a
    // dropped widget is not resized.
    EXPECT_EQ(droppedSize(*w), created->size());
    for (const auto& [cls, size] : known)
      if (w->name() == QLatin1String(cls)) {
        EXPECT_EQ(droppedSize(*w), size);
      }
  }
}

// The properties Designer shows for a class of ours, with a value other than
// the one at construction; Qt's own properties the host publishes too.
struct Designed {
  const char* cls;
  std::vector<std::pair<const char*, QVariant>> values;
};

std::vector<Designed> designedForm() {
  // Every value here differs from the widget's value at construction; the test checks that before
  // setting it, since a default value would not show whether it was saved and reloaded.
  return {
      {"TKWXBarCode",
       {{"Texto", "5901234123457"},
        {"Tipo", QVariant::fromValue(TKWXBarCode::btCodeEAN13)},
        {"Esquerda", 4},
        {"Superior", 6},
        {"Altura", 50},
        {"Legenda", true},
        {"LegendaPos", 20},
        {"toolTip", "Código"}}},
      {"TKWXDBBarcode", {{"Texto", "12345"}, {"DataField", "codigo"}, {"Altura", 40}}},
      {"TKWXPixCode", {{"Texto", "fulano@exemplo.com"}, {"Modulo", 3}}},
      {"TKWXDBPixCode", {{"Texto", "12345"}, {"DataField", "payload"}, {"Modulo", 2}}},
      {"TKWXEditDate",
       {{"Text", "05/03/2027"},
        {"Data", QDate(2030, 1, 2)},
        {"readOnly", true},
        {"enabled", false},
        {"toolTip", "Vencimento"}}},
      {"TKWXEditFloat",
       {{"Value", 2.5},
        {"Min", 1.0},
        {"Max", 10.0},
        {"DecPlaces", 2},
        {"DisplayFormat", "#,##0.00"},
        {"maxLength", 12},
        {"readOnly", true}}},
      {"TKWXEditDocumento",
       {{"UF", "RJ"}, {"Text", "529.982.247-25"}, {"ValidaAoSair", true}, {"toolTip", "CPF"}}},
      {"TKWXBlinkLabel", {{"Blink", false}, {"Interval", 750u}, {"Caption", "Pisca"}, {"wordWrap", true}}},
      {"TKWXScrollLabel", {{"CaptionScroll", "Rola "}, {"Interval", 250u}, {"Scroll", false}}},
      {"TKWXLinkLabel",
       {{"URL", "mailto:ana@b.com"},
        {"wordWrap", true},
        {"enabled", false},
        {"toolTip", "Escreva"},
        {"cursor", QCursor(Qt::WhatsThisCursor)}}},
      {"TKWXLed",
       {{"AutoOnOff", false},
        {"ColorOff", QColor(0, 0, 128)},
        {"ColorOn", QColor(255, 0, 0)},
        {"IsOn", true},
        {"Style", QVariant::fromValue(TKWXLed::lsRectangle)}}},
      {"TKWXDigito", {{"Digit", 3}, {"LedColor", QColor(0, 255, 0)}, {"LedWidth", 9}}},
      {"TKWXSemaphoro",
       {{"Interval", 1500u},
        {"LedSep", 8},
        {"Mode", QVariant::fromValue(TKWXSemaphoro::smManual)},
        {"MTopBottom", 4}}},
  };
}

// The properties of ours Designer shows and saves (not the pen, brush and font
// gadgets, nor the data source), with the Qt ones the form sets. Enumerations
// are left out: Qt 6.4's QFormBuilder writes no enum or flags property
// (Designer itself does; form.ui and the JSON forms cover them).
std::vector<QMetaProperty> compared(const QMetaObject* mo, const Designed& d) {
  std::vector<QMetaProperty> out;
  // Keeps stored properties that are designable and are not gadgets or QObject pointers.
  for (const QMetaProperty& p : kwx::storedProperties(mo))
    if (p.isDesignable() &&
        !p.metaType().flags().testAnyFlags(QMetaType::IsGadget | QMetaType::PointerToQObject))
      out.push_back(p);
  for (const auto& [name, value] : d.values)
    if (!QChar::fromLatin1(name[0]).isUpper()) out.push_back(mo->property(mo->indexOfProperty(name)));
  // Enum properties are removed because QFormBuilder writes none, so they would reload at their
  // defaults.
  std::erase_if(out, [](const QMetaProperty& p) { return p.isEnumType(); });
  return out;
}

TEST(DesignerPlugin, AFormSavedByDesignerReloadsWithEveryPropertyEqual) {
  QDesignerCustomWidgetCollectionInterface* collection = plugin();
  ASSERT_NE(collection, nullptr);
  QWidget form;
  form.setObjectName("Formulario");
  form.resize(800, 600);
  QStringList covered;
  for (const Designed& d : designedForm()) {
    QDesignerCustomWidgetInterface* iface = nullptr;
    for (QDesignerCustomWidgetInterface* w : collection->customWidgets())
      if (w->name() == QLatin1String(d.cls)) iface = w;
    ASSERT_NE(iface, nullptr) << d.cls;
    covered << iface->name();
    QWidget* w = iface->createWidget(&form);
    // The lower-cased class name is the object name used later to find the same widget in both
    // forms.
    w->setObjectName(QString::fromLatin1(d.cls).toLower());
    // Each widget gets its own x, so comparing geometries also shows that positions were saved.
    w->move(10 * covered.size(), 20);
    for (const auto& [name, value] : d.values) {
      SCOPED_TRACE(std::string(d.cls) + "." + name);
      // A value already present at construction would pass the round trip without proving
      // anything.
      EXPECT_NE(w->property(name), value) << "already holds it at construction";
      EXPECT_TRUE(w->setProperty(name, value));
      EXPECT_EQ(w->property(name), value);
    }
  }
  QStringList offered;
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) offered << w->name();
  // Every class the plugin offers must have a row in designedForm.
  EXPECT_EQ(covered.size(), offered.size()) << "every widget class offered is on the form";

  QFormBuilder builder;
  builder.addPluginPath(uiLoaderPath());
  QBuffer ui;
  ui.open(QIODevice::ReadWrite);
  builder.save(&ui, &form);
  // save leaves the buffer at its end, so it is rewound before the loader reads it.
  ui.seek(0);

  QUiLoader loader;
  loader.addPluginPath(uiLoaderPath());
  std::unique_ptr<QWidget> loaded(loader.load(&ui));
  ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
  for (const Designed& d : designedForm()) {
    const QString name = QString::fromLatin1(d.cls).toLower();
    const QWidget* original = form.findChild<QWidget*>(name);
    const QWidget* reloaded = loaded->findChild<QWidget*>(name);
    ASSERT_NE(reloaded, nullptr) << d.cls;
    EXPECT_EQ(reloaded->metaObject(), original->metaObject());
    EXPECT_EQ(reloaded->geometry(), original->geometry()) << d.cls;
    for (const QMetaProperty& p : compared(original->metaObject(), d)) {
      SCOPED_TRACE(std::string(d.cls) + "." + p.name());
      // Cursors are compared by shape only.
      if (p.metaType().id() == QMetaType::QCursor)
        EXPECT_EQ(p.read(reloaded).value<QCursor>().shape(), p.read(original).value<QCursor>().shape());
      else
        EXPECT_EQ(p.read(reloaded), p.read(original));
    }
  }
  // Prints the saved .ui text when any check has failed, so the XML that was reloaded can be read.
  if (HasFailure()) std::cerr << ui.data().constData();
}

}  // namespace
