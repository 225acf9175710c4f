/*
 * Tests TKWXSemaphoro, a housing with three TKWXLed children (red, yellow and green). FTimerTimer
 * is the step that the timer's timeout drives: it moves each lit lamp one place along red, yellow,
 * green and back to red, and emits OnChange every time. Mode starts or stops the timer without
 * touching the lamps. LedSep and MTopBottom set the lamps' size and position. The tests also check
 * painting, pen copying and saving to and loading from forms.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/KWXSemaphoro.h"
#include "package/FormStorage.h"

namespace {

// "R", "Y", "G" for each lit lamp, in order.
QString lit(const TKWXSemaphoro& s) {
  // Letters are added in fixed order, so "RG" means red and green are lit; an empty result means
  // every lamp is off.
  QString out;
  if (s.LedVermelho()->IsOn()) out += 'R';
  if (s.LedAmarelo()->IsOn()) out += 'Y';
  if (s.LedVerde()->IsOn()) out += 'G';
  return out;
}

TEST(TKWXSemaphoro, NewLightIsRedWithTheTimerRunning) {
  TKWXSemaphoro s;
  EXPECT_EQ(lit(s), "R");
  EXPECT_EQ(s.Mode(), TKWXSemaphoro::smAutomatic);
  EXPECT_TRUE(s.Timer().isActive());
  EXPECT_EQ(s.Timer().interval(), 1000);
  EXPECT_EQ(s.Interval(), 1000u);
  EXPECT_EQ(s.LedSep(), 5);
  EXPECT_EQ(s.MTopBottom(), 5);
  const struct {
    TKWXLed* lamp;
    kwx::Color on;
  } lamps[] = {{s.LedVermelho(), kwx::clRed}, {s.LedAmarelo(), kwx::clYellow}, {s.LedVerde(), kwx::clGreen}};
  for (const auto& l : lamps) {
    EXPECT_EQ(l.lamp->parentWidget(), &s);
    EXPECT_EQ(l.lamp->ColorOn(), l.on);
    EXPECT_EQ(l.lamp->ColorOff(), kwx::clSilver);
    EXPECT_EQ(l.lamp->Style(), TKWXLed::lsEllipse);
    EXPECT_TRUE(l.lamp->AutoOnOff());
  }
}

TEST(TKWXSemaphoro, CyclesRedYellowGreenAndSignalsEveryStep) {
  TKWXSemaphoro s;
  QSignalSpy changes(&s, &TKWXSemaphoro::OnChange);
  QStringList seen;
  for (int i = 0; i < 3; ++i) {
    s.FTimerTimer();
    seen << lit(s);
  }
  QMetaObject::invokeMethod(s.findChild<QTimer*>(), "timeout");  // the timer drives the same step
  seen << lit(s);
  // The fourth step, run by the timer's timeout, continues from red to yellow exactly as a direct
  // call does.
  EXPECT_EQ(seen, (QStringList{"Y", "G", "R", "Y"}));
  EXPECT_EQ(changes.count(), 4);
}

TEST(TKWXSemaphoro, ManualModeFreezesTheTimerButNotTheStep) {
  TKWXSemaphoro s;
  QSignalSpy changes(&s, &TKWXSemaphoro::OnChange);
  s.SetMode(TKWXSemaphoro::smManual);
  EXPECT_FALSE(s.Timer().isActive());
  s.FTimerTimer();
  EXPECT_EQ(lit(s), "Y");
  EXPECT_EQ(changes.count(), 1);
  s.SetMode(TKWXSemaphoro::smAutomatic);
  EXPECT_TRUE(s.Timer().isActive());
  // Switching back to automatic restarts the timer but leaves yellow lit.
  EXPECT_EQ(lit(s), "Y");  // resumes from the current lamp
}

TEST(TKWXSemaphoro, LampClicksToggleWithoutOnChange) {
  TKWXSemaphoro s;
  s.SetMode(TKWXSemaphoro::smManual);
  QSignalSpy changes(&s, &TKWXSemaphoro::OnChange);
  QTest::mouseClick(s.LedVerde(), Qt::LeftButton);
  // A click toggles a lamp on its own: green comes on beside red and OnChange is not emitted.
  EXPECT_EQ(lit(s), "RG");
  EXPECT_EQ(changes.count(), 0);
  s.FTimerTimer();
  // The step moves red to yellow and leaves green lit, giving "YG". The next step moves yellow
  // onto the green that is already lit, which leaves only "G".
  EXPECT_EQ(lit(s), "YG");
  s.FTimerTimer();
  EXPECT_EQ(lit(s), "G");

  // All lamps off: the steps change nothing, OnChange still fires.
  QTest::mouseClick(s.LedVerde(), Qt::LeftButton);
  EXPECT_EQ(lit(s), "");
  changes.clear();
  s.FTimerTimer();
  s.FTimerTimer();
  EXPECT_EQ(lit(s), "");
  // Each step emits OnChange even with nothing lit, so two steps give two signals.
  EXPECT_EQ(changes.count(), 2);
}

TEST(TKWXSemaphoro, IntervalSetsTheTimerOnly) {
  TKWXSemaphoro s;
  s.FTimerTimer();
  s.SetInterval(250);
  EXPECT_EQ(s.Timer().interval(), 250);
  EXPECT_TRUE(s.Timer().isActive());
  EXPECT_EQ(lit(s), "Y");
  s.SetMode(TKWXSemaphoro::smManual);
  s.SetInterval(300);
  // SetInterval only restarts the timer in automatic mode.
  EXPECT_FALSE(s.Timer().isActive());  // manual mode stays manual
}

TEST(TKWXSemaphoro, LampsFollowSizeAndMargins) {
  QWidget form;  // shown, so that resizing delivers the resize event at once
  auto* s = new TKWXSemaphoro(&form);
  form.show();
  s->resize(40, 100);
  // Lamp side D = (Height - 2*MTopBottom - 2*LedSep) / 3 = (100 - 10 - 10) / 3 = 26, and X = (40 -
  // 26) / 2 = 7. Lamp i sits at y = MTopBottom + i*(D + LedSep), which gives 5, 36 and 67.
  EXPECT_EQ(s->LedVermelho()->geometry(), QRect(7, 5, 26, 26));
  EXPECT_EQ(s->LedAmarelo()->geometry(), QRect(7, 36, 26, 26));
  EXPECT_EQ(s->LedVerde()->geometry(), QRect(7, 67, 26, 26));

  s->SetMTopBottom(0);
  s->SetLedSep(10);
  EXPECT_EQ(s->LedVermelho()->geometry(), QRect(7, 0, 26, 26));  // D = (100 - 20) / 3
  // With MTopBottom 0 and LedSep 10, D is 26 and green is at 0 + 2*(26 + 10) = 72.
  EXPECT_EQ(s->LedVerde()->geometry(), QRect(7, 72, 26, 26));

  s->SetMTopBottom(5);
  s->SetLedSep(5);
  s->resize(40, 20);
  // At height 20, D = (20 - 10 - 10) / 3 = 0.
  EXPECT_EQ(s->LedVermelho()->size(), QSize(0, 0));
  // Negative lamp sizes and lamps wider than the housing still paint.
  for (QSize size : {QSize(40, 10), QSize(8, 100), QSize(0, 0)}) {
    s->resize(size);
    EXPECT_EQ(s->grab().size(), size);
  }
  s->resize(10, 100);
  // At width 10, D is still 26, so X = (10 - 26) / 2 = -8 and the lamp hangs over both sides.
  EXPECT_EQ(s->LedVermelho()->x(), -8);
}

// A hidden control places its lamps when it is painted.
TEST(TKWXSemaphoro, PaintPlacesTheLamps) {
  TKWXSemaphoro s;
  s.resize(60, 101);
  s.grab();
  // grab paints the hidden widget, and painting places the lamps: D = 27, X = 16 and green y = 5 +
  // 2*(27 + 5) = 69.
  EXPECT_EQ(s.LedVerde()->geometry(), QRect(16, 69, 27, 27));  // D = (101 - 20) / 3, X = (60 - 27) / 2
}

TEST(TKWXSemaphoro, PaintsTheHousingAndTheLitLamp) {
  TKWXSemaphoro s;
  s.resize(40, 100);
  TBrush b;
  b.color = kwx::clNavy;
  s.SetBrushFrame(b);
  const QImage img = s.grab().toImage();
  // (2, 50) is inside the housing but left of every lamp (x starts at 7). (20, 18) is the centre
  // of the red lamp at 7..33 by 5..31, and (20, 49) is the centre of the yellow one.
  EXPECT_EQ(kwx::fromQColor(img.pixelColor(2, 50)), kwx::clNavy);
  EXPECT_EQ(kwx::fromQColor(img.pixelColor(20, 18)), kwx::clRed);     // red lamp, lit
  EXPECT_EQ(kwx::fromQColor(img.pixelColor(20, 49)), kwx::clSilver);  // yellow lamp, unlit
}

TEST(TKWXSemaphoro, PenLedIsCopiedIntoEveryLamp) {
  TKWXSemaphoro s;
  TPen pen;
  pen.color = kwx::clMaroon;
  pen.width = 2;
  s.SetPenLed(pen);
  // Changing the local pen after SetPenLed leaves the control's pen and the lamps' pens as they
  // were set.
  pen.color = kwx::clBlue;
  EXPECT_EQ(s.PenLed(), (kwx::Pen{kwx::clMaroon, 2}));
  for (TKWXLed* lamp : {s.LedVermelho(), s.LedAmarelo(), s.LedVerde()})
    EXPECT_EQ(lamp->Pen(), (kwx::Pen{kwx::clMaroon, 2}));
}

TEST(TKWXSemaphoro, LoadsFromAForm) {
  TKWXSemaphoro::Register();
  const QByteArray json = R"({"components": [{"class": "TKWXSemaphoro", "name": "s1", "properties": {
      "Left": 0, "Top": 0, "Width": 60, "Height": 150,
      "BrushFrame": {"Color": 0}, "Interval": 2000, "LedSep": 8, "Mode": "smManual", "MTopBottom": 4,
      "PenFrame": {"Color": 8421504, "Width": 3}, "PenLed": {"Color": 0, "Width": 2}}}]})";
  QWidget form;
  const kwx::FormLoad load = kwx::loadForm(&form, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXSemaphoro*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Mode(), TKWXSemaphoro::smManual);
  EXPECT_FALSE(r->Timer().isActive());
  EXPECT_EQ(r->Timer().interval(), 2000);
  EXPECT_EQ(r->PenFrame(), (kwx::Pen{kwx::clGray, 3}));
  EXPECT_EQ(r->LedVerde()->Pen(), (kwx::Pen{kwx::clBlack, 2}));
  EXPECT_EQ(r->BrushFrame(), (kwx::Brush{kwx::clBlack}));
  // D = (150 - 16 - 8) / 3 = 42, X = (60 - 42) / 2 = 9
  EXPECT_EQ(r->LedVerde()->geometry(), QRect(9, 4 + 2 * 42 + 16, 42, 42));
}

TEST(TKWXSemaphoro, SavedFormLoadsBackWithoutTheLamps) {
  TKWXSemaphoro::Register();
  QWidget form;
  auto* s = new TKWXSemaphoro(&form);
  s->SetMode(TKWXSemaphoro::smManual);
  s->SetLedSep(8);
  s->SetMTopBottom(4);
  const QByteArray json = kwx::saveForm(&form);
  // Only one "class" entry in the JSON, so the lamps are rebuilt by the constructor rather than
  // stored as components of their own.
  EXPECT_EQ(json.count("\"class\""), 1);
  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXSemaphoro*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Mode(), TKWXSemaphoro::smManual);
  EXPECT_EQ(r->LedSep(), 8);
  EXPECT_EQ(r->MTopBottom(), 4);
}

// The int setters Designer and forms call hold a margin to a byte.
TEST(TKWXSemaphoro, IntSettersHoldTheMarginsToAByte) {
  TKWXSemaphoro s;
  // 300 is held as 255 and -5 as 0, so stored margins always lie in 0..255.
  for (auto [value, held] : {std::pair{300, 255}, {-5, 0}, {9, 9}}) {
    s.SetLedSep(value);
    s.SetMTopBottom(value);
    EXPECT_EQ(s.LedSep(), held) << value;
    EXPECT_EQ(s.MTopBottom(), held) << value;
  }
}

}  // namespace
