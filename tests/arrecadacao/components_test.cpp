// TKWXArrecada4 and TKWXArrecada3: construction from the host's clock,
// setters that rebuild, writable results, form storage and the bars on a
// real canvas.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>

#include "arrecadacao/KWXArrecada3.h"
#include "arrecadacao/KWXArrecada4.h"
#include "package/FormStorage.h"
#include "package/QtCanvas.h"
#include "package/Registry.h"
#include "support/qt_print.h"

namespace {

// The layout 4 worked example, the same code the CLI prints for kExemplo4.
const QString kCodigo = "82600000012345612340000000000000000987654321";

// Registers both classes once per suite, before any test runs, so findComponentClass and loadForm
// can resolve them by class name.
class ArrecadaComponents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TKWXArrecada4::Register();
    TKWXArrecada3::Register();
  }
};

// The stored properties' names in meta-object order, which is the order the forms write them in.
QStringList nomes(const QMetaObject* mo) {
  QStringList out;
  for (const QMetaProperty& p : kwx::storedProperties(mo)) out << p.name();
  return out;
}

// Both classes sit on page "KWX" as non-widget components. The joined names pin the published
// order: 17 properties for layout 4 and 16 for layout 3.
TEST_F(ArrecadaComponents, RegisteredOnPageKwxWithEveryPropertyInPublishedOrder) {
  for (const char* cls : {"TKWXArrecada4", "TKWXArrecada3"}) {
    const kwx::PaletteEntry* e = kwx::findComponentClass(cls);
    ASSERT_TRUE(e) << cls;
    EXPECT_EQ(e->page, "KWX");
    EXPECT_FALSE(e->cls.isWidget);
  }
  EXPECT_EQ(nomes(&TKWXArrecada4::staticMetaObject).join(' '),
            "IDProduto IDSegmento IDMoeda DvGeral Valor IDEmpresa Livre ComVencto ComCNPJ Vencto CNPJ "
            "Campo1 Campo2 Campo3 Campo4 CodigoBarra MoedaModulo");
  EXPECT_EQ(nomes(&TKWXArrecada3::staticMetaObject).join(' '),
            "IDProduto IDSegmento IDMoeda DvGeral Valor IDConvenio IDCategoria IDEntidade AnoMes Livre "
            "Campo1 Campo2 Campo3 Campo4 CodigoBarra MoedaModulo");
}

// The constructor reads the current date into Vencto and AnoMes, so these two expectations depend
// on the clock the test runs under. Nothing is built until a setter or Gerar44Numeros runs, so
// CodigoBarra and Campo1 start empty.
TEST_F(ArrecadaComponents, ConstructionTakesTodayAndBuildsNothing) {
  TKWXArrecada4 a4;
  EXPECT_EQ(a4.Vencto(), QDate(2026, 12, 12));
  EXPECT_EQ(a4.IDMoeda(), "6");
  EXPECT_EQ(a4.DvGeral(), "0");
  EXPECT_EQ(a4.CodigoBarra(), "");
  EXPECT_EQ(a4.Campo1(), "");
  EXPECT_EQ(a4.CNPJ(), "");
  TKWXArrecada3 a3;
  EXPECT_EQ(a3.AnoMes(), "202612");
  EXPECT_EQ(a3.IDConvenio(), "0067");
  EXPECT_EQ(a3.CodigoBarra(), "");
  // Builds from the defaults alone, including IDConvenio "0067", with no setter ever called.
  a3.Gerar44Numeros();
  EXPECT_EQ(a3.CodigoBarra(), "85740000000000000673888282026120000000000000");
}

TEST_F(ArrecadaComponents, EverySetterRebuildsAndResultsAreWrittenUnchanged) {
  TKWXArrecada4 a;
  // setProperty goes through the setters, so each assignment rebuilds the code, and Valor is
  // stored as its digits padded to 11.
  a.setProperty("Valor", "1.234,56");
  a.setProperty("IDEmpresa", "1234");
  a.setProperty("Livre", "987654321");
  EXPECT_EQ(a.Valor(), "00000123456");
  EXPECT_EQ(a.CodigoBarra(), kCodigo);
  EXPECT_EQ(QStringList({a.Campo1(), a.Campo2(), a.Campo3(), a.Campo4()}),
            QStringList({"826000000123", "345612340009", "000000000000", "009876543217"}));

  // Results are plain fields: writing one neither rebuilds nor touches the inputs.
  a.SetCodigoBarra("escrito");  // results are plain fields
  a.SetDvGeral("x");
  EXPECT_EQ(a.CodigoBarra(), "escrito");
  EXPECT_EQ(a.Valor(), "00000123456");
  // Any input setter rebuilds and overwrites hand-written results. IDMoeda 8 switches to modulus
  // 11, which gives DvGeral 9, as the CLI case with --moeda 8 also shows.
  a.SetIDMoeda("8");  // the next rebuild overwrites them
  EXPECT_EQ(a.DvGeral(), "9");
  EXPECT_EQ(a.CodigoBarra(), "82890000012345612340000000000000000987654321");

  // An invalid CNPJ is replaced by the marker text instead of being kept.
  a.SetCNPJ("11.222.333/0001-82");
  EXPECT_EQ(a.CNPJ(), "DIGITOS INVALIDOS !");
  a.SetCNPJ("11.222.333/0001-81");
  a.SetVencto(QDate(2026, 12, 31));
  a.SetComVencto(true);
  a.SetComCNPJ(true);
  a.SetLivre("12345");
  // With ComCNPJ, IDEmpresa is the first 8 digits of the CNPJ. With ComVencto, Livre is the due
  // date as yyyyMMdd ("20261231") followed by --livre padded to 13 digits.
  EXPECT_EQ(a.IDEmpresa(), "11222333");
  EXPECT_EQ(a.Livre(), "202612310000000012345");

  TKWXArrecada3 b;
  b.SetValor("1.234,56");
  EXPECT_EQ(b.DvGeral(), "3");
  EXPECT_EQ(b.CodigoBarra(), "85730000012345600673888282026120000000000000");
  // Campo4 written by hand is overwritten when IDMoeda 8 rebuilds the code, and Campo3 changes
  // because DvGeral moves.
  b.SetCampo4("?");
  b.SetIDMoeda("8");
  EXPECT_EQ(b.Campo3(), "828202612008");
  EXPECT_EQ(b.Campo4(), "000000000000");
}

// Every stored property of a, read back from r.
void expectSameProperties(const QObject* r, const QObject* a) {
  // Values are compared as strings, so a QDate and its text form, or a bool, compare by their
  // text.
  for (const QMetaProperty& p : kwx::storedProperties(a->metaObject()))
    EXPECT_EQ(p.read(r).toString(), p.read(a).toString()) << p.name();
}

// One save and load gives the same component: the same properties and the
// same results for what is assigned afterwards. Two rounds change nothing.
template <class T>
void expectFixedPoint(const std::function<void(T&)>& setUp, const std::function<void(T&)>& afterwards) {
  // a is parented to form and freed with it. After the first load the saved form is loaded again
  // into third, so a second round must reproduce a exactly. Running afterwards on both a and r
  // then exposes any state the form dropped, such as the kept modulus.
  QObject form;
  auto* a = new T(&form);
  setUp(*a);
  QObject other, third;
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<T*>(load.components.value(0));
  ASSERT_TRUE(r);
  expectSameProperties(r, a);
  const kwx::FormLoad again = kwx::loadForm(&third, kwx::saveForm(&other));
  ASSERT_TRUE(again.ok()) << again.error.toStdString();
  expectSameProperties(again.components.value(0), a);
  afterwards(*a);
  afterwards(*r);
  expectSameProperties(r, a);
}

TEST_F(ArrecadaComponents, Layout4FormRestoresExactly) {
  using Caso = std::function<void(TKWXArrecada4&)>;
  const struct {
    const char* nome;
    Caso setUp;
  } casos[] = {
      {"ComCNPJ and ComVencto",
       [](TKWXArrecada4& a) {
         a.SetCNPJ("11222333000181");
         a.SetComCNPJ(true);
         a.SetComVencto(true);
         a.SetVencto(QDate(2026, 12, 31));
         a.SetValor("123456");
         a.SetIDEmpresa("");
         a.SetLivre("12345");
         // IDEmpresa was emptied above, yet the code still carries 11222333, because ComCNPJ takes
         // it from the CNPJ.
         ASSERT_EQ(a.CodigoBarra(), "82620000012345611222333202612310000000012345");
       }},
      {"ComVencto only, due date other than today",
       [](TKWXArrecada4& a) {
         a.SetComVencto(true);
         a.SetVencto(QDate(2027, 1, 15));
         a.SetLivre("987");
       }},
      {"ComCNPJ with CNPJ never assigned",
       [](TKWXArrecada4& a) {
         a.SetComCNPJ(true);
         a.SetIDEmpresa("1234");
       }},
      {"IDMoeda emptied after 9: modulus 11 stays",
       [](TKWXArrecada4& a) {
         a.SetIDMoeda("9");
         // "x" is no digit, so IDMoeda changes, yet the modulus 11 chosen by 9 remains in
         // MoedaModulo.
         a.SetIDMoeda("x");
         a.SetValor("4321");
       }},
      {"a result written by hand",
       [](TKWXArrecada4& a) {
         a.SetValor("55");
         a.SetCampo2("lido");
         a.SetDvGeral("?");
       }},
      {"never built", [](TKWXArrecada4&) {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    expectFixedPoint<TKWXArrecada4>(caso.setUp, [](TKWXArrecada4& a) { a.SetValor("777"); });
  }
}

// Loading an empty CNPJ must not validate it into the marker text. MoedaModulo must keep 8 even
// though IDMoeda is empty, and the same Valor must then give both objects the same DvGeral.
TEST_F(ArrecadaComponents, Layout4RestoreKeepsAnEmptyCNPJAndTheModulus) {
  QObject form;
  auto* a = new TKWXArrecada4(&form);
  a->SetIDMoeda("8");
  a->SetIDMoeda("");
  QObject other;
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXArrecada4*>(load.components.value(0));
  EXPECT_EQ(r->CNPJ(), "");  // not "DIGITOS INVALIDOS !"
  EXPECT_EQ(r->MoedaModulo(), "8");
  r->SetValor("123456");
  a->SetValor("123456");
  EXPECT_EQ(r->DvGeral(), a->DvGeral());
}

// A form written by hand with inputs only gets its results built.
TEST_F(ArrecadaComponents, AFormWithoutResultsIsBuiltOnLoad) {
  // The form holds inputs only. The load must still build CodigoBarra from them, with the defaults
  // filling the rest.
  QObject owner;
  const kwx::FormLoad load = kwx::loadForm(&owner, R"({"components": [
      {"class": "TKWXArrecada4", "properties": {"IDEmpresa": "1234", "Valor": "00000123456",
                                                "Livre": "0000000000000000987654321"}},
      {"class": "TKWXArrecada3", "properties": {"AnoMes": "202612"}}]})");
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  EXPECT_EQ(qobject_cast<TKWXArrecada4*>(load.components[0])->CodigoBarra(), kCodigo);
  EXPECT_EQ(qobject_cast<TKWXArrecada3*>(load.components[1])->CodigoBarra(),
            "85740000000000000673888282026120000000000000");
}

TEST_F(ArrecadaComponents, Layout3FormRestoresExactly) {
  using Caso = std::function<void(TKWXArrecada3&)>;
  const struct {
    const char* nome;
    Caso setUp;
  } casos[] = {
      {"short inputs and a result written by hand",
       [](TKWXArrecada3& a) {
         a.SetIDConvenio("67");
         a.SetAnoMes("12/2025");
         a.SetLivre("42");
         a.SetIDMoeda("9");
         a.SetCampo1("manual");
       }},
      {"IDMoeda emptied after 8: modulus 11 stays",
       [](TKWXArrecada3& a) {
         a.SetIDMoeda("8");
         a.SetIDMoeda("");
         a.SetValor("99");
       }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    expectFixedPoint<TKWXArrecada3>(caso.setUp, [](TKWXArrecada3& a) { a.SetLivre("777"); });
  }
}

// The image is filled red and is larger than the symbol, so any pixel the drawing leaves untouched
// stays red.
QImage desenho(const std::function<bool(kwx::Canvas&)>& cria) {
  QImage img(2100, 100, QImage::Format_RGB32);
  img.fill(Qt::red);
  QPainter p(&img);
  kwx::QtCanvas c(p);
  EXPECT_TRUE(cria(c));
  return img;
}

TEST_F(ArrecadaComponents, BarsOnARealCanvas) {
  TKWXArrecada4 a4;
  TKWXArrecada3 a3;
  // Both layouts draw the same bars for the same text, pixel for pixel.
  const QImage img = desenho([&](kwx::Canvas& c) { return a4.CriaBarras("12", c); });
  EXPECT_EQ(img, desenho([&](kwx::Canvas& c) { return a3.CriaBarras("12", c); }));

  const auto cor = [&](int x, int y) { return img.pixelColor(x, y); };
  // Bars cover columns 0, 2, 4-6, 8, 12, 14, 16-18, 22-24, 26.
  QString linha;
  // Row 40 is read column by column: 'P' for black, 'B' for white, and '?' for anything else, such
  // as unpainted red.
  for (int x = 0; x < 28; ++x) linha += cor(x, 40) == Qt::black ? 'P' : cor(x, 40) == Qt::white ? 'B' : '?';
  EXPECT_EQ(linha, "PBPBPPPBPBBBPBPBPPPBBBPPPBPB");
  EXPECT_EQ(cor(0, 0), Qt::black);
  EXPECT_EQ(cor(0, 79), Qt::black);
  // The white background polygon spans columns 1 to 2000 and rows 0 to 79. Column 0 is black only
  // because the first bar covers it.
  EXPECT_EQ(cor(1, 0), Qt::white);
  EXPECT_EQ(cor(2000, 79), Qt::white);
  EXPECT_EQ(cor(2001, 40), Qt::red);  // right of the background: untouched
  EXPECT_EQ(cor(0, 80), Qt::red);     // below row 79: untouched
  EXPECT_EQ(cor(500, 80), Qt::red);

  QImage nada(10, 10, QImage::Format_RGB32);
  nada.fill(Qt::red);
  QPainter p(&nada);
  kwx::QtCanvas c(p);
  // A non-digit text makes CriaBarras return false. p.end() finishes the painter before the pixel
  // is read, and the image must still be red.
  EXPECT_FALSE(a4.CriaBarras("12-34", c));
  p.end();
  EXPECT_EQ(nada.pixelColor(0, 0), Qt::red);
}

}  // namespace
