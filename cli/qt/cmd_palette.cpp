// kwx palette: the palette page and each registered class with its bitmap name.
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"
#include "package/Registry.h"
#include "package/version.h"

// Lists the registered classes on the package's palette page with their bitmap names; it takes
// only -h and --help, and status 2 for anything else.
int kwx::cli::qt::runPalette(int argc, char** argv) {
  kwx::cli::Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::printf(
        "Usage: kwx palette\n\nLists the palette page \"%s\": each registered class and its bitmap name.\n",
        kwx::kPalettePage);
    return kwx::cli::kOk;
  }
  if (auto unknown = args.unknownOption())
    return kwx::cli::usageError("palette", "unknown option '" + *unknown + "' (see --help)");
  if (!args.rest().empty()) return kwx::cli::usageError("palette", "takes no arguments");
  std::printf("%s\n", kwx::kPalettePage);
  // Only entries whose page name equals the palette page are printed.
  for (const kwx::PaletteEntry& e : kwx::palette())
    if (e.page == QLatin1String(kwx::kPalettePage))
      std::printf("  %-18s %s\n", qPrintable(e.cls.className), qPrintable(e.cls.bitmapName));
  // The flush and error check turn a failed write to stdout into status 2 instead of a silent
  // success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return kwx::cli::usageError("palette", "cannot write to stdout");
  return kwx::cli::kOk;
}
