// TKWXDBPixCode: the QR Code widget with its text taken from a field of a
// data source; it encodes and repaints whenever the bound record changes.
#pragma once

#include "package/DataLink.h"
#include "package/pacotekwx_export.h"
#include "pix/KWXPixCode.h"

class PACOTEKWX_EXPORT TKWXDBPixCode : public TKWXPixCode, public TDataAware {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)

 public:
  explicit TKWXDBPixCode(QWidget* parent = nullptr) : TKWXPixCode(parent), TDataAware(this) {}
  static void Register();

 private:
  // The field's text becomes Texto when the link is bound; otherwise Texto stays.
  void ShowField(const QString& text) override { SetTexto(text); }
  void FieldNameChanged() override { update(); }
};
