// TKWXDBBarcode: the barcode control with its text taken from a field of a
// data source; it repaints whenever the bound record changes.
#pragma once

#include "barcode/KWXBarCode.h"
#include "package/DataLink.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXDBBarcode : public TKWXBarCode, public TDataAware {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)

 public:
  explicit TKWXDBBarcode(QWidget* parent = nullptr) : TKWXBarCode(parent), TDataAware(this) {}
  static void Register();

  // Interleaved 2 of 5 writes its legend at Esquerda + 1 here.
  kwx::BarCodeProps props() const override;

 private:
  // The field's text becomes Texto when the link is bound; otherwise Texto stays.
  void ShowField(const QString& text) override { setTexto(text); }
  void FieldNameChanged() override { update(); }
};
