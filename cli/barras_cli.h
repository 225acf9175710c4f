// kwx barras: the options, read the same way by kwx (module strings) and
// kwx-qt (drawings to files), so that both accept exactly the same calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "barcode/barcodetipo.h"
#include "cli.h"

namespace kwx::cli::barras {

inline constexpr const char* kName = "barras";

// The command's --help text.
std::string usageText();

struct Options {
  TBarCodeTipo tipo = btCode128A;
  std::string texto;  // "-": one text per line from stdin
  bool modulos = false;
  std::optional<std::string> saida;  // -o: the file, or the pattern of the files
  bool legenda = false;
  int largura = 1;
  bool batch() const { return texto == "-"; }
};

// Reads the arguments (argv[0] is the subcommand). Returns the exit status
// when the command ends here (--help, or a usage error already reported);
// nullopt when `out` holds what to do.
std::optional<int> parse(int argc, char** argv, Options& out);

// --modulos: one module string per text, each followed by a newline.
int writeModules(const Options& o);

}  // namespace kwx::cli::barras
