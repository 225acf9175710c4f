// TKWXPagamento: any payment code assigned to Codigo, its results read back,
// and the component stored with a form.
#include <gtest/gtest.h>

#include "checkdigit/KWXPagamento.h"
#include "package/FormStorage.h"
#include "package/Registry.h"
#include "support/qt_print.h"

namespace {

// kLinha is typed in groups with dots and spaces, and kArrecadacao in blocks, so the component is
// fed codes as a person types them.
const QString kBarra = "10499898100000214032006561000100040099726390";
const QString kLinha = "10492.00650 61000.100042 00997.263900 9 89810000021403";
const QString kArrecadacao = "836200000005 667800481000 180975657313 001589636081";

TEST(PagamentoComponent, StartsEmptyAndReadsEachKind) {
  TKWXPagamento p;
  // A fresh component has no kind, is not valid, and reports the base date 1997-10-07, which is
  // the date factor 0000 gives.
  EXPECT_EQ(p.Tipo(), TKWXPagamento::tpNenhum);
  EXPECT_FALSE(p.Valido());
  EXPECT_EQ(p.Vencto(), QDate(1997, 10, 7));

  const struct {
    QString codigo;
    TKWXPagamento::TTipoPagamento tipo;
  } rows[] = {
      {kBarra, TKWXPagamento::tpBoletoBarra},
      {kLinha, TKWXPagamento::tpBoletoLinha},
      {"83620000000667800481001809756573100158963608", TKWXPagamento::tpArrecadacaoBarra},
      {kArrecadacao, TKWXPagamento::tpArrecadacaoLinha},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.codigo.toStdString());
    p.SetCodigo(row.codigo);
    // Codigo returns the text exactly as assigned, separators included, while CodigoBarra and
    // Linha hold only digits.
    EXPECT_EQ(p.Codigo(), row.codigo);  // stored as typed
    EXPECT_EQ(p.Tipo(), row.tipo);
    EXPECT_TRUE(p.Valido());
    EXPECT_EQ(p.Motivo(), "");
  }
}

TEST(PagamentoComponent, BankSlipFieldsAndTheOtherForm) {
  TKWXPagamento p;
  p.SetCodigo(kBarra);
  // Assigning the barcode also fills Linha, the other form. The collection-only fields stay empty.
  EXPECT_EQ(p.CodigoBarra(), kBarra);
  EXPECT_EQ(p.Linha(), "10492006506100010004200997263900989810000021403");
  EXPECT_EQ(p.Banco(), "104");
  EXPECT_EQ(p.Moeda(), "9");
  EXPECT_EQ(p.Fator(), "8981");
  EXPECT_EQ(p.Vencto(), QDate(2022, 5, 10));
  // Valor is in reais: the value digits 0000021403 are 21403 centavos, which is 214.03.
  EXPECT_DOUBLE_EQ(p.Valor(), 214.03);
  EXPECT_EQ(p.Livre(), "2006561000100040099726390");
  EXPECT_EQ(p.Segmento(), "");
  EXPECT_EQ(p.Empresa(), "");
}

// A collection code read after a bank slip leaves none of the slip's fields.
TEST(PagamentoComponent, CollectionFieldsReplaceTheSlips) {
  TKWXPagamento p;
  p.SetCodigo(kBarra);
  p.SetCodigo(kArrecadacao);
  EXPECT_EQ(p.CodigoBarra(), "83620000000667800481001809756573100158963608");
  EXPECT_EQ(p.Segmento(), "3");
  EXPECT_EQ(p.NomeSegmento(), "Energia elétrica e gás");
  EXPECT_EQ(p.IDMoeda(), "6");
  EXPECT_DOUBLE_EQ(p.Valor(), 66.78);
  EXPECT_EQ(p.Quantidade(), "");
  EXPECT_EQ(p.Empresa(), "0048");
  EXPECT_EQ(p.Livre(), "1001809756573100158963608");
  EXPECT_EQ(p.Banco(), "");
  EXPECT_EQ(p.Fator(), "");
  // The due date falls back to the base date because a collection code carries no factor.
  EXPECT_EQ(p.Vencto(), QDate(1997, 10, 7));

  // Value identifier 9: the digits are a quantity, not an amount.
  p.SetCodigo("84970000000404201622018060519042958603411122");
  ASSERT_TRUE(p.Valido()) << p.Motivo().toStdString();
  EXPECT_EQ(p.Quantidade(), "00000004042");
  // With value identifier 9, the 11 value digits go to Quantidade, and Valor is 0.
  EXPECT_EQ(p.Valor(), 0);
}

TEST(PagamentoComponent, InvalidCodesKeepBothFormsAndSayWhy) {
  TKWXPagamento p;
  p.SetCodigo("10499898100000214032006561000100040099726391");
  EXPECT_FALSE(p.Valido());
  EXPECT_EQ(p.Motivo(), "DVGeral 9, expected 7");
  // An invalid barcode still yields its 47-digit line.
  EXPECT_EQ(p.Linha().size(), 47);

  // "123" fits no kind, so both forms and every field are cleared along with the previous result.
  p.SetCodigo("123");
  EXPECT_EQ(p.Tipo(), TKWXPagamento::tpNenhum);
  EXPECT_EQ(p.Motivo(), "3 digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line)");
  EXPECT_EQ(p.CodigoBarra(), "");
  EXPECT_EQ(p.Livre(), "");
}

// Factor 1000 restarted on 2025-02-22: the reference date is the host's
// today (pinned to 2026-12-12) unless set.
TEST(PagamentoComponent, DueDateIsReadAgainstTodayOrTheReferenceDate) {
  TKWXPagamento p;
  p.SetCodigo("99995100000000123454000012345000000000098765");
  EXPECT_EQ(p.Vencto(), QDate(2025, 2, 22));
  // Setting the reference date re-reads the code already assigned, without another SetCodigo call.
  p.SetDataReferencia(QDate(2000, 1, 1));
  EXPECT_EQ(p.Vencto(), QDate(2000, 7, 3));
}

TEST(PagamentoComponent, OnPaletteKwx) {
  // The class is registered for the palette under page KWX as a non-widget component.
  const kwx::PaletteEntry* e = kwx::findComponentClass("TKWXPagamento");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->page, "KWX");
  EXPECT_FALSE(e->cls.isWidget);
}

// Restored in declaration order: Codigo reads the code again, then the
// stored results are written back as they were.
TEST(PagamentoComponent, FormRestoresCodigoThenTheStoredResults) {
  QObject form;
  auto* p = new TKWXPagamento(&form);
  p->SetCodigo(kLinha);
  // Valor is overwritten through the Qt property system after decoding. It must survive saving and
  // loading.
  p->setProperty("Valor", 999.0);  // written by the application afterwards
  const QByteArray json = kwx::saveForm(&form);
  // DataReferencia is never set here and is absent from the saved form.
  EXPECT_EQ(json.indexOf("DataReferencia"), -1);
  // Tipo is stored by its enum name.
  EXPECT_NE(json.indexOf("tpBoletoLinha"), -1) << json.toStdString();

  QObject other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXPagamento*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Codigo(), kLinha);
  EXPECT_EQ(r->Tipo(), TKWXPagamento::tpBoletoLinha);
  // The restored Valor is 999, not the 214.03 the code decodes to, which shows the stored results
  // are written after Codigo is read again.
  EXPECT_EQ(r->Valor(), 999.0);
  EXPECT_TRUE(r->Valido());
  EXPECT_EQ(r->CodigoBarra(), kBarra);
  EXPECT_EQ(r->Vencto(), p->Vencto());
}

}  // namespace
