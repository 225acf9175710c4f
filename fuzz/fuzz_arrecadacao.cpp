// Both collection layouts driven by any sequence of setter calls. After every
// call the code is made of digits, its general digit and the four fields'
// digits agree with an independent modulus 10 / 11 under the value
// identifier in force, each part keeps its width, and layout 4's tax number
// is either a CPF/CNPJ whose digits check or the rejection text.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <chrono>
#include <string>

#include "arrecadacao/arrecadacao.h"
#include "fuzz_check.h"

namespace {

using namespace std::chrono;
using namespace kwx::fuzz;

// The value identifier decides the modulus for both the general digit and the field digits:
// modulus 11 when UsaModulo11 accepts it, modulus 10 otherwise.
char digit(std::string_view s, char moeda) { return kwx::UsaModulo11(moeda) ? mod11(s, '0') : mod10(s); }

// The code must be the head, then the general digit, then the body. With a three-character head,
// for example, the general digit sits at index 3.
void checkCodigo(const kwx::CodigoArrecadacao& c, std::string_view cabeca, std::string_view corpo,
                 char moeda) {
  const std::string_view code = c.CodigoBarra;
  KWX_FUZZ_CHECK(allDigits(code));
  KWX_FUZZ_CHECK(code.size() == cabeca.size() + 1 + corpo.size());
  KWX_FUZZ_CHECK(code.substr(0, cabeca.size()) == cabeca && code.substr(cabeca.size() + 1) == corpo);
  KWX_FUZZ_CHECK(c.DvGeral.size() == 1 && c.DvGeral[0] == code[cabeca.size()]);
  // The general digit is computed over the code without itself, that is, head followed by body.
  KWX_FUZZ_CHECK(c.DvGeral[0] == digit(std::string(cabeca) + std::string(corpo), moeda));
  for (size_t n = 0; n < 4; ++n) {
    // Four groups of 11 characters at offsets 0, 11, 22 and 33. std::min keeps substr from
    // throwing on a short code; the group is then empty and its field must be only its digit.
    const std::string_view grupo = code.substr(std::min(code.size(), 11 * n), 11);
    KWX_FUZZ_CHECK(c.Campos[n].size() == grupo.size() + 1);
    KWX_FUZZ_CHECK(c.Campos[n].substr(0, grupo.size()) == grupo);
    KWX_FUZZ_CHECK(c.Campos[n].back() == digit(grupo, moeda));
  }
}

// Weights 2, 3, 4… from the rightmost digit. A remainder below 2 gives '0', otherwise 11 minus the
// remainder; a remainder of 5 gives '6'.
char cpfDigit(std::string_view s) {
  int sum = 0, w = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) sum += (*it - '0') * w++;
  const int r = sum % 11;
  return r < 2 ? '0' : char('0' + 11 - r);
}

// Eleven characters are checked as a CPF and fourteen as a CNPJ, each digit computed over
// everything before it; any other length fails.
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

void checkCabeca(const kwx::Arrecadacao& a) {
  // Each head identifier holds at most one character, and a value identifier that is set must
  // equal Moeda.
  KWX_FUZZ_CHECK(a.IDProduto.size() <= 1 && a.IDSegmento.size() <= 1 && a.IDMoeda.size() <= 1);
  KWX_FUZZ_CHECK(a.IDMoeda.empty() || a.IDMoeda[0] == a.Moeda);
  KWX_FUZZ_CHECK(a.Valor.size() >= 11);
}

void check(const kwx::Arrecada4& a) {
  checkCabeca(a);
  KWX_FUZZ_CHECK(a.IDEmpresa.size() == (a.ComCNPJ ? 8u : 4u));
  KWX_FUZZ_CHECK(a.Livre.size() == 21 || a.Livre.size() == 25);
  // The tax number may be empty, the rejection text, or an 11- or 14-digit number whose two last
  // digits check.
  KWX_FUZZ_CHECK(a.CNPJ.empty() || a.CNPJ == kwx::kDigitosInvalidos || taxNumberChecks(a.CNPJ));
  // Layout 4's body is the value, then the company identifier, then the free field.
  checkCodigo(a.Codigo, a.IDProduto + a.IDSegmento + a.IDMoeda, a.Valor + a.IDEmpresa + a.Livre, a.Moeda);
}

void check(const kwx::Arrecada3& a) {
  checkCabeca(a);
  KWX_FUZZ_CHECK(a.IDConvenio.size() <= 4 && a.IDCategoria.size() <= 1 && a.IDEntidade.size() <= 5);
  KWX_FUZZ_CHECK(a.Livre.size() <= 13);
  // Layout 3's body is, in this order, value, agreement, category, entity, year-month and free
  // field.
  checkCodigo(a.Codigo, a.IDProduto + a.IDSegmento + a.IDMoeda,
              a.Valor + a.IDConvenio + a.IDCategoria + a.IDEntidade + a.AnoMes + a.Livre, a.Moeda);
}

// One input assignment: the setter, given the fuzzer's text (or its next bytes).
template <class A>
using Passo = void (*)(A&, FuzzedDataProvider&, const std::string&);

// The head setters both layouts share; as a template, each layout gets its own table of four
// steps.
template <class A>
constexpr std::array<Passo<A>, 4> kCabeca{
    [](A& a, FuzzedDataProvider&, const std::string& s) { a.SetIDProduto(s); },
    [](A& a, FuzzedDataProvider&, const std::string& s) { a.SetIDSegmento(s); },
    [](A& a, FuzzedDataProvider&, const std::string& s) { a.SetIDMoeda(s); },
    [](A& a, FuzzedDataProvider&, const std::string& s) { a.SetValor(s); },
};

// Some steps ignore the string and read their bool or date from further bytes of the input.
const std::array<Passo<kwx::Arrecada4>, 6> kPassos4{
    [](kwx::Arrecada4& a, FuzzedDataProvider&, const std::string& s) { a.SetIDEmpresa(s); },
    [](kwx::Arrecada4& a, FuzzedDataProvider&, const std::string& s) { a.SetLivre(s); },
    [](kwx::Arrecada4& a, FuzzedDataProvider& in, const std::string&) { a.SetComVencto(in.ConsumeBool()); },
    [](kwx::Arrecada4& a, FuzzedDataProvider& in, const std::string&) { a.SetComCNPJ(in.ConsumeBool()); },
    [](kwx::Arrecada4& a, FuzzedDataProvider& in, const std::string&) { a.SetVencto(anyDate(in)); },
    [](kwx::Arrecada4& a, FuzzedDataProvider&, const std::string& s) { a.SetCNPJ(s); },
};

const std::array<Passo<kwx::Arrecada3>, 5> kPassos3{
    [](kwx::Arrecada3& a, FuzzedDataProvider&, const std::string& s) { a.SetIDConvenio(s); },
    [](kwx::Arrecada3& a, FuzzedDataProvider&, const std::string& s) { a.SetIDCategoria(s); },
    [](kwx::Arrecada3& a, FuzzedDataProvider&, const std::string& s) { a.SetIDEntidade(s); },
    [](kwx::Arrecada3& a, FuzzedDataProvider&, const std::string& s) { a.SetAnoMes(s); },
    [](kwx::Arrecada3& a, FuzzedDataProvider&, const std::string& s) { a.SetLivre(s); },
};

// Up to 32 assignments in the fuzzer's order, the head's first in the
// numbering, every invariant checked after each.
template <class A, std::size_t N>
void run(FuzzedDataProvider& in, const std::array<Passo<A>, N>& proprios) {
  // The first check runs on a freshly generated code, before any setter is called.
  A a(anyDate(in));
  a.Gerar44Numeros();
  check(a);
  // Operations 0 to 3 are head steps and the rest index the layout's own table. Layout 4 has 10
  // operations and layout 3 has 9; op 5 in layout 4 is proprios[1], SetLivre.
  constexpr int kTotal = int(kCabeca<A>.size() + N);
  for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
    const auto op = std::size_t(in.ConsumeIntegralInRange<int>(0, kTotal - 1));
    // The string is consumed even when the step ignores it, so the bytes are always read in the
    // same order: operation, string, then whatever the step reads itself.
    const std::string s = in.ConsumeRandomLengthString(80);
    const Passo<A> passo = op < kCabeca<A>.size() ? kCabeca<A>[op] : proprios[op - kCabeca<A>.size()];
    passo(a, in, s);
    check(a);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // The first bool chooses layout 4 or layout 3.
  if (in.ConsumeBool())
    run(in, kPassos4);
  else
    run(in, kPassos3);
  return 0;
}
