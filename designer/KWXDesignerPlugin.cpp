#include "KWXDesignerPlugin.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "package/Bitmaps.h"
#include "package/PacoteKWX.h"
#include "package/version.h"

KwxWidgetInterface::KwxWidgetInterface(const kwx::ComponentClass& cls, QObject* parent)
    : QObject(parent), cls_(cls) {}

QString KwxWidgetInterface::group() const { return QString::fromLatin1(kwx::kPalettePage); }

QIcon KwxWidgetInterface::icon() const {
  return QIcon(QPixmap::fromImage(kwx::paletteBitmap(cls_.bitmapName)));
}

QWidget* KwxWidgetInterface::createWidget(QWidget* parent) {
  return qobject_cast<QWidget*>(cls_.create(parent));
}

QString KwxWidgetInterface::domXml() const {
  // The object name Designer proposes: the class without its T, first letter lower case.
  QString objectName = cls_.className.mid(1);
  objectName[0] = objectName[0].toLower();
  // A dropped widget takes the size it gets when created on a form; without a
  // geometry Designer would give it its own default.
  QWidget form;
  const std::unique_ptr<QObject> created(cls_.create(&form));
  const QSize size = static_cast<QWidget*>(created.get())->size();
  return QStringLiteral(
             "<ui language=\"c++\" displayname=\"%1\">\n"
             " <widget class=\"%1\" name=\"%2\">\n"
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
             "  </property>\n"
             " </widget>\n"
             "</ui>\n")
      .arg(cls_.className, objectName)
      .arg(size.width())
      .arg(size.height());
}

KwxDesignerPlugin::KwxDesignerPlugin(QObject* parent) : QObject(parent) {
  kwx::registerPackage();
  for (const kwx::PaletteEntry& e : kwx::palette()) {
    if (!e.cls.isWidget || e.page != QLatin1String(kwx::kPalettePage)) continue;
    widgets_.append(new KwxWidgetInterface(e.cls, this));
  }
}
