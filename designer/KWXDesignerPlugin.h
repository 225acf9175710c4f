// The Qt Designer plugin: every widget class of the package on the widget-box
// group "KWX", with its palette bitmap as icon. The non-visual components are
// not widgets, so Designer cannot place them; they stay in the palette
// registry and in form storage.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "package/Registry.h"

// One widget class as Designer sees it.
class KwxWidgetInterface : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  KwxWidgetInterface(const kwx::ComponentClass& cls, QObject* parent);

  QString name() const override { return cls_.className; }
  QString group() const override;
  QString toolTip() const override { return cls_.toolTip; }
  QString whatsThis() const override { return cls_.toolTip; }
  QString includeFile() const override { return cls_.includeFile; }
  QIcon icon() const override;
  bool isContainer() const override { return false; }
  QWidget* createWidget(QWidget* parent) override;
  QString domXml() const override;
  bool isInitialized() const override { return initialized_; }
  void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }

 private:
  kwx::ComponentClass cls_;
  bool initialized_ = false;
};

class KwxDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit KwxDesignerPlugin(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

 private:
  QList<QDesignerCustomWidgetInterface*> widgets_;
};
