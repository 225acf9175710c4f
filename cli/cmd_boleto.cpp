// kwx boleto: checks a bank-slip digitable line and takes it apart, or, with
// --gerar, writes one from its fields and draws its bars with -o.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "boleto_cli.h"
#include "checkdigit/boleto.h"
#include "checkdigit/digits.h"
#include "cli.h"
#include "commands.h"
#include "desenho/desenho.h"

namespace {

using namespace kwx::cli;
using kwx::Date;
using kwx::ResultadoBoleto;

// The --gerar usage and help come from boleto_cli and fill the two %s slots.
void printUsage() {
  std::printf(
      "Usage: kwx boleto (LINHA|-) [--json] [--hoje AAAA-MM-DD]\n%s\n"
      "Checks the 47-digit digitable line of a bank slip, typed with or without its\n"
      "points and blanks, and gives its amount, due date, check digits and the 44-digit\n"
      "barcode. With -, reads one line per line of stdin and writes one result per line.\n\n"
      "Options:\n"
      "  --json              one JSON object per line: Linha1, Valido, Valor, Vencto,\n"
      "                      Digito1 to Digito3, DVGeral, CodigoBarra\n"
      "  --hoje AAAA-MM-DD   the reference date for the due-date factor, which restarts\n"
      "                      every 9000 days (default: today)\n\n"
      "Exit status: 0 valid, 1 invalid, 2 usage error; with -, 0 once every line is read.\n\n%s",
      boleto::kUsageGerar, boleto::kHelpGerar);
}

// --gerar, its barcode's bars drawn with -o (a PDF by kwx-qt, which runs
// this same command with a PDF renderer registered).
int runGerar(int argc, char** argv, Args& args) {
  // -o is read before parsing so that, without a PDF renderer here, a PDF can be handed to kwx-qt
  // with the untouched argv.
  const std::optional<std::string> saida = args.option("-o");
  if (saida && drawingType(*saida) == "pdf" && !canRenderPdf()) return runInQt(argc, argv);
  boleto::Geracao g;
  // leGeracao parses argv afresh, so the -o read above is read again into g.saida.
  if (auto status = boleto::leGeracao(argc, argv, g)) return *status;
  // The drawing is written before the line is printed, so a failed drawing gives status 2 and no
  // line on stdout.
  if (g.saida) {
    if (drawingType(*g.saida).empty())
      return usageError(boleto::kName, "-o '" + *g.saida + "': expected a .png, .svg or .pdf file");
    const std::string erro = renderCodigoPagamento(*g.saida, g.boleto.CodigoBarra);
    if (!erro.empty()) return usageError(boleto::kName, erro);
  }
  return boleto::escreveGeracao(g);
}

// Appends every part in order through a fold over +=; a part may be a string, a view, a char or a
// C string.
template <typename... Parts>
void append(std::string& out, const Parts&... parts) {
  (out += ... += parts);
}

// Why a line is invalid: its digit count, or each typed check digit that
// differs from the recomputed one.
void appendReason(std::string& out, std::string_view linha, const ResultadoBoleto& r) {
  // SomenteNumeros gives the count of digits in the line, which is the length check here.
  char digits[kwx::kDigitosLinha];
  const size_t total = kwx::SomenteNumeros(linha, digits);
  if (total != kwx::kDigitosLinha) {
    appendInt(out, static_cast<long long>(total));
    out += " digits, expected 47";
    return;
  }
  // Each check pairs a name with its recomputed digit and the zero-based position of the typed
  // one. kLinha's positions are one-based, hence the -1.
  const struct {
    const char* name;
    std::string_view computed;
    size_t at;
  } checks[] = {{"Digito1", r.Digito1, kwx::kLinha.digitosCampos[0] - 1},
                {"Digito2", r.Digito2, kwx::kLinha.digitosCampos[1] - 1},
                {"Digito3", r.Digito3, kwx::kLinha.digitosCampos[2] - 1},
                {"DVGeral", r.DVGeral, kwx::kLinha.digitoGeral - 1}};
  const char* sep = "";
  for (const auto& c : checks) {
    // Matching checks are left out and the rest are joined with "; ", e.g. "Digito1 3, expected 5;
    // DVGeral 0, expected 7".
    if (c.computed.front() == digits[c.at]) continue;
    append(out, sep, c.name, ' ', digits[c.at], ", expected ", c.computed);
    sep = "; ";
  }
}

void appendResult(std::string& out, std::string_view linha, const ResultadoBoleto& r, bool json) {
  if (json) {
    out += "{\"Linha1\":";
    appendJsonString(out, linha);
    out += r.Valido ? ",\"Valido\":true" : ",\"Valido\":false";
    out += ",\"Valor\":\"";
    appendCents(out, r.Valor);
    out += "\",\"Vencto\":\"";
    appendIsoDate(out, r.Vencto);
    out += "\",\"Digito1\":";
    appendJsonString(out, r.Digito1);
    out += ",\"Digito2\":";
    appendJsonString(out, r.Digito2);
    out += ",\"Digito3\":";
    appendJsonString(out, r.Digito3);
    out += ",\"DVGeral\":";
    appendJsonString(out, r.DVGeral);
    out += ",\"CodigoBarra\":";
    appendJsonString(out, r.CodigoBarra);
    out += '}';
    return;
  }
  if (r.Valido) {
    out += "valid: Valor ";
    appendCents(out, r.Valor);
    out += ", Vencto ";
    appendIsoDate(out, r.Vencto);
  } else {
    out += "invalid (";
    appendReason(out, linha, r);
    out += ')';
    // An invalid line without a barcode ends after its reason; one with a barcode still shows the
    // digits.
    if (r.CodigoBarra.empty()) return;
  }
  append(out, ", digits ", r.Digito1, ' ', r.Digito2, ' ', r.Digito3, ' ', r.DVGeral, ", CodigoBarra ",
         r.CodigoBarra);
}

int runBatch(Date hoje, bool json) {
  return runTextBatch("boleto", [&](std::string_view linha, long, BatchText& text) {
    // thread_local because blocks are decoded in parallel, each thread reusing its own result.
    thread_local ResultadoBoleto r;  // its strings keep their storage from line to line
    kwx::DecodificaBoleto(linha, hoje, r);
    appendResult(text.out, linha, r, json);
  });
}

}  // namespace

int kwx::cli::runBoleto(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    printUsage();
    return kOk;
  }
  if (args.flag("--gerar")) return runGerar(argc, argv, args);
  const bool json = args.flag("--json");
  const std::optional<std::string> hojeText = args.option("--hoje");
  // --gerar was handled first, so the options below apply only to checking a line.
  if (args.missingValue()) return usageError("boleto", "--hoje needs a date AAAA-MM-DD");
  if (auto unknown = args.unknownOption())
    return usageError("boleto", "unknown option '" + *unknown + "' (expected --json or --hoje AAAA-MM-DD)");
  const std::vector<std::string> rest = args.rest();
  if (rest.empty()) return usageError("boleto", "expected LINHA (or - for stdin); see kwx boleto --help");
  if (rest.size() > 1)
    return usageError("boleto", "unexpected argument '" + rest[1] + "': quote a line typed with blanks");

  Date hoje = localToday();
  if (hojeText) {
    const std::optional<Date> parsed = parseIsoDate(*hojeText);
    if (!parsed) return usageError("boleto", "--hoje '" + *hojeText + "' is no date: expected AAAA-MM-DD");
    hoje = *parsed;
  }
  // With -, the status is 0 or 2 whatever the lines hold; each line's verdict is in its output.
  if (rest[0] == "-") return runBatch(hoje, json);

  const std::string& linha = rest[0];
  // An empty span only counts the digits. A line without any is a usage error (2) rather than an
  // invalid line (1).
  if (kwx::SomenteNumeros(linha, std::span<char>{}) == 0)
    return usageError("boleto", "'" + linha + "' holds no digits: expected a digitable line of 47 digits");
  const ResultadoBoleto r = kwx::DecodificaBoleto(linha, hoje);
  std::string line;
  appendResult(line, linha, r, json);
  line += '\n';
  Output out;
  out.put(line);
  out.flush();
  if (out.failed()) return usageError("boleto", "cannot write to stdout");
  // The result line is printed first; an invalid line then adds its reason on stderr and status 1.
  if (!r.Valido) {
    std::string reason;
    appendReason(reason, linha, r);
    std::fprintf(stderr, "kwx boleto: the line is not valid: %s\n", reason.c_str());
    return kInvalid;
  }
  return kOk;
}
