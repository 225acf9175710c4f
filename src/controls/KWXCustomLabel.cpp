#include "controls/KWXCustomLabel.h"

#include <QMouseEvent>
#include <utility>

TKWXCustomLabel::TKWXCustomLabel(QWidget* parent) : QLabel(parent) {
  // OnMouseMove also reports a mouse that passes over the label with no button held.
  setMouseTracking(true);
}

void TKWXCustomLabel::Click() { emit OnClick(); }

// The second press of a double click comes here from mouseDoubleClickEvent,
// after OnDblClick, and starts no click.
void TKWXCustomLabel::mousePressEvent(QMouseEvent* e) {
  QLabel::mousePressEvent(e);
  if (e->button() == Qt::LeftButton) clicking_ = e->type() == QEvent::MouseButtonPress;
  const QPoint p = e->position().toPoint();
  emit OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TKWXCustomLabel::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit OnDblClick();
  QLabel::mouseDoubleClickEvent(e);  // on to mousePressEvent
}

void TKWXCustomLabel::mouseMoveEvent(QMouseEvent* e) {
  QLabel::mouseMoveEvent(e);
  const QPoint p = e->position().toPoint();
  emit OnMouseMove(e->buttons(), e->modifiers(), p.x(), p.y());
}

// The click comes before OnMouseUp, as the host orders them.
void TKWXCustomLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton && std::exchange(clicking_, false) && rect().contains(p)) Click();
  emit OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}
