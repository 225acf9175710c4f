// kwx barras: a text as a linear barcode, its module string or its drawing.
// PNG and SVG are drawn here; a PDF is drawn by kwx-qt, which runs this same
// command with a PDF renderer registered.
#include "barras_cli.h"
#include "commands.h"
#include "desenho/desenho.h"

int kwx::cli::runBarras(int argc, char** argv) {
  kwx::cli::barras::Options o;
  if (const std::optional<int> status = kwx::cli::barras::parse(argc, argv, o)) return *status;
  if (!o.saida) return kwx::cli::barras::writeModules(o);
  if (kwx::cli::barras::drawingTypeOf(o) == "pdf" && !canRenderPdf()) return runInQt(argc, argv);
  return kwx::cli::barras::draw(o);
}
