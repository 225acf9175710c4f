// TKWXEditDate under the offscreen platform: typing, leaving the box, the
// message for an impossible date, the first-position filter and storage.
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include "controls/KWXEditDate.h"
#include "editor_form.h"
#include "package/FormStorage.h"
#include "package/Host.h"
#include "package/Registry.h"
#include "support/qt_print.h"

namespace kwx {
namespace {

using EditDate = test::EditorForm<TKWXEditDate>;
// Every test below expects this date as the box's starting text and as Data after a refused date,
// so it must match the current date as the box sees it under the fixture.
const QDate kToday(2026, 12, 12);

TEST_F(EditDate, StartsWithToday) {
  EXPECT_EQ(edit->text(), "12/12/2026");
  EXPECT_EQ(edit->Data(), kToday);
  EXPECT_EQ(edit->inputMask(), "99/99/0000;_");
}

// Missing parts are completed from kToday, and typed year digits replace today's year from the
// right. "153" gives 15/03 with year 2026. "15037" replaces the last digit (2026 to 2027),
// "150399" the last two (2099) and "1503999" the last three (2999).
TEST_F(EditDate, LeavingCompletesTheTypedDigits) {
  const struct {
    const char* keys;
    const char* text;
    QDate data;
  } rows[] = {
      {"", "12/12/2026", kToday},
      {"15", "15/12/2026", QDate(2026, 12, 15)},
      {"153", "15/03/2026", QDate(2026, 3, 15)},
      {"1503", "15/03/2026", QDate(2026, 3, 15)},
      {"15037", "15/03/2027", QDate(2027, 3, 15)},
      {"150399", "15/03/2099", QDate(2099, 3, 15)},
      {"1503999", "15/03/2999", QDate(2999, 3, 15)},
      {"15031999", "15/03/1999", QDate(1999, 3, 15)},
      {"29022028", "29/02/2028", QDate(2028, 2, 29)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    // Each row is typed over the previous row's result and then the box is left, so every
    // completion happens on exit.
    retype(row.keys);
    leave();
    EXPECT_EQ(edit->text(), row.text);
    EXPECT_EQ(edit->Data(), row.data);
  }
  // No row, the leap day 29/02/2028 included, may raise the invalid-date message.
  EXPECT_TRUE(test::recorder().messages.isEmpty());
}

// The ways into the box from the other one of the form.
enum class Entry { Tab, ShiftTab, Click };

// Moves the focus from `other` into the box in one of three ways, so a test can run the same
// typing after each kind of entry.
void enter(Entry how, TKWXEditDate* edit, QLineEdit* other) {
  switch (how) {
    case Entry::Tab:
      QTest::keyClick(other, Qt::Key_Tab);
      break;
    case Entry::ShiftTab:
      // Backtab from the other box must land on this one just as Tab does, or the hasFocus
      // assertions in the callers fail.
      QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Entry::Click:
      // Two pixels in from the left at half height puts the click on the first characters, so this
      // case enters by mouse rather than placing the caret mid-text.
      QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
      break;
  }
}

// Each row is typed into the box as the row above left it, which holds a date.
TEST_F(EditDate, TypingAfterEnteringReplacesTheDateShown) {
  const struct {
    const char* keys;
    const char* text;
    QDate data;
  } rows[] = {
      {"153", "15/03/2026", QDate(2026, 3, 15)},      {"15037", "15/03/2027", QDate(2027, 3, 15)},
      {"150399", "15/03/2099", QDate(2099, 3, 15)},   {"3", "03/12/2026", QDate(2026, 12, 3)},
      {"15", "15/12/2026", QDate(2026, 12, 15)},      {"1503", "15/03/2026", QDate(2026, 3, 15)},
      {"1503999", "15/03/2999", QDate(2999, 3, 15)},  {"15031999", "15/03/1999", QDate(1999, 3, 15)},
      {"", "15/03/1999", QDate(1999, 3, 15)},  // nothing typed: the date stays
      {"29022028", "29/02/2028", QDate(2028, 2, 29)},
  };
  // The first Tab moves the focus from the box to `other`, so every row below starts with the box
  // already left and then re-entered.
  QTest::keyClick(edit, Qt::Key_Tab);
  for (auto [how, name] :
       {std::pair{Entry::Tab, "Tab"}, {Entry::ShiftTab, "Shift+Tab"}, {Entry::Click, "click"}}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << name << ", then " << row.keys);
      enter(how, edit, other);
      ASSERT_TRUE(edit->hasFocus());
      // Entering replaces the date shown, so "3" typed after 15/03/2099 gives 03/12/2026. The
      // month and year come from today, not from the previous date.
      QTest::keyClicks(edit, row.keys);
      QTest::keyClick(edit, Qt::Key_Tab);
      ASSERT_TRUE(other->hasFocus());
      EXPECT_EQ(edit->text(), row.text);
      EXPECT_EQ(edit->Data(), row.data);
    }
  }
  EXPECT_TRUE(test::recorder().messages.isEmpty());
}

// Each row starts from 15/03/1999 entered with Tab. Ctrl+X alone empties the box, so leaving shows
// today. In the last row the date is cut, a stray 2 is typed, and selecting all and pasting puts
// the cut date back.
TEST_F(EditDate, EditingKeysWorkAtTheStart) {
  const struct {
    QList<QKeyCombination> keys;
    const char* text;
    const char* why;
  } rows[] = {
      {{Qt::Key_Backspace, Qt::Key_2}, "02/12/2026", "Backspace empties the box"},
      {{Qt::Key_Backspace, Qt::Key_Right, Qt::Key_5}, "05/12/2026", "4 to 9 past the first position"},
      {{Qt::Key_Home, Qt::CTRL | Qt::Key_A, Qt::Key_1, Qt::Key_5, Qt::Key_3}, "15/03/2026", "Ctrl+A at 0"},
      {{Qt::CTRL | Qt::Key_X}, "12/12/2026", "Ctrl+X empties the box: today"},
      {{Qt::CTRL | Qt::Key_X, Qt::Key_2, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_V}, "15/03/1999", "Ctrl+V"},
  };
  QTest::keyClick(edit, Qt::Key_Tab);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    // Resets the text because the previous row's Tab out rewrote it.
    edit->setText("15/03/1999");
    enter(Entry::Tab, edit, other);
    // keyClick takes the key and its modifiers separately, so each combination is split, for
    // example Ctrl+A into Key_A and ControlModifier.
    for (QKeyCombination key : row.keys) QTest::keyClick(edit, key.key(), key.keyboardModifiers());
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), row.text);
  }
}

// The form's first focus enters the box; coming back from another window does
// not, and the typing goes on where it stopped.
TEST_F(EditDate, FirstFocusOfTheFormIsAnEntryAndAnotherWindowIsNot) {
  // The box holds the form's first focus, so "15" goes straight into it. After the switch away and
  // back, "3" continues that same entry to give 15/03/2026 instead of starting over at 03/12.
  QTest::keyClicks(edit, "15");
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  // Activation is asynchronous, so both waits are needed before the focus check can mean anything.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, "3");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(edit->text(), "15/03/2026");
}

TEST_F(EditDate, ImpossibleDateIsReportedAndKeepsTheText) {
  // Starts from a stored date other than today, so the Data check shows a refused date falls back
  // to kToday rather than keeping 2001-01-01.
  edit->SetEditData(QDate(2001, 1, 1));
  // "3102" asks for day 31 of month 02 and leaves the year blank.
  retype("3102");
  // displayText keeps the mask's blank characters, which text() leaves out, so the comparison
  // covers the whole unfinished mask.
  const QString typed = edit->displayText();
  leave();
  EXPECT_EQ(test::recorder().messages, QStringList{"DATA INVÁLIDA !"});
  EXPECT_EQ(edit->Data(), kToday);
  EXPECT_EQ(edit->displayText(), typed);
  EXPECT_EQ(edit->displayText(), "31/02/____");
  // Unlike a range or document check, this message lets the focus move on to the next widget.
  EXPECT_FALSE(edit->hasFocus());  // the focus is not forced back
}

// SetEditData changes Data without touching the text. The next exit reads the text "05/03/2026"
// again and overwrites Data with 2026-03-05.
TEST_F(EditDate, AssigningDataOnlyStoresIt) {
  retype("0503");
  leave();
  edit->SetEditData(QDate(1990, 7, 1));
  EXPECT_EQ(edit->text(), "05/03/2026");
  EXPECT_EQ(edit->Data(), QDate(1990, 7, 1));
  edit->setFocus();
  leave();
  EXPECT_EQ(edit->Data(), QDate(2026, 3, 5));
}

// The list fixes the order: the exit handler runs first and the OnExit signal second, and both
// already see the completed text and date.
TEST_F(EditDate, ExitHandlerAndOnExitSeeTheCompletedDate) {
  QStringList seen;
  edit->SetExitHandler([&](TKWXEditDate* sender) {
    seen << "handler " + sender->text() + " " + sender->Data().toString(Qt::ISODate);
  });
  QObject::connect(edit, &TKWXEditDate::OnExit, [&] { seen << "OnExit " + edit->text(); });
  retype("1503");
  leave();
  EXPECT_EQ(seen, (QStringList{"handler 15/03/2026 2026-03-15", "OnExit 15/03/2026"}));
}

// ActiveWindowFocusReason is the reason a window switch sends. The text stays "15/03/" as typed,
// with no completion and no OnExit.
TEST_F(EditDate, SwitchingWindowsIsNoExit) {
  retype("1503");
  QSignalSpy exits(edit, &TKWXEditDate::OnExit);
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(edit, &away);
  EXPECT_EQ(edit->text(), "15/03/");
  EXPECT_EQ(exits.count(), 0);
}

// Each refused key leaves only the mask's separators ("//") and the caret at position 0.
TEST_F(EditDate, FirstPositionTakesOnlyDigits) {
  for (const char* key : {"a", "/"}) {
    SCOPED_TRACE(key);
    retype(key);
    EXPECT_EQ(edit->text(), "//");
    EXPECT_EQ(edit->cursorPosition(), 0);
  }
  retype("3");
  EXPECT_EQ(edit->text(), "3//");
  // A day from 4 to 9 may be typed alone before a separator.
  retype("9");
  EXPECT_EQ(edit->text(), "9//");
  // Backspace passes at the start too.
  retype("09");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Backspace);
  // With nothing before position 0, Backspace leaves "09//" as it was instead of being swallowed
  // by the filter.
  EXPECT_EQ(edit->text(), "09//");
  // A selection from the start counts as the first position.
  edit->selectAll();
  // The "x" is refused without disturbing the selection, so the "5" then replaces the whole
  // selection.
  QTest::keyClicks(edit, "x5");
  EXPECT_EQ(edit->text(), "5//");
  // None of the refused keys above may beep.
  EXPECT_TRUE(test::recorder().beeps == 0);
}

// As people write dates: a separator typed early ends its part, and a date
// is never silently another one.
TEST_F(EditDate, SeparatorsTypedOrPastedEndTheirPart) {
  // A typed "/" closes its part early and the part is zero-padded, as in "5/3" giving 05/03 with
  // today's year. "53" has no separator and becomes day 53, which is reported. "2026-03-15" is
  // read by position as 20/26/0315, and that month 26 is reported rather than reinterpreted.
  const struct {
    const char* keys;
    const char* text;
    QDate data;  // null: "DATA INVÁLIDA !"
  } rows[] = {
      {"5/3", "05/03/2026", QDate(2026, 3, 5)},
      {"4/7/26", "04/07/2026", QDate(2026, 7, 4)},
      {"15/3/26", "15/03/2026", QDate(2026, 3, 15)},
      {"1/3/2026", "01/03/2026", QDate(2026, 3, 1)},
      {"12/1/2026", "12/01/2026", QDate(2026, 1, 12)},
      {"1/12", "01/12/2026", QDate(2026, 12, 1)},
      {"53", "53/", QDate()},
      {"2026-03-15", "20/26/0315", QDate()},
  };
  // Every row runs typed and then pasted, and both routes must give the same date.
  for (bool paste : {false, true}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << (paste ? "pasted " : "typed ") << row.keys);
      test::recorder().messages.clear();
      // Leaving once restores kToday as Data before each row, so the invalid rows are compared
      // against a fresh fallback.
      edit->setText("12/12/2026");
      leave();
      enter(Entry::Tab, edit, other);
      ASSERT_TRUE(edit->hasFocus());
      if (paste) {
        QGuiApplication::clipboard()->setText(row.keys);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClicks(edit, row.keys);
      }
      QTest::keyClick(edit, Qt::Key_Tab);
      ASSERT_TRUE(other->hasFocus());
      if (row.data.isValid()) {
        EXPECT_EQ(edit->text(), row.text);
        EXPECT_EQ(edit->Data(), row.data);
        EXPECT_TRUE(test::recorder().messages.isEmpty());
      } else {
        EXPECT_EQ(test::recorder().messages, QStringList{"DATA INVÁLIDA !"});
        EXPECT_EQ(edit->Data(), kToday);
      }
    }
  }
  // Shift+Insert pastes too.
  QGuiApplication::clipboard()->setText("15/3/2026");
  enter(Entry::Tab, edit, other);
  // Pressed right after entering with Tab, the paste replaces the selected date.
  QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(edit->Data(), QDate(2026, 3, 15));
}

// Leaving with "1503" emits once and leaving again with the same date emits nothing. SetEditData
// emits for the new date. That gives exactly two signals, each carrying the new date as its first
// argument.
TEST_F(EditDate, DataChangedOncePerChange) {
  QSignalSpy spy(edit, &TKWXEditDate::DataChanged);
  retype("1503");
  leave();
  edit->setFocus();
  leave();  // the same date again
  edit->SetEditData(QDate(2030, 1, 2));
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0).toDate(), QDate(2026, 3, 15));
  EXPECT_EQ(spy.at(1).at(0).toDate(), QDate(2030, 1, 2));
}

TEST_F(EditDate, OnKeyPressMayDiscardAKey) {
  // The key arrives by reference, and setting it to QChar(0) drops it. "1234" becomes "13/4/": 1
  // and 3 fill the day and 4 starts the month.
  QObject::connect(edit, &TKWXEditDate::OnKeyPress, [](QChar& key) {
    if (key == u'2') key = QChar(0);
  });
  retype("1234");
  EXPECT_EQ(edit->text(), "13/4/");
}

// The separator is read from host() when the box is built. With '-', the initial text, the mask
// and FormatDate's completion of "153" all use it.
TEST(EditDateSeparator, CapturedAtConstruction) {
  test::pinHost();
  host().dateSeparator = '-';
  QWidget form;
  auto* edit = new TKWXEditDate(&form);
  EXPECT_EQ(edit->text(), "12-12-2026");
  EXPECT_EQ(edit->inputMask(), "99-99-0000;_");
  // Emptying the box makes the typed digits start at the first position.
  edit->clear();
  QTest::keyClicks(edit, "153");
  edit->FormatDate();
  EXPECT_EQ(edit->text(), "15-03-2026");
  EXPECT_EQ(edit->Data(), QDate(2026, 3, 15));
  test::pinHost();
}

// A round trip through saveForm and loadForm must keep EditMask and Text as shown and Data as an
// ISO date, independently of the text. The restored components are matched to the originals by
// index in creation order.
TEST(EditDateStorage, RegisteredAndRestoredInOrder) {
  test::pinHost();
  TKWXEditDate::Register();
  const PaletteEntry* entry = findComponentClass("TKWXEditDate");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->page, "KWX");

  QWidget owner;
  auto* edit = new TKWXEditDate(&owner);
  edit->setObjectName("vencimento");
  edit->setText("01/02/2030");
  edit->SetEditData(QDate(2020, 5, 6));  // stored as it is, not taken from the text
  auto* partial = new TKWXEditDate(&owner);
  // An empty text with the caret at 0 lets "153" stay an unfinished entry, and its blanks must
  // survive the round trip as "15/3_/____".
  partial->setText("");
  partial->setCursorPosition(0);
  QTest::keyClicks(partial, "153");
  const QByteArray json = saveForm(&owner);
  // The trailing commas in the expected fragments tie each check to the key order and layout that
  // saveForm writes.
  EXPECT_TRUE(json.contains(R"("EditMask": "99/99/0000;_",)")) << json.constData();
  EXPECT_TRUE(json.contains(R"("Text": "01/02/2030",)")) << json.constData();
  EXPECT_TRUE(json.contains(R"("Data": "2020-05-06")")) << json.constData();

  QWidget restored;
  const FormLoad load = loadForm(&restored, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* copy = qobject_cast<TKWXEditDate*>(load.components.value(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "01/02/2030");
  EXPECT_EQ(copy->Data(), QDate(2020, 5, 6));
  auto* partialCopy = qobject_cast<TKWXEditDate*>(load.components.value(1));
  ASSERT_NE(partialCopy, nullptr);
  EXPECT_EQ(partialCopy->displayText(), "15/3_/____") << json.constData();
}

}  // namespace
}  // namespace kwx
