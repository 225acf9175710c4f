// Check digits of the kinds of number the check-digit calculator handles:
// Brazilian documents, state registrations, bank-slip and collection fields,
// card numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "checkdigit/digits.h"

namespace kwx {

// Where a form's check digits stand: 1-based positions from the start, or
// counted back from its last character (0 is the last).
struct LugarDV {
  bool doInicio = false;
  std::uint8_t quantos = 0;
  std::array<std::uint8_t, 4> p{};
};
constexpr LugarDV DoFim(auto... recuos) noexcept {
  return {false, std::uint8_t(sizeof...(recuos)), {std::uint8_t(recuos)...}};
}
constexpr LugarDV DoInicio(auto... posicoes) noexcept {
  return {true, std::uint8_t(sizeof...(posicoes)), {std::uint8_t(posicoes)...}};
}

// The codes a form must carry at a position (a prefix at position 1), written
// as people read them, "10, 11, 15 or 20-29" or "1, 2, 7, 8 or 9": one or two
// digits each, as the text writes them; a code followed by "-" opens a range.
struct CodigosDV {
  std::uint8_t posicao = 0;  // 0: none required
  std::string_view texto;
  std::array<std::uint64_t, 2> conjunto{};  // codes 0-63, 64-127
  std::uint8_t largura = 2;                 // digits of a code

  constexpr bool aceita(int codigo) const noexcept {
    return codigo >= 0 && codigo < 100 && (conjunto[codigo / 64] >> (codigo % 64) & 1);
  }
};
constexpr CodigosDV Codigos(std::uint8_t posicao, std::string_view texto) noexcept {
  CodigosDV c{posicao, texto, {}, 2};
  int anterior = -1;
  bool faixa = false;
  for (std::size_t i = 0; i < texto.size();) {
    if (!EhDigito(texto[i])) {
      if (texto[i++] == '-') faixa = anterior >= 0;
      continue;
    }
    int codigo = 0;
    std::uint8_t largura = 0;
    for (; i < texto.size() && EhDigito(texto[i]) && largura < 2; ++i, ++largura)
      codigo = codigo * 10 + ChInt(texto[i]);
    c.largura = largura;
    for (int k = faixa ? anterior : codigo; k <= codigo; ++k)
      c.conjunto[k / 64] |= std::uint64_t{1} << (k % 64);
    anterior = codigo;
    faixa = false;
  }
  return c;
}
constexpr CodigosDV Prefixo(std::string_view texto) noexcept { return Codigos(1, texto); }

// One form of a kind: its length, where its check digits stand, its usual
// mask ('9' takes the next digit, 'P' the leading P, 'A' a letter, anything
// else is written as it stands) and the codes it must carry. A mask holding
// 'A' is also the form's pattern: letters only at its 'A's, digits only at its
// '9's (a vehicle plate's two forms have the same length).
struct FormaDV {
  std::int32_t tamanho = 0;  // characters of Dados; 0: the Tamanho in force
  LugarDV dvs;
  std::string_view mascara;
  CodigosDV codigos{};
  char letra = '\0';  // the letter the form begins with (SP's rural P)
};
constexpr FormaDV Forma(std::int32_t tamanho, LugarDV dvs, std::string_view mascara, CodigosDV codigos = {},
                        char letra = '\0') noexcept {
  return {tamanho, dvs, mascara, codigos, letra};
}

// What the filter keeps of a typed number.
enum class FiltroDV : std::uint8_t {
  Digitos,         // the first Tamanho digits
  Alfanumericos,   // the first Tamanho digits and letters, letters as capitals (D9)
  Inscricao,       // every digit, up to one past Tamanho so an overlong number stays overlong
  InscricaoRural,  // as Inscricao, a leading P kept in front (SP's rural form)
  Placa,           // as Inscricao, letters kept too, as capitals (vehicle plates)
  ChaveAcesso,     // digits and letters as capitals, up to one past Tamanho (an access key)
};

// The kinds read whole: state registrations, the documents after them and the
// access key. Their
// digit count chooses the form, and the command line gives their reason and mask.
constexpr bool LidoInteiro(FiltroDV f) noexcept {
  return f == FiltroDV::Inscricao || f == FiltroDV::InscricaoRural || f == FiltroDV::Placa ||
         f == FiltroDV::ChaveAcesso;
}

// Every kind, one row each, in the order the calculator publishes them: a new
// kind goes at the end, so stored values keep their meaning.
// X(enumerator, key, Tamanho, filter, rule, card's first digit, description, forms...)
// The rule is a function of documents.cpp; a kind has one or two forms.
#define KWX_TIPOS_DV(X)                                                                                      \
  X(dvCPF, "cpf", 11, Digitos, RegraCPF, 0, "CPF: 9 digits and 2 check digits",                              \
    Forma(0, DoFim(1, 0), "999.999.999-99"))                                                                 \
  X(dvCNPJ, "cnpj", 14, Alfanumericos, RegraCNPJ, 0,                                                         \
    "CNPJ: 12 digits or capital letters and 2 check digits", Forma(0, DoFim(1, 0), "99.999.999/9999-99"))    \
  X(dvBoletoGeral, "boleto", 47, Digitos, RegraBoleto, 0, "bank-slip digitable line",                        \
    Forma(0, DoInicio(10, 21, 32, 33), "99999.99999 99999.999999 99999.999999 9 99999999999999"))            \
  X(dvBoletoCampo1, "boleto-campo1", 10, Digitos, RegraModulo10, 0,                                          \
    "bank-slip field 1: 9 digits and its check digit", Forma(0, DoFim(0), "99999.99999"))                    \
  X(dvBoletoCampo2, "boleto-campo2", 11, Digitos, RegraModulo10, 0,                                          \
    "bank-slip field 2: 10 digits and its check digit", Forma(0, DoFim(0), "99999.999999"))                  \
  X(dvBoletoCampo3, "boleto-campo3", 11, Digitos, RegraModulo10, 0,                                          \
    "bank-slip field 3: 10 digits and its check digit", Forma(0, DoFim(0), "99999.999999"))                  \
  X(dvArrecadacao, "arrecadacao", 12, Digitos, RegraModulo10, 0,                                             \
    "collection-slip field: 11 digits and its check digit", Forma(0, DoFim(0), "99999999999-9"))             \
  X(dvPIS, "pis", 11, Digitos, RegraPIS, 0, "PIS: 10 digits and 1 check digit",                              \
    Forma(0, DoFim(0), "999.99999.99-9"))                                                                    \
  X(dvIE_RJ, "ie-rj", 8, Inscricao, RegraIERJ, 0,                                                            \
    "Rio de Janeiro state registration: 7 digits and 1 check digit", Forma(8, DoFim(0), "99.999.99-9"))      \
  X(dvIE_SP, "ie-sp", 12, InscricaoRural, RegraIESP, 0,                                                      \
    "Sao Paulo state registration: 8 digits, check digit, 2 digits, check digit; rural: P, 8 digits, check " \
    "digit, 3 digits",                                                                                       \
    Forma(12, DoFim(3, 0), "999.999.999.999"), Forma(13, DoFim(3), "P-99999999.9/999", {}, 'P'))             \
  X(dvAmex, "amex", 15, Digitos, RegraCartao, '3', "American Express card number", Forma(0, DoFim(), ""))    \
  X(dvVisa, "visa", 16, Digitos, RegraCartao, '4', "Visa card number", Forma(0, DoFim(), ""))                \
  X(dvMasterCard, "mastercard", 16, Digitos, RegraCartao, '5', "MasterCard card number",                     \
    Forma(0, DoFim(), ""))                                                                                   \
  X(dvIE_AC, "ie-ac", 13, Inscricao, RegraIEAC, 0, "Acre state registration: 01, 9 digits, 2 check digits",  \
    Forma(13, DoFim(1, 0), "99.999.999/999-99", Prefixo("01")))                                              \
  X(dvIE_AL, "ie-al", 9, Inscricao, RegraIEAL, 0, "Alagoas state registration: 24, 6 digits, check digit",   \
    Forma(9, DoFim(0), "99.999.999-9", Prefixo("24")))                                                       \
  X(dvIE_AP, "ie-ap", 9, Inscricao, RegraIEAP, 0, "Amapa state registration: 03, 6 digits, check digit",     \
    Forma(9, DoFim(0), "99.999.999-9", Prefixo("03")))                                                       \
  X(dvIE_AM, "ie-am", 9, Inscricao, RegraIEAM, 0, "Amazonas state registration: 8 digits, check digit",      \
    Forma(9, DoFim(0), "99.999.999-9"))                                                                      \
  X(dvIE_BA, "ie-ba", 9, Inscricao, RegraIEBA, 0, "Bahia state registration: 6 or 7 digits, 2 check digits", \
    Forma(8, DoFim(1, 0), "999999-99"), Forma(9, DoFim(1, 0), "9999999-99"))                                 \
  X(dvIE_CE, "ie-ce", 9, Inscricao, RegraIECE, 0, "Ceara state registration: 8 digits, check digit",         \
    Forma(9, DoFim(0), "99.999.999-9"))                                                                      \
  X(dvIE_DF, "ie-df", 13, Inscricao, RegraIEDF, 0,                                                           \
    "Distrito Federal state registration: 07 or 08, 9 digits, 2 check digits",                               \
    Forma(13, DoFim(1, 0), "99.999.999/999-99", Prefixo("07 or 08")))                                        \
  X(dvIE_ES, "ie-es", 9, Inscricao, RegraIEES, 0,                                                            \
    "Espirito Santo state registration: 8 digits, check digit", Forma(9, DoFim(0), "999.999.99-9"))          \
  X(dvIE_GO, "ie-go", 9, Inscricao, RegraIEGO, 0,                                                            \
    "Goias state registration: 10, 11, 15 or 20-29, 6 digits, check digit",                                  \
    Forma(9, DoFim(0), "99.999.999-9", Prefixo("10, 11, 15 or 20-29")))                                      \
  X(dvIE_MA, "ie-ma", 9, Inscricao, RegraIEMA, 0, "Maranhao state registration: 12, 6 digits, check digit",  \
    Forma(9, DoFim(0), "99.999.999-9", Prefixo("12")))                                                       \
  X(dvIE_MT, "ie-mt", 11, Inscricao, RegraIEMT, 0,                                                           \
    "Mato Grosso state registration: 10 digits (or 8, left-padded), check digit",                            \
    Forma(11, DoFim(0), "9999999999-9"), Forma(9, DoFim(0), "0099999999-9"))                                 \
  X(dvIE_MS, "ie-ms", 9, Inscricao, RegraIEMS, 0,                                                            \
    "Mato Grosso do Sul state registration: 28, 6 digits, check digit",                                      \
    Forma(9, DoFim(0), "99.999.999-9", Prefixo("28")))                                                       \
  X(dvIE_MG, "ie-mg", 13, Inscricao, RegraIEMG, 0,                                                           \
    "Minas Gerais state registration: municipality 3, number 6, order 2, 2 check digits",                    \
    Forma(13, DoFim(1, 0), "999.999.999/9999"))                                                              \
  X(dvIE_PA, "ie-pa", 9, Inscricao, RegraIEPA, 0,                                                            \
    "Para state registration: 15 or 75-79, 6 digits, check digit",                                           \
    Forma(9, DoFim(0), "99.999.999-9", Prefixo("15 or 75-79")))                                              \
  X(dvIE_PB, "ie-pb", 9, Inscricao, RegraIEPB, 0, "Paraiba state registration: 8 digits, check digit",       \
    Forma(9, DoFim(0), "99.999.999-9"))                                                                      \
  X(dvIE_PR, "ie-pr", 10, Inscricao, RegraIEPR, 0, "Parana state registration: 8 digits, 2 check digits",    \
    Forma(10, DoFim(1, 0), "999.99999-99"))                                                                  \
  X(dvIE_PE, "ie-pe", 14, Inscricao, RegraIEPE, 0,                                                           \
    "Pernambuco state registration: 7 digits, 2 check digits (eFisco); or 13 digits, check digit (CACEPE)",  \
    Forma(9, DoFim(1, 0), "9999999-99"), Forma(14, DoFim(0), "99.9.999.9999999-9"))                          \
  X(dvIE_PI, "ie-pi", 9, Inscricao, RegraIEPI, 0, "Piaui state registration: 8 digits, check digit",         \
    Forma(9, DoFim(0), "99.999.999-9"))                                                                      \
  X(dvIE_RN, "ie-rn", 10, Inscricao, RegraIERN, 0,                                                           \
    "Rio Grande do Norte state registration: 20, 6 or 7 digits, check digit",                                \
    Forma(9, DoFim(0), "99.999.999-9", Prefixo("20")), Forma(10, DoFim(0), "99.9.999.999-9", Prefixo("20"))) \
  X(dvIE_RS, "ie-rs", 10, Inscricao, RegraIERS, 0,                                                           \
    "Rio Grande do Sul state registration: municipality 3, 6 digits, check digit",                           \
    Forma(10, DoFim(0), "999/9999999"))                                                                      \
  X(dvIE_RO, "ie-ro", 14, Inscricao, RegraIERO, 0,                                                           \
    "Rondonia state registration: 13 digits, check digit; before 2000 municipality 3, 5 digits, check "      \
    "digit",                                                                                                 \
    Forma(14, DoFim(0), "9999999999999-9"), Forma(9, DoFim(0), "999.99999-9"))                               \
  X(dvIE_RR, "ie-rr", 9, Inscricao, RegraIERR, 0, "Roraima state registration: 24, 6 digits, check digit",   \
    Forma(9, DoFim(0), "99999999-9", Prefixo("24")))                                                         \
  X(dvIE_SC, "ie-sc", 9, Inscricao, RegraIESC, 0,                                                            \
    "Santa Catarina state registration: 8 digits, check digit", Forma(9, DoFim(0), "999.999.999"))           \
  X(dvIE_SE, "ie-se", 9, Inscricao, RegraIESE, 0, "Sergipe state registration: 8 digits, check digit",       \
    Forma(9, DoFim(0), "99.999.999-9"))                                                                      \
  X(dvIE_TO, "ie-to", 11, Inscricao, RegraIETO, 0,                                                           \
    "Tocantins state registration: 2 digits, type 01/02/03/99, 6 digits, check digit; or 8 digits, check "   \
    "digit",                                                                                                 \
    Forma(11, DoFim(0), "99.99.999999-9", Codigos(3, "01, 02, 03 or 99")),                                   \
    Forma(9, DoFim(0), "99.999.999-9"))                                                                      \
  X(dvCNH, "cnh", 11, Inscricao, RegraCNH, 0, "CNH (driving licence): 9 digits, 2 check digits",             \
    Forma(11, DoFim(1, 0), "99999999999"))                                                                   \
  X(dvRENAVAM, "renavam", 11, Inscricao, RegraRENAVAM, 0,                                                    \
    "RENAVAM (vehicle register): 10 digits (or 8, left-padded), check digit",                                \
    Forma(11, DoFim(0), "99999999999"), Forma(9, DoFim(0), "00999999999"))                                   \
  X(dvTitulo, "titulo", 12, Inscricao, RegraTitulo, 0,                                                       \
    "titulo de eleitor (voter card): 8 digits, state code 01-28, 2 check digits",                            \
    Forma(12, DoFim(1, 0), "9999 9999 9999", Codigos(9, "01-28")))                                           \
  X(dvCNS, "cns", 15, Inscricao, RegraCNS, 0,                                                                \
    "CNS (health card): 1 or 2, 10 digits, 4 check digits; or 7, 8 or 9 and 14 digits, weighted sum",        \
    Forma(15, DoFim(3, 2, 1, 0), "999 9999 9999 9999", Prefixo("1, 2, 7, 8 or 9")))                          \
  X(dvCAEPF, "caepf", 14, Inscricao, RegraCAEPF, 0, "CAEPF: CPF base 9, order 3, 2 check digits",            \
    Forma(14, DoFim(1, 0), "999.999.999/999-99"))                                                            \
  X(dvCEI, "cei", 12, Inscricao, RegraCEI, 0, "CEI: 11 digits, check digit",                                 \
    Forma(12, DoFim(0), "99.999.99999/99"))                                                                  \
  X(dvCNO, "cno", 12, Inscricao, RegraCEI, 0, "CNO (construction works): 11 digits, check digit",            \
    Forma(12, DoFim(0), "99.999.99999/99"))                                                                  \
  X(dvCEP, "cep", 8, Inscricao, RegraFormato, 0, "CEP (postal code): 8 digits, no check digit",              \
    Forma(8, DoFim(), "99999-999"))                                                                          \
  X(dvPlaca, "placa", 7, Placa, RegraFormato, 0,                                                             \
    "vehicle plate: 3 letters, 4 digits (old) or 3 letters, digit, letter, 2 digits (Mercosul)",             \
    Forma(7, DoFim(), "AAA-9999"), Forma(7, DoFim(), "AAA9A99"))                                             \
  X(dvNFe, "nfe", 44, ChaveAcesso, RegraNFe, 0,                                                              \
    "fiscal document access key (NF-e, NFC-e, CT-e, MDF-e ...): 43 positions and a check digit",             \
    Forma(44, DoFim(0), "9999 9999 9999 9999 9999 9999 9999 9999 9999 9999 9999"))

#define KWX_ENUMERADOR_DV(nome, ...) nome,
enum class TdvTipo : std::uint8_t { KWX_TIPOS_DV(KWX_ENUMERADOR_DV) };
#undef KWX_ENUMERADOR_DV

#define KWX_CONTA_DV(...) +1
inline constexpr std::size_t kQuantosTiposDV = 0 KWX_TIPOS_DV(KWX_CONTA_DV);
#undef KWX_CONTA_DV

struct ResultadoDV;

struct TipoDV {
  TdvTipo tipo;
  std::string_view nome;   // the enumerator's name: "dvCPF"
  std::string_view chave;  // the command line's name: "cpf"
  std::int32_t tamanho;    // the Tamanho the kind sets: its longest form, check digits included
  FiltroDV filtro;
  // Computes the check digits of `dados`, a number of one of the kind's forms,
  // `L` long (the Tamanho in force for a form of length 0), into Dv1...; false
  // when the number fails a test of the rule's own (a card's Luhn test, a CNH
  // of equal digits, a provisional CNS no last digit completes).
  bool (*regra)(std::string_view dados, std::int64_t L, ResultadoDV& r);
  char prefixoCartao;          // a card number's first digit; '\0' for other kinds
  std::string_view descricao;  // what the digits are
  std::array<FormaDV, 2> formas;
  std::size_t quantasFormas;
};

// Every kind, in enumeration order.
std::span<const TipoDV> TiposDV() noexcept;
const TipoDV& InfoTipoDV(TdvTipo tipo) noexcept;
std::int32_t TamanhoDV(TdvTipo tipo) noexcept;
std::optional<TdvTipo> TipoDVPorChave(std::string_view chave) noexcept;

// What the calculator derives from a number, field for field as it publishes
// them.
struct ResultadoDV {
  std::string Dados;  // the characters kept by FiltraDados
  char Dv1 = '0', Dv2 = '0', Dv3 = '0', Dv4 = '0';
  std::int32_t Tamanho = 11;  // the expected length the check was made with
  bool Valido = false;
};

// The calculator's filter: the first `tamanho` digits of the text, wherever
// they stand in it (so formatted entries keep all their digits); for dvCNPJ
// digits and ASCII letters, folded to capitals.
std::string FiltraDados(TdvTipo tipo, std::string_view valor, std::int32_t tamanho);

// Checks `valor` as a number of the kind, `tamanho` being the expected length
// (normally TamanhoDV(tipo); the calculator lets the application change it).
// Positions a short number lacks hold no digit and never match; so do positions
// below 1 when `tamanho` is too small for the kind. Any text gives a defined
// result, dvBoletoGeral with fewer than four digits included.
ResultadoDV CalculaDV(TdvTipo tipo, std::string_view valor, std::int32_t tamanho);
ResultadoDV CalculaDV(TdvTipo tipo, std::string_view valor);

// The same, into `resultado`, reusing the storage of its Dados.
void CalculaDV(TdvTipo tipo, std::string_view valor, std::int32_t tamanho, ResultadoDV& resultado);

// Why a result is invalid: "no digits, expected 11", "10 digits, expected 11",
// "check digits 08, expected 09", a card's wrong first digit or its failed
// Luhn check. Empty when it is valid.
std::string MotivoDV(TdvTipo tipo, const ResultadoDV& resultado);

// The form of its kind a result's Dados is in: the form whose length, leading
// letter and pattern it has, among those no longer than the Tamanho in force;
// nullptr when it is in none (always one for kinds of a single form of
// length 0).
const FormaDV* FormaDoDV(TdvTipo tipo, const ResultadoDV& resultado) noexcept;

// Where the digits that Dv1, Dv2 ... are compared with stand in Dados: the
// first `quantos` 1-based positions, which may fall outside it. Cards have none:
// they pass a prefix and a Luhn test instead; neither has a number in no form.
struct PosicoesDV {
  std::array<std::int64_t, 4> posicao{};
  std::size_t quantos = 0;
};
PosicoesDV PosicoesDosDV(TdvTipo tipo, const ResultadoDV& resultado) noexcept;

// The number in its form's usual mask, however it was typed: "01.004.823/001-12",
// "P-01100424.3/002"; the kept characters unchanged when it is in no form or
// its kind has no mask.
std::string FormataDV(TdvTipo tipo, std::string_view valor);

// A valid number of the kind in its `forma`-th form (0 or 1), as Dados holds
// it, from the seed: the same seed gives the same number. Empty when the kind
// has no such form.
std::string GeraDV(TdvTipo tipo, std::size_t forma, std::uint64_t semente);

// The first digit a card number of the kind must have; '\0' for other kinds.
char PrefixoCartao(TdvTipo tipo) noexcept;

// A vehicle plate in its Mercosul form: an old plate (LLLNNNN) with its 5th
// character, a digit, turned into a letter (0 to A ... 9 to J); a Mercosul plate
// (LLLNLNN) as it is. Empty when the text is no plate. Blanks, dashes and case
// are ignored: "abc-1234" gives "ABC1C34".
std::string PlacaMercosul(std::string_view placa);

// The old form of a plate: a Mercosul plate whose 5th character is A to J back
// to its digit; an old plate as it is. Empty when the text is no plate, or a
// Mercosul plate whose 5th letter is past J (it was never an old one).
std::string PlacaAntiga(std::string_view placa);

}  // namespace kwx
