#!/bin/sh
# The main job: installs what is missing, builds, and shows the package at
# work: a sample database, its barcode report in PDF (read back by an
# independent decoder), the gallery captured offscreen, a few CLI calls, and
# the gallery window when there is a display.
set -eu
cd "$(dirname "$0")"
mkdir -p saida
echo "== Installing what is missing (Debian packages)"
scripts/setup.sh
echo "== Building into build/ (log: saida/build.log)"
if ! scripts/build.sh >saida/build.log 2>&1; then
  tail -n 40 saida/build.log
  echo "The build failed: see saida/build.log" >&2
  exit 1
fi
bin=build/bin
echo "  build/bin/kwx, build/bin/kwx-qt, build/bin/kwx-galeria, build/plugins/designer/libkwxdesigner.so"

echo
echo "== Sample database: saida/produtos.sqlite"
rm -f saida/produtos.sqlite
$bin/kwx-galeria --cria-banco saida/produtos.sqlite

echo
echo "== Barcode report: saida/relatorio.pdf"
$bin/kwx relatorio --db saida/produtos.sqlite --tabela produtos --campo codigo --tipo ean13 --legenda \
  --texto descricao --texto preco --titulo "Produtos" -o saida/relatorio.pdf

echo
echo "== The report's barcodes read back by ZXingReader"
# -noscale: Debian's ZXingReader 1.4 stops on an internal assertion when it finds
# a symbol again at a smaller scale of a whole page.
pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
pdftoppm -r 300 -gray -png saida/relatorio.pdf "$pages/pagina"
ZXingReader -noscale -1 -format EAN-13 "$pages"/pagina*.png | sed 's/.*pagina-*\([0-9]*\)\.png/  page \1/'

echo
echo "== Gallery: saida/galeria.png"
$bin/kwx-galeria --banco saida/produtos.sqlite --captura saida/galeria.png

echo
echo "== The command line"
# Each call echoed as it can be pasted into a shell.
show() {
  printf '$ build/bin/kwx'
  for a in "$@"; do
    case $a in
      *[!A-Za-z0-9.,_/:=-]*) printf " '%s'" "$a" ;;
      *) printf ' %s' "$a" ;;
    esac
  done
  echo
  $bin/kwx "$@" || true
  echo
}
show dv cpf 123.456.789-09 --json
show boleto "23791.23454 67890.123457 67890.123457 9 16580000012345" --json
show pagamento 23799165800000123451234567890123456789012345
show pagamento "836200000005 667800481000 180975657313 001589636081" --json
show boleto --gerar --banco 237 --valor 1.234,56 --vencto 2026-12-12 --livre 1234567890123456789012345
show extenso 1.234,56

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== Opening the gallery"
  exec $bin/kwx-galeria --banco saida/produtos.sqlite
fi
echo "No display: the gallery is in saida/galeria.png (run build/bin/kwx-galeria where there is one)."
