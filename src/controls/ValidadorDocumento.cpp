/*
 * Maps a key plus a UF to a TipoEdicao and hands QValidator's validate and fixup to the kwx
 * editing functions for the current kind. Each accepted change of kind emits changed().
 */
#include "controls/ValidadorDocumento.h"

namespace kwx {

ValidadorDocumento::ValidadorDocumento(QObject* parent) : QValidator(parent) {}

ValidadorDocumento::ValidadorDocumento(TipoEdicao tipo, QObject* parent) : QValidator(parent) {
  setTipoEdicao(tipo);
}

// The key is tried with the UF already held; a key that TipoEdicaoPorChave rejects leaves the
// kind, key and UF unchanged.
void ValidadorDocumento::SetTipo(const QString& chave) { Escolhe(chave, FUF); }

void ValidadorDocumento::SetUF(const QString& uf) {
  // Only an "ie" kind depends on the UF, so only then is the kind looked up again. Otherwise the
  // UF is stored for a later "ie" key, without emitting changed().
  if (FChave == u"ie") {
    Escolhe(FChave, uf);
  } else {
    FUF = uf;
  }
}

void ValidadorDocumento::Escolhe(const QString& chave, const QString& uf) {
  const std::optional<TipoEdicao> t = TipoEdicaoPorChave(chave.toStdString(), uf.toStdString());
  if (!t) return;
  FTipo = *t;
  FChave = chave;
  FUF = uf;
  emit changed();
}

void ValidadorDocumento::setTipoEdicao(TipoEdicao tipo) {
  FTipo = tipo;
  switch (tipo.classe) {
    case TipoEdicao::Classe::Tabela:
      FChave = QString::fromLatin1(InfoTipoDV(tipo.tipo).chave);
      break;
    case TipoEdicao::Classe::CPFouCNPJ:
      FChave = QStringLiteral("cpf-cnpj");
      break;
    case TipoEdicao::Classe::Telefone:
      FChave = QStringLiteral("telefone");
      break;
  }
  emit changed();
}

QValidator::State ValidadorDocumento::validate(QString& input, int&) const {
  switch (ValidaEdicao(FTipo, input.toStdString())) {
    case EstadoEdicao::Invalido:
      return Invalid;
    case EstadoEdicao::Intermediario:
      return Intermediate;
    case EstadoEdicao::Aceitavel:
      return Acceptable;
  }
  return Invalid;
}

void ValidadorDocumento::fixup(QString& input) const {
  input = QString::fromStdString(FormataFinal(FTipo, NumeroEdicao(input.toStdString())));
}

}  // namespace kwx
