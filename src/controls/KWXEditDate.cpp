#include "controls/KWXEditDate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "controls/EditKeys.h"
#include "controls/datecompletion.h"
#include "package/Host.h"
#include "package/Registry.h"

namespace {

// "99/99/0000;_" with `sep` for each "/": day and month digits optional, the
// four year digits required, "_" as the blank.
QString dateMask(char sep) {
  QString lit(QChar::fromLatin1(sep));
  if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;").contains(lit)) lit.prepend(u'\\');
  return "99" + lit + "99" + lit + "0000;_";
}

}  // namespace

TKWXEditDate::TKWXEditDate(QWidget* parent) : QLineEdit(parent), FSeparador(kwx::host().dateSeparator) {
  setInputMask(dateMask(FSeparador));
  const QDate today = kwx::host().today();
  setText(QString::fromStdString(kwx::DateToStr(kwx::fromQDate(today), FSeparador)));
  SetEditData(today);
}

void TKWXEditDate::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXEditDate>("controls/KWXEditDate.h",
                                                "Data: completa a data digitada e a valida ao sair")});
}

void TKWXEditDate::SetEditData(const QDate& value) {
  if (value == FData) return;
  FData = value;
  emit DataChanged(value);
}

void TKWXEditDate::FormatDate() {
  const kwx::Host& host = kwx::host();
  const QDate today = host.today();
  const kwx::DataCompleta r =
      kwx::FormatDate(text().toStdString(), kwx::fromQDate(today), FSeparador, host.dateSeparator);
  if (!r.data) {
    host.showMessage(QString::fromUtf8(kwx::kDataInvalida.data(), qsizetype(kwx::kDataInvalida.size())));
    SetEditData(today);
    return;
  }
  setText(QString::fromStdString(r.candidato));
  SetEditData(kwx::toQDate(*r.data));
}

// Entering the box selects its text, so that what is typed replaces the date
// shown instead of overwriting it one digit at a time and leaving the rest of
// the old date in place. The form's first focus is an entry too; coming back
// from another window or a popup menu is not, and leaves the caret alone.
void TKWXEditDate::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (std::exchange(FEntered, true)) return;
  selectAll();
  FSelectOnRelease = e->reason() == Qt::MouseFocusReason;
}

// The press of the click that entered the box has placed the caret; select
// again, unless the user dragged a selection of their own.
void TKWXEditDate::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (std::exchange(FSelectOnRelease, false) && e->button() == Qt::LeftButton && !hasSelectedText())
    selectAll();
}

void TKWXEditDate::focusOutEvent(QFocusEvent* e) {
  const bool exit = kwx::isExit(e);
  FSelectOnRelease = false;
  if (exit) {
    FEntered = false;
    FormatDate();
    if (FExitHandler) FExitHandler(this);
  }
  QLineEdit::focusOutEvent(e);
  if (exit) emit OnExit();
}

void TKWXEditDate::keyPressEvent(QKeyEvent* e) {
  const std::optional<QChar> typed = kwx::typedKey(e);
  if (!typed || kwx::isEditingShortcut(e)) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QChar key(kwx::FiltraPrimeiraPosicao(typed->unicode(), kwx::selStart(*this)));
  emit OnKeyPress(key);
  if (key.isNull()) {
    kwx::discardKey(e);
    return;
  }
  if (key == *typed && e->text().size() <= 1) {
    QLineEdit::keyPressEvent(e);
  } else {
    QKeyEvent k = kwx::retyped(e, key);
    QLineEdit::keyPressEvent(&k);
  }
}
