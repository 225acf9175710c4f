/*
 * Implements the form barcode control. Each property setter stores its field and calls redesenha,
 * which refreshes the geometry and schedules a paint. props gathers the fields into the record
 * that the symbology drawing routines read. sizeHint measures the symbol by running one of those
 * routines on a recording canvas, while paintEvent runs it on the widget itself. Outside a layout,
 * a paint resizes the control to the width the drawing returned. Mouse events go through clicks_,
 * which decides when a press and a release make a click.
 */
#include "barcode/KWXBarCode.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "barcode/simbologias.h"
#include "package/Enumeration.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"

// SetTipo casts the widget enumeration straight to kwx::TBarCodeTipo, and the symbology lookup
// takes it as a number, so these values must match the core's.
static_assert(int(TKWXBarCode::btCode128A) == kwx::btCode128A &&
              int(TKWXBarCode::btCode2e5I) == kwx::btCode2e5I &&
              int(TKWXBarCode::btCodeUPCA) == kwx::btCodeUPCA &&
              int(TKWXBarCode::btCode128) == kwx::btCode128);

TKWXBarCode::TKWXBarCode(QWidget* parent) : QWidget(parent) {
  resize(260, 75);
  setAccessibleName(QStringLiteral("Código de barras"));
  setAccessibleDescription(FTexto);
}

void TKWXBarCode::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXBarCode>("barcode/KWXBarCode.h",
                                               "Código de barras: Code 128, Code 39, EAN, UPC-A, 2 de 5")});
}

// Redraws even when the text is unchanged, but emits only after a real change and after the new
// text is stored.
void TKWXBarCode::setTexto(const QString& value) {
  const bool changed = value != FTexto;
  FTexto = value;
  setAccessibleDescription(FTexto);
  redesenha();
  if (changed) emit TextoChanged(FTexto);
}

// isEnumValue rejects numbers outside the enumeration. LegendaPos is then recomputed from the new
// type and the current Esquerda.
void TKWXBarCode::SetTipo(TBarCodeTipo value) {
  if (!kwx::isEnumValue(value)) return;
  FTipo = value;
  FLegendaPos = kwx::LegendaPosPara(kwx::TBarCodeTipo(value), FEsquerda);
  redesenha();
}

void TKWXBarCode::setEsquerda(int value) {
  FEsquerda = value;
  redesenha();
}

void TKWXBarCode::setSuperior(int value) {
  FSuperior = value;
  redesenha();
}

void TKWXBarCode::SetAltura(int value) {
  FAltura = value;
  redesenha();
}

void TKWXBarCode::SetLegenda(bool value) {
  FLegenda = value;
  redesenha();
}

void TKWXBarCode::SetLegendaFont(const TFont& value) {
  FLegendaFont.Assign(value);
  redesenha();
}

void TKWXBarCode::SetLegendaPos(int value) {
  FLegendaPos = value;
  redesenha();
}

void TKWXBarCode::SetPen(const TPen& value) {
  FPen.Assign(value);
  redesenha();
}

kwx::BarCodeProps TKWXBarCode::props() const {
  kwx::BarCodeProps p;
  p.texto = FTexto.toStdString();
  p.esquerda = FEsquerda;
  p.superior = FSuperior;
  p.altura = FAltura;
  p.legenda = FLegenda;
  p.legendaPos = FLegendaPos;
  p.pen = FPen;
  p.legendaFont = FLegendaFont;
  // Outside a layout this is the widget's own height. paintEvent replaces it with the measured
  // symbol height when a layout sizes the control.
  p.height = height();
  return p;
}

QSize TKWXBarCode::sizeHint() const {
  kwx::RecordingCanvas drawing;
  const int w = kwx::SimbologiaPorNumero(FTipo)->criaBarras(drawing, props());
  const QRect ink = kwx::inkedRect(drawing, this);
  // The width is the drawing's returned width, floored at 0. The height adds the top margin below
  // the ink, so ink spanning y 10 to 70 gives 71 + 10 = 81. No ink gives 0.
  return {std::max(0, w), ink.isValid() ? ink.bottom() + 1 + std::max(0, ink.top()) : 0};
}

void TKWXBarCode::redesenha() {
  // Only a control outside a layout whose width is zero or negative is resized here, keeping its
  // height, because such a control gets no paint to resize it.
  if (width() <= 0 && !kwx::detail::inLayout(*this)) resize(sizeHint().width(), height());
  updateGeometry();
  update();
}

void TKWXBarCode::paintEvent(QPaintEvent*) {
  const kwx::Simbologia* simbologia = kwx::SimbologiaPorNumero(FTipo);
  const bool placed = kwx::detail::inLayout(*this);
  QPainter painter(this);
  kwx::QtCanvas canvas(painter);
  kwx::BarCodeProps p = props();
  if (placed) {
    const QSize symbol = sizeHint();
    painter.fillRect(rect(), Qt::white);
    // Integer centring: a 300-pixel-wide control with a 260-pixel symbol shifts the drawing right
    // by 20.
    painter.translate((width() - symbol.width()) / 2, (height() - symbol.height()) / 2);
    p.height = symbol.height();
  }
  const int w = simbologia->criaBarras(canvas, p);
  // The painter is closed before the resize below.
  painter.end();
  // Placed by its bounds, the control follows the symbol's length; the next
  // paint then finds the same width and leaves it.
  if (!placed && w != width()) resize(w, height());
}

void TKWXBarCode::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  clicks_.press(*e);
}

void TKWXBarCode::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  // release returns false when the press and release do not make a click, so nothing is emitted.
  if (!clicks_.release(*this, *e)) return;
  emit OnClick();
  update();
}

void TKWXBarCode::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click that clicks_ does not accept goes to QWidget unchanged.
  if (!clicks_.doubleClick(*e)) return QWidget::mouseDoubleClickEvent(e);
  emit OnDblClick();
  update();
}
