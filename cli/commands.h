// The subcommands of kwx. Text commands link kwxcore alone; the ones marked
// in main.cpp as drawing run in kwx-qt, which kwx starts only when needed.
#pragma once

namespace kwx::cli {

// Replaces this process with kwx-qt running the same subcommand and arguments.
// Returns only on failure (exit status 2, with a message).
int runInQt(int argc, char** argv);

}  // namespace kwx::cli
