#!/usr/bin/env bash
# Times kanasoe-cli and `mecab -Oyomi` (bench/mecab_yomi.cpp) side by side on
# one text, best of N runs each, and reports kanasoe-cli's peak memory.
#   bench/cli_vs_mecab.sh [TEXT] [RUNS]     (build first: scripts/build)
set -euo pipefail
cd "$(dirname "$0")/.."
text="${1:-../shared/bench/wagahai.txt}"
runs="${2:-5}"
cli=build/cli/kanasoe-cli
yomi=build/bench/mecab-yomi
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

best() {  # best wall time in seconds of "$@" < $text over $runs runs
  local best=999
  for _ in $(seq "$runs"); do
    local t
    /usr/bin/time -o "$tmp" -f '%e' "$@" <"$text" >/dev/null 2>/dev/null
    t=$(tail -n 1 "$tmp")
    best=$(python3 -c "print(min($best, $t))")
  done
  echo "$best"
}

t_cli=$(best "$cli")
t_yomi=$(best "$yomi")
/usr/bin/time -o "$tmp" -f '%M' "$cli" <"$text" >/dev/null 2>/dev/null
peak_kb=$(tail -n 1 "$tmp")
ratio=$(python3 -c "print(f'{$t_cli / $t_yomi:.2f}')")
echo "text:            $text ($(wc -c <"$text") bytes)"
echo "kanasoe-cli:     ${t_cli} s (best of $runs)"
echo "mecab -Oyomi:    ${t_yomi} s (best of $runs)"
echo "ratio:           ${ratio}x (target <= 1.5x)"
echo "peak memory:     $((peak_kb / 1024)) MB (target < 100 MB)"
