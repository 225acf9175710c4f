// A shown, active form holding the editor under test and a second box, so
// that a test can give the editor the focus and take it away again.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "support/host_recorder.h"

namespace kwx::test {

// Pastes the clipboard through the box's own context menu, as a user's right
// click and "Paste" would.
inline void pasteFromContextMenu(QWidget* edit) {
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
      if (a->text().startsWith("&Paste")) a->trigger();
    menu->close();
  });
  QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(edit, &e);
}

// Drops `text` on the box at `at`. A drop reaches the widget that accepted
// the drag's entry, so the entry comes first.
inline void dropText(QWidget* edit, const QString& text, QPoint at) {
  QMimeData mime;
  mime.setText(text);
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  QDropEvent e(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &e);
}

template <class Editor>
class EditorForm : public ::testing::Test {
 protected:
  void SetUp() override {
    pinHost();
    auto* layout = new QVBoxLayout(&form);
    edit = new Editor(&form);
    other = new QLineEdit(&form);
    layout->addWidget(edit);
    layout->addWidget(other);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
  }

  // Types `keys` over an emptied box, the caret at its start.
  void retype(const QString& keys) {
    edit->setFocus();
    edit->clear();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, keys);
  }

  // Moves the focus to the other box, as the user's Tab or click would.
  void leave() { other->setFocus(Qt::TabFocusReason); }

  QWidget form;
  Editor* edit = nullptr;
  QLineEdit* other = nullptr;
};

}  // namespace kwx::test
