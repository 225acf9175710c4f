// SQLite's side of the kwx_ functions: arguments in, sql/funcoes.h, results
// out. NULL in any argument gives NULL; a bad argument is an error with its
// reason, never a quiet false.
#include "sql/sqlite.h"

#include <ctime>
#include <string>
#include <string_view>
#include <type_traits>

#ifdef KWX_SQLITE_EXTENSAO
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include "sql/funcoes.h"

namespace kwx::sql {
namespace {

// The value as UTF-8 text (a number as SQLite writes it).
std::string_view Texto(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return {p ? p : "", std::size_t(sqlite3_value_bytes(v))};
}

bool AlgumNulo(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

void Devolve(sqlite3_context* ctx, std::string_view texto) {
  sqlite3_result_text64(ctx, texto.data(), texto.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Devolve(sqlite3_context* ctx, const Resultado& r) {
  if (r.ok())
    Devolve(ctx, r.valor);
  else
    sqlite3_result_error(ctx, r.erro.c_str(), int(r.erro.size()));
}

// kwx_valido, kwx_motivo, kwx_formata: (tipo, numero). The function's name
// is its user data. A constant tipo is looked up once per statement: SQLite
// keeps the kind's row beside that argument.
template <auto Funcao>
void Documento(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AlgumNulo(argc, argv)) return sqlite3_result_null(ctx);
  auto* tipo = static_cast<const TipoDV*>(sqlite3_get_auxdata(ctx, 0));
  if (!tipo) {
    std::string erro;
    const auto k = Tipo(static_cast<const char*>(sqlite3_user_data(ctx)), Texto(argv[0]), erro);
    if (!k) return sqlite3_result_error(ctx, erro.c_str(), int(erro.size()));
    tipo = &InfoTipoDV(*k);
    sqlite3_set_auxdata(ctx, 0, const_cast<TipoDV*>(tipo), nullptr);
  }
  const auto valor = Funcao(tipo->tipo, Texto(argv[1]));
  if constexpr (std::is_same_v<decltype(valor), const bool>)
    sqlite3_result_int(ctx, valor);
  else
    Devolve(ctx, valor);
}

Date HojeLocal() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  return Date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{unsigned(local.tm_mon + 1)},
              std::chrono::day{unsigned(local.tm_mday)}};
}

// kwx_pagamento(codigo [, hoje]).
void PagamentoSql(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AlgumNulo(argc, argv)) return sqlite3_result_null(ctx);
  if (argc == 1) return Devolve(ctx, Pagamento(Texto(argv[0]), HojeLocal()));
  Devolve(ctx, Pagamento(Texto(argv[0]), Texto(argv[1])));
}

// kwx_chave, kwx_pix: (texto) to JSON.
template <std::string (*Funcao)(std::string_view)>
void Json(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AlgumNulo(argc, argv)) return sqlite3_result_null(ctx);
  Devolve(ctx, Funcao(Texto(argv[0])));
}

// kwx_extenso(valor): a number as it is, a text as a Brazilian writes it.
void ExtensoSql(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AlgumNulo(argc, argv)) return sqlite3_result_null(ctx);
  const int tipo = sqlite3_value_type(argv[0]);
  if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
    Devolve(ctx, Extenso(sqlite3_value_double(argv[0])));
  else
    Devolve(ctx, Extenso(Texto(argv[0])));
}

}  // namespace

int RegistraSqlite(sqlite3* db) {
  // Deterministic: the same arguments give the same value, so SQLite may use
  // them in indexes, CHECK constraints and generated columns. Innocuous: no
  // side effects, so a schema may call them even where untrusted.
  constexpr int puro = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  using Funcao = void (*)(sqlite3_context*, int, sqlite3_value**);
  const struct {
    const char* nome;
    int argumentos;
    int flags;
    Funcao funcao;
  } funcoes[] = {
      {"kwx_valido", 2, puro, Documento<Valido>},
      {"kwx_motivo", 2, puro, Documento<Motivo>},
      {"kwx_formata", 2, puro, Documento<Formata>},
      // Without hoje the due date is read as seen today: not deterministic.
      {"kwx_pagamento", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, PagamentoSql},
      {"kwx_pagamento", 2, puro, PagamentoSql},
      {"kwx_chave", 1, puro, Json<Chave>},
      {"kwx_pix", 1, puro, Json<Pix>},
      {"kwx_extenso", 1, puro, ExtensoSql},
  };
  for (const auto& f : funcoes)
    if (const int rc =
            sqlite3_create_function_v2(db, f.nome, f.argumentos, f.flags, const_cast<char*>(f.nome), f.funcao,
                                       nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
      return rc;
  return SQLITE_OK;
}

}  // namespace kwx::sql
