/*
 * Converts the package's colours and fonts to Qt's QColor and QFont, and colours back.
 */
#include "package/Graphics.h"

#include <cmath>

namespace kwx {

QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

Color fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

QFont toQFont(const Font& f) {
  QFont q(QString::fromStdString(f.name));
  // Points become pixels at 96 per inch: 9 points gives 9*96/72 = 12 pixels, and a size of 0 or
  // less gives 1.
  q.setPixelSize(std::max(1, int(std::lround(f.size * 96.0 / 72.0))));
  q.setBold(f.style & fsBold);
  q.setItalic(f.style & fsItalic);
  q.setUnderline(f.style & fsUnderline);
  q.setStrikeOut(f.style & fsStrikeOut);
  return q;
}

}  // namespace kwx
