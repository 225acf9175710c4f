// kwx pix -o, run as a user runs it: the QR Code drawn to PNG, SVG and PDF
// reads back as the printed payload with ZXingReader, PNG and SVG with
// zbarimg too; bad options and unwritable files leave nothing behind.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <filesystem>
#include <string>
#include <vector>

#include "qr_support.h"
#include "support/run.h"

namespace {

using kwx::test::kwx;
namespace fs = std::filesystem;

// The options cover most of the builder: an email key with +, an accented name, a grouped amount,
// a txid, and a description with * and @. com() appends drawing options to them.
const std::vector<std::string> kCampos = {"pix",
                                          "--chave",
                                          "fulano+pix@exemplo.com.br",
                                          "--nome",
                                          "Padaria São João",
                                          "--cidade",
                                          "Belo Horizonte",
                                          "--valor",
                                          "1.234,56",
                                          "--txid",
                                          "Pedido42abc",
                                          "--descricao",
                                          "mesa *7 @ varanda"};

std::vector<std::string> com(std::vector<std::string> extra) {
  std::vector<std::string> args = kCampos;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Both readers are required up front. SetUp also runs kwx with the same fields and no -o, and
// keeps the printed payload without its newline as what every drawing must decode to.
class PixDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kwx::test::findProgram("ZXingReader").empty() || kwx::test::findProgram("zbarimg").empty())
      GTEST_SKIP() << "ZXingReader or zbarimg is not installed";
    const auto r = kwx(kCampos);
    ASSERT_EQ(r.status, 0) << r.err;
    payload_ = r.out.substr(0, r.out.size() - 1);
  }
  std::string payload_;
};

TEST_F(PixDraw, PngAtEachLevelAndModuleSizeReadsBackAsThePayload) {
  // The lowercase q shows the level letter is accepted in either case.
  const std::pair<const char*, const char*> rows[] = {{"L", "2"}, {"M", "3"}, {"q", "2"}, {"H", "4"}};
  for (const auto& [nivel, modulo] : rows) {
    SCOPED_TRACE(std::string(nivel) + " " + modulo);
    // The same file name is reused, each run overwriting the last drawing.
    const std::string png = kwx::test::tempPath("pix.png");
    const auto r = kwx(com({"-o", png, "--nivel", nivel, "--modulo", modulo}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, payload_ + "\n");  // the payload is printed as without -o
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The width divides by the module size, so the image holds whole modules. The square image
    // must also decode with both readers.
    EXPECT_EQ(image.width() % std::stoi(modulo), 0);
    EXPECT_EQ(image.width(), image.height());
    EXPECT_EQ(kwx::test::leQr(image), payload_);
    EXPECT_EQ(kwx::test::leQrZbar(image), payload_);
  }
}

TEST_F(PixDraw, SvgAndPdfReadBackToo) {
  const std::string svg = kwx::test::tempPath("pix.svg");
  ASSERT_EQ(kwx(com({"-o", svg, "--modulo", "2"})).status, 0);
  // Qt rasterises the SVG at its own default size before it is decoded.
  QSvgRenderer renderer(QString::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  QImage image(renderer.defaultSize(), QImage::Format_RGB32);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  EXPECT_EQ(kwx::test::leQr(image), payload_);
  EXPECT_EQ(kwx::test::leQrZbar(image), payload_);

  const std::string pdftoppm = kwx::test::findProgram("pdftoppm");
  // Only the PDF half depends on pdftoppm; the SVG checks above have already run.
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  const std::string pdf = kwx::test::tempPath("pix.pdf"), page = kwx::test::tempPath("pix-pagina");
  ASSERT_EQ(kwx(com({"-o", pdf})).status, 0);
  // The page is rendered at 96 dpi to a single PNG, which pdftoppm names by adding .png to the
  // given prefix.
  ASSERT_EQ(kwx::test::run({pdftoppm, "-png", "-r", "96", "-singlefile", pdf, page}).status, 0);
  EXPECT_EQ(kwx::test::leQr(QImage(QString::fromStdString(page + ".png"))), payload_);
}

// Every row must fail with its own status and message, print no payload, and leave no file at
// arquivo. Option errors and unusable paths give 2; an invalid key gives 1.
TEST(PixDrawErrors, NothingIsWrittenAndTheStatusSaysWhy) {
  const std::string arquivo = kwx::test::tempPath("nao.png");
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* mensagem;
  };
  const Row rows[] = {
      {com({"-o", arquivo, "--nivel", "X"}), 2, "--nivel 'X'"},
      {com({"-o", arquivo, "--modulo", "0"}), 2, "--modulo '0'"},
      {com({"-o", arquivo, "--modulo", "65"}), 2, "--modulo '65'"},
      {com({"-o", arquivo, "--modulo", "3px"}), 2, "--modulo '3px'"},
      {com({"--nivel", "H"}), 2, "add -o FILE"},
      {com({"-o", kwx::test::tempPath("nao.txt")}), 2, "expected a .png, .svg or .pdf"},
      {com({"-o", kwx::test::tempPath("falta/nao.png")}), 2, "falta"},
      {{"pix", "--chave", "x", "--nome", "N", "--cidade", "C", "-o", arquivo}, 1, "the key 'x'"},
      {{"pix", "--ler", "000201", "-o", arquivo}, 2, "--ler draws nothing"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mensagem);
    const auto res = kwx(r.args);
    EXPECT_EQ(res.status, r.status) << res.err;
    EXPECT_NE(res.err.find(r.mensagem), std::string::npos) << res.err;
    EXPECT_EQ(res.out, "");
    // This is checked after every row, so a run that wrote the file before failing would be
    // caught.
    EXPECT_FALSE(fs::exists(arquivo));
  }
}

// The help must document -o, the level letters, the module size and the quiet zone.
TEST(PixDrawErrors, HelpDocumentsTheDrawing) {
  const auto r = kwx({"pix", "--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* opcao : {"-o FILE", "--nivel L|M|Q|H", "--modulo N", "quiet zone"})
    EXPECT_NE(r.out.find(opcao), std::string::npos) << opcao;
}

}  // namespace
