// Check digits of the calculator's kinds.
#include "checkdigit/documents.h"

#include <algorithm>

#include "checkdigit/boleto.h"
#include "checkdigit/digits.h"
#include "checkdigit/modulo.h"

namespace kwx {

namespace {

using T = TdvTipo;

// One row per kind, in enumeration order.
constexpr std::array<TipoDV, 13> kTipos = {{
    {T::dvCPF, "dvCPF", "cpf", 11, "CPF: 9 digits and 2 check digits"},
    {T::dvCNPJ, "dvCNPJ", "cnpj", 14, "CNPJ: 12 digits or capital letters and 2 check digits"},
    {T::dvBoletoGeral, "dvBoletoGeral", "boleto", 47, "bank-slip digitable line"},
    {T::dvBoletoCampo1, "dvBoletoCampo1", "boleto-campo1", 10,
     "bank-slip field 1: 9 digits and its check digit"},
    {T::dvBoletoCampo2, "dvBoletoCampo2", "boleto-campo2", 11,
     "bank-slip field 2: 10 digits and its check digit"},
    {T::dvBoletoCampo3, "dvBoletoCampo3", "boleto-campo3", 11,
     "bank-slip field 3: 10 digits and its check digit"},
    {T::dvArrecadacao, "dvArrecadacao", "arrecadacao", 12,
     "collection-slip field: 11 digits and its check digit"},
    // -- 7
    {T::dvPIS, "dvPIS", "pis", 11, "PIS: 10 digits and 1 check digit"},
    {T::dvIE_RJ, "dvIE_RJ", "ie-rj", 8, "Rio de Janeiro state registration: 7 digits and 1 check digit"},
    {T::dvIE_SP, "dvIE_SP", "ie-sp", 12,
     "Sao Paulo state registration: 8 digits, check digit, 2 digits, check digit"},
    {T::dvAmex, "dvAmex", "amex", 15, "American Express card number", '3'},
    {T::dvVisa, "dvVisa", "visa", 16, "Visa card number", '4'},
    {T::dvMasterCard, "dvMasterCard", "mastercard", 16, "MasterCard card number", '5'},
}};

constexpr bool TabelaEmOrdem() {
  for (std::size_t i = 0; i < kTipos.size(); ++i)
    if (static_cast<std::size_t>(kTipos[i].tipo) != i) return false;
  return true;
}
static_assert(TabelaEmOrdem(), "kTipos must follow the enumeration order");

// The filter writes into `destino`, so a reused result keeps its storage.
void Filtra(TdvTipo tipo, std::string_view valor, std::int32_t tamanho, std::string& destino) {
  if (tipo == T::dvCNPJ)
    SomenteAlfanumericos(valor, tamanho, destino);
  else
    SomenteNumeros(valor, tamanho, destino);
}

// D[i..j], 1-based; positions below 1 or past the end hold nothing.
std::string_view Trecho(std::string_view d, std::int64_t i, std::int64_t j) noexcept {
  i = std::max<std::int64_t>(i, 1);
  j = std::min<std::int64_t>(j, std::int64_t(d.size()));
  if (j < i) return {};
  return d.substr(std::size_t(i - 1), std::size_t(j - i + 1));
}

// D[p]; '\0', which no check digit equals, where there is none.
char Em(std::string_view d, std::int64_t p) noexcept {
  return p >= 1 && p <= std::int64_t(d.size()) ? d[std::size_t(p - 1)] : '\0';
}

// Two digits, the second computed over the body followed by the first.
void DoisDigitos(char (*modulo)(std::string_view) noexcept, std::string_view corpo, ResultadoDV& r) {
  r.Dv1 = modulo(corpo);
  std::array<char, 64> curto;  // the usual body: no allocation
  if (corpo.size() < curto.size()) {
    std::copy(corpo.begin(), corpo.end(), curto.begin());
    curto[corpo.size()] = r.Dv1;
    r.Dv2 = modulo(std::string_view(curto.data(), corpo.size() + 1));
    return;
  }
  std::string comDv1;
  comDv1.reserve(corpo.size() + 1);
  comDv1.append(corpo).push_back(r.Dv1);
  r.Dv2 = modulo(comDv1);
}

}  // namespace

std::span<const TipoDV> TiposDV() noexcept { return kTipos; }

const TipoDV& InfoTipoDV(TdvTipo tipo) noexcept {
  const auto i = static_cast<std::size_t>(tipo);
  return kTipos[i < kTipos.size() ? i : 0];
}

std::int32_t TamanhoDV(TdvTipo tipo) noexcept { return InfoTipoDV(tipo).tamanho; }

std::optional<TdvTipo> TipoDVPorChave(std::string_view chave) noexcept {
  for (const TipoDV& t : kTipos)
    if (t.chave == chave) return t.tipo;
  return std::nullopt;
}

char PrefixoCartao(TdvTipo tipo) noexcept { return InfoTipoDV(tipo).prefixoCartao; }

std::string FiltraDados(TdvTipo tipo, std::string_view valor, std::int32_t tamanho) {
  std::string dados;
  Filtra(tipo, valor, tamanho, dados);
  return dados;
}

void CalculaDV(TdvTipo tipo, std::string_view valor, std::int32_t tamanho, ResultadoDV& r) {
  Filtra(tipo, valor, tamanho, r.Dados);
  r.Tamanho = tamanho;
  r.Dv1 = r.Dv2 = r.Dv3 = r.Dv4 = '0';
  const std::string_view d = r.Dados;
  const std::int64_t L = tamanho;

  switch (tipo) {
    case T::dvCPF: {
      const DoisDV dv = Modulo11CPFDuplo(Trecho(d, 1, L - 2));
      r.Dv1 = dv.dv1;
      r.Dv2 = dv.dv2;
      break;
    }
    case T::dvCNPJ:
      DoisDigitos(Modulo11, Trecho(d, 1, L - 2), r);
      break;
    case T::dvBoletoCampo1:
    case T::dvBoletoCampo2:
    case T::dvBoletoCampo3:
    case T::dvArrecadacao:
      r.Dv1 = Modulo10(Trecho(d, 1, L - 1));
      break;
    case T::dvPIS:
      r.Dv1 = Modulo11(Trecho(d, 1, L - 1));
      break;
    case T::dvIE_RJ:
      r.Dv1 = Modulo11IERJ(Trecho(d, 1, L - 1));
      break;
    case T::dvIE_SP: {
      const std::string_view corpo = Trecho(d, 1, L - 1);
      r.Dv1 = Modulo11IESP(Trecho(corpo, 1, 8));
      r.Dv2 = Modulo11IESP(corpo);  // over the typed ninth digit, not the computed one
      break;
    }
    case T::dvBoletoGeral: {
      const std::string_view corpo = Trecho(d, 1, L - 1);
      r.Dv1 = Modulo10(kLinha.campos[0].em(corpo));
      r.Dv2 = Modulo10(kLinha.campos[1].em(corpo));
      r.Dv3 = Modulo10(kLinha.campos[2].em(corpo));
      // The general digit as the barcode would carry it, defined for any
      // number of digits, however short.
      r.Dv4 = DVGeralBoleto(d);
      break;
    }
    case T::dvAmex:
    case T::dvVisa:
    case T::dvMasterCard:
      r.Valido = !d.empty() && d.front() == PrefixoCartao(tipo) && ValidaCartoes(d);
      return;
  }

  const PosicoesDV pos = PosicoesDosDV(tipo, tamanho);
  const char dv[4] = {r.Dv1, r.Dv2, r.Dv3, r.Dv4};
  r.Valido = true;
  for (std::size_t k = 0; k < pos.quantos; ++k) r.Valido = r.Valido && dv[k] == Em(d, pos.posicao[k]);
}

std::string MotivoDV(TdvTipo tipo, const ResultadoDV& r) {
  if (r.Valido) return {};
  const std::string_view d = r.Dados;
  const std::string esperados = " digits, expected " + std::to_string(r.Tamanho);
  if (d.empty()) return "no" + esperados;
  if (const char prefixo = PrefixoCartao(tipo)) {
    if (d.front() != prefixo)
      return "a " + std::string(InfoTipoDV(tipo).chave) + " number begins with " + prefixo;
    return "fails the Luhn check";
  }
  const PosicoesDV pos = PosicoesDosDV(tipo, r.Tamanho);
  const char dv[4] = {r.Dv1, r.Dv2, r.Dv3, r.Dv4};
  std::string encontrados;
  for (std::size_t k = 0; k < pos.quantos; ++k) {
    const char c = Em(d, pos.posicao[k]);
    if (c == 0) return std::to_string(d.size()) + esperados;
    encontrados += c;
  }
  return (pos.quantos == 1 ? "check digit " : "check digits ") + encontrados + ", expected " +
         std::string(dv, pos.quantos);
}

ResultadoDV CalculaDV(TdvTipo tipo, std::string_view valor, std::int32_t tamanho) {
  ResultadoDV r;
  CalculaDV(tipo, valor, tamanho, r);
  return r;
}

ResultadoDV CalculaDV(TdvTipo tipo, std::string_view valor) {
  return CalculaDV(tipo, valor, TamanhoDV(tipo));
}

}  // namespace kwx
