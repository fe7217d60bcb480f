#!/usr/bin/env python3
"""Checks that the tool catalogue is coherent with the tool search's fit rules.

Runs the candidate queries of the built catalogue the way the search does and puts every row
through the search's acceptance rules (pitch range, X-holder and coarse-pitch pairing, hands,
API/taper match, minimum bore, overhang, flank clearances with the anvil choice), with thread
diameters close to the calculator's. It then asserts:
  - every standard at two typical sizes finds at least one accepted tool, external and internal,
    right-hand, feeding tail to chuck, in the metric catalogue;
  - a few common threads find tools for both hands, both feed directions and both tooling
    catalogues, and every anvil chosen for them fits the holder's pocket (its application) and,
    for an inclination anvil, leans by the angle that balances the two flank clearances (within
    half a step of the anvil series);
  - threads too small for any tool (internal M3, #4-40) find none;
  - in both tooling catalogues, every bar that enters the bore gives each insert it takes a
    minimum bore (the rule's fall-back, before any thread raises it) above the bar's head D1;
  - the millimetre and thread-count spans of every partial-profile insert are the same span, the
    millimetre one never wider.
A typical size listed in catalogue/data/20_tools_no_tool.tsv (no tool, for the reason given
there) must find none, unless its reason names only some hands and feed directions.

Usage: fit_check.py <KZCNCGen.mdb>      (exit status 1 on a failed check)
"""
import math
import os
import sqlite3
import sys

PI = 3.14159265358979
SMALL_BORE = {"Micro", "Vurir1uduv", "Vurir1uduvSquare", "HalvardDouble", "Zelto", "Zelto-Steel", "Zelto-MicroStyle",
              "Vurir1uduv DropHead"}
MINIATURE = {"Miniature Square Shank", "Miniature Round Shank"}
REJECT = (False, "", 0.0, 0.0, 0.0)
BAR_TYPES = ("Standard", "Standard with clamp", "Carbide shank", "Standard for API", "Standard for Coarse Pitch")
NO_TOOL_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "catalogue", "data",
                            "20_tools_no_tool.tsv")


def no_tool_sizes():
    """{(standard, designation, side, tooling): reason} of the sizes the data list as finding no tool."""
    out = {}
    with open(NO_TOOL_FILE, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            out[(cols[0], cols[1], cols[2], cols[3])] = cols[4]
    return out


def check_bars(db, failures):
    """The fall-back minimum bore of every bar/insert pair that can cut an internal thread."""
    rows = db.execute(
        "SELECT HolderCode, InsertCode, HolderType, Style, D1, \"Inserts.F\", \"Holders.F\", F1, X, RakeAngle,"
        " \"Inserts.Minbore\", \"Anvil RH\" FROM ToolCandidates WHERE InsertEI = 'I' AND HolderType IN (%s)"
        " UNION ALL SELECT HolderCode, InsertCode, HolderType, Style, D1, \"Inserts.F\", \"Holders.F\", F1, X,"
        " RakeAngle, \"Inserts.Minbore\", \"Anvil RH\" FROM SpecialCandidates WHERE InsertEI = 'I' AND HolderType"
        " IN (%s)" % ((",".join("?" * len(BAR_TYPES)),) * 2), BAR_TYPES * 2).fetchall()
    bad = 0
    for holder, insert, htype, style, d1, fi, fh, f1, x, rake, minbore, anvil_rh in rows:
        margin = 0.2 if htype == "Standard for Coarse Pitch" else 0.3
        if fi > 0 and fh == 0:
            m = fi + margin + d1 / 2
        elif f1 > 0 and fi == 0 and fh == 0:
            m = d1 / 2 + f1
        elif fh > 0 and fi == 0:
            m = d1 / 2 + fh - math.cos(rad(rake)) * x
        else:
            m = 0.0
        if style == "Q9" and anvil_rh != "-":
            m = minbore
        if m <= d1:
            bad += 1
            if bad <= 20:
                failures.append(f"{holder} {insert}: minimum bore {m:g} not above the bar's head {d1:g}")
    print(f"{len(rows)} bar/insert pairs checked, {bad} with a minimum bore at or below the bar")


def check_partial_ranges(db, failures):
    for code, mm, tpi in db.execute("SELECT InsertCode, PitchRangeMM, PitchRangeTPI FROM Inserts WHERE IsPartial = 1"):
        lo, hi = (float(v) for v in mm.split("-", 1))
        many, few = (float(v) for v in tpi.split("-", 1))
        # Within the span's last written digit, and never wider: a millimetre pitch that the
        # millimetre span takes must be one that the thread counts take.
        if not (25.4 / many <= lo < 25.4 / many + 1e-4 and 25.4 / few - 1e-4 < hi <= 25.4 / few):
            failures.append(f"{code}: {mm} mm is not the span {tpi} tpi")


def rad(a):
    return a * PI / 180


def deg(a):
    return a * 180 / PI


class Thread:
    def __init__(self, db, key, designation, pitch, nom, ipf, internal):
        self.key, self.designation, self.pitch, self.internal = key, designation, pitch, internal
        unit = db.execute("SELECT PitchUnit, FlankAngle1, FlankAngle2, RFCminExt, RFCminInt, IsTaper FROM Standards"
                          " WHERE Designation = ?", (key,)).fetchone()
        self.unit, self.f1, self.f2 = unit[0], unit[1], unit[2]
        self.rfc = unit[4] if internal else unit[3]
        self.taper = bool(unit[5])
        self.pmm = 25.4 / pitch if self.unit == "tpi" else pitch
        # Profile height from the flank angles (60 degree: 0.6134 P external, 0.5413 P internal).
        k = 0.5413 if internal else 0.6134
        if self.f1 + self.f2 < 50:
            k = 0.55 if key in ("TR", "ACME", "STACME", "SAGE", "BUT", "OTTM", "VAM", "ELC", "ABUT", "BBUT") else 0.5
        self.height = k * self.pmm
        self.major = nom
        self.minor = nom - 2 * self.height
        self.helix = deg(math.atan(self.pmm / (PI * (nom - self.height))))
        self.ipf = ipf
        self.length = min(max(nom, 6.0), 40.0)


def candidates(db, t, unit):
    std = "W" if t.key in ("BSP", "BSW") else t.key
    profile = {"UN": "60", "ISO": "60", "W": "55"}.get(std)
    side = "Internal" if t.internal else "External"
    ei = "I" if t.internal else "E"
    ptxt = "%g" % t.pitch
    runs = [("qsGetTools_" + side, (std, ptxt, unit, 0), False, False),
            ("qsGetTools_" + side + "_API_58", ("API", ptxt, unit, 0), False, False)]
    runs += [("qsGetTools_" + side, (std, ptxt, unit, q), False, False) for q in (1, 2, 3, 10, 9, 4)]
    if profile:
        runs.append(("qsGetTools_" + side + "Partial", (unit, profile), True, False))
    runs += [("qsGetTools_EI", (std, ptxt, unit, q), False, True) for q in (0, 1, 2)]
    if profile:
        runs.append(("qsGetTools_EI_Partial", (unit, profile), True, True))
    runs += [("qsGetTools_SpecialCases", (std, ptxt, unit, q, ei), False, False) for q in (0, 1, 2, 3)]
    for name, params, partial, both in runs:
        sql = db.execute("SELECT Sql FROM StoredQueries WHERE Name = ?", (name,)).fetchone()[0]
        cur = db.execute(sql, params)
        cols = [c[0] for c in cur.description]
        for row in cur:
            r = dict(zip(cols, row))
            if r["QPX"] != 11:
                yield r, partial, both


def stored(db, name, *params):
    sql = db.execute("SELECT Sql FROM StoredQueries WHERE Name = ?", (name,)).fetchone()[0]
    return db.execute(sql, params).fetchone()


def accepted(db, t, r, partial, both, tail_to_chuck=True, thread_rh=True):
    return evaluate(db, t, r, partial, both, tail_to_chuck, thread_rh)[0]


def evaluate(db, t, r, partial, both, tail_to_chuck=True, thread_rh=True):
    """check_fit's result for a candidate row, REJECT when an earlier rule refuses it."""
    # Pitch range.
    if partial:
        lo, hi = (float(x) for x in r["PitchRangeMM"].split("-", 1))
        thi, tlo = (float(x) for x in r["PitchRangeTPI"].split("-", 1))
        ok = lo <= t.pitch <= hi if t.unit == "mm" else tlo <= t.pitch <= thi
        if not ok:
            return REJECT
    code = r["HolderCode"]
    core = code[:-2] if code.endswith("LH") else code
    x = core[-1:].upper() == "X"
    if (r["QPX"] == 2) != x:
        return REJECT
    if (has_fraction_size(r["InsertCode"]) or has_fraction_size(code)) and \
            not stored(db, "IsInCoarsePitchList", r["InsertCode"].strip(), code.strip()):
        return REJECT
    holder_r = r["Holders.RL"].upper() == "R"
    if both:
        ins_r = r["Inserts.RL"] in ("R", "RL")
        # (thread RH, internal, tail to chuck) -> (holder R, insert R or RL, insert external)
        table = {(True, False, True): (False, True, True), (True, False, False): (True, False, True),
                 (True, True, True): (True, True, False), (True, True, False): (False, False, False),
                 (False, False, True): (True, False, True), (False, False, False): (False, True, True),
                 (False, True, True): (False, False, False), (False, True, False): (True, True, False)}
        hr, ir, ie = table[(thread_rh, t.internal, tail_to_chuck)]
        if holder_r != hr or ins_r != ir or (r["InsertEI"].upper() == "E") != ie:
            return REJECT
    else:
        need_r = thread_rh == tail_to_chuck
        hand = {"R": 1, "L": 0, "RL": 2}.get(r["Inserts.RL"], -1)
        u_style = r["Style"] == "U Style"
        symmetric = not t.taper and abs(t.f1 - t.f2) <= 0.0001
        if holder_r != need_r:
            return REJECT
        if not ((hand == (1 if need_r else 0) and (not u_style or not symmetric)) or (hand == 2 and u_style and symmetric)):
            return REJECT
    if t.key == "API":
        d = t.designation
        start = d.find("(") + 5 if "(" in d else 4
        end = d.find(")")
        part = d[start:end] if end > start else ""
        if r["Taper"] != t.ipf or r["Thread"] != part:
            return REJECT
        if not (r["IC"] == "1/2" or r["HolderType"] == "API" or (r["HolderType"] == "Standard for API" and r["IC"] == "5/8")):
            return REJECT
    if t.key in ("H90", "BUT", "ELC") and r["Taper"] != t.ipf:
        return REJECT
    return check_fit(db, t, r, tail_to_chuck, thread_rh)


def has_fraction_size(code):
    if "206/" in code:
        return False
    p = code.find("/")
    if p < 3:
        return False
    after = code[p + 1:p + 4]
    return code[p - 3:p].isdigit() and (after == "" or after.isdigit())


def anvil_std_code(key, holder_type):
    if key == "H90":
        return "H90"
    if key in ("BUT", "OTTM", "APIRD") and holder_type == "63K":
        return key
    return "ALL"


def default_l1(db, r):
    types = [t for (t,) in db.execute(stored_sql(db, "GetHoldersWithZeroL1"))]
    htype = r["HolderType"]
    if htype not in types or htype in SMALL_BORE:
        return 0.0
    if htype in ("Mini-3-Adjustable", "Mini-L-Adjustable"):
        try:
            return float(r["L1_Range"].rsplit(";", 1)[-1])
        except ValueError:
            return 0.0
    if htype in ("Miniature Square Shank", "Standard", "V Style", "API"):
        return 4 * r["D"] if r["D1"] == r["D"] else 0.0
    if htype == "Carbide shank":
        return 6 * r["D"]
    return 0.0


def overhang(db, r):
    """L1 of an internal candidate: how deep into the bore its bar reaches."""
    htype = r["HolderType"] or ""
    d1 = r["dMicro"] if htype in SMALL_BORE else r["D1"]
    l1 = r["Holders.L1"]
    if r["Inserts.L1"] == 0 and l1 == 0:
        l1 = default_l1(db, r)
    if "D-" in r["HolderCode"] and l1 != 0:
        l1 = default_l1(db, r)
    if l1 == 0:
        l1 = r["Inserts.L1"]
    if d1 == r["D"]:
        if htype == "Carbide shank":
            l1 = 6 * r["D"]
        elif htype not in SMALL_BORE | {"Mini-3-Adjustable", "Mini-L-Adjustable", "Miniature Square Shank"}:
            l1 = 4 * r["D"]
    return l1


def check_fit(db, t, r, tail_to_chuck, thread_rh=True):
    """(accepted, anvil, left clearance, right clearance, anvil angle) of one candidate."""
    htype = r["HolderType"] or ""
    if htype in ("HalvardDouble", ""):
        return REJECT
    if htype in ("Standard for API", "API") and t.key != "API":
        return REJECT
    style, rake, fra = r["Style"], r["RakeAngle"], r["FRA"]
    radial = r["IRH"] if t.internal else 0.0
    if not t.internal and r["IC"] == "5/8" and style in ("V Style", "Slim Throat"):
        p = r["HolderCode"].upper().find("V")
        digits = r["HolderCode"][p + 2:p + 2 + (2 if r["T"] == 10 else 1)] if p >= 0 else ""
        if r["T"] != (int(digits) if digits.isdigit() else 0):
            return REJECT
    if t.internal:
        d1 = r["dMicro"] if htype in SMALL_BORE else r["D1"]
        margin = 0.3
        if style in ("Micro", "Vurir1uduv", "HalvardDouble", "Zelto"):
            margin = 0.05 if t.taper else 0.15
        if htype in ("Mini-L", "Mini-3", "Mini-L-Adjustable", "Mini-3-Adjustable"):
            margin = 0.1
        if htype in MINIATURE:
            if t.minor - r["Holders.MinBore"] < 0:
                return REJECT
        else:
            computed = 0.0
            s = math.sin(rad(rake))
            if style == "V Style" and r["IC"] == "5/8":
                if s == 0:
                    return REJECT
                k = ((math.cos(rad(rake)) * t.height + r["X"]) * math.tan(188.4955592153874 / 180) - 0.1) - s * t.height
                computed = (k + 0.1) / s
            elif style in ("Standard", "U Style"):
                if s == 0:
                    return REJECT
                a, b, e = t.major * s, t.minor * s, radial - s * t.height
                if a < radial or b < e:
                    return REJECT
                m1 = (radial + 0.1) / s
                computed = max((e + 0.1) / s, m1 - 2 * t.height)
            fi, fh, f1 = r["Inserts.F"], r["Holders.F"], r["F1"]
            if style == "Mini-3":
                m = r["Inserts.Minbore"]
            elif fi > 0 and fh == 0:
                m = fi + margin + d1 / 2
            elif f1 > 0 and fi == 0 and fh == 0:
                m = d1 / 2 + f1
            elif fh > 0 and fi == 0:
                m = (d1 / 2 + fh) - math.cos(rad(rake)) * r["X"]
            else:
                m = 0.0
            m = max(m, computed)
            if style != "Q9":
                if style != "Mini-3" and r["InsertCode"] == "8WX3.5PN" and d1 in (40.0, 38.1):
                    m = 53.0
                if max(m, r["Inserts.Minbore"]) > t.minor:
                    return REJECT
            elif r["Anvil RH"] != "-":
                if r["Inserts.Minbore"] >= t.minor:
                    m = r["Inserts.Minbore"]
                if m > t.minor:
                    return REJECT
            elif t.minor - margin < m or r["Inserts.Minbore"] > t.minor:
                return REJECT
        if overhang(db, r) < t.length:
            return REJECT
    rf1 = deg(math.atan(math.tan(rad(t.f1)) * math.tan(rad(rake))))
    rf2 = deg(math.atan(math.tan(rad(t.f2)) * math.tan(rad(rake))))
    special = stored(db, "GetAnvilSpecial", t.key, style, t.pitch, r["IC"], 1 if tail_to_chuck else -1,
                     "I" if t.internal else "E", "R" if thread_rh else "L", r["InsertCode"])
    special = special[0] if special else ""
    takes = r["Anvil RH"] != "-" or r["Anvil LH"] != "-"
    angles = [a for (a,) in db.execute(stored_sql(db, "GetAnvilsAngles"))]
    required = t.rfc
    best = None
    app = "EL / IR" if (t.internal == (r["Holders.RL"].upper() == "R")) else "ER / IL"
    for i, a in enumerate(angles):
        if special or not takes:
            a = 0.0
            if style.upper() in ("MICRO", "VURIR1UDUV", "HALVARDDOUBLE", "ZELTO"):
                a = r["Helix"]
                required = 0.3
            else:
                required = 0.9 if (style == "V Style" and r["IC"] == "5/8") else 0.4
        hi, ht = r["Helix"], t.helix
        if tail_to_chuck:
            left, right = rf1 + a + hi - ht, rf2 - a - hi + ht
        else:
            left, right = rf1 + a + hi + ht, rf2 - a - hi - ht
        if t.internal:
            x = radial * math.cos(rad(fra))
            if x != 0:
                y = math.tan(rad(fra)) * x
                big_r = t.major / 2
                s = math.sqrt((big_r - y) ** 2 + x * x)
                left -= deg(math.atan(math.tan(rad(t.f1)) * (y - big_r + s) / x))
                right -= deg(math.atan(math.tan(rad(t.f2)) * (y - big_r + s) / x))
        anvil = ""
        if takes:
            row = stored(db, "GetAnvilByAngle63K" if style == "63K" else "GetAnvilByAngle", app, r["HolderCode"], a,
                         style, anvil_std_code(t.key, htype), r["InsertCode"])
            if r["HolderCode"][:1].upper() == "N":
                row = None
            anvil = row[0] if row else ""
            if special:
                anvil = special
        diff = abs(left - right)
        if i == 0:
            best = [diff, left, right, anvil, a]
        if (anvil or not takes) and diff < best[0]:
            best = [diff, left, right, anvil, a]
        if not takes:
            break
    ok = best[1] >= required and best[2] >= required
    if ok and not best[3] and style == "M Style":
        ok = False
    if best[1] <= 0 or best[2] <= 0:
        ok = False
    return (ok, best[3], best[1], best[2], best[4])


def stored_sql(db, name):
    return db.execute("SELECT Sql FROM StoredQueries WHERE Name = ?", (name,)).fetchone()[0]


def typical_threads(db, key):
    rows = db.execute("SELECT Designation, Pitch, NomDia, IPF FROM ThreadSizes WHERE Standard = ? ORDER BY NomDia, Pitch",
                      (key,)).fetchall()
    if not rows:
        rows = [(None, p, 180.0, ipf) for p, ipf in db.execute("SELECT Pitch, IPF FROM PitchTapers WHERE Standard = ?", (key,))]
    if not rows:
        return []
    n = len(rows)
    picks = {rows[n // 3], rows[(2 * n) // 3]} if n > 1 else {rows[0]}
    return sorted(picks, key=lambda r: r[2])


def balancing_angle(t, r, tail_to_chuck):
    """The anvil angle that makes the two flank clearances of a candidate equal."""
    rake = r["RakeAngle"]
    rf1 = deg(math.atan(math.tan(rad(t.f1)) * math.tan(rad(rake))))
    rf2 = deg(math.atan(math.tan(rad(t.f2)) * math.tan(rad(rake))))
    c1 = c2 = 0.0
    if t.internal:
        x = r["IRH"] * math.cos(rad(r["FRA"]))
        if x != 0:
            y = math.tan(rad(r["FRA"])) * x
            big_r = t.major / 2
            s = math.sqrt((big_r - y) ** 2 + x * x)
            c1 = deg(math.atan(math.tan(rad(t.f1)) * (y - big_r + s) / x))
            c2 = deg(math.atan(math.tan(rad(t.f2)) * (y - big_r + s) / x))
    ht = t.helix if tail_to_chuck else -t.helix
    return (rf2 - rf1 + c1 - c2) / 2 - r["Helix"] + ht


def common_threads(db):
    """A few everyday threads: (key, designation, internal)."""
    for key, des, internal in (("ISO", "M20x2.5", False), ("ISO", "M20x2.5", True), ("UN", "1/2-13 UNC", True),
                               ("BSP", "G 1", False), ("TR", "Tr 40x7", False), ("APIRD", "3 1/2 EUE", False)):
        row = db.execute("SELECT Pitch, NomDia, IPF FROM ThreadSizes WHERE Standard = ? AND Designation = ?",
                         (key, des)).fetchone()
        yield key, des, internal, row


def check_common_threads(db, failures):
    for key, des, internal, row in common_threads(db):
        if row is None:
            failures.append(f"{key} {des}: no such size")
            continue
        pitch, nom, ipf = row
        for unit in ("Metric", "Inch"):
            for tail_to_chuck in (True, False):
                for thread_rh in (True, False):
                    t = Thread(db, key, des, pitch, nom, ipf if ipf is not None else 0.0, internal)
                    label = (f"{key} {des} {'I' if internal else 'E'} {unit} {'RH' if thread_rh else 'LH'} "
                             f"{'tail to chuck' if tail_to_chuck else 'chuck to tail'}")
                    n = 0
                    for r, p, b in candidates(db, t, unit):
                        ok, anvil, left, right, angle = evaluate(db, t, r, p, b, tail_to_chuck, thread_rh)
                        if not ok:
                            continue
                        n += 1
                        if not anvil:
                            continue
                        a = db.execute("SELECT Application, Angle, Q9 FROM Anvils WHERE AnvilCode = ?", (anvil,)).fetchone()
                        app = "EL / IR" if (t.internal == (r["Holders.RL"].upper() == "R")) else "ER / IL"
                        if a is None or a[0] != app:
                            failures.append(f"{label}: {r['HolderCode']} {r['InsertCode']} anvil {anvil} is not for {app}")
                        elif not a[2] and abs(a[1] - balancing_angle(t, r, tail_to_chuck)) > 0.5 + 1e-9:
                            failures.append(f"{label}: {r['HolderCode']} {r['InsertCode']} anvil {anvil} leans {a[1]:g}, "
                                            f"the clearances balance at {balancing_angle(t, r, tail_to_chuck):.2f}")
                    print(f"{label:60s} {n:4d} tools")
                    if n == 0:
                        failures.append(label)


def main():
    db = sqlite3.connect(sys.argv[1])
    failures = []
    keys = [k for (k,) in db.execute("SELECT Designation FROM Standards WHERE ListOrder IS NOT NULL"
                                     " AND Designation NOT IN ('OtherC', 'OtherP') ORDER BY ListOrder")]
    no_tool = no_tool_sizes()
    for key in keys:
        for des, pitch, nom, ipf in typical_threads(db, key):
            for internal in (False, True):
                t = Thread(db, key, des or "", pitch, nom, ipf if ipf is not None else 2.0, internal)
                n = sum(1 for r, p, b in candidates(db, t, "Metric") if accepted(db, t, r, p, b))
                label = f"{key} {des or ''} pitch {pitch:g} {'I' if internal else 'E'}"
                reason = no_tool.get((key, des or "", "I" if internal else "E", "Metric"))
                print(f"{label:45s} {n:4d} tools" + (f" (listed: {reason})" if reason else ""))
                # A reason beginning "in ..." names the hands and feed directions without a tool.
                if reason and reason.startswith("in "):
                    continue
                if (n == 0) != bool(reason):
                    failures.append(label + (" finds tools but is listed without" if reason else ""))
    check_common_threads(db, failures)
    check_bars(db, failures)
    check_partial_ranges(db, failures)
    for key, des, pitch, nom in (("ISO", "M3", 0.5, 3.0), ("UN", "#4-40", 40.0, 2.845)):
        t = Thread(db, key, des, pitch, nom, 0.0, True)
        n = sum(1 for r, p, b in candidates(db, t, "Metric") if accepted(db, t, r, p, b))
        print(f"{key} {des} internal (too small) {n} tools")
        if n:
            failures.append(f"{key} {des} internal should find no tool")
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
