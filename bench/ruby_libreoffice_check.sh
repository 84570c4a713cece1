#!/bin/sh
# Checks the ruby RTF against LibreOffice, outside CI: the opening of a
# novel is annotated by kanasoe-cli as ruby RTF and as HTML, LibreOffice
# converts the RTF to ODT, and every annotated run must come out as one
# text:ruby with the same base and reading, in the same order.
#
#   bench/ruby_libreoffice_check.sh [BUILD_DIR] [LINES] [TEXT]
# Needs soffice (Debian: libreoffice-writer-nogui) and python3.
set -eu
build=${1:-build}
lines=${2:-200}
text=${3:-bench/data/wagahai.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

head -n "$lines" "$text" > "$work/opening.txt"
# Readings holding the phonetic guide's own syntax characters, from a user
# dictionary: LibreOffice must keep their bases and show no escapes.
printf '甲乙丙丁の順\n' >> "$work/opening.txt"
printf '[RubiDic]\n甲=甲<a,b>\n乙=乙<(お)つ>\n丙=丙<へ\\い)>\n丁=丁<,(\\>\n' > "$work/dic.ini"
"$build/cli/kanasoe-cli" -u "$work/dic.ini" -f ruby-rtf -o "$work/opening.rtf" "$work/opening.txt"
"$build/cli/kanasoe-cli" -u "$work/dic.ini" -f html -o "$work/opening.html" "$work/opening.txt"
soffice --headless --norestore "-env:UserInstallation=file://$work/profile" \
  --convert-to odt --outdir "$work" "$work/opening.rtf" > "$work/soffice.log" 2>&1 ||
  { cat "$work/soffice.log"; exit 1; }

python3 - "$work/opening.odt" "$work/opening.html" <<'PY'
import html, re, sys, zipfile
import xml.etree.ElementTree as ET

TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
content = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read("content.xml"))
def text_of(element):
    return "".join(element.itertext()) if element is not None else ""
odt = [(text_of(r.find(f"{{{TEXT}}}ruby-base")), text_of(r.find(f"{{{TEXT}}}ruby-text")))
       for r in content.iter(f"{{{TEXT}}}ruby")]

page = open(sys.argv[2], encoding="utf-8").read()
# The field's own syntax characters are written full-width in RTF.
full_width = str.maketrans({c: chr(ord(c) - 0x20 + 0xFF00) for c in ",()\\"})
ours = [(html.unescape(b), html.unescape(r).translate(full_width))
        for b, r in re.findall(r"<ruby>(.*?)<rp>\(</rp><rt>(.*?)</rt>", page)]

print(f"annotated runs written: {len(ours)}")
print(f"text:ruby in the ODT:   {len(odt)}")
step = max(1, len(ours) // 8)
for i in range(0, len(ours), step):
    got = odt[i] if i < len(odt) else None
    print(f"  #{i}: {ours[i][0]}《{ours[i][1]}》 -> {got[0] + '《' + got[1] + '》' if got else 'missing'}")
wrong = [i for i, (a, b) in enumerate(zip(ours, odt)) if a != b]
print(f"runs whose base or reading differ: {len(wrong)}")
for i in wrong[:10]:
    print(f"  #{i}: ours {ours[i]} LibreOffice {odt[i]}")

# The text around the ruby: the paragraphs without their readings.
def plain(element):
    out = element.text or ""
    for child in element:
        if child.tag != f"{{{TEXT}}}ruby-text":
            out += plain(child)
        out += child.tail or ""
    return out
odt_lines = [plain(p) for p in content.iter(f"{{{TEXT}}}p")]
body = page[page.index("<body>"):]
our_lines = [html.unescape(re.sub(r"<rp>.*?</rp>|<rt>.*?</rt>|<[^>]+>", "", p))
             for p in re.findall(r"<p>(.*?)</p>", body)]
print(f"lines: {len(our_lines)} written, {len(odt_lines)} in the ODT, "
      f"{sum(a != b for a, b in zip(our_lines, odt_lines))} differing in their text")
same_text = our_lines == odt_lines
for a, b in [(a, b) for a, b in zip(our_lines, odt_lines) if a != b][:2]:
    print("  ours:", a[:60], "\n  odt: ", b[:60])
sys.exit(0 if len(ours) == len(odt) and not wrong and same_text else 1)
PY
