/*
 * Tests TKWXLinkLabel as a link that opens its address: how it looks by default, the keys and
 * clicks that open it, how the address is lower-cased and given a scheme, which addresses are
 * refused, and how the caption and URL survive a form round trip. The fixture calls
 * kwx::test::pinHost before every test. opened() reads the URLs that kwx::test::recorder() holds
 * as opened, so each test checks what a click led to without anything being launched.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "controls/KWXLinkLabel.h"
#include "package/FormStorage.h"
#include "support/host_recorder.h"
#include "support/qt_print.h"

namespace {

class TKWXLinkLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { kwx::test::pinHost(); }
  // Returns the recorder's list by value, so each comparison sees a snapshot taken at that moment.
  QList<QUrl> opened() const { return kwx::test::recorder().opened; }
};

TEST_F(TKWXLinkLabelTest, LooksLikeALink) {
  TKWXLinkLabel label;
  // The default address is not fixed by the test, only required to be lower case already and shown
  // as the text.
  EXPECT_EQ(label.URL(), label.URL().toLower());
  EXPECT_EQ(label.text(), label.URL());
  EXPECT_EQ(label.Font().color, kwx::clBlue);
  EXPECT_EQ(label.Font().style, unsigned(kwx::fsUnderline));
  EXPECT_TRUE(label.font().underline());
  EXPECT_EQ(kwx::fromQColor(label.palette().color(QPalette::WindowText)), kwx::clBlue);
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
  label.Click();
  EXPECT_EQ(opened(), (QList<QUrl>{QUrl("http://" + label.URL())}));
}

// In a shown form: Tab reaches the label, and Enter (either key) or Space
// opens its address, which is also its accessible description.
TEST_F(TKWXLinkLabelTest, TabReachesItAndEnterOrSpaceOpensIt) {
  QWidget form;
  auto* edit = new QLineEdit(&form);
  auto* label = new TKWXLinkLabel(&form);
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(edit);
  layout->addWidget(label);
  label->setURL("https://www.exemplo.com.br/contato");
  form.show();
  form.activateWindow();
  // Focus and Tab order only work in an active window, so the test waits for activation before
  // moving focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab);
  ASSERT_TRUE(label->hasFocus());
  EXPECT_EQ(label->accessibleDescription(), "https://www.exemplo.com.br/contato");

  QSignalSpy clicks(label, &TKWXLinkLabel::OnClick);
  // Return and Enter are separate Qt keys (main keyboard and keypad), and both must open the link.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(label, key);
  QTest::keyClick(label, Qt::Key_A);  // other keys open nothing
  // The Return, Enter and Space presses count as clicks; the A key does not.
  EXPECT_EQ(clicks.count(), 3);
  EXPECT_EQ(opened(), QList<QUrl>(3, QUrl("https://www.exemplo.com.br/contato")));
  label->setURL("Vendas@Exemplo.com.br");
  // The description follows setURL, so it gets the lower-cased form of the mixed-case mail
  // address.
  EXPECT_EQ(label->accessibleDescription(), "vendas@exemplo.com.br");
}

TEST_F(TKWXLinkLabelTest, MailAddressIsHeldInLowerCaseAndOpenedAsMailto) {
  TKWXLinkLabel label;
  label.setURL("Joao.Silva@Empresa.COM.br");
  EXPECT_EQ(label.URL(), "joao.silva@empresa.com.br");
  EXPECT_EQ(label.text(), "joao.silva@empresa.com.br");
  QTest::mouseClick(&label, Qt::LeftButton);
  EXPECT_EQ(opened(), (QList<QUrl>{QUrl("mailto:joao.silva@empresa.com.br")}));
}

TEST_F(TKWXLinkLabelTest, ClickKeepsTheSchemeOfTheAddress) {
  const struct {
    const char* address;
    // Only the first character of opened is tested, so an empty string marks a row whose address
    // must not be opened.
    const char* opened;  // "" = refused
  } rows[] = {
      {"mailto:Ana@b.com", "mailto:ana@b.com"},
      {"http://user@host.com/", "http://user@host.com/"},
      {"https://Ana@b.com/caixa", "https://ana@b.com/caixa"},
      {"Ana@b.com", "mailto:ana@b.com"},  // no scheme: mail
      {"javascript:alert('a@b.com')", ""},
  };
  TKWXLinkLabel label;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    // Cleared on every row so each expectation sees only that row's click.
    kwx::test::recorder().opened.clear();
    label.setURL(row.address);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(opened(), *row.opened ? QList<QUrl>{QUrl(row.opened)} : QList<QUrl>{});
  }
}

TEST_F(TKWXLinkLabelTest, OpensWebAddressesAndRefusesEverythingElse) {
  TKWXLinkLabel label;
  QSignalSpy clicks(&label, &TKWXLinkLabel::OnClick);
  const char* refused[] = {"file:///etc/passwd",  "/usr/bin/xterm",        "C:\\Windows\\System32\\calc.exe",
                           "javascript:alert(1)", "ftp://arquivos.com.br", ""};
  for (const char* address : refused) {
    label.setURL(address);
    label.Click();
  }
  EXPECT_TRUE(opened().isEmpty());
  // Six clicks, including the one on the empty address, so OnClick counts attempts rather than
  // opened addresses.
  EXPECT_EQ(clicks.count(), 6);  // OnClick fires whether or not the address is opened

  for (const char* address :
       {"WWW.PacoteKWX.com.br/Contato", "https://www.pacotekwx.com.br/a", "http://x.com"}) {
    label.setURL(address);
    label.Click();
  }
  EXPECT_EQ(opened(), (QList<QUrl>{QUrl("http://www.pacotekwx.com.br/contato"),
                                   QUrl("https://www.pacotekwx.com.br/a"), QUrl("http://x.com")}));
}

TEST_F(TKWXLinkLabelTest, CaptionAfterUrlChangesTheTextNotTheTarget) {
  TKWXLinkLabel label;
  label.setURL("vendas@pacotekwx.com.br");
  label.SetCaption("Fale conosco");
  EXPECT_EQ(label.text(), "Fale conosco");
  label.Click();
  EXPECT_EQ(opened(), (QList<QUrl>{QUrl("mailto:vendas@pacotekwx.com.br")}));

  // Stored in that order, the form brings both back.
  TKWXLinkLabel::Register();
  QWidget form;
  auto* l = new TKWXLinkLabel(&form);
  l->setURL("vendas@pacotekwx.com.br");
  l->SetCaption("Fale conosco");
  QWidget other;
  // Saves the form and loads it into a different parent, so the label read back is a new object
  // built only from the stored data.
  const kwx::FormLoad load = kwx::loadForm(&other, kwx::saveForm(&form));
  ASSERT_TRUE(load.ok()) << load.error.toStdString();
  auto* r = qobject_cast<TKWXLinkLabel*>(load.components.value(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->URL(), "vendas@pacotekwx.com.br");
  EXPECT_EQ(r->text(), "Fale conosco");
  // The underline is part of the look restored on load, not something setURL alone applies.
  EXPECT_TRUE(r->font().underline());
}

}  // namespace
