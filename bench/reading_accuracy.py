#!/usr/bin/python3
"""The readings' accuracy on the development documents and on ITA, as the scorer counts it.

    bench/reading_accuracy.py --cli build/cli/kanasoe-cli [--args "--single"] [--protocol]

The development documents are every fifth of reading-train/docs.tsv (the 5th, 10th, ...),
never trained on. Each is read by the program from its plain text and scored with
reading-gold/score_furigana.py (`lenient` is the figure to follow); ITA's sentences are
scored for `exact`. With --protocol each development document is also given with the
first gloss of every base written in the text (Aozora notation, as its README says) and
only the later glosses of those bases are scored: what the document's own ruby is worth.
Set KANASOE_EDICT=/nonexistent and --args --single for IPADIC alone.
"""
import argparse
import concurrent.futures
import os
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.normpath(os.path.join(HERE, "..", "..", "shared"))


def is_kanji(c):
    return "\u4e00" <= c <= "\u9fff" or "\u3400" <= c <= "\u4dbf" or c in "々〆ヵヶ" or \
        "\U00020000" <= c <= "\U0002ffff" or "\uf900" <= c <= "\ufaff"


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        head = f.readline().rstrip("\n").split("\t")
        return head, [dict(zip(head, line.rstrip("\n").split("\t"))) for line in f if line.strip()]


def write_tsv(path, head, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\t".join(head) + "\n")
        for r in rows:
            f.write("\t".join(r[k] for k in head) + "\n")


def with_first_glosses(text, rows):
    """The text with the first gloss of each base written in, and the later rows of those bases."""
    seen, given, later = set(), [], []
    for r in sorted(rows, key=lambda r: int(r["start"])):
        (later if r["base"] in seen else given).append(r)
        seen.add(r["base"])
    out, pos = [], 0
    for r in given:
        s, e = int(r["start"]), int(r["end"])
        out.append(text[pos:s])
        bar = r["explicit_bar"] == "1" or (s > 0 and is_kanji(text[s - 1]))
        out.append(("｜" if bar else "") + text[s:e] + "《" + r["reading"] + "》")
        pos = e
    out.append(text[pos:])
    return "".join(out), later


def run(cli, args, src, dest):
    with open(src, "rb") as f, open(dest, "wb") as o:
        r = subprocess.run([cli] + args, stdin=f, stdout=o, stderr=subprocess.PIPE)
    if r.returncode != 0:
        sys.exit(f"{cli} failed on {src}: {r.stderr.decode(errors='replace')[:300]}")


def score(kind, gold, plain, out):
    r = subprocess.run([sys.executable, os.path.join(SHARED, "reading-gold", "score_furigana.py"),
                        kind, gold, plain, out] if kind == "runs" else
                       [sys.executable, os.path.join(SHARED, "reading-gold", "score_furigana.py"),
                        kind, gold, out], capture_output=True, text=True)
    return r.stdout.splitlines()[0] if r.stdout else r.stderr


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--cli", required=True)
    ap.add_argument("--args", default="", help="more arguments for the program")
    ap.add_argument("--protocol", action="store_true")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--out", help="keep the outputs here")
    a = ap.parse_args()
    args = shlex.split(a.args)
    train = os.path.join(SHARED, "reading-train")
    _, docs = read_tsv(os.path.join(train, "docs.tsv"))
    dev = [d["doc"] for i, d in enumerate(docs) if i % 5 == 4]
    head, ruby = read_tsv(os.path.join(train, "ruby.tsv"))
    devset = set(dev)
    by_doc = {}
    for r in ruby:
        if r["doc"] in devset:
            by_doc.setdefault(r["doc"], []).append(r)
    tmp = a.out or tempfile.mkdtemp(prefix="kanasoe-accuracy-")
    for sub in ("dev", "given", "given-in", "ita"):
        os.makedirs(os.path.join(tmp, sub), exist_ok=True)
    write_tsv(os.path.join(tmp, "dev-ruby.tsv"), head, [r for d in dev for r in by_doc.get(d, [])])
    jobs = [(os.path.join(train, "plain", d + ".txt"), os.path.join(tmp, "dev", d + ".txt")) for d in dev]
    later = []
    if a.protocol:
        for d in dev:
            with open(os.path.join(train, "plain", d + ".txt"), encoding="utf-8") as f:
                text, rest = with_first_glosses(f.read(), by_doc.get(d, []))
            src = os.path.join(tmp, "given-in", d + ".txt")
            with open(src, "w", encoding="utf-8") as f:
                f.write(text)
            later += rest
            jobs.append((src, os.path.join(tmp, "given", d + ".txt")))
        write_tsv(os.path.join(tmp, "later-ruby.tsv"), head, later)
    ita = os.path.join(SHARED, "reading-gold")
    lines = [line.split("\t")[0] for line in open(os.path.join(ita, "ita424.tsv"), encoding="utf-8")]
    with open(os.path.join(tmp, "ita-in.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    jobs.append((os.path.join(tmp, "ita-in.txt"), os.path.join(tmp, "ita424.out.txt")))
    for fn in os.listdir(os.path.join(ita, "ita_plain")):
        jobs.append((os.path.join(ita, "ita_plain", fn), os.path.join(tmp, "ita", fn)))
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        list(pool.map(lambda j: run(a.cli, args, *j), jobs))
    print("development documents:", score("runs", os.path.join(tmp, "dev-ruby.tsv"),
                                          os.path.join(train, "plain"), os.path.join(tmp, "dev")))
    if a.protocol:
        print("later glosses, first given:", score("runs", os.path.join(tmp, "later-ruby.tsv"),
                                                   os.path.join(train, "plain"), os.path.join(tmp, "given")))
    print("ITA sentences:", score("sentences", os.path.join(ita, "ita424.tsv"),
                                  None, os.path.join(tmp, "ita424.out.txt")))
    print("ITA words:", score("runs", os.path.join(ita, "ita_ruby.tsv"), os.path.join(ita, "ita_plain"),
                              os.path.join(tmp, "ita")))
    print("outputs in", tmp)


if __name__ == "__main__":
    main()
