#include "package/QtCanvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>

#include "package/Graphics.h"

namespace kwx {

QtCanvas::QtCanvas(QPainter& painter) : p_(painter) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
}

// The pen is a W x W square whose top-left corner runs along the outline's
// pixels (left..right-1, top..bottom-1). A one-column rectangle drawn with a
// pen of width W thus covers exactly W columns, which keeps bar modules of any
// width exact. Filled areas are integer rectangles, exact on every device.
void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (right <= left || bottom <= top) return;
  const int w = std::max(1, pen.width);
  const QColor pc = toQColor(pen.color);
  const int outerW = right - left - 1 + w, outerH = bottom - top - 1 + w;
  if (pen.color == brush.color) {  // a bar: one area, the outline included
    p_.fillRect(QRect(left, top, outerW, outerH), pc);
    return;
  }
  p_.fillRect(QRect(left, top, right - left, bottom - top), toQColor(brush.color));
  p_.fillRect(QRect(left, top, outerW, w), pc);
  p_.fillRect(QRect(left, bottom - 1, outerW, w), pc);
  p_.fillRect(QRect(left, top, w, outerH), pc);
  p_.fillRect(QRect(right - 1, top, w, outerH), pc);
}

void QtCanvas::Rectangles(std::span<const Rect> rects) {
  if (pen.color != brush.color) return Canvas::Rectangles(rects);
  const int w = std::max(1, pen.width);
  QList<QRect> areas;
  areas.reserve(qsizetype(rects.size()));
  for (const Rect& r : rects) {
    const int left = std::min(r.x1, r.x2), right = std::max(r.x1, r.x2);
    const int top = std::min(r.y1, r.y2), bottom = std::max(r.y1, r.y2);
    if (right > left && bottom > top)
      areas.append(QRect(left, top, right - left - 1 + w, bottom - top - 1 + w));
  }
  p_.setPen(Qt::NoPen);
  p_.setBrush(toQColor(brush.color));
  p_.drawRects(areas.constData(), int(areas.size()));
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  p_.setPen(QPen(toQColor(pen.color), std::max(1, pen.width)));
  p_.setBrush(toQColor(brush.color));
  p_.drawEllipse(QRect(left, top, std::max(0, right - left - 1), std::max(0, bottom - top - 1)));
}

void QtCanvas::Polygon(std::span<const Point> points) {
  QPolygon poly;
  for (const Point& pt : points) poly << QPoint(pt.x, pt.y);
  p_.setPen(QPen(toQColor(pen.color), std::max(1, pen.width)));
  p_.setBrush(toQColor(brush.color));
  p_.drawPolygon(poly);
}

// The text cell is painted with the brush first, as the host's opaque text
// output does, then the text in the font colour.
void QtCanvas::TextOut(int x, int y, std::string_view text) {
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  const QFont f = toQFont(font);
  const QFontMetrics m(f, p_.device());
  p_.fillRect(QRect(x, y, m.horizontalAdvance(s), m.height()), toQColor(brush.color));
  p_.setFont(f);
  p_.setPen(toQColor(font.color));
  p_.drawText(QPoint(x, y + m.ascent()), s);
}

QRect inkedRect(const RecordingCanvas& drawing, const QPaintDevice* device) {
  QRect ink;
  for (const RecordingCanvas::Call& c : drawing.calls) {
    QRect r;
    if (c.kind == RecordingCanvas::Kind::TextOut) {
      const QFontMetrics m(toQFont(c.font), device);
      r = QRect(c.points[0].x, c.points[0].y, m.horizontalAdvance(QString::fromStdString(c.text)),
                m.height());
    } else if (c.brush.color != clWhite || c.pen.color != clWhite) {
      QPolygon outline;
      for (const Point& pt : c.points) outline << QPoint(pt.x, pt.y);
      const QRect corners = outline.boundingRect();  // right and bottom edges included
      const int w = std::max(1, c.pen.width);
      r = QRect(corners.left(), corners.top(), corners.width() - 2 + w, corners.height() - 2 + w);
    }
    if (r.isValid()) ink |= r;
  }
  return ink;
}

}  // namespace kwx
