/*
 * Keeps a document edit's text, number and validity in step. Every text change runs Change, which
 * strips the text to the number, recomputes Motivo and signals what changed. Tipo and UF pick the
 * TipoEdicao through edicao, and Reformat shows the number again in it. Typed, cut, deleted and
 * pasted text go through the edition helpers, whose result Apply writes back with its caret.
 * Leaving the box shows the final mask and may refuse an invalid number.
 */
#include "controls/KWXEditDocumento.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "controls/EditKeys.h"
#include "package/Enumeration.h"
#include "package/Host.h"
#include "package/Registry.h"

namespace {

using kwx::TdvTipo;

// The edit's kind of each value of Tipo; tdIE is taken from UF.
kwx::TipoEdicao edicao(TKWXEditDocumento::TdocTipo tipo, const QString& uf) {
  using T = TKWXEditDocumento;
  switch (tipo) {
    case T::tdCPF:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCPF);
    case T::tdCNPJ:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCNPJ);
    case T::tdCPFouCNPJ:
      return kwx::TipoEdicao::CPFouCNPJ();
    case T::tdCEP:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCEP);
    case T::tdTelefone:
      return kwx::TipoEdicao::Telefone();
    case T::tdIE:
      // The state registration rule for uf, found under the key "ie"; SetUF consults the same
      // lookup before it stores a UF.
      return *kwx::TipoEdicaoPorChave("ie", uf.toStdString());
    case T::tdPIS:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvPIS);
    case T::tdCNH:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCNH);
    case T::tdRENAVAM:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvRENAVAM);
    case T::tdTitulo:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvTitulo);
    case T::tdCNS:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCNS);
    case T::tdCAEPF:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCAEPF);
    case T::tdCEI:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCEI);
    case T::tdCNO:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvCNO);
    case T::tdPlaca:
      return kwx::TipoEdicao::Tabela(TdvTipo::dvPlaca);
  }
  // Reached only for a value outside the enumeration, which SetTipo refuses.
  return {};
}

}  // namespace

TKWXEditDocumento::TKWXEditDocumento(QWidget* parent)
    : kwx::LineEditWithRule(parent), FEdicao(edicao(FTipo, FUF)) {
  connect(this, &QLineEdit::textChanged, this, &TKWXEditDocumento::Change);
  // Run once by hand so that Numero and Motivo describe the initial empty text before any change
  // arrives.
  Change();
}

void TKWXEditDocumento::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXEditDocumento>(
                 "controls/KWXEditDocumento.h",
                 "Documento: formata CPF, CNPJ, CEP, telefone, IE... ao digitar e confere os dígitos")});
}

void TKWXEditDocumento::SetTipo(TdocTipo value) {
  // An integer cast to TdocTipo outside the enumeration is ignored and the current kind is kept.
  if (!kwx::isEnumValue(value)) return;
  FTipo = value;
  Reformat();
}

void TKWXEditDocumento::SetUF(const QString& value) {
  // A UF with no registration rule is refused and the old one kept; an accepted UF is stored in
  // upper case.
  if (!kwx::TipoEdicaoPorChave("ie", value.toStdString())) return;
  FUF = value.toUpper();
  Reformat();
}

void TKWXEditDocumento::SetText(const QString& value) {
  // The value is stripped to the number's own characters and laid in the current kind's final
  // mask; a resulting text change runs Change through textChanged.
  setText(QString::fromStdString(kwx::FormataFinal(FEdicao, kwx::NumeroEdicao(value.toStdString()))));
}

// The kind changed: the number shown again in the new kind's mask.
void TKWXEditDocumento::Reformat() {
  FEdicao = edicao(FTipo, FUF);
  SetText(FNumero);
  // Needed even when the text comes out the same, because Motivo depends on FEdicao, which has
  // just changed.
  Change();
}

// Every change of the text, typed or assigned: Numero, Motivo and Valido follow it.
void TKWXEditDocumento::Change() {
  const std::string numero = kwx::NumeroEdicao(text().toStdString());
  const QString n = QString::fromStdString(numero);
  // Valido reads FMotivo, so its old answer must be taken before FMotivo is replaced;
  // ValidoChanged then fires only when the answer flips.
  const bool valido = Valido();
  FMotivo = QString::fromStdString(kwx::MotivoEdicao(FEdicao, numero));
  if (n != FNumero) {
    FNumero = n;
    emit NumeroChanged(n);
  }
  if (Valido() != valido) emit ValidoChanged(Valido());
}

bool TKWXEditDocumento::Apply(const std::optional<kwx::TextoEditado>& r) {
  if (!r) {
    kwx::host().beep();
    return false;
  }
  const QString t = QString::fromStdString(r->texto);
  // When the edit leaves the text as it was, nothing is inserted and only the caret moves.
  if (t != text()) {
    selectAll();
    insert(t);
  }
  setCursorPosition(r->caret);
  return true;
}

bool TKWXEditDocumento::Insert(const QString& inserted, int at, int length) {
  // at and length describe the selection being replaced; the helper returns the whole new text
  // with its caret, or nothing to refuse the input.
  return Apply(kwx::InsereNaEdicao(FEdicao, text().toStdString(), at, length, inserted.toStdString()));
}

void TKWXEditDocumento::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Focus lost to a popup or another window is not leaving the box, and neither reformats nor
  // checks.
  if (!kwx::isExit(e)) return;
  // Reformats through SetText, so a partly typed number appears in the kind's final mask before
  // OnExit is emitted.
  SetText(text());
  emit OnExit();
  // There is no message when checking is off, when the number is valid, or when the box is empty,
  // so an empty box can always be left.
  if (!FValidaAoSair || Valido() || FNumero.isEmpty()) return;
  kwx::host().showMessage(QStringLiteral("Número inválido: ") + FMotivo);
  kwx::giveFocusBack(this);
}

void TKWXEditDocumento::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    // The key is accepted even on a read-only box, so that the base class does not handle the
    // paste itself.
    if (!isReadOnly()) paste();
    e->accept();
    return;
  }
  // Cut, Backspace and Delete remove the number's characters, never a
  // separator alone.
  const bool corta = e->matches(QKeySequence::Cut) && hasSelectedText() && echoMode() == Normal;
  // Any modifier other than the keypad flag leaves the key, such as Ctrl+Backspace, to the base
  // class.
  const bool apaga = (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) &&
                     (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // Cut needs a selection and Normal echo mode, as the line edit's own cut does. It copies the
  // selection first, then removes it through the same helper as Delete.
  if ((corta || apaga) && !isReadOnly()) {
    if (corta) copy();
    Apply(kwx::ApagaNaEdicao(FEdicao, text().toStdString(), kwx::selStart(*this), int(selectedText().size()),
                             e->key() == Qt::Key_Backspace));
    e->accept();
    return;
  }
  const std::optional<QChar> typed = kwx::typedKey(e);
  // Control characters, editing shortcuts and keys on a read-only box take the line edit's usual
  // path.
  if (!typed || kwx::isEditingShortcut(e) || typed->unicode() < u' ' || isReadOnly()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // A refused character is discarded; the event is accepted either way, so it does not propagate
  // to the parent.
  if (!Insert(e->text(), kwx::selStart(*this), int(selectedText().size()))) kwx::discardKey(e);
  e->accept();
}
