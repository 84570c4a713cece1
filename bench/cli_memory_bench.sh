#!/bin/sh
# Peak memory (maximum resident set size) of kanasoe-cli on long inputs:
# files of nothing but line breaks (every line costs what a line costs),
# and one long line on standard input in every format.
#
#   bench/cli_memory_bench.sh [KANASOE_CLI] [CASES...]
# Cases: nl10 nl50 (MB of line breaks, brackets to standard output),
# nl10-html nl10-ruby-rtf nl50-txt nl50-rtf (to an output file),
# line1-FORMAT line100-FORMAT (a 1 MB or 100 MB line on standard input;
# FORMAT is brackets, novel, html or ruby-rtf). Needs GNU time.
set -eu
cli=${1:-build/cli/kanasoe-cli}
shift || true
cases=${*:-nl10 nl10-html nl10-ruby-rtf nl50 nl50-txt nl50-rtf line1-brackets line1-html line1-ruby-rtf line100-brackets line100-html line100-ruby-rtf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KANASOE_MECAB_SECOND_DICDIR=

input() {
  [ -f "$work/$1" ] && return
  python3 - "$work/$1" "$1" <<'PY'
import sys
path, name = sys.argv[1], sys.argv[2]
with open(path, "wb") as f:
    if name.startswith("nl"):
        f.write(b"\n" * (int(name[2:]) * 1000_000))
    else:
        s = "漢字を書く。".encode()
        f.write(s * (int(name[4:]) * 1000_000 // len(s)) + b"\n")
PY
}

peak() {
  /usr/bin/time -f "%M %e" -o "$work/time" "$@" > /dev/null 2> "$work/err" || true
  read -r kb seconds < "$work/time"
  echo "$((kb / 1024)) MB  ${seconds} s"
}

for c in $cases; do
  case $c in
    nl*-txt) input "${c%-txt}"; r=$(peak "$cli" -o "$work/out.txt" "$work/${c%-txt}") ;;
    nl*-rtf) case $c in *-ruby-rtf) f=ruby-rtf ;; *) f= ;; esac
             n=${c%%-*}; input "$n"
             if [ -n "$f" ]; then r=$(peak "$cli" -f ruby-rtf "$work/$n")
             else r=$(peak "$cli" -o "$work/out.rtf" "$work/$n"); fi ;;
    nl*-html) n=${c%-html}; input "$n"; r=$(peak "$cli" -f html "$work/$n") ;;
    nl*) input "$c"; r=$(peak "$cli" "$work/$c") ;;
    line*) n=${c%%-*}; f=${c#*-}; input "$n"; r=$(peak sh -c "\"$cli\" -f $f < \"$work/$n\"") ;;
  esac
  printf '%-18s %s\n' "$c" "$r"
done
