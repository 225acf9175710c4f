/*
 * Reads the options of kwx boleto --gerar into a Geracao and prints the slip it generates.
 * leGeracao has to run first. It takes every option through Args and answers missing, unknown or
 * stray arguments with status 2. It then checks the amount and the dates and calls GerarBoleto,
 * reporting any Motivo with status 1. escreveGeracao then writes the slip's line, or a JSON object
 * of four fields, through Output.
 */
#include "boleto_cli.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli.h"
#include "text/extenso.h"

namespace kwx::cli::boleto {

const char* const kUsageGerar =
    "       kwx boleto --gerar --banco NNN --valor V [--vencto AAAA-MM-DD] --livre 25DIGITOS\n"
    "                  [--moeda 9] [--hoje AAAA-MM-DD] [--json] [-o FILE.png|.svg|.pdf]\n";

const char* const kHelpGerar =
    "With --gerar, writes a bank slip from its fields and prints its 47-digit line:\n"
    "  --banco NNN         the bank's code, 3 digits, not beginning with 8 (a barcode\n"
    "                      that begins with 8 is a collection code's)\n"
    "  --valor V           the amount as written in Brazil (1234,56, 1.234,56, 10.000\n"
    "                      or 1234.56), from 0 to 99.999.999,99\n"
    "  --vencto AAAA-MM-DD the due date; its factor is 1000 + (days since 2000-07-03)\n"
    "                      mod 9000. Without it the factor is 0000 (no due date).\n"
    "                      The factor repeats every 9000 days, so only a date it gives\n"
    "                      back on the reference day is written: from 3499 days before\n"
    "                      it to 5500 days after it\n"
    "  --livre 25DIGITOS   the free field as the bank lays it out\n"
    "  --moeda D           the currency code (default 9, the real)\n"
    "  --hoje AAAA-MM-DD   the reference day (default: today)\n"
    "  --json              {\"CodigoBarra\",\"Linha\",\"DVGeral\",\"Fator\"}\n"
    "  -o FILE             the interleaved 2 of 5 bars of the 44-digit barcode, to\n"
    "                      PNG, SVG or PDF, besides the printed line\n"
    "Fields that do not fit give exit status 1 and the reason on stderr.\n";

std::optional<int> leGeracao(int argc, char** argv, Geracao& g) {
  // argv[0] is the subcommand name, so parsing starts one past it. --gerar is consumed only so
  // that it is not reported as unknown or left in rest().
  Args args(argc - 1, argv + 1);
  args.flag("--gerar");
  g.json = args.flag("--json");
  g.saida = args.option("-o");
  const auto banco = args.option("--banco"), valor = args.option("--valor"), vencto = args.option("--vencto"),
             livre = args.option("--livre"), moeda = args.option("--moeda"), hoje = args.option("--hoje");
  // Every option is taken before these checks, so any token still unused counts as unknown or
  // stray.
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' with --gerar (see kwx boleto --help)");
  if (const std::vector<std::string> rest = args.rest(); !rest.empty())
    return usageError(kName, "unexpected argument '" + rest.front() + "': every value follows its option");
  if (!banco || !valor || !livre)
    return usageError(kName, "--gerar needs --banco NNN, --valor V and --livre 25DIGITOS");

  // Text that is no number at all is a usage error (status 2). A number that fails the bool test
  // or has too many decimals is reported further down with status 1, after the dates are checked.
  const Cents centavos = CentsFromText(*valor);
  if (centavos.status == Cents::kNoNumber)
    return usageError(kName,
                      "--valor '" + *valor + "' is no amount: expected one such as 1234,56 or 1.234,56");
  std::optional<Date> data;
  // Without --vencto, data stays empty and is passed to GerarBoleto as such.
  if (vencto && !(data = parseIsoDate(*vencto)))
    return usageError(kName, "--vencto '" + *vencto + "' is no date: expected AAAA-MM-DD");
  // --hoje replaces the local date; the reference day decides which due dates the repeating factor
  // can hold.
  const std::optional<Date> referencia = hoje ? parseIsoDate(*hoje) : localToday();
  if (!referencia) return usageError(kName, "--hoje '" + *hoje + "' is no date: expected AAAA-MM-DD");

  if (!centavos) {
    std::fprintf(stderr, "kwx %s: --valor '%s' is out of range: expected 0,00 to 99.999.999,99\n", kName,
                 valor->c_str());
    return kInvalid;
  }
  // More than two decimal places is refused with status 1, not rounded.
  if (centavos.decimals > 2) {
    std::fprintf(stderr,
                 "kwx %s: cannot write the slip: Valor '%s' has %d decimals: expected at most 2, centavos\n",
                 kName, valor->c_str(), centavos.decimals);
    return kInvalid;
  }
  // A missing --moeda defaults to "9". GerarBoleto judges bank, currency and free field itself and
  // gives its reason in Motivo, so an empty Motivo means success.
  g.boleto = GerarBoleto({*banco, moeda.value_or("9"), data, centavos.value, *livre}, *referencia);
  if (g.boleto.Motivo.empty()) return std::nullopt;
  std::fprintf(stderr, "kwx %s: cannot write the slip: %s\n", kName, g.boleto.Motivo.c_str());
  return kInvalid;
}

int escreveGeracao(const Geracao& g) {
  const BoletoGerado& b = g.boleto;
  std::string out;
  if (g.json) {
    out += "{\"CodigoBarra\":";
    appendJsonString(out, b.CodigoBarra);
    out += ",\"Linha\":";
    appendJsonString(out, b.Linha);
    out += ",\"DVGeral\":";
    // DVGeral is a single char, wrapped as a one-character view so it is escaped as a JSON string.
    appendJsonString(out, {&b.DVGeral, 1});
    out += ",\"Fator\":\"";
    // Width 4 writes the factor as four digits, as in the 0000 that the help text gives for no due
    // date.
    appendInt(out, b.Fator, 4);
    out += "\"}";
  } else {
    out += b.Linha;
  }
  out += '\n';
  Output saida;
  saida.put(out);
  saida.flush();
  // The flush is what reveals a failed write; a closed pipe instead ends the process inside Output
  // with status 0.
  return saida.failed() ? usageError(kName, "cannot write to stdout") : kOk;
}

}  // namespace kwx::cli::boleto
