// kwx boleto --gerar, shared by kwx (text and JSON) and kwx-qt (-o FILE), so
// that both read the same options and write the same slip.
#pragma once

#include <optional>
#include <string>

#include "checkdigit/boleto.h"

namespace kwx::cli::boleto {

inline constexpr const char* kName = "boleto";

// The --gerar lines of the command's usage and help texts.
extern const char* const kUsageGerar;
extern const char* const kHelpGerar;

struct Geracao {
  bool json = false;
  std::optional<std::string> saida;  // -o FILE
  BoletoGerado boleto;
};

// Reads the options of --gerar (argv[0] is the subcommand) and writes the
// slip into `g`. The exit status when it cannot, already reported: 2 for a
// usage error, 1 for fields the slip cannot hold.
std::optional<int> leGeracao(int argc, char** argv, Geracao& g);

// Prints the slip (the line, or JSON) and returns the exit status.
int escreveGeracao(const Geracao& g);

}  // namespace kwx::cli::boleto
