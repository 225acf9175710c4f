#!/bin/sh
# Builds kwx and the benchmarks in Release, runs every benchmark, then times
# the batch commands against the peers and prints the comparison table.
#
#   bench/run.sh                 everything
#   bench/run.sh --no-micro      only the command-line comparisons
#
# Environment: KWX_BENCH_BUILD (build folder, default build-release),
# KWX_BENCH_DATA (generated inputs, default /tmp/kwx-bench-data),
# KWX_BENCH_PEERS (an npm folder with the JavaScript peers, default
# /tmp/peers; missing peers are skipped), KWX_BENCH_RUNS (default 5),
# KWX_BENCH_BEFORE (the bin folder of a build to compare one drawing per
# process with).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${KWX_BENCH_BUILD:-$repo/build-release}
data=${KWX_BENCH_DATA:-/tmp/kwx-bench-data}
peers=${KWX_BENCH_PEERS:-/tmp/peers}
runs=${KWX_BENCH_RUNS:-5}
micro=yes
[ "${1:-}" = "--no-micro" ] && micro=no

benches="checkdigit_bench barcode_bench text_bench controls_bench drawing_qt_bench"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKWX_BUILD_TESTS=OFF -DKWX_BUILD_BENCHMARKS=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target kwx kwx-qt $benches

tools="$build/bench-tools"
mkdir -p "$tools"
cc -O2 -o "$tools/baseline" "$repo/bench/baseline.c"
cc -O2 -o "$tools/hello" "$repo/bench/hello.c"

# Qt asks for a private runtime folder; give it one rather than a warning.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

if [ "$micro" = yes ]; then
  for b in $benches; do
    echo "== $b"
    QT_QPA_PLATFORM=offscreen "$build/bin/$b" --benchmark_counters_tabular=false
  done
fi

[ -f "$data/big.txt" ] || python3 "$repo/bench/gendata.py" "$data" --big 100
python3 "$repo/bench/compare.py" --kwx "$build/bin" --data "$data" --tools "$tools" --peers "$peers" --runs "$runs"
# One drawing per process against zint; KWX_BENCH_BEFORE (a bin folder of
# another build) adds its column.
python3 "$repo/bench/per_process.py" --kwx "$build/bin" ${KWX_BENCH_BEFORE:+--before "$KWX_BENCH_BEFORE"} \
  --data "$data" --runs "$runs"
