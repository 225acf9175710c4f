// kwx::Canvas over a QPainter: one adapter for widgets, QImage (PNG),
// QSvgGenerator (SVG) and QPdfWriter (PDF).
#pragma once

#include <QPainter>

#include "package/canvas.h"
#include "package/pacotekwx_export.h"

namespace kwx {

class PACOTEKWX_EXPORT QtCanvas final : public Canvas {
 public:
  // Draws in the painter's coordinates; antialiasing is switched off so that
  // a module of width W covers exactly W device columns.
  explicit QtCanvas(QPainter& painter);

  void Rectangle(int x1, int y1, int x2, int y2) override;
  // Solid ones (pen and brush of one colour) as one path: one fill on a PDF.
  void Rectangles(std::span<const Rect> rects) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const Point> points) override;
  void TextOut(int x, int y, std::string_view text) override;

 private:
  QPainter& p_;
};

// The pixels QtCanvas would ink for the recorded calls on `device`, shapes
// in white (backgrounds, spaces between bars) left out: where a drawing has
// something to show. Null when it has nothing.
PACOTEKWX_EXPORT QRect inkedRect(const RecordingCanvas& drawing, const QPaintDevice* device);

}  // namespace kwx
