// Amount in words (reading the amount and writing it) and the byte scrambler.
// Each benchmark checks its result once, then times it.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/cipher.h"
#include "text/extenso.h"

namespace {

// The same amount three ways: as typed text, as 123456 cents, and as the words that
// BM_AppendExtenso and BM_Extenso must produce.
constexpr std::string_view kValorTexto = "1.234,56";
constexpr std::int64_t kValor = 123456;
constexpr std::string_view kPorExtenso =
    "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";

void BM_CentsFromText(benchmark::State& state) {
  const kwx::Cents c = kwx::CentsFromText(kValorTexto);
  // A failed read tests false. A successful one must hold exactly kValor cents.
  if (!c || c.value != kValor) return state.SkipWithError("wrong amount");
  for (auto _ : state) {
    std::string_view s = kValorTexto;
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(kwx::CentsFromText(s));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CentsFromText);

// Into one reused buffer, as the batch command does.
void BM_AppendExtenso(benchmark::State& state) {
  // The timed amount comes from the argument, while the check always uses kValor. The arguments
  // are 101 cents, kValor, and a fourteen-digit amount.
  const std::int64_t cents = state.range(0);
  std::string out;
  kwx::AppendExtenso(out, kValor, "REAL", "REAIS");
  if (out != kPorExtenso) return state.SkipWithError("wrong words");
  for (auto _ : state) {
    // The buffer is cleared rather than recreated, so its capacity is reused across passes.
    out.clear();
    kwx::AppendExtenso(out, cents, "REAL", "REAIS");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendExtenso)->Arg(101)->Arg(kValor)->Arg(99'999'999'999'999);

void BM_Extenso(benchmark::State& state) {
  if (kwx::Extenso(kValor, "REAL", "REAIS") != kPorExtenso) return state.SkipWithError("wrong words");
  for (auto _ : state) benchmark::DoNotOptimize(kwx::Extenso(kValor, "REAL", "REAIS"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Extenso);

std::string Texto(std::size_t n) {
  std::string s(n, '\0');
  // Cycles a 23-character pattern; i % 23 never reaches the literal's terminating null.
  for (std::size_t i = 0; i < n; ++i) s[i] = char("PacoteKWX 2026 - cifra\n"[i % 23]);
  return s;
}

// Bytes per second, in place over one block as kwx cifra streams.
void BM_EncryptInPlace(benchmark::State& state) {
  const std::string plano = Texto(std::size_t(state.range(0)));
  constexpr std::uint16_t kChave = 1234;
  // The round trip is checked with the copying Encrypt and Decrypt, while the timed loop uses the
  // in-place form.
  if (kwx::Decrypt(kwx::Encrypt(plano, kChave), kChave) != plano) return state.SkipWithError("no round trip");
  std::vector<char> bloco(plano.begin(), plano.end());
  for (auto _ : state) {
    // The block is encrypted again on each pass, so its content keeps changing; only the time per
    // byte is measured.
    benchmark::DoNotOptimize(kwx::EncryptInPlace(bloco, kChave));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncryptInPlace)->Arg(64)->Arg(1 << 16);

void BM_DecryptInPlace(benchmark::State& state) {
  const std::string plano = Texto(std::size_t(state.range(0)));
  constexpr std::uint16_t kChave = 1234;
  const std::string cifrado = kwx::Encrypt(plano, kChave);
  std::vector<char> bloco(cifrado.begin(), cifrado.end());
  // Here the in-place form itself must restore the plain text before timing. Later passes run over
  // data that is already decrypted.
  kwx::DecryptInPlace(bloco, kChave);
  if (std::string(bloco.begin(), bloco.end()) != plano) return state.SkipWithError("no round trip");
  for (auto _ : state) {
    benchmark::DoNotOptimize(kwx::DecryptInPlace(bloco, kChave));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecryptInPlace)->Arg(64)->Arg(1 << 16);

}  // namespace
