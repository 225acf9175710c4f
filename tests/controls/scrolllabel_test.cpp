/*
 * Tests TKWXScrollLabel, which shows CaptionScroll rotated left by one character on each tick of
 * its timer. GiraLabel is the step that the timer's timeout runs; the first test fires timeout
 * directly and sees the same rotation. Setting CaptionScroll restarts the rotation from the new
 * text. SetScroll stops and starts the timer without undoing the rotation. A form round trip
 * stores CaptionScroll and not the rotated Caption.
 */
#include <gtest/gtest.h>

#include "controls/KWXScrollLabel.h"
#include "package/FormStorage.h"

namespace {

TEST(TKWXScrollLabel, NewLabelScrollsItsDefaultCaption) {
  TKWXScrollLabel label;
  EXPECT_FALSE(label.CaptionScroll().isEmpty());
  EXPECT_EQ(label.Caption(), label.CaptionScroll());
  EXPECT_TRUE(label.Scroll());
  EXPECT_EQ(label.Interval(), 100u);
  EXPECT_TRUE(label.Timer().isActive());
  EXPECT_EQ(label.Timer().interval(), 100);
  // Emitting timeout by hand runs one tick at once instead of waiting 100 ms.
  QMetaObject::invokeMethod(label.findChild<QTimer*>(), "timeout");
  EXPECT_EQ(label.Caption(), label.CaptionScroll().mid(1) + label.CaptionScroll().left(1));
}

TEST(TKWXScrollLabel, RotatesOneCharacterPerTickAndRestartsOnANewText) {
  TKWXScrollLabel label;
  label.SetCaptionScroll("ABCD");
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    label.GiraLabel();
    seen << label.Caption();
  }
  EXPECT_EQ(seen, (QStringList{"BCDA", "CDAB", "DABC", "ABCD"}));

  // Rotation works per character, so ç and ã move as one unit each: two ticks turn "Ação " into
  // "ção A" and then "ão Aç".
  label.SetCaptionScroll("Ação ");
  label.GiraLabel();
  label.GiraLabel();
  EXPECT_EQ(label.Caption(), "ão Aç");
  // Setting the same text again still restarts the rotation from its first character.
  label.SetCaptionScroll("Ação ");
  EXPECT_EQ(label.Caption(), "Ação ");
  EXPECT_EQ(label.text(), "Ação ");  // shown as plain text
}

TEST(TKWXScrollLabel, StoppingKeepsTheRotation) {
  TKWXScrollLabel label;
  label.SetCaptionScroll("ABCD");
  label.GiraLabel();
  label.SetScroll(false);
  EXPECT_FALSE(label.Timer().isActive());
  EXPECT_EQ(label.Caption(), "BCDA");
  label.SetInterval(40);
  // SetInterval changes the timer's interval but does not start a stopped timer.
  EXPECT_FALSE(label.Timer().isActive());
  EXPECT_EQ(label.Timer().interval(), 40);
  label.SetScroll(true);
  EXPECT_TRUE(label.Timer().isActive());
}

TEST(TKWXScrollLabel, FormRoundTripStartsTheRotationAgain) {
  TKWXScrollLabel::Register();
  QWidget form;
  auto* label = new TKWXScrollLabel(&form);
  label->SetCaptionScroll("Oferta   ");
  label->SetInterval(150);
  TFont f;
  f.color = kwx::clMaroon;
  label->SetFont(f);
  label->GiraLabel();
  const QByteArray json = kwx::saveForm(&form);
  // The rotated caption is not saved, so the loaded label starts again from "Oferta   " even
  // though the saved one had turned once.
  EXPECT_EQ(json.indexOf("\"Caption\""), -1);
  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXScrollLabel*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Caption(), "Oferta   ");
  EXPECT_EQ(r->Timer().interval(), 150);
  EXPECT_EQ(r->Font().color, kwx::clMaroon);
  EXPECT_EQ(kwx::fromQColor(r->palette().color(QPalette::WindowText)), kwx::clMaroon);
}

}  // namespace
