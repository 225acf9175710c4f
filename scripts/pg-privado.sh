#!/bin/sh
# Private PostgreSQL servers with the kwx extension the build made, for the
# tests and the benchmark. PostgreSQL loads extensions only from its own share
# and lib folders, which it finds relative to its programs: copies of the
# programs in a folder of ours, beside links to the installed share and lib
# files and kwx's own files, make servers that load the built kwx without
# writing into the system's folders. initdb and postgres refuse to run as
# root: as root the servers run as nobody.
#
#   pg-privado.sh inicia PASTA NOME   initdb and start server NOME in PASTA/NOME
#                                     (its socket there, no TCP port); prints
#                                     that folder, or the server's log on failure
#   pg-privado.sh para PASTA          stops every server in PASTA, removes PASTA
#
# Environment: KWX_PG_MODULO (the built kwx.so, its extension/ folder beside
# it; for inicia); KWX_PG_BINDIR, KWX_PG_SHAREDIR, KWX_PG_PKGLIBDIR (default:
# what pg_config says).
set -eu
[ $# -ge 2 ] || { echo "usage: $0 inicia PASTA NOME | para PASTA" >&2; exit 2; }
acao=$1
pasta=$2
bindir=${KWX_PG_BINDIR:-$(pg_config --bindir)}
sharedir=${KWX_PG_SHAREDIR:-$(pg_config --sharedir)}
pkglibdir=${KWX_PG_PKGLIBDIR:-$(pg_config --pkglibdir)}

como_servidor() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@"
  else
    "$@"
  fi
}

# The three folders' deepest common parent: the tree below it is mirrored in
# PASTA/raiz, so each folder stands where the programs look for it.
comum=$bindir
while [ -n "$comum" ]; do
  case "$sharedir/:$pkglibdir/" in "$comum"/*":$comum"/*) break ;; esac
  comum=${comum%/*}
done
raiz=$pasta/raiz
bin=$raiz${bindir#"$comum"}
lib=$raiz${pkglibdir#"$comum"}
share=$raiz${sharedir#"$comum"}

if [ "$acao" = para ]; then
  [ -d "$raiz" ] || exit 0
  for dados in "$pasta"/*/dados; do
    [ -f "$dados/postmaster.pid" ] && como_servidor "$bin/pg_ctl" -D "$dados" -m immediate -w stop >/dev/null 2>&1 || true
  done
  rm -rf "$pasta"
  exit 0
fi
[ "$acao" = inicia ] && [ $# -eq 3 ] || { echo "usage: $0 inicia PASTA NOME | para PASTA" >&2; exit 2; }
nome=$3

if [ ! -d "$raiz" ]; then
  modulo=${KWX_PG_MODULO:?KWX_PG_MODULO: the built kwx.so}
  mkdir -p "$bin" "$lib" "$share/extension"
  chmod 755 "$pasta"
  # Copies: postgres follows a link to its real place, and would look there.
  cp "$bindir/postgres" "$bindir/initdb" "$bindir/pg_ctl" "$bin/"
  ln -s "$pkglibdir"/* "$lib/"
  for f in "$sharedir"/*; do
    [ "${f##*/}" = extension ] || ln -s "$f" "$share/"
  done
  ln -s "$sharedir"/extension/* "$share/extension/"
  # An installed kwx's links go first: cp would write through them.
  rm -f "$lib/kwx.so" "$share/extension/kwx.control" "$share/extension"/kwx--*.sql
  cp "$modulo" "$lib/"
  cp "$(dirname "$modulo")"/extension/kwx.control "$(dirname "$modulo")"/extension/kwx--*.sql "$share/extension/"
fi

servidor=$pasta/$nome
mkdir "$servidor"
[ "$(id -u)" -ne 0 ] || chown nobody "$servidor"
if ! como_servidor "$bin/initdb" -D "$servidor/dados" -U kwx -A trust --no-locale -E UTF8 --no-sync \
  >"$servidor/initdb.log" 2>&1; then
  echo "pg-privado.sh: initdb failed for $nome:" >&2
  cat "$servidor/initdb.log" >&2
  exit 1
fi
cat >>"$servidor/dados/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$servidor'
fsync = off
EOF
if ! como_servidor "$bin/pg_ctl" -D "$servidor/dados" -l "$servidor/log" -w -t 60 start >/dev/null; then
  echo "pg-privado.sh: server $nome did not start:" >&2
  cat "$servidor/log" >&2
  exit 1
fi
echo "$servidor"
