#!/bin/sh
# Renders the HTML ruby output of a novel's opening in headless Chromium and
# saves a screenshot (docs/ruby-html.png), to see the readings above the
# kanji as a browser sets them. A check outside CI.
#
#   bench/ruby_html_screenshot.sh [BUILD_DIR] [OUTPUT.png] [TEXT]
# Needs chromium (Debian: chromium).
set -eu
build=${1:-build}
shot=${2:-docs/ruby-html.png}
text=${3:-bench/data/wagahai.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

head -n 6 "$text" | "$build/cli/kanasoe-cli" -f html -o "$work/opening.html"
chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
  --disable-component-update --disable-sync --no-first-run --user-data-dir="$work/profile" \
  --screenshot="$(realpath -m "$shot")" --window-size=900,560 "file://$work/opening.html" \
  > "$work/chromium.log" 2>&1 || { cat "$work/chromium.log"; exit 1; }
echo "written: $shot"
