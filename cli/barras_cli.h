// kwx barras: the options, the module strings and the drawings, of the
// linear symbologies and of the QR Code.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "barcode/barcodetipo.h"
#include "cli.h"
#include "pix/qrdesenho.h"

namespace kwx::cli::barras {

inline constexpr const char* kName = "barras";
// --tipo's name of the QR Code, listed after the linear symbologies: it is no
// TBarCodeTipo, since the barcode components draw linear symbols only.
inline constexpr std::string_view kQrCode = "qrcode";

// The command's --help text.
std::string usageText();

struct Options {
  TBarCodeTipo tipo = btCode128A;
  bool qrcode = false;  // --tipo qrcode: a QR Code at `nivel`, not `tipo`
  NivelQr nivel = NivelQr::M;
  std::string texto;  // "-": one text per line from stdin
  bool modulos = false;
  std::optional<std::string> saida;  // -o: the file, or the pattern of the files
  bool legenda = false;
  int largura = 1;      // module width in pixels; a QR Code's module side
  int altura = 50;      // bar height, in module widths
  std::string formato;  // with -o -: png, svg or pdf
  bool toStdout() const { return saida && *saida == "-"; }
  bool estrito = false;  // a text the symbol would carry changed is an error
  bool batch() const { return texto == "-"; }
};

// Reads the arguments (argv[0] is the subcommand). Returns the exit status
// when the command ends here (--help, or a usage error already reported);
// nullopt when `out` holds what to do.
std::optional<int> parse(int argc, char** argv, Options& out);

// --modulos: one module string per text, each followed by a newline.
int writeModules(const Options& o);

// How the symbol changes a text: "'abc': ean13 carries '0000000000000'";
// empty when it carries the text as given.
std::string mudanca(const Options& o, std::string_view texto);

// A single text's change, said on stderr before it is drawn: the exit status
// when --estrito refuses it, nullopt to go on.
std::optional<int> avisaMudanca(const Options& o);

// The changed texts of a batch, shared by its threads: each is counted, and
// the first one is said once the batch ends.
class Mudancas {
 public:
  explicit Mudancas(const Options& o) : o_(o) {}
  // Line n's change (empty when none), counted.
  std::string registra(long n, std::string_view texto);
  // One line on stderr when any text was changed.
  void relata() const;

 private:
  const Options& o_;
  std::mutex m_;
  long total_ = 0, primeira_ = 0;
  std::string mensagem_;
};

// -o: the symbol of each text drawn to its file, or to stdout; the exit status.
int draw(const Options& o);

// The symbol of `texto` as the bytes of a file of `type` (drawingType); empty,
// with the reason in `error`, when it cannot be drawn.
std::string drawing(const Options& o, std::string_view type, std::string_view texto, std::string& error);

// The type of drawing -o asks for: "png", "svg" or "pdf", empty for a file of
// any other type.
std::string drawingTypeOf(const Options& o);

// "kwx barras: line N: message\n".
std::string lineError(long n, std::string_view message);

}  // namespace kwx::cli::barras
