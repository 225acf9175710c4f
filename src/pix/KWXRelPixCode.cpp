/*
 * A report element whose picture is rebuilt by Mostra from the current text, level and module.
 * Each setter, click handler and Print calls Mostra, so what is recorded on the TQRImage canvas
 * never lags behind the properties.
 */
#include "pix/KWXRelPixCode.h"

#include <algorithm>

#include "package/Enumeration.h"
#include "package/Registry.h"

TKWXRelPixCode::TKWXRelPixCode(QObject* owner) : TQRImage(owner), FTexto(TKWXPixCode::TextoInicial()) {
  Mostra();
}

void TKWXRelPixCode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXRelPixCode>("pix/KWXRelPixCode.h", "QR Code Pix num relatório")});
}

void TKWXRelPixCode::Mostra() {
  // Emptying the picture first clears the recorded calls, so any failure below leaves no picture
  // and sets FMotivo.
  SetPicture(nullptr);
  FMotivo.clear();
  if (FTexto.trimmed().isEmpty()) {
    FMotivo = QStringLiteral("there is no text to encode");
    return;
  }
  const kwx::QrCodificado qr = kwx::CodificaQr(FTexto.toStdString(), kwx::NivelQr(FNivel));
  if (!qr.motivo.empty()) {
    FMotivo = QString::fromStdString(qr.motivo);
    return;
  }
  const int lado = kwx::LadoQr(qr.matriz, FModulo);
  // The size is set before GetCanvas, because GetCanvas fixes an empty picture's size at the
  // current Width x Height; in the other order the picture would keep the old size.
  SetWidth(lado);
  SetHeight(lado);
  kwx::DesenhaQr(GetCanvas(), qr.matriz, FModulo);
}

void TKWXRelPixCode::SetTexto(const QString& value) {
  const bool changed = value != FTexto;
  FTexto = value;
  Mostra();
  if (changed) emit TextoChanged(FTexto);
}

void TKWXRelPixCode::SetNivel(TNivelQr value) {
  if (!kwx::isEnumValue(value)) return;
  FNivel = value;
  Mostra();
}

void TKWXRelPixCode::SetModulo(int value) {
  FModulo = std::clamp(value, 1, int(TKWXPixCode::kModuloMaximo));
  Mostra();
}

void TKWXRelPixCode::Click() {
  emit OnClick();
  Mostra();
}

void TKWXRelPixCode::DblClick() {
  emit OnDblClick();
  Mostra();
}

void TKWXRelPixCode::Print(QPainter& painter, int x, int y) {
  Mostra();
  TQRImage::Print(painter, x, y);
}
