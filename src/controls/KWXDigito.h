// One decimal digit as a seven-segment display of filled rectangles.
#pragma once

#include <QWidget>

#include "controls/HostControl.h"
#include "package/Graphics.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXDigito : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Digit READ Digit WRITE SetDigit)
  Q_PROPERTY(QColor LedColor READ LedQColor WRITE SetLedQColor)
  Q_PROPERTY(int LedWidth READ LedWidth WRITE SetLedWidth)
  // The host control's basic properties: the tooltip and the mouse cursor.
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)

 public:
  explicit TKWXDigito(QWidget* parent = nullptr);
  static void Register();

  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { kwx::detail::setCursorShape(*this, c); }

  int Digit() const { return digit_; }
  // Held to 0..65535 (the host's Word), then stored modulo 10: 12 shows 2.
  void SetDigit(int value);
  // A TColor (blue-green-red); LedQColor is the same colour for Qt.
  uint LedColor() const { return ledColor_; }
  void SetLedColor(uint c);
  QColor LedQColor() const { return kwx::toQColor(ledColor_); }
  void SetLedQColor(const QColor& c) { SetLedColor(kwx::fromQColor(c)); }
  // Thickness of the segments in pixels, held to 0..255; 0 draws segments of
  // no thickness.
  int LedWidth() const { return ledWidth_; }
  void SetLedWidth(int w);

  QSize sizeHint() const override { return {50, 65}; }
  // Room for three segments across and five down, so every digit reads.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  uchar ledWidth_ = 6;
  uint ledColor_ = 0x0000FF;
  ushort digit_ = 8;
};
