// kwx-qt: the subcommands of kwx that need the component library (palette,
// PDF drawings, reports). kwx starts it with the same arguments.
#include <malloc.h>

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"
#include "package/PacoteKWX.h"
#include "qt/render.h"

namespace {
// Qt warns on stderr when it runs without a session (no XDG_RUNTIME_DIR);
// that says nothing about the command's work, so it is not shown.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}  // namespace

// The commands kwx hands over; kwx's table gives their summaries. The drawing
// commands are kwx's own, run here for their PDF files.
constexpr kwx::cli::Command kCommands[] = {
    {"boleto", "", kwx::cli::runBoleto},
    {"barras", "", kwx::cli::runBarras},
    {"arrecadacao", "", kwx::cli::runArrecadacao},
    {"relatorio", "", kwx::cli::qt::runRelatorio},
    {"palette", "", kwx::cli::qt::runPalette},
    {"pix", "", kwx::cli::runPix},
    {"chave", "", kwx::cli::runChave},
};

int main(int argc, char** argv) {
  // Batches allocate and free one image per file: keep the freed memory
  // instead of returning it to the system each time.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  qInstallMessageHandler(quietMessages);
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails with EFBIG, which the file writer
  // reports, instead of the signal ending the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Drawing to files needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 2) {
    std::fprintf(stderr, "kwx-qt: run through kwx (see kwx --help)\n");
    return kwx::cli::kUsage;
  }
  QApplication app(argc, argv);
  kwx::registerPackage();
  kwx::cli::registerPdfRenderer(kwx::cli::renderPdf);
  if (const kwx::cli::Command* c = kwx::cli::findCommand(kCommands, argv[1]))
    return c->run(argc - 1, argv + 1);
  std::fprintf(stderr, "kwx: unknown command '%s' (see kwx --help)\n", argv[1]);
  return kwx::cli::kUsage;
}
