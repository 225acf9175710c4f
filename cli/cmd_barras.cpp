// kwx barras: a text as a linear barcode. --modulos prints the module string
// here; drawing to a file (-o) runs in kwx-qt, which reads the same options.
#include "barras_cli.h"
#include "commands.h"

int kwx::cli::runBarras(int argc, char** argv) {
  kwx::cli::barras::Options o;
  if (const std::optional<int> status = kwx::cli::barras::parse(argc, argv, o)) return *status;
  // Drawing needs the components.
  if (o.saida) return kwx::cli::runInQt(argc, argv);
  return kwx::cli::barras::writeModules(o);
}
