// Pix payloads: any text is read without a crash and gives a reason exactly
// when it is invalid; any fields either are refused with a reason or give a
// payload that reads back valid with the same fields.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "pix/pix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool()) {
    const kwx::PixLido l = kwx::LePix(in.ConsumeRemainingBytesAsString());
    KWX_FUZZ_CHECK(l.valido == l.motivo.empty());
    return 0;
  }
  kwx::CamposPix c;
  (in.ConsumeBool() ? c.chave : c.url) = in.ConsumeRandomLengthString(80);
  c.nome = in.ConsumeRandomLengthString(40);
  c.cidade = in.ConsumeRandomLengthString(20);
  c.descricao = in.ConsumeRandomLengthString(40);
  if (in.ConsumeBool()) c.txid = in.ConsumeRandomLengthString(30);
  if (in.ConsumeBool()) c.cep = in.ConsumeRandomLengthString(10);
  if (in.ConsumeBool()) c.centavos = in.ConsumeIntegral<std::int64_t>();
  c.unico = in.ConsumeBool();
  const kwx::PixGerado g = kwx::GeraPix(c);
  KWX_FUZZ_CHECK(g.payload.empty() != g.motivo.empty());
  if (g.payload.empty()) return 0;
  const kwx::PixLido l = kwx::LePix(g.payload);
  KWX_FUZZ_CHECK(l.valido);
  KWX_FUZZ_CHECK(l.campos.chave == c.chave && l.campos.url == c.url && l.campos.txid == c.txid);
  KWX_FUZZ_CHECK(l.campos.nome == kwx::NormalizaTextoPix(c.nome) && l.campos.cep == c.cep);
  KWX_FUZZ_CHECK(l.campos.unico == c.unico && l.valor.empty() == !c.centavos);
  return 0;
}
