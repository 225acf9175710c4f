#include "arrecadacao/KWXArrecada3.h"

#include "arrecadacao/barras.h"
#include "package/Host.h"
#include "package/Registry.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TKWXArrecada3::TKWXArrecada3(QObject* owner) : QObject(owner), F(kwx::fromQDate(kwx::host().today())) {}

void TKWXArrecada3::Register() {
  kwx::RegisterComponents("KWX", {kwx::componentClass<TKWXArrecada3>(
                                     "arrecadacao/KWXArrecada3.h",
                                     "Código de arrecadação, leiaute 3 (convênio, categoria, entidade)")});
}

QString TKWXArrecada3::IDProduto() const { return q(F.IDProduto); }
QString TKWXArrecada3::IDSegmento() const { return q(F.IDSegmento); }
QString TKWXArrecada3::IDMoeda() const { return q(F.IDMoeda); }
QString TKWXArrecada3::DvGeral() const { return q(F.Codigo.DvGeral); }
QString TKWXArrecada3::Valor() const { return q(F.Valor); }
QString TKWXArrecada3::IDConvenio() const { return q(F.IDConvenio); }
QString TKWXArrecada3::IDCategoria() const { return q(F.IDCategoria); }
QString TKWXArrecada3::IDEntidade() const { return q(F.IDEntidade); }
QString TKWXArrecada3::AnoMes() const { return q(F.AnoMes); }
QString TKWXArrecada3::Livre() const { return q(F.Livre); }
QString TKWXArrecada3::Campo1() const { return q(F.Codigo.Campos[0]); }
QString TKWXArrecada3::Campo2() const { return q(F.Codigo.Campos[1]); }
QString TKWXArrecada3::Campo3() const { return q(F.Codigo.Campos[2]); }
QString TKWXArrecada3::Campo4() const { return q(F.Codigo.Campos[3]); }
QString TKWXArrecada3::CodigoBarra() const { return q(F.Codigo.CodigoBarra); }

void TKWXArrecada3::SetIDProduto(const QString& s) { F.SetIDProduto(s.toStdString()); }
void TKWXArrecada3::SetIDSegmento(const QString& s) { F.SetIDSegmento(s.toStdString()); }
void TKWXArrecada3::SetIDMoeda(const QString& s) { F.SetIDMoeda(s.toStdString()); }
void TKWXArrecada3::SetValor(const QString& s) { F.SetValor(s.toStdString()); }
void TKWXArrecada3::SetIDConvenio(const QString& s) { F.SetIDConvenio(s.toStdString()); }
void TKWXArrecada3::SetIDCategoria(const QString& s) { F.SetIDCategoria(s.toStdString()); }
void TKWXArrecada3::SetIDEntidade(const QString& s) { F.SetIDEntidade(s.toStdString()); }
void TKWXArrecada3::SetAnoMes(const QString& s) { F.SetAnoMes(s.toStdString()); }
void TKWXArrecada3::SetLivre(const QString& s) { F.SetLivre(s.toStdString()); }

void TKWXArrecada3::SetDvGeral(const QString& s) {
  F.Codigo.DvGeral = s.toStdString();
  ResultRestored();
}
void TKWXArrecada3::SetCampo1(const QString& s) {
  F.Codigo.Campos[0] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada3::SetCampo2(const QString& s) {
  F.Codigo.Campos[1] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada3::SetCampo3(const QString& s) {
  F.Codigo.Campos[2] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada3::SetCampo4(const QString& s) {
  F.Codigo.Campos[3] = s.toStdString();
  ResultRestored();
}
void TKWXArrecada3::SetCodigoBarra(const QString& s) {
  F.Codigo.CodigoBarra = s.toStdString();
  ResultRestored();
}

void TKWXArrecada3::SetMoedaModulo(const QString& s) { F.SetMoeda(s.toStdString()); }

void TKWXArrecada3::Loading() {
  F.Restaurando = true;
  savedResults_ = false;
}

void TKWXArrecada3::Loaded() {
  F.Restaurando = false;
  if (!savedResults_) F.Gerar44Numeros();
}

void TKWXArrecada3::Gerar44Numeros() { F.Gerar44Numeros(); }

bool TKWXArrecada3::CriaBarras(const QString& text, kwx::Canvas& canvas) const {
  return kwx::CriaBarrasArrecadacao(text.toStdString(), canvas);
}
