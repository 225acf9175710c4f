/*
 * Tests a seven-segment digit widget that starts as a red 8 on a 50×65 face. It keeps only the
 * last decimal digit of the value it is given and paints only the lit segments, in the LED colour
 * and the set thickness. The int setters clamp values to the digit's and thickness's ranges before
 * use. A form's JSON stores the colour as a TColor number and loads every property back through
 * the same setters.
 */
#include <gtest/gtest.h>

#include "controls/KWXDigito.h"
#include "package/FormStorage.h"
#include "package/Graphics.h"

namespace {

// Converts a rendered pixel to a kwx colour so it compares directly with constants such as clRed.
kwx::Color pixel(const QImage& img, int x, int y) { return kwx::fromQColor(img.pixelColor(x, y)); }

TEST(TKWXDigito, NewDigitIsARedEight) {
  TKWXDigito d;
  EXPECT_EQ(d.size(), QSize(50, 65));
  EXPECT_EQ(d.Digit(), 8);
  EXPECT_EQ(d.LedColor(), kwx::clRed);
  EXPECT_EQ(d.LedWidth(), 6);
  const QImage img = d.grab().toImage();
  // The sample points hit the upper-left segment (3,15), the middle one (25,32) and the top one
  // (25,3).
  EXPECT_EQ(pixel(img, 3, 15), kwx::clRed);   // upper left
  EXPECT_EQ(pixel(img, 25, 32), kwx::clRed);  // middle
  EXPECT_EQ(pixel(img, 25, 3), kwx::clRed);   // top, inside the outline
}

TEST(TKWXDigito, DigitIsStoredModuloTen) {
  TKWXDigito d;
  // Only the last decimal digit is kept: 12 shows 2, 65535 shows 5.
  for (auto [value, shown] : {std::pair{12, 2}, {10, 0}, {65535, 5}, {9, 9}}) {
    d.SetDigit(ushort(value));
    EXPECT_EQ(d.Digit(), shown) << value;
  }
  d.SetDigit(1);
  d.SetLedColor(kwx::clBlue);
  const QImage img = d.grab().toImage();
  EXPECT_EQ(pixel(img, 47, 15), kwx::clBlue);  // upper right
  EXPECT_EQ(pixel(img, 47, 50), kwx::clBlue);  // lower right
  // A 1 lights only the two right segments, so the left and middle points stay unpainted.
  EXPECT_NE(pixel(img, 3, 15), kwx::clBlue);   // unlit segments are not drawn
  EXPECT_NE(pixel(img, 25, 32), kwx::clBlue);
}

// The int setters Designer and forms call hold a value to the host's types
// (Word for the digit, Byte for the thickness) before using it.
TEST(TKWXDigito, IntSettersHoldTheValueToItsRange) {
  TKWXDigito d;
  // The digit is clamped to 0..65535 before the modulo: -1 gives 0, and 70000 and 65536 both
  // become 65535 and show 5.
  for (auto [value, shown] : {std::pair{-1, 0}, {70000, 5}, {65536, 5}, {123, 3}}) {
    d.SetDigit(value);
    EXPECT_EQ(d.Digit(), shown) << value;
  }
  // Thickness is clamped to 0..255.
  for (auto [value, held] : {std::pair{300, 255}, {-5, 0}, {256, 255}, {7, 7}}) {
    d.SetLedWidth(value);
    EXPECT_EQ(d.LedWidth(), held) << value;
  }
}

// Colours are QColor properties for Qt; forms keep writing TColor numbers.
TEST(TKWXDigito, ColourIsAQColorPropertyStoredAsATColorNumber) {
  TKWXDigito::Register();
  QWidget form;
  auto* d = new TKWXDigito(&form);
  EXPECT_EQ(d->property("LedColor").value<QColor>(), QColor(255, 0, 0));
  ASSERT_TRUE(d->setProperty("LedColor", QColor(0, 0, 255)));
  EXPECT_EQ(d->LedColor(), kwx::clBlue);
  const QByteArray json = kwx::saveForm(&form);
  // Blue, set as QColor(0,0,255), is written as 16711680, 0xFF0000, with blue in the high byte.
  EXPECT_NE(json.indexOf(R"("LedColor": 16711680)"), -1) << json.constData();
  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  EXPECT_EQ(qobject_cast<TKWXDigito*>(load.components.value(0))->LedColor(), kwx::clBlue);
}

TEST(TKWXDigito, ZeroThicknessPaints) {
  TKWXDigito d;
  d.SetLedWidth(0);
  const QImage img = d.grab().toImage();
  // With thickness 0 the middle point stays unpainted.
  EXPECT_NE(pixel(img, 25, 32), kwx::clRed);
}

TEST(TKWXDigito, LoadsFromAFormThroughTheSetters) {
  TKWXDigito::Register();
  const QByteArray json = R"({"components": [{"class": "TKWXDigito", "properties":
                               {"Digit": 1234, "LedColor": 65280, "LedWidth": 9}}]})";
  QWidget form;
  const kwx::FormLoad load = kwx::loadForm(&form, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXDigito*>(load.components.value(0));
  ASSERT_TRUE(r);
  // 1234 goes through SetDigit on load and shows 4; 65280, 0x00FF00, reads back as lime.
  EXPECT_EQ(r->Digit(), 4);
  EXPECT_EQ(r->LedColor(), kwx::clLime);
  EXPECT_EQ(r->LedWidth(), 9);
}

TEST(TKWXDigito, SavedFormLoadsBack) {
  TKWXDigito::Register();
  QWidget form;
  auto* d = new TKWXDigito(&form);
  d->SetDigit(7);
  d->SetLedWidth(9);
  QWidget other;
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXDigito*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Digit(), 7);
  EXPECT_EQ(r->LedWidth(), 9);
}

}  // namespace
