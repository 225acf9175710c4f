// Barcode encoders (text -> module string) and the bar drawing on a recording
// canvas. Each benchmark checks its result once, then times it.
#include <benchmark/benchmark.h>

#include <string>

#include "barcode/drawing.h"
#include "barcode_samples.h"
#include "package/canvas.h"

namespace {

using kwx::bench::AmostraBarras;

// A sample with modulos 0 only needs a non-empty module string; any other sample needs exactly
// that length. For example, the Code 128A sample must give 11 * 10 + 13 = 123 modules.
bool ModulosCertos(const AmostraBarras& a, const std::string& m) {
  return a.modulos == 0 ? !m.empty() : m.size() == a.modulos;
}

void BM_MontaBarras(benchmark::State& state, const AmostraBarras& a) {
  // The encoder is checked once before timing, so a broken encoder is reported instead of timed.
  if (!ModulosCertos(a, kwx::MontaBarras(a.tipo, a.texto))) return state.SkipWithError("wrong module string");
  for (auto _ : state) {
    std::string_view texto = a.texto;
    benchmark::DoNotOptimize(texto);
    benchmark::DoNotOptimize(kwx::MontaBarras(a.tipo, texto));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * std::int64_t(a.texto.size()));
}

// One drawing, legend included, recorded call by call.
void BM_CriaBarrasGravando(benchmark::State& state, const AmostraBarras& a) {
  kwx::BarCodeProps props;
  props.texto = std::string(a.texto);
  props.legenda = true;
  kwx::RecordingCanvas canvas;
  const std::optional<int> largura = kwx::CriaBarras(canvas, props, a.tipo);
  // The drawing must return a width past the left margin and record at least three calls, or
  // nothing is timed.
  if (!largura || *largura <= props.esquerda || canvas.calls.size() < 3)
    return state.SkipWithError("nothing drawn");
  for (auto _ : state) {
    // The recording is cleared on every pass so it does not grow with the iteration count.
    canvas.calls.clear();
    benchmark::DoNotOptimize(kwx::CriaBarras(canvas, props, a.tipo));
  }
  state.SetItemsProcessed(state.iterations());
}

// Runs during static initialisation, before the benchmark main, and registers two benchmarks per
// sample, each named after its symbology key.
const bool kRegistrados = [] {
  for (const AmostraBarras& a : kwx::bench::kAmostrasBarras) {
    benchmark::RegisterBenchmark((std::string("BM_MontaBarras/") + a.nome()).c_str(), BM_MontaBarras, a);
    benchmark::RegisterBenchmark((std::string("BM_CriaBarras/recording/") + a.nome()).c_str(),
                                 BM_CriaBarrasGravando, a);
  }
  return true;
}();

}  // namespace
