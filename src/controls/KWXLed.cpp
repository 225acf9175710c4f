/*
 * Implements the lamp. Each setter stores its value and asks for a repaint, and paintEvent hands
 * the state to kwx::drawLed before drawing the focus frame. A left click or Space reaches Click,
 * which toggles through SetIsOn so that the description and IsOnChanged follow.
 */
#include "controls/KWXLed.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/indicators.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"

TKWXLed::TKWXLed(QWidget* parent) : QWidget(parent) {
  resize(15, 15);
  setAccessibleName(QStringLiteral("LED"));
  setAccessibleDescription(QStringLiteral("apagado"));
  // Runs the setter on the default value so the focus policy matches AutoOnOff from the start.
  SetAutoOnOff(autoOnOff_);
}

void TKWXLed::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXLed>("controls/KWXLed.h", "LED aceso ou apagado")});
}

void TKWXLed::SetAutoOnOff(bool on) {
  autoOnOff_ = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
  update();
}

void TKWXLed::SetColorOff(uint c) {
  colorOff_ = c;
  update();
}

void TKWXLed::SetColorOn(uint c) {
  colorOn_ = c;
  update();
}

void TKWXLed::SetIsOn(bool on) {
  update();
  // The repaint above happens even for an equal value; returning here limits IsOnChanged to one
  // emission per real change.
  if (on == isOn_) return;
  isOn_ = on;
  setAccessibleDescription(on ? QStringLiteral("aceso") : QStringLiteral("apagado"));
  emit IsOnChanged(on);
}

void TKWXLed::SetPen(const TPen& p) {
  pen_.Assign(p);
  update();
}

void TKWXLed::SetStyle(TKWXLedStyle s) {
  if (!kwx::isEnumValue(s)) return;
  style_ = s;
  update();
}

void TKWXLed::Click() {
  if (autoOnOff_) SetIsOn(!isOn_);
  update();
}

void TKWXLed::paintEvent(QPaintEvent*) {
  QPainter p(this);
  kwx::QtCanvas canvas(p);
  kwx::drawLed(canvas, width(), height(),
               {isOn_, colorOn_, colorOff_, static_cast<kwx::LedStyle>(style_), pen_});
  p.end();
  kwx::detail::paintFocusFrame(*this);
}

void TKWXLed::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  // A release outside the widget, after the pointer left it, does not count as a click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

void TKWXLed::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Space || !autoOnOff_) return QWidget::keyPressEvent(e);
  Click();
}
