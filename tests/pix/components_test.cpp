// TKWXPix (the charge's fields, payload and validity, computed by each
// setter) and TKWXPixCode (the QR Code widget): their results, their drawing
// read back by ZXingReader, clicks, the palette and form storage.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <limits>

#include "package/FormStorage.h"
#include "package/Registry.h"
#include "pix/KWXPix.h"
#include "pix/KWXPixCode.h"
#include "qr_support.h"

namespace {

// The payload a new TKWXPixCode shows and the one manual() must produce: a random key, no amount
// and txid ***. The last four characters are the CRC of everything before them.
const QString kManual =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
    "Tal6008BRASILIA62070503***63041D3D";

// Sets only the three fields a payload needs. The key is a hyphenated random key, so TipoChave
// comes out as tcAleatoria and Payload equals kManual.
void manual(TKWXPix& pix) {
  pix.SetChave("123e4567-e12b-12d1-a456-426655440000");
  pix.SetNome("Fulano de Tal");
  pix.SetCidade("BRASILIA");
}

// Nothing is called between a setter and the next read of Payload, Valido or Motivo, so each
// setter must rebuild all three itself.
TEST(Pix, EachSetterBuildsThePayloadAtOnce) {
  TKWXPix pix;
  // A new object has no key, name or city, so it is invalid, has an empty payload and a non-empty
  // reason. Only TxId starts with a value.
  EXPECT_FALSE(pix.Valido());
  EXPECT_EQ(pix.Payload(), "");
  EXPECT_NE(pix.Motivo(), "");
  EXPECT_EQ(pix.TxId(), "***");
  manual(pix);
  EXPECT_TRUE(pix.Valido()) << pix.Motivo().toStdString();
  EXPECT_EQ(pix.Payload(), kManual);
  EXPECT_EQ(pix.Motivo(), "");
  EXPECT_EQ(pix.TipoChave(), TKWXPix::tcAleatoria);

  pix.SetValor(1234.56);
  // Field 54 is written as id, two-digit length and value: 1234.56 is 7 characters, hence 5407 in
  // front of it.
  EXPECT_TRUE(pix.Payload().contains("54071234.56")) << pix.Payload().toStdString();
  pix.SetTxId("PEDIDO42");
  pix.SetDescricao("Pão de queijo");
  pix.SetUnico(true);
  // SetUnico writes field 01 with value 12 right after field 00, so the payload begins 000201 and
  // then 010212.
  EXPECT_TRUE(pix.Payload().startsWith("000201010212")) << pix.Payload().toStdString();
  // The description lands as subfield 02 without its accent: Pao de queijo is 13 characters, hence
  // 0213.
  EXPECT_TRUE(pix.Payload().contains("0213Pao de queijo"));
  EXPECT_TRUE(pix.Payload().contains("0508PEDIDO42"));
  pix.SetValor(0);  // the payer types the amount
  // With no amount, field 54 is left out altogether rather than written as zero, and the payload
  // stays valid.
  EXPECT_FALSE(pix.Payload().contains("5407"));
  EXPECT_TRUE(pix.Valido());
}

// Each row starts from a valid object and breaks one field, so the empty payload and the reason
// come from that field alone. The reason is matched by a keyword, not in full.
TEST(Pix, FieldsThatDoNotFitEmptyThePayloadAndSayWhy) {
  struct Row {
    const char* campo;
    void (*muda)(TKWXPix&);
    const char* motivo;
  };
  const Row rows[] = {
      {"key", [](TKWXPix& p) { p.SetChave("12345678900"); }, "key"},  // wrong CPF check digits
      {"name", [](TKWXPix& p) { p.SetNome(QString(26, 'n')); }, "name"},
      {"city", [](TKWXPix& p) { p.SetCidade(""); }, "city"},
      {"txid", [](TKWXPix& p) { p.SetTxId("com espaco"); }, "txid"},
      {"negative", [](TKWXPix& p) { p.SetValor(-1); }, "amount"},
      {"NaN", [](TKWXPix& p) { p.SetValor(std::numeric_limits<double>::quiet_NaN()); }, "amount"},
      {"huge", [](TKWXPix& p) { p.SetValor(1e13); }, "amount"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.campo);
    TKWXPix pix;
    manual(pix);
    r.muda(pix);
    EXPECT_FALSE(pix.Valido());
    EXPECT_EQ(pix.Payload(), "");
    EXPECT_TRUE(pix.Motivo().contains(r.motivo)) << pix.Motivo().toStdString();
  }
}

// SetChave alone decides the kind. The CPF and CNPJ here pass their check digits, the phone
// carries +55, and a string that matches no rule is tcNenhuma.
TEST(Pix, KeyKinds) {
  const std::pair<const char*, TKWXPix::TTipoChave> rows[] = {
      {"12345678909", TKWXPix::tcCPF},
      {"11222333000181", TKWXPix::tcCNPJ},
      {"fulano@exemplo.com", TKWXPix::tcEmail},
      {"+5561999998888", TKWXPix::tcTelefone},
      {"nada", TKWXPix::tcNenhuma},
  };
  for (const auto& [chave, tipo] : rows) {
    TKWXPix pix;
    pix.SetChave(chave);
    EXPECT_EQ(pix.TipoChave(), tipo) << chave;
  }
}

TEST(PixCode, NewControlShowsTheManualsExampleAndTakesTheSymbolsSize) {
  QWidget form;
  auto* code = new TKWXPixCode(&form);
  EXPECT_EQ(code->Texto(), kManual);
  EXPECT_EQ(code->Nivel(), TKWXPixCode::nqM);
  EXPECT_EQ(code->Modulo(), 4);
  EXPECT_EQ(code->Motivo(), "");
  // The side is the symbol's modules plus a 4-module quiet zone on each side, times the 4-pixel
  // module.
  const int lado = (code->Matriz().lado + 8) * 4;
  EXPECT_EQ(code->size(), QSize(lado, lado));
  EXPECT_EQ(code->sizeHint(), code->size());
}

TEST(PixCode, WhatItPaintsReadsBackAsItsText) {
  // The test is skipped rather than failed where the external reader is absent.
  if (kwx::test::findProgram("ZXingReader").empty()) GTEST_SKIP() << "ZXingReader is not installed";
  QWidget form;
  auto* code = new TKWXPixCode(&form);
  const std::pair<TKWXPixCode::TNivelQr, int> rows[] = {
      {TKWXPixCode::nqL, 2}, {TKWXPixCode::nqM, 3}, {TKWXPixCode::nqQ, 2}, {TKWXPixCode::nqH, 5}};
  // One widget is reused: each change of level and module redraws it, and every grab must decode
  // to the same text.
  for (const auto& [nivel, modulo] : rows) {
    code->SetNivel(nivel);
    code->SetModulo(modulo);
    EXPECT_EQ(kwx::test::leQr(code->grab().toImage()), kManual.toStdString()) << nivel << " " << modulo;
  }
  // Any text is encoded, not only a Pix payload. This one, with lowercase letters and symbols,
  // must come back unchanged.
  code->SetTexto("fulano+pix@exemplo.com.br * lower case");
  EXPECT_EQ(kwx::test::leQr(code->grab().toImage()), "fulano+pix@exemplo.com.br * lower case");
}

TEST(PixCode, LevelModuleAndTextResizeIt) {
  QWidget form;
  auto* code = new TKWXPixCode(&form);
  code->SetNivel(TKWXPixCode::nqL);
  // Level H needs a larger symbol than L for the same text.
  const int baixo = code->Matriz().lado;
  code->SetNivel(TKWXPixCode::nqH);
  EXPECT_GT(code->Matriz().lado, baixo);
  // The widget resizes itself when the level changes, with the module still at 4.
  EXPECT_EQ(code->width(), (code->Matriz().lado + 8) * 4);
  // Module sizes are clamped, not refused: 0 becomes 1 and 1000 becomes kModuloMaximo.
  code->SetModulo(0);
  EXPECT_EQ(code->Modulo(), 1);
  code->SetModulo(1000);
  EXPECT_EQ(code->Modulo(), TKWXPixCode::kModuloMaximo);
  code->SetModulo(2);
  // One character fits the smallest QR symbol, 21 modules a side, so with 2-pixel modules the
  // widget is (21 + 8) * 2 = 58 pixels square.
  code->SetTexto("1");
  EXPECT_EQ(code->Matriz().lado, 21);
  EXPECT_EQ(code->size(), QSize(58, 58));
}

TEST(PixCode, ATextWithNoSymbolPaintsWhiteAndSaysWhy) {
  QWidget form;
  auto* code = new TKWXPixCode(&form);
  const QSize antes = code->size();
  // Neither the empty text nor 3000 bytes, more than the largest QR symbol holds, gives a symbol.
  // The reason is set, the matrix is empty, the size stays as it was and the middle paints white.
  for (const QString& texto : {QString(), QString(3000, 'x')}) {
    code->SetTexto(texto);
    EXPECT_NE(code->Motivo(), "");
    EXPECT_EQ(code->Matriz().lado, 0);
    EXPECT_EQ(code->size(), antes);
    const QImage image = code->grab().toImage();
    EXPECT_EQ(image.pixelColor(antes.width() / 2, antes.height() / 2), QColor(Qt::white));
  }
  // A text that does encode clears the reason again.
  code->SetTexto(kManual);
  EXPECT_EQ(code->Motivo(), "");
}

TEST(PixCode, ClickAndDoubleClick) {
  QWidget form;
  auto* code = new TKWXPixCode(&form);
  // The form is shown before QTest sends the clicks, and the single and double clicks are counted
  // on separate signals.
  form.show();
  QSignalSpy clicks(code, &TKWXPixCode::OnClick), doubles(code, &TKWXPixCode::OnDblClick);
  QTest::mouseClick(code, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
  QTest::mouseDClick(code, Qt::LeftButton);
  EXPECT_EQ(doubles.count(), 1);
}

// Both classes are registered on the KWX palette page. Only the QR widget is a widget; the charge
// object is not.
TEST(Pix, BothOnPaletteKwx) {
  for (const char* nome : {"TKWXPix", "TKWXPixCode"}) {
    const kwx::PaletteEntry* e = kwx::findComponentClass(nome);
    ASSERT_NE(e, nullptr) << nome;
    EXPECT_EQ(e->page, "KWX");
  }
  EXPECT_FALSE(kwx::findComponentClass("TKWXPix")->cls.isWidget);
  EXPECT_TRUE(kwx::findComponentClass("TKWXPixCode")->cls.isWidget);
}

// The loaded copies are checked on what the setters derive, Payload, Valido and the module matrix.
// Loading must therefore reach the setters, not only copy the stored values.
TEST(Pix, FormsRestoreFieldsThroughTheSettersAndTheWidgetsSymbol) {
  QWidget form;
  auto* pix = new TKWXPix(&form);
  pix->setObjectName("cobranca");
  manual(*pix);
  pix->SetValor(10.5);
  auto* code = new TKWXPixCode(&form);
  code->setObjectName("qr");
  // The widget draws the charge's payload, linking the two components as a form would.
  code->SetTexto(pix->Payload());
  code->SetNivel(TKWXPixCode::nqQ);
  code->SetModulo(3);
  const QByteArray json = kwx::saveForm(&form);

  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* pix2 = other.findChild<TKWXPix*>("cobranca");
  auto* code2 = other.findChild<TKWXPixCode*>("qr");
  ASSERT_TRUE(pix2 && code2);
  EXPECT_EQ(pix2->Payload(), pix->Payload());
  EXPECT_TRUE(pix2->Valido());
  EXPECT_EQ(pix2->Valor(), 10.5);
  EXPECT_EQ(code2->Texto(), pix->Payload());
  EXPECT_EQ(code2->Nivel(), TKWXPixCode::nqQ);
  EXPECT_EQ(code2->Modulo(), 3);
  // The same modules and size show that the restored text, level and module produced the same
  // symbol.
  EXPECT_EQ(code2->Matriz().modulos, code->Matriz().modulos);
  EXPECT_EQ(code2->size(), code->size());
}

}  // namespace
