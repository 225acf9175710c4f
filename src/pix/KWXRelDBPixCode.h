// TKWXRelDBPixCode: the report QR Code with its text taken from a field of a
// data source: each printed band shows its own record's payload.
#pragma once

#include "package/DataLink.h"
#include "pix/KWXRelPixCode.h"

class TKWXRelDBPixCode : public TKWXRelPixCode {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)

 public:
  explicit TKWXRelDBPixCode(QObject* owner = nullptr);
  ~TKWXRelDBPixCode() override;
  static void Register();

  QString DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const QString& value);
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* value);

 private:
  void DataChange();

  TFieldDataLink* FDataLink;
};
