// kwx pix -o FILE: the payload as kwx prints it, and its QR Code drawn to a
// PNG, SVG or PDF file by the routine the QR Code widget paints with.
#include "cli.h"
#include "commands.h"
#include "desenho/desenho.h"
#include "pix/qrcodifica.h"
#include "pix_cli.h"

int kwx::cli::qt::runPix(int argc, char** argv) {
  pix::Opcoes o;
  if (const std::optional<int> status = pix::leOpcoes(argc, argv, o)) return *status;
  if (!o.saida) return pix::escrevePayload(o);
  if (drawingType(*o.saida).empty())
    return usageError(pix::kName, "-o '" + *o.saida + "': expected a .png, .svg or .pdf file");
  const QrCodificado qr = CodificaQr(o.payload, o.nivel);
  if (!qr.motivo.empty()) {
    usageError(pix::kName, "cannot draw the QR Code: " + qr.motivo);
    return kInvalid;
  }
  const int lado = LadoQr(qr.matriz, o.modulo);
  const std::string erro = renderToFile(*o.saida, Tamanho{lado, lado},
                                        [&](Canvas& canvas) { DesenhaQr(canvas, qr.matriz, o.modulo); });
  if (!erro.empty()) return usageError(pix::kName, erro);
  return pix::escrevePayload(o);
}
