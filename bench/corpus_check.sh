#!/usr/bin/env bash
# Annotates every file of a folder with the real dictionaries (IPADIC, UniDic
# and EDICT, named explicitly) in the brackets format and checks what came out:
#   files, wall time of the annotation, failed runs ("?"),
#   readings that are empty or hold anything but hiragana and ー (a reading the
#     document wrote itself, in 《》 before, may be katakana),
#   base text changed other than by readings (our readings and the text's own
#     ruby notation taken out of input and output, then compared line by line),
#   existing 《》 readings of the input (｜base《reading》, kanji《reading》 with
#     kana inside) lost or doubled: each is looked for in the output on its base,
#     still in 《》 or as our reading, and doubled where a reading of ours sits
#     between the base and it (base<…>《…》).
#
#   bench/corpus_check.sh [--cli PATH] [--jobs N] [--keep OUTDIR] DIR [-- CLI OPTIONS...]
#
# Files named README* are not documents and are skipped. Inputs are decoded
# as UTF-8, else as Shift_JIS (cp932); CR LF counts as LF. The time is the
# wall time of annotating every file, N at a time (default 4), one process a
# file. Exit status 0 when every check holds, 1 when one does not, 2 for
# wrong arguments.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cli="$here/build/cli/kanasoe-cli"
jobs=4
keep=
while [ $# -gt 0 ]; do
  case "$1" in
    --cli) cli="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --) break ;;
    -*) echo "corpus_check: unknown option $1" >&2; exit 2 ;;
    *) [ -z "${dir:-}" ] || { echo "corpus_check: one folder only" >&2; exit 2; }; dir="$1"; shift ;;
  esac
done
[ "${1:-}" = "--" ] && shift
[ -n "${dir:-}" ] && [ -d "$dir" ] || { echo "usage: corpus_check.sh [--cli PATH] [--jobs N] [--keep OUTDIR] DIR [-- CLI OPTIONS]" >&2; exit 2; }
[ -x "$cli" ] || { echo "corpus_check: no kanasoe-cli at $cli" >&2; exit 2; }

if [ -n "$keep" ]; then out="$keep"; mkdir -p "$out"
else out="$(mktemp -d)"; trap 'rm -rf "$out"' EXIT; fi

rm -f "$out/exit-failures"
export KANASOE_EDICT=/usr/share/edict/edict
export CORPUS_CLI="$cli" CORPUS_OUT="$out"
dict=(--dicdir /var/lib/mecab/dic/ipadic-utf8 --second-dicdir /var/lib/mecab/dic/unidic)

start=$(date +%s.%N)
find "$dir" -maxdepth 1 -type f ! -name 'README*' -print0 | sort -z |
  xargs -0 -P "$jobs" -n 1 bash -c \
    'f="${@: -1}"; n=$(basename "$f"); "$CORPUS_CLI" "${@:1:$#-1}" "$f" > "$CORPUS_OUT/$n" 2> "$CORPUS_OUT/$n.err" || echo "$n: exit $?" >> "$CORPUS_OUT/exit-failures"' \
    corpus_check "${dict[@]}" "$@"
end=$(date +%s.%N)

exec python3 - "$dir" "$out" "$start" "$end" <<'EOF'
import collections, os, re, sys

src, out, start, end = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
KANJI = "\u3005\u3006\u30f6\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\U00020000-\U0003ffff"
KANA = "\u3041-\u3096\u309d\u309e\u30a1-\u30fa\u30fc\u30fd\u30fe"
ours = re.compile(r"<([^<>\n]*)>")
kana_only = re.compile(r"[\u3041-\u3096\u30fc]+\Z")
# The text's own ruby: ｜base《reading》 or kanji《reading》, kana inside; ｜《 is a 《 of the text.
ruby = re.compile(r"(?:｜([^｜《》\n]+)|([" + KANJI + r"]+))《([" + KANA + r"]+)》")
notation = re.compile(r"《[" + KANA + r"]+》|｜(?!《)")

def decode(data):
    if data.startswith(b"\xef\xbb\xbf"): data = data[3:]
    try: text = data.decode("utf-8")
    except UnicodeDecodeError: text = data.decode("cp932", errors="replace")
    return text.replace("\r\n", "\n").replace("\r", "\n")

def bare(text):  # the base text: our readings and the text's ruby taken out
    return notation.sub("", ours.sub("", text))

totals = collections.Counter()
examples = collections.defaultdict(list)
def example(kind, doc, what):
    if len(examples[kind]) < 5: examples[kind].append(f"{doc}: {what}")

names = sorted(n for n in os.listdir(src)
               if os.path.isfile(os.path.join(src, n)) and not n.startswith("README"))
for name in names:
    totals["files"] += 1
    with open(os.path.join(src, name), "rb") as f: given = decode(f.read())
    try:
        with open(os.path.join(out, name), "rb") as f: got = decode(f.read())
    except FileNotFoundError:
        totals["files without output"] += 1; continue
    own = collections.Counter((m.group(1) or m.group(2), m.group(3)) for m in ruby.finditer(given))
    own_readings = {r for _, r in own}
    for m in ours.finditer(got):
        r = m.group(1)
        totals["readings"] += 1
        if r == "?": totals["failed runs"] += 1
        elif r == "": totals["empty readings"] += 1; example("empty readings", name, got[max(0, m.start() - 6):m.end()])
        elif not kana_only.match(r) and r not in own_readings:
            totals["readings not kana"] += 1
            example("readings not kana", name, got[max(0, m.start() - 6):m.end()])
            if "々" in r: totals["readings holding 々"] += 1
    a, b = bare(given).split("\n"), bare(got).split("\n")
    changed = sum(x != y for x, y in zip(a, b)) + abs(len(a) - len(b))
    if changed:
        totals["files with base text changed"] += 1; totals["lines with base text changed"] += changed
        for x, y in zip(a, b):
            if x != y: example("base text changed", name, f"{x[:40]!r} -> {y[:40]!r}"); break
    # The text's own readings, each looked for on its own base.
    totals["existing readings"] += sum(own.values())
    totals["《》 in input"] += len(re.findall(r"《[^《》\n]*》", given))
    totals["《》 in output"] += len(re.findall(r"《[^《》\n]*》", got))
    for (base, r), n in own.items():
        b_, r_ = re.escape(base), re.escape(r)
        doubled = len(re.findall(b_ + r"<[^<>\n]*>《" + r_ + "》", got)) + \
                  len(re.findall(b_ + "《" + r_ + "》<[^<>\n]*>", got))
        as_text = len(re.findall(b_ + "《" + r_ + "》", got))
        as_ours = len(re.findall(b_ + "<" + r_ + ">(?!《)", got))
        kept = min(n, as_text + as_ours + doubled)
        if doubled:
            totals["existing readings doubled"] += min(n, doubled)
            example("existing readings doubled", name, f"{base}《{r}》")
        if kept < n:
            totals["existing readings lost"] += n - kept
            example("existing readings lost", name, f"{base}《{r}》")
    try:
        with open(os.path.join(out, name + ".err"), encoding="utf-8", errors="replace") as f:
            m = re.search(r"(\d+) kanji runs? got no reading", f.read())
            totals["failed runs (counted by the CLI)"] += int(m.group(1)) if m else 0
    except FileNotFoundError: pass

exits = os.path.join(out, "exit-failures")
totals["files the CLI failed on"] = sum(1 for _ in open(exits)) if os.path.exists(exits) else 0
print(f"folder: {src}")
print(f"time: {end - start:.1f} s wall")
order = ["files", "files the CLI failed on", "files without output", "readings", "failed runs",
         "failed runs (counted by the CLI)", "empty readings", "readings not kana",
         "readings holding 々", "files with base text changed", "lines with base text changed",
         "existing readings", "existing readings lost", "existing readings doubled",
         "《》 in input", "《》 in output"]
for key in order: print(f"{key}: {totals[key]}")
for kind, lines in examples.items():
    print(f"e.g. {kind}:")
    for line in lines: print("   ", line)
bad = ["files the CLI failed on", "files without output", "empty readings", "readings not kana",
       "files with base text changed", "existing readings lost", "existing readings doubled"]
sys.exit(1 if any(totals[k] for k in bad) else 0)
EOF
