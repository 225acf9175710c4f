/*
 * Saves the components a form owns to JSON and loads them back, using small test classes
 * registered before each test. Each test builds components under an owner, calls saveForm and
 * searches the text it returns. Most tests then call loadForm on a fresh owner and compare the
 * FormLoad result (ok(), error, components) with what was saved. The setter log of TKWXTeste shows
 * which setters a load calls and in what order. Several round trips also check that saving the
 * loaded form gives back the same bytes.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <limits>

#include "package/FormStorage.h"
#include "package/Graphics.h"
#include "package/Registry.h"

// A small component shaped like the package's: an input whose setter derives
// another property, a plain derived field, and values of every stored kind.
// `log` records the setter calls in the order they happen.
class TKWXTeste : public QObject {
  Q_OBJECT
  Q_PROPERTY(TTipo Tipo READ Tipo WRITE SetTipo)
  Q_PROPERTY(QString Dados READ Dados WRITE SetDados)
  Q_PROPERTY(QString Dobro READ Dobro WRITE SetDobro)
  Q_PROPERTY(TPen Pen READ Pen WRITE SetPen)
  Q_PROPERTY(TFont Fonte READ Fonte WRITE SetFonte)
  Q_PROPERTY(QByteArray Bytes MEMBER bytes)
  Q_PROPERTY(QDate Data MEMBER data)
  Q_PROPERTY(bool Ativo MEMBER ativo)
  Q_PROPERTY(double Valor MEMBER valor)
  Q_PROPERTY(int Interno READ Interno WRITE SetInterno STORED false)
  Q_CLASSINFO("default:Tipo", "tpUm")
 public:
  // tpUm is also the default named in the class info, so a component holding it writes no "Tipo"
  // key.
  enum TTipo { tpUm, tpDois };
  Q_ENUM(TTipo)

  explicit TKWXTeste(QObject* owner = nullptr) : QObject(owner) {}

  TTipo Tipo() const { return tipo; }
  // Recalculates Dobro after every change, so loading Tipo and then Dados leaves Dobro derived
  // from both, unless Dobro itself is assigned afterwards.
  void SetTipo(TTipo t) {
    log << "Tipo";
    tipo = t;
    Recalcula();
  }
  QString Dados() const { return dados; }
  void SetDados(const QString& d) {
    log << "Dados";
    dados = d;
    Recalcula();
  }
  QString Dobro() const { return dobro; }
  // Does not recalculate, so a value written here lasts until the next SetTipo or SetDados.
  void SetDobro(const QString& d) {
    log << "Dobro";
    dobro = d;
  }
  TPen Pen() const { return pen; }
  void SetPen(const TPen& p) { pen.Assign(p); }
  TFont Fonte() const { return fonte; }
  void SetFonte(const TFont& f) { fonte.Assign(f); }
  // Not stored: saving never writes it and loading refuses it, and the log entry would expose any
  // call a load made anyway.
  int Interno() const { return 0; }
  void SetInterno(int) { log << "Interno"; }

  // Public so the tests can read which setters a load called.
  QStringList log;
  TTipo tipo = tpUm;
  QString dados, dobro;
  TPen pen;
  TFont fonte;
  QByteArray bytes;
  QDate data;
  bool ativo = false;
  double valor = 0;

 private:
  // For example, tpDois with dados "ab" gives "abab", while tpUm gives "ab".
  void Recalcula() { dobro = tipo == tpDois ? dados + dados : dados; }
};

// A widget component: its geometry is stored too, and it can only be loaded into a widget owner.
class TKWXControleTeste : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Texto MEMBER texto)
 public:
  explicit TKWXControleTeste(QWidget* parent = nullptr) : QWidget(parent) { resize(260, 75); }
  QString texto;
};

// A registered class whose name begins with Q, as an application may name its own.
class QuadroTeste : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Titulo MEMBER titulo)
 public:
  explicit QuadroTeste(QObject* owner = nullptr) : QObject(owner) {}
  QString titulo;
};

namespace kwx {
namespace {

// Every test runs against the same registration, made in SetUp before any component is saved or
// loaded.
class FormStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponents("KWX", {componentClass<TKWXTeste>(), componentClass<TKWXControleTeste>(),
                               componentClass<QuadroTeste>()});
  }
  // Components created with new under this owner are deleted along with it at the end of each
  // test.
  QObject owner;
};

// Tipo is set away from its default and Dados to a non-empty text, so both keys are written.
TEST_F(FormStorage, WritesStoredPropertiesInDeclarationOrder) {
  auto* t = new TKWXTeste(&owner);
  t->setObjectName("t1");
  t->SetTipo(TKWXTeste::tpDois);
  t->SetDados("ab");
  const QByteArray json = saveForm(&owner);
  // The quotes make each search match a key rather than text inside a value.
  const QList<QByteArray> order = {"\"Tipo\"",  "\"Dados\"", "\"Dobro\"", "\"Pen\"",  "\"Fonte\"",
                                   "\"Bytes\"", "\"Data\"",  "\"Ativo\"", "\"Valor\""};
  // Starting at -1 means the first key only has to be present; a missing key gives -1, which fails
  // the comparison.
  qsizetype last = -1;
  for (const QByteArray& key : order) {
    const qsizetype at = json.indexOf(key);
    EXPECT_GT(at, last) << key.constData() << "\n" << json.constData();
    last = at;
  }
  EXPECT_EQ(json.indexOf("Interno"), -1);
  EXPECT_TRUE(QJsonDocument::fromJson(json).isObject());
}

TEST_F(FormStorage, RoundTripAssignsThroughTheSettersInDeclarationOrder) {
  auto* t = new TKWXTeste(&owner);
  t->setObjectName("t1");
  t->SetTipo(TKWXTeste::tpDois);
  t->SetDados("ab");
  t->SetDobro("escrito à mão");  // a derived field written afterwards is stored as it is
  t->SetPen(TPen(kwx::Pen{clRed, 3}));
  TFont f;
  f.SetName("DejaVu Serif");
  f.size = 11;
  f.SetStyle(TFont::fsBold | TFont::fsUnderline);
  t->SetFonte(f);
  // The length is given explicitly because the bytes contain a NUL, and 0xff is outside ASCII.
  t->bytes = QByteArray("a\0\xff", 3);
  t->data = QDate(1997, 10, 7);
  t->ativo = true;
  t->valor = 1234.5;
  const QByteArray json = saveForm(&owner);

  QObject other;
  const FormLoad load = loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  ASSERT_EQ(load.components.size(), 1);
  auto* r = qobject_cast<TKWXTeste*>(load.components[0]);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->parent(), &other);
  EXPECT_EQ(r->objectName(), "t1");
  // Only three setters log anything, and each appears once, in declaration order. Pen and Fonte do
  // not log, and the member properties have no setters.
  EXPECT_EQ(r->log, (QStringList{"Tipo", "Dados", "Dobro"}));
  EXPECT_EQ(r->Dobro(), "escrito à mão");  // written last, over the derived value
  EXPECT_EQ(r->Pen(), (kwx::Pen{clRed, 3}));
  EXPECT_EQ(r->Fonte(), f);
  EXPECT_EQ(r->bytes, QByteArray("a\0\xff", 3));
  EXPECT_EQ(r->data, QDate(1997, 10, 7));
  EXPECT_TRUE(r->ativo);
  EXPECT_EQ(r->valor, 1234.5);
  // Saving what was loaded reproduces the same bytes, so no value changed on the way through.
  EXPECT_EQ(saveForm(&other), json);
}

// Values JSON has no literal for, and dates outside years 1..9999, are
// written as texts; the form they are in loads with every component.
TEST_F(FormStorage, NonFiniteNumbersAndFarDatesRoundTripAsTexts) {
  // Each row pairs a value with the exact text it must be saved as; the invalid QDate in the last
  // row is saved as an empty text.
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double valor;
    const char* valorText;
    QDate data;
    const char* dataText;
  } rows[] = {
      {std::numeric_limits<double>::quiet_NaN(), R"("Valor": "NaN")", QDate(-44, 3, 15),
       R"("Data": "-0044-03-15")"},
      {inf, R"("Valor": "Infinity")", QDate(10000, 1, 1), R"("Data": "+10000-01-01")"},
      {-inf, R"("Valor": "-Infinity")", QDate(-123456, 12, 31), R"("Data": "-123456-12-31")"},
      {-2.5, R"("Valor": -2.5)", QDate(1, 1, 1), R"("Data": "0001-01-01")"},
      {1e300, R"("Valor": 1e+300)", QDate(9999, 12, 31), R"("Data": "9999-12-31")"},
      {0, R"("Valor": 0)", QDate(), R"("Data": "")"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.valorText);
    QObject form;
    auto* t = new TKWXTeste(&form);
    t->valor = row.valor;
    t->data = row.data;
    new TKWXTeste(&form);  // a second component, lost with the whole form when the first one fails
    const QByteArray json = saveForm(&form);
    EXPECT_NE(json.indexOf(row.valorText), -1) << json.constData();
    EXPECT_NE(json.indexOf(row.dataText), -1) << json.constData();

    QObject other;
    const FormLoad load = loadForm(&other, json);
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    ASSERT_EQ(load.components.size(), 2);
    auto* r = qobject_cast<TKWXTeste*>(load.components[0]);
    // The values are compared as text because NaN never equals itself when compared as a double.
    EXPECT_EQ(QByteArray::number(r->valor), QByteArray::number(row.valor));
    EXPECT_EQ(r->data, row.data);
    EXPECT_EQ(saveForm(&other), json);
  }
}

// Checks that a class name beginning with Q is still saved with its own properties.
TEST_F(FormStorage, AClassWhoseNameBeginsWithQStoresItsProperties) {
  auto* q = new QuadroTeste(&owner);
  q->titulo = "Caixa";
  const QByteArray json = saveForm(&owner);
  EXPECT_NE(json.indexOf(R"("Titulo": "Caixa")"), -1) << json.constData();
  QObject other;
  const FormLoad load = loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  // The Q-named class loads again by name, with its title intact.
  EXPECT_EQ(qobject_cast<QuadroTeste*>(load.components.value(0))->titulo, "Caixa");
  // Qt's own properties are not published ones.
  EXPECT_EQ(json.indexOf("objectName"), -1);
}

// The JSON is written by hand without a Dobro key, so Dobro comes only from the setters: Tipo
// tpDois with Dados "xy" gives "xyxy".
TEST_F(FormStorage, DerivedValuesAreComputedAgainOnLoad) {
  const QByteArray json = R"({"components": [{"class": "TKWXTeste", "properties":
                               {"Tipo": "tpDois", "Dados": "xy"}}]})";
  const FormLoad load = loadForm(&owner, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  EXPECT_EQ(qobject_cast<TKWXTeste*>(load.components[0])->Dobro(), "xyxy");
}

// A new component holds tpUm, the declared default, so the saved text has no "Tipo" key.
TEST_F(FormStorage, DefaultValuesAreLeftOut) {
  new TKWXTeste(&owner);
  EXPECT_EQ(saveForm(&owner).indexOf("\"Tipo\""), -1);
}

// Geometry keys such as Left come before the control's own properties in the saved text.
TEST_F(FormStorage, ControlsStoreGeometryFirstAndNeedAWidgetOwner) {
  QWidget form;
  auto* c = new TKWXControleTeste(&form);
  c->setGeometry(10, 20, 187, 75);
  c->texto = "abc";
  const QByteArray json = saveForm(&form);
  // Left must appear before Texto in the saved text.
  EXPECT_LT(json.indexOf("\"Left\""), json.indexOf("\"Texto\""));
  QWidget other;
  const FormLoad load = loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXControleTeste*>(load.components[0]);
  EXPECT_EQ(r->geometry(), QRect(10, 20, 187, 75));
  EXPECT_EQ(r->texto, "abc");
  EXPECT_EQ(r->parentWidget(), &other);

  // The same JSON loaded into a plain QObject is refused, and no component is left behind.
  QObject notAWidget;
  const FormLoad refused = loadForm(&notAWidget, json);
  EXPECT_NE(refused.error.indexOf("needs a widget owner"), -1) << refused.error.toStdString();
  EXPECT_TRUE(notAWidget.children().isEmpty());
}

// Each row's error is only a substring that the reported message must contain.
TEST_F(FormStorage, BadFormsAreRefusedNamingThePlaceAndLeaveNothingBehind) {
  struct Row {
    const char* json;
    const char* error;
  } rows[] = {
      {"{\"components\": [", "form: line 1, column 17"},
      {"[]", "expected an object with a \"components\" list"},
      {"{\"components\": 3}", "expected an object with a \"components\" list"},
      {"{\"components\": [7]}", "components[0]: expected an object"},
      {R"({"components": [{"class": "TKWXNada"}]})",
       "components[0] (TKWXNada): class \"TKWXNada\" is not registered"},
      {R"({"components": [{"class": 1}]})", "\"class\" must be a class name"},
      {R"({"components": [{"class": "TKWXTeste", "cor": 1}]})", "unknown key \"cor\""},
      {R"({"components": [{"class": "TKWXTeste", "properties": []}]})", "\"properties\" must be an object"},
      {R"({"components": [{"class": "TKWXTeste", "name": "a", "properties": {"Nada": 1}}]})",
       "components[0] (TKWXTeste \"a\"): properties.Nada: TKWXTeste has no stored property of that name"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Interno": 1}}]})",
       "properties.Interno: TKWXTeste has no stored property"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Tipo": "tpTres"}}]})",
       "properties.Tipo: expected one of tpUm, tpDois, found \"tpTres\""},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Dados": 5}}]})",
       "properties.Dados: expected a value for QString, found 5"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Ativo": "sim"}}]})", "properties.Ativo:"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Pen": {"Width": 1.5}}}]})",
       "properties.Pen: Width: expected an integer from -32767 to 32767, found 1.5"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Pen": {"Estilo": 1}}}]})",
       "properties.Pen: TPen has no property \"Estilo\""},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Fonte": {"Style": "fsNegrito"}}}]})",
       "properties.Fonte: Style: expected names joined by | from fsBold"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Data": "2026-02-30"}}]})",
       "properties.Data: expected a date as YYYY-MM-DD"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Data": "10000-1-01"}}]})",
       "properties.Data: expected a date as YYYY-MM-DD"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Valor": "nan"}}]})",
       R"(properties.Valor: expected a number, "NaN", "Infinity" or "-Infinity" for double, found "nan")"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Valor": null}}]})",
       "properties.Valor: expected a number"},
      {R"({"components": [{"class": "TKWXTeste", "properties": {"Bytes": "\u0100"}}]})",
       "properties.Bytes: expected characters U+0000 to U+00FF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json);
    // A good component first, so that a failure must also remove it.
    QByteArray json = r.json;
    // When a row opens with a component object, a valid TKWXTeste is put in front of it. For
    // example, {"components": [{"class": "TKWXNada"}]} becomes {"components": [{"class":
    // "TKWXTeste"}, {"class": "TKWXNada"}]}, so the faulty component moves to index 1. Rows such
    // as "[]" are left as they are.
    if (json.startsWith("{\"components\": [{"))
      json.replace("{\"components\": [{", "{\"components\": [{\"class\": \"TKWXTeste\"}, {");
    const FormLoad load = loadForm(&owner, json);
    EXPECT_FALSE(load.ok());
    EXPECT_TRUE(load.components.isEmpty());
    // The good component created before the failure must be gone from the owner too.
    EXPECT_TRUE(owner.children().isEmpty());
    // The expected index is moved to components[1] only for rows whose JSON gained the extra
    // component.
    const QString expected = QString::fromUtf8(r.error).replace(
        "components[0]", json != r.json ? "components[1]" : "components[0]");
    EXPECT_NE(load.error.indexOf(expected), -1) << load.error.toStdString();
  }
}

}  // namespace
}  // namespace kwx

#include "form_storage_test.moc"
