/*
 * Holds a constexpr table of nine symbologies, each row tying a type to its key, name, bar module,
 * sample text and three function pointers: module writer, canvas drawer and read-back text. Small
 * templates adapt the Code 128 and EAN builders to those pointer signatures. Lookups scan the rows
 * linearly, and MudancaTexto and AlturaPadraoMm build on InfoSimbologia.
 */
#include "barcode/simbologias.h"

#include <algorithm>
#include <array>

#include "barcode/code128.h"
#include "barcode/code39.h"
#include "barcode/ean.h"
#include "barcode/i25.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

// The character argument is passed straight to MontaBarras128 and CriaBarras128, so one builder
// fills a row's pointer slots for each set.
template <char conjunto>
std::string modulos128(std::string_view t) {
  return MontaBarras128(t, conjunto).modulos;
}
template <char conjunto>
int desenho128(Canvas& c, const BarCodeProps& p) {
  return CriaBarras128(c, p, conjunto);
}
template <BarrasEAN (*monta)(std::string_view)>
std::string modulosEAN(std::string_view t) {
  return monta(t).modulos;
}

// Code 128 A and B carry every byte up to 126 (control codes and the other
// set's letters behind SHIFT); set C and interleaved 2 of 5 carry digits, the
// latter with a leading zero for an odd count.
std::string lido128(std::string_view t) {
  std::string r;
  for (char c : t)
    if (static_cast<unsigned char>(c) <= 126) r += c;
  return r;
}
std::string lidoDigitos(std::string_view t) { return SomenteNumeros(t); }
std::string lidoI25(std::string_view t) {
  std::string d = SomenteNumeros(t);
  if (d.size() % 2 != 0) d.insert(d.begin(), '0');
  return d;
}
// Code 39 carries capitals for small letters and skips what it has no
// character for, its start and stop '*' included.
std::string lido39(std::string_view t) {
  std::string r;
  for (char c : t) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // A one-character PretoBranco39 call tests whether Code 39 has a pattern for c; an empty
    // result drops it.
    if (c != '*' && !PretoBranco39(std::string_view(&c, 1)).empty()) r += c;
  }
  return r;
}
template <BarrasEAN (*monta)(std::string_view)>
std::string lidoEAN(std::string_view t) {
  BarrasEAN b = monta(t);
  // The builder's check digit is appended, so EAN-8 "1234567" reads back with an eighth digit.
  return b.dados + b.digito;
}

constexpr std::array<Simbologia, 9> kSimbologias{{
    {btCode128A, "code128a", "Code 128 A", 'P', false, "KWX-128", modulos128<'A'>, desenho128<'A'>, lido128},
    {btCode128B, "code128b", "Code 128 B", 'P', false, "Pacote kwx", modulos128<'B'>, desenho128<'B'>,
     lido128},
    {btCode128C, "code128c", "Code 128 C", 'P', false, "20261212", modulos128<'C'>, desenho128<'C'>,
     lidoDigitos},
    {btCode128, "code128", "Code 128", 'P', false, "NF-e 35260711222333", modulos128<'X'>, desenho128<'X'>,
     lido128},
    {btCode39, "code39", "Code 39", 'P', false, "KWX-39", MontaBarras39, CriaBarras39, lido39},
    {btCodeEAN13, "ean13", "EAN-13", '1', true, "789786260021", modulosEAN<MontaBarrasEAN13>, CriaBarrasEAN13,
     lidoEAN<MontaBarrasEAN13>},
    {btCodeEAN8, "ean8", "EAN-8", '1', false, "1234567", modulosEAN<MontaBarrasEAN8>, CriaBarrasEAN8,
     lidoEAN<MontaBarrasEAN8>},
    {btCodeUPCA, "upca", "UPC-A", '1', true, "03600029145", modulosEAN<MontaBarrasUPCA>, CriaBarrasUPCA,
     lidoEAN<MontaBarrasUPCA>},
    {btCode2e5I, "i25", "2 de 5 intercalado", 'P', false, "12345678", PretoBrancoI25, CriaBarrasI25, lidoI25},
}};

// Each enumerator has exactly one row.
constexpr bool umaLinhaPorTipo() {
  // Every type from btCode128A to btCode128 must match exactly one row, and the size check rules
  // out extra rows.
  for (int t = btCode128A; t <= btCode128; ++t) {
    int linhas = 0;
    for (const Simbologia& s : kSimbologias) linhas += s.tipo == t;
    if (linhas != 1) return false;
  }
  return kSimbologias.size() == btCode128 + 1;
}
static_assert(umaLinhaPorTipo(), "every TBarCodeTipo needs exactly one row");

}  // namespace

std::span<const Simbologia> Simbologias() noexcept { return kSimbologias; }

const Simbologia* InfoSimbologia(TBarCodeTipo tipo) noexcept {
  for (const Simbologia& s : kSimbologias)
    if (s.tipo == tipo) return &s;
  return nullptr;
}

const Simbologia* SimbologiaPorNumero(long long numero) noexcept {
  // The enum is compared as a number, so a value outside the enumeration matches no row instead of
  // being cast to TBarCodeTipo.
  for (const Simbologia& s : kSimbologias)
    if (s.tipo == numero) return &s;
  return nullptr;
}

std::optional<TBarCodeTipo> SimbologiaPorChave(std::string_view chave) noexcept {
  for (const Simbologia& s : kSimbologias)
    if (s.chave == chave) return s.tipo;
  return std::nullopt;
}

std::optional<std::string> MudancaTexto(TBarCodeTipo tipo, std::string_view texto) {
  const Simbologia* s = InfoSimbologia(tipo);
  if (!s) return std::nullopt;
  std::string lido = s->textoLido(texto);
  // EAN-13 "789786260021" reads back as those 12 digits plus one, which counts as no change.
  const bool digitoAcrescentado = lido.size() == texto.size() + 1 && lido.starts_with(texto);
  if (lido == texto || digitoAcrescentado) return std::nullopt;
  return lido;
}

double AlturaPadraoMm(TBarCodeTipo tipo, std::size_t modulos, double moduloMm) noexcept {
  const Simbologia* s = InfoSimbologia(tipo);
  // Rows whose bar module is '1' (EAN and UPC) scale 22.85 mm per 0.33 mm module, so 0.5 mm
  // modules give about 34.6 mm.
  if (s && s->barra == '1') return moduloMm * 22.85 / 0.33;
  // For example, 100 modules of 0.25 mm give 0.15 × 25 = 3.75 mm, which is raised to the 6.35 mm
  // floor.
  return std::max(6.35, 0.15 * double(modulos) * moduloMm);
}

std::string ChavesSimbologias(std::string_view separador) {
  std::string chaves;
  for (const Simbologia& s : kSimbologias) {
    if (!chaves.empty()) chaves += separador;
    chaves += s.chave;
  }
  return chaves;
}

}  // namespace kwx
