// The subcommands of kwx, listed once in the table of cli/main.cpp. kwx
// links no Qt: it draws PNG and SVG itself, and hands the commands that need
// the components (PDF, reports, the palette) over to kwx-qt with runInQt(),
// whose table (cli/qt/main.cpp) maps the same names.
#pragma once

#include <span>

namespace kwx::cli {

struct Command {
  const char* name;
  const char* summary;                // one line for kwx --help
  int (*run)(int argc, char** argv);  // argv[0] is the subcommand name
};

// The command whose name is `name`, or nullptr.
const Command* findCommand(std::span<const Command> table, const char* name);

// kwx's own commands, each in cli/cmd_<name>.cpp.
int runDv(int argc, char** argv);
int runFormata(int argc, char** argv);
int runBoleto(int argc, char** argv);
int runBarras(int argc, char** argv);
int runArrecadacao(int argc, char** argv);
int runExtenso(int argc, char** argv);
int runCifra(int argc, char** argv);
int runData(int argc, char** argv);
int runPagamento(int argc, char** argv);
int runChave(int argc, char** argv);
int runPix(int argc, char** argv);

// Replaces this process with kwx-qt running the same subcommand and arguments.
// Returns only on failure (exit status 2, with a message).
int runInQt(int argc, char** argv);

}  // namespace kwx::cli

// kwx-qt's own commands, each in cli/qt/cmd_<name>.cpp.
namespace kwx::cli::qt {
int runRelatorio(int argc, char** argv);
int runPalette(int argc, char** argv);
}  // namespace kwx::cli::qt
