// kwx arrecadacao -o FILE: the collection code as kwx prints it, and its bars
// drawn to a PNG, SVG or PDF file with a quiet zone around them.
#include <QString>
#include <cstdio>

#include "arrecadacao/barras.h"
#include "arrecadacao_cli.h"
#include "commands.h"
#include "qt/render.h"

namespace {

using namespace kwx::cli;

// Quiet zone: 20 narrow elements either side (interleaved 2 of 5 asks for at
// least 10), and a margin above and below the bars.
constexpr int kZona = 20;
constexpr int kMargem = 10;
constexpr int kAlturaBarras = 80;

}  // namespace

int kwx::cli::qt::runArrecadacao(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.flag("--help") || args.flag("-h")) {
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
      std::fprintf(stderr, "kwx %s: CodigoBarra has %zu digits: its last digit is not drawn\n", arrecadacao::kName,
                   codigo.size());
    const QSize tamanho(2 * kZona + kwx::LarguraArrecadacao(codigo), 2 * kMargem + kAlturaBarras);
    const QString erro = renderToFile(
        path, tamanho, [&](kwx::Canvas& canvas) { kwx::CriaBarrasArrecadacao(codigo, canvas); },
        QPoint(kZona, kMargem));
    if (!erro.isEmpty()) return usageError(arrecadacao::kName, erro.toStdString());
  }
  return arrecadacao::escreve(pedido);
}
