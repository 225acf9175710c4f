// Check digits: each modulus rule, every kind of the calculator, the
// bank-slip line and payment codes of every kind. Each benchmark checks its
// answer once, then times it.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "checkdigit/boleto.h"
#include "checkdigit/documents.h"
#include "checkdigit/modulo.h"
#include "checkdigit/pagamento.h"

namespace {

using kwx::TdvTipo;
using namespace std::chrono;

// The same 47-digit bank-slip line twice: bare digits, and grouped with dots and blanks as it is
// printed. Both BM_DecodificaBoleto captures therefore face the same check and must decode to one
// result.
constexpr std::string_view kLinha = "99994000061234500000900000987651510000000012345";
constexpr std::string_view kLinhaAgrupada = "99994.00006 12345.000009 00000.987651 5 10000000012345";
// A fixed today, so any due date checked below does not depend on the day the benchmark runs.
constexpr kwx::Date kHoje{year{2026}, December, day{12}};

// One rule over one body and the digit it must give.
struct Regra {
  const char* nome;
  // Any of the kwx modulus functions: body digits in, one check-digit character out.
  char (*modulo)(std::string_view) noexcept;
  std::string_view corpo;
  char digito;
};

// Each body comes from another sample. Modulo10 over the first nine digits of kLinha gives its
// tenth digit, '6'. Modulo11Boleto's body is the decoded barcode with its fifth digit removed, and
// '5' is that digit. Modulo11CPF, IERJ and IESP give the digit that follows the body in the CPF,
// RJ and SP samples below. Modulo11 and Modulo11CGC share one body and must both give '8'.
constexpr std::array<Regra, 7> kRegras = {{
    {"Modulo10", kwx::Modulo10, "999940000", '6'},
    {"Modulo11", kwx::Modulo11, "112223330001", '8'},
    {"Modulo11Boleto", kwx::Modulo11Boleto, "9999100000000123454000012345000000000098765", '5'},
    {"Modulo11CPF", kwx::Modulo11CPF, "123456789", '0'},
    {"Modulo11IERJ", kwx::Modulo11IERJ, "1234567", '4'},
    {"Modulo11IESP", kwx::Modulo11IESP, "12345678", '5'},
    {"Modulo11CGC", kwx::Modulo11CGC, "112223330001", '8'},
}};

void BM_Modulo(benchmark::State& state, const Regra& r) {
  // A rule whose result differs is rejected before any timing.
  if (r.modulo(r.corpo) != r.digito) return state.SkipWithError("wrong check digit");
  for (auto _ : state) {
    std::string_view corpo = r.corpo;
    // The body is copied and passed through DoNotOptimize each pass so the compiler cannot fold
    // the call on a constant body.
    benchmark::DoNotOptimize(corpo);
    benchmark::DoNotOptimize(r.modulo(corpo));
  }
  state.SetItemsProcessed(state.iterations());
  // Bytes counted are the body's length only, without the check digit.
  state.SetBytesProcessed(state.iterations() * std::int64_t(r.corpo.size()));
}

// Both CPF digits in one pass, as the calculator computes them.
void BM_Modulo11CPFDuplo(benchmark::State& state) {
  constexpr std::string_view kCorpo = "123456789";
  const kwx::DoisDV dv = kwx::Modulo11CPFDuplo(kCorpo);
  // Both digits must match the last two of the CPF sample 123.456.789-09, whose body is kCorpo.
  if (dv.dv1 != '0' || dv.dv2 != '9') return state.SkipWithError("wrong check digits");
  for (auto _ : state) {
    std::string_view corpo = kCorpo;
    benchmark::DoNotOptimize(corpo);
    benchmark::DoNotOptimize(kwx::Modulo11CPFDuplo(corpo));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * std::int64_t(kCorpo.size()));
}
BENCHMARK(BM_Modulo11CPFDuplo);

void BM_ValidaCartoes(benchmark::State& state) {
  // The same number as the MasterCard sample in kAmostras, blanks included.
  constexpr std::string_view kCartao = "5555 5555 5555 4444";
  if (!kwx::ValidaCartoes(kCartao)) return state.SkipWithError("Luhn test failed");
  for (auto _ : state) {
    std::string_view s = kCartao;
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(kwx::ValidaCartoes(s));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidaCartoes);

// A valid number of each kind, typed as a person would.
struct Amostra {
  TdvTipo tipo;
  std::string_view valor;
};

// Thirteen kinds, each written with its usual punctuation. The three field kinds take the first
// three grouped fields of kLinhaAgrupada.
constexpr std::array<Amostra, 13> kAmostras = {{
    {TdvTipo::dvCPF, "123.456.789-09"},
    {TdvTipo::dvCNPJ, "11.222.333/0001-81"},
    {TdvTipo::dvBoletoGeral, kLinhaAgrupada},
    {TdvTipo::dvBoletoCampo1, "99994.00006"},
    {TdvTipo::dvBoletoCampo2, "12345.000009"},
    {TdvTipo::dvBoletoCampo3, "00000.987651"},
    {TdvTipo::dvArrecadacao, "12345678901-5"},
    {TdvTipo::dvPIS, "12345678900"},
    {TdvTipo::dvIE_RJ, "12345674"},
    {TdvTipo::dvIE_SP, "123456785016"},
    {TdvTipo::dvAmex, "3782 822463 10005"},
    {TdvTipo::dvVisa, "4111 1111 1111 1111"},
    {TdvTipo::dvMasterCard, "5555 5555 5555 4444"},
}};

// A published example of every state registration, as the state writes it.
constexpr std::array<Amostra, 27> kInscricoes = {{
    {TdvTipo::dvIE_AC, "01.004.823/001-12"},  {TdvTipo::dvIE_AL, "24.000.004-8"},
    {TdvTipo::dvIE_AP, "03.012.345-9"},       {TdvTipo::dvIE_AM, "04.104.862-8"},
    {TdvTipo::dvIE_BA, "1234567-48"},         {TdvTipo::dvIE_CE, "06.000.001-5"},
    {TdvTipo::dvIE_DF, "07.597.130/002-14"},  {TdvTipo::dvIE_ES, "082.223.54-8"},
    {TdvTipo::dvIE_GO, "10.987.654-7"},       {TdvTipo::dvIE_MA, "12.000.038-5"},
    {TdvTipo::dvIE_MT, "0013015257-9"},       {TdvTipo::dvIE_MS, "28.071.810-1"},
    {TdvTipo::dvIE_MG, "062.307.904/0081"},   {TdvTipo::dvIE_PA, "15.002.934-9"},
    {TdvTipo::dvIE_PB, "16.000.001-7"},       {TdvTipo::dvIE_PR, "123.45678-50"},
    {TdvTipo::dvIE_PE, "18.1.001.0000004-9"}, {TdvTipo::dvIE_PI, "19.301.656-7"},
    {TdvTipo::dvIE_RJ, "78.045.30-2"},        {TdvTipo::dvIE_RN, "20.0.040.040-0"},
    {TdvTipo::dvIE_RS, "224/3658792"},        {TdvTipo::dvIE_RO, "0000000062521-3"},
    {TdvTipo::dvIE_RR, "24001340-7"},         {TdvTipo::dvIE_SC, "251.040.852"},
    {TdvTipo::dvIE_SP, "P-01100424.3/002"},   {TdvTipo::dvIE_SE, "27123456-3"},
    {TdvTipo::dvIE_TO, "29 01 022783 6"},
}};

// A published example of each document after the state registrations.
constexpr std::array<Amostra, 9> kOutros = {{
    {TdvTipo::dvCNH, "69044271146"},
    {TdvTipo::dvRENAVAM, "13824652268"},
    {TdvTipo::dvTitulo, "1023 8501 0671"},
    {TdvTipo::dvCNS, "157 2679 3798 0018"},
    {TdvTipo::dvCAEPF, "411.422.600/001-01"},
    {TdvTipo::dvCEI, "52.601.81590/00"},
    {TdvTipo::dvCNO, "39.099.60308/04"},
    {TdvTipo::dvCEP, "02998-050"},
    {TdvTipo::dvPlaca, "ABC-1C34"},
}};

// The calculator as a batch run uses it: one result reused for every number.
void BM_CalculaDV(benchmark::State& state, const Amostra& a) {
  // The expected length of the kind is looked up once, outside the timed loop, and passed to every
  // call.
  const std::int32_t tamanho = kwx::TamanhoDV(a.tipo);
  kwx::ResultadoDV r;
  // One ResultadoDV is written by every call: first for the validity check, then on each timed
  // pass. No result is built per number.
  kwx::CalculaDV(a.tipo, a.valor, tamanho, r);
  if (!r.Valido) return state.SkipWithError("sample is not valid");
  for (auto _ : state) {
    std::string_view valor = a.valor;
    benchmark::DoNotOptimize(valor);
    kwx::CalculaDV(a.tipo, valor, tamanho, r);
    benchmark::DoNotOptimize(r.Valido);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * std::int64_t(a.valor.size()));
}

void BM_DecodificaBoleto(benchmark::State& state, std::string_view linha) {
  kwx::ResultadoBoleto r;
  kwx::DecodificaBoleto(linha, kHoje, r);
  // Both the plain and the grouped line must yield this barcode and amount, so the punctuation is
  // handled inside DecodificaBoleto.
  if (!r.Valido || r.Valor != 12345 || r.CodigoBarra != "99995100000000123454000012345000000000098765")
    return state.SkipWithError("wrong decoding");
  for (auto _ : state) {
    std::string_view l = linha;
    benchmark::DoNotOptimize(l);
    kwx::DecodificaBoleto(l, kHoje, r);
    benchmark::DoNotOptimize(r.Valido);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * std::int64_t(linha.size()));
}
BENCHMARK_CAPTURE(BM_DecodificaBoleto, plain, kLinha);
BENCHMARK_CAPTURE(BM_DecodificaBoleto, grouped, kLinhaAgrupada);

void BM_VenctoFator(benchmark::State& state) {
  // VenctoFator takes today as an input, so the expected date holds for the fixed kHoje.
  if (kwx::VenctoFator(1000, kHoje) != kwx::Date{year{2025}, February, day{22}})
    return state.SkipWithError("wrong due date");
  // The factor is kept in a variable passed through DoNotOptimize, so it is not a compile-time
  // constant.
  int fator = 1000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fator);
    benchmark::DoNotOptimize(kwx::VenctoFator(fator, kHoje));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VenctoFator);

// Published codes of the four kinds, some typed with their formatting.
constexpr std::array<std::string_view, 8> kPagamentos = {
    "10499898100000214032006561000100040099726390",            // bank slip: barcode
    "10492.00650 61000.100042 00997.263900 9 89810000021403",  // and line
    "83620000000667800481001809756573100158963608",            // collection: barcode
    "836200000005 667800481000 180975657313 001589636081",     // and line
    "00191667900002434790000002656973019362470618",
    "00190000090345587700500388938177892930000009990",
    "84890000000404201622018060519042958603411122",
    "858900004609524601791605607593050865831483000010",
};

// Reading and converting mixed codes, one result reused as the batch does.
void BM_LePagamento(benchmark::State& state) {
  // One Pagamento is reused for every sample. Each of the eight must first convert to a valid
  // 44-digit barcode.
  kwx::Pagamento p;
  for (std::string_view c : kPagamentos) {
    kwx::LePagamento(c, kHoje, p);
    if (!p.Valido || p.CodigoBarra.size() != 44) return state.SkipWithError("a sample is not valid");
  }
  std::size_t i = 0, bytes = 0;
  for (auto _ : state) {
    // The loop cycles through the eight samples, so the timing mixes barcodes and lines, plain and
    // formatted.
    std::string_view c = kPagamentos[i++ % kPagamentos.size()];
    benchmark::DoNotOptimize(c);
    kwx::LePagamento(c, kHoje, p);
    benchmark::DoNotOptimize(p.Valido);
    // Sample sizes run from 44 to 54 characters, so bytes are summed per pass instead of
    // multiplied by the iteration count.
    bytes += c.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_LePagamento);

void BM_GerarBoleto(benchmark::State& state) {
  // PedidoBoleto fields are positional. The check below compares the built barcode with the first
  // entry of kPagamentos.
  const kwx::PedidoBoleto pedido{"104", "9", kwx::Date{year{2022}, May, day{10}}, 21403,
                                 "2006561000100040099726390"};
  if (kwx::GerarBoleto(pedido, kHoje).CodigoBarra != "10499898100000214032006561000100040099726390")
    return state.SkipWithError("wrong barcode");
  for (auto _ : state) benchmark::DoNotOptimize(kwx::GerarBoleto(pedido, kHoje));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GerarBoleto);

// Registered from the tables so a new rule or kind is timed too.
const bool kRegistrados = [] {
  // One benchmark per rule, named BM_Modulo/ plus its nome.
  for (const Regra& r : kRegras)
    benchmark::RegisterBenchmark((std::string("BM_Modulo/") + r.nome).c_str(), BM_Modulo, r);
  // State registrations come first, then the other documents, then the common kinds. Each is named
  // BM_CalculaDV/ plus the kind's chave from InfoTipoDV.
  for (const Amostra& a : kInscricoes)
    benchmark::RegisterBenchmark(("BM_CalculaDV/" + std::string(kwx::InfoTipoDV(a.tipo).chave)).c_str(),
                                 BM_CalculaDV, a);
  for (const Amostra& a : kOutros)
    benchmark::RegisterBenchmark(("BM_CalculaDV/" + std::string(kwx::InfoTipoDV(a.tipo).chave)).c_str(),
                                 BM_CalculaDV, a);
  for (const Amostra& a : kAmostras)
    benchmark::RegisterBenchmark(("BM_CalculaDV/" + std::string(kwx::InfoTipoDV(a.tipo).chave)).c_str(),
                                 BM_CalculaDV, a);
  return true;
}();

}  // namespace
