/*
 * Tests a label that swaps between an on-font and an off-font. Each step, whether called as
 * PiscaLabel or driven by the label's timer, applies the next font and only then emits OnBlink.
 * SetBlink starts and stops that timer, and SetInterval sets its period. The fonts are stored as
 * copies, and with blinking, interval and caption they are written to a form and read back.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "controls/KWXBlinkLabel.h"
#include "package/FormStorage.h"

namespace {

// Reads the colour the label actually paints with from its palette, not the stored font, so the
// test sees what is shown.
kwx::Color shownColor(const QLabel& l) { return kwx::fromQColor(l.palette().color(QPalette::WindowText)); }

TEST(TKWXBlinkLabel, AlternatesFontsOnEveryTickStartingWithTheOnFont) {
  TKWXBlinkLabel label;
  EXPECT_TRUE(label.Timer().isActive());
  EXPECT_EQ(label.Timer().interval(), 500);
  EXPECT_EQ(label.Interval(), 500u);
  EXPECT_TRUE(label.Blink());
  EXPECT_EQ(label.FontOn().color, kwx::clWhite);
  EXPECT_EQ(label.FontOff().color, kwx::clBlack);

  // OnBlink comes after the font change.
  std::vector<kwx::Color> atSignal;
  QObject::connect(&label, &TKWXBlinkLabel::OnBlink, [&] { atSignal.push_back(label.Font().color); });
  // Two direct steps and one timer timeout: the signal sees white, black, white, so the first step
  // after construction shows the on-font.
  for (int i = 0; i < 2; ++i) label.PiscaLabel();
  // Emits the timer's timeout at once instead of waiting 500 ms.
  QMetaObject::invokeMethod(label.findChild<QTimer*>(), "timeout");  // the timer drives the same step
  EXPECT_EQ(atSignal, (std::vector<kwx::Color>{kwx::clWhite, kwx::clBlack, kwx::clWhite}));
  EXPECT_EQ(shownColor(label), kwx::clWhite);
}

TEST(TKWXBlinkLabel, StoppingKeepsTheLastFontAndResumingTakesTheOther) {
  TKWXBlinkLabel label;
  label.PiscaLabel();  // on-font
  label.SetBlink(false);
  EXPECT_FALSE(label.Timer().isActive());
  EXPECT_EQ(label.Font().color, kwx::clWhite);
  label.SetBlink(true);
  EXPECT_TRUE(label.Timer().isActive());
  label.PiscaLabel();
  EXPECT_EQ(label.Font().color, kwx::clBlack);
}

TEST(TKWXBlinkLabel, FontsAreCopiedAndShownFromTheNextTick) {
  TKWXBlinkLabel label;
  TFont big;
  big.size = 20;
  big.color = kwx::clRed;
  big.style = kwx::fsBold;
  label.SetFontOn(big);
  big.color = kwx::clBlue;  // the caller's object stays the caller's
  EXPECT_EQ(label.FontOn().color, kwx::clRed);
  // Setting the on-font changes nothing shown until the next step.
  EXPECT_NE(label.font().bold(), true);
  label.PiscaLabel();
  EXPECT_EQ(shownColor(label), kwx::clRed);
  EXPECT_TRUE(label.font().bold());
  EXPECT_EQ(label.font().pixelSize(), kwx::toQFont(label.FontOn()).pixelSize());
}

TEST(TKWXBlinkLabel, IntervalDrivesTheTimerAndZeroStopsIt) {
  TKWXBlinkLabel label;
  label.SetInterval(250);
  EXPECT_EQ(label.Timer().interval(), 250);
  EXPECT_TRUE(label.Timer().isActive());
  // A zero interval stops the timer, as the host's does, instead of firing on every event-loop pass.
  label.SetInterval(0);
  EXPECT_FALSE(label.Timer().isActive());
  // 4000000000 does not fit an int: Interval keeps the full unsigned value while the QTimer is
  // held at INT_MAX.
  label.SetInterval(4000000000u);
  EXPECT_EQ(label.Interval(), 4000000000u);
  EXPECT_EQ(label.Timer().interval(), INT_MAX);
}

TEST(TKWXBlinkLabel, FormRoundTrip) {
  TKWXBlinkLabel::Register();
  QWidget form;
  auto* label = new TKWXBlinkLabel(&form);
  TFont f;
  f.color = kwx::clYellow;
  f.style = kwx::fsItalic;
  label->SetFontOff(f);
  label->SetBlink(false);
  label->SetInterval(700);
  label->SetCaption("Promoção");
  const QByteArray json = kwx::saveForm(&form);
  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXBlinkLabel*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->FontOff(), label->FontOff());
  EXPECT_EQ(r->FontOn(), label->FontOn());
  EXPECT_FALSE(r->Blink());
  // Blinking off survives the load, so the timer stays stopped even though the interval 700 is
  // restored.
  EXPECT_FALSE(r->Timer().isActive());
  EXPECT_EQ(r->Timer().interval(), 700);
  EXPECT_EQ(r->Caption(), "Promoção");
}

}  // namespace
