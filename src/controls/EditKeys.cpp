#include "controls/EditKeys.h"

#include "controls/keys.h"

namespace kwx {

std::optional<QChar> typedKey(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Backspace) return QChar(kBackspace);
  const Qt::KeyboardModifiers mods =
      e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (mods == Qt::ControlModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
    return QChar(char16_t(e->key() - Qt::Key_A + 1));
  if (e->text().isEmpty()) return std::nullopt;
  return e->text().front();
}

QKeyEvent retyped(const QKeyEvent* e, QChar key) {
  const int code = key.unicode() == kBackspace ? int(Qt::Key_Backspace) : int(Qt::Key_unknown);
  return QKeyEvent(e->type(), code, Qt::NoModifier, QString(key));
}

void discardKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      e->ignore();
      break;
    default:
      e->accept();
  }
}

int selStart(const QLineEdit& edit) {
  return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

bool isExit(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace kwx
