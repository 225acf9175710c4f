# bash completion for kwx. Commands, options and the --tipo names are read
# from kwx's own --help, so they stay in step with the installed version.
_kwx() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} words
  if ((COMP_CWORD == 1)); then
    words=$("${COMP_WORDS[0]}" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z0-9]*\) .*/\1/p')
    COMPREPLY=($(compgen -W "$words --help --version" -- "$cur"))
  elif [[ $prev == --tipo ]]; then
    words=$("${COMP_WORDS[0]}" "${COMP_WORDS[1]}" --help 2>/dev/null | sed -n 's/^ *TIPO: \([a-z0-9 ]*\).*/\1/p')
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
  elif [[ $prev == --nivel ]]; then
    COMPREPLY=($(compgen -W "L M Q H" -- "$cur"))
  elif [[ $cur == -* ]]; then
    words=$("${COMP_WORDS[0]}" "${COMP_WORDS[1]}" --help 2>/dev/null | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
    COMPREPLY=($(compgen -W "$words -h" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}
complete -F _kwx kwx
