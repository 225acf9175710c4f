/*
 * Drives the three Qt components TKWXCalculaDV, TKWXDigBoleto and TKWXChaveAcesso through their
 * setters, their meta-object properties and the form storage. Assigning the input (Dados, Linha1
 * or Chave) runs the check and fills the derived fields. SetTipo changes Tamanho and checks any
 * held digits again. Writing a derived field changes only that field. Saving and loading a form
 * restores the input first and the stored results after it, so stored values win over a fresh
 * check.
 */
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QSignalSpy>

#include "checkdigit/KWXCalculaDV.h"
#include "checkdigit/KWXChaveAcesso.h"
#include "checkdigit/KWXDigBoleto.h"
#include "package/FormStorage.h"
#include "support/qt_print.h"

namespace {

using Tipo = TKWXCalculaDV::TdvTipo;

const QString kLinha = "99994.00006 12345.000009 00000.987651 5 10000000012345";

// A fresh component holds the CPF defaults and no digits, so Valido starts false before any
// assignment.
TEST(CalculaDVComponent, StartsAsConstructedAndChecksOnAssignment) {
  TKWXCalculaDV dv;
  EXPECT_EQ(dv.Tipo(), TKWXCalculaDV::dvCPF);
  EXPECT_EQ(dv.Dv1(), "0");
  EXPECT_EQ(dv.Dv4(), "0");
  EXPECT_EQ(dv.Tamanho(), 11);
  EXPECT_FALSE(dv.Valido());

  dv.SetDados("123.456.789-09");  // formatted entries keep their first 11 digits
  EXPECT_EQ(dv.Dados(), "12345678909");
  EXPECT_EQ(dv.Dv1(), "0");
  EXPECT_EQ(dv.Dv2(), "9");
  EXPECT_TRUE(dv.Valido());
}

// The published enumeration is written out for moc: it must name every kind of
// the core's table, with the same value, and nothing else.
TEST(CalculaDVComponent, PublishedTipoHasEveryKindOfTheCore) {
  // fromType needs the enum registered with Qt's meta-object system. The key count must equal the
  // table size, and every table name must map to its value, so the enum has no extra key.
  const QMetaEnum e = QMetaEnum::fromType<Tipo>();
  EXPECT_EQ(std::size_t(e.keyCount()), kwx::TiposDV().size());
  for (const kwx::TipoDV& t : kwx::TiposDV()) {
    SCOPED_TRACE(std::string(t.nome));
    bool ok = false;
    // keyToValue clears ok when the name is missing, which the next check catches.
    EXPECT_EQ(e.keyToValue(std::string(t.nome).c_str(), &ok), int(t.tipo));
    EXPECT_TRUE(ok);
  }
}

// The kinds after the state registrations, through the component.
TEST(CalculaDVComponent, OtherDocuments) {
  TKWXCalculaDV dv;
  // For a titulo, Dv1 and Dv2 are the last two digits, 7 and 1, of the twelve.
  dv.SetTipo(TKWXCalculaDV::dvTitulo);
  EXPECT_EQ(dv.Tamanho(), 12);
  dv.SetDados("1023 8501 0671");
  EXPECT_EQ(dv.Dados(), "102385010671");
  EXPECT_EQ(dv.Dv1(), "7");
  EXPECT_EQ(dv.Dv2(), "1");
  EXPECT_TRUE(dv.Valido());

  dv.SetTipo(TKWXCalculaDV::dvPlaca);
  dv.SetDados("abc-1c34");
  EXPECT_EQ(dv.Dados(), "ABC1C34");
  EXPECT_TRUE(dv.Valido());
  // A letter is accepted only in the fifth position, so a letter in the sixth fails.
  dv.SetDados("ABC12C4");
  EXPECT_FALSE(dv.Valido());
  // The two static helpers swap the fifth character: digit 2 becomes C and J becomes 9, counting A
  // as 0.
  EXPECT_EQ(TKWXCalculaDV::PlacaMercosul("abc-1234"), "ABC1C34");
  EXPECT_EQ(TKWXCalculaDV::PlacaAntiga("ABC1C34"), "ABC1234");
  QString antiga;
  // The call by name shows that PlacaAntiga is reachable through the meta-object system.
  EXPECT_TRUE(QMetaObject::invokeMethod(&dv, "PlacaAntiga", Q_RETURN_ARG(QString, antiga),
                                        Q_ARG(QString, "XYZ9J99")));
  EXPECT_EQ(antiga, "XYZ9999");

  // A key string converts to the enum value, so setProperty returns true.
  EXPECT_TRUE(dv.setProperty("Tipo", "dvCNS"));
  dv.SetDados("157267937980018");
  // A CNS puts its check digits in Dv3 and Dv4: the final 1 and 8.
  EXPECT_EQ(dv.Dv3(), "1");
  EXPECT_EQ(dv.Dv4(), "8");
  EXPECT_TRUE(dv.Valido());
}

// The CPF digits held are checked again as a CNPJ: 11 digits against Tamanho 14 fail.
TEST(CalculaDVComponent, SetTipoSetsTheLengthAndChecksTheHeldDigitsAgain) {
  TKWXCalculaDV dv;
  dv.SetDados("12345678909");
  dv.SetTipo(TKWXCalculaDV::dvCNPJ);
  EXPECT_EQ(dv.Tamanho(), 14);
  EXPECT_FALSE(dv.Valido());

  dv.SetDados("12.ABC.345/01DE-35");  // alphanumeric CNPJ
  EXPECT_EQ(dv.Dados(), "12ABC34501DE35");
  EXPECT_EQ(dv.Dv1(), "3");
  EXPECT_EQ(dv.Dv2(), "5");
  EXPECT_TRUE(dv.Valido());

  dv.SetTipo(TKWXCalculaDV::dvBoletoCampo1);  // a smaller length cuts the held digits
  EXPECT_EQ(dv.Tamanho(), 10);
  // The fourteen CNPJ digits are cut to the first 10, the new Tamanho.
  dv.SetDados("11.222.333/0001-81");
  EXPECT_EQ(dv.Dados(), "1122233300");

  dv.SetTipo(TKWXCalculaDV::dvIE_RJ);  // a state registration keeps one past: too many for RJ
  EXPECT_EQ(dv.Tamanho(), 8);
  EXPECT_EQ(dv.Dados(), "112223330");
  EXPECT_FALSE(dv.Valido());
}

// A state of two forms: Tamanho is the longer, the digit count chooses the
// form, Dv1 and Dv2 hold the check digits as they stand in the number.
TEST(CalculaDVComponent, StateRegistrationOfTwoForms) {
  // The kind is set by key string. Tamanho becomes 14, the longer form.
  TKWXCalculaDV dv;
  dv.setProperty("Tipo", "dvIE_PE");
  EXPECT_EQ(dv.Tipo(), TKWXCalculaDV::dvIE_PE);
  EXPECT_EQ(dv.Tamanho(), 14);
  dv.SetDados("0321418-40");
  // The nine-digit form holds two check digits, 4 and 0.
  EXPECT_EQ(dv.Dados(), "032141840");
  EXPECT_EQ(dv.Dv1(), "4");
  EXPECT_EQ(dv.Dv2(), "0");
  EXPECT_TRUE(dv.Valido());
  // The 14-digit form carries one check digit, 9, so Dv2 stays "0".
  dv.SetDados("18.1.001.0000004-9");
  EXPECT_EQ(dv.Dv1(), "9");
  EXPECT_EQ(dv.Dv2(), "0");
  EXPECT_TRUE(dv.Valido());
  dv.SetTipo(TKWXCalculaDV::dvIE_SP);  // 14 digits are too many for SP
  // SP keeps Tamanho 12 plus one digit, so 13 of the 14 remain: enough to fail.
  EXPECT_EQ(dv.Dados(), "1810010000004");
  EXPECT_FALSE(dv.Valido());
  // The rural P prefix is kept as a character of Dados.
  dv.SetDados("P-01100424.3/002");
  EXPECT_EQ(dv.Dados(), "P011004243002");
  EXPECT_TRUE(dv.Valido());
}

// With no Dados held, SetTipo changes only Tipo and Tamanho. The written Dv1 and Valido stay as
// they were.
TEST(CalculaDVComponent, SetTipoWithEmptyDadosOnlyChangesTipoAndTamanho) {
  TKWXCalculaDV dv;
  dv.SetDv1("7");
  dv.SetValido(true);
  dv.SetTipo(TKWXCalculaDV::dvBoletoGeral);
  EXPECT_EQ(dv.Tamanho(), 47);
  EXPECT_EQ(dv.Dv1(), "7");
  EXPECT_TRUE(dv.Valido());
}

// Writing Valido or Dv3 triggers no check and leaves Dados alone. SetTamanho is used only by the
// next SetDados.
TEST(CalculaDVComponent, DerivedFieldsAreWrittenWithoutEffectAndTamanhoIsUsedNext) {
  TKWXCalculaDV dv;
  dv.SetTipo(TKWXCalculaDV::dvVisa);
  dv.SetDados("4111111111111111");
  ASSERT_TRUE(dv.Valido());
  dv.SetValido(false);
  dv.SetDv3("x");
  EXPECT_EQ(dv.Dados(), "4111111111111111");
  EXPECT_EQ(dv.Dv3(), "x");
  dv.SetTamanho(13);
  dv.SetDados("4222222222222 999");  // only the first 13 digits count
  EXPECT_EQ(dv.Dados(), "4222222222222");
  EXPECT_TRUE(dv.Valido());
}

// Fewer digits than a line needs raise nothing: Dados is kept and Valido is false.
TEST(CalculaDVComponent, ShortBankSlipLineRaisesNothing) {
  TKWXCalculaDV dv;
  dv.SetTipo(TKWXCalculaDV::dvBoletoGeral);
  dv.SetDados("123");
  EXPECT_EQ(dv.Dados(), "123");
  EXPECT_FALSE(dv.Valido());
  dv.SetDados(kLinha);  // grouped line typed with points and blanks
  EXPECT_EQ(dv.Dv4(), "5");
  EXPECT_TRUE(dv.Valido());
  // GerarBarra gives the layout of the grouped line without needing a prior SetDados.
  EXPECT_EQ(dv.GerarBarra(kLinha), "99995100000000123454000012345000000000098765");
}

// Tipo and Dados restored first make Valido true. The stored Dv1 8 and Tamanho 12 then overwrite
// without a new check, so Valido stays true.
TEST(CalculaDVComponent, FormRestoresTipoThenDadosThenTheStoredResults) {
  QObject form;
  auto* dv = new TKWXCalculaDV(&form);
  dv->SetTipo(TKWXCalculaDV::dvPIS);
  dv->SetDados("12345678900");
  dv->SetDv1("8");  // written by the application after the check
  dv->SetTamanho(12);
  const QByteArray json = kwx::saveForm(&form);

  QObject other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  // value(0) gives null when nothing loaded, and the ASSERT stops before any dereference.
  auto* r = qobject_cast<TKWXCalculaDV*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Tipo(), TKWXCalculaDV::dvPIS);
  EXPECT_EQ(r->Dados(), "12345678900");
  EXPECT_EQ(r->Dv1(), "8");
  EXPECT_EQ(r->Tamanho(), 12);
  EXPECT_TRUE(r->Valido());

  QObject cpfForm;
  new TKWXCalculaDV(&cpfForm);
  EXPECT_EQ(kwx::saveForm(&cpfForm).indexOf("\"Tipo\""), -1);  // the default kind is not stored
}

// Before any line, Vencto holds the base date. The reference date is set before Linha1 so that
// factor 1000 is read against it.
TEST(DigBoletoComponent, WorkedExample) {
  TKWXDigBoleto b;
  EXPECT_EQ(b.Vencto(), QDate(1997, 10, 7));
  b.SetDataReferencia(QDate(2000, 1, 1));
  b.SetLinha1(kLinha);
  EXPECT_EQ(b.Linha1(), kLinha);
  EXPECT_TRUE(b.Valido());
  EXPECT_EQ(b.Digito1(), "6");
  EXPECT_EQ(b.Digito2(), "9");
  EXPECT_EQ(b.Digito3(), "1");
  EXPECT_EQ(b.DVGeral(), "5");
  EXPECT_DOUBLE_EQ(b.Valor(), 123.45);
  EXPECT_EQ(b.Vencto(), QDate(2000, 7, 3));
  EXPECT_EQ(b.GerarBarra(kLinha), "99995100000000123454000012345000000000098765");
}

TEST(DigBoletoComponent, WrongAndShortLines) {
  TKWXDigBoleto b;
  // A wrong DVGeral keeps Valor at 0 and Vencto at the base date. The computed digits are still
  // filled, with DVGeral at 2 and not the typed 5.
  b.SetLinha1("99994000061234500000900000987651510000000012346");
  EXPECT_FALSE(b.Valido());
  EXPECT_EQ(b.Valor(), 0);
  EXPECT_EQ(b.Vencto(), QDate(1997, 10, 7));
  EXPECT_EQ(b.Digito1(), "6");
  EXPECT_EQ(b.DVGeral(), "2");

  b.SetLinha1(kLinha);
  // Emptying a valid line clears everything back to the invalid state, and all four digit fields
  // read "Tamanho Inválido".
  b.SetLinha1("");
  EXPECT_FALSE(b.Valido());
  EXPECT_EQ(b.Valor(), 0);
  for (const QString& d : {b.Digito1(), b.Digito2(), b.Digito3(), b.DVGeral()})
    EXPECT_EQ(d, "Tamanho Inválido");
}

// The worked example's factor is 1000, which restarted on 2025-02-22: the
// reference date is the host's today (pinned to 2026-12-12) unless set.
TEST(DigBoletoComponent, DueDateIsReadAgainstTodayOrTheReferenceDate) {
  TKWXDigBoleto b;
  b.SetLinha1(kLinha);
  EXPECT_EQ(b.Vencto(), QDate(2025, 2, 22));
  EXPECT_EQ(b.GerarVencto(kLinha), QDate(2025, 2, 22));
  b.SetDataReferencia(QDate(2000, 1, 1));
  // Setting the reference date reads Vencto again from the held line, without assigning Linha1
  // anew.
  EXPECT_EQ(b.Vencto(), QDate(2000, 7, 3));
}

// GerarValor and GerarVencto read a line of any length by position; Valor
// and Vencto of an invalid line stay 0 and the base date.
TEST(DigBoletoComponent, GerarValorAndGerarVenctoReadAnyLengthByPosition) {
  TKWXDigBoleto b;
  // One extra digit makes 48, which SetLinha1 rejects but the Gerar functions still read.
  const QString linha48 = kLinha + "0";
  EXPECT_DOUBLE_EQ(b.GerarValor(linha48), 123.45);
  EXPECT_EQ(b.GerarVencto(linha48), QDate(2025, 2, 22));
  b.SetLinha1(linha48);
  EXPECT_EQ(b.Valor(), 0);
  EXPECT_EQ(b.Vencto(), QDate(1997, 10, 7));
}

TEST(DigBoletoComponent, FormRestoresLinha1ThenTheStoredResults) {
  QObject form;
  auto* b = new TKWXDigBoleto(&form);
  b->SetLinha1(kLinha);
  // Valor is written after the check, so the form stores 999. DataReferencia is not stored at all.
  b->setProperty("Valor", 999.0);  // written by the application afterwards
  const QByteArray json = kwx::saveForm(&form);
  EXPECT_EQ(json.indexOf("DataReferencia"), -1);

  QObject other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXDigBoleto*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Linha1(), kLinha);
  EXPECT_EQ(r->Valor(), 999.0);
  EXPECT_TRUE(r->Valido());
  // Both components read the factor against the same host today, so their Vencto values agree.
  EXPECT_EQ(r->Vencto(), b->Vencto());
}

}  // namespace

namespace {

TEST(ChaveAcessoComponent, ReadsTheKeyFieldByFieldAndBuildsOne) {
  QObject form;
  auto* chave = new TKWXChaveAcesso(&form);
  // The spy counts emissions. Setting the same key twice must emit ChaveChanged once.
  QSignalSpy spy(chave, &TKWXChaveAcesso::ChaveChanged);
  chave->SetChave("3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210");
  chave->SetChave("3526 0711 2223 3300 0181 5500 1000 0001 2318 7654 3210");
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(chave->Valido());
  EXPECT_EQ(chave->property("Motivo").toString(), "");
  const std::pair<const char*, const char*> campos[] = {
      {"UF", "35"},         {"SiglaUF", "SP"},      {"AnoMes", "2607"},       {"Emitente", "11222333000181"},
      {"Modelo", "55"},     {"NomeModelo", "NF-e"}, {"Serie", "001"},         {"Numero", "000000123"},
      {"TipoEmissao", "1"}, {"Codigo", "87654321"}, {"TipoEmitente", "cnpj"}, {"DV", "0"},
  };
  for (const auto& [nome, valor] : campos) EXPECT_EQ(chave->property(nome).toString(), valor) << nome;

  // An invalid key is still split into its fields, as AnoMes 2613 shows.
  chave->SetChave("35261311222333000181550010000001231876543210");
  EXPECT_FALSE(chave->Valido());
  EXPECT_EQ(chave->Motivo(), "month 13, expected 01-12");
  EXPECT_EQ(chave->property("AnoMes").toString(), "2613");  // the fields of a 44-character key

  // MontaChave turns SP into 35, takes the digits of the formatted CNPJ, and pads the serie to 001
  // and the number to 000000123. It then appends the computed check digit 0.
  EXPECT_EQ(
      TKWXChaveAcesso::MontaChave("SP", "2607", "11.222.333/0001-81", "55", "1", "123", "1", "87654321"),
      "35260711222333000181550010000001231876543210");
  // An emitter of three digits fits neither form, so MontaChave returns an empty string.
  EXPECT_EQ(TKWXChaveAcesso::MontaChave("SP", "2607", "123", "55", "1", "123", "1", "87654321"), "");

  // A stored form gives the same key and results back.
  chave->SetChave("35260711222333000181550010000001231876543210");
  QObject other;
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* copy = qobject_cast<TKWXChaveAcesso*>(load.components.value(0));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->Valido());
  EXPECT_EQ(copy->property("NomeModelo").toString(), "NF-e");
}

}  // namespace
