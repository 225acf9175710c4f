// TKWXArrecada3: the 44-digit collection code in layout 3 (agreement,
// category, entity, reference month and a 13-digit free field), its general
// check digit and the four fields of its digitable line. Every input setter
// keeps the digits up to its width and rebuilds all results; the results are
// plain writable texts.
#pragma once

#include <QObject>
#include <QString>

#include "arrecadacao/arrecadacao.h"
#include "package/canvas.h"

class TKWXArrecada3 : public QObject {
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
  explicit TKWXArrecada3(QObject* owner = nullptr);
  static void Register();

  QString IDProduto() const;
  QString IDSegmento() const;
  QString IDMoeda() const;
  QString DvGeral() const;
  QString Valor() const;
  QString IDConvenio() const;
  QString IDCategoria() const;
  QString IDEntidade() const;
  QString AnoMes() const;
  QString Livre() const;
  QString Campo1() const;
  QString Campo2() const;
  QString Campo3() const;
  QString Campo4() const;
  QString CodigoBarra() const;
  QString MoedaModulo() const { return QString(QChar::fromLatin1(F.Moeda)); }

  // The first digit of the text (empty when it has none).
  void SetIDProduto(const QString& s);
  void SetIDSegmento(const QString& s);
  // Also chooses the modulus: "8" and "9" modulus 11, other digits modulus 10.
  void SetIDMoeda(const QString& s);
  // Every digit, left-filled with "0" to 11.
  void SetValor(const QString& s);
  // The first 4, 1, 5, 6 and 13 digits, never filled.
  void SetIDConvenio(const QString& s);
  void SetIDCategoria(const QString& s);
  void SetIDEntidade(const QString& s);
  void SetAnoMes(const QString& s);
  void SetLivre(const QString& s);

  void SetDvGeral(const QString& s);
  void SetCampo1(const QString& s);
  void SetCampo2(const QString& s);
  void SetCampo3(const QString& s);
  void SetCampo4(const QString& s);
  void SetCodigoBarra(const QString& s);
  // The first digit of the text, when it has one.
  void SetMoedaModulo(const QString& s);

  // Called by form storage around a restore: in between, no setter re-forms
  // one input from another or rebuilds the results, so one save and load
  // gives back the same component. Loaded builds the results only when the
  // form held none of them.
  Q_INVOKABLE void Loading();
  Q_INVOKABLE void Loaded();

  // Rebuilds DvGeral, CodigoBarra and Campo1 to Campo4 from the inputs.
  Q_INVOKABLE void Gerar44Numeros();

  // Draws a digit string, normally CodigoBarra, as interleaved 2 of 5 bars
  // from column 0, 80 pixels tall. False, with nothing drawn, for a text
  // holding a non-digit.
  bool CriaBarras(const QString& text, kwx::Canvas& canvas) const;

 private:
  void ResultRestored() { savedResults_ = savedResults_ || F.Restaurando; }

  kwx::Arrecada3 F;
  bool savedResults_ = false;  // a result was restored since Loading
};
