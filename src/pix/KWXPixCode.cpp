/*
 * A widget that encodes Texto into a QR symbol at the chosen error-correction level and paints it
 * through a QPainter-backed canvas with the shared DesenhaQr routine. Every setter re-encodes
 * through codifica, which also resizes the widget to the symbol when no layout manages it.
 * Presses, releases and double clicks go through a Clicks helper that decides when OnClick and
 * OnDblClick fire.
 */
#include "pix/KWXPixCode.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "package/Enumeration.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"

// The level is passed on by casting to kwx::NivelQr, so the first and last values of the two
// enumerations must match.
static_assert(int(TKWXPixCode::nqL) == int(kwx::NivelQr::L) && int(TKWXPixCode::nqH) == int(kwx::NivelQr::H));

TKWXPixCode::TKWXPixCode(QWidget* parent) : QWidget(parent), FTexto(TextoInicial()) {
  setAccessibleName(QStringLiteral("QR Code"));
  setAccessibleDescription(FTexto);
  codifica();
}

QString TKWXPixCode::TextoInicial() {
  return QStringLiteral(
      "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano "
      "de "
      "Tal6008BRASILIA62070503***63041D3D");
}

void TKWXPixCode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXPixCode>("pix/KWXPixCode.h", "QR Code de um Pix (BR Code) ou texto")});
}

void TKWXPixCode::SetTexto(const QString& value) {
  const bool changed = value != FTexto;
  FTexto = value;
  setAccessibleDescription(FTexto);
  codifica();
  if (changed) emit TextoChanged(FTexto);
}

void TKWXPixCode::SetNivel(TNivelQr value) {
  if (!kwx::isEnumValue(value)) return;
  FNivel = value;
  codifica();
}

void TKWXPixCode::SetModulo(int value) {
  // For example, 0 becomes 1 and 100 becomes 64.
  FModulo = std::clamp(value, 1, kModuloMaximo);
  codifica();
}

QSize TKWXPixCode::sizeHint() const {
  const int lado = kwx::LadoQr(FQr.matriz, FModulo);
  return {lado, lado};
}

void TKWXPixCode::codifica() {
  FQr = kwx::CodificaQr(FTexto.toStdString(), kwx::NivelQr(FNivel));
  if (FQr.matriz.lado > 0 && !kwx::detail::inLayout(*this)) resize(sizeHint());
  updateGeometry();
  update();
}

void TKWXPixCode::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (FQr.matriz.lado == 0) return;
  const QSize symbol = sizeHint();
  kwx::QtCanvas canvas(painter);
  // The symbol is centred: a control 200 pixels wide with a 180-pixel symbol draws it from x = 10.
  kwx::DesenhaQr(canvas, FQr.matriz, FModulo, (width() - symbol.width()) / 2,
                 (height() - symbol.height()) / 2);
}

void TKWXPixCode::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  clicks_.press(*e);
}

void TKWXPixCode::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (!clicks_.release(*this, *e)) return;
  emit OnClick();
}

void TKWXPixCode::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click that the helper does not take goes on to QWidget.
  if (!clicks_.doubleClick(*e)) return QWidget::mouseDoubleClickEvent(e);
  emit OnDblClick();
}
