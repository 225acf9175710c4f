/*
 * Paints one digit by handing the widget's size, the digit, the segment thickness and the colour
 * to drawDigit. Each setter stores a bounded value and asks for a repaint.
 */
#include "controls/KWXDigito.h"

#include <QPainter>
#include <algorithm>

#include "controls/indicators.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"

TKWXDigito::TKWXDigito(QWidget* parent) : QWidget(parent) { resize(50, 65); }

void TKWXDigito::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXDigito>("controls/KWXDigito.h", "Dígito de sete segmentos")});
}

void TKWXDigito::SetDigit(int value) {
  // -3 is held to 0 and shows 0; 70000 is held to 65535 and shows 5.
  digit_ = ushort(std::clamp(value, 0, 65535) % 10);
  update();
}

void TKWXDigito::SetLedColor(uint c) {
  ledColor_ = c;
  update();
}

void TKWXDigito::SetLedWidth(int w) {
  ledWidth_ = uchar(std::clamp(w, 0, 255));
  // minimumSizeHint follows the thickness, so layouts must ask again: at 6 it is 18 by 30, and at
  // 2 the floor of 9 by 15 applies.
  updateGeometry();
  update();
}

QSize TKWXDigito::minimumSizeHint() const {
  return {std::max(3 * ledWidth_, 9), std::max(5 * ledWidth_, 15)};
}

void TKWXDigito::paintEvent(QPaintEvent*) {
  QPainter p(this);
  kwx::QtCanvas canvas(p);
  kwx::drawDigit(canvas, width(), height(), digit_, ledWidth_, ledColor_);
}
