#include "barcode/KWXQrDbBarCode.h"

#include "package/Registry.h"

TKWXQrDbBarCode::TKWXQrDbBarCode(QObject* owner) : TKWXQRBarCode(owner), FDataLink(new TFieldDataLink(this)) {
  connect(FDataLink, &TFieldDataLink::OnDataChange, this, &TKWXQrDbBarCode::DataChange);
}

TKWXQrDbBarCode::~TKWXQrDbBarCode() { delete FDataLink; }

void TKWXQrDbBarCode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXQrDbBarCode>("barcode/KWXQrDbBarCode.h",
                                                   "Código de barras de um campo, num relatório")});
}

void TKWXQrDbBarCode::SetDataField(const QString& value) {
  FDataLink->SetFieldName(value);
  Mostra();
}

void TKWXQrDbBarCode::SetDataSource(TDataSource* value) { FDataLink->SetDataSource(value); }

void TKWXQrDbBarCode::DataChange() {
  if (const auto field = FDataLink->Field()) setTexto(field->AsString());
}
