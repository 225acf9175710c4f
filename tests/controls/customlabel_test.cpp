// The mouse events the blink, scroll and link labels publish, from mouse input
// on a shown form.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "controls/KWXBlinkLabel.h"
#include "controls/KWXCustomLabel.h"
#include "controls/KWXLinkLabel.h"
#include "controls/KWXScrollLabel.h"
#include "support/host_recorder.h"
#include "support/qt_print.h"

namespace {

// Fixture typed on the label class: each of the three labels sits at (10,10), 120×20, on a 200×60
// form that is shown and exposed, so QTest mouse events sent to the window reach it.
template <class Label>
class LabelMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    kwx::test::pinHost();
    label = new Label(&form);
    label->setGeometry(10, 10, 120, 20);
    form.resize(200, 60);
    form.show();
    // An ASSERT in SetUp ends the test before any mouse event is sent to a window that is not
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  QWindow* window() { return form.windowHandle(); }
  // A point of the label, in the window.
  QPoint at(int x, int y) const { return label->mapTo(&form, QPoint(x, y)); }

  QWidget form;
  Label* label = nullptr;
};

using Labels = ::testing::Types<TKWXBlinkLabel, TKWXScrollLabel, TKWXLinkLabel>;
TYPED_TEST_SUITE(LabelMouse, Labels);

// The argument list a mouse signal is expected to carry: button, modifiers, then x and y in label
// coordinates.
QList<QVariant> mouse(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  return {QVariant::fromValue(button), QVariant::fromValue(shift), x, y};
}

TYPED_TEST(LabelMouse, ClickIsALeftPressAndReleaseInside) {
  const struct {
    const char* what;
    std::function<void(QWindow*, QPoint)> act;
    int downs, ups, clicks, dblClicks;
  } rows[] = {
      {"left click", [](QWindow* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }, 1, 1, 1, 0},
      {"right click", [](QWindow* w, QPoint p) { QTest::mouseClick(w, Qt::RightButton, {}, p); }, 1, 1, 0, 0},
      {"released outside the label",
       [](QWindow* w, QPoint p) {
         QTest::mousePress(w, Qt::LeftButton, {}, p);
         // (190,55) is inside the form but right of and below the label, which covers 10 to 130 by
         // 10 to 30, so the release is outside and no click fires.
         QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(190, 55));
       },
       1, 1, 0, 0},
      {"double click: one click, then the double click",
       [](QWindow* w, QPoint p) { QTest::mouseDClick(w, Qt::LeftButton, {}, p); }, 2, 2, 1, 1},
  };
  // Held through the base class, so the TKWXCustomLabel signal pointers serve all three label
  // types.
  TKWXCustomLabel* label = this->label;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The spies are made afresh for each row, so every count belongs to that row alone.
    QSignalSpy downs(label, &TKWXCustomLabel::OnMouseDown), ups(label, &TKWXCustomLabel::OnMouseUp),
        clicks(label, &TKWXCustomLabel::OnClick), dblClicks(label, &TKWXCustomLabel::OnDblClick);
    row.act(this->window(), this->at(4, 3));
    EXPECT_EQ(downs.count(), row.downs);
    EXPECT_EQ(ups.count(), row.ups);
    EXPECT_EQ(clicks.count(), row.clicks);
    EXPECT_EQ(dblClicks.count(), row.dblClicks);
  }
}

TYPED_TEST(LabelMouse, ReportButtonModifiersAndPosition) {
  TKWXCustomLabel* label = this->label;
  QSignalSpy downs(label, &TKWXCustomLabel::OnMouseDown), ups(label, &TKWXCustomLabel::OnMouseUp),
      moves(label, &TKWXCustomLabel::OnMouseMove);
  QTest::mouseClick(this->window(), Qt::LeftButton, Qt::ShiftModifier, this->at(4, 3));
  // The press at label point (4,3) comes back as 4, 3: positions are reported in the label's own
  // coordinates, not the window's.
  EXPECT_EQ(downs.value(0), mouse(Qt::LeftButton, Qt::ShiftModifier, 4, 3));
  EXPECT_EQ(ups.value(0), mouse(Qt::LeftButton, Qt::ShiftModifier, 4, 3));
  // No button held: the label still reports the mouse passing over it.
  QTest::mouseMove(this->window(), this->at(6, 7));
  ASSERT_FALSE(moves.isEmpty());
  // A move with no button held carries empty buttons and modifiers.
  EXPECT_EQ(moves.last(), (QList<QVariant>{QVariant::fromValue(Qt::MouseButtons()),
                                           QVariant::fromValue(Qt::KeyboardModifiers()), 6, 7}));
}

}  // namespace
