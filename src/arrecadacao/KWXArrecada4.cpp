#include "arrecadacao/KWXArrecada4.h"

#include "arrecadacao/barras.h"
#include "package/Host.h"
#include "package/Registry.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TKWXArrecada4::TKWXArrecada4(QObject* owner) : QObject(owner), F(kwx::fromQDate(kwx::host().today())) {}

void TKWXArrecada4::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXArrecada4>(
                                     "arrecadacao/KWXArrecada4.h",
                                     "Código de arrecadação, leiaute 4 (empresa, vencimento, CNPJ)")});
}

QString TKWXArrecada4::IDProduto() const { return q(F.IDProduto); }
QString TKWXArrecada4::IDSegmento() const { return q(F.IDSegmento); }
QString TKWXArrecada4::IDMoeda() const { return q(F.IDMoeda); }
QString TKWXArrecada4::DvGeral() const { return q(F.Codigo.DvGeral); }
QString TKWXArrecada4::Valor() const { return q(F.Valor); }
QString TKWXArrecada4::IDEmpresa() const { return q(F.IDEmpresa); }
QString TKWXArrecada4::Livre() const { return q(F.Livre); }
QDate TKWXArrecada4::Vencto() const { return kwx::toQDate(F.Vencto); }
QString TKWXArrecada4::CNPJ() const { return q(F.CNPJ); }
QString TKWXArrecada4::Campo1() const { return q(F.Codigo.Campos[0]); }
QString TKWXArrecada4::Campo2() const { return q(F.Codigo.Campos[1]); }
QString TKWXArrecada4::Campo3() const { return q(F.Codigo.Campos[2]); }
QString TKWXArrecada4::Campo4() const { return q(F.Codigo.Campos[3]); }
QString TKWXArrecada4::CodigoBarra() const { return q(F.Codigo.CodigoBarra); }

void TKWXArrecada4::SetIDProduto(const QString& s) { F.SetIDProduto(s.toStdString()); }
void TKWXArrecada4::SetIDSegmento(const QString& s) { F.SetIDSegmento(s.toStdString()); }
void TKWXArrecada4::SetIDMoeda(const QString& s) { F.SetIDMoeda(s.toStdString()); }
void TKWXArrecada4::SetValor(const QString& s) { F.SetValor(s.toStdString()); }
void TKWXArrecada4::SetIDEmpresa(const QString& s) { F.SetIDEmpresa(s.toStdString()); }
void TKWXArrecada4::SetLivre(const QString& s) { F.SetLivre(s.toStdString()); }
void TKWXArrecada4::SetComVencto(bool b) { F.SetComVencto(b); }
void TKWXArrecada4::SetComCNPJ(bool b) { F.SetComCNPJ(b); }
void TKWXArrecada4::SetVencto(const QDate& d) { F.SetVencto(kwx::fromQDate(d)); }
void TKWXArrecada4::SetCNPJ(const QString& s) { F.SetCNPJ(s.toStdString()); }

void TKWXArrecada4::SetDvGeral(const QString& s) {
  F.Codigo.DvGeral = s.toStdString();
  ResultRestored();
}
void TKWXArrecada4::SetCampo1(const QString& s) {
  F.Codigo.Campos[0] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada4::SetCampo2(const QString& s) {
  F.Codigo.Campos[1] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada4::SetCampo3(const QString& s) {
  F.Codigo.Campos[2] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada4::SetCampo4(const QString& s) {
  F.Codigo.Campos[3] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada4::SetCodigoBarra(const QString& s) {
  F.Codigo.CodigoBarra = s.toStdString();
  ResultRestored();
}

void TKWXArrecada4::SetMoedaModulo(const QString& s) { F.SetMoeda(s.toStdString()); }

void TKWXArrecada4::Loading() {
  F.Restaurando = true;
  savedResults_ = false;
}

void TKWXArrecada4::Loaded() {
  F.Restaurando = false;
  if (!savedResults_) F.Gerar44Numeros();
}

void TKWXArrecada4::Gerar44Numeros() { F.Gerar44Numeros(); }

bool TKWXArrecada4::CriaBarras(const QString& text, kwx::Canvas& canvas) const {
  return kwx::CriaBarrasArrecadacao(text.toStdString(), canvas);
}
