#!/bin/sh
# Installs the Debian packages kwx needs, when any is missing.
set -eu

PACKAGES="cmake g++ make pkg-config zlib1g-dev libpng-dev libstb-dev
  qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev libqt6sql6-sqlite libgl-dev
  libsqlite3-dev sqlite3 postgresql-15 postgresql-server-dev-15
  fonts-dejavu-core libgtest-dev libbenchmark-dev
  libqrencode-dev zxing-cpp-tools zint zbar-tools poppler-utils
  clang libclang-rt-14-dev clang-format git"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing" >&2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
