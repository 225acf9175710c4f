// TKWXEditFloat: an edit box for a decimal number. Typed keys are filtered so
// the text stays a plain signed number with at most DecPlaces decimals, and
// pasted or dropped text is read as an amount; Value follows the text.
// Leaving the box shows Value through DisplayFormat and checks Min..Max;
// entering it again shows the plain number to edit.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>

#include "controls/EditKeys.h"
#include "controls/HostControl.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXEditFloat : public kwx::LineEditWithRule {
  Q_OBJECT
  // Assigning it shows the plain number (not DisplayFormat).
  Q_PROPERTY(double Value READ Value WRITE SetValue NOTIFY ValueChanged)
  // The range checked on leaving the box; both 0 means none.
  Q_PROPERTY(double Min READ Min WRITE SetMin)
  Q_PROPERTY(double Max READ Max WRITE SetMax)
  // The decimals that can be typed, 0 to 15; no effect on DisplayFormat.
  Q_PROPERTY(int DecPlaces READ DecPlaces WRITE SetDecPlaces)
  // A FormatFloat pattern ("#,##0.00"); assigning it shows Value through it.
  Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
  // The host edit's published properties, under the host's names; Hint is the tooltip.
  Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled DESIGNABLE false)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisible DESIGNABLE false)
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)
  Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly DESIGNABLE false)
  Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength DESIGNABLE false)

 public:
  explicit TKWXEditFloat(QWidget* parent = nullptr);
  static void Register();

  bool Visible() const { return kwx::detail::isVisible(*this); }
  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { kwx::detail::setCursorShape(*this, c); }

  double Value() const { return FValue; }
  void SetValue(double value);
  double Min() const { return FMin; }
  void SetMin(double value) { FMin = value; }
  double Max() const { return FMax; }
  void SetMax(double value) { FMax = value; }
  int DecPlaces() const { return FDecPlaces; }
  // Clamped to 0..15.
  void SetDecPlaces(int value);
  QString DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString& value);

  // The text without everything but digits, the decimal separator and a
  // leading "-".
  Q_INVOKABLE static QString UnFormat(const QString& s);

 signals:
  // The text changed; Value still holds the number of the previous text.
  void OnChange();
  // Leaving the box, before DisplayFormat is applied.
  void OnExit();
  // Each typed character before the filter; setting `key` to QChar(0)
  // discards it (with a beep, as every discarded key).
  void OnKeyPress(QChar& key);
  // Value changed, by typing, pasting, assigning Text or Value.
  void ValueChanged(double value);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Change();
  void CheckRange();
  void StoreValue(double value);
  // Shows `text` derived from Value, which it does not change.
  void Show(const QString& text);
  bool Insert(const QString& inserted, int at, int length) override;

  double FValue = 0;
  double FMin = 0;
  double FMax = 0;
  int FDecPlaces = 0;
  QString FDisplayFormat;
  bool FShowing = false;       // the text being set is derived from Value
  bool FShowsDisplay = false;  // the text is Value through DisplayFormat
};
