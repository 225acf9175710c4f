/*
 * Picks the output format from the path's extension, draws the page with RasterCanvas (PNG),
 * SvgCanvas (SVG) or the registered PDF renderer, and returns the bytes or writes the file.
 * Out-of-memory and missing-font exceptions become an error string, so callers only check for an
 * empty reason. A PDF is drawn here only after registerPdfRenderer has been called.
 */
#include "desenho.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <new>

#include "arrecadacao/barras.h"
#include "cli.h"
#include "fonte.h"
#include "package/SaveFile.h"
#include "raster.h"
#include "svg.h"

namespace kwx::cli {

namespace {
// Atomic so that render() on any thread reads whatever renderer was registered at start; null
// means PDF cannot be drawn in this process.
std::atomic<PdfRenderer> pdfRenderer = nullptr;
}  // namespace

void registerPdfRenderer(PdfRenderer renderer) { pdfRenderer = renderer; }

bool canRenderPdf() { return pdfRenderer != nullptr; }

std::string drawingType(std::string_view path) {
  // Only the last path component is searched, so "dir.v2/file" has no extension; the case is
  // folded, so "A.PNG" gives "png".
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string s(name.substr(dot + 1));
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s == "png" || s == "svg" || s == "pdf" ? s : std::string();
}

std::string render(std::string_view type, Tamanho size, const Desenho& draw, std::string& error,
                   Point origin) {
  try {
    if (type == "png") {
      RasterCanvas page(size.width, size.height, origin);
      draw(page);
      return page.png(kPixelsPerInch, error);
    }
    if (type == "svg") {
      SvgCanvas svg(size.width, size.height, origin);
      draw(svg);
      return svg.finish();
    }
    // Without a registered renderer, "pdf" falls through to the same error as an unknown type.
    if (type == "pdf" && canRenderPdf()) return pdfRenderer.load()(size, draw, origin, error);
    error = "cannot draw a ." + std::string(type) + " file here";
  } catch (const std::bad_alloc&) {
    error = "cannot draw " + std::to_string(size.width) + " x " + std::to_string(size.height) +
            " pixels: out of memory";
  } catch (const FonteIndisponivel& e) {
    error = e.what();
  }
  return {};
}

std::string renderToFile(const std::string& path, Tamanho size, const Desenho& draw, Point origin) {
  const std::string type = drawingType(path);
  if (type.empty()) {
    const std::size_t dot = path.rfind('.');
    // Uses the same last-component rule as drawingType, so "dir.v2/file" reports the suffix as
    // empty.
    const std::string suffix = dot == std::string::npos || path.find('/', dot) != std::string::npos
                                   ? std::string()
                                   : path.substr(dot + 1);
    return "unknown file type '." + suffix + "' (expected .png, .svg or .pdf)";
  }
  std::string error;
  const std::string bytes = render(type, size, draw, error, origin);
  if (!error.empty()) return error;
  return writeWholeFile(path, bytes);
}

std::string renderCodigoPagamento(const std::string& path, std::string_view codigo) {
  // Quiet zone: 20 narrow elements either side (interleaved 2 of 5 asks for
  // at least 10), and a margin above and below the bars.
  constexpr int kZona = 20;
  constexpr int kMargem = 10;
  constexpr int kAlturaBarras = 80;
  // For a code of 400 narrow elements the page is 440 x 100 pixels.
  const Tamanho tamanho{2 * kZona + LarguraArrecadacao(codigo), 2 * kMargem + kAlturaBarras};
  return renderToFile(path, tamanho, [&](Canvas& canvas) { CriaBarrasArrecadacao(codigo, canvas); },
                      {kZona, kMargem});
}

}  // namespace kwx::cli
