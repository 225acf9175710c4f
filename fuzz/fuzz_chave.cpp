// Access keys on any text: the reason is given exactly for an invalid key,
// validity matches every rule checked again here, the fields are cut from the
// 44 positions, and a valid key built again from its fields is the same key.
// The second half of the input builds a key from fields taken from it.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "checkdigit/chave.h"
#include "fuzz_check.h"

namespace {

using namespace kwx::fuzz;

bool valida(const std::string& k) {
  if (k.size() != 44) return false;
  for (std::size_t i = 0; i < k.size(); ++i)
    if (!isDigit(k[i]) && !(i >= 6 && i < 18 && k[i] >= 'A' && k[i] <= 'Z')) return false;
  const int uf = std::stoi(k.substr(0, 2)), mes = std::stoi(k.substr(4, 2));
  const bool ufConhecida = (uf >= 11 && uf <= 17) || (uf >= 21 && uf <= 29) || (uf >= 31 && uf <= 33) ||
                           uf == 35 || (uf >= 41 && uf <= 43) || (uf >= 50 && uf <= 53);
  const std::string modelo = k.substr(20, 2);
  const char e = k[34];
  const std::string emissoes = modelo == "55" || modelo == "65" ? "12345679"
                               : modelo == "57"                 ? "134578"
                               : modelo == "67"                 ? "1578"
                               : modelo == "58" || modelo == "63" || modelo == "66" || modelo == "62" ? "12"
                                                                                                      : "";
  return ufConhecida && mes >= 1 && mes <= 12 && emissoes.find(e) != std::string::npos &&
         k[43] == mod11(k.substr(0, 43), '0');
}

void confere(const kwx::ChaveAcesso& c) {
  KWX_FUZZ_CHECK(c.Valido == c.Motivo.empty());
  KWX_FUZZ_CHECK(c.Valido == valida(c.Chave));
  KWX_FUZZ_CHECK(c.UF.empty() == (c.Chave.size() != 44));
  if (c.Chave.size() != 44) return;
  KWX_FUZZ_CHECK(c.UF + c.AnoMes == c.Chave.substr(0, 6));
  KWX_FUZZ_CHECK(c.Chave.substr(20) == c.Modelo + c.Serie + c.Numero + c.TipoEmissao + c.Codigo + c.DV);
  KWX_FUZZ_CHECK(c.TipoEmitente == "cnpj"
                     ? c.Emitente == c.Chave.substr(6, 14)
                     : c.TipoEmitente == "cpf" && "000" + c.Emitente == c.Chave.substr(6, 14));
  if (!c.Valido) return;
  const kwx::ChaveAcesso outra = kwx::MontaChave(
      {c.SiglaUF, c.AnoMes, c.Emitente, c.Modelo, c.Serie, c.Numero, c.TipoEmissao, c.Codigo});
  KWX_FUZZ_CHECK(outra.Valido && outra.Chave == c.Chave);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string texto = in.ConsumeRandomLengthString(200);
  const kwx::ChaveAcesso c = kwx::LeChave(texto);
  KWX_FUZZ_CHECK(c.Chave == kwx::LimpaChave(texto));
  confere(c);

  std::string campos[8];
  for (std::string& campo : campos) campo = in.ConsumeRandomLengthString(16);
  const kwx::ChaveAcesso montada = kwx::MontaChave(
      {campos[0], campos[1], campos[2], campos[3], campos[4], campos[5], campos[6], campos[7]});
  KWX_FUZZ_CHECK(montada.Chave.empty() || montada.Chave.size() == 44);
  if (!montada.Chave.empty()) confere(montada);
  return 0;
}
