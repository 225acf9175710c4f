// TKWXPix: a Pix charge from its fields. Assign the key, receiver, city and
// the optional amount, txid and description; read the payload (the text of
// its QR Code), its validity and the reason when a field does not fit.
#pragma once

#include <QObject>
#include <QString>

#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXPix : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Chave READ Chave WRITE SetChave)
  Q_PROPERTY(QString Nome READ Nome WRITE SetNome)
  Q_PROPERTY(QString Cidade READ Cidade WRITE SetCidade)
  Q_PROPERTY(double Valor READ Valor WRITE SetValor)
  Q_PROPERTY(QString TxId READ TxId WRITE SetTxId)
  Q_PROPERTY(QString Descricao READ Descricao WRITE SetDescricao)
  Q_PROPERTY(bool Unico READ Unico WRITE SetUnico)
  Q_PROPERTY(QString Payload MEMBER FPayload NOTIFY PayloadChanged)
  Q_PROPERTY(bool Valido MEMBER FValido)
  Q_PROPERTY(QString Motivo MEMBER FMotivo)
  Q_PROPERTY(TTipoChave TipoChave READ TipoChave WRITE SetTipoChave)

 public:
  // As kwx::TipoChavePix: tcNenhuma for a key that follows no rule.
  enum TTipoChave : int { tcNenhuma, tcCPF, tcCNPJ, tcEmail, tcTelefone, tcAleatoria };
  Q_ENUM(TTipoChave)

  explicit TKWXPix(QObject* owner = nullptr);
  static void Register();

  // Each setter stores the value and builds the payload again.
  QString Chave() const { return FChave; }
  void SetChave(const QString& value);
  QString Nome() const { return FNome; }  // up to 25 characters, written without accents
  void SetNome(const QString& value);
  QString Cidade() const { return FCidade; }  // up to 15 characters, likewise
  void SetCidade(const QString& value);
  // In reais, rounded to cents; 0 leaves the amount to the payer.
  double Valor() const { return FValor; }
  void SetValor(double value);
  // Up to 25 letters and digits; "***" (the default) for none.
  QString TxId() const { return FTxId; }
  void SetTxId(const QString& value);
  QString Descricao() const { return FDescricao; }
  void SetDescricao(const QString& value);
  // A code for one payment only.
  bool Unico() const { return FUnico; }
  void SetUnico(bool value);

  QString Payload() const { return FPayload; }  // empty when a field does not fit
  bool Valido() const { return FValido; }
  QString Motivo() const { return FMotivo; }  // the first field that does not fit
  TTipoChave TipoChave() const { return FTipoChave; }
  // Computed from Chave; a value the enumeration does not declare is refused.
  void SetTipoChave(TTipoChave value);

 signals:
  // Once per change of Payload, whichever field changed it.
  void PayloadChanged(const QString& payload);

 private:
  void gera();

  QString FChave, FNome, FCidade;
  double FValor = 0;
  QString FTxId = QStringLiteral("***");
  QString FDescricao;
  bool FUnico = false;
  QString FPayload;
  bool FValido = false;
  QString FMotivo;
  TTipoChave FTipoChave = tcNenhuma;
};
