#!/bin/sh
# The main job: installs what is missing, builds, and shows the package at
# work: a sample database, its barcode report in PDF (read back by an
# independent decoder), the gallery captured offscreen, a few CLI calls, and
# the gallery window when there is a display.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh

bin=build/bin
mkdir -p saida

echo
echo "== Sample database: saida/produtos.sqlite"
rm -f saida/produtos.sqlite
$bin/kwx-galeria --cria-banco saida/produtos.sqlite

echo
echo "== Barcode report: saida/relatorio.pdf"
$bin/kwx relatorio --db saida/produtos.sqlite --tabela produtos --campo codigo --tipo ean13 --legenda \
  -o saida/relatorio.pdf

echo
echo "== The report's barcodes read back by ZXingReader"
pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
pdftoppm -r 300 -gray -png saida/relatorio.pdf "$pages/pagina"
ZXingReader -1 -format EAN-13 "$pages"/pagina*.png | sed 's/.*pagina-*\([0-9]*\)\.png/  page \1/'

echo
echo "== Gallery: saida/galeria.png"
$bin/kwx-galeria --banco saida/produtos.sqlite --captura saida/galeria.png

echo
echo "== The command line"
show() { echo "\$ kwx $*"; $bin/kwx "$@" || true; echo; }
show dv cpf 123.456.789-09 --json
show boleto "23791.23454 67890.123457 67890.123457 9 16580000012345" --json
show extenso 1.234,56

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== Opening the gallery"
  exec $bin/kwx-galeria --banco saida/produtos.sqlite
fi
echo "No display: the gallery is in saida/galeria.png (run build/bin/kwx-galeria where there is one)."
