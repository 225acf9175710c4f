// TKWXDBPixCode: the QR Code widget with its text taken from a field of a
// data source; it encodes and repaints whenever the bound record changes.
#pragma once

#include "package/DataLink.h"
#include "pix/KWXPixCode.h"

class TKWXDBPixCode : public TKWXPixCode {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)

 public:
  explicit TKWXDBPixCode(QWidget* parent = nullptr);
  ~TKWXDBPixCode() override;
  static void Register();

  QString DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const QString& value);
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* value);

 private:
  // The link's notification: the field's text becomes Texto when the link
  // is bound; otherwise Texto stays.
  void DataChange();

  TFieldDataLink* FDataLink;
};
