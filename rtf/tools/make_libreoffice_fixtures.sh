#!/bin/sh
# Makes the RTF reader's LibreOffice fixtures in rtf/tests/data from the
# documents in rtf/tests/data/sources (HTML or flat ODT): LibreOffice writes
# each as RTF (lo_*.rtf), then reads that RTF back, giving its plain text
# (expected/lo_*.txt) and, from the flat ODT it converts it to, the size,
# bold and italic of every run as it shows them (expected/lo_*.format:
# "points<TAB>flags<TAB>text" per run, flags "b", "i", "bi" or "-"). East
# Asian characters take the document's Asian properties, others its Western
# ones, as Writer draws them. rtf_corpus_check compares the reader with both.
#
#   rtf/tools/make_libreoffice_fixtures.sh
# Needs soffice (Debian: libreoffice-writer-nogui) and python3; not run by CI.
set -eu
data="$(cd "$(dirname "$0")/../tests/data" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
office() {
  soffice --headless --norestore "-env:UserInstallation=file://$work/profile" "$@" \
    > "$work/soffice.log" 2>&1 || { cat "$work/soffice.log"; exit 1; }
}

# One start of LibreOffice per conversion: each takes seconds.
office --convert-to "rtf:Rich Text Format" --outdir "$work/rtf" "$data"/sources/lo_*
office --convert-to "txt:Text (encoded):UTF8" --outdir "$work/txt" "$work"/rtf/*.rtf
office --convert-to fodt --outdir "$work/fodt" "$work"/rtf/*.rtf
for rtf in "$work"/rtf/*.rtf; do
  name=$(basename "$rtf" .rtf)
  cp "$rtf" "$data/$name.rtf"
  cp "$work/txt/$name.txt" "$data/expected/$name.txt"
  python3 - "$work/fodt/$name.fodt" > "$data/expected/$name.format" <<'PY'
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
}
def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)

root = ET.parse(sys.argv[1]).getroot()
styles = {}
for s in root.iter(q("style", "style")):
    styles[(s.get(q("style", "family")), s.get(q("style", "name")))] = s
defaults = {}
for d in root.iter(q("style", "default-style")):
    if d.get(q("style", "family")) == "paragraph":
        props = d.find(q("style", "text-properties"))
        if props is not None:
            defaults = dict(props.attrib)

def own_props(family, name):
    chain, seen = [], set()
    while name and (family, name) not in seen:
        seen.add((family, name))
        s = styles.get((family, name))
        if s is None:
            break
        chain.append(s)
        name = s.get(q("style", "parent-style-name"))
    props = {}
    for s in reversed(chain):
        p = s.find(q("style", "text-properties"))
        if p is not None:
            props.update(p.attrib)
    return props

KEYS = {  # (Western, Asian) attribute of each property
    "size": (q("fo", "font-size"), q("style", "font-size-asian")),
    "weight": (q("fo", "font-weight"), q("style", "font-weight-asian")),
    "style": (q("fo", "font-style"), q("style", "font-style-asian")),
}
def is_east_asian(c):
    o = ord(c)
    return (0x2E80 <= o <= 0x9FFF or 0xAC00 <= o <= 0xD7AF or 0xF900 <= o <= 0xFAFF
            or 0xFF00 <= o <= 0xFFEF or 0x20000 <= o <= 0x3FFFF)

def format_of(props, c):
    side = 1 if is_east_asian(c) else 0
    size = props.get(KEYS["size"][side], "12pt")
    points = float(size[:-2]) if size.endswith("pt") else 12.0
    flags = ("b" if props.get(KEYS["weight"][side], "normal") == "bold" else "") + \
            ("i" if props.get(KEYS["style"][side], "normal") == "italic" else "")
    return "%g" % points, flags or "-"

runs = []
def add(text, props):
    for c in text:
        fmt = format_of(props, c)
        if runs and runs[-1][0] == fmt:
            runs[-1][1].append(c)
        else:
            runs.append((fmt, [c]))

def walk(element, props):
    if element.text:
        add(element.text, props)
    for child in element:
        if child.tag == q("text", "span"):
            inner = dict(props)
            inner.update(own_props("text", child.get(q("text", "style-name"))))
            walk(child, inner)
        elif child.tag == q("text", "s"):
            add(" " * int(child.get(q("text", "c"), "1")), props)
        elif child.tag == q("text", "tab"):
            add("\t", props)
        else:
            walk(child, props)
        if child.tail:
            add(child.tail, props)

body = root.find(q("office", "body")).find(q("office", "text"))
for p in body.iter():
    if p.tag in (q("text", "p"), q("text", "h")):
        props = dict(defaults)
        props.update(own_props("paragraph", p.get(q("text", "style-name"))))
        walk(p, props)
        runs.append((None, []))  # a paragraph ends
for fmt, chars in runs:
    if fmt is not None:
        print("%s\t%s\t%s" % (fmt[0], fmt[1], "".join(chars)))
PY
done
ls "$data"/lo_*.rtf
