// kwx barras: a text as a linear barcode. --modulos prints the module string
// here; drawing to a file (-o) runs in kwx-qt, which reads the same options.
#include "cmd_barras.h"

#include "commands.h"

namespace {

int runBarras(int argc, char** argv) {
  kwx::cli::barras::Options o;
  if (const std::optional<int> status = kwx::cli::barras::parse(argc, argv, o)) return *status;
  // Drawing needs the components.
  if (o.saida) return kwx::cli::runInQt(argc, argv);
  return kwx::cli::barras::writeModules(o);
}

}  // namespace

KWX_COMMAND("barras", "a text as Code 128, Code 39, EAN-13, EAN-8, UPC-A or interleaved 2 of 5", runBarras,
            30)
