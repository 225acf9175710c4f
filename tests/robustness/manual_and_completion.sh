#!/bin/bash
# kwx's manual page holds every command's help, and bash completion offers
# the commands and each command's options, both read from kwx --help.
# Usage: manual_and_completion.sh KWX COMPLETION MANPAGE
set -eu
kwx=$1 completion=$2 manual=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

commands=$("$kwx" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z0-9]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands in kwx --help"
for c in $commands; do
  grep -q "^\.SH \"kwx $c\"" "$manual" || fail "the manual has no section for kwx $c"
done
man -l "$manual" >/dev/null 2>&1 || ! command -v man >/dev/null || fail "man cannot read $manual"

PATH="$(dirname "$kwx"):$PATH"
source "$completion"
complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _kwx; echo "${COMPREPLY[*]}"; }
[ "$(complete_words kwx ba)" = "barras" ] || fail "kwx ba<Tab> gave '$(complete_words kwx ba)'"
[ "$(complete_words kwx barras --ti)" = "--tipo" ] || fail "kwx barras --ti<Tab> gave '$(complete_words kwx barras --ti)'"
[[ " $(complete_words kwx dv --) " == *" --json "* ]] || fail "kwx dv --<Tab> lacks --json"
[ "$(complete_words kwx relatorio --mo)" = "--modulo" ] || fail "kwx relatorio --mo<Tab> gave '$(complete_words kwx relatorio --mo)'"
[ "$(complete_words kwx relatorio --te)" = "--texto" ] || fail "kwx relatorio --te<Tab> gave '$(complete_words kwx relatorio --te)'"
[ "$(complete_words kwx relatorio --tipo ea)" = "ean13 ean8" ] || fail "kwx relatorio --tipo ea<Tab> gave '$(complete_words kwx relatorio --tipo ea)'"
[ "$(complete_words kwx barras --tipo code128)" = "code128a code128b code128c code128" ] || fail "kwx barras --tipo code128<Tab>"
[ "$(complete_words kwx barras --tipo qr)" = "qrcode" ] || fail "kwx barras --tipo qr<Tab> gave '$(complete_words kwx barras --tipo qr)'"
[ "$(complete_words kwx barras --tipo qrcode --ni)" = "--nivel" ] || fail "kwx barras --ni<Tab> gave '$(complete_words kwx barras --tipo qrcode --ni)'"
grep -q "qrcode carries" "$manual" || fail "the manual does not describe kwx barras --tipo qrcode"
[[ " $(complete_words kwx pix --) " == *" --nivel "* ]] || fail "kwx pix --<Tab> lacks --nivel"
[ "$(complete_words kwx pix -o a.png --nivel "")" = "L M Q H" ] || fail "kwx pix --nivel <Tab> gave '$(complete_words kwx pix -o a.png --nivel "")'"
echo "manual and completion cover: $(echo $commands)"
