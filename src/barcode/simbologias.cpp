/*
 * Keeps a single constant table with one row per barcode type: its key, name, sample text and
 * functions for the module string and the drawing. It answers lookups by type, number and key by
 * linear search, returning null or nullopt on no match.
 */
#include "barcode/simbologias.h"

#include <array>

#include "barcode/code128.h"
#include "barcode/code39.h"
#include "barcode/ean.h"
#include "barcode/i25.h"

namespace kwx {

namespace {

// Adapters that fix the Code 128 character set as a template argument, so each table row can hold
// a plain function pointer.
template <char conjunto>
std::string modulos128(std::string_view t) {
  return MontaBarras128(t, conjunto).modulos;
}
template <char conjunto>
int desenho128(Canvas& c, const BarCodeProps& p) {
  return CriaBarras128(c, p, conjunto);
}
// Keeps only the module string from an EAN or UPC build, matching the table's module-string
// function type.
template <BarrasEAN (*monta)(std::string_view)>
std::string modulosEAN(std::string_view t) {
  return monta(t).modulos;
}

constexpr std::array<Simbologia, 8> kSimbologias{{
    {btCode128A, "code128a", "Code 128 A", 'P', false, "KWX-128", modulos128<'A'>, desenho128<'A'>},
    {btCode128B, "code128b", "Code 128 B", 'P', false, "Pacote kwx", modulos128<'B'>, desenho128<'B'>},
    {btCode128C, "code128c", "Code 128 C", 'P', false, "20261212", modulos128<'C'>, desenho128<'C'>},
    {btCode39, "code39", "Code 39", 'P', false, "KWX-39", MontaBarras39, CriaBarras39},
    {btCodeEAN13, "ean13", "EAN-13", '1', true, "789786260021", modulosEAN<MontaBarrasEAN13>, CriaBarrasEAN13},
    {btCodeEAN8, "ean8", "EAN-8", '1', false, "1234567", modulosEAN<MontaBarrasEAN8>, CriaBarrasEAN8},
    {btCodeUPCA, "upca", "UPC-A", '1', true, "03600029145", modulosEAN<MontaBarrasUPCA>, CriaBarrasUPCA},
    {btCode2e5I, "i25", "2 de 5 intercalado", 'P', false, "12345678", PretoBrancoI25, CriaBarrasI25},
}};

// Each enumerator has exactly one row.
constexpr bool umaLinhaPorTipo() {
  // Each value from btCode128A to btCodeUPCA must match exactly one row, and the table size must
  // equal that count, so a missing or duplicated row stops compilation.
  for (int t = btCode128A; t <= btCodeUPCA; ++t) {
    int linhas = 0;
    for (const Simbologia& s : kSimbologias) linhas += s.tipo == t;
    if (linhas != 1) return false;
  }
  return kSimbologias.size() == btCodeUPCA + 1;
}
static_assert(umaLinhaPorTipo(), "every TBarCodeTipo needs exactly one row");

}  // namespace

std::span<const Simbologia> Simbologias() noexcept { return kSimbologias; }

const Simbologia* InfoSimbologia(TBarCodeTipo tipo) noexcept {
  for (const Simbologia& s : kSimbologias)
    if (s.tipo == tipo) return &s;
  return nullptr;
}

// Takes a plain number, so a stored or cast value can be looked up directly. A number with no row
// returns nullptr.
const Simbologia* SimbologiaPorNumero(long long numero) noexcept {
  for (const Simbologia& s : kSimbologias)
    if (s.tipo == numero) return &s;
  return nullptr;
}

std::optional<TBarCodeTipo> SimbologiaPorChave(std::string_view chave) noexcept {
  for (const Simbologia& s : kSimbologias)
    if (s.chave == chave) return s.tipo;
  return std::nullopt;
}

// Joins the keys in table order, with the separator only between them: ", " gives "code128a,
// code128b, …".
std::string ChavesSimbologias(std::string_view separador) {
  std::string chaves;
  for (const Simbologia& s : kSimbologias) {
    if (!chaves.empty()) chaves += separador;
    chaves += s.chave;
  }
  return chaves;
}

}  // namespace kwx
