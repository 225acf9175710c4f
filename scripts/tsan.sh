#!/bin/sh
# Builds kwx, kwx-qt and their batch tests with ThreadSanitizer into
# build-tsan/ and runs the tests that share a batch among threads. A report
# ends the command under test, which fails its test.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWX_SANITIZE=thread -DKWX_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j"$(nproc)" --target kwx kwx-qt robustness_cli_test barcode_draw_cli_test robustness_output_test
export TSAN_OPTIONS="halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
for t in robustness_cli_test barcode_draw_cli_test robustness_output_test; do
  build-tsan/bin/$t --gtest_filter='*ManyThreads*'
done
