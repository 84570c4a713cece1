#!/usr/bin/env bash
# Peak memory of the window opening a text file of short lines (`kanasoe
# FILE`, offscreen): LINES lines of 漢字 (default 500,000, 3.5 MB), against
# a file of 1,000 such lines, so the cost of one line shows; then what 50 MB
# of such lines (7.1 million) would take at that rate, against the target
# of 1 GB. Each start is watched until its processor time stops growing
# (the text is in and shown) or LIMIT seconds (default 120).
#   bench/window_memory.sh [BUILD_DIR] [LINES] [LIMIT]
# The command-line side of the same files: bench/cli_memory_bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lines=${2:-500000}
limit=${3:-120}
program="$build/shell/kanasoe"
[ -x "$program" ] || { echo "window_memory: $program is missing (build first: scripts/build)" >&2; exit 1; }
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
. bench/watch_until_idle.sh
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Prints "PEAK_KB SECONDS IDLE" for one start of the window on FILE.
peak() {
  "$program" "$1" >/dev/null 2>&1 &
  pid=$!
  local kb seconds idle
  read -r _ kb seconds idle < <(watch_until_idle "$pid" "$limit")
  echo "$kb $seconds $idle"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  pid=
}

awk 'BEGIN { for (i = 0; i < 1000; ++i) print "漢字" }' >"$work/small.txt"
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; ++i) print "漢字" }' >"$work/long.txt"
read -r small_kb _ _ < <(peak "$work/small.txt")
read -r long_kb seconds idle < <(peak "$work/long.txt")
per_line=$(((long_kb - small_kb) * 1024 / lines))
fifty=$((50000000 / 7))
echo "1,000 lines: peak $((small_kb / 1024)) MB"
echo "$lines lines ($(($(stat -c %s "$work/long.txt") / 1000000)) MB): peak $((long_kb / 1024)) MB after ${seconds} s (idle: $idle), $per_line bytes a line"
echo "50 MB of such lines ($fifty lines) at that rate: $(((small_kb * 1024 + per_line * fifty) / 1048576)) MB (target <= 1024 MB)"
