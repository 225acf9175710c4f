#include "pix/KWXPixCode.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "package/QtCanvas.h"
#include "package/Registry.h"

static_assert(int(TKWXPixCode::nqL) == int(kwx::NivelQr::L) && int(TKWXPixCode::nqH) == int(kwx::NivelQr::H));

TKWXPixCode::TKWXPixCode(QWidget* parent) : QWidget(parent), FTexto(TextoInicial()) { codifica(); }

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
  FTexto = value;
  codifica();
}

void TKWXPixCode::SetNivel(TNivelQr value) {
  FNivel = value;
  codifica();
}

void TKWXPixCode::SetModulo(int value) {
  FModulo = std::clamp(value, 1, kModuloMaximo);
  codifica();
}

QSize TKWXPixCode::sizeHint() const {
  const int lado = kwx::LadoQr(FQr.matriz, FModulo);
  return {lado, lado};
}

void TKWXPixCode::codifica() {
  // A level outside the enumeration (written as a number) is read as M.
  const kwx::NivelQr nivel = FNivel >= nqL && FNivel <= nqH ? kwx::NivelQr(FNivel) : kwx::NivelQr::M;
  FQr = kwx::CodificaQr(FTexto.toStdString(), nivel);
  if (FQr.matriz.lado > 0) resize(sizeHint());
  update();
}

void TKWXPixCode::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FQr.matriz.lado == 0) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  kwx::QtCanvas canvas(painter);
  kwx::DesenhaQr(canvas, FQr.matriz, FModulo);
}

void TKWXPixCode::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  if (e->button() == Qt::LeftButton) pressed_ = true;
}

// A click is a left press and release inside the control.
void TKWXPixCode::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (rect().contains(e->position().toPoint())) emit OnClick();
}

// The release that ends a double click is not a second click.
void TKWXPixCode::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
  pressed_ = false;
  emit OnDblClick();
}
