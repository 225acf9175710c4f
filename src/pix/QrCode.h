// The QR Code encoder, kept under this name for the code that includes it:
// it lives in the core (kwxcore).
#pragma once

#include "pix/qrcodifica.h"
