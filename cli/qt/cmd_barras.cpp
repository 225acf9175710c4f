// kwx barras -o: the symbol of each text drawn to a PNG, SVG or PDF file by
// the same routine the barcode control paints with.
#include "cmd_barras.h"

#include <QFile>
#include <QFontMetrics>
#include <algorithm>
#include <cstdio>
#include <utility>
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

// The right and bottom edges of what is drawn, text included. The first call
// clears the background; it says nothing about the size.
class ExtentCanvas final : public kwx::Canvas {
 public:
  explicit ExtentCanvas(const QFont& font) : metrics_(font) {}
  int right = 0, bottom = 0;

  void Rectangle(int, int y1, int, int y2) override {
    if (first()) return;
    bottom = std::max({bottom, y1, y2});
  }
  void Ellipse(int, int, int, int) override { first(); }
  void Polygon(std::span<const kwx::Point>) override { first(); }
  void TextOut(int x, int y, std::string_view text) override {
    if (first()) return;
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    right = std::max(right, x + metrics_.horizontalAdvance(s) + pen.width * 2);
    bottom = std::max(bottom, y + metrics_.height());
  }

 private:
  bool first() { return std::exchange(first_, false); }
  QFontMetrics metrics_;
  bool first_ = true;
};

// The page that holds what the routine draws: the symbol with both quiet
// zones, guard bars, and the legend, which may be wider than a short symbol.
QSize pageSize(const kwx::BarCodeProps& p, kwx::TBarCodeTipo tipo) {
  ExtentCanvas extent(kwx::toQFont(p.legendaFont));
  extent.bottom = p.altura;
  const int right = kwx::CriaBarras(extent, p, tipo).value_or(0);
  return {std::max(right, extent.right), extent.bottom + p.superior};
}

QString draw(const barras::Options& o, const QString& type, std::string_view texto, const std::string& path) {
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
  return writeFile(path, render(type, size, [&](kwx::Canvas& c) { kwx::CriaBarras(c, p, o.tipo); }));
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
  const QString type = drawingType(QFile::decodeName(QByteArray::fromStdString(*o.saida)));
  if (type.isEmpty())
    return usageError(barras::kName,
                      "unknown file type for -o '" + *o.saida + "' (expected .png, .svg or .pdf)");
  if (!o.batch()) {
    const QString error = draw(o, type, o.texto, fileName(*o.saida, 1, o.texto));
    return error.isEmpty() ? kOk : usageError(barras::kName, error.toStdString());
  }
  // One file per line, drawn on every core; the name of each is printed once
  // it is written. A line that fails stops the run, and files already drawn
  // for the lines after it are removed again.
  LineReader in(stdin, size_t{1} << 10);  // blocks of some tens of texts, shared among the threads
  Output out;
  // The font libraries set themselves up on first use: let that happen here,
  // before the threads start, by drawing one symbol in memory.
  const kwx::BarCodeProps warmUp = layout(o, "0");
  render(type, pageSize(warmUp, o.tipo), [&](kwx::Canvas& c) { kwx::CriaBarras(c, warmUp, o.tipo); });
  const long stoppedAt = forEachLine(
      in, out,
      [&](std::string_view line, long n, BatchText& text) {
        const std::string path = fileName(*o.saida, n, line);
        const QString error = draw(o, type, line, path);
        if (!error.isEmpty()) {
          text.err += "kwx " + std::string(barras::kName) + ": line " + std::to_string(n) + ": " +
                      error.toStdString() + '\n';
          return false;
        }
        text.out += path;
        text.out += '\n';
        return true;
      },
      [](const BatchText& undone) {
        std::string_view names = undone.out, name;
        while (takeLine(names, name)) std::remove(std::string(name).c_str());
      });
  out.flush();
  if (stoppedAt != 0) return kUsage;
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
