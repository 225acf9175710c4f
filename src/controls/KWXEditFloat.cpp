/*
 * Keeps a number edit's text and Value in step. Every text change runs Change, which emits
 * OnChange and, unless the text came from Value through Show, parses it into Value with
 * StoreValue. Typed keys pass through OnKeyPress and FiltraTecla, and inserted text passes through
 * ColaTexto in Insert. Leaving the box shows Value through DisplayFormat and checks the range, and
 * entering it swaps the formatted text back to the plain number.
 */
#include "controls/KWXEditFloat.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <algorithm>
#include <memory>

#include "controls/EditKeys.h"
#include "controls/numericfilter.h"
#include "package/Host.h"
#include "package/Registry.h"

TKWXEditFloat::TKWXEditFloat(QWidget* parent) : kwx::LineEditWithRule(parent) {
  connect(this, &QLineEdit::textChanged, this, &TKWXEditFloat::Change);
  // FValue already starts at 0, so this emits no ValueChanged and only shows the plain text of 0.
  SetValue(0);
}

void TKWXEditFloat::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXEditFloat>("controls/KWXEditFloat.h",
                                                 "Número: filtra as teclas, formata e confere os limites")});
}

void TKWXEditFloat::SetValue(double value) {
  // Value is stored before its text is shown, and Show's flag stops Change from parsing that text
  // back into Value.
  StoreValue(value);
  Show(QString::fromStdString(kwx::FloatToStr(value, kwx::host().decimalSeparator)));
}

// Only later keys and pastes are limited; decimals already in the text stay.
void TKWXEditFloat::SetDecPlaces(int value) { FDecPlaces = std::clamp(value, 0, 15); }

void TKWXEditFloat::SetDisplayFormat(const QString& value) {
  FDisplayFormat = value;
  Show(QString::fromStdString(kwx::FormatFloat(value.toStdString(), FValue, kwx::host().decimalSeparator)));
  // Set after Show, which clears it, so that entering the box knows to swap the formatted text
  // back.
  FShowsDisplay = true;
}

QString TKWXEditFloat::UnFormat(const QString& s) {
  return QString::fromStdString(kwx::UnFormat(s.toStdString(), kwx::host().decimalSeparator));
}

void TKWXEditFloat::StoreValue(double value) {
  // A text that reads as the same number as before emits no ValueChanged.
  if (value == FValue) return;
  FValue = value;
  emit ValueChanged(value);
}

void TKWXEditFloat::Show(const QString& text) {
  // The rollback restores the previous flag on return, so a nested Show leaves FShowing as it
  // found it.
  QScopedValueRollback<bool> showing(FShowing, true);
  setText(text);
  FShowsDisplay = false;
}

// Every change of the text, typed or assigned: OnChange first, then Value,
// unless the text was derived from Value.
void TKWXEditFloat::Change() {
  emit OnChange();
  // OnChange fires for every text change; only text not derived from Value is parsed.
  if (FShowing) return;
  FShowsDisplay = false;
  StoreValue(kwx::ValorDoTexto(text().toStdU16String(), kwx::host().decimalSeparator));
}

void TKWXEditFloat::CheckRange() {
  if (!kwx::ForaDaFaixa(FValue, FMin, FMax)) return;
  kwx::host().showMessage(
      QString::fromStdString(kwx::MensagemFaixa(FMin, FMax, kwx::host().decimalSeparator)));
  // The message is shown first, then the focus returns so the value can be corrected.
  kwx::giveFocusBack(this);
}

bool TKWXEditFloat::Insert(const QString& inserted, int at, int length) {
  const std::optional<kwx::TextoColado> r =
      kwx::ColaTexto(text().toStdU16String(), at, length, inserted.toStdU16String(),
                     kwx::host().decimalSeparator, FDecPlaces);
  if (!r) {
    kwx::host().beep();
    return false;
  }
  // Through the line edit's own insert, so that undo takes the paste back.
  setSelection(at, length);
  // Only the part of the result from at up to its caret replaces the selection: with at 2 and a
  // result "123,4" whose caret is 5, "3,4" is inserted.
  insert(QString::fromStdU16String(r->text.substr(size_t(at), size_t(r->caret - at))));
  return true;
}

// Entering the box shows the plain number to edit, never the display format,
// whose text may not read back as the same number ("(1.234,00)", "1,23E+03").
void TKWXEditFloat::focusInEvent(QFocusEvent* e) {
  // The text is swapped only on a real entry while the display format is shown, before the base
  // class handles the focus.
  if (FShowsDisplay && kwx::isEntry(e))
    Show(QString::fromStdString(kwx::FloatToStr(FValue, kwx::host().decimalSeparator)));
  QLineEdit::focusInEvent(e);
}

void TKWXEditFloat::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!kwx::isExit(e)) return;
  // OnExit sees the text as typed; the display format and the range check are applied after it.
  emit OnExit();
  SetDisplayFormat(FDisplayFormat);
  // Checked after formatting, so the message appears over the formatted text.
  CheckRange();
}

void TKWXEditFloat::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    paste();
    e->accept();
    return;
  }
  const std::optional<QChar> typed = kwx::typedKey(e);
  if (!typed || kwx::isEditingShortcut(e)) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QChar key = *typed;
  // The handler may change or zero the key before FiltraTecla judges it against the text, the
  // selection and DecPlaces.
  emit OnKeyPress(key);
  const kwx::TeclaFiltrada f =
      kwx::FiltraTecla(text().toStdU16String(), kwx::selStart(*this), int(selectedText().size()),
                       key.unicode(), kwx::host().decimalSeparator, FDecPlaces);
  // The filter may rewrite the text, move the caret and ask for a beep, apart from the key it
  // returns.
  if (f.text) setText(QString::fromStdU16String(*f.text));
  if (f.caret) setCursorPosition(*f.caret);
  if (f.beep) kwx::host().beep();
  // A key of 0 is discarded. The same single character goes on in the original event, and any
  // other result is delivered as a retyped key event.
  if (f.key == 0) {
    kwx::discardKey(e);
  } else if (f.key == typed->unicode() && e->text().size() <= 1) {
    QLineEdit::keyPressEvent(e);
  } else {
    QKeyEvent k = kwx::retyped(e, QChar(f.key));
    QLineEdit::keyPressEvent(&k);
  }
}
