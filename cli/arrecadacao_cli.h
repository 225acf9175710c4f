// kwx arrecadacao, shared by kwx (text and JSON) and kwx-qt (-o FILE), so that
// both read the same options and build the same code.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "arrecadacao/arrecadacao.h"

namespace kwx::cli::arrecadacao {

inline constexpr const char* kName = "arrecadacao";

// The command's --help text.
extern const char* const kUsageText;

struct Pedido {
  bool json = false;
  std::optional<std::string> saida;  // -o FILE
  std::variant<std::monostate, Arrecada4, Arrecada3> componente;
  std::string avisoCNPJ;  // why --cnpj was rejected; empty when it was not

  const Arrecadacao& arrecadacao() const {
    if (const auto* a = std::get_if<Arrecada4>(&componente)) return *a;
    return std::get<Arrecada3>(componente);
  }
  const CodigoArrecadacao& codigo() const { return arrecadacao().Codigo; }
};

// Reads the options (argv[0] is the subcommand) into `p`; the exit status
// when it cannot (a usage error, already reported).
std::optional<int> le(int argc, char** argv, Pedido& p);

// Prints the result and returns the exit status.
int escreve(const Pedido& p);

}  // namespace kwx::cli::arrecadacao
