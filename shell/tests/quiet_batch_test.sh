#!/usr/bin/env bash
# The real program's quiet batch (kanasoe FOLDER /T /N): nothing waits for a
# click. A file that cannot be read or written is named on standard error and
# the rest of the folder is done; a missing dictionary is named there too;
# the exit status is 1 in both cases.
#   quiet_batch_test.sh KANASOE
set -u
kanasoe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -p "$work/run" "$work/home" && chmod 700 "$work/run"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

b="$work/b"
mkdir -p "$b/a_rubi.txt"                 # the output name is taken by a folder
printf '漢字\n' > "$b/a.txt"
printf '東京\n' > "$b/b.txt"
ln -s "$b/nowhere.txt" "$b/c.txt"        # a dangling link
printf '山\n' > "$b/d.txt"
timeout 60 "$kanasoe" "$b" /T /N 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a batch with failed files: exit status $status, not 1"
[ -f "$b/b_rubi.txt" ] || fail "b_rubi.txt was not written after a.txt failed"
[ -f "$b/d_rubi.txt" ] || fail "d_rubi.txt was not written after c.txt failed"
grep -q "$b/a.txt" "$work/err" || fail "a.txt is not named on standard error"
grep -q "$b/c.txt" "$work/err" || fail "c.txt is not named on standard error"
cat "$work/err"

# No dictionary: said on standard error, exit status 1.
rm -f "$b"/*_rubi.txt
KANASOE_MECAB_DICDIR="$work/no-dictionary" timeout 60 "$kanasoe" "$b" /T /N 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "no dictionary: exit status $status, not 1"
grep -q "$work/no-dictionary" "$work/err" || fail "no dictionary: the folder is not named on standard error"
cat "$work/err"

# A missing folder.
timeout 60 "$kanasoe" "$work/none" /T /N 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "missing folder: exit status $status, not 1"
grep -q "$work/none" "$work/err" || fail "missing folder: not named on standard error"
# Without any display: the batch runs offscreen all the same.
rm -f "$b"/*_rubi.txt
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$kanasoe" "$b" /T /N 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "no display: exit status $status, not 1"
[ -f "$b/b_rubi.txt" ] || fail "no display: b_rubi.txt was not written"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$kanasoe" "$work/none" /T /N 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "no display, missing folder: exit status $status, not 1"
exit $failed
