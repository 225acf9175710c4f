/*
 * Checks how the component package registers itself. Each built unit must appear on the KWX
 * palette page, in unit order, with a bitmap named after its class, an include file and a tooltip.
 * Registering a class again must move it rather than add it twice, the palette bitmaps and icons
 * must have the expected size and colour count, and the identity strings are fixed. The tests
 * share the global palette, and the re-registration test leaves QObject in it.
 */
#include "package/Registry.h"

#include <gtest/gtest.h>

#include <QSet>

#include "package/Bitmaps.h"
#include "package/PacoteKWX.h"

namespace kwx {
namespace {

// The package's eighteen original units, in initialisation order.
const QStringList kAllClasses = {"TKWXEditDate",    "TKWXEditFloat",   "TKWXCalculaDV", "TKWXBlinkLabel",
                                 "TKWXExtenso",     "TKWXCriptografa", "TKWXDigBoleto", "TKWXDigito",
                                 "TKWXScrollLabel", "TKWXLinkLabel",   "TKWXLed",       "TKWXSemaphoro",
                                 "TKWXArrecada4",   "TKWXBarCode",     "TKWXDBBarcode", "TKWXQRBarCode",
                                 "TKWXQrDbBarCode", "TKWXArrecada3"};

TEST(Registry, EveryBuiltUnitIsOnPageKwxInUnitOrderWithItsBitmapName) {
  const QStringList units = packageUnits();
  QStringList onPalette;
  for (const PaletteEntry& e : palette())
    if (units.contains(e.cls.className)) {
      EXPECT_EQ(e.page, "KWX");
      EXPECT_EQ(e.cls.bitmapName, e.cls.className.toUpper());
      EXPECT_FALSE(paletteBitmap(e.cls.bitmapName).isNull()) << e.cls.className.toStdString();
      onPalette << e.cls.className;
    }
  EXPECT_EQ(onPalette, units);
  // The original units keep the package's order; new ones come after them.
  EXPECT_EQ(units.mid(0, kAllClasses.size()), kAllClasses);
}

TEST(Registry, EveryUnitCarriesItsIncludeFileAndTooltip) {
  registerPackage();
  for (const QString& u : packageUnits()) {
    // The lookup's result is dereferenced directly, so each unit must already be registered by the
    // call above.
    const ComponentClass& c = findComponentClass(u)->cls;
    // mid(1) drops the leading letter, so "TKWXLed" needs an include path ending in "/KWXLed.h".
    EXPECT_TRUE(c.includeFile.endsWith("/" + u.mid(1) + ".h")) << c.includeFile.toStdString();
    EXPECT_FALSE(c.toolTip.isEmpty()) << u.toStdString();
  }
}

TEST(Registry, RegisteringAgainReplacesInPlace) {
  const size_t before = palette().size();
  RegisterComponents("KWX", {componentClass<QObject>()});
  RegisterComponents("Outra", {componentClass<QObject>()});
  // Two registrations on different pages add one entry only, and the later page wins.
  EXPECT_EQ(palette().size(), before + 1);
  EXPECT_EQ(findComponentClass("QObject")->page, "Outra");
}

TEST(Bitmaps, DistinctSixteenColourPaletteBitmapForEveryUnit) {
  const QStringList units = packageUnits();
  QSet<QByteArray> seen;
  for (const QString& cls : units) {
    SCOPED_TRACE(cls.toStdString());
    const QImage img = paletteBitmap(cls.toUpper());
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(28, 28));
    EXPECT_EQ(img.format(), QImage::Format_Indexed8);
    EXPECT_LE(img.colorCount(), 16);
    // The raw pixel bytes are the key, so two units with identical pixels but different colour
    // tables count as one.
    seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
  }
  EXPECT_EQ(seen.size(), units.size());
  // Equal counts mean there is no bitmap beyond the units, and an unknown name gives a null image.
  EXPECT_EQ(paletteBitmapNames().size(), units.size());
  EXPECT_TRUE(paletteBitmap("TKWXNADA").isNull());
}

TEST(Bitmaps, MainIconAndSixClassIcons) {
  EXPECT_EQ(packageIconNames(), (QStringList{"MAINICON", "TKWXBARCODE", "TKWXCALCULADV", "TKWXDBBARCODE",
                                             "TKWXDIGBOLETO", "TKWXQRBARCODE", "TKWXQRDBBARCODE"}));
  for (const QString& name : packageIconNames()) {
    const QImage icon = packageIcon(name);
    EXPECT_EQ(icon.size(), QSize(32, 32)) << name.toStdString();
    EXPECT_LE(icon.colorCount(), 16);
  }
  // TKWXLED has a palette bitmap but no package icon.
  EXPECT_TRUE(packageIcon("TKWXLED").isNull());
}

TEST(Package, Identity) {
  EXPECT_STREQ(kPackageDescription, "Pacote de Componentes KWX");
  EXPECT_STREQ(kProductName, "Pacote KWX");
  EXPECT_STREQ(kFileVersion, "1.0.0.4");
  EXPECT_STREQ(kProductVersion, "1.0.0.4");
  // The version record's fixed part is one build behind its text part.
  EXPECT_STREQ(kFixedFileVersion, "1.0.0.3");
  EXPECT_STREQ(kFixedProductVersion, "1.0.0.3");
}

}  // namespace
}  // namespace kwx
