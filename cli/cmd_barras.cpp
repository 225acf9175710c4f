// kwx barras: a text as a linear barcode. --modulos prints the module string
// here; drawing to a file (-o) runs in kwx-qt.
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "cli.h"
#include "commands.h"

namespace {

using namespace kwx::cli;

constexpr const char* kName = "barras";

constexpr const char* kUsageText =
    "Usage: kwx barras --tipo TIPO (TEXTO|-) --modulos\n"
    "       kwx barras --tipo TIPO (TEXTO|-) -o FILE.png|FILE.svg|FILE.pdf [--legenda] [--largura N]\n"
    "\n"
    "Encodes TEXTO as a linear barcode.\n"
    "  TIPO: code128a code128b code128c code39 ean13 ean8 upca i25\n"
    "  --modulos   print only the module string and a newline: P (bar) and B (space)\n"
    "              for Code 128, Code 39 and i25; 1 and 0 for EAN and UPC\n"
    "  -o FILE     draw the symbol, bars black on white, with a quiet zone\n"
    "  --legenda   write the human-readable text under the bars (-o)\n"
    "  --largura N module width in pixels, 1 to 100 (-o; default 1)\n"
    "  -           one text per line from stdin, one result per line; with -o,\n"
    "              FILE must hold {n} (line number) or {texto}\n"
    "  --          what follows is TEXTO even if it starts with '-'\n"
    "\n"
    "Every text is accepted: characters a symbology cannot carry are skipped,\n"
    "EAN and UPC keep the digits, pad or cut them and recompute the check digit.\n";

struct Tipo {
  std::string_view name;
  kwx::TBarCodeTipo value;
};
constexpr std::array<Tipo, 8> kTipos{{
    {"code128a", kwx::btCode128A},
    {"code128b", kwx::btCode128B},
    {"code128c", kwx::btCode128C},
    {"code39", kwx::btCode39},
    {"ean13", kwx::btCodeEAN13},
    {"ean8", kwx::btCodeEAN8},
    {"upca", kwx::btCodeUPCA},
    {"i25", kwx::btCode2e5I},
}};

std::optional<kwx::TBarCodeTipo> parseTipo(std::string_view s) {
  for (const Tipo& t : kTipos)
    if (t.name == s) return t.value;
  return std::nullopt;
}

bool validLargura(std::string_view s) {
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size() && n >= 1 && n <= 100;
}

int writeModules(kwx::TBarCodeTipo tipo, const std::string& texto) {
  Output out;
  if (texto == "-") {
    LineReader in;
    std::string_view line;
    while (in.next(line)) {
      out.put(kwx::MontaBarras(tipo, line));
      out.put('\n');
    }
  } else {
    out.put(kwx::MontaBarras(tipo, texto));
    out.put('\n');
  }
  out.flush();
  return out.failed() ? usageError(kName, "cannot write to standard output") : kOk;
}

int runBarras(int argc, char** argv) {
  // Everything after "--" is a text, even when it looks like an option.
  int optionCount = argc - 1;
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      optionCount = i - 1;
      texts.assign(argv + i + 1, argv + argc);
      break;
    }
  }
  Args args(optionCount, argv + 1);
  if (args.flag("--help") || args.flag("-h")) {
    std::fputs(kUsageText, stdout);
    return kOk;
  }
  // Drawing needs the components: kwx-qt checks and carries out the rest.
  if (args.option("-o") || args.missingValue()) return kwx::cli::runInQt(argc, argv);

  const std::optional<std::string> tipoName = args.option("--tipo");
  const std::optional<std::string> largura = args.option("--largura");
  const bool modulos = args.flag("--modulos");
  args.flag("--legenda");
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' (see --help)");
  if (!tipoName)
    return usageError(kName, "--tipo is required: code128a code128b code128c code39 ean13 ean8 upca i25");
  const std::optional<kwx::TBarCodeTipo> tipo = parseTipo(*tipoName);
  if (!tipo)
    return usageError(kName, "unknown --tipo '" + *tipoName +
                                 "', expected code128a code128b code128c code39 ean13 ean8 upca i25");
  if (largura && !validLargura(*largura))
    return usageError(kName, "--largura '" + *largura + "' is not a whole number from 1 to 100");
  std::vector<std::string> positional = args.rest();
  texts.insert(texts.begin(), positional.begin(), positional.end());
  if (texts.size() != 1)
    return usageError(kName, texts.empty() ? "missing TEXTO (or - to read texts from stdin)"
                                           : "expected one TEXTO, got " + std::to_string(texts.size()));
  if (!modulos) return usageError(kName, "nothing to write: give --modulos or -o FILE");
  return writeModules(*tipo, texts.front());
}

}  // namespace

KWX_COMMAND("barras", "a text as Code 128, Code 39, EAN-13, EAN-8, UPC-A or interleaved 2 of 5", runBarras,
            30)
