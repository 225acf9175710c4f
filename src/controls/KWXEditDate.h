// TKWXEditDate: a date edit in day/month/year order. The user may type part of
// a date; on leaving the box the missing parts come from today, the result is
// checked and stored in Data, or "DATA INVÁLIDA !" is shown. Entering the box
// selects its text, so what is typed replaces the date shown. A separator
// typed or pasted early ends its part: 5/3 is 05/03.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "controls/HostControl.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXEditDate : public QLineEdit {
  Q_OBJECT
  // Qt's input-mask notation; the default, "99/99/0000;_" with the date
  // separator of construction, leaves day and month digits optional.
  Q_PROPERTY(QString EditMask READ inputMask WRITE setInputMask)
  Q_PROPERTY(QString Text READ text WRITE setText)
  // The last accepted date. Assigning it only stores it: the text and the
  // date meet again when the box is left.
  Q_PROPERTY(QDate Data READ Data WRITE SetEditData NOTIFY DataChanged)
  // The host edit's published properties, under the host's names; Hint is the tooltip.
  Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled DESIGNABLE false)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisible DESIGNABLE false)
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)
  Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly DESIGNABLE false)
  Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength DESIGNABLE false)

 public:
  explicit TKWXEditDate(QWidget* parent = nullptr);
  static void Register();

  bool Visible() const { return kwx::detail::isVisible(*this); }
  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { kwx::detail::setCursorShape(*this, c); }

  QDate Data() const { return FData; }
  void SetEditData(const QDate& value);

  // Completes the text from today, checks it, and stores it in Text and Data;
  // an impossible date shows "DATA INVÁLIDA !", sets Data to today and leaves
  // the text as typed.
  void FormatDate();

  // The separator captured at construction, used to build completed dates.
  char Separador() const { return FSeparador; }

  // Called on leaving the box after the date is completed and before OnExit.
  void SetExitHandler(std::function<void(TKWXEditDate* sender)> handler) {
    FExitHandler = std::move(handler);
  }

 signals:
  // Leaving the box; the text is already completed and Data updated.
  void OnExit();
  // Each typed character after the first-position filter; setting `key` to
  // QChar(0) discards it.
  void OnKeyPress(QChar& key);
  // Data changed, on leaving the box or by assignment.
  void DataChanged(const QDate& data);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  std::function<void(TKWXEditDate*)> FExitHandler;
  QDate FData;
  char FSeparador;
  bool FEntered = false;          // from entering the box to leaving it
  bool FSelectOnRelease = false;  // entered by a click, whose press moved the caret
};
