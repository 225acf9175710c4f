/*
 * Implements the traffic light as three child TKWXLed lamps placed by kwx::semaphoroLayout inside
 * a housing drawn by kwx::drawSemaphoroFrame. Red starts lit. In automatic mode the timer calls
 * FTimerTimer, which asks kwx::semaphoroStep for the next lamp states and applies only those that
 * differ. The margin and separation setters clamp their value, place the lamps again and update
 * the size hint; lamps are also placed again on resize and before each paint.
 */
#include "controls/KWXSemaphoro.h"

#include <QPainter>

#include "controls/KWXIndicadores.h"
#include "controls/indicators.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"

// The lamps are children of this widget, so Qt deletes them along with it.
TKWXSemaphoro::TKWXSemaphoro(QWidget* parent)
    : QWidget(parent),
      red_(newLamp(kwx::clRed)),
      yellow_(newLamp(kwx::clYellow)),
      green_(newLamp(kwx::clGreen)) {
  red_->SetIsOn(true);
  connect(&timer_, &QTimer::timeout, this, &TKWXSemaphoro::FTimerTimer);
  kwx::detail::runTimer(timer_, mode_ == smAutomatic, interval_);
  resize(40, 100);
  placeLamps();
}

void TKWXSemaphoro::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXSemaphoro>("controls/KWXSemaphoro.h",
                                                                     "Semáforo: vermelho, amarelo e verde")});
}

TKWXLed* TKWXSemaphoro::newLamp(kwx::Color colorOn) {
  auto* lamp = new TKWXLed(this);
  lamp->SetColorOn(colorOn);
  lamp->SetColorOff(kwx::clSilver);
  lamp->setFocusPolicy(Qt::NoFocus);  // parts of the light, not stops for Tab
  return lamp;
}

void TKWXSemaphoro::SetBrushFrame(const TBrush& b) {
  brushFrame_.Assign(b);
  update();
}

void TKWXSemaphoro::SetInterval(uint ms) {
  interval_ = ms;
  kwx::detail::runTimer(timer_, mode_ == smAutomatic, interval_);
}

void TKWXSemaphoro::SetLedSep(int px) {
  // Clamped to fit the uchar field: -3 becomes 0 and 300 becomes 255.
  ledSep_ = uchar(std::clamp(px, 0, 255));
  placeLamps();
  updateGeometry();
  update();
}

void TKWXSemaphoro::SetMode(TKWXSemaphoroMode m) {
  if (!kwx::isEnumValue(m)) return;
  mode_ = m;
  kwx::detail::runTimer(timer_, mode_ == smAutomatic, interval_);
  update();
}

void TKWXSemaphoro::SetMTopBottom(int px) {
  mTopBottom_ = uchar(std::clamp(px, 0, 255));
  placeLamps();
  updateGeometry();
  update();
}

void TKWXSemaphoro::SetPenFrame(const TPen& p) {
  penFrame_.Assign(p);
  update();
}

void TKWXSemaphoro::SetPenLed(const TPen& p) {
  penLed_.Assign(p);
  // Each lamp copies the pen into its own pen, so a later change to penLed_ reaches them only
  // through another SetPenLed.
  for (TKWXLed* lamp : {red_, yellow_, green_}) lamp->SetPen(penLed_);
  update();
}

void TKWXSemaphoro::FTimerTimer() {
  TKWXLed* const lamps[] = {red_, yellow_, green_};
  const kwx::Lamps next = kwx::semaphoroStep({red_->IsOn(), yellow_->IsOn(), green_->IsOn()});
  // Skipping unchanged lamps spares them the repaint that SetIsOn requests even for an equal
  // value.
  for (std::size_t i = 0; i < next.size(); ++i)
    if (lamps[i]->IsOn() != next[i]) lamps[i]->SetIsOn(next[i]);
  emit OnChange();
}

// Lamps follow the size and margins; setGeometry is a no-op when nothing moved.
void TKWXSemaphoro::placeLamps() {
  const kwx::SemaphoroLayout l = kwx::semaphoroLayout(width(), height(), mTopBottom_, ledSep_);
  TKWXLed* const lamps[] = {red_, yellow_, green_};
  for (std::size_t i = 0; i < l.tops.size(); ++i) lamps[i]->setGeometry(l.left, l.tops[i], l.size, l.size);
}

void TKWXSemaphoro::paintEvent(QPaintEvent*) {
  placeLamps();
  QPainter p(this);
  kwx::QtCanvas canvas(p);
  kwx::drawSemaphoroFrame(canvas, width(), height(), penFrame_, brushFrame_);
}

void TKWXSemaphoro::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeLamps();
  update();
}
