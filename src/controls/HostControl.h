// How a control's published host properties read the widget: Visible and
// Cursor as the host's form keeps them.
#pragma once

#include <QWidget>

namespace kwx::detail {

// Not hidden on purpose: a control on a form that is not shown yet is visible.
inline bool isVisible(const QWidget& w) {
  return !w.isHidden() || !w.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace kwx::detail
