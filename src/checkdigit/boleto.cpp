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

  // Digits de..ate (1-based) of `digitos`, cut where they end.
  void anexa(std::string_view digitos, std::size_t de, std::size_t ate) noexcept {
    if (de > digitos.size()) return;
    const std::size_t len = std::min(ate, digitos.size()) - de + 1;
    std::copy_n(digitos.data() + de - 1, len, buf.data() + n);
    n += len;
  }
  std::string_view view() const noexcept { return {buf.data(), n}; }
};

// The barcode without its general digit: line 1-4, 34-47, 5-9, 11-20, 22-31.
Barra CorpoBarra(std::string_view digitos) noexcept {
  Barra corpo;
  corpo.anexa(digitos, 1, 4);
  corpo.anexa(digitos, 34, 47);
  corpo.anexa(digitos, 5, 9);
  corpo.anexa(digitos, 11, 20);
  corpo.anexa(digitos, 22, 31);
  return corpo;
}

// The general digit goes after the first four digits (or after all of them,
// for a line shorter than that).
Barra MontaBarra(std::string_view digitos) noexcept {
  const Barra corpo = CorpoBarra(digitos);
  const std::string_view c = corpo.view();
  const std::size_t antes = std::min<std::size_t>(4, c.size());
  Barra barra;
  barra.anexa(c, 1, antes);
  barra.buf[barra.n++] = Modulo11Boleto(c);
  barra.anexa(c, antes + 1, c.size());
  return barra;
}

std::int64_t Numero(std::string_view digitos) noexcept {
  std::int64_t v = 0;
  for (char c : digitos) v = v * 10 + ChInt(c);
  return v;
}

bool DigitosConferem(std::string_view n, char d1, char d2, char d3, char geral) noexcept {
  return d1 == n[9] && d2 == n[20] && d3 == n[31] && geral == n[32];
}

}  // namespace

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
  return DigitosConferem(n, Modulo10(n.substr(0, 9)), Modulo10(n.substr(10, 10)), Modulo10(n.substr(21, 10)),
                         DVGeralBoleto(n));
}

std::int64_t GerarValor(std::string_view linha) noexcept {
  const std::string_view n = Digitos(linha).view();
  if (n.size() <= 37) return 0;
  // Digits 38-45 are reais and 46-47 centavos, whichever of them the line has.
  const std::string_view valor = n.substr(37, 10);
  std::int64_t centavos = Numero(valor);
  for (std::size_t i = std::max<std::size_t>(valor.size(), 8); i < 10; ++i) centavos *= 10;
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

Date GerarVencto(std::string_view linha, Date hoje) noexcept {
  const std::string_view n = Digitos(linha).view();
  return n.size() > 33 ? VenctoFator(int(Numero(n.substr(33, 4))), hoje) : kDataBaseBoleto;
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
  const char d1 = Modulo10(n.substr(0, 9));
  const char d2 = Modulo10(n.substr(10, 10));
  const char d3 = Modulo10(n.substr(21, 10));
  const Barra barra = MontaBarra(n);
  const char geral = barra.buf[4];
  r.Valido = DigitosConferem(n, d1, d2, d3, geral);
  r.Valor = r.Valido ? Numero(n.substr(37, 10)) : 0;
  r.Vencto = r.Valido ? VenctoFator(int(Numero(n.substr(33, 4))), hoje) : kDataBaseBoleto;
  r.Digito1 = UmDigito(d1);
  r.Digito2 = UmDigito(d2);
  r.Digito3 = UmDigito(d3);
  r.DVGeral = UmDigito(geral);
  r.CodigoBarra.assign(barra.view());
}

ResultadoBoleto DecodificaBoleto(std::string_view linha, Date hoje) {
  ResultadoBoleto r;
  DecodificaBoleto(linha, hoje, r);
  return r;
}

}  // namespace kwx
