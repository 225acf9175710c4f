// kwx formata: a document number in its kind's usual mask, however it was typed.
#include <cstdio>
#include <string>
#include <string_view>

#include "checkdigit/documents.h"
#include "cli.h"
#include "commands.h"
#include "controls/docedit.h"

namespace {

using namespace kwx::cli;

void printUsage() {
  std::printf(
      "Usage: kwx formata TIPO (NUMERO|-)\n\n"
      "Prints NUMERO in the usual mask of kind TIPO: its digits and letters are read\n"
      "wherever they stand, anything else is dropped, and the mask of the form their\n"
      "count chooses is applied (a short MT or RENAVAM number left-padded). With -,\n"
      "reads one number per line from stdin and writes one formatted number per line\n"
      "(without checking them: kwx dv - does).\n\n"
      "TIPO: the kinds of kwx dv, and\n"
      "  cpf-cnpj       11 characters a CPF, 14 a CNPJ\n"
      "  telefone       area code and number: 10 digits a landline, 11 a mobile\n\n"
      "Exit status: 0 valid, 1 a number that is not of the kind or whose digits do\n"
      "not check (the formatted text is still printed, the reason goes to stderr),\n"
      "2 usage error; with -, 0 once every line is read.\n");
}

// NumeroEdicao keeps the digits and letters, and FormataFinal applies the mask for their count. In
// single mode this receives numero, which has already been extracted once.
std::string formata(kwx::TipoEdicao tipo, std::string_view valor) {
  return kwx::FormataFinal(tipo, kwx::NumeroEdicao(valor));
}

}  // namespace

int kwx::cli::runFormata(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    printUsage();
    return kOk;
  }
  if (auto unknown = args.unknownOption())
    return usageError("formata", "unknown option '" + *unknown + "' (expected none)");
  const std::vector<std::string> rest = args.rest();
  if (rest.size() < 2)
    return usageError("formata", "expected TIPO and NUMERO (or - for stdin); see kwx formata --help");
  if (rest.size() > 2)
    return usageError("formata", "unexpected argument '" + rest[2] + "': expected TIPO and NUMERO only");
  // The bare key "ie" is refused even when TipoEdicaoPorChave accepts it; the state registration
  // kinds are named with a suffix, as in kwx dv.
  const auto tipo = kwx::TipoEdicaoPorChave(rest[0]);
  if (!tipo || rest[0] == "ie")
    return usageError("formata",
                      "unknown TIPO '" + rest[0] + "': expected a kind of kwx dv, cpf-cnpj or telefone");
  // Batch lines are only formatted, never checked, so nothing goes to stderr and a line's validity
  // does not affect the exit status.
  if (rest[1] == "-") {
    return runTextBatch(
        "formata", [&](std::string_view value, long, BatchText& text) { text.out += formata(*tipo, value); });
  }

  const std::string numero = kwx::NumeroEdicao(rest[1]);
  // Text with no digit or letter left after extraction is a usage error, with the kind named as
  // typed.
  if (numero.empty())
    return usageError("formata", "'" + rest[1] + "' holds no digits: expected a " + rest[0] + " number");
  Output out;
  // The formatted text is printed even for a number that fails its check; the reason is looked up
  // only after the output has been flushed.
  out.put(formata(*tipo, numero) + '\n');
  out.flush();
  if (out.failed()) return usageError("formata", "cannot write to stdout");
  // An empty reason from MotivoEdicao means the number is valid.
  const std::string motivo = kwx::MotivoEdicao(*tipo, numero);
  if (!motivo.empty()) {
    std::fprintf(stderr, "kwx formata: %s %s is not valid: %s\n", rest[0].c_str(), numero.c_str(),
                 motivo.c_str());
    return kInvalid;
  }
  return kOk;
}
