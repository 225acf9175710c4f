// Both collection layouts driven by any sequence of setter calls. After every
// call the code is made of digits, its general digit and the four fields'
// digits agree with an independent modulus 10 / 11 under the value
// identifier in force, each part keeps its width, and layout 4's tax number
// is either a CPF/CNPJ whose digits check or the rejection text.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>

#include "arrecadacao/arrecadacao.h"
#include "fuzz_check.h"

namespace {

using namespace std::chrono;
using namespace kwx::fuzz;

char digit(std::string_view s, char moeda) { return kwx::UsaModulo11(moeda) ? mod11(s, '0') : mod10(s); }

void checkCodigo(const kwx::CodigoArrecadacao& c, std::string_view cabeca, std::string_view corpo,
                 char moeda) {
  const std::string_view code = c.CodigoBarra;
  KWX_FUZZ_CHECK(allDigits(code));
  KWX_FUZZ_CHECK(code.size() == cabeca.size() + 1 + corpo.size());
  KWX_FUZZ_CHECK(code.substr(0, cabeca.size()) == cabeca && code.substr(cabeca.size() + 1) == corpo);
  KWX_FUZZ_CHECK(c.DvGeral.size() == 1 && c.DvGeral[0] == code[cabeca.size()]);
  KWX_FUZZ_CHECK(c.DvGeral[0] == digit(std::string(cabeca) + std::string(corpo), moeda));
  for (size_t n = 0; n < 4; ++n) {
    const std::string_view grupo = code.substr(std::min(code.size(), 11 * n), 11);
    KWX_FUZZ_CHECK(c.Campos[n].size() == grupo.size() + 1);
    KWX_FUZZ_CHECK(c.Campos[n].substr(0, grupo.size()) == grupo);
    KWX_FUZZ_CHECK(c.Campos[n].back() == digit(grupo, moeda));
  }
}

char cpfDigit(std::string_view s) {
  int sum = 0, w = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) sum += (*it - '0') * w++;
  const int r = sum % 11;
  return r < 2 ? '0' : char('0' + 11 - r);
}

bool taxNumberChecks(std::string_view q) {
  if (q.size() == 11) {
    const char a = cpfDigit(q.substr(0, 9));
    return q[9] == a && q[10] == cpfDigit(std::string(q.substr(0, 9)) + a);
  }
  if (q.size() != 14) return false;
  const char a = mod11(q.substr(0, 12), '0');
  return q[12] == a && q[13] == mod11(std::string(q.substr(0, 12)) + a, '0');
}

kwx::Date anyDate(FuzzedDataProvider& in) {
  return kwx::Date{sys_days{days{in.ConsumeIntegralInRange<int>(-719162, 2932896)}}};  // years 1-9999
}

void check(const kwx::Arrecada4& a) {
  KWX_FUZZ_CHECK(a.IDProduto.size() <= 1 && a.IDSegmento.size() <= 1 && a.IDMoeda.size() <= 1);
  KWX_FUZZ_CHECK(a.IDMoeda.empty() || a.IDMoeda[0] == a.Moeda);
  KWX_FUZZ_CHECK(a.Valor.size() >= 11);
  KWX_FUZZ_CHECK(a.IDEmpresa.size() == (a.ComCNPJ ? 8u : 4u));
  KWX_FUZZ_CHECK(a.Livre.size() == 21 || a.Livre.size() == 25);
  KWX_FUZZ_CHECK(a.CNPJ.empty() || a.CNPJ == kwx::kDigitosInvalidos || taxNumberChecks(a.CNPJ));
  checkCodigo(a.Codigo, a.IDProduto + a.IDSegmento + a.IDMoeda, a.Valor + a.IDEmpresa + a.Livre, a.Moeda);
}

void check(const kwx::Arrecada3& a) {
  KWX_FUZZ_CHECK(a.IDProduto.size() <= 1 && a.IDSegmento.size() <= 1 && a.IDMoeda.size() <= 1);
  KWX_FUZZ_CHECK(a.IDMoeda.empty() || a.IDMoeda[0] == a.Moeda);
  KWX_FUZZ_CHECK(a.IDConvenio.size() <= 4 && a.IDCategoria.size() <= 1 && a.IDEntidade.size() <= 5);
  KWX_FUZZ_CHECK(a.Livre.size() <= 13 && a.Valor.size() >= 11);
  checkCodigo(a.Codigo, a.IDProduto + a.IDSegmento + a.IDMoeda,
              a.Valor + a.IDConvenio + a.IDCategoria + a.IDEntidade + a.AnoMes + a.Livre, a.Moeda);
}

void run4(FuzzedDataProvider& in) {
  kwx::Arrecada4 a(anyDate(in));
  a.Gerar44Numeros();
  check(a);
  for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
    const int op = in.ConsumeIntegralInRange<int>(0, 9);
    const std::string s = in.ConsumeRandomLengthString(80);
    switch (op) {
      case 0:
        a.SetIDProduto(s);
        break;
      case 1:
        a.SetIDSegmento(s);
        break;
      case 2:
        a.SetIDMoeda(s);
        break;
      case 3:
        a.SetValor(s);
        break;
      case 4:
        a.SetIDEmpresa(s);
        break;
      case 5:
        a.SetLivre(s);
        break;
      case 6:
        a.SetComVencto(in.ConsumeBool());
        break;
      case 7:
        a.SetComCNPJ(in.ConsumeBool());
        break;
      case 8:
        a.SetVencto(anyDate(in));
        break;
      case 9:
        a.SetCNPJ(s);
        break;
    }
    check(a);
  }
}

void run3(FuzzedDataProvider& in) {
  kwx::Arrecada3 a(anyDate(in));
  a.Gerar44Numeros();
  check(a);
  for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
    const int op = in.ConsumeIntegralInRange<int>(0, 8);
    const std::string s = in.ConsumeRandomLengthString(80);
    switch (op) {
      case 0:
        a.SetIDProduto(s);
        break;
      case 1:
        a.SetIDSegmento(s);
        break;
      case 2:
        a.SetIDMoeda(s);
        break;
      case 3:
        a.SetValor(s);
        break;
      case 4:
        a.SetIDConvenio(s);
        break;
      case 5:
        a.SetIDCategoria(s);
        break;
      case 6:
        a.SetIDEntidade(s);
        break;
      case 7:
        a.SetAnoMes(s);
        break;
      case 8:
        a.SetLivre(s);
        break;
    }
    check(a);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool())
    run4(in);
  else
    run3(in);
  return 0;
}
