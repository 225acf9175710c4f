// A lamp, elliptic or rectangular, lit or unlit, that can toggle itself when
// clicked. Then it also takes the focus by Tab and toggles with Space; its
// accessible description says whether it is lit ("aceso") or not ("apagado").
#pragma once

#include <QWidget>

#include "controls/HostControl.h"
#include "package/Graphics.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXLed : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool AutoOnOff READ AutoOnOff WRITE SetAutoOnOff)
  Q_PROPERTY(QColor ColorOff READ ColorQOff WRITE SetColorQOff)
  Q_PROPERTY(QColor ColorOn READ ColorQOn WRITE SetColorQOn)
  Q_PROPERTY(bool IsOn READ IsOn WRITE SetIsOn NOTIFY IsOnChanged)
  Q_PROPERTY(TPen Pen READ Pen WRITE SetPen)
  Q_PROPERTY(TKWXLedStyle Style READ Style WRITE SetStyle)
  // The host control's basic properties: the tooltip and the mouse cursor.
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)

 public:
  enum TKWXLedStyle : int { lsEllipse, lsRectangle };
  Q_ENUM(TKWXLedStyle)

  explicit TKWXLed(QWidget* parent = nullptr);
  static void Register();

  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { kwx::detail::setCursorShape(*this, c); }

  bool AutoOnOff() const { return autoOnOff_; }
  // When true, every click and Space toggles the lamp, and Tab reaches it.
  void SetAutoOnOff(bool on);
  // TColors (blue-green-red); ColorQOff and ColorQOn are the same colours for Qt.
  uint ColorOff() const { return colorOff_; }
  void SetColorOff(uint c);
  uint ColorOn() const { return colorOn_; }
  void SetColorOn(uint c);
  QColor ColorQOff() const { return kwx::toQColor(colorOff_); }
  void SetColorQOff(const QColor& c) { SetColorOff(kwx::fromQColor(c)); }
  QColor ColorQOn() const { return kwx::toQColor(colorOn_); }
  void SetColorQOn(const QColor& c) { SetColorOn(kwx::fromQColor(c)); }
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  TPen Pen() const { return pen_; }
  // Copies the attributes into the lamp's own pen.
  void SetPen(const TPen& p);
  TKWXLedStyle Style() const { return style_; }
  void SetStyle(TKWXLedStyle s);

  // Toggles the lamp when AutoOnOff is set (IsOnChanged follows); repaints
  // in every case.
  void Click();
  QSize sizeHint() const override { return {15, 15}; }
  // Both outlines and some colour between them.
  QSize minimumSizeHint() const override { return {8, 8}; }

 signals:
  // Once per change of IsOn, by a click, a key or the setter.
  void IsOnChanged(bool on);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool autoOnOff_ = true;
  bool isOn_ = false;
  uint colorOff_ = 0x808080;
  uint colorOn_ = 0x008000;
  TKWXLedStyle style_ = lsEllipse;
  TPen pen_;
};
