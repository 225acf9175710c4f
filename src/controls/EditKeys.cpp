/*
 * Implements the line edit with an insertion rule and the key and focus helpers the editors share.
 * Text that arrives in one piece all ends in the subclass's Insert: the paste slot, the context
 * menu's Paste, a drop from elsewhere, and text committed by an input method. It goes in at the
 * selection start or at the drop point. The key helpers turn a press into the character it types,
 * rebuild a press from such a character, and end presses whose character is discarded. The focus
 * helpers share one flag, which is set only inside giveFocusBack, so the focus change it causes is
 * not counted as an exit.
 */
#include "controls/EditKeys.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <memory>

#include "controls/keys.h"

namespace kwx {

void LineEditWithRule::paste() {
  // A read-only box ignores paste entirely.
  if (isReadOnly()) return;
  // With no selection, the length is 0 and the text is inserted at the caret.
  Insert(QGuiApplication::clipboard()->text(), selStart(*this), selectionLength());
}

// The standard menu, its Paste going through the same rule as Ctrl+V.
void LineEditWithRule::contextMenuEvent(QContextMenuEvent* e) {
  // The unique_ptr deletes the menu once exec returns.
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  for (QAction* a : menu->actions()) {
    // Compares the label before the tab, where the shortcut is shown, with Qt's own translation of
    // Paste.
    if (a->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste")) continue;
    // The existing connection is removed first, so the item no longer runs QLineEdit's paste,
    // which would bypass Insert.
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, &LineEditWithRule::paste);
  }
  menu->exec(e->globalPos());
}

void LineEditWithRule::dropEvent(QDropEvent* e) {
  // Moving text inside the box, non-text data and read-only boxes all get QLineEdit's own
  // handling.
  if (isReadOnly() || !e->mimeData()->hasText() || e->source() == this) {
    QLineEdit::dropEvent(e);
    return;
  }
  // Inserts at the character under the drop point and replaces nothing.
  if (Insert(e->mimeData()->text(), cursorPositionAt(e->position().toPoint()), 0)) {
    e->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
  } else {
    // A refused drop is reported back to the drag as not accepted.
    e->ignore();
  }
}

void LineEditWithRule::inputMethodEvent(QInputMethodEvent* e) {
  // Events that only update the composition pass through unchanged.
  if (e->commitString().isEmpty() || isReadOnly()) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  // Forwards only the composition part, so its display still updates while the committed text goes
  // through Insert alone.
  QInputMethodEvent preedit(e->preeditString(), e->attributes());
  QLineEdit::inputMethodEvent(&preedit);
  Insert(e->commitString(), selStart(*this), selectionLength());
}

std::optional<QChar> typedKey(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Backspace) return QChar(kBackspace);
  const Qt::KeyboardModifiers mods =
      e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Shift is masked out, so Ctrl+Shift+V also gives 22. Adding Alt or Meta makes the press fall
  // through to its text.
  if (mods == Qt::ControlModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
    return QChar(char16_t(e->key() - Qt::Key_A + 1));
  if (e->text().isEmpty()) return std::nullopt;
  // Only the first character of the event's text is kept.
  return e->text().front();
}

QKeyEvent retyped(const QKeyEvent* e, QChar key) {
  // Backspace keeps its key code so the line edit deletes. Any other character goes as Key_unknown
  // carrying its text, with modifiers cleared so it is typed rather than read as a shortcut.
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

bool isEditingShortcut(const QKeyEvent* e) {
  for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                      QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
    if (e->matches(k)) return true;
  return false;
}

namespace {
// Set while a box takes the focus back: the GUI thread alone moves the focus.
bool givingFocusBack = false;
}  // namespace

bool isEntry(const QFocusEvent* e) {
  // Every reason except window activation and popups counts, including the OtherFocusReason that
  // giveFocusBack uses.
  return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

bool isExit(const QFocusEvent* e) { return !givingFocusBack && isEntry(e); }

void giveFocusBack(QWidget* box) {
  // The flag is true only while setFocus runs, so the focus-out the other control receives during
  // that call is not an exit. The rollback restores the flag afterwards.
  QScopedValueRollback<bool> guard(givingFocusBack, true);
  box->setFocus(Qt::OtherFocusReason);
}

}  // namespace kwx
