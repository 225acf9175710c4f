#include "render.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "package/QtCanvas.h"

namespace kwx::cli {

namespace {

QString suffixOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

void paintPage(QPaintDevice& device, QSize size, const std::function<void(Canvas&)>& draw, QPoint origin) {
  QPainter p(&device);
  p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  p.setClipRect(QRect(QPoint(0, 0), size));
  p.translate(origin);
  QtCanvas canvas(p);
  draw(canvas);
}

}  // namespace

bool isDrawingFile(const QString& path) {
  const QString s = suffixOf(path);
  return s == "png" || s == "svg" || s == "pdf";
}

QString renderToFile(const QString& path, QSize size, const std::function<void(Canvas&)>& draw,
                     QPoint origin) {
  const QString suffix = suffixOf(path);
  if (!isDrawingFile(path)) return QStringLiteral("unknown file type '.%1' (expected .png, .svg or .pdf)").arg(suffix);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  if (suffix == "png") {
    QImage img(size, QImage::Format_RGB32);
    paintPage(img, size, draw, origin);
    if (!img.save(&file, "PNG")) return QStringLiteral("cannot write %1").arg(path);
  } else if (suffix == "svg") {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    paintPage(svg, size, draw, origin);
  } else {
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    paintPage(pdf, size, draw, origin);
  }
  if (!file.commit()) return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  return {};
}

}  // namespace kwx::cli
