// kwx arrecadacao -o FILE: the collection code as kwx prints it, and its bars
// drawn to a PNG, SVG or PDF file with a quiet zone around them.
#include <QString>
#include <cstdio>

#include "arrecadacao_cli.h"
#include "cli.h"
#include "commands.h"
#include "qt/render.h"

namespace {

using namespace kwx::cli;

}  // namespace

int kwx::cli::qt::runArrecadacao(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(arrecadacao::kUsageText, stdout);
    return kOk;
  }
  arrecadacao::Pedido pedido;
  if (auto status = arrecadacao::le(argc, argv, pedido)) return *status;
  if (pedido.saida) {
    const QString path = QString::fromLocal8Bit(pedido.saida->c_str());
    if (!isDrawingFile(path))
      return usageError(arrecadacao::kName, "-o '" + *pedido.saida + "': expected a .png, .svg or .pdf file");
    const std::string& codigo = pedido.codigo().CodigoBarra;
    if (codigo.size() % 2 != 0)
      std::fprintf(stderr, "kwx %s: CodigoBarra has %zu digits: its last digit is not drawn\n",
                   arrecadacao::kName, codigo.size());
    const QString erro = renderCodigoPagamento(path, codigo);
    if (!erro.isEmpty()) return usageError(arrecadacao::kName, erro.toStdString());
  }
  return arrecadacao::escreve(pedido);
}
