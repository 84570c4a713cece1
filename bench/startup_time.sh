#!/usr/bin/env bash
# Start-up of the window to its first mapped window on a private Xvfb, with
# every reading source this machine has (IPADIC, UniDic, EDICT when
# installed): RUNS starts (default 7), alternating with OLD_PROGRAM when one
# is given (for example a copy of build/shell/kanasoe built from main).
# Prints the median milliseconds of each, wall time (the target: 150 ms) and
# the processor time the program had used by then, which depends less on
# what else the machine runs; and the machine's load.
#   bench/startup_time.sh [BUILD_DIR] [RUNS] [OLD_PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
old=${3:-}
program="$build/shell/kanasoe"
timer="$build/bench/window_shown_time"
for file in "$program" "$timer"; do
  [ -x "$file" ] || { echo "startup_time: $file is missing (build first: scripts/build)" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# A private server and a private home, the same for every start (the
# settings folder exists after the first start, as on a user's machine).
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" number || { echo "startup_time: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
unset KANASOE_MECAB_DICDIR KANASOE_MECAB_SECOND_DICDIR KANASOE_EDICT
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
echo "reading sources: $(ls -d /var/lib/mecab/dic/ipadic-utf8 /var/lib/mecab/dic/unidic /usr/share/edict/edict 2>/dev/null | tr '\n' ' ')"

median() { cut -d' ' -f"$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# One start to warm the page cache and make the settings folder.
"$timer" "$program" >/dev/null
[ -n "$old" ] && "$timer" "$old" >/dev/null
: >"$work/new"; : >"$work/old"
for ((i = 0; i < runs; ++i)); do
  "$timer" "$program" >>"$work/new"
  [ -n "$old" ] && "$timer" "$old" >>"$work/old"
done
report() { echo "$1: median $(median 1 <"$2") ms to the window, $(median 2 <"$2") ms processor time, $runs starts"; }
report new "$work/new"
[ -n "$old" ] && report old "$work/old"
echo "target: <= 150 ms to the window; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exit 0
