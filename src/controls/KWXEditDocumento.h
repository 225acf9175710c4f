// TKWXEditDocumento: an edit box for a document number. The number is put in
// its kind's mask as it is typed, the caret kept by the position of the
// number's own characters; pasted or dropped text is stripped and the mask
// applied again; Backspace and Delete over a separator remove the character
// beside it. CPF or CNPJ and landline or mobile are chosen by the count of
// characters, a state registration by UF. Leaving the box shows the number in
// its kind's usual mask and, with ValidaAoSair, refuses an invalid one.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>

#include "controls/EditKeys.h"
#include "controls/HostControl.h"
#include "controls/docedit.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXEditDocumento : public kwx::LineEditWithRule {
  Q_OBJECT
  Q_PROPERTY(TdocTipo Tipo READ Tipo WRITE SetTipo)
  // The state of a tdIE number, "AC" ... "TO"; any other value is refused.
  Q_PROPERTY(QString UF READ UF WRITE SetUF)
  // The number's own characters, digits and capital letters; assigning it
  // shows it formatted.
  Q_PROPERTY(QString Numero READ Numero WRITE SetNumero NOTIFY NumeroChanged STORED false)
  // The text as shown; assigning it formats it.
  Q_PROPERTY(QString Text READ text WRITE SetText)
  // The number is complete and checks.
  Q_PROPERTY(bool Valido READ Valido NOTIFY ValidoChanged STORED false)
  // Why it does not: "10 digits, expected 11"; "" when valid.
  Q_PROPERTY(QString Motivo READ Motivo STORED false)
  // Leaving the box with an invalid number shows Motivo and keeps the focus.
  Q_PROPERTY(bool ValidaAoSair READ ValidaAoSair WRITE SetValidaAoSair)
  // The host edit's published properties, under the host's names; Hint is the tooltip.
  Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled DESIGNABLE false)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisible DESIGNABLE false)
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)
  Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly DESIGNABLE false)
  Q_CLASSINFO("default:Tipo", "tdCPF")

 public:
  enum TdocTipo : int {
    tdCPF,
    tdCNPJ,
    tdCPFouCNPJ,  // 11 characters a CPF, more a CNPJ
    tdCEP,
    tdTelefone,  // area code and number: 10 digits a landline, 11 a mobile
    tdIE,        // the state registration of UF
    tdPIS,
    tdCNH,
    tdRENAVAM,
    tdTitulo,
    tdCNS,
    tdCAEPF,
    tdCEI,
    tdCNO,
    tdPlaca
  };
  Q_ENUM(TdocTipo)

  explicit TKWXEditDocumento(QWidget* parent = nullptr);
  static void Register();

  bool Visible() const { return kwx::detail::isVisible(*this); }
  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { kwx::detail::setCursorShape(*this, c); }

  TdocTipo Tipo() const { return FTipo; }
  void SetTipo(TdocTipo value);
  QString UF() const { return FUF; }
  void SetUF(const QString& value);
  QString Numero() const { return FNumero; }
  void SetNumero(const QString& value) { SetText(value); }
  void SetText(const QString& value);
  bool Valido() const { return FMotivo.isEmpty(); }
  QString Motivo() const { return FMotivo; }
  bool ValidaAoSair() const { return FValidaAoSair; }
  void SetValidaAoSair(bool value) { FValidaAoSair = value; }

  // The kind the box edits now (Tipo, and UF for tdIE).
  kwx::TipoEdicao TipoEdicao() const { return FEdicao; }

 signals:
  void NumeroChanged(const QString& numero);
  // Valido changed, by typing, pasting or assignment.
  void ValidoChanged(bool valido);
  // Leaving the box, after the number is formatted and before it is checked.
  void OnExit();

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Change();
  void Reformat();
  // Shows an edit's result, through the line edit's own insert so that undo
  // takes it back; false, with a beep, when the edit was refused.
  bool Apply(const std::optional<kwx::TextoEditado>& r);
  bool Insert(const QString& inserted, int at, int length) override;

  TdocTipo FTipo = tdCPF;
  QString FUF = QStringLiteral("SP");
  kwx::TipoEdicao FEdicao;
  QString FNumero;
  QString FMotivo;
  bool FValidaAoSair = false;
};
