/*
 * Parses the pix subcommand's options, builds the Pix payload from its fields, draws its QR Code
 * and prints it. `leOpcoes` runs first: it returns an exit status when the command stops, and
 * otherwise leaves either `o.ler` set for reading or `o.payload` built. `desenha` and
 * `escrevePayload` then work from that payload with `o.saida`, `o.nivel` and `o.modulo`. The
 * drawing is made by `barras::drawing` as a QR Code whose `largura` is the module side, and
 * `writeWholeFile` writes it.
 */
#include "pix_cli.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "barras_cli.h"
#include "cli.h"
#include "desenho/desenho.h"
#include "package/SaveFile.h"
#include "pix/pix.h"
#include "text/extenso.h"

namespace kwx::cli::pix {

namespace {

constexpr const char* kHelp =
    "Usage: kwx pix --chave K --nome N --cidade C [--valor V] [--txid T] [--descricao D]\n"
    "               [--cep NNNNNNNN] [--unico] [--json]\n"
    "               [-o FILE.png|.svg|.pdf [--nivel L|M|Q|H] [--modulo N]]\n"
    "       kwx pix --url URL --nome N --cidade C [...]\n"
    "       kwx pix --ler (PAYLOAD|-) [--json]\n"
    "\n"
    "Builds the BR Code payload of a Pix charge (the text its QR Code carries) and\n"
    "prints it, or reads payloads and checks them. Every field is UTF-8 text\n"
    "without control characters; anything else is refused with the reason.\n"
    "\n"
    "  --chave K       the key: a CPF or CNPJ written bare with its check digits, an\n"
    "                  e-mail address, a phone as +55 and its digits, or a random\n"
    "                  key (UUID)\n"
    "  --url URL       a dynamic charge's location, without https://, instead of a key\n"
    "  --nome N        the receiver, up to 25 characters; --cidade C up to 15. Both,\n"
    "                  and the description, are written without accents (Sao Paulo)\n"
    "  --valor V       the amount, as a person writes it: 12,50 or 1.234,56, at most\n"
    "                  two decimals; without it the payer types the amount\n"
    "  --txid T        up to 25 letters and digits (default ***, none)\n"
    "  --descricao D   shown to the payer; it shares 99 characters with the key or\n"
    "                  url (with a CPF key, up to 62)\n"
    "  --unico         a code for one payment only\n"
    "  -o FILE         also draws the payload's QR Code, black on white with its\n"
    "                  quiet zone of 4 modules, to PNG, SVG or PDF (96 pixels to the\n"
    "                  inch); the file is written whole or not at all. Many codes in\n"
    "                  one run: kwx barras --tipo qrcode - -o DIR/{n}.png\n"
    "  --nivel L|M|Q|H the QR Code's error correction: about 7, 15, 25 or 30 % of\n"
    "                  the symbol may be lost (default M)\n"
    "  --modulo N      the side of a module in pixels, 1 to 64 (default 4, 1.06 mm)\n"
    "  --ler           read PAYLOAD (with -, one per line of stdin) and check it: its\n"
    "                  fields, and the first rule it breaks when it is not valid (a\n"
    "                  field given twice, a control character or broken UTF-8 in a\n"
    "                  value, more than 512 characters: a longer line is read only\n"
    "                  to its 513th byte). Text output shows control characters and\n"
    "                  bytes that are not UTF-8 as \\xHH\n"
    "  --json          Payload, Valido, Motivo, Chave, TipoChave, URL, Nome, Cidade,\n"
    "                  Valor, TxId, Descricao, CRC\n"
    "\n"
    "Exit status: 0 done or valid; 1 a field that does not fit, or an invalid\n"
    "payload (the reason on stderr); 2 usage error; with -, 0 once every line is read.\n";

std::optional<int> leModulo(const std::string& texto, int& modulo) {
  const char* fim = texto.data() + texto.size();
  // The whole text must be digits of one number: "4px", " 4" and "+4" all stop `from_chars` early
  // or fail, and are refused with 0 or 65.
  const auto [ptr, ec] = std::from_chars(texto.data(), fim, modulo);
  if (ec != std::errc() || ptr != fim || modulo < 1 || modulo > kModuloMaximo)
    return usageError(kName, "--modulo '" + texto + "': expected a whole number of pixels from 1 to " +
                                 std::to_string(kModuloMaximo));
  return std::nullopt;
}

}  // namespace

std::optional<int> leOpcoes(int argc, char** argv, Opcoes& o) {
  // argv[0] is the subcommand's name, so the options start one later.
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(kHelp, stdout);
    return kOk;
  }
  // Every option and flag is taken up front so the mode checks below can tell which ones were
  // given.
  o.json = args.flag("--json");
  const bool lendo = args.flag("--ler");
  CamposPix c;
  const auto chave = args.option("--chave"), url = args.option("--url"), nome = args.option("--nome"),
             cidade = args.option("--cidade"), valor = args.option("--valor"), txid = args.option("--txid"),
             descricao = args.option("--descricao"), cep = args.option("--cep"),
             nivel = args.option("--nivel"), modulo = args.option("--modulo");
  o.saida = args.option("-o");
  c.unico = args.flag("--unico");
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' (see --help)");
  const std::vector<std::string> rest = args.rest();
  // In reading mode, exactly one argument is taken as the payload (or - for stdin), and any field
  // or drawing option is a usage error; no payload is built.
  if (lendo) {
    if (rest.size() != 1) return usageError(kName, "--ler takes one PAYLOAD (or - for stdin)");
    if (chave || url || nome || cidade || valor || txid || descricao || cep || c.unico)
      return usageError(kName, "--ler reads a payload: it takes no fields");
    if (o.saida || nivel || modulo)
      return usageError(kName, "--ler draws nothing: -o, --nivel and --modulo build a code");
    o.ler = rest.front();
    return std::nullopt;
  }
  if (!rest.empty()) return usageError(kName, "unexpected argument '" + rest.front() + "' (see --help)");
  if (!nome || !cidade) return usageError(kName, "--nome and --cidade are required");
  // --nivel and --modulo without -o are refused instead of being ignored.
  if ((nivel || modulo) && !o.saida)
    return usageError(kName, "--nivel and --modulo shape the drawing: add -o FILE");
  if (nivel) {
    const std::optional<NivelQr> n = NivelQrDeTexto(*nivel);
    if (!n) return usageError(kName, "--nivel '" + *nivel + "': expected L, M, Q or H");
    o.nivel = *n;
  }
  if (modulo)
    if (auto status = leModulo(*modulo, o.modulo)) return status;
  // Absent fields become empty strings. The txid is assigned only when given, so the default held
  // by `CamposPix` stays otherwise.
  c.chave = chave.value_or("");
  c.url = url.value_or("");
  c.nome = *nome;
  c.cidade = *cidade;
  c.descricao = descricao.value_or("");
  c.cep = cep.value_or("");
  if (txid) c.txid = *txid;
  if (valor) {
    // An amount with more than two decimals, such as "12,505", is reported like a usage error but
    // ends with status 1, as a field that does not fit, not 2.
    const Cents centavos = CentsFromText(*valor);
    if (!centavos)
      return usageError(kName, "--valor '" + *valor + "' is no amount (write it as 12,50 or 1.234,56)");
    if (centavos.decimals > 2) {
      usageError(kName, "--valor '" + *valor + "' has " + std::to_string(centavos.decimals) +
                            " decimals: a Pix amount is in centavos, at most 2");
      return kInvalid;
    }
    c.centavos = centavos.value;
  }
  // A non-empty reason from `GeraPix` means a field the payload cannot hold; it is reported and
  // the status is 1.
  const PixGerado g = GeraPix(c);
  if (!g.motivo.empty()) {
    usageError(kName, g.motivo);
    return kInvalid;
  }
  o.payload = g.payload;
  return std::nullopt;
}

std::optional<int> desenha(const Opcoes& o) {
  // The file type comes from -o's name; an empty type means an extension other than .png, .svg or
  // .pdf.
  const std::string type = drawingType(*o.saida);
  if (type.empty()) return usageError(kName, "-o '" + *o.saida + "': expected a .png, .svg or .pdf file");
  barras::Options qr;
  qr.qrcode = true;
  qr.nivel = o.nivel;
  qr.largura = o.modulo;
  std::string error;
  const std::string bytes = barras::drawing(qr, type, o.payload, error);
  // The file is written only when drawing succeeded, and a failure at either step is reported
  // through the same message path.
  if (error.empty()) error = writeWholeFile(*o.saida, bytes);
  if (!error.empty()) return usageError(kName, error);
  return std::nullopt;
}

// The JSON is made by reading the built payload back with `LePix`, so its fields are those the
// text itself carries.
void appendJson(std::string& out, std::string_view payload) { AppendJsonPix(out, payload, LePix(payload)); }

int escrevePayload(const Opcoes& o) {
  std::string out;
  if (o.json)
    appendJson(out, o.payload);
  else
    out = o.payload;
  // The output goes through `Output`, and `finishBatch` gives the exit status once it is written.
  out += '\n';
  Output saida;
  saida.put(out);
  return finishBatch(kName, saida);
}

}  // namespace kwx::cli::pix
