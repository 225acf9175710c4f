// How a control's published host properties read the widget: Visible and
// Cursor as the host's form keeps them.
#pragma once

#include <QMouseEvent>
#include <QWidget>

#include "package/Enumeration.h"

namespace kwx::detail {

// Not hidden on purpose: a control on a form that is not shown yet is visible.
inline bool isVisible(const QWidget& w) {
  return !w.isHidden() || !w.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The Cursor property's setter: a shape Qt does not declare is refused.
inline void setCursorShape(QWidget& w, Qt::CursorShape c) {
  if (isEnumValue(c)) w.setCursor(c);
}

// A click as the host counts one: a left press and release inside the
// control. The release that ends a double click is not a second click.
class Clicks {
 public:
  void press(const QMouseEvent& e) {
    if (e.button() == Qt::LeftButton) pressed_ = true;
  }
  // True when this release completes a click on `w`.
  bool release(const QWidget& w, const QMouseEvent& e) {
    if (e.button() != Qt::LeftButton || !pressed_) return false;
    pressed_ = false;
    return w.rect().contains(e.position().toPoint());
  }
  // True for a left double click.
  bool doubleClick(const QMouseEvent& e) {
    if (e.button() != Qt::LeftButton) return false;
    pressed_ = false;
    return true;
  }

 private:
  bool pressed_ = false;  // a left press inside the control, waiting for its release
};

}  // namespace kwx::detail
