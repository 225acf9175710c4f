// Check digits of the calculator's kinds.
#include "checkdigit/documents.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "checkdigit/boleto.h"
#include "checkdigit/digits.h"
#include "checkdigit/linha.h"
#include "checkdigit/modulo.h"

namespace kwx {

namespace {

using T = TdvTipo;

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

// The rules, one per row of the kind table; L is the length the number is
// checked at (the Tamanho in force, or its form's length).

bool RegraCPF(std::string_view d, std::int64_t L, ResultadoDV& r) {
  const DoisDV dv = Modulo11CPFDuplo(Trecho(d, 1, L - 2));
  r.Dv1 = dv.dv1;
  r.Dv2 = dv.dv2;
  return true;
}

bool RegraCNPJ(std::string_view d, std::int64_t L, ResultadoDV& r) {
  DoisDigitos(Modulo11, Trecho(d, 1, L - 2), r);
  return true;
}

bool RegraModulo10(std::string_view d, std::int64_t L, ResultadoDV& r) {
  r.Dv1 = Modulo10(Trecho(d, 1, L - 1));
  return true;
}

bool RegraPIS(std::string_view d, std::int64_t L, ResultadoDV& r) {
  r.Dv1 = Modulo11(Trecho(d, 1, L - 1));
  return true;
}

bool RegraIERJ(std::string_view d, std::int64_t L, ResultadoDV& r) {
  r.Dv1 = Modulo11IERJ(Trecho(d, 1, L - 1));
  return true;
}

bool RegraIESP(std::string_view d, std::int64_t L, ResultadoDV& r) {
  const std::string_view corpo = Trecho(d, 1, L - 1);
  r.Dv1 = Modulo11IESP(Trecho(corpo, 1, 8));
  r.Dv2 = Modulo11IESP(corpo);  // over the typed ninth digit, not the computed one
  return true;
}

bool RegraBoleto(std::string_view d, std::int64_t L, ResultadoDV& r) {
  const std::string_view corpo = Trecho(d, 1, L - 1);
  r.Dv1 = Modulo10(kLinha.campos[0].em(corpo));
  r.Dv2 = Modulo10(kLinha.campos[1].em(corpo));
  r.Dv3 = Modulo10(kLinha.campos[2].em(corpo));
  // The general digit as the barcode would carry it, defined for any number
  // of digits, however short.
  r.Dv4 = DVGeralBoleto(d);
  return true;
}

bool RegraCartao(std::string_view d, std::int64_t, ResultadoDV&) { return ValidaCartoes(d); }

#define KWX_LINHA_DV(nome, chave, tamanho, filtro, regra, cartao, descricao, ...)                        \
  TipoDV{T::nome, #nome, chave, tamanho, FiltroDV::filtro, regra, cartao, descricao, {{__VA_ARGS__}}, \
         std::initializer_list<FormaDV>{__VA_ARGS__}.size()},
constexpr std::array<TipoDV, kQuantosTiposDV> kTipos = {{KWX_TIPOS_DV(KWX_LINHA_DV)}};
#undef KWX_LINHA_DV

constexpr bool TabelaEmOrdem() {
  for (std::size_t i = 0; i < kTipos.size(); ++i)
    if (static_cast<std::size_t>(kTipos[i].tipo) != i) return false;
  return true;
}
static_assert(TabelaEmOrdem(), "kTipos must follow the enumeration order");

// The filter writes into `destino`, so a reused result keeps its storage.
void Filtra(const TipoDV& t, std::string_view valor, std::int32_t tamanho, std::string& destino) {
  switch (t.filtro) {
    case FiltroDV::Digitos:
      SomenteNumeros(valor, tamanho, destino);
      return;
    case FiltroDV::Alfanumericos:
      SomenteAlfanumericos(valor, tamanho, destino);
      return;
    case FiltroDV::Inscricao:
    case FiltroDV::InscricaoRural: {
      SomenteNumeros(valor, tamanho < 1 ? tamanho : std::int32_t(std::min<std::int64_t>(tamanho + 1LL, INT32_MAX)),
                     destino);
      if (t.filtro == FiltroDV::InscricaoRural && tamanho >= 1) {
        const auto c = std::find_if(valor.begin(), valor.end(),
                                    [](char c) { return EhDigito(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); });
        if (c != valor.end() && (*c | 0x20) == 'p') destino.insert(destino.begin(), 'P');
      }
      return;
    }
  }
}

const FormaDV* FormaDe(const TipoDV& t, std::string_view d, std::int32_t tamanho) noexcept {
  for (std::size_t k = 0; k < t.quantasFormas; ++k) {
    const FormaDV& f = t.formas[k];
    if (f.tamanho == 0) return &f;
    const bool comLetra = !d.empty() && d.front() == 'P';
    if (std::int64_t(d.size()) == f.tamanho && comLetra == (f.letra != '\0') &&
        f.tamanho - (f.letra != '\0') <= tamanho)
      return &f;
  }
  return nullptr;
}

// The length the rule checks a number of form `f` at.
std::int64_t Comprimento(const FormaDV& f, std::int32_t tamanho) noexcept {
  return f.tamanho ? f.tamanho : tamanho;
}

PosicoesDV Posicoes(const FormaDV& f, std::int64_t L) noexcept {
  PosicoesDV pos;
  pos.quantos = f.dvs.quantos;
  for (std::size_t k = 0; k < pos.quantos; ++k) pos.posicao[k] = f.dvs.doInicio ? f.dvs.p[k] : L - f.dvs.p[k];
  return pos;
}

// The two digits at a 1-based position; -1 where there are none.
int CodigoEm(std::string_view d, std::size_t posicao) noexcept {
  if (posicao < 1 || posicao + 1 > d.size() || !EhDigito(d[posicao - 1]) || !EhDigito(d[posicao])) return -1;
  return ChInt(d[posicao - 1]) * 10 + ChInt(d[posicao]);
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
  Filtra(InfoTipoDV(tipo), valor, tamanho, dados);
  return dados;
}

const FormaDV* FormaDoDV(TdvTipo tipo, const ResultadoDV& r) noexcept {
  return FormaDe(InfoTipoDV(tipo), r.Dados, r.Tamanho);
}

PosicoesDV PosicoesDosDV(TdvTipo tipo, const ResultadoDV& r) noexcept {
  const FormaDV* f = FormaDoDV(tipo, r);
  return f ? Posicoes(*f, Comprimento(*f, r.Tamanho)) : PosicoesDV{};
}

void CalculaDV(TdvTipo tipo, std::string_view valor, std::int32_t tamanho, ResultadoDV& r) {
  const TipoDV& t = InfoTipoDV(tipo);
  Filtra(t, valor, tamanho, r.Dados);
  r.Tamanho = tamanho;
  r.Dv1 = r.Dv2 = r.Dv3 = r.Dv4 = '0';
  r.Valido = false;
  const std::string_view d = r.Dados;
  const FormaDV* f = FormaDe(t, d, tamanho);
  if (!f) return;
  const std::int64_t L = Comprimento(*f, tamanho);
  if (!t.regra(d, L, r)) return;
  if (t.prefixoCartao) {
    r.Valido = !d.empty() && d.front() == t.prefixoCartao;
    return;
  }
  if (f->codigos.posicao && !f->codigos.aceita(CodigoEm(d, f->codigos.posicao))) return;
  const PosicoesDV pos = Posicoes(*f, L);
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
  const PosicoesDV pos = PosicoesDosDV(tipo, r);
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
