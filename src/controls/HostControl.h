// How a control's published host properties read the widget: Visible and
// Cursor as the host's form keeps them.
#pragma once

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include "package/Enumeration.h"

namespace kwx::detail {

// Not hidden on purpose: a control on a form that is not shown yet is visible.
inline bool isVisible(const QWidget& w) {
  return !w.isHidden() || !w.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Whether `layout` or one nested in it places `w`.
inline bool holds(const QLayout& layout, const QWidget& w) {
  if (layout.indexOf(&w) >= 0) return true;
  for (int i = 0; i < layout.count(); ++i)
    if (const QLayout* nested = layout.itemAt(i)->layout(); nested && holds(*nested, w)) return true;
  return false;
}

// Whether a layout places the control. A layout then decides its size; a
// control placed by its bounds, as on a host form, may size itself.
inline bool inLayout(const QWidget& w) {
  const QWidget* parent = w.parentWidget();
  return parent && parent->layout() && holds(*parent->layout(), w);
}

// The style's focus frame around a control that acts on keys, while it has
// the focus.
inline void paintFocusFrame(QWidget& w) {
  if (!w.hasFocus()) return;
  QPainter painter(&w);
  QStyleOptionFocusRect option;
  option.initFrom(&w);
  w.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &w);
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
