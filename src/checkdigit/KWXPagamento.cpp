/*
 * Wraps kwx::LePagamento in a Qt component. SetCodigo reads the pasted code against the reference
 * date and copies its kind, validity, reason, both forms and the fields of its kind into the
 * published properties. SetDataReferencia reads the stored code again. Every read overwrites Tipo,
 * so a value set through SetTipo lasts only until the next read.
 */
#include "checkdigit/KWXPagamento.h"

#include "checkdigit/pagamento.h"
#include "package/Enumeration.h"
#include "package/Host.h"
#include "package/Registry.h"

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The core's kinds in the enumeration's order.
static_assert(int(kwx::TipoPagamento::ArrecadacaoLinha) == int(TKWXPagamento::tpArrecadacaoLinha));

}  // namespace

// Vencto starts at the same base date a code that is not a bank slip reports.
TKWXPagamento::TKWXPagamento(QObject* owner) : QObject(owner), FVencto(kwx::toQDate(kwx::kDataBaseBoleto)) {}

void TKWXPagamento::Register() {
  kwx::RegisterComponents(
      "KWX",
      {kwx::componentClass<TKWXPagamento>(
          "checkdigit/KWXPagamento.h",
          "Boleto ou arrecadação, código de barras ou linha digitável: validade, campos e conversão")});
}

QDate TKWXPagamento::hoje() const {
  // A null reference date means the host's today, taken at each read.
  return FDataReferencia.isValid() ? FDataReferencia : kwx::host().today();
}

void TKWXPagamento::SetDataReferencia(const QDate& value) {
  FDataReferencia = value;
  // The stored code is read again so that the due-date factor is resolved against the new date.
  SetCodigo(FCodigo);
}

void TKWXPagamento::SetTipo(TTipoPagamento value) {
  // An undeclared value is dropped, and Tipo keeps its previous value.
  if (kwx::isEnumValue(value)) FTipo = value;
}

void TKWXPagamento::SetCodigo(const QString& value) {
  FCodigo = value;
  const kwx::Pagamento p = kwx::LePagamento(value.toStdString(), kwx::fromQDate(hoje()));
  // The cast relies on the core's kinds having the same numbers as the enumeration.
  FTipo = TTipoPagamento(p.Tipo);
  FValido = p.Valido;
  FMotivo = text(p.Motivo);
  FCodigoBarra = text(p.CodigoBarra);
  FLinha = text(p.Linha);
  FBanco = text(p.Banco());
  FMoeda = text(p.Moeda());
  FFator = text(p.Fator());
  FVencto = kwx::toQDate(p.Vencto);
  FSegmento = text(p.Segmento());
  // Only a collection code gets a segment name, looked up by the first character of Segmento.
  // Every other kind leaves it empty.
  FNomeSegmento = p.Arrecadacao() ? text(kwx::NomeSegmento(p.Segmento().front())) : QString();
  FIDMoeda = text(p.IDMoeda());
  // Valor and Quantidade exclude each other. A centavo amount of 1500 gives Valor 15.0 and an
  // empty Quantidade. When the digits are a quantity, Valor is 0 and the digits go to Quantidade.
  FValor = p.ValorEmCentavos() ? double(p.Valor()) / 100.0 : 0.0;
  FQuantidade = p.ValorEmCentavos() ? QString() : text(p.ValorDigitos());
  FEmpresa = text(p.Empresa());
  FLivre = text(p.Livre());
}
