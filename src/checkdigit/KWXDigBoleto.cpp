/*
 * Wraps the core's bank-slip functions in a Qt component. Setting Linha1 runs DecodificaBoleto
 * against the reference date and copies every result into the published fields, turning the core's
 * centavos, dates and strings into Qt types. SetDataReferencia decodes the stored line again so
 * that Vencto follows the new date. ValidaLinha1 and the Gerar methods work on the line passed in
 * and leave the stored state alone.
 */
#include "checkdigit/KWXDigBoleto.h"

#include "checkdigit/boleto.h"
#include "package/Host.h"
#include "package/Registry.h"

namespace {
// Converts with an explicit length, so the core's views need no terminator.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

// Vencto starts at the same base date that decoding an invalid line gives.
TKWXDigBoleto::TKWXDigBoleto(QObject* owner) : QObject(owner), FVencto(kwx::toQDate(kwx::kDataBaseBoleto)) {}

void TKWXDigBoleto::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXDigBoleto>(
                                     "checkdigit/KWXDigBoleto.h",
                                     "Linha digitável de boleto: valor, vencimento, código de barras")});
}

QDate TKWXDigBoleto::hoje() const {
  // A null reference date falls back to the host's today at each decode.
  return FDataReferencia.isValid() ? FDataReferencia : kwx::host().today();
}

void TKWXDigBoleto::SetDataReferencia(const QDate& value) {
  FDataReferencia = value;
  // The stored line is decoded again so that Vencto is read against the new date.
  SetLinha1(FLinha1);
}

void TKWXDigBoleto::SetLinha1(const QString& value) {
  FLinha1 = value;
  const kwx::ResultadoBoleto r = kwx::DecodificaBoleto(value.toStdString(), kwx::fromQDate(hoje()));
  FValido = r.Valido;
  // The core gives centavos: 12345 becomes 123.45.
  FValor = double(r.Valor) / 100.0;
  FVencto = kwx::toQDate(r.Vencto);
  FDigito1 = text(r.Digito1);
  FDigito2 = text(r.Digito2);
  FDigito3 = text(r.Digito3);
  FDVGeral = text(r.DVGeral);
}

bool TKWXDigBoleto::ValidaLinha1(const QString& linha) const {
  return kwx::ValidaLinha1(linha.toStdString());
}

QString TKWXDigBoleto::GerarBarra(const QString& linha) const {
  return QString::fromStdString(kwx::GerarBarra(linha.toStdString()));
}

double TKWXDigBoleto::GerarValor(const QString& linha) const {
  return double(kwx::GerarValor(linha.toStdString())) / 100.0;
}

QDate TKWXDigBoleto::GerarVencto(const QString& linha) const {
  return kwx::toQDate(kwx::GerarVencto(linha.toStdString(), kwx::fromQDate(hoje())));
}
