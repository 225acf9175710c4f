/*
 * Implements the marquee: the timer's timeout calls GiraLabel, which rotates the displayed text,
 * while captionScroll_ keeps the unrotated text. runTimer runs again on every change to Scroll or
 * Interval, so Scroll off or an interval of 0 stops the ticks.
 */
#include "controls/KWXScrollLabel.h"

#include "controls/KWXIndicadores.h"
#include "controls/indicators.h"
#include "package/Registry.h"

TKWXScrollLabel::TKWXScrollLabel(QWidget* parent) : TKWXCustomLabel(parent) {
  setTextFormat(Qt::PlainText);
  connect(&timer_, &QTimer::timeout, this, &TKWXScrollLabel::GiraLabel);
  kwx::detail::runTimer(timer_, scroll_, interval_);
  kwx::detail::applyFont(*this, font_);
  SetCaptionScroll(kDefaultCaption);
}

void TKWXScrollLabel::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXScrollLabel>("controls/KWXScrollLabel.h", "Rótulo com texto rolando")});
}

void TKWXScrollLabel::SetCaptionScroll(const QString& s) {
  const bool changed = s != captionScroll_;
  captionScroll_ = s;
  // setText runs even for the same text, so reassigning the caption restarts the rotation from its
  // beginning.
  setText(s);
  if (changed) emit CaptionScrollChanged(s);
}

void TKWXScrollLabel::SetInterval(uint ms) {
  interval_ = ms;
  kwx::detail::runTimer(timer_, scroll_, interval_);
}

void TKWXScrollLabel::SetScroll(bool on) {
  scroll_ = on;
  kwx::detail::runTimer(timer_, scroll_, interval_);
}

void TKWXScrollLabel::SetFont(const TFont& f) {
  font_.Assign(f);
  kwx::detail::applyFont(*this, font_);
}

void TKWXScrollLabel::GiraLabel() { setText(QString::fromStdString(kwx::rotateLeft(text().toStdString()))); }
