#include "controls/KWXDigito.h"

#include <QPainter>

#include "controls/indicators.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"

TKWXDigito::TKWXDigito(QWidget* parent) : QWidget(parent) { resize(50, 65); }

void TKWXDigito::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXDigito>("controls/KWXDigito.h", "Dígito de sete segmentos")});
}

void TKWXDigito::SetDigit(ushort value) {
  digit_ = ushort(value % 10);
  update();
}

void TKWXDigito::SetLedColor(uint c) {
  ledColor_ = c;
  update();
}

void TKWXDigito::SetLedWidth(uchar w) {
  ledWidth_ = w;
  update();
}

void TKWXDigito::paintEvent(QPaintEvent*) {
  QPainter p(this);
  kwx::QtCanvas canvas(p);
  kwx::drawDigit(canvas, width(), height(), digit_, ledWidth_, ledColor_);
}
