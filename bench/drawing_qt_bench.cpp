// The bar drawing on a QImage through QtCanvas, as a PNG is made: the same
// routines as on a widget. Each benchmark checks the image once, then times it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "barcode/drawing.h"
#include "barcode_samples.h"
#include "package/QtCanvas.h"

namespace {

using kwx::bench::AmostraBarras;

// QPainter needs a GUI application for text; offscreen unless told otherwise.
void GarantaAplicacao() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char nome[] = "drawing_qt_bench";
  static char* argv[] = {nome, nullptr};
  static QGuiApplication app(argc, argv);
}

int Desenha(QImage& imagem, const kwx::BarCodeProps& props, kwx::TBarCodeTipo tipo) {
  imagem.fill(Qt::white);
  QPainter painter(&imagem);
  kwx::QtCanvas canvas(painter);
  return kwx::CriaBarras(canvas, props, tipo).value_or(0);
}

void BM_CriaBarrasQImage(benchmark::State& state, const AmostraBarras& a) {
  GarantaAplicacao();
  kwx::BarCodeProps props;
  props.texto = std::string(a.texto);
  props.legenda = true;
  QImage imagem(300, props.height, QImage::Format_RGB32);
  const int largura = Desenha(imagem, props, a.tipo);
  // Bars across the middle of the symbol, and a white margin before them.
  const int y = (props.superior + props.altura) / 2;
  int pretos = 0;
  for (int x = props.esquerda; x < largura && x < imagem.width(); ++x)
    pretos += imagem.pixel(x, y) == qRgb(0, 0, 0);
  if (pretos == 0 || imagem.pixel(0, y) != qRgb(255, 255, 255))
    return state.SkipWithError("the symbol is not on the image");
  for (auto _ : state) benchmark::DoNotOptimize(Desenha(imagem, props, a.tipo));
  state.SetItemsProcessed(state.iterations());
}

const bool kRegistrados = [] {
  for (const AmostraBarras& a : kwx::bench::kAmostrasBarras)
    benchmark::RegisterBenchmark((std::string("BM_CriaBarras/qimage/") + a.nome()).c_str(),
                                 BM_CriaBarrasQImage, a);
  return true;
}();

}  // namespace
