// kwx arrecadacao: the collection code of a utility or tax slip in layout 4
// or 3, printed as text or JSON, its bars drawn to a file with -o (a PDF by
// kwx-qt, which runs this same command with a PDF renderer registered).
#include <cstdio>

#include "arrecadacao_cli.h"
#include "cli.h"
#include "commands.h"
#include "desenho/desenho.h"

namespace {

using namespace kwx::cli;

// Draws the bars to the file of -o, with a quiet zone around them; the exit
// status when it cannot.
std::optional<int> desenha(const arrecadacao::Pedido& pedido) {
  if (drawingType(*pedido.saida).empty())
    return usageError(arrecadacao::kName, "-o '" + *pedido.saida + "': expected a .png, .svg or .pdf file");
  const std::string& codigo = pedido.codigo().CodigoBarra;
  if (codigo.size() % 2 != 0)
    std::fprintf(stderr, "kwx %s: CodigoBarra has %zu digits: its last digit is not drawn\n",
                 arrecadacao::kName, codigo.size());
  const std::string erro = renderCodigoPagamento(*pedido.saida, codigo);
  if (!erro.empty()) return usageError(arrecadacao::kName, erro);
  return std::nullopt;
}

}  // namespace

int kwx::cli::runArrecadacao(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(arrecadacao::kUsageText, stdout);
    return kOk;
  }
  const std::optional<std::string> saida = args.option("-o");
  if (saida && drawingType(*saida) == "pdf" && !canRenderPdf()) return runInQt(argc, argv);
  arrecadacao::Pedido pedido;
  if (auto status = arrecadacao::le(argc, argv, pedido)) return *status;
  if (pedido.saida)
    if (auto status = desenha(pedido)) return *status;
  return arrecadacao::escreve(pedido);
}
