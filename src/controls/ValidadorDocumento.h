// kwx::ValidadorDocumento: a QValidator for a document number, usable on any
// QLineEdit. validate() says Intermediate while the number is incomplete (or
// its digits do not check), Acceptable only when it is complete and checks,
// Invalid for a character that can never belong; fixup() puts the number in
// its kind's mask.
#pragma once

#include <QString>
#include <QValidator>

#include "controls/docedit.h"
#include "package/pacotekwx_export.h"

namespace kwx {

class PACOTEKWX_EXPORT ValidadorDocumento : public QValidator {
  Q_OBJECT
  // The kind's key: one of the check-digit table ("cpf", "cnpj", "cep",
  // "ie-sp"...), "cpf-cnpj", "telefone", or "ie" with UF. An unknown key is
  // refused and the kind kept.
  Q_PROPERTY(QString Tipo READ Tipo WRITE SetTipo)
  // The state of an "ie" kind ("SP").
  Q_PROPERTY(QString UF READ UF WRITE SetUF)

 public:
  explicit ValidadorDocumento(QObject* parent = nullptr);
  ValidadorDocumento(TipoEdicao tipo, QObject* parent = nullptr);

  QString Tipo() const { return FChave; }
  void SetTipo(const QString& chave);
  QString UF() const { return FUF; }
  void SetUF(const QString& uf);

  TipoEdicao tipoEdicao() const { return FTipo; }
  void setTipoEdicao(TipoEdicao tipo);

  State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 private:
  void Escolhe(const QString& chave, const QString& uf);

  TipoEdicao FTipo;
  QString FChave = QStringLiteral("cpf");
  QString FUF;
};

}  // namespace kwx
