// Check digits of the calculator's kinds.
#include "checkdigit/documents.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <span>

#include "checkdigit/boleto.h"
#include "checkdigit/chave.h"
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

// RJ (cad_RJ): weights 2,7,6,5,4,3,2 over 7 digits, r < 2 → 0.
bool RegraIERJ(std::string_view d, std::int64_t L, ResultadoDV& r) {
  r.Dv1 = Modulo11IERJ(Trecho(d, 1, L - 1));
  return true;
}

// SP (cad_SP): commercial, 12 digits, D1 (9th) over the first eight and D2
// (12th) over the first eleven; rural, P and 12 digits, D (10th character)
// over the eight digits after P, by the commercial D1's weights.
bool RegraIESP(std::string_view d, std::int64_t L, ResultadoDV& r) {
  if (!d.empty() && d.front() == 'P') {
    r.Dv1 = Modulo11IESP(d.substr(1, 8));
    return true;
  }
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

// State registrations. Each rule is the state's published one (SINTEGRA's
// "roteiro de crítica", sintegra.gov.br/Cad_Estados/cad_UF.html, or the
// SEFAZ page named); weights are written from the left, as the states write
// them. Callers pass a number of the form's length, so the tables never read
// past it.

// Sum of the digits of `d` times `pesos`, from the left.
int Soma(std::string_view d, std::span<const int> pesos) noexcept {
  int soma = 0;
  for (std::size_t i = 0; i < pesos.size(); ++i) soma += ChInt(d[i]) * pesos[i];
  return soma;
}

// 11 − (sum mod 11), remainders 0 and 1 giving 0 (the states that write "11 −
// r, 10 and 11 give 0" mean the same digit).
char Onze(int soma) noexcept {
  const int r = soma % 11;
  return r < 2 ? '0' : IntCh(11 - r);
}

// 11 − (sum mod 11), less 10 when that is 10 or more: remainder 0 gives 1,
// remainder 1 gives 0.
char OnzeMenosDez(int soma) noexcept {
  const int v = 11 - soma % 11;
  return IntCh(v >= 10 ? v - 10 : v);
}

// (sum × 10) mod 11, 10 giving 0.
char DezVezes(int soma) noexcept {
  const int r = soma * 10 % 11;
  return r == 10 ? '0' : IntCh(r);
}

// A body and its first check digit, for a second digit computed over both.
struct ComDigito {
  std::array<char, 16> c{};
  std::size_t n = 0;
  ComDigito(std::string_view corpo, char dv) noexcept : n(corpo.size() + 1) {
    std::copy(corpo.begin(), corpo.end(), c.begin());
    c[corpo.size()] = dv;
  }
  operator std::string_view() const noexcept { return {c.data(), n}; }
};

constexpr std::array kPesos9a2 = {9, 8, 7, 6, 5, 4, 3, 2};

// Weights 9…2 over the first eight digits, 11 − r.
bool NoveADois(std::string_view d, ResultadoDV& r) noexcept {
  r.Dv1 = Onze(Soma(d, kPesos9a2));
  return true;
}

// AC (cad_AC) and DF (cad_DF): DV1 weights 4,3,2,9…2 over 11 digits, DV2
// 5,4,3,2,9…2 over 12; 11 − r.
bool AcreDF(std::string_view d, ResultadoDV& r) noexcept {
  static constexpr std::array p1 = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr std::array p2 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  r.Dv1 = Onze(Soma(d, p1));
  r.Dv2 = Onze(Soma(ComDigito(d.substr(0, 11), r.Dv1), p2));
  return true;
}
bool RegraIEAC(std::string_view d, std::int64_t, ResultadoDV& r) { return AcreDF(d, r); }
bool RegraIEDF(std::string_view d, std::int64_t, ResultadoDV& r) { return AcreDF(d, r); }

// AL (cad_AL): weights 9…2; (sum × 10) mod 11, 10 → 0.
bool RegraIEAL(std::string_view d, std::int64_t, ResultadoDV& r) {
  r.Dv1 = DezVezes(Soma(d, kPesos9a2));
  return true;
}

// AP (cad_AP): p and d by the first eight digits (03000001–03017000: 5, 0;
// 03017001–03019022: 9, 1; otherwise 0, 0); DV = 11 − ((p + sum of 9…2) mod
// 11), 10 → 0, 11 → d.
bool RegraIEAP(std::string_view d, std::int64_t, ResultadoDV& r) {
  const std::int64_t n = Numero(d.substr(0, 8));
  const int p = n >= 3000001 && n <= 3017000 ? 5 : n >= 3017001 && n <= 3019022 ? 9 : 0;
  const char dd = p == 9 ? '1' : '0';
  const int v = 11 - (p + Soma(d, kPesos9a2)) % 11;
  r.Dv1 = v == 10 ? '0' : v == 11 ? dd : IntCh(v);
  return true;
}

// AM (cad_AM): weights 9…2; a sum below 11 gives 11 − sum (0 for 0), else 11 −
// r. That is the plain rule for every sum the weights can make (2 to 10 are
// their own remainders; 1 cannot be made).
bool RegraIEAM(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// BA (SEFAZ-BA, "Fórmula de cálculo dos dígitos verificadores"): the last
// digit first, weights 7…2 (8 digits) or 8…2 (9 digits) over the body; then
// the first, weights 8…2 or 9…2 over the body and the last digit. Modulus 10
// (10 − r, r 0 → 0) when the first digit (8 digits) or the second (9 digits)
// is 0–5 or 8, else modulus 11 (11 − r).
bool RegraIEBA(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {9, 8, 7, 6, 5, 4, 3, 2};
  const std::size_t corpo = d.size() - 2;
  const char seletor = d[d.size() == 8 ? 0 : 1];
  const bool dez = (seletor >= '0' && seletor <= '5') || seletor == '8';
  const auto digito = [dez](int soma) { return dez ? IntCh((10 - soma % 10) % 10) : Onze(soma); };
  const std::span pesos(p);
  r.Dv2 = digito(Soma(d, pesos.last(corpo)));
  r.Dv1 = digito(Soma(ComDigito(d.substr(0, corpo), r.Dv2), pesos.last(corpo + 1)));
  return true;
}

// CE (cad_CE): weights 9…2, 11 − r.
bool RegraIECE(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// ES (cad_ES): weights 9…2, r < 2 → 0.
bool RegraIEES(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// GO (cad_GO): weights 9…2, r < 2 → 0, except that remainder 1 gives 1 for the
// bodies 10103105–10119997, and 11094402 takes 0 or 1.
bool RegraIEGO(std::string_view d, std::int64_t, ResultadoDV& r) {
  const std::int64_t n = Numero(d.substr(0, 8));
  const int resto = Soma(d, kPesos9a2) % 11;
  r.Dv1 = Onze(resto);
  if (resto == 1 && n >= 10103105 && n <= 10119997) r.Dv1 = '1';
  if (n == 11094402 && (d[8] == '0' || d[8] == '1')) r.Dv1 = d[8];
  return true;
}

// MA (cad_MA): weights 9…2, r < 2 → 0.
bool RegraIEMA(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// MT (cad_MT): weights 3,2,9…2 over ten digits, r < 2 → 0; a 9-digit number is
// the same left-padded with zeros, which weigh nothing.
bool RegraIEMT(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  r.Dv1 = Onze(Soma(d, std::span(p).last(d.size() - 1)));
  return true;
}

// MS (cad_MS): weights 9…2; r 0 → 0, else 11 − r, over 9 → 0: the plain rule.
bool RegraIEMS(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// MG (cad_MG): DV1: a 0 inserted after the municipality's three digits,
// weights 1,2,1,2… from the left, the digits of the products added, DV1 = the
// next multiple of ten less that sum; DV2: weights 3,2,11…2 over the first
// eleven digits and DV1, 11 − r.
bool RegraIEMG(std::string_view d, std::int64_t, ResultadoDV& r) {
  int soma = 0;
  for (std::size_t i = 0; i < 11; ++i) {
    const int produto =
        ChInt(d[i]) * (i < 3 ? 1 + int(i % 2) : 2 - int(i % 2));  // the inserted 0 shifts them
    soma += produto / 10 + produto % 10;
  }
  r.Dv1 = IntCh((10 - soma % 10) % 10);
  static constexpr std::array p2 = {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  r.Dv2 = Onze(Soma(ComDigito(d.substr(0, 11), r.Dv1), p2));
  return true;
}

// PA (cad_PA): weights 9…2, 11 − r.
bool RegraIEPA(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// PB (cad_PB): weights 9…2, 11 − r.
bool RegraIEPB(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// PR (cad_PR): DV1 weights 3,2,7…2 over 8 digits, DV2 4,3,2,7…2 over 9; r < 2 → 0.
bool RegraIEPR(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p1 = {3, 2, 7, 6, 5, 4, 3, 2};
  static constexpr std::array p2 = {4, 3, 2, 7, 6, 5, 4, 3, 2};
  r.Dv1 = Onze(Soma(d, p1));
  r.Dv2 = Onze(Soma(ComDigito(d.substr(0, 8), r.Dv1), p2));
  return true;
}

// PE (cad_PE): eFisco, 9 digits: DV1 weights 8…2 over 7, DV2 9…2 over 8, r < 2
// → 0. CACEPE, 14 digits: weights 5,4,3,2,1,9…2 over 13; 11 − r, less 10 when
// over 9.
bool RegraIEPE(std::string_view d, std::int64_t, ResultadoDV& r) {
  if (d.size() == 14) {
    static constexpr std::array p = {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2};
    r.Dv1 = OnzeMenosDez(Soma(d, p));
    return true;
  }
  r.Dv1 = Onze(Soma(d, std::span(kPesos9a2).last(7)));
  r.Dv2 = Onze(Soma(ComDigito(d.substr(0, 7), r.Dv1), kPesos9a2));
  return true;
}

// PI (cad_PI): weights 9…2, 11 − r.
bool RegraIEPI(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// RN (cad_RN): weights 9…2 (9 digits) or 10…2 (10 digits); (sum × 10) mod 11,
// 10 → 0.
bool RegraIERN(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  r.Dv1 = DezVezes(Soma(d, std::span(p).last(d.size() - 1)));
  return true;
}

// RS (cad_RS): weights 2,9…2 over 9 digits, r < 2 → 0.
bool RegraIERS(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {2, 9, 8, 7, 6, 5, 4, 3, 2};
  r.Dv1 = Onze(Soma(d, p));
  return true;
}

// RO (cad_RO): since 2000, 14 digits, weights 6,5,4,3,2,9…2 over 13; before,
// 9 digits, weights 6…2 over the five company digits after the municipality's
// three. 11 − r, less 10 when 10 or more.
bool RegraIERO(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  r.Dv1 = OnzeMenosDez(d.size() == 14 ? Soma(d, p) : Soma(d.substr(3), std::span(p).first(5)));
  return true;
}

// RR (cad_RR): weights 1…8 over 8 digits; the sum mod 9.
bool RegraIERR(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {1, 2, 3, 4, 5, 6, 7, 8};
  r.Dv1 = IntCh(Soma(d, p) % 9);
  return true;
}

// SC (cad_SC): weights 9…2, 11 − r.
bool RegraIESC(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// SE (cad_SE): weights 9…2, 11 − r.
bool RegraIESE(std::string_view d, std::int64_t, ResultadoDV& r) { return NoveADois(d, r); }

// TO (cad_TO): 11 digits, of which the 3rd and 4th (01, 02, 03 or 99) are
// left out: weights 9…2 over the other eight; or 9 digits, weights 9…2. r < 2 → 0.
bool RegraIETO(std::string_view d, std::int64_t, ResultadoDV& r) {
  if (d.size() == 11) {
    const std::array<char, 8> corpo = {d[0], d[1], d[4], d[5], d[6], d[7], d[8], d[9]};
    r.Dv1 = Onze(Soma({corpo.data(), corpo.size()}, kPesos9a2));
    return true;
  }
  return NoveADois(d, r);
}

// The documents after the state registrations (DESIGN D14), each by its
// issuer's published rule.

// CNH (DENATRAN): DV1 = (9 digits × 9…1) mod 11, 10 giving 0 and a discount of
// 2; DV2 = (9 digits × 1…9) mod 11 less the discount, plus 11 when negative,
// 10 giving 0. Eleven equal digits are no CNH.
bool RegraCNH(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p1 = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  static constexpr std::array p2 = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const int r1 = Soma(d, p1) % 11;
  const int desconto = r1 == 10 ? 2 : 0;
  int r2 = Soma(d, p2) % 11 - desconto;
  if (r2 < 0) r2 += 11;
  r.Dv1 = r1 == 10 ? '0' : IntCh(r1);
  r.Dv2 = r2 == 10 ? '0' : IntCh(r2);
  return d.find_first_not_of(d.front()) != std::string_view::npos;
}

// RENAVAM (DENATRAN): weights 3,2,9…2 over ten digits; (sum × 10) mod 11, 10
// → 0. A 9-digit legacy number is the same left-padded with zeros.
bool RegraRENAVAM(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  r.Dv1 = DezVezes(Soma(d, std::span(p).last(d.size() - 1)));
  return true;
}

// Título de eleitor (TSE): DV1 = (8 digits × 2…9) mod 11; DV2 = (state code ×
// 7, 8 and DV1 × 9) mod 11; a remainder 10 gives 0, and for SP (01) and MG (02)
// a remainder 0 gives 1.
bool RegraTitulo(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {2, 3, 4, 5, 6, 7, 8, 9};
  const bool spmg = d[8] == '0' && (d[9] == '1' || d[9] == '2');
  const auto digito = [spmg](int resto) { return resto == 10 ? 0 : resto == 0 && spmg ? 1 : resto; };
  const int dv1 = digito(Soma(d, p) % 11);
  r.Dv1 = IntCh(dv1);
  r.Dv2 = IntCh(digito((ChInt(d[8]) * 7 + ChInt(d[9]) * 8 + dv1 * 9) % 11));
  return true;
}

// CNS (Ministério da Saúde). Definitive, first digit 1 or 2: the 11 digits ×
// 15…5, DV = 11 − r (11 → 0), written after 000; when it is 10, 001 and the
// DV of the sum plus 2. Provisional, 7, 8 or 9: the 15 digits × 15…1 add to a
// multiple of 11, so the last digit is the one that completes the sum (Dv1 to
// Dv3 repeat the digits before it); when no digit does, the number is invalid.
bool RegraCNS(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  if (d[0] == '1' || d[0] == '2') {
    const int soma = Soma(d, std::span(p).first(11));
    const int dv = (11 - soma % 11) % 11;
    r.Dv3 = dv == 10 ? '1' : '0';
    r.Dv4 = IntCh(dv == 10 ? (11 - (soma + 2) % 11) % 11 : dv);
    return true;
  }
  r.Dv1 = d[11];
  r.Dv2 = d[12];
  r.Dv3 = d[13];
  const int falta = (11 - Soma(d, p) % 11) % 11;
  r.Dv4 = falta == 10 ? '0' : IntCh(falta);
  return falta != 10;
}

// CAEPF (Receita Federal): DV1 = (12 digits × 6,7,8,9,2…9) mod 11; DV2 = (12
// digits and DV1 before 10 → 0, × 5,6,7,8,9,2…9) mod 11; each 10 → 0. The two
// digits written are (10 × DV1 + DV2 + 12) mod 100.
bool RegraCAEPF(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  const int r1 = Soma(d, std::span(p).last(12)) % 11;
  const int r2 = (Soma(d, std::span(p).first(12)) + r1 * 9) % 11;
  const int par = (10 * (r1 % 10) + r2 % 10 + 12) % 100;
  r.Dv1 = IntCh(par / 10);
  r.Dv2 = IntCh(par % 10);
  return true;
}

// CEI and CNO (Receita Federal): weights 7,4,1,8,5,2,1,6,3,7,4 over 11 digits;
// DV = (10 − (tens + units of the sum) mod 10) mod 10.
bool RegraCEI(std::string_view d, std::int64_t, ResultadoDV& r) {
  static constexpr std::array p = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
  const int soma = Soma(d, p);
  r.Dv1 = IntCh((10 - (soma / 10 % 10 + soma % 10) % 10) % 10);
  return true;
}

// CEP and vehicle plates carry no check digit: the form is the whole test.
bool RegraFormato(std::string_view, std::int64_t, ResultadoDV&) { return true; }

// Access key: the digit over the first 43 positions; the key's own rules
// (state, month, model, emission type) are a test of the rule's own.
bool RegraNFe(std::string_view d, std::int64_t L, ResultadoDV& r) {
  r.Dv1 = DVChave(Trecho(d, 1, L - 1));
  return LeChave(d).Valido;
}

#define KWX_LINHA_DV(nome, chave, tamanho, filtro, regra, cartao, descricao, ...) \
  TipoDV{T::nome, #nome,  chave,     tamanho,         FiltroDV::filtro,           \
         regra,   cartao, descricao, {{__VA_ARGS__}}, std::initializer_list<FormaDV>{__VA_ARGS__}.size()},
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
    case FiltroDV::ChaveAcesso:
      SomenteAlfanumericos(
          valor, tamanho < 1 ? tamanho : std::int32_t(std::min<std::int64_t>(tamanho + 1LL, INT32_MAX)),
          destino);
      return;
    case FiltroDV::Inscricao:
    case FiltroDV::InscricaoRural:
    case FiltroDV::Placa: {
      const std::int32_t limite =
          tamanho < 1 ? tamanho : std::int32_t(std::min<std::int64_t>(tamanho + 1LL, INT32_MAX));
      if (t.filtro == FiltroDV::Placa)
        SomenteAlfanumericos(valor, limite, destino);
      else
        SomenteNumeros(valor, limite, destino);
      if (t.filtro == FiltroDV::InscricaoRural && tamanho >= 1) {
        const auto c = std::find_if(valor.begin(), valor.end(), [](char c) {
          return EhDigito(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        });
        if (c != valor.end() && (*c | 0x20) == 'p') destino.insert(destino.begin(), 'P');
      }
      return;
    }
  }
}

// A mask holding 'A' is its form's pattern: letters at its 'A's, digits at its '9's.
bool SegueOPadrao(std::string_view mascara, std::string_view d) noexcept {
  if (mascara.find('A') == std::string_view::npos) return true;
  std::size_t i = 0;
  for (char m : mascara) {
    if (m != 'A' && m != '9') continue;
    if (i >= d.size() || (m == 'A') == EhDigito(d[i])) return false;
    ++i;
  }
  return true;
}

// Whether the kept characters begin with SP's rural P (a plate's P is a letter
// of the plate).
bool ComP(const TipoDV& t, std::string_view d) noexcept {
  return t.filtro == FiltroDV::InscricaoRural && !d.empty() && d.front() == 'P';
}

const FormaDV* FormaDe(const TipoDV& t, std::string_view d, std::int32_t tamanho) noexcept {
  for (std::size_t k = 0; k < t.quantasFormas; ++k) {
    const FormaDV& f = t.formas[k];
    if (f.tamanho == 0) return &f;
    const bool comLetra = ComP(t, d);
    if (std::int64_t(d.size()) == f.tamanho && comLetra == (f.letra != '\0') &&
        f.tamanho - (f.letra != '\0') <= tamanho && SegueOPadrao(f.mascara, d))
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

// The code a form carries: its one or two digits at its 1-based position; -1
// where there are none.
int CodigoEm(std::string_view d, const CodigosDV& c) noexcept {
  if (c.posicao < 1 || c.posicao + c.largura - 1u > d.size()) return -1;
  int codigo = 0;
  for (std::size_t i = c.posicao - 1u; i < c.posicao - 1u + c.largura; ++i) {
    if (!EhDigito(d[i])) return -1;
    codigo = codigo * 10 + ChInt(d[i]);
  }
  return codigo;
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
  if (f->codigos.posicao && !f->codigos.aceita(CodigoEm(d, f->codigos))) return;
  const PosicoesDV pos = Posicoes(*f, L);
  const char dv[4] = {r.Dv1, r.Dv2, r.Dv3, r.Dv4};
  r.Valido = true;
  for (std::size_t k = 0; k < pos.quantos; ++k) r.Valido = r.Valido && dv[k] == Em(d, pos.posicao[k]);
}

namespace {

// "9 or 14", "12 or P and 12": the digit counts of the kind's forms.
std::string Formas(const TipoDV& t) {
  std::string s;
  for (std::size_t k = 0; k < t.quantasFormas; ++k) {
    const FormaDV& f = t.formas[k];
    if (k && f.tamanho == t.formas[k - 1].tamanho && f.letra == t.formas[k - 1].letra) continue;
    if (k) s += " or ";
    if (f.letra) s += std::string(1, f.letra) + " and ";
    s += std::to_string(f.tamanho - (f.letra != '\0'));
  }
  return s;
}

// Why a number of the right form fails a test of its rule's own.
std::string MotivoDaRegra(TdvTipo tipo) {
  switch (tipo) {
    case T::dvCNH:
      return "11 equal digits are no CNH";
    case T::dvCNS:
      return "no last digit makes the weighted sum a multiple of 11";
    default:
      return "refused by the rule";
  }
}

// A plate's shapes, for the reason given when a text fits none.
std::string Padroes(const TipoDV& t) {
  std::string s;
  for (std::size_t k = 0; k < t.quantasFormas; ++k) s += (k ? " or " : "") + std::string(t.formas[k].mascara);
  return s;
}

// The reason of a kind read whole: its digit count (a plate's shape), its
// prefix or type code, a test of the rule's own, then each check digit that
// differs, with its position.
std::string MotivoInscricao(const TipoDV& t, const ResultadoDV& r) {
  const std::string_view d = r.Dados;
  const std::size_t digitos = d.size() - ComP(t, d);
  const FormaDV* f = FormaDe(t, d, r.Tamanho);
  const bool placa = t.filtro == FiltroDV::Placa;
  if (!f && placa && std::int64_t(d.size()) == t.tamanho)
    return std::string(d) + " is no plate: expected " + Padroes(t) + " (A a letter, 9 a digit)";
  if (!f) {
    const std::string quantos = digitos == 0                        ? std::string("no")
                                : std::int64_t(digitos) > r.Tamanho ? "more than " + std::to_string(r.Tamanho)
                                                                    : std::to_string(digitos);
    return quantos + (placa ? " characters, expected " : " digits, expected ") + Formas(t);
  }
  const CodigosDV& c = f->codigos;
  if (c.posicao && !c.aceita(CodigoEm(d, c))) {
    const std::string achado(d.substr(c.posicao - 1, c.largura));
    return (c.posicao == 1 ? "unknown prefix " + achado
                           : "digits " + std::to_string(c.posicao) + "-" + std::to_string(c.posicao + 1) +
                                 " are " + achado) +
           ", expected " + std::string(c.texto);
  }
  ResultadoDV refeito;
  if (!t.regra(d, f->tamanho, refeito)) return MotivoDaRegra(t.tipo);
  const PosicoesDV pos = Posicoes(*f, f->tamanho);
  const char dv[4] = {r.Dv1, r.Dv2, r.Dv3, r.Dv4};
  std::string onde, achados, esperados;
  for (std::size_t k = 0; k < pos.quantos; ++k) {
    const char c = Em(d, pos.posicao[k]);
    if (c == dv[k]) continue;
    onde += (onde.empty() ? "" : " and ") + std::to_string(pos.posicao[k]);
    achados += c;
    esperados += dv[k];
  }
  const bool um = achados.size() == 1;
  return (um ? "check digit at position " : "check digits at positions ") + onde + (um ? " is " : " are ") +
         achados + ", expected " + esperados;
}

}  // namespace

std::string MotivoDV(TdvTipo tipo, const ResultadoDV& r) {
  if (r.Valido) return {};
  if (InfoTipoDV(tipo).filtro == FiltroDV::ChaveAcesso) {
    std::string motivo = LeChave(r.Dados).Motivo;
    // A whole key held with a Tamanho the application made shorter.
    return motivo.empty()
               ? std::to_string(r.Dados.size()) + " characters, expected " + std::to_string(r.Tamanho)
               : motivo;
  }
  if (LidoInteiro(InfoTipoDV(tipo).filtro)) return MotivoInscricao(InfoTipoDV(tipo), r);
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

std::string FormataDV(TdvTipo tipo, std::string_view valor) {
  const ResultadoDV r = CalculaDV(tipo, valor);
  const FormaDV* f = FormaDoDV(tipo, r);
  if (!f || f->mascara.empty()) return r.Dados;
  std::string s;
  std::size_t i = 0;
  for (char m : f->mascara) {
    if (m != '9' && m != 'P' && m != 'A') {
      s += m;
    } else if (i < r.Dados.size()) {
      s += r.Dados[i++];
    }
  }
  return s;
}

namespace {

// splitmix64: a small, well-mixed generator for test numbers.
std::uint64_t Proximo(std::uint64_t& x) noexcept {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

}  // namespace

std::string GeraDV(TdvTipo tipo, std::size_t forma, std::uint64_t semente) {
  const TipoDV& t = InfoTipoDV(tipo);
  if (forma >= t.quantasFormas) return {};
  const FormaDV& f = t.formas[forma];
  const std::size_t n = std::size_t(f.tamanho ? f.tamanho : t.tamanho);
  // Random digits, the form's letter and an accepted code, then the check
  // digits written in (twice, for rules that read an earlier check digit as
  // typed); a body no digit can make valid is drawn again.
  std::string d(n, '0');
  ResultadoDV r;
  for (int tentativa = 0; tentativa < 10000; ++tentativa) {
    for (char& c : d) c = IntCh(int(Proximo(semente) % 10));
    std::size_t i = 0;
    for (char m : f.mascara) {
      if (m == 'A') d[i] = char('A' + Proximo(semente) % 26);
      i += m == '9' || m == 'A';
    }
    if (f.letra) d[0] = f.letra;
    if (t.prefixoCartao) d[0] = t.prefixoCartao;
    if (f.codigos.posicao) {
      int codigo;
      do codigo = int(Proximo(semente) % 100);
      while (!f.codigos.aceita(codigo));
      for (std::size_t k = f.codigos.largura; k-- > 0; codigo /= 10)
        d[f.codigos.posicao - 1 + k] = IntCh(codigo % 10);
    }
    for (int passo = 0; passo < 2; ++passo) {
      CalculaDV(tipo, d, t.tamanho, r);
      const PosicoesDV pos = PosicoesDosDV(tipo, r);
      const char dv[4] = {r.Dv1, r.Dv2, r.Dv3, r.Dv4};
      for (std::size_t k = 0; k < pos.quantos; ++k) d[std::size_t(pos.posicao[k] - 1)] = dv[k];
    }
    if (CalculaDV(tipo, d, t.tamanho).Valido) return d;
  }
  return {};
}

std::string PlacaMercosul(std::string_view placa) {
  const ResultadoDV r = CalculaDV(T::dvPlaca, placa);
  const FormaDV* f = FormaDoDV(T::dvPlaca, r);
  if (!f) return {};
  std::string s = r.Dados;
  if (EhDigito(s[4])) s[4] = char('A' + ChInt(s[4]));
  return s;
}

std::string PlacaAntiga(std::string_view placa) {
  const ResultadoDV r = CalculaDV(T::dvPlaca, placa);
  const FormaDV* f = FormaDoDV(T::dvPlaca, r);
  if (!f) return {};
  std::string s = r.Dados;
  if (EhDigito(s[4])) return s;
  if (s[4] > 'J') return {};
  s[4] = IntCh(s[4] - 'A');
  return s;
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
