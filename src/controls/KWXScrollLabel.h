// A marquee label: on every timer tick its caption rotates by one character.
#pragma once

#include <QTimer>

#include "controls/KWXCustomLabel.h"
#include "package/Graphics.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXScrollLabel : public TKWXCustomLabel {
  Q_OBJECT
  Q_PROPERTY(QString CaptionScroll READ CaptionScroll WRITE SetCaptionScroll NOTIFY CaptionScrollChanged)
  Q_PROPERTY(uint Interval READ Interval WRITE SetInterval)
  Q_PROPERTY(bool Scroll READ Scroll WRITE SetScroll)
  Q_PROPERTY(TFont Font READ Font WRITE SetFont)

 public:
  // Trailing blanks keep the end of the text apart from its beginning.
  static inline const QString kDefaultCaption = QStringLiteral("www.pacotekwx.com.br     ");

  explicit TKWXScrollLabel(QWidget* parent = nullptr);
  static void Register();

  QString CaptionScroll() const { return captionScroll_; }
  // Shows the text from its beginning again.
  void SetCaptionScroll(const QString& s);
  uint Interval() const { return interval_; }
  void SetInterval(uint ms);
  bool Scroll() const { return scroll_; }
  // Stopping leaves the caption at its current rotation.
  void SetScroll(bool on);
  TFont Font() const { return font_; }
  void SetFont(const TFont& f);

  // The text shown, at its current rotation.
  QString Caption() const { return text(); }
  const QTimer& Timer() const { return timer_; }

 public slots:
  // The timer's handler: the first character moves to the end.
  void GiraLabel();

 signals:
  // Once per change of CaptionScroll; the rotation on each tick is no change.
  void CaptionScrollChanged(const QString& caption);

 private:
  QTimer timer_{this};
  bool scroll_ = true;
  uint interval_ = 100;
  QString captionScroll_;
  TFont font_;
};
