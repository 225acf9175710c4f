// The components from an installed package: an amount in words, an EAN-13
// drawn into an image, and the installed Designer plugin (argv[1]) loading.
#include <QApplication>
#include <QImage>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <cstdio>
#include <cstring>

#include "barcode/KWXBarCode.h"
#include "package/PacoteKWX.h"
#include "package/Registry.h"
#include "text/KWXExtenso.h"

// Exits 0 only when the version string, the wording of 1234.5, the dark-pixel count, the palette
// size and the Designer widget count all meet the thresholds checked at the end.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kwx::registerPackage();

  TKWXExtenso extenso;
  extenso.SetMoedaSingular("REAL");
  extenso.SetMoedaPlural("REAIS");
  extenso.SetValor(1234.5);

  TKWXBarCode code;
  code.SetTipo(TKWXBarCode::btCodeEAN13);
  code.setTexto("5901234123457");
  code.resize(260, 75);
  // The image takes the widget's 260×75 size, so row 40 below crosses the bars about halfway down.
  QImage image(code.size(), QImage::Format_RGB32);
  code.render(&image);
  int dark = 0;
  // Counts pixels, not bars: every column of row 40 with a gray value under 128 adds one, and the
  // check wants more than 20.
  for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, 40)) < 128;

  // With no argument the loader gets an empty file name and the cast below finds no interface, so
  // widgets stays 0 and the check fails; errorString() is printed to show why.
  QPluginLoader loader(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
  auto* designer = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  const qsizetype widgets = designer ? designer->customWidgets().size() : 0;

  std::printf("%s %s | %s | %d barras escuras | %zu classes | %lld widgets no Designer %s\n",
              kwx::kPackageName, kwx::kFileVersion, qPrintable(extenso.Extenso()), dark,
              kwx::palette().size(), static_cast<long long>(widgets), qPrintable(loader.errorString()));
  // 1234.5 reads with "CINQUENTA CENTAVOS": the .5 is fifty cents.
  const bool ok = std::strcmp(kwx::kFileVersion, "1.0.0.4") == 0 &&
                  extenso.Extenso() == "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS" &&
                  dark > 20 && kwx::palette().size() >= 15 && widgets >= 9;
  return ok ? 0 : 1;
}
