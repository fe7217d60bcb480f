#!/usr/bin/env python3
"""Writes the no-tool list (catalogue/data/20_tools_no_tool.tsv) from a whole sweep of the real
tool search, with the reason why each size finds no tool.

The sweep's report (scripts/sweep.sh with KZ_SWEEP_REPORT=<file>) names every search and the
number of tools it found, with the diameters, profile depth, helix and length the search ran on.
Every size without a tool in at least one hand and feed direction is listed; its reason is found
by asking the catalogue what would have to change (with the fit rules of fit_check.py):
  thread   a shorter thread finds tools: the bars that enter the bore reach less than its length;
  profile  the profile is deeper than any insert carries;
  bore     a larger bore finds tools: the smallest bore a tool carrying the profile enters
           (the bore rule alone, helix and length aside) is what the profile needs;
  helix    some hands and feed directions find tools and the others none.
A size whose cause none of these shows stops the script.

Usage: no_tool_list.py <KZCNCGen.mdb> <sweep report> [<output tsv>]
"""
import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fit_check  # noqa: E402

# The deepest profile any insert carries: the coarse-pitch line.
DEEPEST_PROFILE = 12.5
ANVIL_LIMIT = 7.5
COMBOS = [("RH", "TC"), ("RH", "CT"), ("LH", "TC"), ("LH", "CT")]
COMBO_TEXT = {"TC": "tail to chuck", "CT": "chuck to tail"}
HEADER = """\
# Thread sizes of the catalogue that find no tool, and why: the tool search shows its "no tools"
# notice for them. Columns (tab-separated): standard, designation, side (E external, I internal),
# tooling (Metric or Inch holders), reason. A reason beginning "in ..." names the hands and feed directions without a tool; the other
# sizes find none in any. The reasons:
#   bore     the thread's minor diameter is below the smallest bore that a tool carrying its
#            profile enters (a bar's head plus the reach that profile needs, or the smallest
#            small-bore tool made for the pitch);
#   profile  the profile is deeper than the deepest insert of the range carries;
#   thread   the thread is longer than the overhang of the bars that enter its bore;
#   helix    the helix is steeper than the anvil series (up to 7.5 degrees) can offset for this
#            flank form.
# Written by tests/catalogue_tools/no_tool_list.py from the full tool-search sweep
# (scripts/sweep.sh), which checks the list both ways: every size without a tool is here, every
# size here finds none in at least one hand and feed direction, and each reason's figures are
# those of the thread the search ran on.
"""


def read_report(path):
    """{(standard, designation, side, tooling): {"combos": {(hand, feed): tools}, "values": (...)}}"""
    sizes = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            c = line.rstrip("\n").split("\t")
            if len(c) < 12:
                continue
            entry = sizes.setdefault((c[0], c[1], c[2], c[3]), {"combos": {}})
            entry["combos"][(c[4], c[5])] = int(c[6])
            entry["values"] = tuple(float(v) for v in c[7:12])
    return sizes


def thread(db, key, side, tooling, designation, values):
    row = db.execute("SELECT Pitch, IPF FROM ThreadSizes WHERE Standard = ? AND Designation = ?",
                     (key, designation)).fetchone()
    pitch, ipf = row
    major, minor, height, helix, length = values
    t = fit_check.Thread(db, key, designation, pitch, major, ipf if ipf is not None else 0.0, side == "I")
    t.major, t.minor, t.height, t.helix, t.length = major, minor, height, helix, length
    t.tooling = tooling
    return t


def accepted(db, t, combo):
    hand, feed = combo
    return [r for r, p, b in fit_check.candidates(db, t, t.tooling)
            if fit_check.evaluate(db, t, r, p, b, feed == "TC", hand == "RH")[0]]


def with_values(t, **changes):
    copy = fit_check.Thread.__new__(fit_check.Thread)
    copy.__dict__.update(t.__dict__)
    copy.__dict__.update(changes)
    return copy


def smallest_bore(db, t):
    """The smallest minor diameter (to 0.001 mm) that a tool carrying the profile enters in some
    hand and feed direction: the bore rule alone, with no helix and no length in the way; None
    when no bore up to 100 mm larger is entered."""
    def finds(minor):
        larger = with_values(t, minor=minor, major=minor + t.major - t.minor, helix=0.0, length=0.001)
        return any(accepted(db, larger, combo) for combo in COMBOS)
    lo, hi = t.minor, t.minor + 100
    if not finds(hi):
        return None
    while hi - lo > 0.001:
        mid = (lo + hi) / 2
        if finds(mid):
            hi = mid
        else:
            lo = mid
    return hi


def reason(db, key, designation, side, tooling, entry):
    without = [c for c in COMBOS if entry["combos"].get(c, 0) == 0]
    t = thread(db, key, side, tooling, designation, entry["values"])
    if len(without) < len(COMBOS):
        if t.helix <= ANVIL_LIMIT:
            raise SystemExit(f"{key} {designation} {side} {tooling}: no tool in {without}, and the helix is no cause")
        names = ", ".join(f"{h} {COMBO_TEXT[f]}" for h, f in without)
        return f"in {names}: helix {t.helix:.2f} deg: beyond the anvils ({ANVIL_LIMIT:g} deg) with this flank form"
    combo = COMBOS[0]
    if t.internal:
        short = accepted(db, with_values(t, length=0.001), combo)
        if short:
            reach = max(fit_check.overhang(db, r) for r in short)
            return (f"thread {t.length:.2f} mm long: the bars that enter its {t.minor:.2f} mm bore reach "
                    f"{reach:g} mm")
    if t.height > DEEPEST_PROFILE:
        return (f"profile {t.height:.2f} mm deep: deeper than the deepest insert ({DEEPEST_PROFILE:g} mm, "
                f"coarse-pitch line)")
    if t.internal:
        need = smallest_bore(db, t)
        if need is not None:
            return f"bore {t.minor:.2f} mm: the smallest tool for this profile needs {need:.2f} mm"
    raise SystemExit(f"{key} {designation} {side} {tooling}: no cause found")


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    db = sqlite3.connect(sys.argv[1])
    sizes = read_report(sys.argv[2])
    out = sys.argv[3] if len(sys.argv) > 3 else fit_check.NO_TOOL_FILE
    lines = []
    for (key, designation, side, tooling), entry in sorted(sizes.items()):
        if all(entry["combos"].get(c, 0) > 0 for c in COMBOS):
            continue
        lines.append(f"{key}\t{designation}\t{side}\t{tooling}\t{reason(db, key, designation, side, tooling, entry)}\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write(HEADER)
        f.writelines(lines)
    print(f"{len(lines)} sizes without a tool written to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
