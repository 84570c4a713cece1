#!/usr/bin/env bash
# Times kanasoe-cli and `mecab -Oyomi` (bench/mecab_yomi.cpp) side by side on
# one text, best of N runs each, and reports kanasoe-cli's peak memory: with
# IPADIC alone, with EDICT, and with UniDic (and EDICT) when they are installed.
#   bench/cli_vs_mecab.sh [TEXT] [RUNS]     (build first: scripts/build)
set -euo pipefail
cd "$(dirname "$0")/.."
text="${1:-bench/data/wagahai.txt}"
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

t_yomi=$(best "$yomi")
echo "text:            $text ($(wc -c <"$text") bytes)"
echo "mecab -Oyomi:    ${t_yomi} s (best of $runs)"

report() {  # label, target ratio, target MB, kanasoe-cli options...
  local label=$1 target_ratio=$2 target_mb=$3
  shift 3
  local t peak_kb ratio
  t=$(best "$cli" "$@")
  /usr/bin/time -o "$tmp" -f '%M' "$cli" "$@" <"$text" >/dev/null 2>/dev/null
  peak_kb=$(tail -n 1 "$tmp")
  ratio=$(python3 -c "print(f'{$t / $t_yomi:.2f}')")
  echo "$label: ${t} s, ${ratio}x mecab (target <= ${target_ratio}x), peak $((peak_kb / 1024)) MB${target_mb:+ (target <= $target_mb MB)}"
}

# IPADIC alone leaves EDICT out too; EDICT is read where it is installed.
KANASOE_EDICT= report "IPADIC alone   " 1.3 70 --single
if [ -f /usr/share/edict/edict ]; then
  report "IPADIC + EDICT " 1.4 "" --single
fi
unidic=/var/lib/mecab/dic/unidic
if [ -f "$unidic/sys.dic" ]; then
  KANASOE_EDICT= report "IPADIC + UniDic" 5 "" --second-dicdir "$unidic"
  report "every source   " 5.5 "" --second-dicdir "$unidic"
else
  echo "IPADIC + UniDic: not measured (no $unidic; scripts/install-deps --unidic)"
fi
