/*
 * Keeps a Pix charge's fields and, after every field assignment, rebuilds the payload by handing
 * the fields to GeraPix. The result fills Payload, Valido, Motivo and TipoChave together, and
 * PayloadChanged fires only when the payload text differs from the last one.
 */
#include "pix/KWXPix.h"

#include <cmath>

#include "package/Enumeration.h"
#include "package/Registry.h"
#include "pix/pix.h"

// TipoChave is filled by casting kwx::TipoChavePix, so the two enumerations must line up; this
// checks that their last values match.
static_assert(int(kwx::TipoChavePix::aleatoria) == int(TKWXPix::tcAleatoria));

// Building at once gives a new object a Payload and Valido for its default fields.
TKWXPix::TKWXPix(QObject* owner) : QObject(owner) { gera(); }

void TKWXPix::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXPix>("pix/KWXPix.h",
                                           "Cobrança Pix: o texto do QR Code (BR Code) e sua validade")});
}

void TKWXPix::SetChave(const QString& value) {
  FChave = value;
  gera();
}

void TKWXPix::SetNome(const QString& value) {
  FNome = value;
  gera();
}

void TKWXPix::SetCidade(const QString& value) {
  FCidade = value;
  gera();
}

void TKWXPix::SetValor(double value) {
  FValor = value;
  gera();
}

void TKWXPix::SetTxId(const QString& value) {
  FTxId = value;
  gera();
}

void TKWXPix::SetDescricao(const QString& value) {
  FDescricao = value;
  gera();
}

void TKWXPix::SetUnico(bool value) {
  FUnico = value;
  gera();
}

void TKWXPix::SetTipoChave(TTipoChave value) {
  // An accepted value is replaced by the type computed from Chave at the next field assignment.
  if (kwx::isEnumValue(value)) FTipoChave = value;
}

void TKWXPix::gera() {
  kwx::CamposPix c;
  c.chave = FChave.toStdString();
  c.nome = FNome.toStdString();
  c.cidade = FCidade.toStdString();
  c.txid = FTxId.toStdString();
  c.descricao = FDescricao.toStdString();
  c.unico = FUnico;
  // Any amount but 0 is written, so a negative, NaN or too large one is
  // refused with the reason rather than dropped.
  if (FValor != 0)
    c.centavos = std::isfinite(FValor) && std::abs(FValor) < 1e15 ? std::llround(FValor * 100) : -1;
  const kwx::PixGerado g = kwx::GeraPix(c);
  const QString payload = QString::fromStdString(g.payload);
  const bool changed = payload != FPayload;
  FPayload = payload;
  FValido = g.motivo.empty();
  FMotivo = QString::fromStdString(g.motivo);
  FTipoChave = TTipoChave(kwx::TipoDaChavePix(c.chave));
  if (changed) emit PayloadChanged(FPayload);
}
