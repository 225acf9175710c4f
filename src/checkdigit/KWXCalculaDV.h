// TKWXCalculaDV: the check digits and validity of documents, state
// registrations of every state, payment-slip fields, card numbers, postal
// codes and vehicle plates.
// Assign Tipo and Dados; read Dv1 to Dv4 and Valido.
#pragma once

#include <QObject>
#include <QString>

#include "checkdigit/documents.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXCalculaDV : public QObject {
  Q_OBJECT
  Q_PROPERTY(TdvTipo Tipo READ Tipo WRITE SetTipo)
  Q_PROPERTY(QString Dados READ Dados WRITE SetDados)
  Q_PROPERTY(QString Dv1 MEMBER FDv1)
  Q_PROPERTY(QString Dv2 MEMBER FDv2)
  Q_PROPERTY(QString Dv3 MEMBER FDv3)
  Q_PROPERTY(QString Dv4 MEMBER FDv4)
  Q_PROPERTY(int Tamanho MEMBER FTamanho)
  Q_PROPERTY(bool Valido MEMBER FValido)
  Q_CLASSINFO("default:Tipo", "dvCPF")

 public:
  enum TdvTipo : int {
    dvCPF,
    dvCNPJ,
    dvBoletoGeral,
    dvBoletoCampo1,
    dvBoletoCampo2,
    dvBoletoCampo3,
    dvArrecadacao,
    dvPIS,
    dvIE_RJ,
    dvIE_SP,
    dvAmex,
    dvVisa,
    dvMasterCard,
    dvIE_AC,
    dvIE_AL,
    dvIE_AP,
    dvIE_AM,
    dvIE_BA,
    dvIE_CE,
    dvIE_DF,
    dvIE_ES,
    dvIE_GO,
    dvIE_MA,
    dvIE_MT,
    dvIE_MS,
    dvIE_MG,
    dvIE_PA,
    dvIE_PB,
    dvIE_PR,
    dvIE_PE,
    dvIE_PI,
    dvIE_RN,
    dvIE_RS,
    dvIE_RO,
    dvIE_RR,
    dvIE_SC,
    dvIE_SE,
    dvIE_TO,
    dvCNH,
    dvRENAVAM,
    dvTitulo,
    dvCNS,
    dvCAEPF,
    dvCEI,
    dvCNO,
    dvCEP,
    dvPlaca,
    dvNFe
  };
  Q_ENUM(TdvTipo)

  explicit TKWXCalculaDV(QObject* owner = nullptr);
  static void Register();

  TdvTipo Tipo() const { return FTipo; }
  // Stores the kind and its length in Tamanho, then checks Dados again.
  void SetTipo(TdvTipo value);
  QString Dados() const { return FDados; }
  // Keeps the first Tamanho digits of the value and computes every result.
  void SetDados(const QString& value);

  QString Dv1() const { return FDv1; }
  QString Dv2() const { return FDv2; }
  QString Dv3() const { return FDv3; }
  QString Dv4() const { return FDv4; }
  int Tamanho() const { return FTamanho; }
  bool Valido() const { return FValido; }
  void SetDv1(const QString& v) { FDv1 = v; }
  void SetDv2(const QString& v) { FDv2 = v; }
  void SetDv3(const QString& v) { FDv3 = v; }
  void SetDv4(const QString& v) { FDv4 = v; }
  void SetTamanho(int v) { FTamanho = v; }
  void SetValido(bool v) { FValido = v; }

  // The 44-digit barcode of a bank-slip digitable line, read up to Tamanho digits.
  Q_INVOKABLE QString GerarBarra(const QString& linha) const;
  // A vehicle plate in its Mercosul form, or in its old form; "" when the text
  // is no plate (or a Mercosul plate that was never an old one).
  Q_INVOKABLE static QString PlacaMercosul(const QString& placa);
  Q_INVOKABLE static QString PlacaAntiga(const QString& placa);

 private:
  TdvTipo FTipo = dvCPF;
  QString FDados;
  QString FDv1 = "0", FDv2 = "0", FDv3 = "0", FDv4 = "0";
  int FTamanho = 11;
  bool FValido = false;
};
