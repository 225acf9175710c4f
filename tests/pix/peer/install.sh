#!/bin/sh
# Installs the independent Pix implementation the peer test compares kwx
# with (pix-utils from the npm registry, a pinned version) into DIR
# (default build/pix-peer). Used by tests only; nothing of it is shipped.
set -eu
dir=${1:-build/pix-peer}
version=2.8.2
if [ -f "$dir/node_modules/pix-utils/package.json" ] &&
  grep -q "\"version\": \"$version\"" "$dir/node_modules/pix-utils/package.json"; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "Installing nodejs and npm (the Pix peer test needs them)" >&2
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends nodejs npm
fi
mkdir -p "$dir"
npm install --prefix "$dir" --no-audit --no-fund --no-save --silent "pix-utils@$version"
