// The access key drawn as the DANFE prints it (automatic Code 128) reads back
// as its 44 characters with two independent decoders, ZXingReader and
// zbarimg: kwx chave -o and kwx barras --tipo code128 to PNG, SVG (rendered
// by Qt) and PDF (by poppler at 300 dpi), and the barcode control's grab.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>
#include <vector>

#include "barcode/KWXBarCode.h"
#include "support/run.h"

namespace {

using kwx::test::kwx;
using kwx::test::run;

const char* const kChaves[] = {
    "35260711222333000181550010000001231876543210",  // all digits: set C throughout
    "35260712ABC34501DE35550010000001231876543210",  // alphanumeric CNPJ: sets change at the letters
    "53120100000000000191650010000000019123456782",
};

class ChaveScan : public ::testing::Test {
 protected:
  void SetUp() override {
    zxing_ = kwx::test::findProgram("ZXingReader");
    zbar_ = kwx::test::findProgram("zbarimg");
    if (zxing_.empty() || zbar_.empty()) GTEST_SKIP() << "ZXingReader or zbarimg is not installed";
  }
  // What each decoder reads in a PNG file; both must find the same text.
  void ExpectReads(const std::string& png, const std::string& chave) {
    const auto z = run({zxing_, "-format", "Code128", "-bytes", png});
    EXPECT_EQ(z.out, chave) << "ZXingReader, " << png << ": " << z.err;
    const auto b = run({zbar_, "--quiet", "--raw", "-Sdisable", "-Scode128.enable", png});
    EXPECT_EQ(b.out, chave + "\n") << "zbarimg, " << png << ": " << b.err;
  }
  // An SVG rendered by Qt into a PNG.
  static std::string Rasteriza(const std::string& svg) {
    QSvgRenderer renderer(QString::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid()) << svg;
    QImage image(renderer.defaultSize() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const std::string png = svg + ".png";
    EXPECT_TRUE(image.save(QString::fromStdString(png)));
    return png;
  }
  std::string zxing_, zbar_;
};

// A PDF page rasterised at 300 dpi by poppler.
std::string Pagina(const std::string& pdf) {
  const std::string pdftoppm = kwx::test::findProgram("pdftoppm");
  if (pdftoppm.empty()) return {};
  const auto r = run({pdftoppm, "-png", "-r", "300", "-singlefile", pdf, pdf + "-pagina"});
  EXPECT_EQ(r.status, 0) << r.err;
  return pdf + "-pagina.png";
}

TEST_F(ChaveScan, KwxChaveDrawsPngSvgAndPdf) {
  for (const std::string chave : kChaves) {
    for (const std::string ext : {".png", ".svg", ".pdf"}) {
      SCOPED_TRACE(chave + ext);
      const std::string file = kwx::test::tempPath("chave" + ext);
      const auto r = kwx({"chave", chave, "-o", file});
      ASSERT_EQ(r.status, 0) << r.err;
      const std::string png = ext == ".svg" ? Rasteriza(file) : ext == ".pdf" ? Pagina(file) : file;
      if (!png.empty()) ExpectReads(png, chave);
    }
  }
}

// kwx barras --tipo code128 draws the same symbol.
TEST_F(ChaveScan, KwxBarrasCode128) {
  for (const std::string chave : kChaves) {
    SCOPED_TRACE(chave);
    const std::string file = kwx::test::tempPath("barras128.png");
    const auto r = kwx({"barras", "--tipo", "code128", "--largura", "2", chave, "-o", file});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectReads(file, chave);
    const auto modulos = kwx({"barras", "--tipo", "code128", "--modulos", chave});
    const auto c = kwx({"barras", "--tipo", "code128c", "--modulos", chave});
    // An all-digit key: the same modules as set C forced.
    EXPECT_EQ(modulos.out == c.out, chave.find_first_not_of("0123456789") == std::string::npos);
  }
}

// The barcode control takes the new symbology as any other.
TEST_F(ChaveScan, BarCodeControlDrawsTheKey) {
  for (const char* chave : kChaves) {
    SCOPED_TRACE(chave);
    TKWXBarCode bc;
    bc.resize(600, 80);
    bc.SetTipo(TKWXBarCode::btCode128);
    ASSERT_EQ(bc.Tipo(), TKWXBarCode::btCode128);
    bc.setEsquerda(20);
    bc.setTexto(QString::fromLatin1(chave));
    const QImage grab = bc.grab().toImage();
    const std::string png = kwx::test::tempPath("controle128.png");
    ASSERT_TRUE(grab.scaled(grab.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(QString::fromStdString(png)));
    ExpectReads(png, chave);
  }
}

}  // namespace
