// A shown, active form holding the editor under test and a second box, so
// that a test can give the editor the focus and take it away again.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "support/host_recorder.h"

namespace kwx::test {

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
