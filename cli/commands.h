// The subcommands of kwx. Each lives in its own cmd_<name>.cpp and registers
// itself with a static KWX_COMMAND; kwx lists them in `order`. Text commands
// link kwxcore alone; drawing ones hand over to kwx-qt with runInQt().
#pragma once

#include <vector>

namespace kwx::cli {

struct Command {
  const char* name;
  const char* summary;           // one line for kwx --help
  int (*run)(int argc, char** argv);  // argv[0] is the subcommand name
  int order;                     // position in kwx --help
};

// The registered commands of this executable, in `order`.
const std::vector<Command>& commands();

struct RegisterCommand {
  explicit RegisterCommand(const Command& c);
};

// Replaces this process with kwx-qt running the same subcommand and arguments.
// Returns only on failure (exit status 2, with a message).
int runInQt(int argc, char** argv);

}  // namespace kwx::cli

#define KWX_CONCAT2(a, b) a##b
#define KWX_CONCAT(a, b) KWX_CONCAT2(a, b)
#define KWX_COMMAND(...) \
  static const ::kwx::cli::RegisterCommand KWX_CONCAT(kwxCommand_, __LINE__){::kwx::cli::Command{__VA_ARGS__}};
