// TKWXEditFloat under the offscreen platform: the key filter through real key
// presses, Value following the text, the display format and the range check
// on leaving the box, and storage.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>

#include "controls/KWXEditFloat.h"
#include "editor_form.h"
#include "package/FormStorage.h"
#include "package/Host.h"
#include "package/Registry.h"
#include "package/convert.h"

namespace kwx {
namespace {

using EditFloat = test::EditorForm<TKWXEditFloat>;

// Puts `text` in the box with the caret at `caret`, as typed so far.
void place(TKWXEditFloat* edit, const QString& text, int caret) {
  edit->setText(text);
  edit->setCursorPosition(caret);
  test::recorder().beeps = 0;
}

TEST_F(EditFloat, Defaults) {
  EXPECT_EQ(edit->text(), "0");
  EXPECT_EQ(edit->Value(), 0);
  EXPECT_EQ(edit->Min(), 0);
  EXPECT_EQ(edit->Max(), 0);
  EXPECT_EQ(edit->DecPlaces(), 0);
  EXPECT_EQ(edit->DisplayFormat(), "");
}

TEST_F(EditFloat, ValueFollowsTheText) {
  edit->SetDecPlaces(3);
  retype("1234,567");
  EXPECT_EQ(edit->text(), "1234,567");
  EXPECT_EQ(edit->Value(), 1234.567);
  for (const char* text : {"", "-", ",", "abc"}) {
    SCOPED_TRACE(text);
    edit->setText("5");
    edit->setText(text);
    EXPECT_EQ(edit->Value(), 0);
  }
}

TEST_F(EditFloat, OnChangeSeesThePreviousValue) {
  QList<double> seen;
  QObject::connect(edit, &TKWXEditFloat::OnChange, [&] { seen << edit->Value(); });
  retype("42");
  EXPECT_EQ(seen, (QList<double>{0, 0, 4}));  // cleared, "4", "42"
  EXPECT_EQ(edit->Value(), 42);
}

TEST_F(EditFloat, DisplayFormatOnExit) {
  edit->SetDecPlaces(3);
  edit->SetDisplayFormat("#,##0.00");
  EXPECT_EQ(edit->text(), "0,00");
  retype("1234,567");
  QStringList seen;
  QObject::connect(edit, &TKWXEditFloat::OnExit, [&] { seen << edit->text(); });
  leave();
  EXPECT_EQ(seen, QStringList{"1234,567"});  // OnExit sees the text as typed
  EXPECT_EQ(edit->text(), "1.234,57");
  EXPECT_EQ(edit->Value(), 1234.567);  // the display is never read back

  edit->SetValue(2.5);
  EXPECT_EQ(edit->text(), "2,5");  // the plain form until the box is left
  edit->setFocus();
  leave();
  EXPECT_EQ(edit->text(), "2,50");
}

// The plain form is the general format, at most 15 significant digits: no
// binary noise from arithmetic, and no invented digits after a long number.
TEST_F(EditFloat, PlainFormShowsAtMostFifteenSignificantDigits) {
  edit->SetValue(0.1 + 0.2);
  EXPECT_EQ(edit->text(), "0,3");
  edit->SetValue(1.0 / 3);
  EXPECT_EQ(edit->text(), "0,333333333333333");

  const struct {
    const char* typed;
    const char* shown;  // after Tab out
  } rows[] = {
      {"12345678901234567890", "12345678901234600000"},
      {"0,1", "0,1"},
      {"123456789012,345", "123456789012,345"},
  };
  edit->SetDecPlaces(15);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Tab);  // entering with Tab selects the text
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, row.typed);
    ASSERT_EQ(edit->text(), row.typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->text(), row.shown);
    EXPECT_EQ(edit->Value(), StrToFloat(row.typed));
  }
}

TEST_F(EditFloat, MinusTogglesTheSign) {
  place(edit, "12,5", 2);
  QTest::keyClick(edit, '-');
  EXPECT_EQ(edit->text(), "-12,5");
  EXPECT_EQ(edit->cursorPosition(), 3);
  EXPECT_EQ(edit->Value(), -12.5);
  QTest::keyClick(edit, '-');
  EXPECT_EQ(edit->text(), "12,5");
  EXPECT_EQ(edit->cursorPosition(), 2);
  EXPECT_EQ(edit->Value(), 12.5);
  EXPECT_EQ(test::recorder().beeps, 2);

  place(edit, "-12", 0);
  QTest::keyClick(edit, '-');
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_F(EditFloat, SecondSeparatorRefused) {
  edit->SetDecPlaces(5);
  place(edit, "1,5", 3);
  QTest::keyClick(edit, ',');
  EXPECT_EQ(edit->text(), "1,5");
  EXPECT_EQ(test::recorder().beeps, 1);
  // Typed over the selected separator, it replaces it.
  edit->setSelection(1, 1);
  QTest::keyClick(edit, ',');
  EXPECT_EQ(edit->text(), "1,5");
  EXPECT_EQ(test::recorder().beeps, 1);
}

// Entering with Tab selects the text; what is typed replaces it, the minus
// and the separator as well as digits.
TEST_F(EditFloat, TypedAfterTabReplacesTheSelection) {
  const struct {
    double shown;
    const char* typed;
    double value;
    const char* left;  // the text after Tab out
  } rows[] = {
      {0, "-12", -12, "-12,00"},      {0, "-0,5", -0.5, "-0,50"}, {1234.56, "-5", -5, "-5,00"},
      {1234.56, ",75", 0.75, "0,75"}, {0, ",5", 0.5, "0,50"},     {-7, "3", 3, "3,00"},
  };
  edit->SetDecPlaces(2);
  edit->SetDisplayFormat("#,##0.00");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    edit->SetValue(row.shown);
    leave();
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    ASSERT_EQ(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, row.typed);
    EXPECT_EQ(edit->Value(), row.value);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), row.left);
    EXPECT_EQ(edit->Value(), row.value);
  }
}

// The display is derived from Value and never read back as the number, on
// leaving or on coming back.
TEST_F(EditFloat, DisplayFormatNeverChangesValue) {
  const struct {
    const char* format;
    const char* typed;
    double value;
    const char* shown;
  } rows[] = {
      {"#,##0.00;(#,##0.00)", "1234-", -1234, "(1.234,00)"},
      {"0.00E+00", "1234", 1234, "1,23E+03"},
      {"#,##0.00", "1234,567", 1234.567, "1.234,57"},
      {"0", "-0,4", -0.4, "0"},
  };
  edit->SetDecPlaces(3);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.format);
    edit->SetDisplayFormat(row.format);
    leave();
    for (int visit = 0; visit < 2; ++visit) {
      QTest::keyClick(other, Qt::Key_Tab);
      if (visit == 0) QTest::keyClicks(edit, row.typed);
      QTest::keyClick(edit, Qt::Key_Tab);
      EXPECT_EQ(edit->text(), row.shown);
      EXPECT_EQ(edit->Value(), row.value);
    }
  }
}

// Text arriving at once goes through one rule: read as an amount as a
// Brazilian writes it, or refused with a beep and the old text kept.
TEST_F(EditFloat, PastedDroppedAndAssignedTextIsReadAsAnAmount) {
  enum How { CtrlV, ShiftInsert, Menu, Drop };
  const struct {
    const char* text;
    const char* result;  // nullptr: refused
  } rows[] = {
      {"1234.56", "1234,56"}, {"1,234.56", "1234,56"},    {"R$ 1.234,56", "1234,56"}, {"10.000", "10000"},
      {"-5", "-5"},           {"(1.234,00)", "-1234,00"}, {"abc", nullptr},           {"1234,567", nullptr},
      {"1,2,3", nullptr},
  };
  edit->SetDecPlaces(2);
  for (How how : {CtrlV, ShiftInsert, Menu, Drop}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << "way " << how << ": " << row.text);
      edit->setFocus();
      place(edit, "7", 1);
      edit->selectAll();
      QGuiApplication::clipboard()->setText(row.text);
      switch (how) {
        case CtrlV:
          QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
          break;
        case ShiftInsert:
          QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
          break;
        case Menu:
          test::pasteFromContextMenu(edit);
          break;
        case Drop: {
          edit->clear();
          test::dropText(edit, row.text, QPoint(2, 2));
          if (!row.result) {
            EXPECT_EQ(edit->text(), "");
          }
          break;
        }
      }
      if (row.result) {
        EXPECT_EQ(edit->text(), row.result);
        EXPECT_EQ(edit->Value(), StrToFloat(row.result));
        EXPECT_EQ(test::recorder().beeps, 0);
      } else {
        if (how != Drop) {
          EXPECT_EQ(edit->text(), "7");
        }
        EXPECT_EQ(test::recorder().beeps, 1);
      }
    }
  }
  // Text composed by an input method too.
  place(edit, "", 0);
  QInputMethodEvent composed;
  composed.setCommitString("1.234,5");
  QApplication::sendEvent(edit, &composed);
  EXPECT_EQ(edit->text(), "1234,5");
  composed.setCommitString("x");
  QApplication::sendEvent(edit, &composed);
  EXPECT_EQ(edit->text(), "1234,5");
  EXPECT_EQ(test::recorder().beeps, 1);
  // Text assigned by code is read by the same rule.
  edit->setText("1,234.56");
  EXPECT_EQ(edit->Value(), 1234.56);
}

TEST_F(EditFloat, StandardShortcutsWork) {
  place(edit, "1234", 4);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), "1234");
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234");
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "");
  EXPECT_EQ(edit->Value(), 0);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "1234");
  EXPECT_EQ(edit->Value(), 1234);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "12341234");
  EXPECT_EQ(test::recorder().beeps, 0);
}

TEST_F(EditFloat, ValueChangedOncePerChange) {
  QSignalSpy spy(edit, &TKWXEditFloat::ValueChanged);
  edit->SetDecPlaces(2);
  retype("1,50");  // cleared (no change from 0), 1, 1, (1,5), 1,50 (no change)
  edit->SetValue(1.5);
  edit->SetDisplayFormat("0.00");
  leave();
  QList<double> values;
  for (const QList<QVariant>& args : spy) values << args.at(0).toDouble();
  EXPECT_EQ(values, (QList<double>{1, 1.5}));
}

TEST_F(EditFloat, DecimalLimitOnlyAfterTheSeparator) {
  edit->SetDecPlaces(2);
  place(edit, "3,14", 4);
  QTest::keyClick(edit, '5');
  EXPECT_EQ(edit->text(), "3,14");
  EXPECT_EQ(test::recorder().beeps, 1);
  edit->setCursorPosition(0);
  QTest::keyClick(edit, '5');
  EXPECT_EQ(edit->text(), "53,14");
  edit->setSelection(3, 2);
  QTest::keyClick(edit, '9');
  EXPECT_EQ(edit->text(), "53,9");
  EXPECT_EQ(test::recorder().beeps, 1);

  place(edit, "12345", 1);
  QTest::keyClick(edit, ',');
  EXPECT_EQ(edit->text(), "1,2345");
  EXPECT_EQ(edit->Value(), 1.2345);
  EXPECT_EQ(test::recorder().beeps, 0);
}

TEST_F(EditFloat, OtherKeysRefusedWithABeep) {
  QGuiApplication::clipboard()->setText("abc");
  place(edit, "12", 2);
  QTest::keyClicks(edit, "a+. ");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(test::recorder().beeps, 6);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Left);
  EXPECT_EQ(edit->text(), "1");
  EXPECT_EQ(edit->cursorPosition(), 0);
  EXPECT_EQ(test::recorder().beeps, 6);
}

TEST_F(EditFloat, OnKeyPressRunsBeforeTheFilter) {
  QObject::connect(edit, &TKWXEditFloat::OnKeyPress, [](QChar& key) {
    if (key == u'.')
      key = u',';  // a numeric keypad's point as the separator
    else if (key == u'7')
      key = QChar(0);
  });
  edit->SetDecPlaces(2);
  place(edit, "1", 1);
  QTest::keyClicks(edit, ".57");
  EXPECT_EQ(edit->text(), "1,5");
  EXPECT_EQ(test::recorder().beeps, 1);
}

TEST_F(EditFloat, RangeMessagesAndFocusBack) {
  const struct {
    double min, max;
    const char* typed;
    const char* message;  // empty: in range
  } rows[] = {
      {1, 10, "20", "Valores entre 1 e 10"},
      {1, 10, "0", "Valores entre 1 e 10"},
      {1, 10, "10", ""},
      {5, 0, "3", "Valores entre 5 e 0"},
      {5, 0, "7", "Valores entre 5 e 0"},
      {0, 100, "-1", "Valores entre 0 e 100"},
      {0, 0, "-99999", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.typed) + " in " + std::to_string(row.min) + ".." + std::to_string(row.max));
    test::recorder().messages.clear();
    edit->SetMin(row.min);
    edit->SetMax(row.max);
    edit->setText(row.typed);
    edit->setFocus();
    leave();
    const bool out = *row.message != 0;
    EXPECT_EQ(test::recorder().messages, out ? QStringList{row.message} : QStringList{});
    EXPECT_EQ(edit->hasFocus(), out);
    EXPECT_EQ(edit->text(), row.typed);  // neither changed nor clamped
  }
  // Every further exit out of range repeats the message.
  test::recorder().messages.clear();
  edit->SetMin(1);
  edit->SetMax(10);
  edit->setText("11");
  edit->setFocus();
  leave();
  ASSERT_TRUE(edit->hasFocus());
  leave();
  EXPECT_EQ(test::recorder().messages.size(), 2);
}

// Two boxes out of range side by side, with a message that does not block
// (as tests and servers use): leaving the first gives one message and takes
// the focus back, and the second box's check does not run in turn.
TEST_F(EditFloat, LeavingOneBoxOutOfRangeGivesOneMessage) {
  auto* second = new TKWXEditFloat(&form);
  form.layout()->addWidget(second);
  for (TKWXEditFloat* box : {edit, second}) {
    box->SetMin(1);
    box->SetMax(1000);
  }
  QWidget::setTabOrder(edit, second);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(test::recorder().messages, QStringList{"Valores entre 1 e 1000"});
  EXPECT_TRUE(edit->hasFocus());
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(test::recorder().messages.size(), 2);
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(EditFloat, DecPlacesClamped) {
  edit->SetDecPlaces(20);
  EXPECT_EQ(edit->DecPlaces(), 15);
  edit->SetDecPlaces(-1);
  EXPECT_EQ(edit->DecPlaces(), 0);
}

TEST(EditFloatStorage, RegisteredAndRestoredInOrder) {
  test::pinHost();
  TKWXEditFloat::Register();
  const PaletteEntry* entry = findComponentClass("TKWXEditFloat");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->page, "KWX");

  QWidget owner;
  auto* edit = new TKWXEditFloat(&owner);
  edit->SetValue(1234.5);
  edit->SetMin(1);
  edit->SetMax(99999);
  edit->SetDecPlaces(2);
  edit->SetDisplayFormat("#,##0.00");
  const QByteArray json = saveForm(&owner);
  EXPECT_TRUE(json.contains(R"("Value": 1234.5,)"
                            "\n"
                            R"(        "Min": 1,)"))
      << json.constData();

  QWidget restored;
  const FormLoad load = loadForm(&restored, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* copy = qobject_cast<TKWXEditFloat*>(load.components.value(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Value(), 1234.5);
  EXPECT_EQ(copy->Min(), 1);
  EXPECT_EQ(copy->Max(), 99999);
  EXPECT_EQ(copy->DecPlaces(), 2);
  EXPECT_EQ(copy->text(), "1.234,50");
}

}  // namespace
}  // namespace kwx
