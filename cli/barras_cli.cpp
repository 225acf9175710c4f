/*
 * Parses the options of kwx barras, checks that they fit together, and writes module strings: Code
 * 128, EAN and the other linear symbols come from MontaBarras, and a QR Code's matrix is written
 * as rows of 1 and 0. parse must fill Options before writeModules, avisaMudanca or Mudancas read
 * them. In a batch, forEachLine hands each stdin line to a callback. Those callbacks share a
 * Mudancas, which counts changed texts under its mutex and keeps the lowest line that changed, and
 * an atomic flag that records whether --estrito refused a line. The flag picks the exit status.
 */
#include "barras_cli.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/simbologias.h"
#include "pix/qrcodifica.h"
#include "pix_cli.h"

namespace kwx::cli::barras {

namespace {

// --tipo's names: the linear symbologies, then the QR Code.
std::string tipos() { return ChavesSimbologias() + " " + std::string(kQrCode); }

// The module string of `texto`, or a QR Code's rows, 1 dark and 0 light,
// separated by blanks; empty, with the reason in `error`, when no QR Code
// holds the text.
std::string modulos(const Options& o, std::string_view texto, std::string& error) {
  // A linear symbol leaves `error` as the caller passed it, so the caller must pass it empty.
  if (!o.qrcode) return MontaBarras(o.tipo, texto);
  const QrCodificado qr = CodificaQr(texto, o.nivel);
  // The caller tests `error`, not the returned string, to tell whether the QR Code could be built.
  error = qr.motivo;
  const int lado = qr.matriz.lado;
  std::string rows;
  // lado digits per row plus one separator per row, one byte more than needed: for lado 21 that is
  // 21*22 = 462, against 21*21 + 20 = 461 used.
  rows.reserve(std::size_t(lado * (lado + 1)));
  for (int linha = 0; linha < lado; ++linha) {
    // The blank goes before every row but the first, so the string has no trailing blank.
    if (linha > 0) rows += ' ';
    for (int coluna = 0; coluna < lado; ++coluna) rows += qr.matriz.escuro(linha, coluna) ? '1' : '0';
  }
  return rows;
}

}  // namespace

std::string usageText() {
  return "Usage: kwx barras --tipo TIPO (TEXTO|-) --modulos\n"
         "       kwx barras --tipo TIPO (TEXTO|-) -o FILE.png|FILE.svg|FILE.pdf [--legenda] [--largura N]\n"
         "                  [--altura N]\n"
         "       kwx barras --tipo TIPO TEXTO -o - --formato png|svg|pdf [...]\n"
         "       kwx barras --tipo qrcode (TEXTO|-) (--modulos|-o FILE) [--nivel L|M|Q|H] [--largura N]\n"
         "\n"
         "Encodes TEXTO as a linear barcode, or as a QR Code.\n"
         "  TIPO: " +
         tipos() + "\n" +
         "        code128 chooses the Code 128 sets itself for the shortest symbol (set C\n"
         "        for runs of digits); code128a, code128b and code128c force one set.\n"
         "        qrcode carries the text's bytes as they are (any UTF-8) in the smallest\n"
         "        QR Code that holds them at --nivel, with a quiet zone of 4 modules;\n"
         "        --legenda and --altura are for the linear symbols\n" +
         "  --modulos   print only the module string and a newline: P (bar) and B (space)\n"
         "              for Code 128, Code 39 and i25; 1 and 0 for EAN and UPC; for\n"
         "              qrcode the matrix's rows, top to bottom, 1 dark and 0 light,\n"
         "              separated by blanks\n"
         "  -o FILE     draw the symbol, black on white, a linear one with a quiet zone\n"
         "              of 12 modules either side; the type follows the extension\n"
         "  --nivel L|M|Q|H  qrcode's error correction: about 7, 15, 25 or 30 % of the\n"
         "              symbol may be lost and still read (default M)\n"
         "  --legenda   write the human-readable text under the bars (-o)\n"
         "  --estrito   refuse a text the symbol would carry changed (status 1);\n"
         "              without it the change is said on stderr and the symbol drawn\n"
         "  -o -        write the drawing to stdout, as --formato png, svg or pdf\n"
         "  --altura N  bar height in module widths, 1 to 1000 (-o; default 50)\n"
         "  --largura N module width in pixels, 1 to 100 (-o; default 1); for qrcode\n"
         "              the module's side, 1 to " +
         std::to_string(pix::kModuloMaximo) + " (default " + std::to_string(pix::kModuloPadrao) +
         "); every file is " + std::to_string(kPixelsPerInch) +
         " pixels to the inch (a PNG records it)\n"
         "  -           one text per line from stdin, one result per line; with -o,\n"
         "              FILE must hold {n} (the line number, from 1) or {texto} (its\n"
         "              first 100 bytes, each one but A-Z a-z 0-9 - _ written as _),\n"
         "              and the name of each file written is printed; when two lines\n"
         "              would write the same file, nothing is drawn\n"
         "  --linha     with - and -o: each line is drawn, written and answered as soon\n"
         "              as it is read (not once stdin ends), and a line that would\n"
         "              write the file of an earlier one stops the run there\n"
         "  --          what follows is TEXTO even if it starts with '-'\n"
         "\n"
         "Characters a symbology cannot carry are skipped, Code 39 writes small letters\n"
         "as capitals, EAN and UPC keep the digits, pad or cut them and compute the\n"
         "check digit, i25 puts a 0 before an odd count of digits; each change is said\n"
         "on stderr (in a batch, how many lines and the first one).\n"
         "A file is replaced only once it is written whole; a batch stops at the\n"
         "first line it cannot draw or write, after writing the files before it.\n";
}

namespace {

// A whole number from 1 to `maximo`.
std::optional<int> parseInteiro(std::string_view s, int maximo) {
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The end check rejects trailing characters such as "12px", and the bound checks reject "0".
  // from_chars also fails on a leading '+' or blank and on values past int, which makes them
  // errors here too.
  if (ec != std::errc() || end != s.data() + s.size() || n < 1 || n > maximo) return std::nullopt;
  return n;
}

// The options that belong to one kind of symbol: --nivel to the QR Code,
// --legenda and --altura to the linear ones. A QR Code's module is
// pix's, 4 pixels, unless --largura says otherwise.
std::optional<int> parseQrCode(Options& out, const std::optional<std::string>& nivel, bool altura) {
  // For a linear symbol only --nivel is wrong; --legenda and --altura are its own options.
  if (!out.qrcode) {
    if (nivel)
      return usageError(kName, "--nivel is a QR Code's error correction: it goes with --tipo qrcode");
    return std::nullopt;
  }
  // `altura` only says whether --altura was given, whatever its value.
  if (out.legenda || altura)
    return usageError(kName,
                      "--legenda and --altura are for the linear symbols: a QR Code has no legend, "
                      "and its height is its width");
  if (nivel) {
    const std::optional<NivelQr> n = NivelQrDeTexto(*nivel);
    if (!n) return usageError(kName, "--nivel '" + *nivel + "': expected L, M, Q or H");
    out.nivel = *n;
  }
  // This is set whenever a QR Code is asked for, so parse must call this before it reads
  // --largura, or the default would overwrite the user's value.
  out.largura = pix::kModuloPadrao;
  return std::nullopt;
}

// The pattern is searched for the literal texts, which fileName later replaces.
bool hasPlaceholder(std::string_view pattern) {
  return pattern.find("{n}") != std::string_view::npos || pattern.find("{texto}") != std::string_view::npos;
}

}  // namespace

std::optional<int> parse(int argc, char** argv, Options& out) {
  // argv[0] is the subcommand, so it is skipped.
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(usageText().c_str(), stdout);
    return kOk;
  }
  const std::optional<std::string> tipoName = args.option("--tipo");
  const std::optional<std::string> largura = args.option("--largura");
  const std::optional<std::string> altura = args.option("--altura");
  const std::optional<std::string> formato = args.option("--formato");
  const std::optional<std::string> nivel = args.option("--nivel");
  out.saida = args.option("-o");
  out.modulos = args.flag("--modulos");
  out.legenda = args.flag("--legenda");
  out.estrito = args.flag("--estrito");
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' (see --help)");
  if (!tipoName) return usageError(kName, "--tipo is required: " + tipos());
  // "qrcode" is no TBarCodeTipo, so it is tested before the symbology lookup; for a QR Code `tipo`
  // keeps its default.
  out.qrcode = *tipoName == kQrCode;
  if (!out.qrcode) {
    const std::optional<TBarCodeTipo> tipo = SimbologiaPorChave(*tipoName);
    if (!tipo) return usageError(kName, "unknown --tipo '" + *tipoName + "', expected " + tipos());
    out.tipo = *tipo;
  }
  if (const std::optional<int> status = parseQrCode(out, nivel, altura.has_value())) return status;
  if (largura) {
    // A linear module is at most 100 pixels wide; a QR module's side is at most pix's limit.
    const int maximo = out.qrcode ? pix::kModuloMaximo : 100;
    const std::optional<int> n = parseInteiro(*largura, maximo);
    if (!n)
      return usageError(
          kName, "--largura '" + *largura + "' is not a whole number from 1 to " + std::to_string(maximo));
    out.largura = *n;
  }
  if (altura) {
    const std::optional<int> n = parseInteiro(*altura, 1000);
    if (!n) return usageError(kName, "--altura '" + *altura + "' is not a whole number from 1 to 1000");
    out.altura = *n;
  }
  const std::vector<std::string> texts = args.rest();
  // The one positional argument is either the text or "-" for a batch; "--" lets a text start with
  // '-'.
  if (texts.size() != 1)
    return usageError(kName, texts.empty() ? "missing TEXTO (or - to read texts from stdin)"
                                           : "expected one TEXTO, got " + std::to_string(texts.size()));
  out.texto = texts.front();
  // Exactly one of --modulos and -o must be given.
  if (out.modulos && out.saida) return usageError(kName, "give --modulos or -o FILE, not both");
  if (!out.modulos && !out.saida) return usageError(kName, "nothing to write: give --modulos or -o FILE");
  if (out.saida && out.saida->empty()) return usageError(kName, "-o needs a file name");
  // --formato goes only with "-o -", since a file name's extension gives its type.
  if (out.toStdout() != formato.has_value())
    return usageError(kName, formato ? "--formato goes with -o - (the file's extension gives its type)"
                                     : "-o - writes to stdout: give --formato png, svg or pdf");
  if (formato && *formato != "png" && *formato != "svg" && *formato != "pdf")
    return usageError(kName, "--formato '" + *formato + "': expected png, svg or pdf");
  if (formato) out.formato = *formato;
  // stdout holds a single drawing, so it cannot serve a batch.
  if (out.toStdout() && out.batch()) return usageError(kName, "-o - draws one TEXTO, not a batch");
  // In a batch the names of the files written are printed one per line, so a newline in a name
  // would break that list.
  if (out.saida && out.batch() && out.saida->find('\n') != std::string::npos)
    return usageError(kName,
                      "with - (one text per line), -o must not hold a newline: the files written are "
                      "listed one per line");
  // Without a placeholder every line would get the same file name.
  if (out.saida && out.batch() && !hasPlaceholder(*out.saida))
    return usageError(kName, "with - (one text per line), -o '" + *out.saida +
                                 "' must hold {n} or {texto} so that each line gets its own file");
  return std::nullopt;
}

int writeModules(const Options& o) {
  if (!o.batch()) {
    // Under --estrito a changed text ends the run with kInvalid before anything is written.
    if (const std::optional<int> status = avisaMudanca(o)) return *status;
    std::string error;
    const std::string modules = modulos(o, o.texto, error);
    if (!error.empty()) return usageError(kName, error);
    Output out;
    out.put(modules);
    out.put('\n');
    // finishBatch reports a failure to write stdout and gives the exit status.
    return finishBatch(kName, out);
  }
  Mudancas mudancas(o);
  LineReader in;
  Output out;
  std::atomic<bool> refused = false;
  // forEachLine returns the number of the line where a callback returned false, or 0 when every
  // line passed. The callbacks may run on several threads, which is why `refused` is atomic and
  // Mudancas locks.
  const long parou = forEachLine(in, out, [&](std::string_view line, long n, BatchText& text) {
    const std::string m = mudancas.registra(n, line);
    // Without --estrito the change is only counted, and the summary is printed once the batch
    // ends.
    if (!m.empty() && o.estrito) {
      text.err += lineError(n, m + " (--estrito)");
      refused = true;
      return false;
    }
    std::string error;
    text.out += modulos(o, line, error);
    if (!error.empty()) {
      text.err += lineError(n, error);
      return false;
    }
    text.out += '\n';
    return true;
  });
  // An output failure outranks a line's own failure.
  const int status = finishBatch(kName, out);
  if (status != kOk) return status;
  // A refusal under --estrito gives kInvalid; a text no QR Code can hold gives kUsage.
  if (parou != 0) return refused ? kInvalid : kUsage;
  // The summary of changes is printed only when every line was written.
  mudancas.relata();
  return kOk;
}

std::string mudanca(const Options& o, std::string_view texto) {
  // A QR Code carries the bytes unchanged, so there is never a change to report.
  if (o.qrcode) return {};  // byte mode: the reader gets the text back as it is
  const std::optional<std::string> lido = MudancaTexto(o.tipo, texto);
  if (!lido) return {};
  std::string m;
  // Both the given text and the carried text are written as JSON strings.
  appendJsonString(m, texto);
  m += ": " + std::string(InfoSimbologia(o.tipo)->chave) + " carries ";
  appendJsonString(m, *lido);
  return m;
}

std::optional<int> avisaMudanca(const Options& o) {
  const std::string m = mudanca(o, o.texto);
  if (m.empty()) return std::nullopt;
  // The return value of usageError is dropped here: the message is printed in both cases, but only
  // --estrito stops the run.
  usageError(kName, o.estrito ? m + " (--estrito)" : m);
  return o.estrito ? std::optional<int>(kInvalid) : std::nullopt;
}

std::string Mudancas::registra(long n, std::string_view texto) {
  // mudanca runs before the lock, so lines that carry their text unchanged never contend for the
  // mutex.
  std::string m = mudanca(o_, texto);
  if (m.empty()) return m;
  std::lock_guard lock(m_);
  ++total_;
  if (primeira_ == 0 || n < primeira_) {
    primeira_ = n;
    mensagem_ = m;
  }
  return m;
}

void Mudancas::relata() const {
  if (total_ == 0) return;
  // For total_ 1 the message reads "1 line carry", otherwise "N lines carry".
  usageError(kName, "the symbols of " + std::to_string(total_) +
                        (total_ == 1 ? " line carry" : " lines carry") +
                        " their text changed, the first: line " + std::to_string(primeira_) + ": " +
                        mensagem_ + " (--estrito refuses them)");
}

std::string lineError(long n, std::string_view message) {
  // The trailing newline lets callers append these messages one after another to BatchText::err.
  return "kwx " + std::string(kName) + ": line " + std::to_string(n) + ": " + std::string(message) + '\n';
}

}  // namespace kwx::cli::barras
