// Amount in words. The integer part is split into groups of three digits
// (billions, millions, thousands, units) and the cents form a last group;
// each group is written from the word table below and joined by "E " where
// Portuguese joins them.
#include "text/extenso.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "package/convert.h"

namespace kwx {
namespace {

// The word table. Every word but the two cents words ends in one blank.
constexpr std::array<std::string_view, 9> kUnidades{"UM ",   "DOIS ", "TRES ", "QUATRO ", "CINCO ",
                                                    "SEIS ", "SETE ", "OITO ", "NOVE "};
// Tens 10 to 90; "DEZ " is never reached, a tens digit 1 goes through kDez.
constexpr std::array<std::string_view, 9> kDezenas{
    "DEZ ", "VINTE ", "TRINTA ", "QUARENTA ", "CINQUENTA ", "SESSENTA ", "SETENTA ", "OITENTA ", "NOVENTA "};
constexpr std::array<std::string_view, 10> kDez{
    "DEZ ",    "ONZE ",      "DOZE ",      "TREZE ",   "QUATORZE ",   // 10
    "QUINZE ", "DEZESSEIS ", "DEZESSETE ", "DEZOITO ", "DEZENOVE "};  // 15
constexpr std::array<std::string_view, 9> kCentenas{
    "CENTO ",      "DUZENTOS ",   "TREZENTOS ",  "QUATROCENTOS ", "QUINHENTOS ",  // 100
    "SEISCENTOS ", "SETECENTOS ", "OITOCENTOS ", "NOVECENTOS "};                  // 600
// Singular (the group is 1) and plural.
constexpr std::array<std::string_view, 2> kBilhoes{"BILHAO ", "BILHOES "};
constexpr std::array<std::string_view, 2> kMilhoes{"MILHAO ", "MILHOES "};
constexpr std::array<std::string_view, 2> kCentavos{"CENTAVO", "CENTAVOS"};
constexpr std::string_view kCem = "CEM ";
constexpr std::string_view kMil = "MIL ";
constexpr std::string_view kDe = "DE ";
constexpr std::string_view kE = "E ";
constexpr std::string_view kECentavos = " E ";

constexpr std::int64_t kBilhao = 1'000'000'000;

// The words of a group of three digits, 1 to 999, without its suffix.
void appendGroup(std::string& s, int group) {
  const int h = group / 100, tu = group % 100, t = tu / 10, u = tu % 10;
  if (h != 0) s += (h == 1 && tu == 0) ? kCem : kCentenas[h - 1];
  if (t == 1) {
    if (h != 0) s += kE;
    s += kDez[tu - 10];
    return;
  }
  if (t >= 2) {
    if (h != 0) s += kE;
    s += kDezenas[t - 1];
  }
  if (u != 0) {
    if (h != 0 || t != 0) s += kE;
    s += kUnidades[u - 1];
  }
}

// The cents group; " E " joins it to an integer part written before it.
void appendCents(std::string& s, int cents, bool afterInteger) {
  if (cents == 0) return;
  if (afterInteger) s += kECentavos;
  appendGroup(s, cents);
  s += kCentavos[cents != 1];
}

// An integer part below one billion, its currency name and the cents.
// forcePlural writes the plural name also for an integer part of 1.
void appendBelowBillion(std::string& s, std::int64_t integer, int cents, bool forcePlural,
                        std::string_view singular, std::string_view plural) {
  const int m = int(integer / 1'000'000), k = int(integer / 1000 % 1000), u = int(integer % 1000);
  if (m != 0) {
    appendGroup(s, m);
    s += kMilhoes[m != 1];
    // "UM MILHAO E UM REAIS", "DOIS MILHOES E QUINHENTOS MIL REAIS", but
    // "DOIS MILHOES QUINHENTOS MIL E CEM REAIS".
    if ((k != 0 || u != 0) && (k <= 100 || (k % 100 == 0 && u == 0))) s += kE;
  }
  if (k != 0) {
    appendGroup(s, k);
    s += kMil;
    if (u != 0) s += kE;
  }
  if (u != 0) {
    appendGroup(s, u);
    s += (integer < 2 && !forcePlural) ? singular : plural;
  } else if (m != 0 && k == 0) {
    s += kDe;
    s += plural;
  } else if (m != 0 || k != 0) {
    s += plural;
  }
  appendCents(s, cents, integer > 0);
}

// True when exactly one group of three digits of `integer` is non-zero and
// that group is at most 100 or a multiple of 100: then "E " joins it to the
// billions ("UM BILHAO E CINCO REAIS", "... E QUINHENTOS MILHOES ...").
bool joinsBillions(std::int64_t integer) {
  int nonZero = 0, group = 0;
  for (std::int64_t rest = integer; rest != 0; rest /= 1000)
    if (rest % 1000 != 0) ++nonZero, group = int(rest % 1000);
  return nonZero == 1 && (group <= 100 || group % 100 == 0);
}

}  // namespace

void AppendExtenso(std::string& out, std::int64_t cents, std::string_view moedaSingular,
                   std::string_view moedaPlural) {
  if (cents < -kExtensoMaxCents || cents > kExtensoMaxCents) return;
  const std::int64_t amount = cents < 0 ? -cents : cents;
  const std::int64_t integer = amount / 100;
  const int fraction = int(amount % 100);
  const int billions = int(integer / kBilhao);
  const std::int64_t rest = integer % kBilhao;
  if (billions == 0) return appendBelowBillion(out, integer, fraction, false, moedaSingular, moedaPlural);

  appendGroup(out, billions);
  out += kBilhoes[billions != 1];
  if (rest == 0) {
    out += kDe;
    out += moedaPlural;
    return appendCents(out, fraction, true);
  }
  if (joinsBillions(rest)) out += kE;
  appendBelowBillion(out, rest, fraction, true, moedaSingular, moedaPlural);
}

std::string Extenso(std::int64_t cents, std::string_view moedaSingular, std::string_view moedaPlural) {
  std::string s;
  AppendExtenso(s, cents, moedaSingular, moedaPlural);
  return s;
}

namespace {

// Rounds a read number to cents, half away from zero.
Cents toCents(const NumeroDigitado& n) {
  // Digits past the range stop counting: the amount is out of range anyway.
  std::int64_t units = 0;
  for (char c : n.inteiro)
    if (c != n.milhar && units <= kExtensoMaxCents) units = units * 10 + (c - '0');
  const std::string_view fraction = n.fracao;
  int hundredths = 0;
  for (size_t i = 0; i < 2; ++i) hundredths = hundredths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  if (fraction.size() > 2 && fraction[2] >= '5') ++hundredths;

  const std::int64_t total = units * 100 + hundredths;
  if (total > kExtensoMaxCents) return {0, Cents::kOutOfRange};
  return {n.negativo ? -total : total, Cents::kOk, int(fraction.size())};
}

}  // namespace

Cents CentsFromText(std::string_view text) {
  const std::optional<NumeroDigitado> n = LeNumeroDigitado(text);
  return n ? toCents(*n) : Cents{};
}

Cents CentsFromDouble(double value) {
  if (std::isnan(value)) return {};
  if (!(std::fabs(value) < 1e12)) return {0, Cents::kOutOfRange};
  // Fixed notation of the shortest text that reads back as the value; the
  // longest (a subnormal) has about 330 characters.
  char buf[512];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc{}) return {0, Cents::kOutOfRange};
  const std::optional<NumeroDigitado> n = LeNumero(std::string_view(buf, size_t(end - buf)), '.', 0);
  return n ? toCents(*n) : Cents{};
}

}  // namespace kwx
