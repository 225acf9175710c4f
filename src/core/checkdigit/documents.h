// Check digits of the thirteen kinds of number the check-digit calculator
// handles: Brazilian documents, bank-slip and collection fields, card numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "checkdigit/linha.h"

namespace kwx {

// The kinds, in the order the calculator publishes them.
enum class TdvTipo : std::uint8_t {
  dvCPF,
  dvCNPJ,
  dvBoletoGeral,
  dvBoletoCampo1,
  dvBoletoCampo2,
  dvBoletoCampo3,
  dvArrecadacao,
  dvPIS,
  dvIE_RJ,
  dvIE_SP,
  dvAmex,
  dvVisa,
  dvMasterCard,
};

struct TipoDV {
  TdvTipo tipo;
  std::string_view nome;       // the enumerator's name: "dvCPF"
  std::string_view chave;      // the command line's name: "cpf"
  std::int32_t tamanho;        // the Tamanho the kind sets, check digits included
  std::string_view descricao;  // what the digits are
  char prefixoCartao = '\0';   // a card number's first digit; '\0' for other kinds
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

// Where the digits that Dv1, Dv2 ... are compared with stand in Dados: the
// first `quantos` 1-based positions, which may fall outside it. Cards have none:
// they pass a prefix and a Luhn test instead.
struct PosicoesDV {
  std::array<std::int64_t, 4> posicao{};
  std::size_t quantos = 0;
};
constexpr PosicoesDV PosicoesDosDV(TdvTipo tipo, std::int32_t tamanho) noexcept {
  const std::int64_t L = tamanho;
  switch (tipo) {
    case TdvTipo::dvCPF:
    case TdvTipo::dvCNPJ:
      return {{L - 1, L}, 2};
    case TdvTipo::dvIE_SP:
      return {{L - 3, L}, 2};
    case TdvTipo::dvBoletoGeral:
      return {{std::int64_t(kLinha.digitosCampos[0]), std::int64_t(kLinha.digitosCampos[1]),
               std::int64_t(kLinha.digitosCampos[2]), std::int64_t(kLinha.digitoGeral)},
              4};
    case TdvTipo::dvBoletoCampo1:
    case TdvTipo::dvBoletoCampo2:
    case TdvTipo::dvBoletoCampo3:
    case TdvTipo::dvArrecadacao:
    case TdvTipo::dvPIS:
    case TdvTipo::dvIE_RJ:
      return {{L}, 1};
    case TdvTipo::dvAmex:
    case TdvTipo::dvVisa:
    case TdvTipo::dvMasterCard:
      break;
  }
  return {};
}

// The first digit a card number of the kind must have; '\0' for other kinds.
char PrefixoCartao(TdvTipo tipo) noexcept;

}  // namespace kwx
