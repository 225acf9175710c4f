/*
 * Exposes the core check-digit routines as a component. SetTipo stores the kind and its length,
 * and SetDados runs kwx::CalculaDV, copying the kept data, four check characters and validity into
 * the fields the properties read.
 */
#include "checkdigit/KWXCalculaDV.h"

#include "checkdigit/boleto.h"
#include "package/Enumeration.h"
#include "package/Registry.h"

namespace {
// The two enumerations share their values, as the static_assert at the end checks, so a cast
// converts them.
kwx::TdvTipo core(TKWXCalculaDV::TdvTipo t) { return static_cast<kwx::TdvTipo>(t); }
}  // namespace

TKWXCalculaDV::TKWXCalculaDV(QObject* owner) : QObject(owner) {}

void TKWXCalculaDV::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXCalculaDV>(
                 "checkdigit/KWXCalculaDV.h", "Dígitos verificadores: CPF, CNPJ, PIS, IE, boleto, cartões")});
}

void TKWXCalculaDV::SetTipo(TdvTipo value) {
  if (!kwx::isEnumValue(value)) return;
  FTipo = value;
  FTamanho = kwx::TamanhoDV(core(value));
  // Re-running SetDados makes a kind change recompute the stored data. With no data yet, the
  // results keep their defaults.
  if (!FDados.isEmpty()) SetDados(FDados);
}

void TKWXCalculaDV::SetDados(const QString& value) {
  // FTamanho is passed as stored, so a Tamanho written directly through its property affects the
  // next computation.
  const kwx::ResultadoDV r = kwx::CalculaDV(core(FTipo), value.toStdString(), FTamanho);
  FDados = QString::fromStdString(r.Dados);
  FDv1 = QChar::fromLatin1(r.Dv1);
  FDv2 = QChar::fromLatin1(r.Dv2);
  FDv3 = QChar::fromLatin1(r.Dv3);
  FDv4 = QChar::fromLatin1(r.Dv4);
  FValido = r.Valido;
}

QString TKWXCalculaDV::GerarBarra(const QString& linha) const {
  return QString::fromStdString(kwx::GerarBarra(linha.toStdString(), FTamanho));
}

QString TKWXCalculaDV::PlacaMercosul(const QString& placa) {
  return QString::fromStdString(kwx::PlacaMercosul(placa.toStdString()));
}

QString TKWXCalculaDV::PlacaAntiga(const QString& placa) {
  return QString::fromStdString(kwx::PlacaAntiga(placa.toStdString()));
}

// moc cannot read the core's kind list, so the published enumeration is
// written out; it must end where the core's does (a test compares every name
// and value).
static_assert(std::size_t(TKWXCalculaDV::dvNFe) + 1 == kwx::kQuantosTiposDV);
