// The host properties the controls publish (alignment, word wrap, enabled,
// visible, hint, cursor, read-only, maximum length) survive a form saved and
// loaded again.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "package/FormStorage.h"
#include "package/PacoteKWX.h"
#include "package/Registry.h"

namespace {

// One published property of one registered class, and the value the test gives it.
struct Row {
  const char* cls;
  const char* property;
  QVariant value;  // other than the control's value at construction
};

// Each row gets its own control, so a class appears once per property and each instance has
// exactly one property changed. The Cursor row for TKWXLinkLabel uses the arrow because that
// control starts with the hand.
const Row kRows[] = {
    {"TKWXLinkLabel", "Alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignBottom))},
    {"TKWXLinkLabel", "WordWrap", true},
    {"TKWXLinkLabel", "Enabled", false},
    {"TKWXLinkLabel", "Hint", QStringLiteral("Abre o site")},
    {"TKWXLinkLabel", "Cursor", QVariant::fromValue(Qt::ArrowCursor)},  // constructed with the hand
    {"TKWXLinkLabel", "Visible", false},
    {"TKWXBlinkLabel", "WordWrap", true},
    {"TKWXBlinkLabel", "Alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop))},
    {"TKWXScrollLabel", "Enabled", false},
    {"TKWXScrollLabel", "Hint", QStringLiteral("Rolando")},
    {"TKWXEditFloat", "ReadOnly", true},
    {"TKWXEditFloat", "MaxLength", 12},
    {"TKWXEditFloat", "Cursor", QVariant::fromValue(Qt::ForbiddenCursor)},
    {"TKWXEditDate", "Enabled", false},
    {"TKWXEditDate", "Visible", false},
    {"TKWXEditDate", "Hint", QStringLiteral("Vencimento")},
    {"TKWXEditDate", "ReadOnly", true},
    {"TKWXEditDocumento", "ReadOnly", true},
    {"TKWXEditDocumento", "Hint", QStringLiteral("CPF do cliente")},
    {"TKWXLed", "Hint", QStringLiteral("Ligado")},
    {"TKWXLed", "Cursor", QVariant::fromValue(Qt::PointingHandCursor)},
    {"TKWXDigito", "Hint", QStringLiteral("Dígito")},
    {"TKWXSemaphoro", "Cursor", QVariant::fromValue(Qt::CrossCursor)},
};

TEST(HostProperties, EveryPublishedHostPropertySurvivesAFormRoundTrip) {
  // The package is registered first so that the class names in the rows can be looked up.
  kwx::registerPackage();
  QWidget form;
  for (const Row& r : kRows) {
    auto* w = qobject_cast<QWidget*>(kwx::findComponentClass(r.cls)->cls.create(&form));
    // Class and property joined make a name unique per row, and that name is how the loaded copy
    // is found again.
    w->setObjectName(QStringLiteral("%1_%2").arg(r.cls, r.property));
    // If a control already held the value, the round trip would pass even if the property were
    // never stored.
    ASSERT_NE(w->property(r.property), r.value) << r.cls << "." << r.property << " holds it already";
    // Qt's setProperty returns true only for a declared property, so false here means the class
    // doesn't have it.
    ASSERT_TRUE(w->setProperty(r.property, r.value)) << r.cls << "." << r.property;
  }
  const QByteArray json = kwx::saveForm(&form);

  QWidget other;
  // Loading into a fresh parent means every value checked below came from the JSON, not from the
  // first form's widgets.
  const kwx::FormLoad load = kwx::loadForm(&other, json);
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(r.cls) + "." + r.property);
    auto* w = other.findChild<QWidget*>(QStringLiteral("%1_%2").arg(r.cls, r.property));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->property(r.property), r.value);
  }
  // What the host properties stand for, read through Qt.
  EXPECT_EQ(other.findChild<QLabel*>("TKWXLinkLabel_Alignment")->alignment(),
            Qt::AlignRight | Qt::AlignBottom);
  EXPECT_TRUE(other.findChild<QLabel*>("TKWXLinkLabel_WordWrap")->wordWrap());
  EXPECT_FALSE(other.findChild<QWidget*>("TKWXLinkLabel_Enabled")->isEnabled());
  EXPECT_EQ(other.findChild<QWidget*>("TKWXLinkLabel_Hint")->toolTip(), "Abre o site");
  // The form is never shown, so isVisible would be false for every child. isHidden reads the
  // widget's own flag, which is what Visible set.
  EXPECT_TRUE(other.findChild<QWidget*>("TKWXEditDate_Visible")->isHidden());
  // A control whose only change was Hint stays not hidden, so one control's Visible doesn't leak
  // to another.
  EXPECT_FALSE(other.findChild<QWidget*>("TKWXEditDate_Hint")->isHidden());
  EXPECT_TRUE(other.findChild<QLineEdit*>("TKWXEditFloat_ReadOnly")->isReadOnly());
  EXPECT_EQ(other.findChild<QLineEdit*>("TKWXEditFloat_MaxLength")->maxLength(), 12);
  EXPECT_EQ(other.findChild<QWidget*>("TKWXSemaphoro_Cursor")->cursor().shape(), Qt::CrossCursor);
  // Saving the loaded form must give the same bytes, so a load and save changes nothing.
  EXPECT_EQ(kwx::saveForm(&other), json);
}

// Qt's own properties are not published ones: they stay out of the form.
TEST(HostProperties, QtsOwnPropertiesAreNotStored) {
  kwx::registerPackage();
  QWidget form;
  // The control is left at its defaults, so only what the package itself stores can appear.
  kwx::findComponentClass("TKWXLinkLabel")->cls.create(&form);
  const QByteArray json = kwx::saveForm(&form);
  // The names are quoted as JSON keys and indexOf is case-sensitive, so the published "Alignment"
  // key does not match "alignment".
  for (const char* qt : {"\"alignment\"", "\"toolTip\"", "\"enabled\"", "\"objectName\"", "\"geometry\""})
    EXPECT_EQ(json.indexOf(qt), -1) << qt;
}

}  // namespace
