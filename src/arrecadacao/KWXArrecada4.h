// TKWXArrecada4: the 44-digit collection code in layout 4 (product "8",
// company field, optional due date and tax number), its general check digit
// and the four fields of its digitable line. Every input setter normalises
// its value and rebuilds all results; the results are plain writable texts.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "arrecadacao/KWXArrecadacao.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXArrecada4 : public QObject, public TKWXArrecadacao<kwx::Arrecada4> {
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
  explicit TKWXArrecada4(QObject* owner = nullptr) : QObject(owner) {}
  static void Register();

  QString IDEmpresa() const { return q(F.IDEmpresa); }
  QString Livre() const { return q(F.Livre); }
  bool ComVencto() const { return F.ComVencto; }
  bool ComCNPJ() const { return F.ComCNPJ; }
  QDate Vencto() const { return kwx::toQDate(F.Vencto); }
  QString CNPJ() const { return q(F.CNPJ); }

  // The first 4 digits, left-filled; with ComCNPJ the first 8 of CNPJ.
  void SetIDEmpresa(const QString& s) { F.SetIDEmpresa(s.toStdString()); }
  // 25 digits (21 with ComCNPJ); with ComVencto, Vencto's yyyymmdd first.
  void SetLivre(const QString& s) { F.SetLivre(s.toStdString()); }
  // Re-forms Livre under the new flag.
  void SetComVencto(bool b) { F.SetComVencto(b); }
  // Re-forms IDEmpresa under the new flag.
  void SetComCNPJ(bool b) { F.SetComCNPJ(b); }
  void SetVencto(const QDate& d) { F.SetVencto(kwx::fromQDate(d)); }
  // The bare digits of a CPF or CNPJ whose check digits match, otherwise
  // "DIGITOS INVALIDOS !".
  void SetCNPJ(const QString& s) { F.SetCNPJ(s.toStdString()); }

  Q_INVOKABLE void Loading() { TKWXArrecadacao::Loading(); }
  Q_INVOKABLE void Loaded() { TKWXArrecadacao::Loaded(); }
  Q_INVOKABLE void Gerar44Numeros() { TKWXArrecadacao::Gerar44Numeros(); }
};
