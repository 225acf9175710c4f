/*
 * Tests the TKWXExtenso and TKWXCriptografa components. Each setter recomputes the dependent
 * property right away: the words, or the scrambled bytes. saveForm followed by loadForm into
 * another QObject brings the same values back.
 */
#include <gtest/gtest.h>

#include "package/FormStorage.h"
#include "support/qt_print.h"
#include "text/KWXCriptografa.h"
#include "text/KWXExtenso.h"

namespace {

TEST(ExtensoComponent, EveryInputRewritesTheWordsAtOnce) {
  TKWXExtenso e;
  EXPECT_EQ(e.Extenso(), "");
  e.SetValor(1.5);  // no currency names yet: appended as given
  // The empty singular name is appended between "UM " and " E", which leaves two spaces.
  EXPECT_EQ(e.Extenso(), "UM  E CINQUENTA CENTAVOS");
  e.SetMoedaSingular("REAL");
  e.SetMoedaPlural("REAIS");
  EXPECT_EQ(e.Extenso(), "UM REAL E CINQUENTA CENTAVOS");
  e.SetValor(1234.56);
  // From two units on, the plural name is used.
  EXPECT_EQ(e.Extenso(), "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
  e.SetMoedaPlural("DOLARES");
  EXPECT_EQ(e.Extenso(), "UM MIL E DUZENTOS E TRINTA E QUATRO DOLARES E CINQUENTA E SEIS CENTAVOS");
  e.SetExtenso("escrito");  // the result is a plain field
  EXPECT_EQ(e.Extenso(), "escrito");
  EXPECT_EQ(e.Valor(), 1234.56);
}

TEST(ExtensoComponent, NegativeRoundedAndOutOfRangeAmountsRaiseNothing) {
  TKWXExtenso e;
  e.SetMoedaSingular("REAL");
  e.SetMoedaPlural("REAIS");
  e.SetValor(-2.5);
  // The words give the absolute value, while Valor() keeps the sign.
  EXPECT_EQ(e.Extenso(), "DOIS REAIS E CINQUENTA CENTAVOS");
  EXPECT_EQ(e.Valor(), -2.5);
  e.SetValor(1.996);
  // 1.996 rounds to 200 cents, so no cents are written.
  EXPECT_EQ(e.Extenso(), "DOIS REAIS");
  e.SetValor(1e15);
  // 1e15 lies beyond the largest amount, and like NaN it yields the empty text without any error.
  EXPECT_EQ(e.Extenso(), "");
  e.SetValor(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(e.Extenso(), "");
}

TEST(ExtensoComponent, FormRestoresTheWordsOfTheStoredValues) {
  QObject form;
  auto* e = new TKWXExtenso(&form);
  e->SetMoedaSingular("REAL");
  e->SetMoedaPlural("REAIS");
  e->SetValor(2);
  e->SetExtenso("texto antigo");
  QObject other;
  // The component is the only child of form, so index 0 of the loaded components is its copy.
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXExtenso*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Extenso(), "DOIS REAIS");  // stored first, then recomputed by the setters
}

TEST(CriptografaComponent, KeyRescramblesAndStrEncryptDeciphers) {
  TKWXCriptografa c;
  const QByteArray plain("a\0b\xff", 4);
  c.SetStrNormal(plain);
  EXPECT_EQ(c.StrEncrypt().at(0), 'a');  // key 0: the first byte passes, the state then moves
  EXPECT_NE(c.StrEncrypt(), plain);
  c.SetKey(4660);
  // A new key keeps the plain bytes and scrambles them again. The first three bytes match the
  // hand-worked vector for "a\0b" with key 4660.
  EXPECT_EQ(c.StrNormal(), plain);
  EXPECT_EQ(c.StrEncrypt(), Encrypt(plain, 4660));
  EXPECT_EQ(c.StrEncrypt().left(3), QByteArray("\x73\x59\x8a"));
  EXPECT_EQ(c.StrEncrypt().size(), 4);

  TKWXCriptografa d;
  d.SetKey(4660);
  // Setting the scrambled bytes with the same key recovers the plain text.
  d.SetStrEncrypt(c.StrEncrypt());
  EXPECT_EQ(d.StrNormal(), plain);
  EXPECT_EQ(Decrypt(Encrypt(plain, 65535), 65535), plain);
}

TEST(CriptografaComponent, FormKeepsEveryByte) {
  QObject form;
  auto* c = new TKWXCriptografa(&form);
  c->SetKey(65535);
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  // All 256 byte values, including 0 and 0xFF, must survive the form storage.
  c->SetStrNormal(all);
  QObject other;
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXCriptografa*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Key(), 65535);
  EXPECT_EQ(r->StrNormal(), all);
  EXPECT_EQ(r->StrEncrypt(), c->StrEncrypt());
}

}  // namespace
