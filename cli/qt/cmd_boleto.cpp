// kwx boleto --gerar -o FILE: the slip's line as kwx prints it, and the bars
// of its 44-digit barcode drawn to a PNG, SVG or PDF file.
#include <QString>
#include <cstdio>

#include "boleto_cli.h"
#include "cli.h"
#include "commands.h"
#include "qt/render.h"

int kwx::cli::qt::runBoleto(int argc, char** argv) {
  boleto::Geracao g;
  if (auto status = boleto::leGeracao(argc, argv, g)) return *status;
  if (g.saida) {
    const QString path = QString::fromLocal8Bit(g.saida->c_str());
    if (!isDrawingFile(path))
      return usageError(boleto::kName, "-o '" + *g.saida + "': expected a .png, .svg or .pdf file");
    const QString erro = renderCodigoPagamento(path, g.boleto.CodigoBarra);
    if (!erro.isEmpty()) return usageError(boleto::kName, erro.toStdString());
  }
  return boleto::escreveGeracao(g);
}
