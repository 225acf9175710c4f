#include "KWXDesignerPlugin.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>

#include "package/Bitmaps.h"
#include "package/PacoteKWX.h"
#include "package/version.h"

namespace {

struct WidgetInfo {
  const char* className;
  const char* includeFile;  // as an application includes it, rooted at include/kwx
  const char* toolTip;
};

// Include file and tooltip of each widget class; the classes themselves come
// from the palette registry, so a widget unit the library holds is offered.
constexpr std::array kWidgets = {
    WidgetInfo{"TKWXEditDate", "controls/KWXEditDate.h", "Data: completa a data digitada e a valida ao sair"},
    WidgetInfo{"TKWXEditFloat", "controls/KWXEditFloat.h", "Número: filtra as teclas, formata e confere os limites"},
    WidgetInfo{"TKWXBlinkLabel", "controls/KWXBlinkLabel.h", "Rótulo que pisca entre duas fontes"},
    WidgetInfo{"TKWXDigito", "controls/KWXDigito.h", "Dígito de sete segmentos"},
    WidgetInfo{"TKWXScrollLabel", "controls/KWXScrollLabel.h", "Rótulo com texto rolando"},
    WidgetInfo{"TKWXLinkLabel", "controls/KWXLinkLabel.h", "Rótulo que abre um endereço web ou de e-mail"},
    WidgetInfo{"TKWXLed", "controls/KWXLed.h", "LED aceso ou apagado"},
    WidgetInfo{"TKWXSemaphoro", "controls/KWXSemaphoro.h", "Semáforo: vermelho, amarelo e verde"},
    WidgetInfo{"TKWXBarCode", "barcode/KWXBarCode.h", "Código de barras: Code 128, Code 39, EAN, UPC-A, 2 de 5"},
    WidgetInfo{"TKWXDBBarcode", "barcode/KWXDBBarcode.h", "Código de barras ligado a um campo de banco de dados"},
};

const WidgetInfo* findInfo(const QString& className) {
  for (const WidgetInfo& w : kWidgets)
    if (className == QLatin1String(w.className)) return &w;
  return nullptr;
}

}  // namespace

KwxWidgetInterface::KwxWidgetInterface(const kwx::ComponentClass& cls, QString includeFile, QString toolTip,
                                       QObject* parent)
    : QObject(parent), cls_(cls), includeFile_(std::move(includeFile)), toolTip_(std::move(toolTip)) {}

QString KwxWidgetInterface::group() const { return QString::fromLatin1(kwx::kPalettePage); }

QIcon KwxWidgetInterface::icon() const { return QIcon(QPixmap::fromImage(kwx::paletteBitmap(cls_.bitmapName))); }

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
  return QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n"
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
    const WidgetInfo* info = findInfo(e.cls.className);
    const QString include = info ? QString::fromUtf8(info->includeFile) : e.cls.className.mid(1) + ".h";
    const QString tip = info ? QString::fromUtf8(info->toolTip) : e.cls.className;
    widgets_.append(new KwxWidgetInterface(e.cls, include, tip, this));
  }
}
