#!/usr/bin/env bash
# Time and peak memory of the window opening a long text file (`kanasoe
# FILE`, offscreen) until it is idle, i.e. the text is in and shown:
# 500,000 empty lines, then 50 MB of short lines (漢字 a line). Each figure
# is the median of RUNS starts; with a second build (OTHER_BUILD_DIR, e.g.
# one of the previous commit) the two alternate start by start.
#   bench/open_time.sh [BUILD_DIR] [RUNS] [LIMIT_SECONDS] [OTHER_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("${1:-build}")
runs=${2:-3}
limit=${3:-120}
[ -n "${4:-}" ] && builds+=("$4")
for b in "${builds[@]}"; do
  [ -x "$b/shell/kanasoe" ] || { echo "open_time: $b/shell/kanasoe is missing (build first: scripts/build)" >&2; exit 1; }
done
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
. bench/watch_until_idle.sh

# Prints "CPU_SECONDS PEAK_MB IDLE" for one start of PROGRAM on FILE: watched
# until its processor time stops growing for 2 s, or LIMIT seconds.
open_once() {
  # A home of its own each time: a start still ending must not take the next one's file.
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -p "$home/run" && chmod 700 "$home/run"
  HOME="$home" XDG_RUNTIME_DIR="$home/run" "$1" "$2" >/dev/null 2>&1 &
  pid=$!
  local cpu kb idle
  read -r cpu kb _ idle < <(watch_until_idle "$pid" "$limit")
  echo "$cpu $((kb / 1024)) $idle"
  kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  pid=
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

awk 'BEGIN { for (i = 0; i < 500000; ++i) print "" }' >"$work/empty.txt"
awk 'BEGIN { for (i = 0; i < 50000000 / 7; ++i) print "漢字" }' >"$work/kanji.txt"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for file in empty kanji; do
  declare -A cpu=() mem=() idle=()
  for ((r = 0; r < runs; ++r)); do
    for b in "${builds[@]}"; do
      read -r c m i < <(open_once "$b/shell/kanasoe" "$work/$file.txt")
      cpu[$b]+="$c "; mem[$b]+="$m "; [ "$i" = yes ] || idle[$b]=" (not idle after ${limit} s in some runs)"
    done
  done
  for b in "${builds[@]}"; do
    echo "$file.txt ($(($(stat -c %s "$work/$file.txt") / 1000000)) MB) with $b: median processor time" \
      "$(tr ' ' '\n' <<<"${cpu[$b]}" | grep . | median) s, peak $(tr ' ' '\n' <<<"${mem[$b]}" | grep . | median) MB${idle[$b]:-}"
  done
  unset cpu mem idle
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
