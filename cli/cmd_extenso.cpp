// kwx extenso: an amount in words, one amount or a stream of them.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli.h"
#include "commands.h"
#include "text/extenso.h"

namespace {

using namespace kwx::cli;

constexpr const char* kHelp =
    "Usage: kwx extenso (VALOR|-) [--singular REAL] [--plural REAIS]\n"
    "\n"
    "Writes the amount in Portuguese words, in capitals, and a newline.\n"
    "VALOR as written in Brazil: \",\" is the decimal separator (1234,56); \".\"\n"
    "separates thousands when the groups have three digits (10.000 is ten\n"
    "thousand, 1.234.567) and is the decimal point otherwise (1234.56, 1.5); with\n"
    "both, the last one is the decimal separator (1.234,56 and 1,234.56).\n"
    "More than two decimals are rounded half away from zero, a negative amount\n"
    "is written as its absolute value, and amounts up to 999.999.999.999,99 are\n"
    "written in full.\n"
    "With -, reads one amount per line from stdin and writes one line of words\n"
    "per amount; a line that is no amount gives an empty line and a message on\n"
    "stderr, and the run goes on.\n"
    "\n"
    "  --singular NOME  currency name for amounts below 2 (default REAL)\n"
    "  --plural NOME    currency name for the other amounts (default REAIS)\n";

// Shared by the no-amount message in both single and batch mode.
constexpr std::string_view kExpected = "expected an amount such as 1234,56, 1.234,56, 10.000 or 1234.56";

// Why `text` has no words, or empty when it has.
std::string problem(const kwx::Cents& c, std::string_view text) {
  // Meant only for a failed Cents: any status other than kNoNumber is reported as above the
  // largest amount written in words.
  std::string out = "'";
  out.append(text);
  if (c.status == kwx::Cents::kNoNumber) return out.append("' is no amount (").append(kExpected).append(")");
  return out.append("' is above 999.999.999.999,99, the largest amount written in words");
}

int runBatch(std::string_view singular, std::string_view plural) {
  return runTextBatch("extenso", [&](std::string_view line, long number, BatchText& text) {
    if (const kwx::Cents c = kwx::CentsFromText(line)) {
      kwx::AppendExtenso(text.out, c.value, singular, plural);
    } else {
      text.err += "kwx extenso: line " + std::to_string(number) + ": " + problem(c, line) + '\n';
    }
  });
}

}  // namespace

int kwx::cli::runExtenso(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(kHelp, stdout);
    return kOk;
  }
  // Both names default when the option is absent. A --singular or --plural given without a value
  // is caught by missingValue just below.
  const std::string singular = args.option("--singular").value_or("REAL");
  const std::string plural = args.option("--plural").value_or("REAIS");
  if (args.missingValue()) return usageError("extenso", args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError("extenso", "unknown option '" + *unknown + "' (see --help)");
  const auto rest = args.rest();
  // Exactly one positional is required: the amount or "-".
  if (rest.size() != 1) return usageError("extenso", "expected one VALOR or - (see kwx extenso --help)");
  if (rest[0] == "-") return runBatch(singular, plural);

  const kwx::Cents c = kwx::CentsFromText(rest[0]);
  // usageError only prints the message here; its return is discarded. Unreadable text exits with
  // kUsage, and an amount too large for words exits with kInvalid.
  if (!c) {
    usageError("extenso", problem(c, rest[0]));
    return c.status == kwx::Cents::kNoNumber ? kUsage : kInvalid;
  }
  // Extenso gives the words without a newline, so one is added before the single write.
  std::string words = kwx::Extenso(c.value, singular, plural);
  words += '\n';
  Output out;
  out.put(words);
  out.flush();
  return out.failed() ? usageError("extenso", "cannot write to stdout") : kOk;
}
