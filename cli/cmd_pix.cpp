// kwx pix: builds a Pix BR Code (the text of its QR Code) from its fields, or
// reads and validates payloads.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "pix/pix.h"
#include "text/extenso.h"

namespace {

using namespace kwx::cli;

constexpr const char* kName = "pix";

constexpr const char* kHelp =
    "Usage: kwx pix --chave K --nome N --cidade C [--valor V] [--txid T] [--descricao D]\n"
    "               [--cep NNNNNNNN] [--unico] [--json]\n"
    "       kwx pix --url URL --nome N --cidade C [...]\n"
    "       kwx pix --ler (PAYLOAD|-) [--json]\n"
    "\n"
    "Builds the BR Code payload of a Pix charge (the text its QR Code carries) and\n"
    "prints it, or reads payloads and checks them.\n"
    "\n"
    "  --chave K       the key: a CPF or CNPJ written bare with its check digits, an\n"
    "                  e-mail address, a phone as +55 and its digits, or a random\n"
    "                  key (UUID)\n"
    "  --url URL       a dynamic charge's location, without https://, instead of a key\n"
    "  --nome N        the receiver, up to 25 characters; --cidade C up to 15. Both,\n"
    "                  and the description, are written without accents (Sao Paulo)\n"
    "  --valor V       the amount, as a person writes it: 12,50 or 1.234,56; without\n"
    "                  it the payer types the amount\n"
    "  --txid T        up to 25 letters and digits (default ***, none)\n"
    "  --unico         a code for one payment only\n"
    "  --ler           read PAYLOAD (with -, one per line of stdin) and check it: its\n"
    "                  fields, and the first rule it breaks when it is not valid\n"
    "  --json          Payload, Valido, Motivo, Chave, TipoChave, URL, Nome, Cidade,\n"
    "                  Valor, TxId, Descricao, CRC\n"
    "\n"
    "Exit status: 0 done or valid; 1 a field that does not fit, or an invalid\n"
    "payload (the reason on stderr); 2 usage error; with -, 0 once every line is read.\n";

void appendJson(std::string& out, std::string_view payload, const kwx::PixLido& l) {
  out += "{\"Payload\":";
  appendJsonString(out, payload);
  out += l.valido ? ",\"Valido\":true" : ",\"Valido\":false";
  appendJsonField(out, "Motivo", l.motivo);
  appendJsonField(out, "Chave", l.campos.chave);
  appendJsonField(out, "TipoChave", kwx::NomeTipoChavePix(l.tipoChave));
  appendJsonField(out, "URL", l.campos.url);
  appendJsonField(out, "Nome", l.campos.nome);
  appendJsonField(out, "Cidade", l.campos.cidade);
  appendJsonField(out, "Valor", l.valor);
  appendJsonField(out, "TxId", l.campos.txid);
  appendJsonField(out, "Descricao", l.campos.descricao);
  appendJsonField(out, "CRC", l.crc);
  out += '}';
}

// "valid: Chave ... (cpf), Nome ..., ..." or "invalid (<reason>)".
void appendTexto(std::string& out, const kwx::PixLido& l) {
  if (!l.valido) {
    out.append("invalid (").append(l.motivo).append(")");
    return;
  }
  out += "valid: ";
  if (l.campos.url.empty())
    out.append("Chave ")
        .append(l.campos.chave)
        .append(" (")
        .append(kwx::NomeTipoChavePix(l.tipoChave))
        .append(")");
  else
    out.append("URL ").append(l.campos.url);
  out.append(", Nome ").append(l.campos.nome).append(", Cidade ").append(l.campos.cidade);
  if (!l.valor.empty()) out.append(", Valor ").append(l.valor);
  out.append(", TxId ").append(l.campos.txid);
  if (!l.campos.descricao.empty()) out.append(", Descricao ").append(l.campos.descricao);
  if (l.campos.unico) out += ", unico";
}

void appendResultado(std::string& out, std::string_view payload, bool json) {
  const kwx::PixLido l = kwx::LePix(payload);
  if (json)
    appendJson(out, payload, l);
  else
    appendTexto(out, l);
}

int escreve(const std::string& texto) {
  Output out;
  out.put(texto);
  out.put('\n');
  return finishBatch(kName, out);
}

int ler(const std::string& payload, bool json) {
  if (payload == "-")
    return runTextBatch(kName, [&](std::string_view linha, long, BatchText& text) {
      appendResultado(text.out, linha, json);
    });
  std::string out;
  appendResultado(out, payload, json);
  if (const int status = escreve(out); status != kOk) return status;
  const kwx::PixLido l = kwx::LePix(payload);
  if (l.valido) return kOk;
  usageError(kName, "the payload is not valid: " + l.motivo);
  return kInvalid;
}

}  // namespace

int kwx::cli::runPix(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(kHelp, stdout);
    return kOk;
  }
  const bool json = args.flag("--json");
  const bool lendo = args.flag("--ler");
  kwx::CamposPix c;
  const auto chave = args.option("--chave"), url = args.option("--url"), nome = args.option("--nome"),
             cidade = args.option("--cidade"), valor = args.option("--valor"), txid = args.option("--txid"),
             descricao = args.option("--descricao"), cep = args.option("--cep");
  c.unico = args.flag("--unico");
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' (see --help)");
  const std::vector<std::string> rest = args.rest();
  if (lendo) {
    if (rest.size() != 1) return usageError(kName, "--ler takes one PAYLOAD (or - for stdin)");
    if (chave || url || nome || cidade || valor || txid || descricao || cep || c.unico)
      return usageError(kName, "--ler reads a payload: it takes no fields");
    return ler(rest.front(), json);
  }
  if (!rest.empty()) return usageError(kName, "unexpected argument '" + rest.front() + "' (see --help)");
  if (!nome || !cidade) return usageError(kName, "--nome and --cidade are required");
  c.chave = chave.value_or("");
  c.url = url.value_or("");
  c.nome = *nome;
  c.cidade = *cidade;
  c.descricao = descricao.value_or("");
  c.cep = cep.value_or("");
  if (txid) c.txid = *txid;
  if (valor) {
    const kwx::Cents centavos = kwx::CentsFromText(*valor);
    if (!centavos)
      return usageError(kName, "--valor '" + *valor + "' is no amount (write it as 12,50 or 1.234,56)");
    c.centavos = centavos.value;
  }
  const kwx::PixGerado g = kwx::GeraPix(c);
  if (!g.motivo.empty()) {
    usageError(kName, g.motivo);
    return kInvalid;
  }
  std::string out;
  if (json)
    appendJson(out, g.payload, kwx::LePix(g.payload));
  else
    out = g.payload;
  return escreve(out);
}
