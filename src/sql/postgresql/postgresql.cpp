// PostgreSQL's side of the kwx_ functions (CREATE EXTENSION kwx): arguments
// in, sql/funcoes.h, results out. PostgreSQL reports an error by a longjmp,
// which must never cross a C++ frame holding objects, and no C++ exception may
// reach PostgreSQL. So each function reads its arguments, runs its C++ part
// (noexcept: exceptions caught, results copied into palloc'd memory without
// palloc's own out-of-memory jump), and reports an error only once that part
// has returned and its objects are gone.
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "sql/funcoes.h"

// What PostgreSQL looks up must stay visible in a library built with hidden
// symbols. PostgreSQL 15 leaves this empty outside Windows and declares the
// functions without it: their definitions below carry it too.
#define PGDLLEXPORT __attribute__((visibility("default")))

extern "C" {
#include <postgres.h>
// After postgres.h, as PostgreSQL requires.
#include <fmgr.h>
#include <utils/date.h>
#include <utils/datetime.h>
#include <utils/fmgrprotos.h>
#include <utils/memutils.h>

PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(kwx_valido);
PG_FUNCTION_INFO_V1(kwx_motivo);
PG_FUNCTION_INFO_V1(kwx_formata);
PG_FUNCTION_INFO_V1(kwx_pagamento);
PG_FUNCTION_INFO_V1(kwx_pagamento_em);
PG_FUNCTION_INFO_V1(kwx_chave);
PG_FUNCTION_INFO_V1(kwx_pix);
PG_FUNCTION_INFO_V1(kwx_extenso);
PG_FUNCTION_INFO_V1(kwx_extenso_texto);
}

namespace {

// What a function's C++ part leaves for PostgreSQL: plain data only, so that
// reporting its error afterwards skips no destructor.
struct Saida {
  Datum valor = 0;
  const char* erro = nullptr;  // palloc'd, or a literal
  int codigo = ERRCODE_INVALID_PARAMETER_VALUE;
};

// palloc_extended without the jump: nullptr when out of memory.
void* Aloca(std::size_t tamanho) noexcept {
  return AllocSizeIsValid(tamanho) ? palloc_extended(tamanho, MCXT_ALLOC_NO_OOM) : nullptr;
}

void SemMemoria(Saida& s) noexcept {
  s.codigo = ERRCODE_OUT_OF_MEMORY;
  s.erro = "kwx: out of memory";
}

// `texto` NUL-terminated in the current memory context.
char* Copia(std::string_view texto) noexcept {
  auto* p = static_cast<char*>(Aloca(texto.size() + 1));
  if (p) {
    std::memcpy(p, texto.data(), texto.size());
    p[texto.size()] = '\0';
  }
  return p;
}

void Erro(Saida& s, std::string_view motivo) noexcept {
  if (!(s.erro = Copia(motivo))) SemMemoria(s);
}

// A text value.
void Texto(Saida& s, std::string_view texto) noexcept {
  auto* t = static_cast<text*>(Aloca(VARHDRSZ + texto.size()));
  if (!t) return SemMemoria(s);
  SET_VARSIZE(t, VARHDRSZ + texto.size());
  std::memcpy(VARDATA(t), texto.data(), texto.size());
  s.valor = PointerGetDatum(t);
}

// A C string, for jsonb_in.
void TextoC(Saida& s, std::string_view texto) noexcept {
  if (char* p = Copia(texto))
    s.valor = CStringGetDatum(p);
  else
    SemMemoria(s);
}

void Resultado(Saida& s, const kwx::sql::Resultado& r, void (*valor)(Saida&, std::string_view)) noexcept {
  if (r.ok())
    valor(s, r.valor);
  else
    Erro(s, r.erro);
}

// Runs the C++ part `parte(saida)`; no exception leaves it.
template <class Parte>
Saida Executa(Parte&& parte) noexcept {
  Saida s;
  try {
    parte(s);
  } catch (const std::bad_alloc&) {
    SemMemoria(s);
  } catch (const std::exception& e) {
    s.codigo = ERRCODE_INTERNAL_ERROR;
    Erro(s, e.what());
  } catch (...) {
    s.codigo = ERRCODE_INTERNAL_ERROR;
    s.erro = "kwx: unexpected exception";
  }
  return s;
}

// The value, or PostgreSQL's error: SQLSTATE 22023 with the reason for a bad
// argument.
Datum Devolve(const Saida& s) {
  if (s.erro) ereport(ERROR, (errcode(s.codigo), errmsg("%s", s.erro)));
  return s.valor;
}

// The value given as JSON text, as jsonb.
Datum DevolveJson(const Saida& s) { return DirectFunctionCall1(jsonb_in, Devolve(s)); }

// A text argument's bytes, in place: no copy as text_to_cstring makes. A
// short value is read as it is stored, a long one detoasted once.
std::string_view Argumento(FunctionCallInfo fcinfo, int i) {
  const text* t = PG_GETARG_TEXT_PP(i);
  return {VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t)};
}

// kwx_valido, kwx_motivo, kwx_formata: (tipo, numero).
template <auto Funcao>
Datum Documento(const char* nome, FunctionCallInfo fcinfo) {
  const std::string_view tipo = Argumento(fcinfo, 0), numero = Argumento(fcinfo, 1);
  return Devolve(Executa([&](Saida& s) {
    std::string erro;
    const auto k = kwx::sql::Tipo(nome, tipo, erro);
    if (!k) return Erro(s, erro);
    const auto valor = Funcao(*k, numero);
    if constexpr (std::is_same_v<decltype(valor), const bool>)
      s.valor = BoolGetDatum(valor);
    else
      Texto(s, valor);
  }));
}

// kwx_pagamento on the date `hoje`, given to the rule as AAAA-MM-DD (so a
// date the rule cannot read is refused as a text would be).
Datum Pagamento(std::string_view codigo, DateADT hoje) {
  char iso[32];
  if (DATE_IS_NOBEGIN(hoje)) {
    std::strcpy(iso, "-infinity");
  } else if (DATE_IS_NOEND(hoje)) {
    std::strcpy(iso, "infinity");
  } else {
    int ano, mes, dia;
    j2date(hoje + POSTGRES_EPOCH_JDATE, &ano, &mes, &dia);
    snprintf(iso, sizeof iso, "%04d-%02d-%02d", ano, mes, dia);
  }
  return DevolveJson(
      Executa([&](Saida& s) { Resultado(s, kwx::sql::Pagamento(codigo, std::string_view(iso)), TextoC); }));
}

// kwx_chave, kwx_pix: (texto) to jsonb.
template <std::string (*Funcao)(std::string_view)>
Datum Json(FunctionCallInfo fcinfo) {
  const std::string_view texto = Argumento(fcinfo, 0);
  return DevolveJson(Executa([&](Saida& s) { TextoC(s, Funcao(texto)); }));
}

Datum Extenso(std::string_view valor) {
  return Devolve(Executa([&](Saida& s) { Resultado(s, kwx::sql::Extenso(valor), Texto); }));
}

}  // namespace

extern "C" {

PGDLLEXPORT Datum kwx_valido(PG_FUNCTION_ARGS) { return Documento<kwx::sql::Valido>("kwx_valido", fcinfo); }
PGDLLEXPORT Datum kwx_motivo(PG_FUNCTION_ARGS) { return Documento<kwx::sql::Motivo>("kwx_motivo", fcinfo); }
PGDLLEXPORT Datum kwx_formata(PG_FUNCTION_ARGS) {
  return Documento<kwx::sql::Formata>("kwx_formata", fcinfo);
}

// As seen on CURRENT_DATE: the transaction's date in the session's time zone.
PGDLLEXPORT Datum kwx_pagamento(PG_FUNCTION_ARGS) {
  return Pagamento(Argumento(fcinfo, 0), GetSQLCurrentDate());
}
PGDLLEXPORT Datum kwx_pagamento_em(PG_FUNCTION_ARGS) {
  return Pagamento(Argumento(fcinfo, 0), PG_GETARG_DATEADT(1));
}

PGDLLEXPORT Datum kwx_chave(PG_FUNCTION_ARGS) { return Json<kwx::sql::Chave>(fcinfo); }
PGDLLEXPORT Datum kwx_pix(PG_FUNCTION_ARGS) { return Json<kwx::sql::Pix>(fcinfo); }

// numeric's text has a point and no grouping, which the Brazilian reader
// would take for thousands in 1.234: it gets the point as a comma.
PGDLLEXPORT Datum kwx_extenso(PG_FUNCTION_ARGS) {
  char* texto = DatumGetCString(DirectFunctionCall1(numeric_out, PG_GETARG_DATUM(0)));
  for (char* p = texto; *p; ++p)
    if (*p == '.') *p = ',';
  return Extenso(texto);
}
PGDLLEXPORT Datum kwx_extenso_texto(PG_FUNCTION_ARGS) { return Extenso(Argumento(fcinfo, 0)); }

}  // extern "C"
