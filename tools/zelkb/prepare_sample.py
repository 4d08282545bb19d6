#!/usr/bin/env python3
"""One-off preparation of data/sample.kbsrc, data/finding-codes.csv and data/condition-codes.csv
from the public data in a data folder (argument 1) and the hand-written tables beside this
script (wordings.tsv, disease_notes.py, help_texts.py, texts.py). The build never runs this."""
import csv, json, os, sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from disease_notes import D
from help_texts import H
from texts import MESSAGES, WORKSTATION, HEADER

src, out = sys.argv[1], sys.argv[2]
conds = json.load(open(os.path.join(src, "ddxplus_release_conditions.json")))
evid = json.load(open(os.path.join(src, "ddxplus_release_evidences.json")))
freq = json.load(open(os.path.join(src, "ddxplus_train_P_evidence_given_condition.json")))
icd9 = {l[:6].strip() for l in open(os.path.join(src, "icd9cm_v32_CMS32_DESC_LONG_DX.txt"), encoding="utf-8", errors="replace")}
drgs = {int(r["drg"]): r for r in csv.DictReader(open(os.path.join(src, "drg_cmsdrg_v23_fy2006_weights_gmlos_from_vista.csv")))}

# Findings that define the diagnosis, shown highlighted on the research screens.
ESSENTIAL = {("Ebola", "E_73"), ("Scombroid food poisoning", "E_187")}

def num(e):
    return int(e[2:])

wording = {}
classes = {}
for line in open(os.path.join(HERE, "wordings.tsv"), encoding="utf-8"):
    code, text, cls = line.rstrip("\n").split("\t")
    wording[code] = (text, cls)
binary = sorted((k for k, v in evid.items() if v["data_type"] == "B"), key=num)
assert set(binary) == set(wording), set(binary) ^ set(wording)
attr_no = {code: i + 1 for i, code in enumerate(binary)}

conditions = freq["conditions"]
assert set(conditions) == set(conds) == set(D)
total = sum(freq["condition_counts"].values())
lines = []
w = lines.append
w(HEADER.rstrip("\n"))
for (f, i), text in sorted(MESSAGES.items()):
    w(f"message {f}.{i} {text}")
w("")
for i, text in sorted(WORKSTATION.items()):
    w(f"workstation {i} {text}")
w("")
w("# DRG table, fiscal year 2006 (CMS-DRG grouper v23): number, relative weight, length of stay.")
w("# A weight of 10 or more lies beyond the weight field (0-9.9999): that DRG carries no values.")
for n in range(1, 471):
    r = drgs.get(n)
    wt = float(r["weight"] or 0) if r else 0
    if wt >= 10:
        w(f"# DRG {n}: weight {r['weight']} beyond the weight field ({r['title_in_effect'].strip()[:40].strip()})")
    if wt <= 0 or wt >= 10:
        w(f"drg-table {n}")
        continue
    text = r["weight"] if len(r["weight"]) <= 6 else f"{wt:.4f}"
    w(f"drg-table {n} {text} {r['geometric_mean_los_days']}   # {r['title_in_effect'].strip()[:60]}")
w("")
by_class = {}
for code in binary:
    by_class.setdefault(wording[code][1], []).append(code)
for cls in sorted(by_class):
    w(f"classification {cls}")
    for code in by_class[cls]:
        w(f"attribute {attr_no[code]} {wording[code][0]}")
    w("")
cond_rows, find_rows = [], []
for dn, cond in enumerate(conditions, 1):
    n = D[cond]
    assert n["icd"].replace(".", "") in icd9, n["icd"]
    for k in range(0, len(n["drg"]), 3):
        assert float(drgs[int(n["drg"][k:k+3])]["weight"]) > 0, (cond, n["drg"])
    prev = freq["condition_counts"][cond] / total
    cond_rows.append((cond, dn))
    w(f"disease {dn} {n['name']}")
    w(f"prevalence {prev:.6f}".replace(" 0.", " ."))
    w(f"icd9 {n['icd']}")
    w(f"drg {n['drg']}")
    found = []
    for code, p in freq["probabilities"][cond].items():
        if code in attr_no and p >= 0.05:
            found.append((-p, attr_no[code], max(1, min(10, int(p * 10 + 0.5)))))
    found.sort()
    for _, a, s in sorted(found[:50], key=lambda t: t[1]):
        kind = "essential" if (cond, binary[a - 1]) in ESSENTIAL else "finding"
        w(f"{kind} {s} {wording[binary[a - 1]][0]}")
    for key, kw in (("pre", "predisposing"), ("sim", "similar"), ("comp", "complication"), ("cmt", "comment")):
        for text in n[key]:
            w(f"{kw} {text}")
    w("")
for (letter, record), pages in sorted(H.items()):
    w(f"help {letter} {record}")
    for k, page in enumerate(pages):
        if k:
            w("page")
        for text in page:
            w(f"| {text}")
    w("end")
w("")
open(os.path.join(out, "sample.kbsrc"), "w", encoding="utf-8", newline="\n").write("\n".join(lines))
with open(os.path.join(out, "condition-codes.csv"), "w", newline="") as f:
    f.write("condition,disease\n")
    for c, dn in cond_rows:
        f.write(('"%s"' % c if "," in c else c) + f",{dn}\n")
parents = {"E_53": "E_53", "E_129": "E_129", "E_151": "E_151"}
with open(os.path.join(out, "finding-codes.csv"), "w", newline="") as f:
    f.write("code,attribute\n")
    for code in sorted(evid, key=num):
        v = evid[code]
        if v["data_type"] == "B":
            f.write(f"{code},{attr_no[code]}\n")
        elif v["code_question"] in parents:
            f.write(f"{code},{attr_no[v['code_question']]}\n")
