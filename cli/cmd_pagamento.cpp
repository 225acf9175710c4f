// kwx pagamento: reads any payment code, bank slip or collection, barcode or
// digitable line, and gives its kind, validity, fields and both forms.
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checkdigit/digits.h"
#include "checkdigit/pagamento.h"
#include "cli.h"
#include "commands.h"
#include "package/json.h"

namespace {

using namespace kwx::cli;
using kwx::Date;
using kwx::Pagamento;

constexpr const char* kHelp =
    "Usage: kwx pagamento (CODIGO|-) [--json] [--hoje AAAA-MM-DD]\n"
    "\n"
    "Reads a payment code typed or pasted with or without its points, dashes and\n"
    "blanks, tells which kind it is by its digits, checks every check digit and\n"
    "gives its fields and its other form:\n"
    "  boleto-barra        a bank slip's barcode: 44 digits, the first not 8\n"
    "  boleto-linha        a bank slip's digitable line: 47 digits\n"
    "  arrecadacao-barra   a collection code's barcode: 44 digits, the first 8\n"
    "  arrecadacao-linha   a collection code's line: 48 digits, four blocks of 11\n"
    "                      digits each followed by its check digit\n"
    "With -, reads one code per line of stdin and writes one result per line.\n"
    "\n"
    "Options:\n"
    "  --json              one JSON object per code: Tipo, Valido, Motivo,\n"
    "                      CodigoBarra, Linha; a bank slip's Banco, Moeda, Fator,\n"
    "                      Vencto, Valor, Livre; a collection code's Segmento,\n"
    "                      NomeSegmento, IDMoeda, Valor (a quantity's digits for\n"
    "                      value identifiers 7 and 9), Empresa, Livre\n"
    "  --hoje AAAA-MM-DD   the reference date for the due-date factor, which restarts\n"
    "                      every 9000 days (default: today)\n"
    "\n"
    "Exit status: 0 valid, 1 invalid (the reason on stderr), 2 usage error; with -,\n"
    "0 once every line is read.\n";

// In cents when the code carries a money value; otherwise the raw value digits are written as they
// stand, which is the quantity case in the help.
void appendValor(std::string& out, const Pagamento& p) {
  if (p.ValorEmCentavos())
    appendCents(out, p.Valor());
  else
    out += p.ValorDigitos();
}

// "boleto-linha valid: Banco 104, ..." or "invalid (<reason>)" for a code of
// no known kind.
void appendTexto(std::string& out, const Pagamento& p) {
  // A code of no known kind has no fields to show, so only its reason is written.
  if (p.Tipo == kwx::TipoPagamento::Nenhum) {
    out.append("invalid (").append(p.Motivo).append(")");
    return;
  }
  out.append(kwx::NomeTipoPagamento(p.Tipo));
  // A code of a known kind that fails a check still shows its fields, for example "boleto-linha
  // invalid (reason): Banco ...".
  if (p.Valido)
    out += " valid: ";
  else
    out.append(" invalid (").append(p.Motivo).append("): ");
  // Bank slips show bank, currency, factor and the due date from the factor. Collection codes show
  // segment, segment name and value identifier instead.
  if (p.Boleto()) {
    out.append("Banco ").append(p.Banco()).append(", Moeda ").append(p.Moeda());
    out.append(", Fator ").append(p.Fator()).append(", Vencto ");
    appendIsoDate(out, p.Vencto);
  } else {
    out.append("Segmento ").append(p.Segmento());
    // The segment's first character chooses the name; an empty name leaves the parentheses out.
    const std::string_view nome = kwx::NomeSegmento(p.Segmento().front());
    if (!nome.empty()) out.append(" (").append(nome).append(")");
    out.append(", IDMoeda ").append(p.IDMoeda());
  }
  out += ", Valor ";
  appendValor(out, p);
  // Only collection codes have a company field; bank slips skip it.
  if (p.Arrecadacao()) out.append(", Empresa ").append(p.Empresa());
  out.append(", Livre ").append(p.Livre());
  // Both forms, barcode and digitable line, end every line of a known kind.
  out.append(", CodigoBarra ").append(p.CodigoBarra).append(", Linha ").append(p.Linha);
}

void appendResultado(std::string& out, const Pagamento& p, bool json) {
  if (json)
    kwx::AppendJsonPagamento(out, p);
  else
    appendTexto(out, p);
}

int runBatch(Date hoje, bool json) {
  return runTextBatch("pagamento", [&](std::string_view codigo, long, BatchText& text) {
    thread_local Pagamento p;  // its strings keep their storage from line to line
    // Each line's code is read against the same hoje, as the due-date factor restarts every 9000
    // days.
    kwx::LePagamento(codigo, hoje, p);
    appendResultado(text.out, p, json);
  });
}

}  // namespace

int kwx::cli::runPagamento(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(kHelp, stdout);
    return kOk;
  }
  const bool json = args.flag("--json");
  const std::optional<std::string> hojeText = args.option("--hoje");
  if (args.missingValue()) return usageError("pagamento", "--hoje needs a date AAAA-MM-DD");
  if (auto unknown = args.unknownOption())
    return usageError("pagamento",
                      "unknown option '" + *unknown + "' (expected --json or --hoje AAAA-MM-DD)");
  const std::vector<std::string> rest = args.rest();
  if (rest.empty())
    return usageError("pagamento", "expected CODIGO (or - for stdin); see kwx pagamento --help");
  if (rest.size() > 1)
    return usageError("pagamento", "unexpected argument '" + rest[1] + "': quote a code typed with blanks");

  // The reference date defaults to local today, and a bad --hoje is a usage error before any code
  // is read.
  Date hoje = localToday();
  if (hojeText) {
    const std::optional<Date> parsed = parseIsoDate(*hojeText);
    if (!parsed) return usageError("pagamento", "--hoje '" + *hojeText + "' is no date: expected AAAA-MM-DD");
    hoje = *parsed;
  }
  if (rest[0] == "-") return runBatch(hoje, json);

  const std::string& codigo = rest[0];
  // SomenteNumeros is called with an empty span only for its count. A count of zero digits makes a
  // usage error in single mode, while batch lines go to LePagamento whatever they hold.
  if (kwx::SomenteNumeros(codigo, std::span<char>{}) == 0)
    return usageError("pagamento",
                      "'" + codigo + "' holds no digits: expected a payment code of 44, 47 or 48 digits");
  const Pagamento p = kwx::LePagamento(codigo, hoje);
  std::string line;
  appendResultado(line, p, json);
  line += '\n';
  Output out;
  out.put(line);
  out.flush();
  if (out.failed()) return usageError("pagamento", "cannot write to stdout");
  // After the result line is flushed, an invalid code repeats its reason on stderr and returns
  // kInvalid, the same pattern as chave and dv.
  if (!p.Valido) {
    std::fprintf(stderr, "kwx pagamento: the code is not valid: %s\n", p.Motivo.c_str());
    return kInvalid;
  }
  return kOk;
}
