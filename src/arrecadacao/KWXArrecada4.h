// TKWXArrecada4: the 44-digit collection code in layout 4 (product "8",
// company field, optional due date and tax number), its general check digit
// and the four fields of its digitable line. Every input setter normalises
// its value and rebuilds all results; the results are plain writable texts.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "arrecadacao/arrecadacao.h"
#include "package/canvas.h"

class TKWXArrecada4 : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString IDProduto READ IDProduto WRITE SetIDProduto)
  Q_PROPERTY(QString IDSegmento READ IDSegmento WRITE SetIDSegmento)
  Q_PROPERTY(QString IDMoeda READ IDMoeda WRITE SetIDMoeda)
  Q_PROPERTY(QString DvGeral READ DvGeral WRITE SetDvGeral)
  Q_PROPERTY(QString Valor READ Valor WRITE SetValor)
  Q_PROPERTY(QString IDEmpresa READ IDEmpresa WRITE SetIDEmpresa)
  Q_PROPERTY(QString Livre READ Livre WRITE SetLivre)
  Q_PROPERTY(bool ComVencto READ ComVencto WRITE SetComVencto)
  Q_PROPERTY(bool ComCNPJ READ ComCNPJ WRITE SetComCNPJ)
  Q_PROPERTY(QDate Vencto READ Vencto WRITE SetVencto)
  Q_PROPERTY(QString CNPJ READ CNPJ WRITE SetCNPJ)
  Q_PROPERTY(QString Campo1 READ Campo1 WRITE SetCampo1)
  Q_PROPERTY(QString Campo2 READ Campo2 WRITE SetCampo2)
  Q_PROPERTY(QString Campo3 READ Campo3 WRITE SetCampo3)
  Q_PROPERTY(QString Campo4 READ Campo4 WRITE SetCampo4)
  Q_PROPERTY(QString CodigoBarra READ CodigoBarra WRITE SetCodigoBarra)
  // The digit IDMoeda last held: it chooses the modulus while IDMoeda is empty.
  Q_PROPERTY(QString MoedaModulo READ MoedaModulo WRITE SetMoedaModulo)

 public:
  // Vencto is today from the host's clock; the results are not built yet.
  explicit TKWXArrecada4(QObject* owner = nullptr);
  static void Register();

  QString IDProduto() const;
  QString IDSegmento() const;
  QString IDMoeda() const;
  QString DvGeral() const;
  QString Valor() const;
  QString IDEmpresa() const;
  QString Livre() const;
  bool ComVencto() const { return F.ComVencto; }
  bool ComCNPJ() const { return F.ComCNPJ; }
  QDate Vencto() const;
  QString CNPJ() const;
  QString Campo1() const;
  QString Campo2() const;
  QString Campo3() const;
  QString Campo4() const;
  QString CodigoBarra() const;
  QString MoedaModulo() const { return QString(QChar::fromLatin1(F.Moeda)); }

  // The first digit of the text.
  void SetIDProduto(const QString& s);
  void SetIDSegmento(const QString& s);
  // Also chooses the modulus: "8" and "9" modulus 11, other digits modulus 10.
  void SetIDMoeda(const QString& s);
  // Every digit, left-filled with "0" to 11.
  void SetValor(const QString& s);
  // The first 4 digits, left-filled; with ComCNPJ the first 8 of CNPJ.
  void SetIDEmpresa(const QString& s);
  // 25 digits (21 with ComCNPJ); with ComVencto, Vencto's yyyymmdd first.
  void SetLivre(const QString& s);
  // Re-forms Livre under the new flag.
  void SetComVencto(bool b);
  // Re-forms IDEmpresa under the new flag.
  void SetComCNPJ(bool b);
  void SetVencto(const QDate& d);
  // The bare digits of a CPF or CNPJ whose check digits match, otherwise
  // "DIGITOS INVALIDOS !".
  void SetCNPJ(const QString& s);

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

  kwx::Arrecada4 F;
  bool savedResults_ = false;  // a result was restored since Loading
};
