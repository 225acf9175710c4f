#include "render.h"

#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <charconv>
#include <optional>
#include <utility>

#include "arrecadacao/barras.h"
#include "package/Graphics.h"
#include "package/QtCanvas.h"
#include "package/SaveFile.h"

namespace kwx::cli {

namespace {

void paintPage(QPaintDevice& device, QSize size, const std::function<void(Canvas&)>& draw, QPoint origin) {
  QPainter p(&device);
  p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  p.setClipRect(QRect(QPoint(0, 0), size));
  p.translate(origin);
  QtCanvas canvas(p);
  draw(canvas);
}

// A PNG of an 8-bit grey image. Each row is stored as its difference from the
// row above (filter "Up"), which turns the repeated rows of bars into zeros,
// and deflated as runs: barcode images need nothing more, and a general
// encoder's searches were most of the time of a batch.
QByteArray greyPng(const QImage& img) {
  const auto be32 = [](QByteArray& out, quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
  };
  QByteArray out("\x89PNG\r\n\x1a\n", 8);
  const auto chunk = [&](const char* type, const QByteArray& data) {
    be32(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4).append(data);
    be32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(out.size() - start))));
  };
  QByteArray header;
  be32(header, quint32(img.width()));
  be32(header, quint32(img.height()));
  header.append("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, adaptive filters, no interlace
  chunk("IHDR", header);

  const int width = img.width(), height = img.height();
  QByteArray raw(qsizetype(height) * (width + 1), Qt::Uninitialized);
  uchar* row = reinterpret_cast<uchar*>(raw.data());
  for (int y = 0; y < height; ++y, row += width + 1) {
    const uchar* line = img.constScanLine(y);
    const uchar* above = y > 0 ? img.constScanLine(y - 1) : nullptr;
    row[0] = 2;  // Up
    for (int x = 0; x < width; ++x) row[x + 1] = uchar(line[x] - (above ? above[x] : 0));
  }
  z_stream z{};
  deflateInit2(&z, 1, Z_DEFLATED, 9, 1, Z_RLE);  // runs only: the smallest window and tables
  QByteArray packed(qsizetype(deflateBound(&z, uLong(raw.size()))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(raw.data());
  z.avail_in = uInt(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = uInt(packed.size());
  deflate(&z, Z_FINISH);
  packed.truncate(qsizetype(z.total_out));
  deflateEnd(&z);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

// kwx::Canvas straight to compact SVG: one element per call, in the canvas's
// pixel coordinates. QSvgGenerator writes a styled group per fill, ten times
// the text and the time for a barcode's hundred modules.
class SvgCanvas final : public Canvas {
 public:
  SvgCanvas(QSize size, QPoint origin) : origin_(origin) {
    out_.reserve(8192);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    number(size.width());
    out_ += "\" height=\"";
    number(size.height());
    out_ += "\" viewBox=\"0 0 ";
    number(size.width());
    out_ += ' ';
    number(size.height());
    out_ += "\" shape-rendering=\"crispEdges\">\n";
    rect(-origin_.x(), -origin_.y(), size.width(), size.height(), 0xFFFFFF);
  }

  QByteArray finish() {
    endPath();
    out_ += "</svg>\n";
    return QByteArray(out_.data(), qsizetype(out_.size()));
  }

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
    endPath();
    out_ += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" stroke=\"%6\"/>\n")
                .arg(std::min(x1, x2) + rx + origin_.x()).arg(std::min(y1, y2) + ry + origin_.y()).arg(rx).arg(ry)
                .arg(colour(brush.color), colour(pen.color)).toStdString();
  }
  void Polygon(std::span<const Point> points) override {
    QString list;
    for (const Point& p : points) list += QStringLiteral("%1,%2 ").arg(p.x + origin_.x()).arg(p.y + origin_.y());
    endPath();
    out_ += QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"%3\"/>\n")
                .arg(list.trimmed(), colour(brush.color), colour(pen.color)).toStdString();
  }
  // The text cell is painted with the brush, as on every other canvas.
  void TextOut(int x, int y, std::string_view text) override {
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFont f = toQFont(font);
    const QFontMetrics m(f);
    rect(x, y, m.horizontalAdvance(s), m.height(), brush.color);
    endPath();
    out_ += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\" fill=\"%5\" "
                           "xml:space=\"preserve\">%6</text>\n")
                .arg(x + origin_.x()).arg(y + origin_.y() + m.ascent()).arg(f.family().toHtmlEscaped())
                .arg(f.pixelSize()).arg(colour(font.color), s.toHtmlEscaped()).toStdString();
  }

 private:
  static QString colour(Color c) { return toQColor(c).name(); }
  void number(int v) {
    char buf[16];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
  }
  // Areas are written as paths, a few bytes each ("M12 5h1v62h-1z").
  // Consecutive areas of one colour share one path element, and one that
  // continues the last to the right (the next module of a bar) widens it.
  struct Area {
    int x, y, w, h;
    Color c;
  };
  void rect(int x, int y, int w, int h, Color c) {
    if (pending_ && pending_->c == c && pending_->y == y && pending_->h == h && pending_->x + pending_->w == x) {
      pending_->w += w;
      return;
    }
    writePending();
    pending_ = Area{x, y, w, h, c};
  }
  void writePending() {
    if (!pending_) return;
    const Area a = *std::exchange(pending_, std::nullopt);
    if (inPath_ && a.c != pathColour_) endPath();
    if (!inPath_) {
      static const char hex[] = "0123456789abcdef";
      const char fill[6] = {hex[redOf(a.c) >> 4],   hex[redOf(a.c) & 15],  hex[greenOf(a.c) >> 4],
                            hex[greenOf(a.c) & 15], hex[blueOf(a.c) >> 4], hex[blueOf(a.c) & 15]};
      out_ += "<path fill=\"#";
      out_.append(fill, 6);
      out_ += "\" d=\"";
      inPath_ = true;
      pathColour_ = a.c;
    }
    out_ += 'M';
    number(a.x + origin_.x());
    out_ += ' ';
    number(a.y + origin_.y());
    out_ += 'h';
    number(a.w);
    out_ += 'v';
    number(a.h);
    out_ += 'h';
    number(-a.w);
    out_ += 'z';
  }
  // Ends the path element in progress, before any other element.
  void endPath() {
    writePending();
    if (std::exchange(inPath_, false)) out_ += "\"/>\n";
  }

  QPoint origin_;
  std::string out_;
  std::optional<Area> pending_;
  bool inPath_ = false;
  Color pathColour_{};
};

}  // namespace

QString drawingType(const QString& path) {
  const QString s = QFileInfo(path).suffix().toLower();
  return s == "png" || s == "svg" || s == "pdf" ? s : QString();
}

bool isDrawingFile(const QString& path) { return !drawingType(path).isEmpty(); }

QByteArray render(const QString& type, QSize size, const std::function<void(Canvas&)>& draw, QPoint origin) {
  if (type == "png") {
    // Black on white: grey levels are enough.
    QImage img(size, QImage::Format_Grayscale8);
    paintPage(img, size, draw, origin);
    return greyPng(img);
  }
  if (type == "svg") {
    SvgCanvas svg(size, origin);
    draw(svg);
    return svg.finish();
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(96);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
  paintPage(pdf, size, draw, origin);
  return bytes;
}

QString renderToFile(const QString& path, QSize size, const std::function<void(Canvas&)>& draw,
                     QPoint origin) {
  const QString type = drawingType(path);
  if (type.isEmpty())
    return QStringLiteral("unknown file type '.%1' (expected .png, .svg or .pdf)").arg(QFileInfo(path).suffix());
  const QByteArray bytes = render(type, size, draw, origin);
  return QString::fromStdString(
      writeWholeFile(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size())));
}

QString renderCodigoPagamento(const QString& path, std::string_view codigo) {
  // Quiet zone: 20 narrow elements either side (interleaved 2 of 5 asks for
  // at least 10), and a margin above and below the bars.
  constexpr int kZona = 20;
  constexpr int kMargem = 10;
  constexpr int kAlturaBarras = 80;
  const QSize tamanho(2 * kZona + LarguraArrecadacao(codigo), 2 * kMargem + kAlturaBarras);
  return renderToFile(
      path, tamanho, [&](Canvas& canvas) { CriaBarrasArrecadacao(codigo, canvas); }, QPoint(kZona, kMargem));
}

}  // namespace kwx::cli
