// TKWXQrDbBarCode: the report barcode with its text taken from a field of a
// data source: each printed band shows its own record's value.
#pragma once

#include "barcode/KWXQRBarCode.h"
#include "package/DataLink.h"

class TKWXQrDbBarCode : public TKWXQRBarCode {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)

 public:
  explicit TKWXQrDbBarCode(QObject* owner = nullptr);
  ~TKWXQrDbBarCode() override;
  static void Register();

  QString DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const QString& value);
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* value);

 private:
  void DataChange();

  TFieldDataLink* FDataLink;
};
