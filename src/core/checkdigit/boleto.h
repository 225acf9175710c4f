// The bank-slip digitable line: its check digits, amount, due date and the
// 44-digit barcode it stands for.
//
// The line is read as the digits left after removing every other character;
// kLinha (linha.h) says where each part stands.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checkdigit/linha.h"
#include "package/convert.h"

namespace kwx {

inline constexpr std::size_t kDigitosLinha = 47;
inline constexpr std::size_t kDigitosBarra = 44;

// What the four digit results hold for a line without exactly 47 digits.
inline constexpr std::string_view kTamanhoInvalido = "Tamanho Inválido";

// Factor 0000: the due date of a slip without one, and the date of an invalid line.
inline constexpr Date kDataBaseBoleto{std::chrono::year{1997}, std::chrono::October, std::chrono::day{7}};

// The check digit of field i (0 to 2) of the line: Modulo10 over its digits.
char DigitoCampo(std::string_view linha, std::size_t i) noexcept;

// The general check digit of the line whose digits are `digitos`: Modulo11Boleto
// over the barcode without it (line 1-4, 34-47, 5-9, 11-20, 22-31, each piece
// cut where the digits end).
char DVGeralBoleto(std::string_view digitos) noexcept;

// The barcode of the line: its digits 1-4, the general digit recomputed (the
// typed one is not copied), 34-47, 5-9, 11-20, 22-31. 44 digits for a complete
// line; shorter when the line is.
std::string GerarBarra(std::string_view linha);

// As GerarBarra, reading only the first `limite` digits of the line, as the
// check-digit calculator does.
std::string GerarBarra(std::string_view linha, std::int32_t limite);

// The barcode of a line of 47 digits, keeping its typed general digit where
// GerarBarra recomputes it: a mistyped line gives the barcode it stands for.
// Into `barra`, reusing its storage.
void BarraDaLinha(std::string_view linha, std::string& barra);

// The line of a barcode of 44 digits: its digits in their places and the three
// field digits computed (the barcode carries none). Into `linha`.
void LinhaDaBarra(std::string_view barra, std::string& linha);

// True when the line has exactly 47 digits and its four check digits are right.
bool ValidaLinha1(std::string_view linha) noexcept;

// The amount in cents of the line's digits 38-45 (reais) and 46-47
// (centavos), read by position whatever the line's length: a line that ends
// inside them gives the digits it has (40 digits: digits 38-40 in reais); 0
// when it ends before digit 38.
std::int64_t GerarValor(std::string_view linha) noexcept;

// The due date of a factor, as seen on the reference date `hoje`. 0 gives the
// base date and 1-999 the base date plus the factor. The factor restarts at
// 1000 every 9000 days, so a factor f >= 1000 stands for 2000-07-03 + (f - 1000)
// + 9000k days: the one from 3000 days before `hoje` to 5500 days after it, or,
// when none falls there, the one nearest to `hoje`.
Date VenctoFator(int fator, Date hoje) noexcept;

// The due date of the factor in the line's digits 34-37 (those of them it
// has), as seen on `hoje`; the base date when the line ends before digit 34.
Date GerarVencto(std::string_view linha, Date hoje) noexcept;

// The factor of a due date: 1000 + (days since 2000-07-03) mod 9000, so
// 2025-02-22 is 1000 again; nullopt before 2000-07-03.
std::optional<int> FatorDoVencto(Date vencto) noexcept;

// The largest amount a bank slip holds, in cents: its ten amount digits.
inline constexpr std::int64_t kMaiorValorBoleto = 9'999'999'999;

// The fields of a bank slip to be written.
struct PedidoBoleto {
  std::string_view Banco;        // 3 digits
  std::string_view Moeda = "9";  // 1 digit
  std::optional<Date> Vencto;    // none: factor 0000, a slip without due date
  std::int64_t Valor = 0;        // cents, 0 to kMaiorValorBoleto
  std::string_view Livre;        // 25 digits, as the bank lays them out
};

struct BoletoGerado {
  // Why the fields were refused; empty when the slip was written.
  std::string Motivo;
  std::string CodigoBarra;  // 44 digits; empty when refused
  std::string Linha;        // 47 digits; empty when refused
  char DVGeral = '\0';
  int Fator = 0;
};

// The barcode, its general digit and the line of a bank slip. Fields are
// taken as given (no character is dropped) and refused when they do not fit:
// a bank, currency or free field of another length or with a non-digit, a
// bank code beginning with 8 (its barcode would be a collection code's), a
// negative amount or one above 99 999 999,99, a due date before 2000-07-03 or
// one that its factor, which repeats every 9000 days, would not give back when
// read on `hoje` by VenctoFator. So the due dates written are those from 3499
// days before `hoje` to 5500 days after it (and not before 2000-07-03).
BoletoGerado GerarBoleto(const PedidoBoleto& pedido, Date hoje);

// Everything a typed line yields, field for field as the bank-slip component
// publishes it.
struct ResultadoBoleto {
  bool Valido = false;
  std::int64_t Valor = 0;         // cents; 0 for an invalid line
  Date Vencto = kDataBaseBoleto;  // the base date for an invalid line
  // One digit each, recomputed, for a line of 47 digits (right or wrong);
  // kTamanhoInvalido otherwise. They view static storage.
  std::string_view Digito1, Digito2, Digito3, DVGeral;
  std::string CodigoBarra;  // GerarBarra of a line of 47 digits; empty otherwise
};

ResultadoBoleto DecodificaBoleto(std::string_view linha, Date hoje);

// The same, into `resultado`, reusing its storage: no allocation once its
// CodigoBarra has held a barcode.
void DecodificaBoleto(std::string_view linha, Date hoje, ResultadoBoleto& resultado);

}  // namespace kwx
