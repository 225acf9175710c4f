// kwx pix: builds a Pix BR Code (the text of its QR Code) from its fields and
// draws it, or reads and validates payloads. PNG and SVG are drawn here; a
// PDF by kwx-qt, which runs this same command with a PDF renderer registered.
#include <string>
#include <string_view>

#include "cli.h"
#include "commands.h"
#include "desenho/desenho.h"
#include "pix/pix.h"
#include "pix_cli.h"

namespace {

using namespace kwx::cli;

// "valid: Chave ... (cpf), Nome ..., ..." or "invalid (<reason>)".
void appendCampos(std::string& out, const kwx::PixLido& l) {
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

// The line as a terminal shows it: what the payload holds is echoed (in the
// reason too), and none of its bytes may move the cursor or clear the screen.
void appendTexto(std::string& out, const kwx::PixLido& l) {
  std::string texto;
  appendCampos(texto, l);
  appendVisible(out, texto);
}

void appendResultado(std::string& out, std::string_view payload, bool json) {
  if (json)
    pix::appendJson(out, payload);
  else
    appendTexto(out, kwx::LePix(payload));
}

int ler(const std::string& payload, bool json) {
  // No payload is longer than kMaxPayloadPix: a longer line is read only so
  // far (LineReader), in constant memory, and refused.
  if (payload == "-")
    return runTextBatch(
        pix::kName,
        [&](std::string_view linha, long, BatchText& text) {
          appendResultado(text.out, linha.substr(0, kwx::kMaxPayloadPix + 1), json);
        },
        kwx::kMaxPayloadPix);
  std::string out;
  appendResultado(out, payload, json);
  out += '\n';
  Output saida;
  saida.put(out);
  if (const int status = finishBatch(pix::kName, saida); status != kOk) return status;
  const kwx::PixLido l = kwx::LePix(payload);
  if (l.valido) return kOk;
  std::string motivo;
  appendVisible(motivo, l.motivo);
  usageError(pix::kName, "the payload is not valid: " + motivo);
  return kInvalid;
}

}  // namespace

int kwx::cli::runPix(int argc, char** argv) {
  pix::Opcoes o;
  if (const std::optional<int> status = pix::leOpcoes(argc, argv, o)) return *status;
  if (o.ler) return ler(*o.ler, o.json);
  if (o.saida) {
    if (drawingType(*o.saida) == "pdf" && !canRenderPdf()) return runInQt(argc, argv);
    if (const std::optional<int> status = pix::desenha(o)) return *status;
  }
  return pix::escrevePayload(o);
}
