// Small pieces the indicator components share: showing a host font on a
// widget, and running an owned timer the way the host's timer runs.
#pragma once

#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "package/Graphics.h"

namespace kwx::detail {

// The widget draws its text in the font's face, size, style and colour.
inline void applyFont(QWidget& w, const Font& f) {
  w.setFont(toQFont(f));
  QPalette pal = w.palette();
  pal.setColor(QPalette::WindowText, toQColor(f.color));
  w.setPalette(pal);
}

// The host's timer does not run with an interval of 0 (a Qt timer would fire
// on every pass of the event loop); intervals beyond Qt's range are capped.
inline void runTimer(QTimer& t, bool enabled, unsigned intervalMs) {
  t.setInterval(int(std::min<unsigned>(intervalMs, INT_MAX)));
  if (enabled && intervalMs > 0) {
    if (!t.isActive()) t.start();
  } else {
    t.stop();
  }
}

}  // namespace kwx::detail
