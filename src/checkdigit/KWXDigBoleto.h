// TKWXDigBoleto: a bank-slip digitable line checked and taken apart. Assign
// Linha1; read Valido, Valor, Vencto and the four check digits.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXDigBoleto : public QObject {
  Q_OBJECT
  // The date the due-date factor is read against (it restarts every 9000
  // days). Null, the default, means today from the host's clock.
  Q_PROPERTY(QDate DataReferencia READ DataReferencia WRITE SetDataReferencia)
  Q_PROPERTY(QString Linha1 READ Linha1 WRITE SetLinha1)
  Q_PROPERTY(double Valor MEMBER FValor)
  Q_PROPERTY(QDate Vencto MEMBER FVencto)
  Q_PROPERTY(QString Digito1 MEMBER FDigito1)
  Q_PROPERTY(QString Digito2 MEMBER FDigito2)
  Q_PROPERTY(QString Digito3 MEMBER FDigito3)
  Q_PROPERTY(QString DVGeral MEMBER FDVGeral)
  Q_PROPERTY(bool Valido MEMBER FValido)
  Q_CLASSINFO("default:DataReferencia", "")

 public:
  explicit TKWXDigBoleto(QObject* owner = nullptr);
  static void Register();

  QDate DataReferencia() const { return FDataReferencia; }
  // Stores the date and decodes Linha1 again.
  void SetDataReferencia(const QDate& value);
  QString Linha1() const { return FLinha1; }
  // Stores the line exactly as typed and computes every result.
  void SetLinha1(const QString& value);

  double Valor() const { return FValor; }
  QDate Vencto() const { return FVencto; }
  QString Digito1() const { return FDigito1; }
  QString Digito2() const { return FDigito2; }
  QString Digito3() const { return FDigito3; }
  QString DVGeral() const { return FDVGeral; }
  bool Valido() const { return FValido; }

  Q_INVOKABLE bool ValidaLinha1(const QString& linha) const;
  Q_INVOKABLE QString GerarBarra(const QString& linha) const;
  Q_INVOKABLE double GerarValor(const QString& linha) const;
  Q_INVOKABLE QDate GerarVencto(const QString& linha) const;

 private:
  QDate hoje() const;

  QDate FDataReferencia;
  QString FLinha1;
  double FValor = 0;
  QDate FVencto;
  QString FDigito1, FDigito2, FDigito3, FDVGeral;
  bool FValido = false;
};
