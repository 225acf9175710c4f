// The rules as database functions, whatever the engine: each takes the
// arguments as text and gives the value the SQL function returns, or the
// reason it is an error. The engines' glue (SQLite's extension, the Qt
// registration) only converts arguments and results.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checkdigit/documents.h"
#include "package/convert.h"

namespace kwx::sql {

// A function's value or its error: exactly one of the two is meaningful.
struct Resultado {
  std::string valor;
  std::string erro;  // empty on success
  bool ok() const noexcept { return erro.empty(); }
};

// The kind of number `tipo` names, as the command line's `kwx dv` reads it;
// nullopt, with the reason in `erro` ("kwx_valido: unknown tipo …", after
// the function's name `funcao`), for an unknown kind.
std::optional<TdvTipo> Tipo(std::string_view funcao, std::string_view tipo, std::string& erro);

// kwx_valido, kwx_motivo, kwx_formata: whether `numero` is a valid number
// of the kind, why it is not ("" when it is), and its usual mask.
bool Valido(TdvTipo tipo, std::string_view numero);
std::string Motivo(TdvTipo tipo, std::string_view numero);
std::string Formata(TdvTipo tipo, std::string_view numero);

// kwx_pagamento: the JSON of `kwx pagamento --json`, the due-date factor read
// as seen on `hoje`.
std::string Pagamento(std::string_view codigo, Date hoje);
// The same with `hoje` as text AAAA-MM-DD; an error for any other text.
Resultado Pagamento(std::string_view codigo, std::string_view hoje);

// kwx_chave: the JSON of `kwx chave --json`.
std::string Chave(std::string_view chave);

// kwx_pix: the JSON of `kwx pix --ler --json`.
std::string Pix(std::string_view payload);

// kwx_extenso: the amount in words with REAL and REAIS. An error for a text
// that is no amount or an amount too large to write.
Resultado Extenso(std::string_view valor);
Resultado Extenso(double valor);

}  // namespace kwx::sql
