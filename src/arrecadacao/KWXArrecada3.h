// TKWXArrecada3: the 44-digit collection code in layout 3 (agreement,
// category, entity, reference month and a 13-digit free field), its general
// check digit and the four fields of its digitable line. Every input setter
// keeps the digits up to its width and rebuilds all results; the results are
// plain writable texts.
#pragma once

#include <QObject>
#include <QString>

#include "arrecadacao/KWXArrecadacao.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXArrecada3 : public QObject, public TKWXArrecadacao<kwx::Arrecada3> {
  Q_OBJECT
  Q_PROPERTY(QString IDProduto READ IDProduto WRITE SetIDProduto)
  Q_PROPERTY(QString IDSegmento READ IDSegmento WRITE SetIDSegmento)
  Q_PROPERTY(QString IDMoeda READ IDMoeda WRITE SetIDMoeda)
  Q_PROPERTY(QString DvGeral READ DvGeral WRITE SetDvGeral)
  Q_PROPERTY(QString Valor READ Valor WRITE SetValor)
  Q_PROPERTY(QString IDConvenio READ IDConvenio WRITE SetIDConvenio)
  Q_PROPERTY(QString IDCategoria READ IDCategoria WRITE SetIDCategoria)
  Q_PROPERTY(QString IDEntidade READ IDEntidade WRITE SetIDEntidade)
  Q_PROPERTY(QString AnoMes READ AnoMes WRITE SetAnoMes)
  Q_PROPERTY(QString Livre READ Livre WRITE SetLivre)
  Q_PROPERTY(QString Campo1 READ Campo1 WRITE SetCampo1)
  Q_PROPERTY(QString Campo2 READ Campo2 WRITE SetCampo2)
  Q_PROPERTY(QString Campo3 READ Campo3 WRITE SetCampo3)
  Q_PROPERTY(QString Campo4 READ Campo4 WRITE SetCampo4)
  Q_PROPERTY(QString CodigoBarra READ CodigoBarra WRITE SetCodigoBarra)
  // The digit IDMoeda last held: it chooses the modulus while IDMoeda is empty.
  Q_PROPERTY(QString MoedaModulo READ MoedaModulo WRITE SetMoedaModulo)

 public:
  // AnoMes is the current year and month from the host's clock; the results
  // are not built yet.
  explicit TKWXArrecada3(QObject* owner = nullptr) : QObject(owner) {}
  static void Register();

  QString IDConvenio() const { return q(F.IDConvenio); }
  QString IDCategoria() const { return q(F.IDCategoria); }
  QString IDEntidade() const { return q(F.IDEntidade); }
  QString AnoMes() const { return q(F.AnoMes); }
  QString Livre() const { return q(F.Livre); }

  // The first 4, 1, 5, 6 and 13 digits, never filled.
  void SetIDConvenio(const QString& s) { F.SetIDConvenio(s.toStdString()); }
  void SetIDCategoria(const QString& s) { F.SetIDCategoria(s.toStdString()); }
  void SetIDEntidade(const QString& s) { F.SetIDEntidade(s.toStdString()); }
  void SetAnoMes(const QString& s) { F.SetAnoMes(s.toStdString()); }
  void SetLivre(const QString& s) { F.SetLivre(s.toStdString()); }

  Q_INVOKABLE void Loading() { TKWXArrecadacao::Loading(); }
  Q_INVOKABLE void Loaded() { TKWXArrecadacao::Loaded(); }
  Q_INVOKABLE void Gerar44Numeros() { TKWXArrecadacao::Gerar44Numeros(); }
};
