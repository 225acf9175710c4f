// The check-digit calculator on any text, for every kind and any expected
// length: the filter keeps what it promises, the results are digits, reusing
// a result changes nothing, CPF, CNPJ and cards agree with independent
// checks, a valid number stops being valid when its last check digit is
// changed, CEP and plates take exactly their shapes, a plate converts both
// ways, and the reason and the mask of every kind, the state registrations and
// the documents after them included, are defined for any text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "checkdigit/documents.h"
#include "fuzz_check.h"

namespace {

using kwx::TdvTipo;
using namespace kwx::fuzz;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool kept(TdvTipo tipo, char c) {
  if (tipo == TdvTipo::dvCNPJ || tipo == TdvTipo::dvPlaca || tipo == TdvTipo::dvNFe)
    return isDigit(c) || isLetter(c);
  return isDigit(c);
}

// The kinds read whole keep one character past Tamanho, and SP a leading P.
std::string filter(TdvTipo tipo, std::string_view s, std::int32_t tamanho) {
  const kwx::FiltroDV f = kwx::InfoTipoDV(tipo).filtro;
  const std::int64_t limit = kwx::LidoInteiro(f) && tamanho >= 1 ? std::int64_t(tamanho) + 1 : tamanho;
  std::string out;
  for (char c : s) {
    if (std::int64_t(out.size()) >= limit) break;
    if (kept(tipo, c)) out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  if (f == kwx::FiltroDV::InscricaoRural && tamanho >= 1) {
    for (char c : s) {
      if (!isDigit(c) && !isLetter(c)) continue;
      if (c == 'P' || c == 'p') out.insert(out.begin(), 'P');
      break;
    }
  }
  return out;
}

bool luhn(std::string_view d) {
  int sum = 0;
  bool dbl = false;
  for (auto it = d.rbegin(); it != d.rend(); ++it) {
    int v = *it - '0';
    if (dbl) v = v * 2 > 9 ? v * 2 - 9 : v * 2;
    sum += v;
    dbl = !dbl;
  }
  return sum % 10 == 0;
}

// CPF: weights 2, 3, 4 ... rising from the right.
char cpfDigit(std::string_view s) {
  int sum = 0, w = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) sum += (*it - '0') * w++;
  const int r = sum % 11;
  return r < 2 ? '0' : char('0' + 11 - r);
}

bool sameResult(const kwx::ResultadoDV& a, const kwx::ResultadoDV& b) {
  return a.Dados == b.Dados && a.Dv1 == b.Dv1 && a.Dv2 == b.Dv2 && a.Dv3 == b.Dv3 && a.Dv4 == b.Dv4 &&
         a.Tamanho == b.Tamanho && a.Valido == b.Valido;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto tipo = static_cast<TdvTipo>(in.ConsumeIntegralInRange<int>(0, int(kwx::TiposDV().size()) - 1));
  // Mostly the kind's own length; sometimes any length, negative ones included.
  const std::int32_t tamanho =
      in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(-5, 80) : kwx::TamanhoDV(tipo);
  const std::string valor = in.ConsumeRemainingBytesAsString();

  const kwx::ResultadoDV r = kwx::CalculaDV(tipo, valor, tamanho);
  KWX_FUZZ_CHECK(r.Dados == filter(tipo, valor, tamanho));
  KWX_FUZZ_CHECK(r.Dados == kwx::FiltraDados(tipo, valor, tamanho));
  KWX_FUZZ_CHECK(r.Tamanho == tamanho);
  for (char dv : {r.Dv1, r.Dv2, r.Dv3, r.Dv4}) KWX_FUZZ_CHECK(isDigit(dv));

  // A result reused across inputs holds exactly what a fresh one would.
  static kwx::ResultadoDV reused;
  kwx::CalculaDV(tipo, valor, tamanho, reused);
  KWX_FUZZ_CHECK(sameResult(reused, r));

  // The filter is idempotent: the kept characters give the same result.
  KWX_FUZZ_CHECK(sameResult(kwx::CalculaDV(tipo, r.Dados, tamanho), r));

  if (tamanho == kwx::TamanhoDV(tipo)) {
    const std::string_view d = r.Dados;
    const bool full = std::int32_t(d.size()) == tamanho;
    switch (tipo) {
      case TdvTipo::dvCPF:
        if (full) {
          const char dv1 = cpfDigit(d.substr(0, 9));
          const char dv2 = cpfDigit(std::string(d.substr(0, 9)) + dv1);
          KWX_FUZZ_CHECK(r.Valido == (d[9] == dv1 && d[10] == dv2));
        }
        break;
      case TdvTipo::dvCNPJ:
        if (full) {
          const char dv1 = mod11(d.substr(0, 12), '0');
          const char dv2 = mod11(std::string(d.substr(0, 12)) + dv1, '0');
          KWX_FUZZ_CHECK(r.Valido == (d[12] == dv1 && d[13] == dv2));
        }
        break;
      case TdvTipo::dvNFe:
        if (r.Valido) KWX_FUZZ_CHECK(d.size() == 44 && d[43] == mod11(d.substr(0, 43), '0'));
        break;
      case TdvTipo::dvAmex:
      case TdvTipo::dvVisa:
      case TdvTipo::dvMasterCard:
        KWX_FUZZ_CHECK(r.Valido == (!d.empty() && d[0] == kwx::PrefixoCartao(tipo) && luhn(d)));
        break;
      case TdvTipo::dvCEP:
        KWX_FUZZ_CHECK(r.Valido == (d.size() == 8));
        break;
      case TdvTipo::dvPlaca:
        KWX_FUZZ_CHECK(r.Valido == (d.size() == 7 && isLetter(d[0]) && isLetter(d[1]) && isLetter(d[2]) &&
                                    isDigit(d[3]) && isDigit(d[5]) && isDigit(d[6])));
        if (r.Valido) {
          KWX_FUZZ_CHECK(kwx::PlacaMercosul(d).size() == 7 && isLetter(kwx::PlacaMercosul(d)[4]));
          KWX_FUZZ_CHECK(kwx::PlacaAntiga(kwx::PlacaMercosul(kwx::PlacaAntiga(d))) == kwx::PlacaAntiga(d));
        }
        break;
      default:
        break;
    }
  }

  // A reason exactly when invalid; the mask keeps every character read.
  KWX_FUZZ_CHECK(kwx::MotivoDV(tipo, r).empty() == r.Valido);
  const kwx::ResultadoDV padrao = kwx::CalculaDV(tipo, valor);
  KWX_FUZZ_CHECK(kwx::FormataDV(tipo, valor).size() >= padrao.Dados.size());

  // Every kind with a check digit detects a wrong last one (cards through Luhn).
  const kwx::PosicoesDV pos = kwx::PosicoesDosDV(tipo, r);
  if (r.Valido && (pos.quantos || kwx::PrefixoCartao(tipo))) {
    const std::int64_t p = pos.quantos ? pos.posicao[pos.quantos - 1] : std::int64_t(r.Dados.size());
    if (p >= 1 && p <= std::int64_t(r.Dados.size()) && isDigit(r.Dados[size_t(p - 1)])) {
      std::string changed = r.Dados;
      char& c = changed[size_t(p - 1)];
      c = c == '9' ? '0' : char(c + 1);
      KWX_FUZZ_CHECK(!kwx::CalculaDV(tipo, changed, tamanho).Valido);
    }
  }
  return 0;
}
