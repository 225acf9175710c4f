/*
 * Exposes the access-key parser as a component. SetChave parses the key with kwx::LeChave and
 * copies its validity, reason and every field into Qt strings for the properties. MontaChave goes
 * the other way, building a key from eight field strings through kwx::MontaChave. The constructor
 * parses an empty key, so every field starts as LeChave leaves it for empty input.
 */
#include "checkdigit/KWXChaveAcesso.h"

#include "checkdigit/chave.h"
#include "package/Registry.h"

namespace {

// Decodes with the view's explicit length, so the text needs no terminating null.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

TKWXChaveAcesso::TKWXChaveAcesso(QObject* owner) : QObject(owner) { SetChave(QString()); }

void TKWXChaveAcesso::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXChaveAcesso>(
                 "checkdigit/KWXChaveAcesso.h",
                 "Chave de acesso de NF-e, NFC-e, CT-e, MDF-e e outras: validade, motivo e campos")});
}

void TKWXChaveAcesso::SetChave(const QString& value) {
  // Compared before the assignment. The signal fires only after every field is updated, so a
  // listener reads the new results.
  const bool changed = value != FChave;
  FChave = value;
  const kwx::ChaveAcesso c = kwx::LeChave(value.toStdString());
  FValido = c.Valido;
  FMotivo = text(c.Motivo);
  FUF = text(c.UF);
  FSiglaUF = text(c.SiglaUF);
  FAnoMes = text(c.AnoMes);
  FEmitente = text(c.Emitente);
  FTipoEmitente = text(c.TipoEmitente);
  FModelo = text(c.Modelo);
  FNomeModelo = text(c.NomeModelo);
  FSerie = text(c.Serie);
  FNumero = text(c.Numero);
  FTipoEmissao = text(c.TipoEmissao);
  FCodigo = text(c.Codigo);
  FDV = text(c.DV);
  if (changed) emit ChaveChanged(value);
}

QString TKWXChaveAcesso::MontaChave(const QString& uf, const QString& anoMes, const QString& emitente,
                                    const QString& modelo, const QString& serie, const QString& numero,
                                    const QString& tipoEmissao, const QString& codigo) {
  // The converted strings are kept in a local array so they live through the call that reads them.
  const std::string campos[] = {uf.toStdString(),          anoMes.toStdString(), emitente.toStdString(),
                                modelo.toStdString(),      serie.toStdString(),  numero.toStdString(),
                                tipoEmissao.toStdString(), codigo.toStdString()};
  const kwx::ChaveAcesso c = kwx::MontaChave(
      {campos[0], campos[1], campos[2], campos[3], campos[4], campos[5], campos[6], campos[7]});
  return text(c.Chave);
}
