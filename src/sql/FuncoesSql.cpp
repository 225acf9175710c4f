// Registration on Qt's connections: QSqlDriver::handle() holds the sqlite3*
// of Qt's SQLite, which this library may only call into when it is the same
// libsqlite3 (checked when the project is configured).
#include "sql/FuncoesSql.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>

#include "sql/sqlite.h"

namespace kwx {

bool RegistraFuncoesSql(QSqlDatabase& db, QString* erro) {
  const auto falha = [erro](const QString& motivo) {
    if (erro) *erro = motivo;
    return false;
  };
  if (db.driverName() != QLatin1String("QSQLITE"))
    return falha(QStringLiteral("kwx_ functions need a QSQLITE connection, not %1").arg(db.driverName()));
  if (!KWX_QT_SQLITE_SISTEMA)
    return falha(QStringLiteral(
        "Qt's SQLite driver carries its own SQLite, not the system's libsqlite3 this library was built "
        "with: registering functions through one copy on a connection of another is undefined (load the "
        "kwx extension instead)"));
  const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
    return falha(QStringLiteral("kwx_ functions need an open connection"));
  auto* conexao = *static_cast<sqlite3* const*>(handle.data());
  if (const int rc = sql::RegistraSqlite(conexao); rc != SQLITE_OK)
    return falha(QStringLiteral("kwx_ functions could not be registered: %1").arg(sqlite3_errstr(rc)));
  if (erro) erro->clear();
  return true;
}

}  // namespace kwx
