#include "barras_cli.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/simbologias.h"

namespace kwx::cli::barras {

std::string usageText() {
  return "Usage: kwx barras --tipo TIPO (TEXTO|-) --modulos\n"
         "       kwx barras --tipo TIPO (TEXTO|-) -o FILE.png|FILE.svg|FILE.pdf [--legenda] [--largura N]\n"
         "                  [--altura N]\n"
         "       kwx barras --tipo TIPO TEXTO -o - --formato png|svg|pdf [...]\n"
         "\n"
         "Encodes TEXTO as a linear barcode.\n"
         "  TIPO: " +
         ChavesSimbologias() + "\n" +
         "        code128 chooses the Code 128 sets itself for the shortest symbol (set C\n"
         "        for runs of digits); code128a, code128b and code128c force one set\n" +
         "  --modulos   print only the module string and a newline: P (bar) and B (space)\n"
         "              for Code 128, Code 39 and i25; 1 and 0 for EAN and UPC\n"
         "  -o FILE     draw the symbol, bars black on white, with a quiet zone of 12\n"
         "              modules either side; the type follows the extension\n"
         "  --legenda   write the human-readable text under the bars (-o)\n"
         "  --estrito   refuse a text the symbol would carry changed (status 1);\n"
         "              without it the change is said on stderr and the symbol drawn\n"
         "  -o -        write the drawing to stdout, as --formato png, svg or pdf\n"
         "  --altura N  bar height in module widths, 1 to 1000 (-o; default 50)\n"
         "  --largura N module width in pixels, 1 to 100 (-o; default 1); every file\n"
         "              is " +
         std::to_string(kPixelsPerInch) +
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
  if (ec != std::errc() || end != s.data() + s.size() || n < 1 || n > maximo) return std::nullopt;
  return n;
}

bool hasPlaceholder(std::string_view pattern) {
  return pattern.find("{n}") != std::string_view::npos || pattern.find("{texto}") != std::string_view::npos;
}

}  // namespace

std::optional<int> parse(int argc, char** argv, Options& out) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(usageText().c_str(), stdout);
    return kOk;
  }
  const std::optional<std::string> tipoName = args.option("--tipo");
  const std::optional<std::string> largura = args.option("--largura");
  const std::optional<std::string> altura = args.option("--altura");
  const std::optional<std::string> formato = args.option("--formato");
  out.saida = args.option("-o");
  out.modulos = args.flag("--modulos");
  out.legenda = args.flag("--legenda");
  out.estrito = args.flag("--estrito");
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' (see --help)");
  if (!tipoName) return usageError(kName, "--tipo is required: " + ChavesSimbologias());
  const std::optional<TBarCodeTipo> tipo = SimbologiaPorChave(*tipoName);
  if (!tipo) return usageError(kName, "unknown --tipo '" + *tipoName + "', expected " + ChavesSimbologias());
  out.tipo = *tipo;
  if (largura) {
    const std::optional<int> n = parseInteiro(*largura, 100);
    if (!n) return usageError(kName, "--largura '" + *largura + "' is not a whole number from 1 to 100");
    out.largura = *n;
  }
  if (altura) {
    const std::optional<int> n = parseInteiro(*altura, 1000);
    if (!n) return usageError(kName, "--altura '" + *altura + "' is not a whole number from 1 to 1000");
    out.altura = *n;
  }
  const std::vector<std::string> texts = args.rest();
  if (texts.size() != 1)
    return usageError(kName, texts.empty() ? "missing TEXTO (or - to read texts from stdin)"
                                           : "expected one TEXTO, got " + std::to_string(texts.size()));
  out.texto = texts.front();
  if (out.modulos && out.saida) return usageError(kName, "give --modulos or -o FILE, not both");
  if (!out.modulos && !out.saida) return usageError(kName, "nothing to write: give --modulos or -o FILE");
  if (out.saida && out.saida->empty()) return usageError(kName, "-o needs a file name");
  if (out.toStdout() != formato.has_value())
    return usageError(kName, formato ? "--formato goes with -o - (the file's extension gives its type)"
                                     : "-o - writes to stdout: give --formato png, svg or pdf");
  if (formato && *formato != "png" && *formato != "svg" && *formato != "pdf")
    return usageError(kName, "--formato '" + *formato + "': expected png, svg or pdf");
  if (formato) out.formato = *formato;
  if (out.toStdout() && out.batch()) return usageError(kName, "-o - draws one TEXTO, not a batch");
  if (out.saida && out.batch() && out.saida->find('\n') != std::string::npos)
    return usageError(kName,
                      "with - (one text per line), -o must not hold a newline: the files written are "
                      "listed one per line");
  if (out.saida && out.batch() && !hasPlaceholder(*out.saida))
    return usageError(kName, "with - (one text per line), -o '" + *out.saida +
                                 "' must hold {n} or {texto} so that each line gets its own file");
  return std::nullopt;
}

int writeModules(const Options& o) {
  if (!o.batch()) {
    if (const std::optional<int> status = avisaMudanca(o)) return *status;
    Output out;
    out.put(MontaBarras(o.tipo, o.texto));
    out.put('\n');
    return finishBatch(kName, out);
  }
  Mudancas mudancas(o);
  LineReader in;
  Output out;
  const long parou = forEachLine(in, out, [&](std::string_view line, long n, BatchText& text) {
    const std::string m = mudancas.registra(n, line);
    if (!m.empty() && o.estrito) {
      text.err += lineError(n, m + " (--estrito)");
      return false;
    }
    text.out += MontaBarras(o.tipo, line);
    text.out += '\n';
    return true;
  });
  const int status = finishBatch(kName, out);
  if (status != kOk) return status;
  if (parou != 0) return kInvalid;
  mudancas.relata();
  return kOk;
}

std::string mudanca(const Options& o, std::string_view texto) {
  const std::optional<std::string> lido = MudancaTexto(o.tipo, texto);
  if (!lido) return {};
  std::string m;
  appendJsonString(m, texto);
  m += ": " + std::string(InfoSimbologia(o.tipo)->chave) + " carries ";
  appendJsonString(m, *lido);
  return m;
}

std::optional<int> avisaMudanca(const Options& o) {
  const std::string m = mudanca(o, o.texto);
  if (m.empty()) return std::nullopt;
  usageError(kName, o.estrito ? m + " (--estrito)" : m);
  return o.estrito ? std::optional<int>(kInvalid) : std::nullopt;
}

std::string Mudancas::registra(long n, std::string_view texto) {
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
  usageError(kName, "the symbols of " + std::to_string(total_) +
                        (total_ == 1 ? " line carry" : " lines carry") +
                        " their text changed, the first: line " + std::to_string(primeira_) + ": " +
                        mensagem_ + " (--estrito refuses them)");
}

std::string lineError(long n, std::string_view message) {
  return "kwx " + std::string(kName) + ": line " + std::to_string(n) + ": " + std::string(message) + '\n';
}

}  // namespace kwx::cli::barras
