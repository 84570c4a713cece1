"""The error model's training, for scripts/train-reading-model: how likely the reading
chosen for a run is wrong (readings/error_model.h). Two logistic models over the same
features: how likely an editor glosses the run, learned from every run of the training
documents (those without ruby a sample, weighted up), and how likely the chosen reading
is wrong when one does, learned from the glossed runs. Their product ranks the runs; the
threshold marks a given share of the development set's runs.

A run's features are the run-level ones of readings/error_features.inc (computed here as
ErrorFeatures in readings/error_model.cpp computes them) and every feature of the chosen
candidate and of the runner-up, by the reading model's names, so that features added to
the candidates are weighed here too without a change.
"""
import array
import os
import re
import sys

SHARES = [0.02, 0.05, 0.10, 0.15, 0.20]  # the shares of runs marked the curve is reported at
# The rarity table's bins: a kanji's rank among the kanji of the training documents' runs,
# most frequent first, below each bound; past the last, or unseen, the last bin.
RARITY_RANKS = [300, 800, 1600, 2500]
IPADIC, UNIDIC, EDICT = 1, 2, 4


def run_feature_names():
    """The run-level features in the order of readings/error_features.inc."""
    inc = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "readings", "error_features.inc")
    with open(inc, encoding="utf-8") as f:
        return re.findall(r"^KANASOE_ERROR_FEATURE\((\w+)\)", f.read(), re.M)


def rarity_table(counts):
    """{kanji: bin} from the kanji counted in the training documents' runs (BMP only, as
    the program looks them up by UTF-16 unit)."""
    ranked = sorted((c for c in counts if ord(c) <= 0xFFFF), key=lambda c: (-counts[c], c))
    table = {}
    for rank, c in enumerate(ranked[:RARITY_RANKS[-1]]):
        table[c] = next(b for b, bound in enumerate(RARITY_RANKS) if rank < bound)
    return table


def add_rarity(facts, table):
    """Each run's rarest kanji's bin and how many of its kanji are of the last two bins,
    as FactsOf finds them (readings/error_model.cpp)."""
    last = len(RARITY_RANKS)
    for f in facts.values():
        bins = [table.get(c, last) for c in f.get("base", "")]
        f["rarest"] = max(bins, default=0)
        f["very_rare"] = sum(1 for b in bins if b >= last - 1)


def probabilities(groups, w):
    """Each run's candidates' probabilities (softmax with a "none" option at 0), for the
    candidate lists `groups`, all at once."""
    import numpy as np
    from scipy.sparse import csr_matrix
    # compact arrays, not lists: the development set's runs are many
    data, ind, ptr, starts = array.array("f"), array.array("H"), array.array("q", [0]), []
    for cands in groups:
        starts.append(len(ptr) - 1)
        for _, _, x in cands:
            ind.extend(x[0])
            data.extend(x[1])
            ptr.append(len(ind))
    if not starts:
        return []
    X = csr_matrix((np.frombuffer(data, dtype=np.float32).astype(np.float64),
                    np.frombuffer(ind, dtype=np.uint16).astype(np.int32), np.frombuffer(ptr, dtype=np.int64)),
                   shape=(len(ptr) - 1, len(w)))
    scores = X @ np.array(w)
    starts = np.array(starts)
    top = np.maximum(np.maximum.reduceat(scores, starts), 0.0)
    run_of = np.repeat(np.arange(len(starts)), np.diff(np.append(starts, len(scores))))
    e = np.exp(scores - top[run_of])
    z = np.add.reduceat(e, starts) + np.exp(-top)
    p = e / z[run_of]
    ends = np.append(starts[1:], len(scores))
    return [p[b:t] for b, t in zip(starts, ends)]


def run_features(cands, p, facts, order):
    """The run-level features as ErrorFeatures computes them, and the ranking of the
    candidates (most likely first, ties in the sources' order)."""
    ranked = sorted(range(len(cands)), key=lambda k: (-p[k], k))
    p1 = float(p[ranked[0]])
    p2 = float(p[ranked[1]]) if len(ranked) > 1 else 0.0
    sources = cands[ranked[0]][1]
    n = len(cands)
    kanji = int(facts.get("kanji", 0))
    outside = int(facts.get("outside", 0))
    grade = int(facts.get("grade", 0))
    rare = facts.get("rare_share", 0.0)
    seen = int(facts.get("seen", 0))
    rarest = facts.get("rarest", 0)
    very_rare = facts.get("very_rare", 0)
    f = {
        "bias": 1, "p_chosen": p1, "p_below50": p1 < 0.5, "p_below80": p1 < 0.8,
        "p_below95": p1 < 0.95, "p_none": max(0.0, 1 - float(sum(p))), "margin": p1 - p2,
        "margin_below20": p1 - p2 < 0.2, "margin_below50": p1 - p2 < 0.5,
        "candidates1": n == 1, "candidates2": n == 2, "candidates3p": n >= 3, "has_rival": n > 1,
        "chosen_by_ipa": bool(sources & IPADIC), "chosen_by_uni": bool(sources & UNIDIC),
        "chosen_by_edict": bool(sources & EDICT),
        "chosen_by_one": sources != 0 and sources & (sources - 1) == 0,
        "kanji1": kanji <= 1, "kanji2": kanji == 2, "kanji3": kanji == 3, "kanji4p": kanji >= 4,
        "outside_any": outside > 0, "outside_all": kanji > 0 and outside == kanji,
        "outside_share": outside / kanji if kanji > 0 else 0.0,
        "grade_mid": 3 <= grade <= 4, "grade_high": grade >= 5,
        "doc_rare": rare, "doc_rare_high": rare >= 0.1, "outside_in_rare_doc": rare if outside > 0 else 0.0,
        "first_in_text": seen == 0, "seen_few": 1 <= seen <= 3, "first_outside": seen == 0 and outside > 0,
        "rarest1": rarest == 1, "rarest2": rarest == 2, "rarest3": rarest == 3, "rarest4": rarest == 4,
        "very_rare2p": very_rare >= 2, "first_very_rare": seen == 0 and rarest >= len(RARITY_RANKS) - 1,
    }
    missing = [name for name in order if name not in f]
    if missing:
        sys.exit(f"error features not computed by the training script: {' '.join(missing)}")
    return [float(f[name]) for name in order], ranked


def rows(runs, w, n_features, order):
    """The error model's sparse rows for the runs [(cands, facts)], and each run's ranking.
    Columns: the run-level features, then the chosen candidate's, then the runner-up's."""
    import numpy as np
    from scipy.sparse import csr_matrix
    E = len(order)
    data, ind, ptr, rankings = array.array("f"), array.array("H"), array.array("q", [0]), []
    for (cands, facts), p in zip(runs, probabilities([c for c, _ in runs], w)):
        values, ranked = run_features(cands, p, facts, order)
        for i, v in enumerate(values):
            if i and v:  # the bias is the intercept
                ind.append(i)
                data.append(v)
        for offset, k in ((E, 0), (E + n_features, 1)):
            if k < len(ranked):
                x = cands[ranked[k]][2]
                ind.extend(offset + i for i in x[0][1:])  # the bias first: the intercept's
                data.extend(x[1][1:])
        ptr.append(len(ind))
        rankings.append((ranked, float(p[ranked[0]])))
    X = csr_matrix((np.frombuffer(data, dtype=np.float32).astype(np.float64),
                    np.frombuffer(ind, dtype=np.uint16).astype(np.int32), np.frombuffer(ptr, dtype=np.int64)),
                   shape=(len(ptr) - 1, E + 2 * n_features))
    return X, rankings


def fit(X, y, weight, c):
    """A logistic model's weights, the intercept at column 0."""
    import numpy as np
    from sklearn.linear_model import LogisticRegression
    y = np.array(y)
    w = [0.0] * X.shape[1]
    if len(y) == 0 or y.min() == y.max():
        w[0] = 4.0 if len(y) and y.min() else -4.0
        return w
    model = LogisticRegression(C=c, max_iter=2000)
    model.fit(X, y, sample_weight=np.array(weight, dtype=np.float64))
    w = [float(v) for v in model.coef_[0]]
    w[0] = float(model.intercept_[0])
    return w


def predict(X, glossed, wrong):
    import numpy as np
    def logistic(w):  # the intercept is w[0], the bias column left empty
        return 1 / (1 + np.exp(-(X @ np.array(w) + w[0])))
    return logistic(glossed) * logistic(wrong)


def curve(score, err, shares=SHARES):
    """The share of errors held by the `shares` of runs ranked first by `score`."""
    import numpy as np
    order = np.argsort(-score, kind="stable")
    held = np.cumsum(err[order])
    errors = max(int(err.sum()), 1)
    return [float(held[max(int(round(s * len(score))) - 1, 0)]) / errors if len(score) else 0.0
            for s in shares]


def train(glossed, unglossed, sample, dev_glossed, dev_unglossed, extra, w, n_features,
          budget, c=1.0, modern=(), modern_weight=10.0):
    """Trains the model for one set of sources. `glossed`: [(cands, right, total, facts)] of
    the training documents; `unglossed`: [(cands, facts)], one in `sample` of their runs
    without ruby; the same for the development documents, all their runs; `extra`:
    glossed runs only scored (ITA); `modern`: glossed runs of modern text (every run),
    which teach how often a reading is wrong there, `modern_weight` each. Returns (glossed
    weights, wrong weights, threshold) and the lines that report it."""
    import numpy as np
    order = run_feature_names()

    def wrong_of(groups, rankings):
        return [r[ranked[0]] < t for (_, r, t, _), (ranked, _) in zip(groups, rankings)]

    Xg, rg = rows([(g[0], g[3]) for g in glossed], w, n_features, order)
    Xu, _ = rows(unglossed, w, n_features, order)
    from scipy.sparse import vstack
    X_all = vstack([Xg, Xu]).tocsr()
    y_glossed = [1] * Xg.shape[0] + [0] * Xu.shape[0]
    weight = [1.0] * Xg.shape[0] + [float(sample)] * Xu.shape[0]
    glossed_w = fit(X_all, y_glossed, weight, c)
    wrong = wrong_of(glossed, rg)
    weight = [1.0] * len(wrong)
    if modern:
        Xm, rm = rows([(g[0], g[3]) for g in modern], w, n_features, order)
        Xg = vstack([Xg, Xm]).tocsr()
        wrong += wrong_of(modern, rm)
        weight += [modern_weight] * Xm.shape[0]
    wrong_w = fit(Xg, [int(v) for v in wrong], weight, c)

    Xd, rd = rows([(g[0], g[3]) for g in dev_glossed], w, n_features, order)
    Xdu, rdu = rows(dev_unglossed, w, n_features, order)
    pd = np.concatenate([predict(Xd, glossed_w, wrong_w), predict(Xdu, glossed_w, wrong_w)])
    err = np.array(wrong_of(dev_glossed, rd) + [False] * Xdu.shape[0], dtype=bool)
    chooser = np.array([1 - p for _, p in rd + rdu])
    # The first `budget` of the runs, most likely wrong first, are above it.
    ranked = np.sort(pd)[::-1]
    k = int(round(budget * len(pd)))
    above = float(ranked[k]) if k < len(pd) else 0.0
    above = min(max(above, 1e-6), 1 - 1e-6)
    marked = pd > above
    lines = [f"dev: {len(pd)} runs, {int(err.sum())} known errors; marked above {above:.6g}: "
             f"{marked.mean() if len(pd) else 0:.1%} of the runs, "
             f"{(marked & err).sum() / max(int(err.sum()), 1):.1%} of the errors",
             "dev curve (runs marked: errors held by the error model / by the chooser's probability): " +
             ", ".join(f"{s:.0%}: {a:.1%} / {b:.1%}"
                       for s, a, b in zip(SHARES, curve(pd, err), curve(chooser, err)))]
    if extra:
        Xe, re_ = rows([(g[0], g[3]) for g in extra], w, n_features, order)
        pe = predict(Xe, glossed_w, wrong_w)
        ee = np.array(wrong_of(extra, re_), dtype=bool)
        me = pe > above
        lines.append(f"extra set: {len(pe)} runs, {int(ee.sum())} errors; marked "
                     f"{me.mean() if len(pe) else 0:.1%} of the runs, "
                     f"{(me & ee).sum() / max(int(ee.sum()), 1):.1%} of the errors")
    return (glossed_w, wrong_w, above), lines


def header(models, names, notes, rarity):
    """The error model's header: the rarity table, then per set of sources the weights of
    each part by feature."""
    order = run_feature_names()
    E, n = len(order), len(names)

    def weights(w, lo, hi, prefix, feature_names):
        items = [f"{{{prefix}{feature_names[i - lo]}, {w[i]:.6e}f}}" for i in range(lo, hi)
                 if abs(w[i]) > 1e-9 and (i > lo or prefix == "kE_")]
        if not items:
            items = [f"{{{prefix}bias, 0.0f}}"]
        return ["    " + item + "," for item in items]

    out = ["// The error model's weight tables, one pair per set of sources (how likely an",
           "// editor glosses the run; how likely the chosen reading is wrong when one",
           "// does), and the error probability above which a run is uncertain. Generated",
           "// by scripts/train-reading-model (see its usage); do not edit by hand.",
           "#pragma once", ""]
    out += ["// " + line for line in notes]
    out += ["", "namespace kanasoe::error_weights {", "",
            "// The kanji of each bin of rarity, most common first (KanjiRarity).",
            f"inline constexpr std::u16string_view kKanjiByRarity[{len(RARITY_RANKS)}] = {{"]
    by_bin = [sorted(c for c, b in rarity.items() if b == k) for k in range(len(RARITY_RANKS))]
    for chars in by_bin:
        chars = "".join(chars)
        pieces = [chars[i:i + 40] for i in range(0, len(chars), 40)] or [""]
        out += [f'    u"{p}"' for p in pieces[:-1]] + [f'    u"{pieces[-1]}",']
    out += ["};", ""]
    for name, (glossed, wrong, above) in models.items():
        for part, w in (("Glossed", glossed), ("Wrong", wrong)):
            for suffix, lo, hi, prefix, fnames in (("", 0, E, "kE_", order),
                                                   ("Chosen", E, E + n, "kF_", names),
                                                   ("Rival", E + n, E + 2 * n, "kF_", names)):
                out.append(f"inline constexpr ErrorWeight {name}{part}{suffix}[] = {{")
                out += weights(w, lo, hi, prefix, fnames)
                out.append("};")
        out.append(f"inline constexpr double {name}MarkAbove = {above:.9g};")
        out.append("")
    out += ["}  // namespace kanasoe::error_weights", ""]
    return "\n".join(out)
