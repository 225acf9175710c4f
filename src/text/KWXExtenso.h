// TKWXExtenso: an amount written out in Portuguese words, in capitals, with the
// currency names given. Set MoedaSingular and MoedaPlural, assign Valor, read
// Extenso.
#pragma once

#include <QObject>
#include <QString>

#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXExtenso : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Extenso MEMBER FExtenso)
  Q_PROPERTY(QString MoedaPlural READ MoedaPlural WRITE SetMoedaPlural)
  Q_PROPERTY(QString MoedaSingular READ MoedaSingular WRITE SetMoedaSingular)
  Q_PROPERTY(double Valor READ Valor WRITE SetValor)

 public:
  explicit TKWXExtenso(QObject* owner = nullptr);
  static void Register();

  QString Extenso() const { return FExtenso; }
  void SetExtenso(const QString& value) { FExtenso = value; }
  QString MoedaPlural() const { return FMoedaPlural; }
  void SetMoedaPlural(const QString& value);
  QString MoedaSingular() const { return FMoedaSingular; }
  void SetMoedaSingular(const QString& value);
  double Valor() const { return FValor; }
  // Stores the amount and writes it in words: rounded to cents, a negative
  // amount as its absolute value; beyond 999 999 999 999,99 (or not a number)
  // the text is empty.
  void SetValor(double value);

 private:
  void Recalcula();

  QString FExtenso, FMoedaPlural, FMoedaSingular;
  double FValor = 0;
};
