// kwx: the command line of PacoteKWX. This executable links kwxcore and
// kwxcli, no Qt, so every subcommand starts like a C program and draws PNG and
// SVG itself; PDF drawings, reports and the palette run in kwx-qt, started
// only when one of them is asked for.
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "package/version.h"

namespace {

using namespace kwx::cli;

// Every command, in the order kwx --help lists them.
constexpr Command kCommands[] = {
    {"dv", "check digits of CPF, CNPJ, PIS, state registrations, slip fields, cards", runDv},
    {"formata", "a document number in its kind's usual mask (CPF, CNPJ, CEP, IE, phone...)", runFormata},
    {"boleto", "checks a bank-slip digitable line, or writes one from its fields (--gerar)", runBoleto},
    {"pagamento", "reads any payment code, bank slip or collection, barcode or line", runPagamento},
    {"chave", "reads a fiscal document access key (NF-e, CT-e ...) field by field, draws it", runChave},
    {"pix", "builds a Pix BR Code payload from its fields, or reads and checks payloads", runPix},
    {"barras", "a text as Code 128, Code 39, EAN-13, EAN-8, UPC-A, interleaved 2 of 5 or QR Code", runBarras},
    {"arrecadacao", "the 44-digit collection code (layout 4 or 3), its fields and bars", runArrecadacao},
    {"extenso", "an amount in Portuguese words (REAIS and CENTAVOS)", runExtenso},
    {"cifra", "scrambles or unscrambles stdin under a 16-bit key, byte for byte", runCifra},
    {"data", "completes a partly typed date (day/month/year) from today", runData},
    {"relatorio", "a PDF of one barcode per record of a SQLite table or query", runInQt},
    {"palette", "the palette page \"KWX\": each registered class with its bitmap name", runInQt},
};

void printHelp(std::FILE* to) {
  std::fprintf(to,
               "kwx %s - %s\n\n"
               "Usage: kwx COMMAND [ARGS...]\n"
               "       kwx COMMAND --help\n\n"
               "Commands:\n",
               kwx::kProductVersion, kwx::kPackageDescription);
  for (const Command& c : kCommands) std::fprintf(to, "  %-14s %s\n", c.name, c.summary);
  std::fprintf(to,
               "\nExit status: 0 success or valid, 1 a value that fails its check, 2 usage error.\n"
               "Every command takes -h and --help, and -- before a value that starts with '-'.\n"
               "A value of \"-\" reads one value per line from stdin and writes one result per line,\n"
               "a block of lines at a time; each line is answered at once when stdin is a terminal\n"
               "or with --linha. KWX_THREADS=N (1 to 64) sets how many threads a batch uses\n"
               "(default: one per core).\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails with EFBIG, which the file writer
  // reports, instead of the signal ending the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    printHelp(stderr);
    return kUsage;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    printHelp(stdout);
    return kOk;
  }
  if (const std::string problem = threadsProblem(); !problem.empty()) {
    std::fprintf(stderr, "kwx: %s\n", problem.c_str());
    return kUsage;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("kwx %s\n", kwx::kProductVersion);
    return kOk;
  }
  if (const Command* c = findCommand(kCommands, argv[1])) return c->run(argc - 1, argv + 1);
  std::fprintf(stderr, "kwx: unknown command '%s' (see kwx --help)\n", argv[1]);
  return kUsage;
}
