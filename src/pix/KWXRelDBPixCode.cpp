#include "pix/KWXRelDBPixCode.h"

#include "package/Registry.h"

TKWXRelDBPixCode::TKWXRelDBPixCode(QObject* owner)
    : TKWXRelPixCode(owner), FDataLink(new TFieldDataLink(this)) {
  connect(FDataLink, &TFieldDataLink::OnDataChange, this, &TKWXRelDBPixCode::DataChange);
}

TKWXRelDBPixCode::~TKWXRelDBPixCode() { delete FDataLink; }

void TKWXRelDBPixCode::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXRelDBPixCode>(
                                     "pix/KWXRelDBPixCode.h", "QR Code Pix de um campo, num relatório")});
}

void TKWXRelDBPixCode::SetDataField(const QString& value) {
  FDataLink->SetFieldName(value);
  Mostra();
}

void TKWXRelDBPixCode::SetDataSource(TDataSource* value) { FDataLink->SetDataSource(value); }

void TKWXRelDBPixCode::DataChange() {
  if (const auto field = FDataLink->Field()) SetTexto(field->AsString());
}
