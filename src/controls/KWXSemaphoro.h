// A traffic light: a framed housing with red, yellow and green lamps, one
// above the other; in automatic mode a timer passes the light on.
#pragma once

#include <QTimer>
#include <QWidget>

#include "controls/KWXLed.h"
#include "package/Graphics.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXSemaphoro : public QWidget {
  Q_OBJECT
  Q_PROPERTY(TBrush BrushFrame READ BrushFrame WRITE SetBrushFrame)
  Q_PROPERTY(uint Interval READ Interval WRITE SetInterval)
  Q_PROPERTY(int LedSep READ LedSep WRITE SetLedSep)
  Q_PROPERTY(TKWXSemaphoroMode Mode READ Mode WRITE SetMode)
  Q_PROPERTY(int MTopBottom READ MTopBottom WRITE SetMTopBottom)
  Q_PROPERTY(TPen PenFrame READ PenFrame WRITE SetPenFrame)
  Q_PROPERTY(TPen PenLed READ PenLed WRITE SetPenLed)
  // The host control's basic properties: the tooltip and the mouse cursor.
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)

 public:
  enum TKWXSemaphoroMode : int { smAutomatic, smManual };
  Q_ENUM(TKWXSemaphoroMode)

  explicit TKWXSemaphoro(QWidget* parent = nullptr);
  static void Register();

  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { kwx::detail::setCursorShape(*this, c); }

  TBrush BrushFrame() const { return brushFrame_; }
  void SetBrushFrame(const TBrush& b);
  uint Interval() const { return interval_; }
  // Milliseconds between steps; neither repaints nor restarts the cycle.
  void SetInterval(uint ms);
  // Pixels between the lamps, held to 0..255.
  int LedSep() const { return ledSep_; }
  void SetLedSep(int px);
  TKWXSemaphoroMode Mode() const { return mode_; }
  // smManual stops the timer and freezes the current lamp; smAutomatic resumes from it.
  void SetMode(TKWXSemaphoroMode m);
  // Pixels above the red lamp and below the green one, held to 0..255.
  int MTopBottom() const { return mTopBottom_; }
  void SetMTopBottom(int px);
  TPen PenFrame() const { return penFrame_; }
  void SetPenFrame(const TPen& p);
  TPen PenLed() const { return penLed_; }
  // Copies the pen into the lamp pen and into the red, yellow and green lamps.
  void SetPenLed(const TPen& p);

  TKWXLed* LedVermelho() const { return red_; }
  TKWXLed* LedAmarelo() const { return yellow_; }
  TKWXLed* LedVerde() const { return green_; }
  const QTimer& Timer() const { return timer_; }

  // Lamps of 26 pixels, as the host's 40 x 100 holds at the default
  // margins; at least 10.
  QSize sizeHint() const override { return sizeFor(26); }
  QSize minimumSizeHint() const override { return sizeFor(10); }

 public slots:
  // One step of the sequence, then OnChange. The timer calls it in automatic
  // mode; applications may call it to drive manual mode.
  void FTimerTimer();

 signals:
  // After every step, whether or not a lamp changed.
  void OnChange();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  TKWXLed* newLamp(kwx::Color colorOn);
  // The housing around three lamps `lamp` pixels wide at the current margins.
  QSize sizeFor(int lamp) const { return {lamp + 14, 3 * lamp + 2 * ledSep_ + 2 * mTopBottom_}; }
  void placeLamps();

  QTimer timer_{this};
  TKWXLed* red_;
  TKWXLed* yellow_;
  TKWXLed* green_;
  uchar mTopBottom_ = 5;
  uint interval_ = 1000;
  TPen penLed_;
  TPen penFrame_;
  TKWXSemaphoroMode mode_ = smAutomatic;
  uchar ledSep_ = 5;
  TBrush brushFrame_;
};
