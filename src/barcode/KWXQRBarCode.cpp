#include "barcode/KWXQRBarCode.h"

#include "barcode/simbologias.h"
#include "package/Registry.h"
#include "package/convert.h"

TKWXQRBarCode::TKWXQRBarCode(QObject* owner) : TQRImage(owner) {
  SetHeight(75);
  SetWidth(260);
  Mostra();
}

void TKWXQRBarCode::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXQRBarCode>("barcode/KWXQRBarCode.h",
                                                                     "Código de barras num relatório")});
}

void TKWXQRBarCode::Mostra() {
  SetPicture(nullptr);
  SetWidth(2000);
  if (kwx::Trim(FProps.texto).empty()) return;
  kwx::BarCodeProps p = FProps;
  p.height = Height();
  if (const kwx::Simbologia* simbologia = kwx::SimbologiaPorNumero(FTipo))
    SetWidth(simbologia->criaBarras(GetCanvas(), p));
}

void TKWXQRBarCode::setTexto(const QString& value) {
  FProps.texto = value.toStdString();
  Mostra();
}

void TKWXQRBarCode::SetTipo(TBarCodeTipo value) {
  FTipo = value;
  FProps.legendaPos = kwx::LegendaPosPara(kwx::TBarCodeTipo(value), FProps.esquerda);
  Mostra();
}

void TKWXQRBarCode::setEsquerda(int value) {
  FProps.esquerda = value;
  Mostra();
}

void TKWXQRBarCode::setSuperior(int value) {
  FProps.superior = value;
  Mostra();
}

void TKWXQRBarCode::SetAltura(int value) {
  FProps.altura = value;
  Mostra();
}

void TKWXQRBarCode::SetLegenda(bool value) {
  FProps.legenda = value;
  Mostra();
}

void TKWXQRBarCode::SetLegendaFont(const TFont& value) {
  FProps.legendaFont = value;
  Mostra();
}

void TKWXQRBarCode::SetLegendaPos(int value) {
  FProps.legendaPos = value;
  Mostra();
}

void TKWXQRBarCode::SetPen(const TPen& value) {
  FProps.pen = value;
  Mostra();
}

void TKWXQRBarCode::Click() {
  emit OnClick();
  Mostra();
}

void TKWXQRBarCode::DblClick() {
  emit OnDblClick();
  Mostra();
}

void TKWXQRBarCode::Print(QPainter& painter, int x, int y) {
  Mostra();
  TQRImage::Print(painter, x, y);
}
