#!/bin/sh
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs it. Any report fails the test that raised it.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKWX_SANITIZE=address,undefined -DKWX_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The consumer test builds a project against the installed, instrumented
# libraries: it needs the sanitizer runtimes at link time.
LDFLAGS="-fsanitize=address,undefined" QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
