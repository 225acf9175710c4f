// kwx pix: its options, the payload built from them, and its QR Code drawn
// by kwx barras's routine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pix/qrdesenho.h"

namespace kwx::cli::pix {

inline constexpr const char* kName = "pix";
inline constexpr int kModuloPadrao = 4;  // pixels per module: 1.06 mm at 96 per inch
inline constexpr int kModuloMaximo = 64;

struct Opcoes {
  bool json = false;
  std::optional<std::string> ler;    // --ler PAYLOAD (or -)
  std::optional<std::string> saida;  // -o FILE
  NivelQr nivel = NivelQr::M;
  int modulo = kModuloPadrao;
  std::string payload;  // built from the fields (not with --ler)
};

// Reads the options (argv[0] is the subcommand) and, unless reading, builds
// the payload into `o`. The exit status when it stops, already reported: 0
// after --help, 2 for a usage error, 1 for fields the payload cannot hold.
std::optional<int> leOpcoes(int argc, char** argv, Opcoes& o);

// -o: the payload's QR Code drawn to its file, PNG, SVG or (where a PDF
// renderer is registered) PDF; the exit status when it fails, already
// reported, nullopt once the file is written.
std::optional<int> desenha(const Opcoes& o);

// Prints a built payload (its text, or JSON) and returns the exit status.
int escrevePayload(const Opcoes& o);

// A payload as one JSON object: Payload, Valido, Motivo and its fields.
void appendJson(std::string& out, std::string_view payload);

}  // namespace kwx::cli::pix
