// The kwx_ SQL functions on a Qt SQLite connection (QSQLITE), the same ones
// the loadable extension kwx.so gives the sqlite3 shell.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "package/pacotekwx_export.h"

namespace kwx {

// Registers kwx_valido, kwx_motivo, kwx_formata, kwx_pagamento, kwx_chave,
// kwx_pix and kwx_extenso on the open QSQLITE connection `db`, for its
// queries, views and CHECK constraints. False, with the reason in `erro`, when `db` is not an
// open QSQLITE connection, or when Qt's SQLite driver carries a SQLite of its
// own rather than the system's libsqlite3 this library calls (then the
// functions cannot be registered on its connections: use the extension).
PACOTEKWX_EXPORT bool RegistraFuncoesSql(QSqlDatabase& db, QString* erro = nullptr);

}  // namespace kwx
