// The kwx_ functions on a SQLite connection. The same source is compiled into
// the loadable extension (KWX_SQLITE_EXTENSAO: SQLite's calls through the
// table the loading SQLite hands over) and into the component library (calls
// straight into the system's libsqlite3).
#pragma once

struct sqlite3;

namespace kwx::sql {

// Registers kwx_valido, kwx_motivo, kwx_formata, kwx_pagamento, kwx_chave,
// kwx_pix and kwx_extenso on `db`: SQLITE_OK, or SQLite's code for the first
// that failed.
int RegistraSqlite(sqlite3* db);

}  // namespace kwx::sql
