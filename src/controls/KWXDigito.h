// One decimal digit as a seven-segment display of filled rectangles.
#pragma once

#include <QWidget>

class TKWXDigito : public QWidget {
  Q_OBJECT
  Q_PROPERTY(ushort Digit READ Digit WRITE SetDigit)
  Q_PROPERTY(uint LedColor READ LedColor WRITE SetLedColor)
  Q_PROPERTY(uchar LedWidth READ LedWidth WRITE SetLedWidth)
  // The host control's basic properties: the tooltip and the mouse cursor.
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)

 public:
  explicit TKWXDigito(QWidget* parent = nullptr);
  static void Register();

  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { setCursor(c); }

  ushort Digit() const { return digit_; }
  // Stores the value modulo 10: 12 shows 2.
  void SetDigit(ushort value);
  uint LedColor() const { return ledColor_; }
  void SetLedColor(uint c);
  // Thickness of the segments in pixels; 0 draws segments of no thickness.
  uchar LedWidth() const { return ledWidth_; }
  void SetLedWidth(uchar w);

  QSize sizeHint() const override { return {50, 65}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  uchar ledWidth_ = 6;
  uint ledColor_ = 0x0000FF;
  ushort digit_ = 8;
};
