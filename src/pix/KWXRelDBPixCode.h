// TKWXRelDBPixCode: the report QR Code with its text taken from a field of a
// data source: each printed band shows its own record's payload.
#pragma once

#include "package/DataLink.h"
#include "package/pacotekwx_export.h"
#include "pix/KWXRelPixCode.h"

class PACOTEKWX_EXPORT TKWXRelDBPixCode : public TKWXRelPixCode, public TDataAware {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)

 public:
  explicit TKWXRelDBPixCode(QObject* owner = nullptr) : TKWXRelPixCode(owner), TDataAware(this) {}
  static void Register();

 private:
  void ShowField(const QString& text) override { SetTexto(text); }
  void FieldNameChanged() override { Mostra(); }
};
