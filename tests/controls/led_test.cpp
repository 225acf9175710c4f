/*
 * Tests TKWXLed as a live widget: its defaults, toggling by mouse and by keyboard, focus and
 * accessible text, painting, and a save and load through the form storage. Colours are checked by
 * grabbing the painted widget into an image and reading single pixels. This makes each check
 * depend on what the paint code actually draws, not on stored properties.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "controls/KWXLed.h"
#include "package/FormStorage.h"

namespace {

// The widget is grabbed to an image and the pixel is converted to a kwx colour, so it compares
// directly with the kwx colour constants.
kwx::Color pixel(QWidget& w, int x, int y) { return kwx::fromQColor(w.grab().toImage().pixelColor(x, y)); }

TEST(TKWXLed, NewLedIsAnUnlitGreyLampThatClicksToggle) {
  TKWXLed led;
  EXPECT_EQ(led.size(), QSize(15, 15));
  EXPECT_FALSE(led.IsOn());
  EXPECT_TRUE(led.AutoOnOff());
  EXPECT_EQ(led.ColorOff(), kwx::clGray);
  EXPECT_EQ(led.ColorOn(), kwx::clGreen);
  EXPECT_EQ(led.Style(), TKWXLed::lsEllipse);
  // On the default 15 × 15 ellipse, the centre pixel (7,7) lies inside the inner shape.
  EXPECT_EQ(pixel(led, 7, 7), kwx::clGray);

  QTest::mouseClick(&led, Qt::LeftButton);
  EXPECT_TRUE(led.IsOn());
  EXPECT_EQ(pixel(led, 7, 7), kwx::clGreen);
  QTest::mouseClick(&led, Qt::LeftButton);
  EXPECT_FALSE(led.IsOn());

  // With AutoOnOff off, a left click no longer toggles the lamp.
  led.SetAutoOnOff(false);
  QTest::mouseClick(&led, Qt::LeftButton);
  EXPECT_FALSE(led.IsOn());
  QTest::mouseClick(&led, Qt::RightButton);
  // AutoOnOff is turned back on before the second right click, so that click shows that the button
  // alone keeps the lamp from toggling.
  led.SetAutoOnOff(true);
  QTest::mouseClick(&led, Qt::RightButton);  // only the primary button clicks
  EXPECT_FALSE(led.IsOn());
}

// In a shown form: Tab reaches the lamp, Space toggles it, says so with
// IsOnChanged, and the accessible description follows.
TEST(TKWXLed, TabReachesItAndSpaceTogglesIt) {
  QWidget form;
  auto* edit = new QLineEdit(&form);
  auto* led = new TKWXLed(&form);
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(edit);
  layout->addWidget(led);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  edit->setFocus();
  // The lamp is added to the form after the edit, so Tab from the edit lands on it.
  QTest::keyClick(edit, Qt::Key_Tab);
  ASSERT_TRUE(led->hasFocus());
  EXPECT_EQ(led->accessibleName(), "LED");
  EXPECT_EQ(led->accessibleDescription(), "apagado");

  // The spy starts after the focus moves, so it counts only the toggles made by Space.
  QSignalSpy spy(led, &TKWXLed::IsOnChanged);
  QTest::keyClick(led, Qt::Key_Space);
  EXPECT_TRUE(led->IsOn());
  EXPECT_EQ(led->accessibleDescription(), "aceso");
  QTest::keyClick(led, Qt::Key_Space);
  EXPECT_FALSE(led->IsOn());
  EXPECT_EQ(led->accessibleDescription(), "apagado");
  EXPECT_EQ(spy.count(), 2);

  // A lamp that does not toggle is no stop for Tab, and Space leaves it be.
  led->SetAutoOnOff(false);
  // Turning AutoOnOff off also drops the focus policy, so Tab skips the lamp.
  EXPECT_EQ(led->focusPolicy(), Qt::NoFocus);
  QTest::keyClick(led, Qt::Key_Space);
  EXPECT_FALSE(led->IsOn());
  EXPECT_EQ(spy.count(), 2);
}

TEST(TKWXLed, PaintsTheStyleWithItsOwnPen) {
  TKWXLed led;
  led.resize(20, 20);
  led.SetStyle(TKWXLed::lsRectangle);
  TPen pen;
  pen.color = kwx::clBlue;
  led.SetPen(pen);
  pen.color = kwx::clRed;  // copied, not adopted
  EXPECT_EQ(led.Pen().color, kwx::clBlue);
  led.SetIsOn(true);
  EXPECT_EQ(pixel(led, 0, 0), kwx::clBlue);    // outer outline reaches the corner
  EXPECT_EQ(pixel(led, 2, 10), kwx::clBlue);   // inner outline, 2 pixels in
  EXPECT_EQ(pixel(led, 1, 10), kwx::clGreen);  // between the outlines
  EXPECT_EQ(pixel(led, 10, 10), kwx::clGreen);
}

// Each size down to 0 must paint at exactly the size given; a grab of the same size shows the
// widget was not grown to a minimum.
TEST(TKWXLed, TinyLampsPaintWithoutClamping) {
  for (int size : {4, 2, 1, 0}) {
    SCOPED_TRACE(size);
    TKWXLed led;
    led.resize(size, size);
    led.SetIsOn(true);
    EXPECT_EQ(led.grab().size(), QSize(size, size));
  }
}

TEST(TKWXLed, FormRoundTrip) {
  // The class is registered before the round trip so that loadForm can rebuild it by name.
  TKWXLed::Register();
  QWidget form;
  auto* led = new TKWXLed(&form);
  led->setGeometry(3, 4, 30, 20);
  led->SetAutoOnOff(false);
  led->SetColorOff(kwx::clNavy);
  led->SetColorOn(kwx::clLime);
  led->SetIsOn(true);
  led->SetPen(TPen(kwx::Pen{kwx::clRed, 2}));
  led->SetStyle(TKWXLed::lsRectangle);
  const QByteArray json = kwx::saveForm(&form);
  // The style is stored by its enumerator name, not by its number.
  EXPECT_NE(json.indexOf("\"lsRectangle\""), -1);
  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  // QList::value gives a null pointer when the list is empty, so a load that created nothing fails
  // the check below instead of crashing.
  auto* r = qobject_cast<TKWXLed*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->geometry(), QRect(3, 4, 30, 20));
  EXPECT_FALSE(r->AutoOnOff());
  EXPECT_EQ(r->ColorOff(), kwx::clNavy);
  EXPECT_EQ(r->ColorOn(), kwx::clLime);
  EXPECT_TRUE(r->IsOn());
  EXPECT_EQ(r->Pen(), (kwx::Pen{kwx::clRed, 2}));
  EXPECT_EQ(r->Style(), TKWXLed::lsRectangle);
}

}  // namespace
