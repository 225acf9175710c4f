// TKWXChaveAcesso: the access key of a fiscal document (NF-e, NFC-e, CT-e,
// CT-e OS, MDF-e, BP-e, NF3e, NFCom). Assign Chave; read Valido, Motivo and
// its fields. MontaChave builds a key from its fields.
#pragma once

#include <QObject>
#include <QString>

#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXChaveAcesso : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Chave READ Chave WRITE SetChave NOTIFY ChaveChanged)
  Q_PROPERTY(bool Valido MEMBER FValido)
  Q_PROPERTY(QString Motivo MEMBER FMotivo)
  Q_PROPERTY(QString UF MEMBER FUF)
  Q_PROPERTY(QString SiglaUF MEMBER FSiglaUF)
  Q_PROPERTY(QString AnoMes MEMBER FAnoMes)
  Q_PROPERTY(QString Emitente MEMBER FEmitente)
  Q_PROPERTY(QString TipoEmitente MEMBER FTipoEmitente)
  Q_PROPERTY(QString Modelo MEMBER FModelo)
  Q_PROPERTY(QString NomeModelo MEMBER FNomeModelo)
  Q_PROPERTY(QString Serie MEMBER FSerie)
  Q_PROPERTY(QString Numero MEMBER FNumero)
  Q_PROPERTY(QString TipoEmissao MEMBER FTipoEmissao)
  Q_PROPERTY(QString Codigo MEMBER FCodigo)
  Q_PROPERTY(QString DV MEMBER FDV)

 public:
  explicit TKWXChaveAcesso(QObject* owner = nullptr);
  static void Register();

  QString Chave() const { return FChave; }
  // Stores the key as typed and reads it field by field (formatting ignored):
  // the fields are filled whenever it has 44 characters, valid or not.
  void SetChave(const QString& value);

  bool Valido() const { return FValido; }
  QString Motivo() const { return FMotivo; }

  // The key of the fields with its check digit computed; empty when a field
  // does not fit (kwx::MontaChave in the core says which). UF takes the IBGE
  // code or the abbreviation; Serie, Numero and Codigo are padded with zeros.
  Q_INVOKABLE static QString MontaChave(const QString& uf, const QString& anoMes, const QString& emitente,
                                        const QString& modelo, const QString& serie, const QString& numero,
                                        const QString& tipoEmissao, const QString& codigo);

 signals:
  void ChaveChanged(const QString& chave);

 private:
  QString FChave;
  bool FValido = false;
  QString FMotivo, FUF, FSiglaUF, FAnoMes, FEmitente, FTipoEmitente, FModelo, FNomeModelo, FSerie, FNumero,
      FTipoEmissao, FCodigo, FDV;
};
