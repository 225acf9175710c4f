// A label showing a web or e-mail address, opened through the host when
// clicked, or with Enter or Space when it has the focus (Tab reaches it). Its
// accessible description is the address.
#pragma once

#include "controls/KWXCustomLabel.h"
#include "package/Graphics.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXLinkLabel : public TKWXCustomLabel {
  Q_OBJECT
  Q_PROPERTY(QString URL READ URL WRITE setURL NOTIFY URLChanged)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption NOTIFY CaptionChanged)
  Q_PROPERTY(TFont Font READ Font WRITE SetFont)
  Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap DESIGNABLE false)

 public:
  static inline const QString kDefaultURL = QStringLiteral("www.pacotekwx.com.br");

  explicit TKWXLinkLabel(QWidget* parent = nullptr);
  static void Register();

  QString URL() const { return url_; }
  // Holds the address in lower case (ASCII letters) and shows it as the caption.
  void setURL(const QString& address);
  QString Caption() const { return text(); }
  // Changes the text shown, not the address opened.
  void SetCaption(const QString& s);
  TFont Font() const { return font_; }
  void SetFont(const TFont& f);

  // OnClick, then the address through the host's openDocument: with its own
  // scheme, or as mail ("mailto:") when it has none and holds "@"; web and
  // mail addresses only, others are refused silently.
  void Click() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 signals:
  // Once per change of each; a new URL is also the new caption.
  void URLChanged(const QString& url);
  void CaptionChanged(const QString& caption);

 private:
  QString url_;
  TFont font_;
};
