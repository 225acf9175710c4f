#!/bin/sh
# Builds the PostgreSQL and SQLite extensions in Release and times
# SELECT count(*) ... WHERE kwx_valido('cpf', cpf) over 1 000 000 CPFs against
# the same check in PL/pgSQL and in plain SQL, and against the scan alone, on
# a private PostgreSQL server (scripts/pg-privado.sh) and in the sqlite3 shell.
#
#   bench/sql.sh [ROWS]            default 1000000
#
# Environment: KWX_BENCH_BUILD (build folder, default build-release),
# KWX_BENCH_DATA (the CPF file and SQLite database, default /tmp/kwx-bench-sql),
# KWX_BENCH_RUNS (timed runs per query, default 5).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${KWX_BENCH_BUILD:-$repo/build-release}
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKWX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target kwx_postgresql kwx_sqlite >"$build/bench-sql-build.log" 2>&1 ||
  { cat "$build/bench-sql-build.log" >&2; exit 1; }
python3 "$repo/bench/sql.py" --pg-modulo "$build/lib/postgresql/kwx.so" --sqlite-extensao "$build/lib/kwx" \
  --privado "$repo/scripts/pg-privado.sh" --data "${KWX_BENCH_DATA:-/tmp/kwx-bench-sql}" \
  --linhas "${1:-1000000}" --runs "${KWX_BENCH_RUNS:-5}"
