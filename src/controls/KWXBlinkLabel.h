// A label whose text blinks: on every timer tick its font alternates between
// FontOn and FontOff.
#pragma once

#include <QTimer>

#include "controls/KWXCustomLabel.h"
#include "package/Graphics.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXBlinkLabel : public TKWXCustomLabel {
  Q_OBJECT
  Q_PROPERTY(TFont FontOn READ FontOn WRITE SetFontOn)
  Q_PROPERTY(TFont FontOff READ FontOff WRITE SetFontOff)
  Q_PROPERTY(bool Blink READ Blink WRITE SetBlink)
  Q_PROPERTY(uint Interval READ Interval WRITE SetInterval)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption NOTIFY CaptionChanged)
  Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap DESIGNABLE false)

 public:
  explicit TKWXBlinkLabel(QWidget* parent = nullptr);
  static void Register();

  TFont FontOn() const { return fontOn_; }
  // Copies the attributes; the label shows them from the next tick on.
  void SetFontOn(const TFont& f) { fontOn_.Assign(f); }
  TFont FontOff() const { return fontOff_; }
  void SetFontOff(const TFont& f) { fontOff_.Assign(f); }
  bool Blink() const { return blink_; }
  // Stopping leaves the label in the font it had last.
  void SetBlink(bool on);
  uint Interval() const { return interval_; }
  void SetInterval(uint ms);
  QString Caption() const { return text(); }
  void SetCaption(const QString& s);

  // The font applied last (the host default before the first tick).
  TFont Font() const { return font_; }
  const QTimer& Timer() const { return timer_; }

 public slots:
  // The timer's handler: the other font, then OnBlink.
  void PiscaLabel();

 signals:
  void OnBlink();
  // Once per change of Caption.
  void CaptionChanged(const QString& caption);

 private:
  QTimer timer_{this};
  bool phase_ = false;
  bool blink_ = true;
  uint interval_ = 500;
  TFont fontOn_, fontOff_, font_;
};
