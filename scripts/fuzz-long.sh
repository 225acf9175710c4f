#!/bin/sh
# Long fuzz runs: each target until 10 million executions or 30 minutes,
# two at a time, at low priority. New inputs and crash files go under OUT,
# never into the committed seeds.
#   scripts/fuzz-long.sh BUILD_DIR OUT_DIR [TARGET...]   (default: every target)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
out="$2"
shift 2
targets="${*:-calculadv boleto pagamento pix arrecadacao barcode extenso cipher datecompletion numericfilter formload}"
runs="${KWX_FUZZ_RUNS:-10000000}"
seconds="${KWX_FUZZ_MAX_SECONDS:-1800}"
mkdir -p "$out"
for t in $targets; do echo "$t"; done | xargs -P 2 -I{} sh -c '
  t={}; mkdir -p "$1/$t/corpus" "$1/$t/artifacts"
  QT_QPA_PLATFORM=offscreen nice -n 10 "$2/bin/fuzz_$t" -runs="$3" -max_total_time="$4" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$1/$t/artifacts/" \
    "$1/$t/corpus" "$5/fuzz/corpus/$t" > "$1/$t.log" 2>&1
  echo "$t: exit $?"' sh "$out" "$build" "$runs" "$seconds" "$root"
