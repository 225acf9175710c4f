#!/bin/sh
# Builds the libFuzzer targets with clang, ASan and UBSan into build-fuzz/ and
# runs each for a short bounded time on its seeds (CTest label "fuzz").
#   KWX_FUZZ_SECONDS=N  seconds per target (default 20)
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKWX_BUILD_FUZZERS=ON -DKWX_BUILD_TESTS=OFF -DKWX_BUILD_BENCHMARKS=OFF \
  -DKWX_SANITIZE=address,undefined -DKWX_FUZZ_SECONDS="${KWX_FUZZ_SECONDS:-20}"
cmake --build build-fuzz -j"$(nproc)" --target kwx_fuzzers
ctest --test-dir build-fuzz/fuzz -L fuzz --output-on-failure -j"$(nproc)"
