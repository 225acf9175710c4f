// kwx dv: the check digits of a document, card number or payment-slip field.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "checkdigit/documents.h"
#include "cli.h"
#include "commands.h"

namespace {

using namespace kwx::cli;
using kwx::ResultadoDV;
using kwx::TipoDV;

void printUsage() {
  std::printf(
      "Usage: kwx dv TIPO (NUMERO|-) [--json]\n\n"
      "Checks the check digits of NUMERO as a number of kind TIPO. Points, dashes,\n"
      "slashes and blanks may stand anywhere; the first digits up to the kind's length\n"
      "are read. A state registration (ie-..) and the kinds after it (cnh ... placa)\n"
      "are read whole: the digit count chooses the form, and more digits than the\n"
      "longest form make the number invalid; SP's rural form begins with P, and a\n"
      "plate keeps its letters. So is an access key (nfe), whose issuer (positions\n"
      "7-18) may hold letters; Dv1 is its check digit, and it is valid only when its\n"
      "state, month, model and emission type are too (kwx chave reads it field by\n"
      "field). With -, reads one number per line from stdin and writes one result\n"
      "per line.\n\n"
      "TIPO:\n");
  // One help row per kind from TiposDV: its key left-aligned in 14 columns, its length in 2 and
  // its description.
  for (const TipoDV& t : kwx::TiposDV())
    std::printf("  %-14s %2d  %.*s\n", std::string(t.chave).c_str(), int(t.tamanho), int(t.descricao.size()),
                t.descricao.data());
  std::printf(
      "\nOptions:\n"
      "  --json   one JSON object per number: Tipo, Dados, Dv1 to Dv4, Tamanho, Valido;\n"
      "           for the kinds read whole also Motivo (why it is invalid, \"\" when\n"
      "           valid) and Formatado (the number in its usual mask)\n\n"
      "Exit status: 0 valid, 1 invalid, 2 usage error; with -, 0 once every line is read.\n");
}

// A left fold: append(line, ' ', r.Dados) runs (line += ' ') += r.Dados, so each Text used needs a
// += that returns the text itself.
template <typename Text, typename... Parts>
void append(Text& out, const Parts&... parts) {
  (out += ... += parts);
}

// 24 bytes hold any long long, at most 19 digits and a sign. The length written is the to_chars
// end pointer minus buf.
template <typename Text>
void appendInt(Text& out, long long v) {
  char buf[24];
  out.append(buf, size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

void appendResult(std::string& out, const TipoDV& tipo, const ResultadoDV& r, bool json) {
  if (json) {
    out += "{\"Tipo\":";
    appendJsonString(out, tipo.chave);
    out += ",\"Dados\":";
    appendJsonString(out, r.Dados);
    // The four check digits are always emitted as Dv1 to Dv4, each as a one-character JSON string,
    // for example ,"Dv1":"7".
    const char dv[4] = {r.Dv1, r.Dv2, r.Dv3, r.Dv4};
    for (int k = 0; k < 4; ++k) {
      append(out, ",\"Dv", char('1' + k), "\":\"", dv[k], '"');
    }
    out += ",\"Tamanho\":";
    appendInt(out, r.Tamanho);
    out += r.Valido ? ",\"Valido\":true" : ",\"Valido\":false";
    // Motivo and Formatado appear only for kinds whose filter reads the number whole, which
    // matches the --json help.
    if (kwx::LidoInteiro(tipo.filtro)) {
      out += ",\"Motivo\":";
      appendJsonString(out, kwx::MotivoDV(tipo.tipo, r));
      out += ",\"Formatado\":";
      appendJsonString(out, kwx::FormataDV(tipo.tipo, r.Dados));
    }
    out += '}';
    return;
  }
  // The longest: "invalid", a 47-digit slip line and a reason of a few words.
  LineBuilder<256> line;
  line += r.Valido ? "valid" : "invalid";
  // With no digits read, the line is only "valid" or "invalid"; an invalid result then adds its
  // reason in parentheses.
  if (!r.Dados.empty()) append(line, ' ', r.Dados);
  if (!r.Valido) {
    append(line, " (", kwx::MotivoDV(tipo.tipo, r), ')');
  }
  out += line.view();
}

// All lines are checked as the same kind, at that kind's length. The CalculaDV overload taking r
// fills the reused result instead of returning a new one.
int runBatch(const TipoDV& tipo, bool json) {
  return runTextBatch("dv", [&](std::string_view value, long, BatchText& text) {
    thread_local ResultadoDV r;  // its digit string keeps its storage from line to line
    kwx::CalculaDV(tipo.tipo, value, tipo.tamanho, r);
    appendResult(text.out, tipo, r, json);
  });
}

}  // namespace

int kwx::cli::runDv(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    printUsage();
    return kOk;
  }
  const bool json = args.flag("--json");
  // No missingValue check is needed, since dv takes no option with a value.
  if (auto unknown = args.unknownOption())
    return usageError("dv", "unknown option '" + *unknown + "' (expected --json)");
  const std::vector<std::string> rest = args.rest();
  if (rest.size() < 2)
    return usageError("dv", "expected TIPO and NUMERO (or - for stdin); see kwx dv --help");
  if (rest.size() > 2)
    return usageError("dv", "unexpected argument '" + rest[2] + "': expected TIPO and NUMERO only");

  // An unknown kind gets a usage error that lists every key from TiposDV, each after a blank.
  const auto kind = kwx::TipoDVPorChave(rest[0]);
  if (!kind) {
    std::string kinds;
    for (const TipoDV& t : kwx::TiposDV()) append(kinds, ' ', t.chave);
    return usageError("dv", "unknown TIPO '" + rest[0] + "': expected one of" + kinds);
  }
  const TipoDV& tipo = kwx::InfoTipoDV(*kind);
  if (rest[1] == "-") return runBatch(tipo, json);

  // A number with no digits at all is a usage error, status 2, not an invalid number, status 1.
  const ResultadoDV r = kwx::CalculaDV(tipo.tipo, rest[1], tipo.tamanho);
  if (r.Dados.empty())
    return usageError("dv", "'" + rest[1] + "' holds no digits: expected a " + std::string(tipo.chave) +
                                " number (" + std::string(tipo.descricao) + ")");
  // The result is written and flushed first. Only then does an invalid number add its kind, digits
  // and reason on stderr and return kInvalid.
  std::string line;
  appendResult(line, tipo, r, json);
  line += '\n';
  Output out;
  out.put(line);
  out.flush();
  if (out.failed()) return usageError("dv", "cannot write to stdout");
  if (!r.Valido) {
    std::fprintf(stderr, "kwx dv: %s %s is not valid: %s\n", std::string(tipo.chave).c_str(), r.Dados.c_str(),
                 kwx::MotivoDV(tipo.tipo, r).c_str());
    return kInvalid;
  }
  return kOk;
}
