#include "pix/KWXDBPixCode.h"

#include "package/Registry.h"

TKWXDBPixCode::TKWXDBPixCode(QWidget* parent) : TKWXPixCode(parent), FDataLink(new TFieldDataLink(this)) {
  connect(FDataLink, &TFieldDataLink::OnDataChange, this, &TKWXDBPixCode::DataChange);
}

// The link goes first, so no notification reaches a half-destroyed control.
TKWXDBPixCode::~TKWXDBPixCode() { delete FDataLink; }

void TKWXDBPixCode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXDBPixCode>("pix/KWXDBPixCode.h",
                                                 "QR Code Pix ligado a um campo de banco de dados")});
}

void TKWXDBPixCode::SetDataField(const QString& value) {
  FDataLink->SetFieldName(value);
  update();
}

void TKWXDBPixCode::SetDataSource(TDataSource* value) { FDataLink->SetDataSource(value); }

void TKWXDBPixCode::DataChange() {
  if (const auto field = FDataLink->Field()) SetTexto(field->AsString());
}
