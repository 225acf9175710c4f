#!/bin/sh
# Installs what is missing, builds, and runs every test: the suite in build/,
# the suite again under ASan and UBSan in build-asan/, the threaded batch
# tests under TSan in build-tsan/, and each fuzz target for a bounded time on
# its seeds in build-fuzz/. The Pix tests compare kwx with a pinned npm
# package, installed into build/pix-peer/ first.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
tests/pix/peer/install.sh build/pix-peer ||
  echo "test.sh: the npm Pix peer could not be installed; its comparison test will be skipped" >&2
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh
scripts/tsan.sh
scripts/fuzz.sh
