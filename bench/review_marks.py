#!/usr/bin/python3
"""How many of the wrong readings the review's marks hold, as the program marks them.

    bench/review_marks.py --cli build/cli/kanasoe-cli [--args "--single"] [--jobs 6]

Reads every development document (every fifth of reading-train/docs.tsv) and ITA's
plain texts with `-f json`, judges each run that holds printed ruby as the training
script does, and prints the share of runs marked `uncertain`, the share of the known
wrong readings among them, and the same when the runs are ranked by
`error_probability` and by the chooser's `probability` at 2, 5, 10, 15 and 20% of the runs.
"""
import argparse
import concurrent.futures
import importlib.machinery
import json
import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The shared data beside the checkout, or beside the worktrees' folder.
SHARED = next((p for p in (os.path.normpath(os.path.join(HERE, *[".."] * k, "shared")) for k in (2, 3))
               if os.path.isdir(p)), os.path.join(HERE, "..", "..", "shared"))
SHARES = [0.02, 0.05, 0.10, 0.15, 0.20]
trainer = importlib.machinery.SourceFileLoader(
    "trainer", os.path.join(HERE, "..", "scripts", "train-reading-model")).load_module()


def runs_of(cli, args, path):
    """[(start, end, reading, probability, error probability, uncertain)] in code points of the file."""
    with open(path, "rb") as f:
        r = subprocess.run([cli, "-f", "json"] + args, stdin=f, capture_output=True)
    if r.returncode != 0:
        sys.exit(f"{cli} failed on {path}: {r.stderr.decode(errors='replace')[:300]}")
    out, offset = [], 0
    for line in r.stdout.decode("utf-8").splitlines():
        obj = json.loads(line)
        for run in obj["runs"]:
            out.append((offset + run["start"], offset + run["end"], run["reading"], run["probability"],
                        run.get("error_probability", 1 - run["probability"]), run["uncertain"]))
        offset += len(obj["text"]) + 1
    return out


def report(name, judged):
    n = len(judged)
    errors = sum(1 for *_, wrong in judged if wrong)
    marked = sum(1 for _, _, u, _ in judged if u)
    held = sum(1 for _, _, u, wrong in judged if u and wrong)
    print(f"{name}: {n} runs, {errors} known errors; marked {marked / max(n, 1):.1%} of the runs, "
          f"holding {held / max(errors, 1):.1%} of the errors")
    by_error = sorted((j[1] for j in judged), reverse=True)
    k = int(round(0.10 * n))
    if k < n:
        print(f"  a tenth of the runs are more likely wrong than {by_error[k]:.9g}")
    for label, key in (("error probability", 1), ("chooser's probability", 0)):
        ranked = sorted(judged, key=lambda j: -j[key] if key else j[0])
        cells = []
        for s in SHARES:
            top = ranked[:int(round(s * n))]
            cells.append(f"{s:.0%}: {sum(1 for *_, w in top if w) / max(errors, 1):.1%}")
        print(f"  ranked by {label}: " + ", ".join(cells))


def judge_all(cli, args, paths, gold, jobs):
    judged = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for path, runs in zip(paths, pool.map(lambda p: runs_of(cli, args, p), paths)):
            doc = os.path.splitext(os.path.basename(path))[0]
            for start, end, reading, p, e, u in runs:
                rubies = trainer.gold_of_run(gold, doc, start, end)
                wrong = bool(rubies) and trainer.judge(reading, start, end, rubies) < len(rubies)
                judged.append((p, e, u, wrong))
    return judged


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--cli", required=True)
    ap.add_argument("--args", default="", help="more arguments for the program")
    ap.add_argument("--jobs", type=int, default=6)
    a = ap.parse_args()
    args = shlex.split(a.args)
    train = os.path.join(SHARED, "reading-train")
    with open(os.path.join(train, "docs.tsv"), encoding="utf-8") as f:
        next(f)
        docs = [line.split("\t")[0] for line in f if line.strip()]
    dev = [d for i, d in enumerate(docs) if i % 5 == 4]
    gold = trainer.read_ruby([os.path.join(train, "ruby.tsv")])
    report("development documents", judge_all(
        a.cli, args, [os.path.join(train, "plain", d + ".txt") for d in dev], gold, a.jobs))
    ita = os.path.join(SHARED, "reading-gold")
    plain = os.path.join(ita, "ita_plain")
    report("ITA", judge_all(a.cli, args, sorted(os.path.join(plain, f) for f in os.listdir(plain)),
                            trainer.read_ruby([os.path.join(ita, "ita_ruby.tsv")]), a.jobs))


if __name__ == "__main__":
    main()
