// Any Brazilian payment code as a payer pastes it: a bank slip's barcode (44
// digits, the first not 8) or digitable line (47), a collection code's barcode
// (44 digits, the first 8) or digitable line (48: four blocks of 11 digits,
// each followed by its check digit). Reading one tells which it is, checks
// every check digit, gives its fields and converts it to the other form.
//
// Only digits count, so a code typed with points, dashes and blanks reads as
// its digits do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "checkdigit/boleto.h"
#include "package/convert.h"

namespace kwx {

enum class TipoPagamento : std::uint8_t {
  Nenhum,
  BoletoBarra,
  BoletoLinha,
  ArrecadacaoBarra,
  ArrecadacaoLinha
};

// "boleto-barra", "boleto-linha", "arrecadacao-barra", "arrecadacao-linha";
// "" for Nenhum.
std::string_view NomeTipoPagamento(TipoPagamento tipo) noexcept;

// The name of a collection segment: 1 to 7 and 9; "" for any other character.
std::string_view NomeSegmento(char segmento) noexcept;

struct Pagamento {
  // By the digit count (and the first digit of 44); Nenhum for any other count.
  TipoPagamento Tipo = TipoPagamento::Nenhum;
  bool Valido = false;
  // Why the code is not valid, in the words of the kwx messages ("DVGeral 5,
  // expected 4"); empty when it is.
  std::string Motivo;
  // Both forms whenever Tipo is not Nenhum, valid or not: the code as read and
  // its conversion, which keeps every digit the code carries and computes the
  // check digits it lacks (a line's field digits when read from a barcode).
  std::string CodigoBarra;  // 44 digits
  std::string Linha;        // 47 digits for a bank slip, 48 for a collection code
  // A bank slip's due date: its factor read by VenctoFator as seen on the
  // reference date. The base date for a collection code or Nenhum.
  Date Vencto = kDataBaseBoleto;

  bool Boleto() const noexcept;
  bool Arrecadacao() const noexcept;

  // The fields, read from CodigoBarra by position; empty where the kind of
  // code has no such field. A bank slip:
  std::string_view Banco() const noexcept;  // 3 digits
  std::string_view Moeda() const noexcept;  // currency, 1 digit
  std::string_view Fator() const noexcept;  // due-date factor, 4 digits
  // A collection code:
  std::string_view Segmento() const noexcept;
  std::string_view IDMoeda() const noexcept;  // value identifier: 6 to 9
  std::string_view Empresa() const noexcept;  // 4 digits; in segment 6 the first 8 of the CNPJ
  // Either:
  std::string_view Livre() const noexcept;         // the free field after the company or amount
  std::string_view ValorDigitos() const noexcept;  // 10 digits in a bank slip, 11 in a collection code
  // False for a collection code whose value identifier (7 or 9) makes the
  // value digits a quantity rather than an amount.
  bool ValorEmCentavos() const noexcept;
  std::int64_t Valor() const noexcept;  // the number of ValorDigitos: cents when ValorEmCentavos
};

// Reads `codigo` with `hoje` as the reference date of the due-date factor.
Pagamento LePagamento(std::string_view codigo, Date hoje);

// The same, into `resultado`, reusing its storage: no allocation once its
// strings have held a code and a reason.
void LePagamento(std::string_view codigo, Date hoje, Pagamento& resultado);

}  // namespace kwx
