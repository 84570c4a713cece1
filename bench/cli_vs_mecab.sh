#!/usr/bin/env bash
# Times kanasoe-cli against `mecab -Oyomi` (bench/mecab_yomi.cpp) on one text:
# the programs run by turns, RUNS rounds (at least 5), and each figure is the
# median of its runs: wall time, CPU time (user + system) and peak memory.
# Measured: start-up (one short line, IPADIC alone and with EDICT), IPADIC alone, with EDICT,
# and with UniDic (and EDICT) when they are installed; IPADIC alone and the two
# dictionaries also on one processor (taskset -c 0); IPADIC alone and every
# source also with the text named on the command line (`kanasoe-cli FILE`,
# "named file") beside the same text on standard input. "x round" is the median
# of the run's wall time over mecab's in the same round.
#   bench/cli_vs_mecab.sh [TEXT] [RUNS]     (build first: scripts/build)
# With OLD_CLI=path/to/another/kanasoe-cli that build runs in the same turns,
# for before/after figures side by side; UNIDIC=folder takes another copy of
# UniDic (one whose files the page cache holds in huge pages, say).
set -euo pipefail
cd "$(dirname "$0")/.."
text="${1:-bench/data/wagahai.txt}"
runs="${2:-5}"
[ "$runs" -ge 5 ] || runs=5
export CLI=build/cli/kanasoe-cli YOMI=build/bench/mecab-yomi TEXT="$text" RUNS="$runs"
export OLD_CLI="${OLD_CLI:-}" UNIDIC="${UNIDIC:-/var/lib/mecab/dic/unidic}"
[ -f /usr/share/edict/edict ] && export HAVE_EDICT=1 || export HAVE_EDICT=

exec python3 - <<'EOF'
import os, statistics, subprocess, tempfile, time

text, runs = os.environ["TEXT"], int(os.environ["RUNS"])
cli, yomi, old = os.environ["CLI"], os.environ["YOMI"], os.environ["OLD_CLI"]
unidic = os.environ["UNIDIC"]
have_unidic = os.path.isfile(os.path.join(unidic, "sys.dic"))

def run(argv, env, source=None):
    """Wall seconds, CPU seconds and peak MB of one run over the text."""
    with open(source or text, "rb") as stdin:
        start = time.perf_counter()
        p = subprocess.Popen(argv, stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env={**os.environ, **env})
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(argv)} failed")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024

def medians(commands, source=None, rounds=None):
    """Runs the commands by turns, `runs` rounds; the median figures of each,
    with the median of its wall time over the first command's in the same round
    (steadier when the machine changes pace between rounds). A command may
    name its own standard input as a third item."""
    results = [[] for _ in commands]
    for _ in range(rounds or runs):
        for i, command in enumerate(commands):
            argv, env = command[0], command[1]
            results[i].append(run(argv, env, command[2] if len(command) > 2 else source))
    return [tuple(statistics.median(r[k] for r in rs) for k in range(3)) +
            (statistics.median(r[0] / b[0] for r, b in zip(rs, results[0])),)
            for rs in results]

print(f"text: {text} ({os.path.getsize(text)} bytes); median of {runs} runs by turns; "
      f"load before: {os.getloadavg()[0]:.2f}")
print(f"{'':40} {'wall s':>7} {'cpu s':>7} {'x mecab':>8} {'x round':>8} {'peak MB':>8}")

def report(label, env, args, target=None, taskset=False, source=None, rounds=None, named=False):
    """With `named`, kanasoe-cli is given the text as a file and reads nothing
    on standard input."""
    prefix = ["taskset", "-c", "0"] if taskset else []
    cli_args, cli_source = (args + [source or text], os.devnull) if named else (args, source)
    commands = [(prefix + [yomi], {}), (prefix + [cli] + cli_args, env, cli_source)]
    if old:
        commands.append((prefix + [old] + cli_args, env, cli_source))
    figures = medians(commands, source, rounds)
    base = figures[0][0]
    names = ["mecab -Oyomi", "kanasoe-cli", "old kanasoe-cli"]
    for name, (wall, cpu, mb, ratio) in zip(names, figures):
        goal = f"  (target <= {target}x)" if target and name == "kanasoe-cli" else ""
        print(f"{label + ', ' + name:40} {wall:7.3f} {cpu:7.3f} {wall / base:8.2f} {ratio:8.2f} "
              f"{mb:8.0f}{goal}")
    return figures[1]

no_edict = {"KANASOE_EDICT": ""}
# Start-up: one short line, many rounds (each run takes a few milliseconds).
with tempfile.NamedTemporaryFile("w", suffix=".txt") as line:
    line.write("漢字を書く\n")
    line.flush()
    report("start-up, one line", no_edict, ["--single"], source=line.name, rounds=max(runs, 21))
    if os.environ["HAVE_EDICT"]:
        report("start-up, one line, EDICT", {}, ["--single"], 2, source=line.name,
               rounds=max(runs, 21))
report("IPADIC alone", no_edict, ["--single"], 1.1)
report("IPADIC alone, named file", no_edict, ["--single"], named=True)
report("IPADIC alone, 1 cpu", no_edict, ["--single"], taskset=True)
if os.environ["HAVE_EDICT"]:
    report("IPADIC + EDICT", {}, ["--single"])
if have_unidic:
    two = report("IPADIC + UniDic", no_edict, ["--second-dicdir", unidic], 3)
    report("IPADIC + UniDic, 1 cpu", no_edict, ["--second-dicdir", unidic], taskset=True)
    every = report("every source", {}, ["--second-dicdir", unidic])
    report("every source, named file", {}, ["--second-dicdir", unidic], named=True)
    print(f"every source over IPADIC + UniDic: {every[0] / two[0] - 1:+.0%} wall "
          f"(target <= +10%), {every[2] - two[2]:+.0f} MB (target <= +50 MB)")
else:
    print(f"IPADIC + UniDic: not measured (no {unidic}; scripts/install-deps --unidic)")
print(f"load after: {os.getloadavg()[0]:.2f}")
EOF
