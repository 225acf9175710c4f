// kwx barras -o: the symbol of each text drawn to a PNG, SVG or PDF file by
// the same routine the barcode control (CriaBarras) or the QR Code widget
// (DesenhaQr) paints with.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/simbologias.h"
#include "barras_cli.h"
#include "cli.h"
#include "desenho/desenho.h"
#include "desenho/fonte.h"
#include "package/SaveFile.h"
#include "pix/qrcodifica.h"

namespace kwx::cli::barras {

namespace {

constexpr int kQuietModules = 12;  // either side; no symbology here asks for more than 11
constexpr int kMarginModules = 5;  // above the bars and below the guards or the legend
constexpr int kMaxSide = 32767;    // pixels: beyond it no image format here is reliable
constexpr std::size_t kMaxNameText = 100;

// The drawing's properties: the symbol after a quiet zone, the first digit of
// EAN-13 and UPC-A in that zone, and everything scaled with the module width.
kwx::BarCodeProps layout(const Options& o, std::string_view texto) {
  const int w = o.largura;
  kwx::BarCodeProps p;
  p.texto = texto;
  p.pen.width = w;
  p.esquerda = kQuietModules * w;
  p.superior = kMarginModules * w;
  p.altura = p.superior + o.altura * w;
  p.legenda = o.legenda;
  p.legendaFont.size *= w;
  p.legendaPos = kwx::InfoSimbologia(o.tipo)->legendaNaMargem ? 3 * w : p.esquerda;
  return p;
}

// The right and bottom edges of what is drawn, text included. The first call
// clears the background; it says nothing about the size.
class ExtentCanvas final : public kwx::Canvas {
 public:
  int right = 0, bottom = 0;

  void Rectangle(int, int y1, int, int y2) override {
    if (first()) return;
    bottom = std::max({bottom, y1, y2});
  }
  void Ellipse(int, int, int, int) override { first(); }
  void Polygon(std::span<const kwx::Point>) override { first(); }
  void TextOut(int x, int y, std::string_view text) override {
    if (first()) return;
    const Medida m = mede(font, text);
    right = std::max(right, x + m.width + pen.width * 2);
    bottom = std::max(bottom, y + m.height);
  }

 private:
  bool first() { return std::exchange(first_, false); }
  bool first_ = true;
};

// The page that holds what the routine draws: the symbol with both quiet
// zones, guard bars, and the legend, which may be wider than a short symbol.
Tamanho pageSize(const kwx::BarCodeProps& p, kwx::TBarCodeTipo tipo) {
  ExtentCanvas extent;
  extent.bottom = p.altura;
  const int right = kwx::CriaBarras(extent, p, tipo).value_or(0);
  return {std::max(right, extent.right), extent.bottom + p.superior};
}

// A QR Code of `texto`, each module largura pixels square, in its quiet
// zone: at most 185 modules of 64 pixels, well inside kMaxSide.
std::string drawingQr(const Options& o, std::string_view type, std::string_view texto, std::string& error) {
  const QrCodificado qr = CodificaQr(texto, o.nivel);
  if (!qr.motivo.empty()) {
    error = qr.motivo;
    return {};
  }
  const int lado = LadoQr(qr.matriz, o.largura);
  return render(
      type, {lado, lado}, [&](kwx::Canvas& c) { DesenhaQr(c, qr.matriz, o.largura); }, error);
}

// A linear symbol of `texto`.
std::string drawingBars(const Options& o, std::string_view type, std::string_view texto, std::string& error) {
  kwx::BarCodeProps p = layout(o, texto);
  Tamanho size;
  try {
    size = pageSize(p, o.tipo);
  } catch (const FonteIndisponivel& e) {
    error = e.what();
    return {};
  }
  if (size.width > kMaxSide || size.height > kMaxSide) {
    error = "the drawing would be " + std::to_string(size.width) + " x " + std::to_string(size.height) +
            " pixels, more than " + std::to_string(kMaxSide) +
            " a side: use a smaller --largura or a shorter text";
    return {};
  }
  p.height = size.height;
  return render(
      type, size, [&](kwx::Canvas& c) { kwx::CriaBarras(c, p, o.tipo); }, error);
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

std::string readAll(std::FILE* in) {
  std::string all;
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) all.append(buf, n);
  return all;
}

// Says which lines would write the same file, each name once with its lines
// (at most kShown of each). True when there is any.
bool reportSharedNames(const std::vector<std::string>& paths) {
  constexpr std::size_t kShown = 10;
  std::unordered_map<std::string_view, std::vector<long>> lines;
  for (std::size_t i = 0; i < paths.size(); ++i) lines[paths[i]].push_back(long(i) + 1);
  std::size_t shared = 0;
  for (const std::string& path : paths) {
    const std::vector<long>& same = lines[path];
    if (same.size() < 2 || path.data() != paths[std::size_t(same.front() - 1)].data()) continue;
    if (++shared > kShown) continue;
    const std::size_t shown = std::min(same.size(), kShown);
    std::string list;
    for (std::size_t k = 0; k < shown; ++k)
      list += (k == 0                                   ? ""
               : k + 1 == shown && shown == same.size() ? " and "
                                                        : ", ") +
              std::to_string(same[k]);
    if (same.size() > shown) list += " and " + std::to_string(same.size() - shown) + " more";
    usageError(kName, "lines " + list + " would write the same file " + path);
  }
  if (shared > kShown) usageError(kName, std::to_string(shared - kShown) + " more names are shared");
  if (shared > 0)
    usageError(kName, "nothing drawn: every line needs a file of its own (put {n} in the -o pattern)");
  return shared > 0;
}

// A line's drawing, after its change is counted; false, with the line's
// message in `text`, when --estrito refuses it (`refused` is then set) or it
// cannot be drawn.
bool drawLine(const Options& o, const std::string& type, Mudancas& mudancas, std::string_view line, long n,
              std::string& drawn, BatchText& text, std::atomic<bool>& refused) {
  const std::string mudanca = mudancas.registra(n, line);
  if (!mudanca.empty() && o.estrito) {
    text.err += lineError(n, mudanca + " (--estrito)");
    refused = true;
    return false;
  }
  std::string error;
  drawn = drawing(o, type, line, error);
  if (!error.empty()) {
    text.err += lineError(n, error);
    return false;
  }
  return true;
}

// The status of a batch that stopped at line `stoppedAt` (0: it did not).
int batchStatus(Output& out, long stoppedAt, bool refused, const Mudancas& mudancas) {
  const int status = finishBatch(kName, out);
  if (status != kOk) return status;
  if (stoppedAt != 0) return refused ? kInvalid : kUsage;
  mudancas.relata();
  return kOk;
}

// Line by line (--linha, or a terminal): each line is answered as soon as it
// is read, its file drawn and written at once, so its name is checked against
// the lines before it only: a line that would write the file of an earlier
// one stops the run there.
int drawEachLine(const Options& o, const std::string& type) {
  LineReader lines;
  Output out;
  Mudancas mudancas(o);
  std::atomic<bool> refused = false;
  std::unordered_map<std::string, long> names;
  const long stoppedAt = forEachLine(lines, out, [&](std::string_view line, long n, BatchText& text) {
    std::string path = fileName(*o.saida, n, line);
    if (const auto [earlier, fresh] = names.try_emplace(path, n); !fresh) {
      text.err += lineError(n, "would write the file of line " + std::to_string(earlier->second) +
                                   " again, " + path + ": stopped here (put {n} in the -o pattern)");
      return false;
    }
    std::string drawn;
    if (!drawLine(o, type, mudancas, line, n, drawn, text, refused)) return false;
    if (const std::string error = kwx::writeWholeFile(path, drawn); !error.empty()) {
      text.err += lineError(n, error);
      return false;
    }
    text.out += path;
    text.out += '\n';
    return true;
  });
  return batchStatus(out, stoppedAt, refused, mudancas);
}

// One file per line. Every name is decided before anything is drawn, and a
// name two lines share stops the run before it starts. The lines are drawn
// in memory on every core; the files are then written in input order, each
// whole (kwx::SaveFile), and listed once written. A line that fails stops the
// run there: the files of the lines before it are written, no later one is,
// and no file is ever removed.
int drawBatch(const Options& o, const std::string& type) {
  if (lineByLine()) return drawEachLine(o, type);
  const std::string input = readAll(stdin);
  std::vector<std::string> paths;
  std::string_view rest = input;
  for (std::string_view line; takeLine(rest, line);)
    paths.push_back(fileName(*o.saida, long(paths.size()) + 1, line));
  if (paths.empty()) return kOk;
  if (reportSharedNames(paths)) return kUsage;

  std::vector<std::string> drawn(paths.size());
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  if (!in) return usageError(kName, "cannot read the input");
  LineReader lines(in, std::size_t{1} << 10);  // blocks of some tens of texts, shared among the threads
  Output out;
  Mudancas mudancas(o);
  std::atomic<bool> refused = false;
  const long stoppedAt = forEachLine(
      lines, out,
      [&](std::string_view line, long n, BatchText& text) {
        if (!drawLine(o, type, mudancas, line, n, drawn[std::size_t(n - 1)], text, refused)) return false;
        text.out += paths[std::size_t(n - 1)];
        text.out += '\n';
        return true;
      },
      [&](long first, BatchText& text) -> long {
        std::size_t listed = 0;
        for (long n = first; listed < text.out.size(); ++n) {
          const std::size_t i = std::size_t(n - 1);
          const std::string error = kwx::writeWholeFile(paths[i], std::exchange(drawn[i], {}));
          if (!error.empty()) {
            text.out.resize(listed);
            text.err = lineError(n, error);
            return n;
          }
          listed += paths[i].size() + 1;
        }
        return 0;
      });
  std::fclose(in);
  return batchStatus(out, stoppedAt, refused, mudancas);
}

// -o -: the one drawing to stdout, whole or not at all.
int drawToStdout(const Options& o) {
  if (const std::optional<int> status = avisaMudanca(o)) return *status;
  std::string error;
  const std::string bytes = drawing(o, o.formato, o.texto, error);
  if (!error.empty()) return usageError(kName, error);
  Output out;
  out.put(bytes);
  return finishBatch(kName, out);
}

}  // namespace

std::string drawing(const Options& o, std::string_view type, std::string_view texto, std::string& error) {
  return o.qrcode ? drawingQr(o, type, texto, error) : drawingBars(o, type, texto, error);
}

std::string drawingTypeOf(const Options& o) { return o.toStdout() ? o.formato : drawingType(*o.saida); }

int draw(const Options& o) {
  if (o.toStdout()) return drawToStdout(o);
  const std::string type = drawingType(*o.saida);
  if (type.empty())
    return usageError(kName, "unknown file type for -o '" + *o.saida + "' (expected .png, .svg or .pdf)");
  if (o.batch()) return drawBatch(o, type);
  if (const std::optional<int> status = avisaMudanca(o)) return *status;
  std::string error;
  const std::string bytes = drawing(o, type, o.texto, error);
  if (error.empty()) error = kwx::writeWholeFile(fileName(*o.saida, 1, o.texto), bytes);
  return error.empty() ? kOk : usageError(kName, error);
}

}  // namespace kwx::cli::barras
