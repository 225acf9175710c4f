// kwx arrecadacao: the collection code of a utility or tax slip in layout 4
// or 3, printed as text or JSON here; drawing it to a file (-o) runs in kwx-qt.
#include <cstdio>

#include "arrecadacao_cli.h"
#include "cli.h"
#include "commands.h"

namespace {

using namespace kwx::cli;

}  // namespace

int kwx::cli::runArrecadacao(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(arrecadacao::kUsageText, stdout);
    return kOk;
  }
  if (args.option("-o") || args.missingValue()) return runInQt(argc, argv);
  arrecadacao::Pedido pedido;
  if (auto status = arrecadacao::le(argc, argv, pedido)) return *status;
  return arrecadacao::escreve(pedido);
}
