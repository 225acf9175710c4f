#include "controls/KWXEditFloat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "controls/EditKeys.h"
#include "controls/numericfilter.h"
#include "package/Host.h"
#include "package/Registry.h"

TKWXEditFloat::TKWXEditFloat(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TKWXEditFloat::Change);
  SetValue(0);
}

void TKWXEditFloat::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXEditFloat>("controls/KWXEditFloat.h",
                                                 "Número: filtra as teclas, formata e confere os limites")});
}

void TKWXEditFloat::SetValue(double value) {
  FValue = value;
  setText(QString::fromStdString(kwx::FloatToStr(value, kwx::host().decimalSeparator)));
}

void TKWXEditFloat::SetDecPlaces(int value) { FDecPlaces = std::clamp(value, 0, 15); }

void TKWXEditFloat::SetDisplayFormat(const QString& value) {
  FDisplayFormat = value;
  setText(
      QString::fromStdString(kwx::FormatFloat(value.toStdString(), FValue, kwx::host().decimalSeparator)));
}

QString TKWXEditFloat::UnFormat(const QString& s) {
  return QString::fromStdString(kwx::UnFormat(s.toStdString(), kwx::host().decimalSeparator));
}

// Every change of the text, typed or assigned: OnChange first, then Value.
void TKWXEditFloat::Change() {
  emit OnChange();
  FValue = kwx::ValorDoTexto(text().toStdString(), kwx::host().decimalSeparator);
}

void TKWXEditFloat::CheckRange() {
  if (!kwx::ForaDaFaixa(FValue, FMin, FMax)) return;
  kwx::host().showMessage(
      QString::fromStdString(kwx::MensagemFaixa(FMin, FMax, kwx::host().decimalSeparator)));
  setFocus(Qt::OtherFocusReason);
}

void TKWXEditFloat::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!kwx::isExit(e->reason())) return;
  emit OnExit();
  // Setting the text runs Change, so Value becomes the number as displayed.
  SetDisplayFormat(FDisplayFormat);
  CheckRange();
}

void TKWXEditFloat::keyPressEvent(QKeyEvent* e) {
  const std::optional<QChar> typed = kwx::typedKey(e);
  if (!typed) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QChar key = *typed;
  emit OnKeyPress(key);
  const kwx::TeclaFiltrada f =
      kwx::FiltraTecla(text().toStdU16String(), kwx::selStart(*this), int(selectedText().size()),
                       key.unicode(), kwx::host().decimalSeparator, FDecPlaces);
  if (f.text) setText(QString::fromStdU16String(*f.text));
  if (f.caret) setCursorPosition(*f.caret);
  if (f.beep) kwx::host().beep();
  if (f.key == 0) {
    kwx::discardKey(e);
  } else if (f.key == typed->unicode() && e->text().size() <= 1) {
    QLineEdit::keyPressEvent(e);
  } else {
    QKeyEvent k = kwx::retyped(e, QChar(f.key));
    QLineEdit::keyPressEvent(&k);
  }
}
