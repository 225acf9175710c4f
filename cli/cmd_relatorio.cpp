// kwx relatorio: a PDF report of one barcode per record. It needs the
// component library, so kwx hands it to kwx-qt whole.
#include "commands.h"

namespace {
int runRelatorio(int argc, char** argv) { return kwx::cli::runInQt(argc, argv); }
}  // namespace

KWX_COMMAND("relatorio", "a PDF of one barcode per record of a SQLite table or query", runRelatorio, 80)
