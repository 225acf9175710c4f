#include "render.h"

#include <png.h>
#include <zlib.h>  // the compression strategy

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <charconv>
#include <cstdio>
#include <new>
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

// PNG through libpng. libpng reports an error by calling pngFailed, which
// keeps the message and jumps back to the setjmp in writeGreyPng; the frames
// it leaves (libpng's and pngAppend's) hold nothing with a destructor.
struct PngOut {
  QByteArray bytes;
  char error[160] = "";
};

[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
  auto* out = static_cast<PngOut*>(png_get_error_ptr(png));
  std::snprintf(out->error, sizeof out->error, "%s", message);
  png_longjmp(png, 1);
}

// The only warnings libpng gives are about settings fixed here.
void pngWarning(png_structp, png_const_charp) {}

void pngAppend(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<PngOut*>(png_get_io_ptr(png));
  bool full = false;
  try {
    out->bytes.append(reinterpret_cast<const char*>(data), qsizetype(length));
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");
}

void pngFlush(png_structp) {}

// `img` as an 8-bit grey PNG at kPixelsPerInch. Each row is stored as its
// difference from the row above (filter "Up"), which turns the repeated rows
// of bars into zeros, and deflated as runs only, with the smallest window and
// tables: barcode images need nothing more, and a general encoder's searches
// were most of the time of a batch. False, with out.error, when libpng fails.
bool writeGreyPng(png_structp png, png_infop info, const QImage& img, PngOut& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  constexpr png_uint_32 perMetre = (kPixelsPerInch * 10000 + 127) / 254;
  png_set_write_fn(png, &out, pngAppend, pngFlush);
  png_set_IHDR(png, info, png_uint_32(img.width()), png_uint_32(img.height()), 8, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_window_bits(png, 9);
  png_set_compression_mem_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < img.height(); ++y) png_write_row(png, img.constScanLine(y));
  png_write_end(png, info);
  return true;
}

QByteArray greyPng(const QImage& img, QString& error) {
  PngOut out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, pngFailed, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && writeGreyPng(png, info, img, out);
  png_destroy_write_struct(&png, &info);
  if (written) return out.bytes;
  error = QStringLiteral("cannot make the PNG: %1").arg(*out.error ? out.error : "out of memory");
  return {};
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
    const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2),
              bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    const int w = std::max(1, pen.width);
    if (pen.color == brush.color)
      return rect(left, top, right - left - 1 + w, bottom - top - 1 + w, pen.color);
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
                .arg(std::min(x1, x2) + rx + origin_.x())
                .arg(std::min(y1, y2) + ry + origin_.y())
                .arg(rx)
                .arg(ry)
                .arg(colour(brush.color), colour(pen.color))
                .toStdString();
  }
  void Polygon(std::span<const Point> points) override {
    QString list;
    for (const Point& p : points)
      list += QStringLiteral("%1,%2 ").arg(p.x + origin_.x()).arg(p.y + origin_.y());
    endPath();
    out_ += QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"%3\"/>\n")
                .arg(list.trimmed(), colour(brush.color), colour(pen.color))
                .toStdString();
  }
  // The text cell is painted with the brush, as on every other canvas.
  void TextOut(int x, int y, std::string_view text) override {
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFont f = toQFont(font);
    const QFontMetrics m(f);
    rect(x, y, m.horizontalAdvance(s), m.height(), brush.color);
    endPath();
    out_ += QStringLiteral(
                "<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\" fill=\"%5\" "
                "xml:space=\"preserve\">%6</text>\n")
                .arg(x + origin_.x())
                .arg(y + origin_.y() + m.ascent())
                .arg(f.family().toHtmlEscaped())
                .arg(f.pixelSize())
                .arg(colour(font.color), s.toHtmlEscaped())
                .toStdString();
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
    if (pending_ && pending_->c == c && pending_->y == y && pending_->h == h &&
        pending_->x + pending_->w == x) {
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

QByteArray render(const QString& type, QSize size, const std::function<void(Canvas&)>& draw, QString& error,
                  QPoint origin) {
  if (type == "png") {
    // Black on white: grey levels are enough.
    QImage img(size, QImage::Format_Grayscale8);
    if (img.isNull()) {
      error =
          QStringLiteral("cannot draw %1 x %2 pixels: out of memory").arg(size.width()).arg(size.height());
      return {};
    }
    paintPage(img, size, draw, origin);
    return greyPng(img, error);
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
  pdf.setResolution(kPixelsPerInch);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / kPixelsPerInch, QPageSize::Point));
  paintPage(pdf, size, draw, origin);
  return bytes;
}

QString renderToFile(const QString& path, QSize size, const std::function<void(Canvas&)>& draw,
                     QPoint origin) {
  const QString type = drawingType(path);
  if (type.isEmpty())
    return QStringLiteral("unknown file type '.%1' (expected .png, .svg or .pdf)")
        .arg(QFileInfo(path).suffix());
  QString error;
  const QByteArray bytes = render(type, size, draw, error, origin);
  if (!error.isEmpty()) return error;
  return QString::fromStdString(writeWholeFile(QFile::encodeName(path).toStdString(),
                                               std::string_view(bytes.constData(), bytes.size())));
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
