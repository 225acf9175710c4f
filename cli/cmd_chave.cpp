// kwx chave: reads a fiscal document access key field by field, and draws it
// as the DANFE prints it (automatic Code 128). PNG and SVG are drawn here; a
// PDF by kwx-qt, which runs this same command with a PDF renderer registered.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barras_cli.h"
#include "checkdigit/chave.h"
#include "cli.h"
#include "commands.h"
#include "desenho/desenho.h"
#include "package/json.h"

namespace {

using namespace kwx::cli;
using kwx::ChaveAcesso;

// The command name used as the prefix of every usage error and passed to runTextBatch in batch
// mode.
constexpr const char* kName = "chave";

constexpr const char* kHelp =
    "Usage: kwx chave (CHAVE|-) [--json] [-o FILE.png|FILE.svg|FILE.pdf]\n"
    "\n"
    "Reads the 44-position access key of a fiscal document (NF-e, NFC-e, CT-e,\n"
    "CT-e OS, MDF-e, BP-e, NF3e, NFCom), typed with or without blanks, points and\n"
    "dashes, field by field, and checks it: the state code, a month 01-12, the\n"
    "model, an emission type the model allows and the check digit (modulus 11; a\n"
    "letter of an alphanumeric CNPJ weighs its code minus 48). The issuer's own\n"
    "check digits are not verified. With -, reads one key per line of stdin and\n"
    "writes one result per line.\n"
    "\n"
    "Options:\n"
    "  --json   one JSON object per key: Chave, Valido, Motivo, UF, SiglaUF, AnoMes,\n"
    "           Emitente, TipoEmitente (cnpj or cpf), Modelo, NomeModelo, Serie,\n"
    "           Numero, TipoEmissao, Codigo, DV; the fields are \"\" unless the key\n"
    "           has 44 characters\n"
    "  -o FILE  draws a valid key as the DANFE prints it: Code 128, set C for\n"
    "           digits, other sets where letters stand (one key, not with -)\n"
    "\n"
    "Exit status: 0 valid, 1 invalid (the reason on stderr), 2 usage error; with -,\n"
    "0 once every line is read.\n";

// "valid NF-e SP 2607, cnpj 11222333000181, serie 001, numero 000000123, ..."
// or "invalid <key> (<reason>)".
void appendTexto(std::string& out, const ChaveAcesso& c) {
  // When Chave is empty, the opening parenthesis is written with no leading blank, so the line
  // reads "invalid (reason)" rather than "invalid  (reason)" with two blanks.
  if (!c.Valido) {
    out.append("invalid ").append(c.Chave).append(c.Chave.empty() ? "(" : " (").append(c.Motivo).append(")");
    return;
  }
  // A valid key's fields are written in one fixed order: model name, state, year-month, issuer
  // kind and number, series, number, emission type, code and check digit.
  out.append("valid ").append(c.NomeModelo).append(" ").append(c.SiglaUF).append(" ").append(c.AnoMes);
  out.append(", ").append(c.TipoEmitente).append(" ").append(c.Emitente);
  out.append(", serie ").append(c.Serie).append(", numero ").append(c.Numero);
  out.append(", emissao ")
      .append(c.TipoEmissao)
      .append(", codigo ")
      .append(c.Codigo)
      .append(", dv ")
      .append(c.DV);
}

// The single place that picks JSON or text, so single and batch mode give identical lines for the
// same key.
void appendResultado(std::string& out, const ChaveAcesso& c, bool json) {
  if (json)
    kwx::AppendJsonChave(out, c);
  else
    appendTexto(out, c);
}

}  // namespace

// Args skips argv[0]. Every flag and option is queried before missingValue and unknownOption are
// checked.
int kwx::cli::runChave(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(kHelp, stdout);
    return kOk;
  }
  const bool json = args.flag("--json");
  const std::optional<std::string> saida = args.option("-o");
  if (args.missingValue()) return usageError(kName, "-o needs a file FILE.png, FILE.svg or FILE.pdf");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' (expected --json or -o FILE)");
  const std::vector<std::string> rest = args.rest();
  if (rest.empty()) return usageError(kName, "expected CHAVE (or - for stdin); see kwx chave --help");
  if (rest.size() > 1)
    return usageError(kName, "unexpected argument '" + rest[1] + "': quote a key typed with blanks");
  // The output extension is checked before the key is read, so a bad -o name exits with the usage
  // status even when the key is valid.
  if (saida && drawingType(*saida).empty())
    return usageError(kName, "-o '" + *saida + "': expected a .png, .svg or .pdf file");

  // In batch mode each stdin line gets its own LeChave call and result line. Invalid keys put
  // nothing on stderr, and the exit status comes from runTextBatch. -o is refused because only one
  // key can be drawn.
  if (rest[0] == "-") {
    if (saida) return usageError(kName, "-o draws one key: not with -");
    return runTextBatch(kName, [&](std::string_view chave, long, BatchText& text) {
      appendResultado(text.out, kwx::LeChave(chave), json);
    });
  }
  // A PDF with no PDF renderer registered in this process: the whole command line, argc and argv
  // unchanged, is handed to runInQt before the key is read, and its status is returned as is.
  if (saida && drawingType(*saida) == "pdf" && !canRenderPdf()) return runInQt(argc, argv);

  const ChaveAcesso c = kwx::LeChave(rest[0]);
  // Only a valid key is drawn; an invalid key with -o draws nothing but still prints its result. A
  // drawing failure returns its own status before anything is written to stdout.
  if (c.Valido && saida) {
    barras::Options o;
    o.tipo = kwx::btCode128;
    // The normalised key, c.Chave, is drawn, not the text as typed with blanks or dashes.
    o.texto = c.Chave;
    o.saida = *saida;
    o.largura = 2;
    if (const int status = barras::draw(o); status != kOk) return status;
  }
  // The result line goes out through Output and is flushed before failed() is checked, so a write
  // error is seen before the exit status is chosen.
  std::string line;
  appendResultado(line, c, json);
  line += '\n';
  Output out;
  out.put(line);
  out.flush();
  if (out.failed()) return usageError(kName, "cannot write to stdout");
  // An invalid key has its result on stdout and its reason repeated on stderr, and exits with
  // kInvalid.
  if (!c.Valido) {
    std::fprintf(stderr, "kwx chave: the key is not valid: %s\n", c.Motivo.c_str());
    return kInvalid;
  }
  return kOk;
}
