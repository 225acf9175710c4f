// The QR Code encoder: a text to its module matrix through libqrencode, in
// byte mode, so a reader gives back the text's bytes exactly.
#pragma once

#include <string>
#include <string_view>

#include "package/pacotekwx_export.h"
#include "pix/qrdesenho.h"

namespace kwx {

struct PACOTEKWX_EXPORT QrCodificado {
  MatrizQr matriz;     // lado 0 when the text cannot be encoded
  std::string motivo;  // why not; empty when encoded
};

// The smallest symbol (version 1 to 40) that holds the text at `nivel`.
// Refused with the reason: an empty text, or one too long for version 40.
PACOTEKWX_EXPORT QrCodificado CodificaQr(std::string_view texto, NivelQr nivel = NivelQr::M);

}  // namespace kwx
