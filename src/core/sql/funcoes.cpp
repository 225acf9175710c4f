// The rules as database functions: the engines' glue calls these.
#include "sql/funcoes.h"

#include <charconv>

#include "checkdigit/chave.h"
#include "checkdigit/pagamento.h"
#include "package/json.h"
#include "pix/pix.h"
#include "text/extenso.h"

namespace kwx::sql {

// Tries the key first. On failure erro is overwritten, not appended to, with the function's name,
// the rejected text and, after one blank each, every key TiposDV lists in its order.
std::optional<TdvTipo> Tipo(std::string_view funcao, std::string_view tipo, std::string& erro) {
  if (auto kind = TipoDVPorChave(tipo)) return kind;
  erro.assign(funcao).append(": unknown tipo '").append(tipo).append("': expected one of");
  for (const TipoDV& t : TiposDV()) erro.append(" ").append(t.chave);
  return std::nullopt;
}

// Valido and Motivo each run CalculaDV afresh, so a caller wanting both pays for two checks.
bool Valido(TdvTipo tipo, std::string_view numero) { return CalculaDV(tipo, numero).Valido; }

std::string Motivo(TdvTipo tipo, std::string_view numero) { return MotivoDV(tipo, CalculaDV(tipo, numero)); }

std::string Formata(TdvTipo tipo, std::string_view numero) { return FormataDV(tipo, numero); }

std::string Pagamento(std::string_view codigo, Date hoje) {
  std::string json;
  AppendJsonPagamento(json, LePagamento(codigo, hoje));
  return json;
}

namespace {

// A Cents that is not kOk is an error; any status other than kNoNumber is reported as out of
// range. A zero amount is kOk and gives an empty value with no error, since Extenso writes nothing
// for zero.
Resultado Palavras(const Cents& c, std::string_view texto) {
  if (c) return {kwx::Extenso(c.value, "REAL", "REAIS"), {}};
  std::string erro = "kwx_extenso: '";
  erro.append(texto);
  if (c.status == Cents::kNoNumber)
    return {{}, erro.append("' is no amount: expected an amount such as 1234.56, 1234,56 or 1.234,56")};
  return {{}, erro.append("' is above 999.999.999.999,99, the largest amount written in words")};
}

}  // namespace

Resultado Pagamento(std::string_view codigo, std::string_view hoje) {
  // Only a text DataIso accepts reaches the Date overload; the error quotes the text as given.
  if (const std::optional<Date> d = DataIso(hoje)) return {Pagamento(codigo, *d), {}};
  return {{}, std::string("kwx_pagamento: hoje '").append(hoje).append("' is no date: expected AAAA-MM-DD")};
}

std::string Chave(std::string_view chave) {
  std::string json;
  AppendJsonChave(json, LeChave(chave));
  return json;
}

std::string Pix(std::string_view payload) {
  std::string json;
  AppendJsonPix(json, payload, LePix(payload));
  return json;
}

Resultado Extenso(std::string_view valor) { return Palavras(CentsFromText(valor), valor); }

Resultado Extenso(double valor) {
  char texto[32];
  // This shortest text of the value serves only to quote it in an error; the amount itself comes
  // from CentsFromDouble. NaN, for one, is quoted as its to_chars text and reported as no amount.
  const auto fim = std::to_chars(texto, texto + sizeof texto, valor).ptr;
  return Palavras(CentsFromDouble(valor), std::string_view(texto, std::size_t(fim - texto)));
}

}  // namespace kwx::sql
