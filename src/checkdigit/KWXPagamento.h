// TKWXPagamento: any payment code a payer pastes, bank slip or collection,
// barcode or digitable line. Assign Codigo; read Tipo, Valido, Motivo, both
// forms (CodigoBarra and Linha) and the fields of its kind.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXPagamento : public QObject {
  Q_OBJECT
  // The date the due-date factor is read against (it restarts every 9000
  // days). Null, the default, means today from the host's clock.
  Q_PROPERTY(QDate DataReferencia READ DataReferencia WRITE SetDataReferencia)
  Q_PROPERTY(QString Codigo READ Codigo WRITE SetCodigo)
  Q_PROPERTY(TTipoPagamento Tipo READ Tipo WRITE SetTipo)
  Q_PROPERTY(bool Valido MEMBER FValido)
  Q_PROPERTY(QString Motivo MEMBER FMotivo)
  Q_PROPERTY(QString CodigoBarra MEMBER FCodigoBarra)
  Q_PROPERTY(QString Linha MEMBER FLinha)
  Q_PROPERTY(QString Banco MEMBER FBanco)
  Q_PROPERTY(QString Moeda MEMBER FMoeda)
  Q_PROPERTY(QString Fator MEMBER FFator)
  Q_PROPERTY(QDate Vencto MEMBER FVencto)
  Q_PROPERTY(QString Segmento MEMBER FSegmento)
  Q_PROPERTY(QString NomeSegmento MEMBER FNomeSegmento)
  Q_PROPERTY(QString IDMoeda MEMBER FIDMoeda)
  Q_PROPERTY(double Valor MEMBER FValor)
  Q_PROPERTY(QString Quantidade MEMBER FQuantidade)
  Q_PROPERTY(QString Empresa MEMBER FEmpresa)
  Q_PROPERTY(QString Livre MEMBER FLivre)
  Q_CLASSINFO("default:DataReferencia", "")

 public:
  // By the digit count: 44 (first digit 8 or not), 47 or 48; tpNenhum otherwise.
  enum TTipoPagamento : int {
    tpNenhum,
    tpBoletoBarra,
    tpBoletoLinha,
    tpArrecadacaoBarra,
    tpArrecadacaoLinha
  };
  Q_ENUM(TTipoPagamento)

  explicit TKWXPagamento(QObject* owner = nullptr);
  static void Register();

  QDate DataReferencia() const { return FDataReferencia; }
  // Stores the date and reads Codigo again.
  void SetDataReferencia(const QDate& value);
  QString Codigo() const { return FCodigo; }
  // Stores the code exactly as typed and computes every result: the fields
  // of the other family are emptied, those of a code of no known kind too.
  void SetCodigo(const QString& value);

  TTipoPagamento Tipo() const { return FTipo; }
  // Computed from Codigo; a value the enumeration does not declare is refused.
  void SetTipo(TTipoPagamento value);
  bool Valido() const { return FValido; }
  QString Motivo() const { return FMotivo; }            // why it is not valid; empty when it is
  QString CodigoBarra() const { return FCodigoBarra; }  // 44 digits whenever the kind is known
  QString Linha() const { return FLinha; }              // 47 or 48 digits, likewise
  QString Banco() const { return FBanco; }
  QString Moeda() const { return FMoeda; }
  QString Fator() const { return FFator; }
  QDate Vencto() const { return FVencto; }  // a bank slip's due date; the base date otherwise
  QString Segmento() const { return FSegmento; }
  QString NomeSegmento() const { return FNomeSegmento; }
  QString IDMoeda() const { return FIDMoeda; }
  // The amount in reais: a bank slip's, or a collection code's of value
  // identifier 6 or 8; 0 for identifiers 7 and 9, whose digits are a quantity.
  double Valor() const { return FValor; }
  QString Quantidade() const { return FQuantidade; }  // the 11 digits of such a quantity
  QString Empresa() const { return FEmpresa; }
  QString Livre() const { return FLivre; }

 private:
  QDate hoje() const;

  QDate FDataReferencia;
  QString FCodigo;
  TTipoPagamento FTipo = tpNenhum;
  bool FValido = false;
  QString FMotivo, FCodigoBarra, FLinha, FBanco, FMoeda, FFator;
  QDate FVencto;
  QString FSegmento, FNomeSegmento, FIDMoeda;
  double FValor = 0;
  QString FQuantidade, FEmpresa, FLivre;
};
