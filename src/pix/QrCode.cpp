#include "pix/QrCode.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace kwx {

namespace {

QRecLevel nivelQrencode(NivelQr nivel) {
  switch (nivel) {
    case NivelQr::L:
      return QR_ECLEVEL_L;
    case NivelQr::Q:
      return QR_ECLEVEL_Q;
    case NivelQr::H:
      return QR_ECLEVEL_H;
    case NivelQr::M:
      break;
  }
  return QR_ECLEVEL_M;
}

struct LiberaQr {
  void operator()(QRcode* qr) const { QRcode_free(qr); }
};

}  // namespace

QrCodificado CodificaQr(std::string_view texto, NivelQr nivel) {
  QrCodificado r;
  if (texto.empty()) {
    r.motivo = "there is no text to encode";
    return r;
  }
  if (texto.size() > std::size_t(INT32_MAX)) {
    r.motivo = "the text is too long for a QR Code";
    return r;
  }
  // Byte mode for the whole text: no mode switching, so what comes back is
  // what went in.
  const std::unique_ptr<QRcode, LiberaQr> qr(QRcode_encodeData(
      int(texto.size()), reinterpret_cast<const unsigned char*>(texto.data()), 0, nivelQrencode(nivel)));
  if (!qr) {
    r.motivo = errno == ERANGE ? "the text is too long for a QR Code (" + std::to_string(texto.size()) +
                                     " bytes; version 40 holds fewer at this level)"
                               : std::string("the QR Code encoder failed: ") + std::strerror(errno);
    return r;
  }
  r.matriz.lado = qr->width;
  const std::size_t n = std::size_t(qr->width) * std::size_t(qr->width);
  r.matriz.modulos.resize(n);
  // Bit 0 of each byte is the module's colour; the others say what it belongs to.
  for (std::size_t i = 0; i < n; ++i) r.matriz.modulos[i] = qr->data[i] & 1;
  return r;
}

}  // namespace kwx
