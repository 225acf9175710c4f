#!/bin/sh
# Times kwx relatorio on SQLite tables of N EAN-13 codes (with a description
# beside each) and prints, per N: wall and CPU (user + system) time, PDF
# size, bytes per record and peak memory (GNU time's maximum resident set size).
#
#   bench/relatorio.sh [N...]          default: 10000 200000
#
# Environment: KWX_BIN (folder holding kwx and kwx-qt, default build/bin),
# KWX_BENCH_DATA (where the databases and PDFs go, default /tmp/kwx-bench-relatorio).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
bin=${KWX_BIN:-$repo/build/bin}
data=${KWX_BENCH_DATA:-/tmp/kwx-bench-relatorio}
mkdir -p "$data"
[ $# -gt 0 ] || set -- 10000 200000

printf '%-9s %9s %9s %12s %10s %12s\n' records "wall s" "CPU s" "PDF bytes" "bytes/rec" "peak RSS KB"
for n in "$@"; do
  db="$data/ean13-$n.sqlite"
  [ -f "$db" ] || python3 - "$db" "$n" <<'PY'
import random, sqlite3, sys
path, n = sys.argv[1], int(sys.argv[2])
rng = random.Random(13)
def ean13(body):
    s = sum(int(c) * (3 if i % 2 else 1) for i, c in enumerate(body))
    return body + str((10 - s % 10) % 10)
c = sqlite3.connect(path)
c.execute("CREATE TABLE produto (codigo TEXT, descricao TEXT)")
c.executemany("INSERT INTO produto VALUES (?, ?)",
              ((ean13("789" + "".join(rng.choice("0123456789") for _ in range(9))), f"Produto {i}")
               for i in range(n)))
c.commit()
PY
  pdf="$data/relatorio-$n.pdf"
  /usr/bin/time -f '%e %U %S %M' -o "$data/time-$n" \
    "$bin/kwx" relatorio --db "$db" --tabela produto --campo codigo --tipo ean13 --legenda \
    --texto descricao --titulo "Produtos" -q -o "$pdf"
  read -r wall user system rss <"$data/time-$n"
  cpu=$(echo "$user $system" | awk '{ printf "%.2f", $1 + $2 }')
  bytes=$(stat -c %s "$pdf")
  printf '%-9s %9s %9s %12s %10s %12s\n' "$n" "$wall" "$cpu" "$bytes" "$((bytes / n))" "$rss"
done
