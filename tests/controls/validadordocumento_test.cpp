// kwx::ValidadorDocumento on a plain QLineEdit, through real key presses:
// what it lets the line edit take, and when the input is acceptable.
#include "controls/ValidadorDocumento.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include "editor_form.h"

namespace kwx {
namespace {

class Validador : public test::EditorForm<QLineEdit> {
 protected:
  void SetUp() override {
    EditorForm::SetUp();
    edit->setValidator(&validador);
  }
  // Tab into the box from the other one, as the user does.
  void tabIn() {
    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
  }
  ValidadorDocumento validador;
};

TEST_F(Validador, HalfTypedCpfIsNotAcceptable) {
  tabIn();
  QTest::keyClicks(edit, "529.982.2");
  EXPECT_EQ(edit->text(), "529.982.2");
  EXPECT_FALSE(edit->hasAcceptableInput());
  QTest::keyClicks(edit, "47-25");
  EXPECT_TRUE(edit->hasAcceptableInput());
  QTest::keyClicks(edit, "0a/");  // a twelfth digit, a letter, a CNPJ's slash
  EXPECT_EQ(edit->text(), "529.982.247-25");
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "4");
  EXPECT_FALSE(edit->hasAcceptableInput());  // complete, wrong check digit
}

TEST_F(Validador, PastedAlphanumericCnpjKeepsItsLetters) {
  validador.SetTipo("cnpj");
  tabIn();
  QGuiApplication::clipboard()->setText("12ABC34501DE35");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "12ABC34501DE35");
  EXPECT_TRUE(edit->hasAcceptableInput());
  QString text = edit->text();
  validador.fixup(text);
  EXPECT_EQ(text, "12.ABC.345/01DE-35");
}

TEST_F(Validador, ReturnRefusesAnIncompleteNumberAndTheStateComesFromUf) {
  QSignalSpy changed(&validador, &QValidator::changed);
  validador.SetTipo("ie");  // no state yet: refused, the kind kept
  EXPECT_EQ(validador.Tipo(), "cpf");
  validador.SetUF("SP");
  validador.SetTipo("ie");
  EXPECT_EQ(validador.tipoEdicao().tipo, TdvTipo::dvIE_SP);
  EXPECT_EQ(changed.count(), 1);
  tabIn();
  QTest::keyClicks(edit, "p0110042");
  EXPECT_FALSE(edit->hasAcceptableInput());
  QSignalSpy finished(edit, &QLineEdit::editingFinished);
  QTest::keyClick(edit, Qt::Key_Return);  // fixup cannot complete it: refused
  EXPECT_EQ(finished.count(), 0);
  EXPECT_EQ(edit->text(), "p0110042");
  QTest::keyClicks(edit, "43002");
  EXPECT_TRUE(edit->hasAcceptableInput());
  QString text = edit->text();
  validador.fixup(text);
  EXPECT_EQ(text, "P-01100424.3/002");
}

TEST_F(Validador, PhoneByDigitCount) {
  validador.setTipoEdicao(TipoEdicao::Telefone());
  EXPECT_EQ(validador.Tipo(), "telefone");
  tabIn();
  QTest::keyClicks(edit, "(11) 3333-4444");
  EXPECT_TRUE(edit->hasAcceptableInput());
  QTest::keyClicks(edit, "5");
  EXPECT_FALSE(edit->hasAcceptableInput());  // a mobile begins with 9
}

}  // namespace
}  // namespace kwx
