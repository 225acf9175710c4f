#include "render.h"

#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <charconv>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QFontMetrics>

#include "package/Graphics.h"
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

// A PNG of an 8-bit grey image, rows unfiltered and lightly deflated: barcode
// images are runs of black and white, which compress well without the
// per-row filter search of a general encoder, the bulk of its time here.
QByteArray greyPng(const QImage& img) {
  static const auto crcTable = [] {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  const auto be32 = [](QByteArray& out, quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
  };
  QByteArray out("\x89PNG\r\n\x1a\n", 8);
  const auto chunk = [&](const char* type, const QByteArray& data) {
    be32(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4).append(data);
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = start; i < out.size(); ++i) crc = crcTable[(crc ^ quint8(out[i])) & 0xFF] ^ (crc >> 8);
    be32(out, crc ^ 0xFFFFFFFFu);
  };
  QByteArray header;
  be32(header, quint32(img.width()));
  be32(header, quint32(img.height()));
  header.append("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no filter choice, no interlace
  chunk("IHDR", header);
  QByteArray raw;
  raw.reserve(qsizetype(img.height()) * (img.width() + 1));
  for (int y = 0; y < img.height(); ++y) {
    raw.append('\0');  // filter type None
    raw.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width());
  }
  chunk("IDAT", qCompress(raw, 1).mid(4));  // qCompress puts the length before the zlib stream
  chunk("IEND", {});
  return out;
}

// kwx::Canvas straight to compact SVG: one element per call, in the canvas's
// pixel coordinates. QSvgGenerator writes a styled group per fill, ten times
// the text and the time for a barcode's hundred modules.
class SvgCanvas final : public Canvas {
 public:
  SvgCanvas(QSize size, QPoint origin) : origin_(origin) {
    out_ += QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                "shape-rendering=\"crispEdges\">\n<rect width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
                .arg(size.width())
                .arg(size.height())
                .toUtf8();
  }

  QByteArray finish() { return out_ + "</svg>\n"; }

  void Rectangle(int x1, int y1, int x2, int y2) override {
    const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    const int w = std::max(1, pen.width);
    if (pen.color == brush.color) return rect(left, top, right - left - 1 + w, bottom - top - 1 + w, pen.color);
    rect(left, top, right - left, bottom - top, brush.color);
    rect(left, top, right - left - 1 + w, w, pen.color);
    rect(left, bottom - 1, right - left - 1 + w, w, pen.color);
    rect(left, top, w, bottom - top - 1 + w, pen.color);
    rect(right - 1, top, w, bottom - top - 1 + w, pen.color);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
    out_ += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" stroke=\"%6\"/>\n")
                .arg(std::min(x1, x2) + rx + origin_.x()).arg(std::min(y1, y2) + ry + origin_.y()).arg(rx).arg(ry)
                .arg(colour(brush.color), colour(pen.color)).toUtf8();
  }
  void Polygon(std::span<const Point> points) override {
    QString list;
    for (const Point& p : points) list += QStringLiteral("%1,%2 ").arg(p.x + origin_.x()).arg(p.y + origin_.y());
    out_ += QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"%3\"/>\n")
                .arg(list.trimmed(), colour(brush.color), colour(pen.color)).toUtf8();
  }
  // The text cell is painted with the brush, as on every other canvas.
  void TextOut(int x, int y, std::string_view text) override {
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFont f = toQFont(font);
    const QFontMetrics m(f);
    rect(x, y, m.horizontalAdvance(s), m.height(), brush.color);
    out_ += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\" fill=\"%5\" "
                           "xml:space=\"preserve\">%6</text>\n")
                .arg(x + origin_.x()).arg(y + origin_.y() + m.ascent()).arg(f.family().toHtmlEscaped())
                .arg(f.pixelSize()).arg(colour(font.color), s.toHtmlEscaped()).toUtf8();
  }

 private:
  static QString colour(Color c) { return toQColor(c).name(); }
  void number(int v) {
    char buf[16];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
  }
  void rect(int x, int y, int w, int h, Color c) {
    static const char hex[] = "0123456789abcdef";
    const char fill[7] = {hex[redOf(c) >> 4],   hex[redOf(c) & 15],  hex[greenOf(c) >> 4],
                          hex[greenOf(c) & 15], hex[blueOf(c) >> 4], hex[blueOf(c) & 15]};
    out_ += "<rect x=\"";
    number(x + origin_.x());
    out_ += "\" y=\"";
    number(y + origin_.y());
    out_ += "\" width=\"";
    number(w);
    out_ += "\" height=\"";
    number(h);
    out_ += "\" fill=\"#";
    out_.append(fill, 6);
    out_ += "\"/>\n";
  }

  QPoint origin_;
  QByteArray out_;
};

}  // namespace

bool isDrawingFile(const QString& path) {
  const QString s = suffixOf(path);
  return s == "png" || s == "svg" || s == "pdf";
}

QString renderToFile(const QString& path, QSize size, const std::function<void(Canvas&)>& draw,
                     QPoint origin) {
  const QString suffix = suffixOf(path);
  if (!isDrawingFile(path)) return QStringLiteral("unknown file type '.%1' (expected .png, .svg or .pdf)").arg(suffix);
  // A failed write removes what it wrote, so no partial file stays behind.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  const auto fail = [&] {
    file.remove();
    return QStringLiteral("cannot write %1").arg(path);
  };
  if (suffix == "png") {
    // Black on white: grey levels are enough.
    QImage img(size, QImage::Format_Grayscale8);
    paintPage(img, size, draw, origin);
    const QByteArray png = greyPng(img);
    if (file.write(png) != png.size()) return fail();
  } else if (suffix == "svg") {
    SvgCanvas svg(size, origin);
    draw(svg);
    const QByteArray text = svg.finish();
    if (file.write(text) != text.size()) return fail();
  } else {
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    paintPage(pdf, size, draw, origin);
  }
  if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
  return {};
}

}  // namespace kwx::cli
