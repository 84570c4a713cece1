#!/usr/bin/env bash
# Peak memory of kanasoe-cli (IPADIC alone) on one long line on standard input:
# the novel's lines joined into one line of 1 MB and one of 100 MB.
#   bench/long_line_memory.sh [TEXT]     (build first: scripts/build)
set -euo pipefail
cd "$(dirname "$0")/.."
text="${1:-bench/data/wagahai.txt}"
cli=build/cli/kanasoe-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$text" "$work" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8").read().replace("\r", "").replace("\n", "")
data = text.encode()
for name, size in (("1mb", 1_000_000), ("100mb", 100_000_000)):
    line = (data * (size // len(data) + 1))[:size].decode("utf-8", "ignore").encode()
    open(f"{sys.argv[2]}/{name}.txt", "wb").write(line + b"\n")
PY

for name in 1mb 100mb; do
  /usr/bin/time -o "$work/time" -f '%M %e' "$cli" --single <"$work/$name.txt" >/dev/null 2>/dev/null
  read -r peak_kb seconds <"$work/time"
  target=$([ "$name" = 1mb ] && echo 80 || echo 600)
  echo "one ${name} line: peak $((peak_kb / 1024)) MB (target < $target MB), ${seconds} s"
done
