// TKWXEditDocumento under the offscreen platform, through real key presses in
// a shown form: Tab in, type, paste, Backspace and Delete over separators,
// Tab out.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>

#include "controls/KWXEditDocumento.h"
#include "editor_form.h"
#include "package/FormStorage.h"
#include "package/Registry.h"

namespace kwx {
namespace {

using T = TKWXEditDocumento;

// Extends the editor fixture with helpers that drive the box only through focus changes, key
// presses and the clipboard.
class EditDocumento : public test::EditorForm<TKWXEditDocumento> {
 protected:
  // Tab into the box from the other one, which selects its text.
  void tabIn() {
    form.activateWindow();  // back from a popup menu
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Focusing `other` with a tab reason and then pressing Tab makes this a Tab entry, which
    // selects the box's text. Tests place the caret afterwards with caretAt.
    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
  }
  // The caret moved to `pos` with Home and the arrow keys.
  void caretAt(int pos) {
    QTest::keyClick(edit, Qt::Key_Home);
    // The caret moves through the box's own key handling, and the assertion fails if that handling
    // stops it short of pos.
    for (int i = 0; i < pos; ++i) QTest::keyClick(edit, Qt::Key_Right);
    ASSERT_EQ(edit->cursorPosition(), pos);
  }
  void pasteWith(const QString& text, Qt::Key key = Qt::Key_V,
                 Qt::KeyboardModifier mod = Qt::ControlModifier) {
    // Replaces the clipboard before the key, so each paste reads only `text`.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, key, mod);
  }
};

TEST_F(EditDocumento, TypingFormatsAndHalfTypedIsNotValid) {
  QSignalSpy valido(edit, &T::ValidoChanged);
  QSignalSpy numero(edit, &T::NumeroChanged);
  tabIn();
  // Seven digits are grouped in threes as typed, giving "529.982.2", with the caret after the last
  // digit at 9.
  QTest::keyClicks(edit, "5299822");
  EXPECT_EQ(edit->text(), "529.982.2");
  EXPECT_EQ(edit->cursorPosition(), 9);
  EXPECT_FALSE(edit->Valido());
  EXPECT_EQ(edit->Motivo(), "7 digits, expected 11");
  QTest::keyClicks(edit, "4725");
  EXPECT_EQ(edit->text(), "529.982.247-25");
  EXPECT_EQ(edit->Numero(), "52998224725");
  EXPECT_TRUE(edit->Valido());
  EXPECT_EQ(valido.count(), 1);
  // One NumeroChanged per digit across both keyClicks (7 + 4), but only one ValidoChanged, when
  // the eleventh digit completes a valid number.
  EXPECT_EQ(numero.count(), 11);
  test::recorder().beeps = 0;
  QTest::keyClicks(edit, "0a");  // a twelfth digit, a letter: refused
  EXPECT_EQ(edit->text(), "529.982.247-25");
  EXPECT_EQ(test::recorder().beeps, 2);
}

// Each row gives the starting text, the caret, the pasted text, the expected text and the expected
// caret. With the caret on either side of the first '.', pasting "982" gives the same number, and
// the caret lands after the pasted digits at 7.
TEST_F(EditDocumento, PasteAtStartMiddleAndEndKeepsEveryDigitInPlace) {
  const struct {
    const char* antes;
    int caret;
    const char* colado;
    const char* depois;
    int caretDepois;
  } rows[] = {
      {"", 0, "529.982.247-25", "529.982.247-25", 14}, {"247.25", 0, "529982", "529.982.247-25", 7},
      {"529.247-25", 3, "982", "529.982.247-25", 7},  // before the '.'
      {"529.247-25", 4, "982", "529.982.247-25", 7},  // after it
      {"529.982", 7, "24725", "529.982.247-25", 14},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.colado);
    edit->SetText(row.antes);
    // tabIn selects everything, and caretAt then collapses the selection to a single caret before
    // the paste.
    tabIn();
    caretAt(row.caret);
    pasteWith(row.colado);
    EXPECT_EQ(edit->text(), row.depois);
    EXPECT_EQ(edit->cursorPosition(), row.caretDepois);
  }
  // Shift+Insert goes through the same rule.
  edit->SetText("529.247-25");
  tabIn();
  caretAt(4);
  pasteWith("982", Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(edit->text(), "529.982.247-25");
}

// Every way text arrives at once goes through the one rule: in the middle of
// the number, the pasted digits land where the caret was.
TEST_F(EditDocumento, EveryWayOfPastingStripsAndMasksAgain) {
  enum How { ShiftInsert, Menu, Drop, InputMethod };
  // Shift+Insert, the context menu, a drop and an input-method commit must each insert like
  // Ctrl+V, and none may beep.
  for (How how : {ShiftInsert, Menu, Drop, InputMethod}) {
    SCOPED_TRACE(testing::Message() << "way " << how);
    edit->SetText("529.247-25");
    tabIn();
    caretAt(4);
    test::recorder().beeps = 0;
    QGuiApplication::clipboard()->setText("982");
    switch (how) {
      case ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case Menu:
        test::pasteFromContextMenu(edit);
        break;
      case Drop: {
        QPoint at(0, edit->height() / 2);  // where a drop puts the caret after "529."
        while (edit->cursorPositionAt(at) < 4) at.rx()++;
        // The loop above stops at the first pixel whose caret position is 4, so the drop inserts
        // where caretAt(4) would.
        test::dropText(edit, "982", at);
        break;
      }
      case InputMethod: {
        // A QInputMethodEvent carrying only a commit string inserts its text at once, as a
        // finished composition does.
        QInputMethodEvent composed;
        composed.setCommitString("982");
        QApplication::sendEvent(edit, &composed);
        break;
      }
    }
    EXPECT_EQ(edit->text(), "529.982.247-25");
    EXPECT_EQ(test::recorder().beeps, 0);
  }
  // A paste the kind cannot take is refused whole, with a beep.
  edit->SetText("529.982");
  tabIn();
  QTest::keyClick(edit, Qt::Key_End);
  // The trailing X makes the paste unusable for this kind, so none of its digits are inserted
  // either.
  pasteWith("24725X");
  EXPECT_EQ(edit->text(), "529.982");
  EXPECT_EQ(test::recorder().beeps, 1);
}

TEST_F(EditDocumento, CutRemovesTheSelectedCharactersAndMasksAgain) {
  edit->SetText("52998224725");
  tabIn();
  caretAt(2);
  // With the caret at 2, the two shifted Right presses select the characters at positions 2 and 3.
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);  // "9."
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "9.");
  // Cutting "9." leaves 5298224725, which is regrouped, and the caret returns to 2.
  EXPECT_EQ(edit->text(), "529.822.472-5");
  EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(EditDocumento, BackspaceAndDeleteOverASeparatorRemoveTheDigitBesideIt) {
  edit->SetText("52998224725");
  EXPECT_EQ(edit->text(), "529.982.247-25");
  tabIn();
  caretAt(4);  // after the first '.'
  // Backspace right after a separator removes the digit before it, the 9, and leaves the dot.
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "529.822.472-5");
  EXPECT_EQ(edit->cursorPosition(), 2);
  edit->SetText("52998224725");
  caretAt(3);  // before it
  // Delete right before the separator removes the digit after it, so both edits give
  // 529.822.472-5. The carets differ, at 2 and 3.
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), "529.822.472-5");
  EXPECT_EQ(edit->cursorPosition(), 3);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);  // undo takes the edit back
  EXPECT_EQ(edit->text(), "529.982.247-25");
}

TEST_F(EditDocumento, SelectAllAndTypeReplacesTheNumber) {
  edit->SetText("52998224725");
  tabIn();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "111");
  // Numero holds only the digits typed, and three digits show without separators.
  EXPECT_EQ(edit->text(), "111");
  EXPECT_EQ(edit->Numero(), "111");
}

TEST_F(EditDocumento, CnpjKeepsItsLettersAsCapitals) {
  edit->SetTipo(T::tdCNPJ);
  tabIn();
  // The CNPJ kind takes letters and shows typed lowercase letters as capitals. A number with
  // letters and an all-digit one both pass.
  pasteWith("12ABC34501DE35");
  EXPECT_EQ(edit->text(), "12.ABC.345/01DE-35");
  EXPECT_TRUE(edit->Valido());
  edit->SetText("");
  QTest::keyClicks(edit, "12abc34501de35");
  EXPECT_EQ(edit->text(), "12.ABC.345/01DE-35");
  edit->SetText("");
  QTest::keyClicks(edit, "11222333000181");
  EXPECT_EQ(edit->text(), "11.222.333/0001-81");
  EXPECT_TRUE(edit->Valido());
}

TEST_F(EditDocumento, CpfOrCnpjByTheCountOfCharacters) {
  edit->SetTipo(T::tdCPFouCNPJ);
  tabIn();
  QTest::keyClicks(edit, "52998224725");
  EXPECT_EQ(edit->text(), "529.982.247-25");
  EXPECT_TRUE(edit->Valido());
  // A twelfth character switches the grouping to the CNPJ pattern, and Backspace back to eleven
  // restores the CPF pattern.
  QTest::keyClicks(edit, "0");
  EXPECT_EQ(edit->text(), "52.998.224/7250");
  EXPECT_FALSE(edit->Valido());
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "529.982.247-25");
}

TEST_F(EditDocumento, PhoneLandlineOrMobileByDigitCountAndCep) {
  edit->SetTipo(T::tdTelefone);
  tabIn();
  // Ten digits take the 4-4 pattern and eleven the 5-4 pattern, and the pasted spaces are dropped.
  // Backspace from eleven digits regroups the remaining ten as 4-4.
  pasteWith("1133334444");
  EXPECT_EQ(edit->text(), "(11) 3333-4444");
  EXPECT_TRUE(edit->Valido());
  edit->SetText("");
  pasteWith("11 98765 4321");
  EXPECT_EQ(edit->text(), "(11) 98765-4321");
  EXPECT_TRUE(edit->Valido());
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "(11) 9876-5432");

  edit->SetTipo(T::tdCEP);
  edit->SetText("");
  // For CEP, the hyphen typed by hand does not produce a second separator.
  QTest::keyClicks(edit, "01310-100");
  EXPECT_EQ(edit->text(), "01310-100");
  EXPECT_TRUE(edit->Valido());
}

TEST_F(EditDocumento, StateRegistrationByUf) {
  edit->SetTipo(T::tdIE);
  // UF starts as "SP", where the typed letter p is kept as a capital P. SetUF takes lowercase,
  // regroups the current number under the new state's pattern, and leaves UF unchanged for "XX".
  EXPECT_EQ(edit->UF(), "SP");
  tabIn();
  QTest::keyClicks(edit, "p011004243002");
  EXPECT_EQ(edit->text(), "P-01100424.3/002");
  EXPECT_TRUE(edit->Valido());
  edit->SetText("");
  QTest::keyClicks(edit, "110042490114");
  EXPECT_EQ(edit->text(), "110.042.490.114");
  EXPECT_TRUE(edit->Valido());
  edit->SetUF("mg");
  EXPECT_EQ(edit->UF(), "MG");
  EXPECT_EQ(edit->text(), "110.042.490/114");
  edit->SetUF("XX");  // refused
  EXPECT_EQ(edit->UF(), "MG");
  edit->SetUF("BA");
  edit->SetText("");
  QTest::keyClicks(edit, "12345663");
  EXPECT_EQ(edit->text(), "123456-63");
}

TEST_F(EditDocumento, ReadOnlyBoxTakesNothing) {
  edit->SetText("52998224725");
  edit->setReadOnly(true);
  tabIn();
  caretAt(4);
  // Backspace, Delete, a typed digit and a paste all leave the read-only text unchanged.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, "1");
  pasteWith("1");
  EXPECT_EQ(edit->text(), "529.982.247-25");
}

TEST_F(EditDocumento, OutOfRangeTipoIsRefused) {
  edit->SetTipo(T::tdCNPJ);
  edit->SetTipo(T::TdocTipo(99));
  EXPECT_EQ(edit->Tipo(), T::tdCNPJ);
  // The Qt property path refuses 99 just as the setter does, and Tipo keeps the last accepted
  // kind.
  edit->setProperty("Tipo", 99);
  EXPECT_EQ(edit->Tipo(), T::tdCNPJ);
}

TEST_F(EditDocumento, LeavingAnInvalidNumberKeepsTheFocusWhenAsked) {
  tabIn();
  QTest::keyClicks(edit, "5299822");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());  // not asked: the box is left
  EXPECT_TRUE(test::recorder().messages.isEmpty());

  edit->SetValidaAoSair(true);
  tabIn();
  // End collapses the selection from tabIn, so the "4725" typed after the refused Tab is appended
  // instead of replacing the number.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(test::recorder().messages, QStringList{"Número inválido: 7 digits, expected 11"});
  QTest::keyClicks(edit, "4725");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
  // Once the number is valid, leaving adds no further message.
  EXPECT_EQ(test::recorder().messages.size(), 1);
}

// Two invalid boxes that both check on leaving: the first keeps the focus and
// the second's check does not run, so the focus never bounces between them.
TEST_F(EditDocumento, TwoCheckingBoxesNeverBounceTheFocus) {
  // Both boxes hold "123" and check on leaving, with edit before second in the tab order. Each Tab
  // must add exactly one message and leave edit focused, so second's check never fires in between.
  auto* second = new TKWXEditDocumento(&form);
  form.layout()->addWidget(second);
  for (TKWXEditDocumento* box : {edit, second}) {
    box->SetValidaAoSair(true);
    box->SetText("123");
  }
  // A widget added to a form that is already shown stays hidden until shown, and a hidden widget
  // cannot take the focus.
  second->show();
  QWidget::setTabOrder(edit, second);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(test::recorder().messages, QStringList{"Número inválido: 3 digits, expected 11"});
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(test::recorder().messages.size(), 2);
}

TEST_F(EditDocumento, LeavingShowsAShortMtNumberPadded) {
  edit->SetTipo(T::tdIE);
  edit->SetUF("MT");
  tabIn();
  QTest::keyClicks(edit, "130000019");
  QTest::keyClick(edit, Qt::Key_Tab);
  // On leaving, a nine-digit MT number is left-padded with zeros to eleven digits, 130000019
  // becoming 00130000019, and then grouped.
  EXPECT_EQ(edit->text(), "0013000001-9");
  EXPECT_EQ(edit->Numero(), "00130000019");
}

// Registration puts the box on page KWX. A form round trip keeps Tipo, UF, ValidaAoSair and the
// grouped number, and Valido is compared with the original's rather than with a fixed value.
TEST(EditDocumentoForm, IsOnPageKwxAndAFormKeepsItsKindAndNumber) {
  test::pinHost();
  TKWXEditDocumento::Register();
  const PaletteEntry* entry = findComponentClass("TKWXEditDocumento");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->page, "KWX");

  QWidget owner;
  auto* edit = new TKWXEditDocumento(&owner);
  edit->SetTipo(T::tdIE);
  edit->SetUF("MG");
  edit->SetNumero("0623079040081");
  edit->SetValidaAoSair(true);
  const QByteArray json = saveForm(&owner);
  QWidget restored;
  const FormLoad load = loadForm(&restored, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* copy = qobject_cast<TKWXEditDocumento*>(load.components.value(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Tipo(), T::tdIE);
  EXPECT_EQ(copy->UF(), "MG");
  EXPECT_EQ(copy->text(), "062.307.904/0081");
  EXPECT_EQ(copy->Valido(), edit->Valido());
  EXPECT_TRUE(copy->ValidaAoSair());
}

}  // namespace
}  // namespace kwx
