/*
 * Makes a label swap between two fonts on a timer. The constructor connects the timer to
 * PiscaLabel, and it and the Blink and Interval setters all pass the current settings to runTimer.
 * Each tick flips the phase, applies the chosen font and emits OnBlink.
 */
#include "controls/KWXBlinkLabel.h"

#include "controls/KWXIndicadores.h"
#include "package/Registry.h"

TKWXBlinkLabel::TKWXBlinkLabel(QWidget* parent) : TKWXCustomLabel(parent) {
  setTextFormat(Qt::PlainText);
  connect(&timer_, &QTimer::timeout, this, &TKWXBlinkLabel::PiscaLabel);
  // The defaults are set before the timer is started, so no tick can run with an unset colour.
  fontOff_.color = kwx::clBlack;
  fontOn_.color = kwx::clWhite;
  kwx::detail::runTimer(timer_, blink_, interval_);
}

void TKWXBlinkLabel::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXBlinkLabel>("controls/KWXBlinkLabel.h",
                                                                      "Rótulo que pisca entre duas fontes")});
}

void TKWXBlinkLabel::SetCaption(const QString& s) {
  if (s == text()) return;
  setText(s);
  emit CaptionChanged(s);
}

void TKWXBlinkLabel::SetBlink(bool on) {
  blink_ = on;
  kwx::detail::runTimer(timer_, blink_, interval_);
}

void TKWXBlinkLabel::SetInterval(uint ms) {
  interval_ = ms;
  kwx::detail::runTimer(timer_, blink_, interval_);
}

void TKWXBlinkLabel::PiscaLabel() {
  // phase_ starts false, so the first tick applies fontOn_ (white by default) and the second
  // fontOff_ (black).
  phase_ = !phase_;
  font_.Assign(phase_ ? fontOn_ : fontOff_);
  kwx::detail::applyFont(*this, font_);
  emit OnBlink();
}
