// Payment codes of any kind on any text and reference date: the kind follows
// the digit count, both forms are there exactly when the kind is known,
// validity matches every check digit recomputed here and the reason is given
// exactly for an invalid code, and a valid code read in its other form gives
// the same code.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <string>

#include "checkdigit/pagamento.h"
#include "fuzz_check.h"

namespace {

using namespace std::chrono;
using namespace kwx::fuzz;
using kwx::TipoPagamento;

bool sameResult(const kwx::Pagamento& a, const kwx::Pagamento& b) {
  return a.Tipo == b.Tipo && a.Valido == b.Valido && a.Motivo == b.Motivo && a.CodigoBarra == b.CodigoBarra &&
         a.Linha == b.Linha && a.Vencto == b.Vencto;
}

// A bank slip from its 47-digit line: three field digits and the general one.
bool boletoValido(const std::string& l) {
  const std::string corpo =
      l.substr(0, 4) + l.substr(33, 14) + l.substr(4, 5) + l.substr(10, 10) + l.substr(21, 10);
  return l[9] == mod10(l.substr(0, 9)) && l[20] == mod10(l.substr(10, 10)) &&
         l[31] == mod10(l.substr(21, 10)) && l[32] == mod11(corpo, '1');
}

// A collection code from its 48-digit line: product 8, a known value
// identifier and segment, each block's digit and the general one.
bool arrecadacaoValida(const std::string& l) {
  const char moeda = l[2];
  if (l[0] != '8' || moeda < '6' || moeda > '9' || l[1] == '0' || l[1] == '8') return false;
  auto digito = [&](std::string_view s) { return moeda >= '8' ? mod11(s, '0') : mod10(s); };
  std::string codigo;
  for (std::size_t n = 0; n < 4; ++n) {
    const std::string bloco = l.substr(12 * n, 11);
    if (l[12 * n + 11] != digito(bloco)) return false;
    codigo += bloco;
  }
  return codigo[3] == digito(codigo.substr(0, 3) + codigo.substr(4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const kwx::Date hoje{sys_days{days{in.ConsumeIntegralInRange<int>(-719162, 2932896)}}};
  const std::string codigo = in.ConsumeRemainingBytesAsString();

  const kwx::Pagamento r = kwx::LePagamento(codigo, hoje);
  static kwx::Pagamento reused;
  kwx::LePagamento(codigo, hoje, reused);
  KWX_FUZZ_CHECK(sameResult(r, reused));
  KWX_FUZZ_CHECK(r.Valido == r.Motivo.empty());
  KWX_FUZZ_CHECK(r.Vencto.ok());

  const std::string d = digitsOf(codigo);
  const bool arrecadacao = d.size() == 48 || (d.size() == 44 && d[0] == '8');
  const bool boleto = d.size() == 47 || (d.size() == 44 && d[0] != '8');
  KWX_FUZZ_CHECK(r.Boleto() == boleto && r.Arrecadacao() == arrecadacao);
  if (!boleto && !arrecadacao) {
    KWX_FUZZ_CHECK(r.Tipo == TipoPagamento::Nenhum && !r.Valido && r.CodigoBarra.empty() && r.Linha.empty());
    return 0;
  }
  KWX_FUZZ_CHECK(r.CodigoBarra.size() == 44 && allDigits(r.CodigoBarra));
  KWX_FUZZ_CHECK(r.Linha.size() == (boleto ? 47u : 48u) && allDigits(r.Linha));
  KWX_FUZZ_CHECK(d == (d.size() == 44 ? r.CodigoBarra : r.Linha));  // the code read is one of the forms
  KWX_FUZZ_CHECK(r.Valido == (boleto ? boletoValido(r.Linha) : arrecadacaoValida(r.Linha)));

  // A bank slip whose bank code begins with 8 has a barcode that reads as a
  // collection code: the 44 digits alone cannot tell them apart.
  if (r.Valido && !(boleto && r.CodigoBarra[0] == '8')) {
    for (const std::string& forma : {r.CodigoBarra, r.Linha}) {
      const kwx::Pagamento o = kwx::LePagamento(forma, hoje);
      KWX_FUZZ_CHECK(o.Valido && o.CodigoBarra == r.CodigoBarra && o.Linha == r.Linha &&
                     o.Vencto == r.Vencto);
    }
  }
  return 0;
}
