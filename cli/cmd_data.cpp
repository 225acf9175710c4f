// kwx data: completes a partly typed date from today, as the date edit does
// when the box is left.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "cli.h"
#include "commands.h"
#include "controls/datecompletion.h"

namespace {

using namespace kwx::cli;
using kwx::Date;

void printUsage() {
  std::printf(
      "Usage: kwx data (DIGITADO|-) [--hoje AAAA-MM-DD] [--separador /]\n\n"
      "Completes a date typed in day/month/year order from today's date and prints it.\n"
      "Only the digits count: 5 is the 5th of this month, 153 the 15th of March this\n"
      "year, 150399 15/03/2099 (a short year replaces the last digits of this year).\n"
      "An empty text gives today. With -, reads one text per line of stdin and writes\n"
      "one date per line, or \"DATA INVÁLIDA !\" for a date that does not exist.\n\n"
      "Options:\n"
      "  --hoje AAAA-MM-DD   today's date (default: the system clock)\n"
      "  --separador C       the date separator, one character (default: /)\n\n"
      "Exit status: 0 a date, 1 \"DATA INVÁLIDA !\", 2 usage error; with -, 0 once every\n"
      "line is read.\n");
}

// Every line is completed against the same hoje and separator. A date that does not exist writes
// kDataInvalida in its place, and the run still ends with runTextBatch's status.
int runBatch(Date hoje, char sep) {
  return runTextBatch("data", [&](std::string_view digitado, long, BatchText& text) {
    // The same separator is passed for both separator parameters of FormatDate.
    const kwx::DataCompleta r = kwx::FormatDate(digitado, hoje, sep, sep);
    text.out += r.data ? std::string_view(r.candidato) : kwx::kDataInvalida;
  });
}

}  // namespace

int kwx::cli::runData(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    printUsage();
    return kOk;
  }
  const std::optional<std::string> hojeText = args.option("--hoje");
  const std::optional<std::string> sepText = args.option("--separador");
  if (args.missingValue())
    return usageError("data", args.missingName() + " needs a value; see kwx data --help");
  if (auto unknown = args.unknownOption())
    return usageError("data",
                      "unknown option '" + *unknown + "' (expected --hoje AAAA-MM-DD or --separador C)");
  const std::vector<std::string> rest = args.rest();
  if (rest.empty()) return usageError("data", "expected DIGITADO (or - for stdin); see kwx data --help");
  if (rest.size() > 1)
    return usageError("data", "unexpected argument '" + rest[1] + "': quote a date typed with blanks");

  // Today defaults to the local clock. A --hoje that fails to parse as AAAA-MM-DD is a usage
  // error, raised before any date is completed.
  Date hoje = localToday();
  if (hojeText) {
    const std::optional<Date> parsed = parseIsoDate(*hojeText);
    if (!parsed) return usageError("data", "--hoje '" + *hojeText + "' is no date: expected AAAA-MM-DD");
    hoje = *parsed;
  }
  char sep = '/';
  if (sepText) {
    // The separator must be exactly one byte, not a digit and below 0x80. For example "-" and "."
    // pass, while "5", "//" and a lone non-ASCII byte are refused.
    if (sepText->size() != 1 || ((*sepText)[0] >= '0' && (*sepText)[0] <= '9') ||
        static_cast<unsigned char>((*sepText)[0]) >= 0x80)
      return usageError("data", "--separador '" + *sepText + "': expected one character that is no digit");
    sep = (*sepText)[0];
  }
  // Batch mode takes over here; the single-date checks below do not run for it.
  if (rest[0] == "-") return runBatch(hoje, sep);

  const kwx::DataCompleta r = kwx::FormatDate(rest[0], hoje, sep, sep);
  // An impossible date prints nothing on stdout. stderr gets kDataInvalida and the candidate text
  // that was built, and the exit status is kInvalid.
  if (!r.data) {
    // kDataInvalida is a string_view, so it is printed with an explicit length through %.*s and
    // not as a C string.
    std::fprintf(stderr, "kwx data: %.*s '%s' is no date (expected DD%cMM%cAAAA with a real day and month)\n",
                 int(kwx::kDataInvalida.size()), kwx::kDataInvalida.data(), r.candidato.c_str(), sep, sep);
    return kInvalid;
  }
  Output out;
  out.put(r.candidato);
  out.put('\n');
  out.flush();
  if (out.failed()) return usageError("data", "cannot write to stdout");
  return kOk;
}
