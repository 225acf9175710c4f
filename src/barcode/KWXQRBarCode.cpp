/*
 * Implements the report barcode element. Its drawing properties live in one BarCodeProps record
 * beside the type and the AlturaPadrao flag, and every setter, click and print calls Mostra.
 * Mostra clears the picture and builds the module string. When AlturaPadrao is on, it lets
 * ajustaAltura recompute the bar height. It then either only sets Width for a symbol past
 * kLarguraMaxima, or draws on the picture's canvas and takes the returned width. TextoLido and
 * TextoAlterado ask the symbology without drawing.
 */
#include "barcode/KWXQRBarCode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "barcode/simbologias.h"
#include "package/Enumeration.h"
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
  // Cleared and set 2000 wide first, so a blank text or unknown type leaves an empty element of
  // that width.
  SetPicture(nullptr);
  SetWidth(2000);
  const kwx::Simbologia* simbologia = kwx::SimbologiaPorNumero(FTipo);
  if (kwx::Trim(FProps.texto).empty() || !simbologia) return;
  const std::size_t modulos = simbologia->montaBarras(FProps.texto).size();
  if (FAlturaPadrao) ajustaAltura(modulos);
  // Computed in 64 bits so a long text cannot overflow: two margins plus modules times pen width.
  // With Esquerda 10, 100 modules and pen 2, this gives 220.
  const std::int64_t largura = 2 * std::int64_t(FProps.esquerda) + std::int64_t(modulos) * FProps.pen.width;
  // Only the width is set, capped at INT_MAX, and nothing is drawn.
  if (largura > kLarguraMaxima) return SetWidth(int(std::min<std::int64_t>(largura, INT_MAX)));
  kwx::BarCodeProps p = FProps;
  p.height = Height();
  SetWidth(simbologia->criaBarras(GetCanvas(), p));
}

void TKWXQRBarCode::ajustaAltura(std::size_t modulos) {
  const auto* report = qobject_cast<const TQRBandReport*>(parent());
  // Dots per millimetre: 300 dpi gives about 11.81 when the parent is not a band report.
  const double porMm = (report ? report->Resolution : 300) / 25.4;
  const double mm = kwx::AlturaPadraoMm(kwx::TBarCodeTipo(FTipo), modulos, FProps.pen.width / porMm);
  const int altura = int(std::min<double>(FProps.superior + std::lround(mm * porMm), kLarguraMaxima));
  // Height moves by the same amount as Altura, clamped to 0..kLarguraMaxima. Height 75 with Altura
  // going from 60 to 80 becomes 95.
  SetHeight(
      int(std::clamp<std::int64_t>(std::int64_t(Height()) + altura - FProps.altura, 0, kLarguraMaxima)));
  FProps.altura = altura;
}

void TKWXQRBarCode::SetAlturaPadrao(bool value) {
  FAlturaPadrao = value;
  Mostra();
}

QString TKWXQRBarCode::TextoLido() const {
  const kwx::Simbologia* simbologia = kwx::SimbologiaPorNumero(FTipo);
  if (kwx::Trim(FProps.texto).empty() || !simbologia) return {};
  return QString::fromStdString(simbologia->textoLido(FProps.texto));
}

bool TKWXQRBarCode::TextoAlterado() const {
  return !kwx::Trim(FProps.texto).empty() &&
         kwx::MudancaTexto(kwx::TBarCodeTipo(FTipo), FProps.texto).has_value();
}

void TKWXQRBarCode::setTexto(const QString& value) {
  const bool changed = value != Texto();
  FProps.texto = value.toStdString();
  Mostra();
  if (changed) emit TextoChanged(Texto());
}

void TKWXQRBarCode::SetTipo(TBarCodeTipo value) {
  if (!kwx::isEnumValue(value)) return;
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
  // Switched off before Mostra, so ajustaAltura does not overwrite the value just set.
  FAlturaPadrao = false;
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
