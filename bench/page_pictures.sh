#!/bin/sh
# The page view beside a browser: the opening of a novel in horizontal and
# in vertical writing, shot in the window under Xvfb and, from kanasoe-cli's
# HTML, in headless Chromium (writing-mode: vertical-rl for vertical), on
# the same A5 page with 20 mm margins and 12 pt type. A check outside CI.
#
#   bench/page_pictures.sh [BUILD_DIR] [TEXT]
# Writes docs/page-{horizontal,vertical}{,-chromium}.png. Needs xvfb and
# chromium (Debian: chromium).
set -eu
build=${1:-build}
text=${2:-bench/data/wagahai.txt}
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb"; rm -rf "$work"' EXIT

head -n 4 "$text" > "$work/opening.txt"
Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
for mode in horizontal vertical; do
  DISPLAY=:97 "$build/pageview/kanasoe_page_screenshot" "$work/opening.txt" "docs/page-$mode.png" $mode
done

"$build/cli/kanasoe-cli" -f html -o "$work/opening.html" "$work/opening.txt"
page='@page{size:A5}html{background:#808080}body{box-sizing:border-box;width:148mm;height:210mm;margin:16px;padding:20mm;background:#fff;font:12pt/2 "Noto Serif CJK JP";overflow:hidden}p{margin:0}rt{font-size:50%}'
for mode in horizontal vertical; do
  style=$page
  [ $mode = vertical ] && style="$style body{writing-mode:vertical-rl}"
  sed "s|</head>|<style>$style</style></head>|" "$work/opening.html" > "$work/$mode.html"
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$work/profile-$mode" \
    --screenshot="$(realpath -m "docs/page-$mode-chromium.png")" --window-size=620,860 \
    "file://$work/$mode.html" > "$work/chromium.log" 2>&1 || { cat "$work/chromium.log"; exit 1; }
done
echo "written: docs/page-horizontal.png docs/page-vertical.png and their -chromium pictures"
