/*
 * Implements the link label: blue underlined font, hand cursor and Tab focus, then the default
 * address. setURL lower-cases the address and shows it as the caption. Click passes the address
 * through kwx::linkTarget and hands the result to the host's openDocument.
 */
#include "controls/KWXLinkLabel.h"

#include <QKeyEvent>
#include <QUrl>

#include "controls/KWXIndicadores.h"
#include "controls/indicators.h"
#include "package/Host.h"
#include "package/Registry.h"

TKWXLinkLabel::TKWXLinkLabel(QWidget* parent) : TKWXCustomLabel(parent) {
  setTextFormat(Qt::PlainText);
  font_.color = kwx::clBlue;
  font_.style = kwx::fsUnderline;
  kwx::detail::applyFont(*this, font_);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setURL(kDefaultURL);
}

void TKWXLinkLabel::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXLinkLabel>("controls/KWXLinkLabel.h",
                                                 "Rótulo que abre um endereço web ou de e-mail")});
}

void TKWXLinkLabel::setURL(const QString& address) {
  const QString url = QString::fromStdString(kwx::LowerCase(address.toStdString()));
  const bool changed = url != url_;
  url_ = url;
  setAccessibleDescription(url_);
  SetCaption(url_);
  if (changed) emit URLChanged(url_);
}

void TKWXLinkLabel::SetCaption(const QString& s) {
  if (s == text()) return;
  setText(s);
  emit CaptionChanged(s);
}

void TKWXLinkLabel::SetFont(const TFont& f) {
  font_.Assign(f);
  kwx::detail::applyFont(*this, font_);
}

void TKWXLinkLabel::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Space)
    return TKWXCustomLabel::keyPressEvent(e);
  Click();
}

void TKWXLinkLabel::paintEvent(QPaintEvent* e) {
  TKWXCustomLabel::paintEvent(e);
  kwx::detail::paintFocusFrame(*this);
}

void TKWXLinkLabel::Click() {
  TKWXCustomLabel::Click();
  const std::string target = kwx::linkTarget(url_.toStdString());
  // An empty target means the address was refused, so nothing is opened and no error is shown.
  if (target.empty()) return;
  const QUrl url(QString::fromStdString(target), QUrl::TolerantMode);
  const kwx::Host& host = kwx::host();
  // TolerantMode accepts loosely written addresses; an address that is still invalid, or a host
  // with no openDocument, opens nothing.
  if (url.isValid() && host.openDocument) host.openDocument(url);
}
