// Pix payloads built and read back (GeraPix, then LePix), and the QR Code of
// each encoded and drawn on a QImage, as the widget and the PNG writer do.
// Each benchmark checks its result once, then times it. The two batches (a
// million payloads, ten thousand symbols) run once each, and not in the smoke
// test.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "package/QtCanvas.h"
#include "pix/pix.h"
#include "pix/qrcodifica.h"

namespace {

// Charges that differ in amount and txid, as a batch of slips would.
std::vector<kwx::CamposPix> Cobrancas(int n) {
  std::vector<kwx::CamposPix> todas(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    kwx::CamposPix& c = todas[std::size_t(i)];
    c.chave = i % 2 ? "123e4567-e12b-12d1-a456-426655440000" : "fulano@exemplo.com.br";
    c.nome = "Padaria Sao Joao";
    c.cidade = "Sao Paulo";
    c.txid = "PEDIDO" + std::to_string(i);
    c.centavos = 100 + i;
  }
  return todas;
}

void BM_GeraELePix(benchmark::State& state) {
  const std::vector<kwx::CamposPix> cobrancas = Cobrancas(1000);
  if (!kwx::LePix(kwx::GeraPix(cobrancas[0]).payload).valido) return state.SkipWithError("invalid payload");
  std::size_t i = 0;
  for (auto _ : state) {
    const kwx::PixGerado g = kwx::GeraPix(cobrancas[i++ % cobrancas.size()]);
    benchmark::DoNotOptimize(kwx::LePix(g.payload).valido);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeraELePix);

// One million distinct payloads, each built and validated, in one batch.
void BM_UmMilhaoDePayloads(benchmark::State& state) {
  const std::vector<kwx::CamposPix> cobrancas = Cobrancas(1'000'000);
  for (auto _ : state) {
    std::size_t validos = 0;
    for (const kwx::CamposPix& c : cobrancas) validos += kwx::LePix(kwx::GeraPix(c).payload).valido;
    if (validos != cobrancas.size()) return state.SkipWithError("a payload is not valid");
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(cobrancas.size()));
}
BENCHMARK(BM_UmMilhaoDePayloads)->Iterations(1)->Unit(benchmark::kMillisecond);

void GarantaAplicacao() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char nome[] = "pix_bench";
  static char* argv[] = {nome, nullptr};
  static QGuiApplication app(argc, argv);
}

// The QR Code of a payload, encoded and drawn with modules of 4 pixels onto a
// grey image as the PNG writer gets it.
QImage DesenhaQr(const std::string& payload) {
  const kwx::QrCodificado qr = kwx::CodificaQr(payload);
  const int lado = kwx::LadoQr(qr.matriz, 4);
  QImage imagem(lado, lado, QImage::Format_Grayscale8);
  QPainter painter(&imagem);
  kwx::QtCanvas canvas(painter);
  kwx::DesenhaQr(canvas, qr.matriz, 4);
  return imagem;
}

void BM_CodificaQr(benchmark::State& state) {
  const std::string payload = kwx::GeraPix(Cobrancas(1)[0]).payload;
  if (kwx::CodificaQr(payload).matriz.lado == 0) return state.SkipWithError("no symbol");
  for (auto _ : state) benchmark::DoNotOptimize(kwx::CodificaQr(payload).matriz.lado);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CodificaQr);

// Ten thousand QR Codes of distinct payloads in one batch: encoded and drawn.
void BM_DezMilQrCodes(benchmark::State& state) {
  GarantaAplicacao();
  std::vector<std::string> payloads;
  for (const kwx::CamposPix& c : Cobrancas(10'000)) payloads.push_back(kwx::GeraPix(c).payload);
  const QImage amostra = DesenhaQr(payloads[0]);
  // The finder pattern's corner, after the 4-module quiet zone.
  if (amostra.pixel(16, 16) != qRgb(0, 0, 0) || amostra.pixel(15, 15) != qRgb(255, 255, 255))
    return state.SkipWithError("the symbol is not on the image");
  for (auto _ : state)
    for (const std::string& p : payloads) benchmark::DoNotOptimize(DesenhaQr(p).constBits());
  state.SetItemsProcessed(state.iterations() * std::int64_t(payloads.size()));
}
BENCHMARK(BM_DezMilQrCodes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
