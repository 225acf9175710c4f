// The loadable SQLite extension: `.load kwx` in the sqlite3 shell,
// sqlite3_load_extension() or SQLite's load_extension('…/kwx') elsewhere. The
// entry point is named after the file (kwx.so), so no name need be given.
#include <sqlite3ext.h>

#include "sql/sqlite.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_kwx_init(sqlite3* db, char** erro,
                                                                       const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  const int rc = kwx::sql::RegistraSqlite(db);
  if (rc != SQLITE_OK)
    *erro = sqlite3_mprintf("kwx: the functions could not be registered: %s", sqlite3_errstr(rc));
  return rc;
}
