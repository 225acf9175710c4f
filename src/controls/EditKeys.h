// What the two editors share of Qt's key and focus events: the character a
// key press types, and which focus losses count as leaving the box.
#pragma once

#include <QChar>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

#include "package/pacotekwx_export.h"

namespace kwx {

// A line edit whose text arriving at once - the clipboard by any shortcut or
// the context menu, a drop, an input method - goes through one rule of the
// box's own, Insert.
class PACOTEKWX_EXPORT LineEditWithRule : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 public slots:
  // Puts the clipboard's text in place of the selection through Insert.
  void paste();

 protected:
  // Puts `inserted` at `at` in place of `length` characters by the box's
  // rule; false, with a beep, when the rule refuses it.
  virtual bool Insert(const QString& inserted, int at, int length) = 0;

  void contextMenuEvent(QContextMenuEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
};

// The character a key press types: its text, backspace as code 8, and Ctrl
// with a letter as its control code (Ctrl+V is 22). nullopt for keys that
// type nothing (arrows, Delete, Home, function keys), which the editors
// leave to the line edit.
std::optional<QChar> typedKey(const QKeyEvent* e);

// A key press typing `key` in place of the event's own character.
QKeyEvent retyped(const QKeyEvent* e, QChar key);

// Ends a key press whose character was discarded. Return, Enter and Escape
// still travel on to the form (its default and cancel buttons).
void discardKey(QKeyEvent* e);

// The caret, or the start of the selection when there is one.
int selStart(const QLineEdit& edit);

// The standard editing shortcuts (copy, cut, paste, select all, undo, redo,
// with every key the platform binds to them, Shift+Insert among them).
bool isEditingShortcut(const QKeyEvent* e);

// Focus going to another control of the form. Switching windows and opening a
// popup menu are no exit from the box (a message box of the box's own would
// otherwise start another exit), and neither is the focus a box's failed
// check takes back from the control the user was going to (giveFocusBack).
bool isExit(const QFocusEvent* e);

// Focus coming from another control, or taken back by giveFocusBack; not
// from switching windows or closing a popup menu.
bool isEntry(const QFocusEvent* e);

// Takes the focus back into `box` after a check failed on leaving it. The
// control the focus was going to loses it again without that being an exit,
// so its own check does not run, and does not take the focus back in turn.
void giveFocusBack(QWidget* box);

}  // namespace kwx
