// What TKWXArrecada4 and TKWXArrecada3 share: the head, the amount and the
// results of a collection code as the host's texts, the restore around a
// stored form, and the bars. Not a QObject: each component publishes its
// properties itself, in its own order, which is the order a form restores.
#pragma once

#include <QString>

#include "arrecadacao/arrecadacao.h"
#include "arrecadacao/barras.h"
#include "package/Host.h"
#include "package/canvas.h"
#include "package/pacotekwx_export.h"

template <class Nucleo>
class TKWXArrecadacao {
 public:
  QString IDProduto() const { return q(F.IDProduto); }
  QString IDSegmento() const { return q(F.IDSegmento); }
  QString IDMoeda() const { return q(F.IDMoeda); }
  QString DvGeral() const { return q(F.Codigo.DvGeral); }
  QString Valor() const { return q(F.Valor); }
  QString Campo1() const { return q(F.Codigo.Campos[0]); }
  QString Campo2() const { return q(F.Codigo.Campos[1]); }
  QString Campo3() const { return q(F.Codigo.Campos[2]); }
  QString Campo4() const { return q(F.Codigo.Campos[3]); }
  QString CodigoBarra() const { return q(F.Codigo.CodigoBarra); }
  QString MoedaModulo() const { return QString(QChar::fromLatin1(F.Moeda)); }

  // The first digit of the text (empty when it has none).
  void SetIDProduto(const QString& s) { F.SetIDProduto(s.toStdString()); }
  void SetIDSegmento(const QString& s) { F.SetIDSegmento(s.toStdString()); }
  // Also chooses the modulus: "8" and "9" modulus 11, other digits modulus 10.
  void SetIDMoeda(const QString& s) { F.SetIDMoeda(s.toStdString()); }
  // Every digit, left-filled with "0" to 11.
  void SetValor(const QString& s) { F.SetValor(s.toStdString()); }
  // The first digit of the text, when it has one.
  void SetMoedaModulo(const QString& s) { F.SetMoeda(s.toStdString()); }

  // The results are plain texts: writing one changes nothing else.
  void SetDvGeral(const QString& s) { Restaura(F.Codigo.DvGeral, s); }
  void SetCampo1(const QString& s) { Restaura(F.Codigo.Campos[0], s); }
  void SetCampo2(const QString& s) { Restaura(F.Codigo.Campos[1], s); }
  void SetCampo3(const QString& s) { Restaura(F.Codigo.Campos[2], s); }
  void SetCampo4(const QString& s) { Restaura(F.Codigo.Campos[3], s); }
  void SetCodigoBarra(const QString& s) { Restaura(F.Codigo.CodigoBarra, s); }

  // Called by form storage around a restore: in between, no setter re-forms
  // one input from another or rebuilds the results, so one save and load
  // gives back the same component. Loaded builds the results only when the
  // form held none of them.
  void Loading() {
    F.Restaurando = true;
    savedResults_ = false;
  }
  void Loaded() {
    F.Restaurando = false;
    if (!savedResults_) F.Gerar44Numeros();
  }

  // Rebuilds DvGeral, CodigoBarra and Campo1 to Campo4 from the inputs.
  void Gerar44Numeros() { F.Gerar44Numeros(); }

  // Draws a digit string, normally CodigoBarra, as interleaved 2 of 5 bars
  // from column 0, 80 pixels tall. False, with nothing drawn, for a text
  // holding a non-digit.
  bool CriaBarras(const QString& text, kwx::Canvas& canvas) const {
    return kwx::CriaBarrasArrecadacao(text.toStdString(), canvas);
  }

 protected:
  // The layout's defaults, dated from the host's clock; the results are not built yet.
  TKWXArrecadacao() : F(kwx::fromQDate(kwx::host().today())) {}

  static QString q(const std::string& s) { return QString::fromStdString(s); }

  Nucleo F;

 private:
  void Restaura(std::string& resultado, const QString& s) {
    resultado = s.toStdString();
    savedResults_ = savedResults_ || F.Restaurando;
  }

  bool savedResults_ = false;  // a result was restored since Loading
};
