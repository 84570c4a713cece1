#!/bin/sh
# Peak memory (maximum resident set size) of kanasoe-cli on long inputs:
# files of nothing but line breaks (every line costs what a line costs),
# and one long line on standard input in every format.
#
#   bench/cli_memory_bench.sh [KANASOE_CLI] [CASES...]
# Cases: nl10 nl50 (MB of line breaks, brackets to standard output),
# nl10-html nl10-ruby-rtf nl50-txt nl50-rtf (to an output file),
# line1-FORMAT line100-FORMAT (a 1 MB or 100 MB line on standard input;
# FORMAT is brackets, novel, html, ruby-rtf or json), pdf1 pdf5 pdf10 pdf50
# (the novel repeated to 1, 5, 10 or 50 MB, as a PDF file: pages are written
# as they fill, so memory stays that of a page). Needs GNU time.
set -eu
cli=${1:-build/cli/kanasoe-cli}
shift || true
cases=${*:-nl10 nl10-html nl10-ruby-rtf nl50 nl50-txt nl50-rtf line1-brackets line1-html line1-ruby-rtf line1-json line100-brackets line100-html line100-ruby-rtf line100-json pdf1 pdf5 pdf10 pdf50}
novel=$(dirname "$0")/data/wagahai.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KANASOE_MECAB_SECOND_DICDIR=

input() {
  [ -f "$work/$1" ] && return
  python3 - "$work/$1" "$1" "$novel" <<'PY'
import sys
path, name, novel = sys.argv[1], sys.argv[2], sys.argv[3]
with open(path, "wb") as f:
    if name.startswith("pdf"):
        text = open(novel, "rb").read()
        size = int(name[3:]) * 1000_000
        f.write((text * (size // len(text) + 1))[:size].rsplit(b"\n", 1)[0] + b"\n")
    elif name.startswith("nl"):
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
    pdf*) input "$c"; r=$(peak "$cli" -f pdf -o "$work/out.pdf" "$work/$c") ;;
  esac
  printf '%-18s %s\n' "$c" "$r"
done
