/*
 * Draws a Desenho onto one PDF page held in memory, white and clipped to the page. The page size
 * converts pixels at kPixelsPerInch into points.
 */
#include "render.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "cli.h"
#include "package/QtCanvas.h"

namespace kwx::cli {

std::string renderPdf(Tamanho size, const Desenho& draw, Point origin, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kPixelsPerInch);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setPageSize(QPageSize(QSizeF(size.width, size.height) * 72.0 / kPixelsPerInch, QPageSize::Point));
  {
    // The painter's block must close before the bytes are read, since ending the painter finishes
    // the PDF in the buffer.
    QPainter p(&pdf);
    const QRect page(0, 0, size.width, size.height);
    p.fillRect(page, Qt::white);
    p.setClipRect(page);
    p.translate(origin.x, origin.y);
    QtCanvas canvas(p);
    draw(canvas);
  }
  if (bytes.isEmpty()) error = "cannot make the PDF";
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace kwx::cli
