// Bank-slip decoding on any text and reference date: the barcode is there
// exactly for 47 digits and carries the line's pieces with a general digit an
// independent modulus 11 agrees with, validity matches the four check digits
// recomputed here, and the due date is a real date on the factor's cycle.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdlib>

#include "checkdigit/boleto.h"
#include "fuzz_check.h"

namespace {

using namespace std::chrono;
using namespace kwx::fuzz;

constexpr sys_days kFator1000{year{2000} / July / 3};

bool sameResult(const kwx::ResultadoBoleto& a, const kwx::ResultadoBoleto& b) {
  return a.Valido == b.Valido && a.Valor == b.Valor && a.Vencto == b.Vencto && a.Digito1 == b.Digito1 &&
         a.Digito2 == b.Digito2 && a.Digito3 == b.Digito3 && a.DVGeral == b.DVGeral &&
         a.CodigoBarra == b.CodigoBarra;
}

void checkFator(int fator, kwx::Date hoje) {
  const kwx::Date v = kwx::VenctoFator(fator, hoje);
  KWX_FUZZ_CHECK(v.ok());
  const sys_days d{v};
  if (fator < 1000) {
    KWX_FUZZ_CHECK(d == sys_days{kwx::kDataBaseBoleto} + days{fator});
    return;
  }
  const auto offset = (d - kFator1000).count() - (fator - 1000);
  KWX_FUZZ_CHECK(offset % 9000 == 0);
  // The factor started on 2000-07-03, so the candidates are that day plus
  // (f - 1000) + 9000k, k >= 0. One inside the payment window is chosen;
  // otherwise the nearest (the earlier on a tie).
  const long long h = sys_days{hoje}.time_since_epoch().count();
  const long long first = kFator1000.time_since_epoch().count() + (fator - 1000);
  const long long chosen = d.time_since_epoch().count();
  KWX_FUZZ_CHECK(chosen >= first);
  bool anyInside = false;
  long long nearest = first;
  for (long long c = first; c <= h + 5500 + 9000; c += 9000) {
    anyInside = anyInside || (c >= h - 3000 && c <= h + 5500);
    if (std::llabs(c - h) < std::llabs(nearest - h)) nearest = c;
  }
  if (anyInside)
    KWX_FUZZ_CHECK(chosen >= h - 3000 && chosen <= h + 5500);
  else
    KWX_FUZZ_CHECK(chosen == nearest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Reference dates from year 1 to 9999.
  const kwx::Date hoje{sys_days{days{in.ConsumeIntegralInRange<int>(-719162, 2932896)}}};
  const int fator = in.ConsumeIntegralInRange<int>(0, 9999);
  const std::int32_t limite = in.ConsumeIntegralInRange<std::int32_t>(-2, 60);
  const std::string linha = in.ConsumeRemainingBytesAsString();

  checkFator(fator, hoje);

  const kwx::ResultadoBoleto r = kwx::DecodificaBoleto(linha, hoje);
  static kwx::ResultadoBoleto reused;
  kwx::DecodificaBoleto(linha, hoje, reused);
  KWX_FUZZ_CHECK(sameResult(r, reused));
  KWX_FUZZ_CHECK(r.Vencto.ok());
  KWX_FUZZ_CHECK(r.Valido == kwx::ValidaLinha1(linha));

  const std::string d = digitsOf(linha);
  if (d.size() != kwx::kDigitosLinha) {
    KWX_FUZZ_CHECK(!r.Valido && r.Valor == 0 && r.CodigoBarra.empty());
    KWX_FUZZ_CHECK(r.Vencto == kwx::kDataBaseBoleto);
    for (auto s : {r.Digito1, r.Digito2, r.Digito3, r.DVGeral}) KWX_FUZZ_CHECK(s == kwx::kTamanhoInvalido);
  } else {
    // The barcode: line 1-4, general digit, 34-47, 5-9, 11-20, 22-31.
    const std::string corpo =
        d.substr(0, 4) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) + d.substr(21, 10);
    const char geral = mod11(corpo, '1');
    KWX_FUZZ_CHECK(r.CodigoBarra == corpo.substr(0, 4) + geral + corpo.substr(4));
    const char dv1 = mod10(d.substr(0, 9)), dv2 = mod10(d.substr(10, 10)), dv3 = mod10(d.substr(21, 10));
    KWX_FUZZ_CHECK(r.Digito1 == std::string(1, dv1) && r.Digito2 == std::string(1, dv2) &&
                   r.Digito3 == std::string(1, dv3) && r.DVGeral == std::string(1, geral));
    KWX_FUZZ_CHECK(r.Valido == (d[9] == dv1 && d[20] == dv2 && d[31] == dv3 && d[32] == geral));
    // An invalid line yields no amount and no due date.
    KWX_FUZZ_CHECK(r.Valor == (r.Valido ? std::stoll(d.substr(37, 10)) : 0));
    KWX_FUZZ_CHECK(r.Valor == 0 || r.Valor == kwx::GerarValor(linha));
    KWX_FUZZ_CHECK(r.Vencto ==
                   (r.Valido ? kwx::VenctoFator(std::stoi(d.substr(33, 4)), hoje) : kwx::kDataBaseBoleto));
  }

  const std::string barra = kwx::GerarBarra(linha, limite);
  KWX_FUZZ_CHECK(barra.size() <= kwx::kDigitosBarra && allDigits(barra));
  return 0;
}
