#!/bin/sh
# Installs what is missing, builds, and runs every test: the suite in build/,
# the suite again under ASan and UBSan in build-asan/, the threaded batch
# tests under TSan in build-tsan/, and each fuzz target for a bounded time on
# its seeds in build-fuzz/.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh
scripts/tsan.sh
scripts/fuzz.sh
