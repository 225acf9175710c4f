// The QR Code encoder: a text to its module matrix, in byte mode, so a
// reader gives back the text's bytes exactly.
#pragma once

#include <string>
#include <string_view>

#include "pix/qrdesenho.h"

namespace kwx {

struct QrCodificado {
  MatrizQr matriz;     // lado 0 when the text cannot be encoded
  std::string motivo;  // why not; empty when encoded
};

// The smallest symbol (version 1 to 40) that holds the text at `nivel`.
// Refused with the reason: an empty text, or one too long for version 40.
QrCodificado CodificaQr(std::string_view texto, NivelQr nivel = NivelQr::M);

}  // namespace kwx
