#!/usr/bin/env bash
# The window's quiet batch against kanasoe-cli -o on one long file: LINES
# lines of 漢字 (default 1,000,000), converted by `kanasoe DIR /T /N` and by
# `kanasoe-cli -o`, RUNS times each in turn; prints the median seconds of
# each and their ratio. The batch converts through the document model and
# never lays the result out in the editor, so it should stay within twice
# the CLI's time.
#   bench/quiet_batch_time.sh [BUILD_DIR] [LINES] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lines=${2:-1000000}
runs=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -p "$work/run" "$work/home" "$work/batch" && chmod 700 "$work/run"
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; ++i) print "漢字" }' > "$work/batch/long.txt"

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: > "$work/window"; : > "$work/cli"
for ((i = 0; i < runs; ++i)); do
  rm -f "$work/batch/long_rubi.txt"
  seconds timeout 600 "$build/shell/kanasoe" "$work/batch" /T /N >> "$work/window"
  [ -s "$work/batch/long_rubi.txt" ] || { echo "the batch wrote nothing" >&2; exit 1; }
  seconds "$build/cli/kanasoe-cli" -o "$work/cli_out.txt" "$work/batch/long.txt" >> "$work/cli"
done
window=$(median < "$work/window")
cli=$(median < "$work/cli")
echo "lines $lines: quiet batch ${window}s, kanasoe-cli -o ${cli}s, ratio $(echo "scale=2; $window / $cli" | bc)"
