// The bank-slip digitable line.
//
// Only the first 47 digits of a line can reach any result, so they are filtered
// into a fixed buffer and nothing here allocates but the returned strings.
#include "checkdigit/boleto.h"

#include <algorithm>
#include <array>

#include "checkdigit/digits.h"
#include "checkdigit/modulo.h"

namespace kwx {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::string_view kAlgarismos = "0123456789";
constexpr sys_days kDataFator1000{std::chrono::year{2000} / std::chrono::July / 3};
constexpr int kCicloFator = 9000;
constexpr int kJanelaAntes = 3000;
constexpr int kJanelaDepois = 5500;

std::string_view UmDigito(char c) noexcept { return kAlgarismos.substr(std::size_t(c - '0'), 1); }

// The first 47 digits of a line, and how many digits it holds in all.
struct Digitos {
  std::array<char, kDigitosLinha> buf;
  std::size_t total;

  explicit Digitos(std::string_view linha) noexcept : total(SomenteNumeros(linha, buf)) {}
  std::string_view view() const noexcept { return {buf.data(), std::min(total, buf.size())}; }
  bool completo() const noexcept { return total == kDigitosLinha; }
};

// A barcode, or its body, of at most 44 digits.
struct Barra {
  std::array<char, kDigitosBarra> buf;
  std::size_t n = 0;

  void anexa(std::string_view digitos) noexcept {
    std::copy(digitos.begin(), digitos.end(), buf.data() + n);
    n += digitos.size();
  }
  std::string_view view() const noexcept { return {buf.data(), n}; }
};

// The barcode without its general digit.
Barra CorpoBarra(std::string_view digitos) noexcept {
  Barra corpo;
  for (const TrechoLinha& t : kLinha.barra) corpo.anexa(t.em(digitos));
  return corpo;
}

// The general digit goes in its place (or after every digit, for a line
// shorter than that).
Barra MontaBarra(const Barra& corpo, char geral) noexcept {
  const std::string_view c = corpo.view();
  const std::size_t antes = std::min(kLinha.digitoGeralBarra - 1, c.size());
  Barra barra;
  barra.anexa(c.substr(0, antes));
  barra.buf[barra.n++] = geral;
  barra.anexa(c.substr(antes));
  return barra;
}

Barra MontaBarra(std::string_view digitos) noexcept {
  const Barra corpo = CorpoBarra(digitos);
  return MontaBarra(corpo, Modulo11Boleto(corpo.view()));
}

// The typed digit at 1-based position p of a complete line.
char Em(std::string_view n, std::size_t p) noexcept { return n[p - 1]; }

bool DigitosConferem(std::string_view n, char d1, char d2, char d3, char geral) noexcept {
  const auto& dv = kLinha.digitosCampos;
  return d1 == Em(n, dv[0]) && d2 == Em(n, dv[1]) && d3 == Em(n, dv[2]) && geral == Em(n, kLinha.digitoGeral);
}

bool SoDigitos(std::string_view s, std::size_t n) noexcept {
  return s.size() == n && std::ranges::all_of(s, EhDigito);
}

std::size_t Largura(TrechoLinha t) noexcept { return t.ate - t.de + 1; }

// v written with leading zeros into positions t of `destino`.
void Coloca(std::string& destino, TrechoLinha t, std::int64_t v) noexcept {
  for (std::size_t p = t.ate; p >= t.de; --p, v /= 10) destino[p - 1] = IntCh(int(v % 10));
}

void Coloca(std::string& destino, TrechoLinha t, std::string_view digitos) noexcept {
  std::ranges::copy(digitos, destino.begin() + long(t.de - 1));
}

// Why the fields cannot make a slip; empty when they can. Sets the factor.
std::string Recusa(const PedidoBoleto& p, Date hoje, int& fator) {
  auto campo = [](std::string_view nome, std::string_view valor, std::string_view esperado) {
    return std::string(nome) + " '" + std::string(valor) + "': expected " + std::string(esperado);
  };
  if (!SoDigitos(p.Banco, Largura(kBarraBoleto.banco))) return campo("Banco", p.Banco, "3 digits");
  // A 44-digit barcode that begins with 8 is a collection code's.
  if (p.Banco.front() == '8')
    return campo("Banco", p.Banco,
                 "a code that does not begin with 8 (its barcode would read as a collection code)");
  if (!SoDigitos(p.Moeda, Largura(kBarraBoleto.moeda))) return campo("Moeda", p.Moeda, "1 digit");
  if (!SoDigitos(p.Livre, Largura(kBarraBoleto.livre)))
    return campo("Livre", p.Livre, "25 digits, the free field as the bank lays it out");
  if (p.Valor < 0) return "Valor negative: expected 0.00 to 99999999.99";
  if (p.Valor > kMaiorValorBoleto) return "Valor above 99999999.99, the largest amount a barcode holds";
  fator = 0;
  if (!p.Vencto) return {};
  const std::string vencto = FormatDateTime("yyyy-mm-dd", *p.Vencto);
  const std::optional<int> f = FatorDoVencto(*p.Vencto);
  if (!f) return "Vencto " + vencto + ": expected 2000-07-03 or later (factor 1000)";
  const Date lida = VenctoFator(*f, hoje);
  if (lida != *p.Vencto)
    return "Vencto " + vencto + ": its factor " + std::to_string(*f) + " would be read as " +
           FormatDateTime("yyyy-mm-dd", lida) + " on " + FormatDateTime("yyyy-mm-dd", hoje) +
           " (the factor repeats every 9000 days)";
  fator = *f;
  return {};
}

}  // namespace

char DigitoCampo(std::string_view linha, std::size_t i) noexcept {
  return Modulo10(kLinha.campos[i].em(linha));
}

char DVGeralBoleto(std::string_view digitos) noexcept { return Modulo11Boleto(CorpoBarra(digitos).view()); }

std::string GerarBarra(std::string_view linha) {
  return std::string(MontaBarra(Digitos(linha).view()).view());
}

std::string GerarBarra(std::string_view linha, std::int32_t limite) {
  return std::string(MontaBarra(SomenteNumeros(linha, limite)).view());
}

bool ValidaLinha1(std::string_view linha) noexcept {
  const Digitos d(linha);
  if (!d.completo()) return false;
  const std::string_view n = d.view();
  return DigitosConferem(n, DigitoCampo(n, 0), DigitoCampo(n, 1), DigitoCampo(n, 2), DVGeralBoleto(n));
}

std::int64_t GerarValor(std::string_view linha) noexcept {
  const Digitos d(linha);
  const std::string_view n = d.view();
  // Reais, then two digits of centavos, whichever of them the line has.
  const std::string_view valor = kLinha.valor.em(n);
  if (valor.empty()) return 0;
  constexpr std::size_t largura = kLinha.valor.ate - kLinha.valor.de + 1;
  std::int64_t centavos = Numero(valor);
  for (std::size_t i = std::max(valor.size(), largura - 2); i < largura; ++i) centavos *= 10;
  return centavos;
}

Date VenctoFator(int fator, Date hoje) noexcept {
  const sys_days base{kDataBaseBoleto};
  if (fator <= 0) return kDataBaseBoleto;
  if (fator < 1000) return Date{base + days{fator}};
  const sys_days ref{hoje};
  const sys_days inicio = ref - days{kJanelaAntes};
  const sys_days fim = ref + days{kJanelaDepois};
  sys_days data = kDataFator1000 + days{fator - 1000};
  if (data >= inicio) return Date{data};  // the first candidate: inside the window or, after it, the nearest
  const auto ciclos = ((inicio - data).count() + kCicloFator - 1) / kCicloFator;
  data += days{ciclos * kCicloFator};
  if (data <= fim) return Date{data};
  // In the gap between two windows: the nearer of the candidates around it.
  const sys_days anterior = data - days{kCicloFator};
  return Date{(ref - anterior) <= (data - ref) ? anterior : data};
}

std::optional<int> FatorDoVencto(Date vencto) noexcept {
  const auto dias = (sys_days{vencto} - kDataFator1000).count();
  if (dias < 0) return std::nullopt;
  return 1000 + int(dias % kCicloFator);
}

Date GerarVencto(std::string_view linha, Date hoje) noexcept {
  const Digitos d(linha);
  const std::string_view n = d.view();
  const std::string_view fator = kLinha.fator.em(n);
  return fator.empty() ? kDataBaseBoleto : VenctoFator(int(Numero(fator)), hoje);
}

void DecodificaBoleto(std::string_view linha, Date hoje, ResultadoBoleto& r) {
  const Digitos d(linha);
  if (!d.completo()) {
    r.Valido = false;
    r.Valor = 0;
    r.Vencto = kDataBaseBoleto;
    r.Digito1 = r.Digito2 = r.Digito3 = r.DVGeral = kTamanhoInvalido;
    r.CodigoBarra.clear();
    return;
  }
  const std::string_view n = d.view();
  const char d1 = DigitoCampo(n, 0), d2 = DigitoCampo(n, 1), d3 = DigitoCampo(n, 2);
  const Barra barra = MontaBarra(n);
  const char geral = barra.buf[kLinha.digitoGeralBarra - 1];
  r.Valido = DigitosConferem(n, d1, d2, d3, geral);
  r.Valor = r.Valido ? Numero(kLinha.valor.em(n)) : 0;
  r.Vencto = r.Valido ? VenctoFator(int(Numero(kLinha.fator.em(n))), hoje) : kDataBaseBoleto;
  r.Digito1 = UmDigito(d1);
  r.Digito2 = UmDigito(d2);
  r.Digito3 = UmDigito(d3);
  r.DVGeral = UmDigito(geral);
  r.CodigoBarra.assign(barra.view());
}

void BarraDaLinha(std::string_view linha, std::string& barra) {
  barra.assign(MontaBarra(CorpoBarra(linha), linha[kLinha.digitoGeral - 1]).view());
}

void LinhaDaBarra(std::string_view barra, std::string& linha) {
  linha.assign(kDigitosLinha, '0');
  for (const TrechoLinha& t : kLinha.barra)
    std::ranges::copy(NaBarra(t).em(barra), linha.begin() + long(t.de - 1));
  linha[kLinha.digitoGeral - 1] = barra[kLinha.digitoGeralBarra - 1];
  for (std::size_t i = 0; i < kLinha.campos.size(); ++i)
    linha[kLinha.digitosCampos[i] - 1] = DigitoCampo(linha, i);
}

// The barcode is written with a placeholder general digit, converted to the
// line, and the digit computed from the line goes into both.
BoletoGerado GerarBoleto(const PedidoBoleto& p, Date hoje) {
  BoletoGerado r;
  r.Motivo = Recusa(p, hoje, r.Fator);
  if (!r.Motivo.empty()) return r;
  std::string& b = r.CodigoBarra;
  b.assign(kDigitosBarra, '0');
  Coloca(b, kBarraBoleto.banco, p.Banco);
  Coloca(b, kBarraBoleto.moeda, p.Moeda);
  Coloca(b, kBarraBoleto.fator, r.Fator);
  Coloca(b, kBarraBoleto.valor, p.Valor);
  Coloca(b, kBarraBoleto.livre, p.Livre);
  LinhaDaBarra(b, r.Linha);
  r.DVGeral = DVGeralBoleto(r.Linha);
  b[kBarraBoleto.digitoGeral - 1] = r.Linha[kLinha.digitoGeral - 1] = r.DVGeral;
  return r;
}

ResultadoBoleto DecodificaBoleto(std::string_view linha, Date hoje) {
  ResultadoBoleto r;
  DecodificaBoleto(linha, hoje, r);
  return r;
}

}  // namespace kwx
