#include "barcode/KWXDBBarcode.h"

#include "package/Registry.h"

TKWXDBBarcode::TKWXDBBarcode(QWidget* parent) : TKWXBarCode(parent), FDataLink(new TFieldDataLink(this)) {
  connect(FDataLink, &TFieldDataLink::OnDataChange, this, &TKWXDBBarcode::DataChange);
}

// The link goes first, so no notification reaches a half-destroyed control.
TKWXDBBarcode::~TKWXDBBarcode() { delete FDataLink; }

void TKWXDBBarcode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXDBBarcode>("barcode/KWXDBBarcode.h",
                                                 "Código de barras ligado a um campo de banco de dados")});
}

void TKWXDBBarcode::SetDataField(const QString& value) {
  FDataLink->SetFieldName(value);
  update();
}

void TKWXDBBarcode::SetDataSource(TDataSource* value) { FDataLink->SetDataSource(value); }

kwx::BarCodeProps TKWXDBBarcode::props() const {
  kwx::BarCodeProps p = TKWXBarCode::props();
  p.legendaI25NaMargem = true;
  return p;
}

void TKWXDBBarcode::DataChange() {
  if (const auto field = FDataLink->Field()) setTexto(field->AsString());
}
