#!/bin/sh
# The main job: installs what is missing, builds, and shows the package at work.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh

echo
build/bin/kwx palette
echo
build/bin/kwx --help
