// QR Codes: any bytes at any level either are refused with a reason or give
// a symbol of a real version (21 to 177 modules, 4 apart) whose drawing covers
// exactly its dark modules, inside its square and quiet zone.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz_check.h"
#include "pix/qrcodifica.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto nivel = kwx::NivelQr(in.ConsumeIntegralInRange(0, 3));
  const int modulo = in.ConsumeIntegralInRange(1, 4);
  const std::string texto = in.ConsumeRemainingBytesAsString();
  const kwx::QrCodificado qr = kwx::CodificaQr(texto, nivel);
  KWX_FUZZ_CHECK(qr.motivo.empty() == (qr.matriz.lado > 0));
  KWX_FUZZ_CHECK(!texto.empty() || !qr.motivo.empty());
  if (qr.matriz.lado == 0) return 0;
  const int lado = qr.matriz.lado;
  KWX_FUZZ_CHECK(lado >= 21 && lado <= 177 && (lado - 17) % 4 == 0);
  KWX_FUZZ_CHECK(qr.matriz.modulos.size() == std::size_t(lado) * std::size_t(lado));

  kwx::RecordingCanvas canvas;
  const int total = kwx::DesenhaQr(canvas, qr.matriz, modulo);
  KWX_FUZZ_CHECK(total == (lado + 8) * modulo);
  long escuros = 0, coberto = 0;
  for (std::uint8_t m : qr.matriz.modulos) escuros += m;
  for (std::size_t i = 1; i < canvas.calls.size(); ++i) {
    const auto& p = canvas.calls[i].points;
    KWX_FUZZ_CHECK(canvas.calls[i].brush.color == kwx::clBlack);
    KWX_FUZZ_CHECK(p[0].x >= 4 * modulo && p[1].x <= total - 4 * modulo);
    KWX_FUZZ_CHECK(p[0].y >= 4 * modulo && p[1].y <= total - 4 * modulo);
    coberto += long(p[1].x - p[0].x) * (p[1].y - p[0].y);
  }
  KWX_FUZZ_CHECK(coberto == escuros * modulo * modulo);
  return 0;
}
