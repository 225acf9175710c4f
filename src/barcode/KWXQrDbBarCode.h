// TKWXQrDbBarCode: the report barcode with its text taken from a field of a
// data source: each printed band shows its own record's value.
#pragma once

#include "barcode/KWXQRBarCode.h"
#include "package/DataLink.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXQrDbBarCode : public TKWXQRBarCode, public TDataAware {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)

 public:
  explicit TKWXQrDbBarCode(QObject* owner = nullptr) : TKWXQRBarCode(owner), TDataAware(this) {}
  static void Register();

 private:
  void ShowField(const QString& text) override { setTexto(text); }
  void FieldNameChanged() override { Mostra(); }
};
