// Every drawn Pix QR Code reads back, byte for byte, with an independent
// decoder (zxing-cpp's ZXingReader): payloads of every key kind and of
// random fields, at each error-correction level and at module sizes from 2
// pixels, drawn through the one routine the widget, files and reports share.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <string>
#include <vector>

#include "package/QtCanvas.h"
#include "pix/pix.h"
#include "pix/qrcodifica.h"
#include "qr_support.h"
#include "support/run.h"

namespace {

using kwx::NivelQr;

QImage desenha(const kwx::MatrizQr& m, int modulo) {
  const int lado = kwx::LadoQr(m, modulo);
  QImage image(lado, lado, QImage::Format_Grayscale8);
  image.fill(Qt::gray);  // whatever the routine does not paint shows
  QPainter painter(&image);
  kwx::QtCanvas canvas(painter);
  kwx::DesenhaQr(canvas, m, modulo);
  return image;
}

std::string payload(const kwx::CamposPix& c) {
  const kwx::PixGerado g = kwx::GeraPix(c);
  EXPECT_EQ(g.motivo, "");
  return g.payload;
}

// A CPF with its check digits, from nine random digits.
std::string cpf(std::mt19937& rng) {
  std::string s;
  for (int i = 0; i < 9; ++i) s += char('0' + rng() % 10);
  for (int n = 9; n <= 10; ++n) {
    int soma = 0;
    for (int i = 0; i < n; ++i) soma += (s[std::size_t(i)] - '0') * (n + 1 - i);
    s += char('0' + (soma * 10 % 11) % 10);
  }
  return s;
}

std::string texto(std::mt19937& rng, const std::string& alfabeto, std::size_t min, std::size_t max) {
  std::string s(min + rng() % (max - min + 1), ' ');
  for (char& c : s) c = alfabeto[rng() % alfabeto.size()];
  s.front() = 'X';  // no blank at the ends, which the payload trims
  s.back() = 'Y';
  return s;
}

// Payloads of every key kind, the characters a payload may carry (lower case,
// '*', '@', '+', blanks) and the longest fields, then random ones.
std::vector<std::string> payloads() {
  std::vector<std::string> all;
  kwx::CamposPix c;
  c.chave = "123e4567-e12b-12d1-a456-426655440000";
  c.nome = "Fulano de Tal";
  c.cidade = "BRASILIA";
  all.push_back(payload(c));  // the manual's example
  c.chave = "fulano+pix@exemplo.com.br";
  c.nome = "Padaria * Sao Joao @ 24h";
  c.cidade = "S\xc3\xa3o Paulo";
  c.descricao = "pedido *12 + entrega";
  c.txid = "abcXYZ123";
  c.centavos = 123456;
  c.unico = true;
  all.push_back(payload(c));
  c = {};
  c.chave = "+5561999998888";
  c.nome = std::string(25, 'N');
  c.cidade = std::string(15, 'c');
  c.txid = std::string(25, 'T');
  c.descricao = std::string(40, 'd');
  c.centavos = 999'999'999'999;
  all.push_back(payload(c));
  std::mt19937 rng(20261213);
  const std::string letras = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-*@+";
  for (int i = 0; i < 12; ++i) {
    kwx::CamposPix r;
    r.chave = cpf(rng);
    r.nome = texto(rng, letras, 2, 25);
    r.cidade = texto(rng, letras, 2, 15);
    if (rng() % 2) r.centavos = 1 + rng() % 100'000'00;
    if (rng() % 2)
      r.txid = texto(rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 2, 25);
    all.push_back(payload(r));
  }
  return all;
}

class QrScan : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kwx::test::findProgram("ZXingReader").empty())
      GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
  }
};

TEST_F(QrScan, EveryPayloadAtEveryLevelAndModuleSizeReadsBackByteForByte) {
  const std::vector<std::string> todos = payloads();
  for (std::size_t i = 0; i < todos.size(); ++i) {
    const std::string& p = todos[i];
    for (const NivelQr nivel : {NivelQr::L, NivelQr::M, NivelQr::Q, NivelQr::H}) {
      const kwx::QrCodificado qr = kwx::CodificaQr(p, nivel);
      ASSERT_EQ(qr.motivo, "") << p;
      // Each payload at one module size, all sizes across the table.
      const int modulo = 2 + int((i + std::size_t(nivel)) % 4);
      SCOPED_TRACE("payload " + std::to_string(i) + " level " + std::to_string(int(nivel)) + " module " +
                   std::to_string(modulo) + ": " + p);
      EXPECT_EQ(kwx::test::leQr(desenha(qr.matriz, modulo)), p);
    }
  }
}

TEST_F(QrScan, TwoPixelModulesReadAtEveryLevel) {
  const std::string p = payloads()[1];
  for (const NivelQr nivel : {NivelQr::L, NivelQr::M, NivelQr::Q, NivelQr::H})
    EXPECT_EQ(kwx::test::leQr(desenha(kwx::CodificaQr(p, nivel).matriz, 2)), p);
}

TEST(CodificaQr, LevelsGrowTheSymbolAndModulesAreExact) {
  const std::string p = payloads()[0];
  int anterior = 0;
  for (const NivelQr nivel : {NivelQr::L, NivelQr::M, NivelQr::Q, NivelQr::H}) {
    const kwx::MatrizQr m = kwx::CodificaQr(p, nivel).matriz;
    EXPECT_GE(m.lado, anterior);
    EXPECT_EQ((m.lado - 17) % 4, 0);  // versions 1 to 40: 21 to 177 modules
    anterior = m.lado;
  }
  // Each module is exactly `modulo` pixels: the top-left finder's 7 modules
  // dark, then its separator light, after the 4-module quiet zone.
  const QImage image = desenha(kwx::CodificaQr(p).matriz, 3);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(qGray(image.pixel(x, 12)), 255) << x;
  for (int x = 12; x < 33; ++x) EXPECT_EQ(qGray(image.pixel(x, 12)), 0) << x;
  EXPECT_EQ(qGray(image.pixel(33, 12)), 255);
}

// The smallest symbol, the first with version information and the largest,
// at the lowest and highest levels, drawn with modules of 1 and 8 pixels,
// read back by ZXingReader and zbarimg. zbarimg 0.23 misses some symbols of
// 1-pixel modules (here versions 1-L and 40-H, whose modules are libqrencode's
// too), so it reads the 8-pixel ones.
TEST_F(QrScan, VersionsOneSevenAndFortyReadWithBothDecoders) {
  const std::string zbar = kwx::test::findProgram("zbarimg");
  if (zbar.empty()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
  std::mt19937 rng(7);
  const std::string letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 $%*+-./:";
  const struct {
    NivelQr nivel;
    std::size_t bytes;
    int lado;
  } kCasos[] = {
      {NivelQr::L, 17, 21},    {NivelQr::H, 7, 21},      // version 1's capacity
      {NivelQr::L, 150, 45},   {NivelQr::H, 60, 45},     // version 7
      {NivelQr::L, 2953, 177}, {NivelQr::H, 1273, 177},  // version 40's capacity
  };
  for (const auto& c : kCasos) {
    std::string texto(c.bytes, ' ');
    for (char& ch : texto) ch = letras[rng() % letras.size()];
    const kwx::QrCodificado qr = kwx::CodificaQr(texto, c.nivel);
    ASSERT_EQ(qr.matriz.lado, c.lado) << qr.motivo;
    for (const int modulo : {1, 8}) {
      SCOPED_TRACE(std::to_string(c.bytes) + " bytes, side " + std::to_string(c.lado) + ", level " +
                   std::to_string(int(c.nivel)) + ", module " + std::to_string(modulo));
      const QImage imagem = desenha(qr.matriz, modulo);
      EXPECT_EQ(kwx::test::leQr(imagem), texto);
      if (modulo == 1) continue;
      const std::string png = kwx::test::tempPath("qr-zbar.png");
      ASSERT_TRUE(imagem.save(QString::fromStdString(png)));
      const auto lido = kwx::test::run({zbar, "--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", png});
      EXPECT_EQ(lido.out, texto + "\n") << lido.err;
    }
  }
}

// Bytes outside ASCII and byte 0 come back as they went in: byte mode, no
// conversion.
TEST_F(QrScan, AnyBytesComeBackAsTheyWentIn) {
  const std::string bytes("a\0b\xc3\xa7\xff\x01z", 8);
  EXPECT_EQ(kwx::test::leQr(desenha(kwx::CodificaQr(bytes).matriz, 3)), bytes);
}

}  // namespace
