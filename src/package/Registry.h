// The palette registry: every unit's Register() puts its class here, on a page,
// with its bitmap name, include file, tooltip and a factory that creates it
// with an owner. The Designer plugin, the palette listing and the tests read
// each component's record from here.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "package/pacotekwx_export.h"

namespace kwx {

struct PACOTEKWX_EXPORT ComponentClass {
  QString className;   // "TKWXBarCode"
  QString bitmapName;  // the class name in capitals: "TKWXBARCODE"
  const QMetaObject* metaObject = nullptr;
  bool isWidget = false;
  QString includeFile;  // as an application includes it, rooted at include/kwx
  QString toolTip;      // one line for the palette and Designer
  // Creates the component owned by `owner`; nullptr when a control is asked
  // for under an owner that is not a widget.
  std::function<QObject*(QObject* owner)> create;
};

struct PACOTEKWX_EXPORT PaletteEntry {
  QString page;
  ComponentClass cls;
};

template <class T>
ComponentClass componentClass(const char* includeFile = "", const char* toolTip = "") {
  ComponentClass c;
  c.includeFile = QString::fromUtf8(includeFile);
  c.toolTip = QString::fromUtf8(toolTip);
  c.metaObject = &T::staticMetaObject;
  c.className = QString::fromLatin1(c.metaObject->className());
  c.bitmapName = c.className.toUpper();
  c.isWidget = std::is_base_of_v<QWidget, T>;
  c.create = [](QObject* owner) -> QObject* {
    if constexpr (std::is_base_of_v<QWidget, T>) {
      QWidget* parent = qobject_cast<QWidget*>(owner);
      if (owner && !parent) return nullptr;
      return new T(parent);
    } else {
      return new T(owner);
    }
  };
  return c;
}

// Puts the classes on the palette page. Registering a class again replaces
// its entry in place.
PACOTEKWX_EXPORT void RegisterComponents(const QString& page, std::initializer_list<ComponentClass> classes);

// Every registered class, in the order of registration.
PACOTEKWX_EXPORT const std::vector<PaletteEntry>& palette();
PACOTEKWX_EXPORT const PaletteEntry* findComponentClass(const QString& className);

}  // namespace kwx
