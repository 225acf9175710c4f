// The Designer plugin as Designer and QUiLoader meet it: every widget class
// of the package on group "KWX", and a designed form loaded with its
// properties restored through the setters.
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>
#include <memory>

#include "barcode/KWXBarCode.h"
#include "controls/KWXLed.h"
#include "package/PacoteKWX.h"
#include "package/Registry.h"
#include "support/qt_print.h"

namespace {

QDesignerCustomWidgetCollectionInterface* plugin() {
  static QPluginLoader loader(QStringLiteral(KWX_DESIGNER_PLUGIN));
  QObject* instance = loader.instance();
  EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
  return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
}

TEST(DesignerPlugin, OffersEveryWidgetClassOnGroupKwxAndNothingElse) {
  QDesignerCustomWidgetCollectionInterface* collection = plugin();
  ASSERT_NE(collection, nullptr);
  kwx::registerPackage();

  QStringList offered;
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) offered << w->name();

  QStringList widgets;
  for (const kwx::PaletteEntry& e : kwx::palette()) {
    if (!kwx::packageUnits().contains(e.cls.className)) continue;
    if (!e.cls.isWidget) {
      EXPECT_FALSE(offered.contains(e.cls.className)) << "a non-visual class: " << e.cls.className.toStdString();
      continue;
    }
    widgets << e.cls.className;
  }
  EXPECT_EQ(offered, widgets);
  EXPECT_GE(widgets.size(), 9);

  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
    SCOPED_TRACE(w->name().toStdString());
    EXPECT_EQ(w->group(), "KWX");
    EXPECT_FALSE(w->icon().isNull());
    EXPECT_EQ(w->icon().availableSizes().value(0), QSize(28, 28));
    EXPECT_FALSE(w->toolTip().isEmpty());
    EXPECT_FALSE(w->isContainer());
    // The include file is where the class is declared, from include/kwx (or src).
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KWX_SOURCE_DIR "/") + w->includeFile())) << w->includeFile().toStdString();

    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(w->domXml()));
    EXPECT_EQ(dom.documentElement().firstChildElement("widget").attribute("class"), w->name());

    std::unique_ptr<QWidget> created(w->createWidget(nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(QString::fromLatin1(created->metaObject()->className()), w->name());
  }
}

TEST(DesignerPlugin, UiFileLoadsWithPropertiesSetThroughTheSetters) {
  QUiLoader loader;
  loader.addPluginPath(QFileInfo(QStringLiteral(KWX_DESIGNER_PLUGIN)).absolutePath());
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
  EXPECT_EQ(led->ColorOn(), 255u);
  EXPECT_TRUE(led->IsOn());
  EXPECT_EQ(led->Style(), TKWXLed::lsRectangle);

  // Painted as loaded: the lit lamp is red (TColor 255) in its middle.
  QImage shot = form->grab().toImage();
  EXPECT_EQ(shot.pixelColor(led->geometry().center()).name(), "#ff0000");
}

}  // namespace
