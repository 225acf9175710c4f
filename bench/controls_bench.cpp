// The editors' rules: completing a typed date and the numeric key filter.
// Each benchmark checks its result once, then times it.
#include <benchmark/benchmark.h>

#include <string_view>

#include "controls/datecompletion.h"
#include "controls/numericfilter.h"

namespace {

using namespace std::chrono;

// A fixed today, so completions that borrow the year do not change with the run date.
constexpr kwx::Date kHoje{year{2026}, December, day{6}};

void BM_CompletaData(benchmark::State& state) {
  // Day and month are typed as four digits. The year comes from kHoje, and '/' is inserted between
  // the parts.
  if (kwx::CompletaData("1503", kHoje, '/') != "15/03/2026") return state.SkipWithError("wrong completion");
  for (auto _ : state) {
    std::string_view digitado = "1503";
    benchmark::DoNotOptimize(digitado);
    benchmark::DoNotOptimize(kwx::CompletaData(digitado, kHoje, '/'));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompletaData);

// Completion and reading the candidate back, as the edit does on leaving.
void BM_FormatDate(benchmark::State& state) {
  // A two-digit year with trailing mask blanks must become a four-digit year in kHoje's century,
  // both as the candidate text and as a Date.
  const kwx::DataCompleta r = kwx::FormatDate("15/03/99__", kHoje, '/', '/');
  if (r.candidato != "15/03/2099" || r.data != kwx::Date{year{2099}, March, day{15}})
    return state.SkipWithError("wrong date");
  for (auto _ : state) {
    std::string_view digitado = "15/03/99__";
    benchmark::DoNotOptimize(digitado);
    benchmark::DoNotOptimize(kwx::FormatDate(digitado, kHoje, '/', '/'));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDate);

void BM_FiltraPrimeiraPosicao(benchmark::State& state) {
  // The first position must accept a digit unchanged and turn a letter into 0.
  if (kwx::FiltraPrimeiraPosicao(u'a', 0) != 0 || kwx::FiltraPrimeiraPosicao(u'3', 0) != u'3')
    return state.SkipWithError("wrong filter");
  char16_t key = u'3';
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    benchmark::DoNotOptimize(kwx::FiltraPrimeiraPosicao(key, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FiltraPrimeiraPosicao);

// A digit accepted, and the minus key that rewrites the text.
void BM_FiltraTecla(benchmark::State& state) {
  // The key arrives as the benchmark argument, so this one function times both registered cases.
  const char16_t key = char16_t(state.range(0));
  const kwx::TeclaFiltrada f = kwx::FiltraTecla(u"12,5", 2, 0, key, ',', 2);
  // A minus key is judged by the rewritten text, "-12,5". A digit must come back unchanged as the
  // key.
  if (key == u'-' ? f.text != u"-12,5" : f.key != key) return state.SkipWithError("wrong filter");
  for (auto _ : state) {
    std::u16string_view text = u"12,5";
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(kwx::FiltraTecla(text, 2, 0, key, ',', 2));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FiltraTecla)->Arg(u'7')->Arg(u'-');

void BM_UnFormat(benchmark::State& state) {
  // The currency sign, blanks and thousands dots are dropped, and the ',' decimal separator is
  // kept.
  if (kwx::UnFormat("R$ 1.234,56", ',') != "1234,56") return state.SkipWithError("wrong clean-up");
  for (auto _ : state) {
    std::string_view s = "R$ 1.234,56";
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(kwx::UnFormat(s, ','));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnFormat);

}  // namespace
