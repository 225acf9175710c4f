// kwx barras -o: the symbol of each text drawn to a PNG, SVG or PDF file by
// the same routine the barcode control paints with.
#include "cmd_barras.h"

#include <QFile>
#include <QFontMetrics>
#include <algorithm>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "cli.h"
#include "commands.h"
#include "package/Graphics.h"
#include "render.h"

namespace {

using namespace kwx::cli;

constexpr int kQuietModules = 12;  // either side; no symbology here asks for more than 11
constexpr int kBarModules = 50;    // bar height, in module widths
constexpr int kMarginModules = 5;  // above the bars and below the guards or the legend
constexpr int kMaxSide = 32767;    // pixels: beyond it no image format here is reliable
constexpr std::size_t kMaxNameText = 100;

// The drawing's properties: the symbol after a quiet zone, the first digit of
// EAN-13 and UPC-A in that zone, and everything scaled with the module width.
kwx::BarCodeProps layout(const barras::Options& o, std::string_view texto) {
  const int w = o.largura;
  kwx::BarCodeProps p;
  p.texto = texto;
  p.pen.width = w;
  p.esquerda = kQuietModules * w;
  p.superior = kMarginModules * w;
  p.altura = p.superior + kBarModules * w;
  p.legenda = o.legenda;
  p.legendaFont.size *= w;
  p.legendaPos = o.tipo == kwx::btCodeEAN13 || o.tipo == kwx::btCodeUPCA ? 3 * w : p.esquerda;
  return p;
}

// The page that holds what the routine draws: the symbol with both quiet
// zones, guard bars, and the legend, which may be wider than a short symbol.
QSize pageSize(const kwx::BarCodeProps& p, kwx::TBarCodeTipo tipo) {
  kwx::RecordingCanvas rec;
  int right = kwx::CriaBarras(rec, p, tipo).value_or(0);
  int bottom = p.altura;
  const QFontMetrics metrics(kwx::toQFont(p.legendaFont));
  // The first call clears the background; it says nothing about the size.
  for (std::size_t i = 1; i < rec.calls.size(); ++i) {
    const kwx::RecordingCanvas::Call& c = rec.calls[i];
    if (c.kind == kwx::RecordingCanvas::Kind::Rectangle) {
      bottom = std::max({bottom, c.points[0].y, c.points[1].y});
    } else if (c.kind == kwx::RecordingCanvas::Kind::TextOut) {
      const QString s = QString::fromUtf8(c.text.data(), qsizetype(c.text.size()));
      right = std::max(right, c.points[0].x + metrics.horizontalAdvance(s) + p.pen.width * 2);
      bottom = std::max(bottom, c.points[0].y + metrics.height());
    }
  }
  return {right, bottom + p.superior};
}

QString draw(const barras::Options& o, std::string_view texto, const std::string& path) {
  kwx::BarCodeProps p = layout(o, texto);
  const QSize size = pageSize(p, o.tipo);
  if (size.width() > kMaxSide || size.height() > kMaxSide)
    return QStringLiteral(
               "the drawing would be %1 x %2 pixels, more than %3 a side: use a smaller --largura or a "
               "shorter text")
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxSide);
  p.height = size.height();
  return renderToFile(QFile::decodeName(QByteArray::fromStdString(path)), size,
                      [&](kwx::Canvas& c) { kwx::CriaBarras(c, p, o.tipo); });
}

// The text as part of a file name: letters, digits, '-' and '_' are kept,
// every other byte becomes '_', so no text reaches another folder or hides
// the file.
std::string safeName(std::string_view texto) {
  std::string s;
  for (char ch : texto.substr(0, kMaxNameText)) {
    const unsigned char u = static_cast<unsigned char>(ch);
    const bool keep =
        (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '_';
    s += keep ? ch : '_';
  }
  return s.empty() ? "_" : s;
}

void replaceAll(std::string& s, std::string_view what, const std::string& with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

std::string fileName(const std::string& pattern, long n, std::string_view texto) {
  std::string path = pattern;
  replaceAll(path, "{n}", std::to_string(n));
  replaceAll(path, "{texto}", safeName(texto));
  return path;
}

int drawAll(const barras::Options& o) {
  if (!isDrawingFile(QFile::decodeName(QByteArray::fromStdString(*o.saida))))
    return usageError(barras::kName,
                      "unknown file type for -o '" + *o.saida + "' (expected .png, .svg or .pdf)");
  if (!o.batch()) {
    const QString error = draw(o, o.texto, fileName(*o.saida, 1, o.texto));
    return error.isEmpty() ? kOk : usageError(barras::kName, error.toStdString());
  }
  // One file per line; the name of each is printed once it is written.
  Output out;
  LineReader in;
  std::string_view line;
  for (long n = 1; in.next(line); ++n) {
    const std::string path = fileName(*o.saida, n, line);
    const QString error = draw(o, line, path);
    if (!error.isEmpty()) {
      out.flush();
      return usageError(barras::kName, "line " + std::to_string(n) + ": " + error.toStdString());
    }
    out.put(path);
    out.put('\n');
  }
  out.flush();
  return out.failed() ? usageError(barras::kName, "cannot write to standard output") : kOk;
}

int runBarras(int argc, char** argv) {
  barras::Options o;
  if (const std::optional<int> status = barras::parse(argc, argv, o)) return *status;
  return o.saida ? drawAll(o) : barras::writeModules(o);
}

}  // namespace

KWX_COMMAND("barras", "a text as Code 128, Code 39, EAN-13, EAN-8, UPC-A or interleaved 2 of 5", runBarras,
            30)
