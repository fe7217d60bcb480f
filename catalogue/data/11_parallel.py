"""Size tables of the parallel standards.

The calculator works these threads out from the nominal diameter and the pitch by formula; the
catalogue gives their diameter-pitch series (designation -> nominal diameter). BSP and PG are the
exceptions: their effective and minor diameters and profile heights come from here.

Sources: ISO 261/262 (ISO metric), ASME B1.1 (UN), ASME B1.15 (UNJ), ISO 5855-2 (MJ), BS 84
(BSW, BSF), ISO 228-1 (BSP), DIN 40430 (PG), ASME B1.20.1 (NPS), DIN 405 (RD), ISO 2904 (TR),
DIN 513 (SAGE), ASME B1.5 (ACME), ASME B1.8 (Stub Acme), ASME B1.9 (American buttress).
RD20400 and BS 1657 (British buttress) follow a diameter-pitch grid of our own in the range of
those standards; it is marked where it is built.
"""
from _threadlib import INCH, PIPE, Sizes, fraction_text, mm, num

# --- ISO metric: ISO 261, diameter -> permitted pitches (coarse first, then fine) ------------------
ISO_261 = [
    (1, [0.25, 0.2]), (1.1, [0.25, 0.2]), (1.2, [0.25, 0.2]), (1.4, [0.3, 0.2]), (1.6, [0.35, 0.2]),
    (1.8, [0.35, 0.2]), (2, [0.4, 0.25]), (2.2, [0.45, 0.25]), (2.5, [0.45, 0.35]), (3, [0.5, 0.35]),
    (3.5, [0.6, 0.35]), (4, [0.7, 0.5]), (4.5, [0.75, 0.5]), (5, [0.8, 0.5]), (5.5, [0.5]), (6, [1, 0.75]),
    (7, [1, 0.75]), (8, [1.25, 1, 0.75]), (9, [1.25, 1, 0.75]), (10, [1.5, 1.25, 1, 0.75]),
    (11, [1.5, 1, 0.75]), (12, [1.75, 1.5, 1.25, 1]), (14, [2, 1.5, 1.25, 1]), (15, [1.5, 1]),
    (16, [2, 1.5, 1]), (17, [1.5, 1]), (18, [2.5, 2, 1.5, 1]), (20, [2.5, 2, 1.5, 1]),
    (22, [2.5, 2, 1.5, 1]), (24, [3, 2, 1.5, 1]), (25, [2, 1.5, 1]), (26, [1.5]), (27, [3, 2, 1.5, 1]),
    (28, [2, 1.5, 1]), (30, [3.5, 3, 2, 1.5, 1]), (32, [2, 1.5]), (33, [3.5, 3, 2, 1.5]), (35, [1.5]),
    (36, [4, 3, 2, 1.5]), (38, [1.5]), (39, [4, 3, 2, 1.5]), (40, [3, 2, 1.5]),
    (42, [4.5, 4, 3, 2, 1.5]), (45, [4.5, 4, 3, 2, 1.5]), (48, [5, 4, 3, 2, 1.5]), (50, [3, 2, 1.5]),
    (52, [5, 4, 3, 2, 1.5]), (55, [4, 3, 2, 1.5]), (56, [5.5, 4, 3, 2, 1.5]), (58, [4, 3, 2, 1.5]),
    (60, [5.5, 4, 3, 2, 1.5]), (62, [4, 3, 2, 1.5]), (64, [6, 4, 3, 2, 1.5]), (65, [4, 3, 2, 1.5]),
    (68, [6, 4, 3, 2, 1.5]), (70, [6, 4, 3, 2, 1.5]), (72, [6, 4, 3, 2, 1.5]), (75, [4, 3, 2, 1.5]),
    (76, [6, 4, 3, 2, 1.5]), (78, [2]), (80, [6, 4, 3, 2, 1.5]), (82, [2]),
] + [(d, [6, 4, 3, 2]) for d in range(85, 121, 5)] + \
    [(d, [8, 6, 4, 3, 2] if d % 10 == 0 or d == 125 else [6, 4, 3, 2]) for d in range(125, 151, 5)] + \
    [(d, [8, 6, 4, 3] if d % 10 == 0 else [6, 4, 3]) for d in range(155, 251, 5)] + \
    [(d, [8, 6, 4] if d % 10 == 0 else [6, 4]) for d in range(255, 301, 5)]


# --- Unified inch: ASME B1.1 -----------------------------------------------------------------------
def number_size(n):
    return 0.060 + 0.013 * n


UNC = [("#1", number_size(1), 64), ("#2", number_size(2), 56), ("#3", number_size(3), 48),
       ("#4", number_size(4), 40), ("#5", number_size(5), 40), ("#6", number_size(6), 32),
       ("#8", number_size(8), 32), ("#10", number_size(10), 24), ("#12", number_size(12), 24)] + [
    (None, d, n) for d, n in [
        (0.25, 20), (0.3125, 18), (0.375, 16), (0.4375, 14), (0.5, 13), (0.5625, 12), (0.625, 11),
        (0.75, 10), (0.875, 9), (1, 8), (1.125, 7), (1.25, 7), (1.375, 6), (1.5, 6), (1.75, 5),
        (2, 4.5), (2.25, 4.5), (2.5, 4), (2.75, 4), (3, 4), (3.25, 4), (3.5, 4), (3.75, 4), (4, 4)]]
UNF = [("#0", number_size(0), 80), ("#1", number_size(1), 72), ("#2", number_size(2), 64),
       ("#3", number_size(3), 56), ("#4", number_size(4), 48), ("#5", number_size(5), 44),
       ("#6", number_size(6), 40), ("#8", number_size(8), 36), ("#10", number_size(10), 32),
       ("#12", number_size(12), 28)] + [
    (None, d, n) for d, n in [
        (0.25, 28), (0.3125, 24), (0.375, 24), (0.4375, 20), (0.5, 20), (0.5625, 18), (0.625, 18),
        (0.75, 16), (0.875, 14), (1, 12), (1.125, 12), (1.25, 12), (1.375, 12), (1.5, 12)]]
UNEF = [("#12", number_size(12), 32)] + [
    (None, d, n) for d, n in [
        (0.25, 32), (0.3125, 32), (0.375, 32), (0.4375, 28), (0.5, 28), (0.5625, 24), (0.625, 24),
        (0.6875, 24), (0.75, 20), (0.8125, 20), (0.875, 20), (0.9375, 20), (1, 20)]
    + [(1 + k / 16, 18) for k in range(1, 12)]]
# Constant-pitch series for the larger diameters (ASME B1.1 Table 2, selected sizes).
UN_LARGE = [(d / 4, 8) for d in range(5, 25) if d / 4 not in (1.0,)] + \
           [(d / 4, 12) for d in range(7, 25) if d / 4 > 1.5] + \
           [(d / 4, 16) for d in range(5, 25) if d / 4 > 1.0]


def un_designation(name, d, n, series):
    size = name if name else fraction_text(d)
    return f"{size}-{num(n)} {series}"


def add_un(conn, key, series_names):
    sizes = Sizes(conn, key)
    rows = []
    for series, table in (("C", UNC), ("F", UNF), ("EF", UNEF)):
        for name, d, n in table:
            rows.append((n, d, un_designation(name, d, n, series_names[series])))
    if key == "UN":
        for d, n in UN_LARGE:
            rows.append((n, d, un_designation(None, d, n, "UN")))
    for n, d, designation in sorted(rows, key=lambda r: (r[0], r[1])):
        sizes.add(n, designation, mm(d))


# --- MJ: ISO 5855-2 ----------------------------------------------------------------------------------
MJ = [(1.6, 0.35), (2, 0.4), (2.5, 0.45), (3, 0.5), (3.5, 0.6), (4, 0.7), (5, 0.8), (6, 1), (7, 1),
      (8, 1), (8, 1.25), (10, 1), (10, 1.25), (10, 1.5), (12, 1.25), (12, 1.5), (12, 1.75), (14, 1.5),
      (14, 2), (16, 1.5), (16, 2), (18, 1.5), (20, 1.5), (22, 1.5), (24, 2), (27, 2), (30, 2),
      (33, 2), (36, 2), (39, 2)]

# --- Whitworth: BS 84 (BSW coarse, BSF fine) ---------------------------------------------------------
BSW = [(1 / 16, 60), (3 / 32, 48), (1 / 8, 40), (5 / 32, 32), (3 / 16, 24), (7 / 32, 24), (1 / 4, 20),
       (5 / 16, 18), (3 / 8, 16), (7 / 16, 14), (1 / 2, 12), (9 / 16, 12), (5 / 8, 11), (11 / 16, 11),
       (3 / 4, 10), (13 / 16, 10), (7 / 8, 9), (15 / 16, 9), (1, 8), (1.125, 7), (1.25, 7), (1.375, 6),
       (1.5, 6), (1.625, 5), (1.75, 5), (1.875, 4.5), (2, 4.5), (2.25, 4), (2.5, 4), (2.75, 3.5),
       (3, 3.5), (3.25, 3.25), (3.5, 3.25), (3.75, 3), (4, 3)]
BSF = [(3 / 16, 32), (7 / 32, 28), (1 / 4, 26), (9 / 32, 26), (5 / 16, 22), (3 / 8, 20), (7 / 16, 18),
       (1 / 2, 16), (9 / 16, 16), (5 / 8, 14), (11 / 16, 14), (3 / 4, 12), (7 / 8, 11), (1, 10),
       (1.125, 9), (1.25, 9), (1.375, 8), (1.5, 8), (1.625, 8), (1.75, 7), (2, 7)]

# --- BSP: ISO 228-1, designation -> (tpi, major diameter D) ------------------------------------------
BSP = [("1/16", 28, 7.723), ("1/8", 28, 9.728), ("1/4", 19, 13.157), ("3/8", 19, 16.662),
       ("1/2", 14, 20.955), ("5/8", 14, 22.911), ("3/4", 14, 26.441), ("7/8", 14, 30.201),
       ("1", 11, 33.249), ("1 1/8", 11, 37.897), ("1 1/4", 11, 41.910), ("1 1/2", 11, 47.803),
       ("1 3/4", 11, 53.746), ("2", 11, 59.614), ("2 1/4", 11, 65.710), ("2 1/2", 11, 75.184),
       ("2 3/4", 11, 81.534), ("3", 11, 87.884), ("3 1/2", 11, 100.330), ("4", 11, 113.030),
       ("4 1/2", 11, 125.730), ("5", 11, 138.430), ("5 1/2", 11, 151.130), ("6", 11, 163.830)]

# --- PG: DIN 40430, designation -> (pitch mm, D, D1). 16 tpi is kept to three decimals (1.588). -----
PG = [("Pg 7", 1.27, 12.50, 11.28), ("Pg 9", 1.41, 15.20, 13.86), ("Pg 11", 1.41, 18.60, 17.26),
      ("Pg 13.5", 1.41, 20.40, 19.06), ("Pg 16", 1.41, 22.50, 21.16), ("Pg 21", 1.588, 28.30, 26.78),
      ("Pg 29", 1.588, 37.00, 35.48), ("Pg 36", 1.588, 47.00, 45.48), ("Pg 42", 1.588, 54.00, 52.48),
      ("Pg 48", 1.588, 59.30, 57.78)]

# --- Round thread DIN 405: diameter (mm) -> tpi -------------------------------------------------------
RD = [(d, 10) for d in (8, 9, 10, 11, 12)] + \
     [(d, 8) for d in (14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36, 38)] + \
     [(d, 6) for d in (40, 42, 44, 46, 48, 50, 52, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100)] + \
     [(d, 4) for d in range(105, 201, 5)]

# --- Trapezoidal ISO 2904: diameter -> pitches (preferred first) -------------------------------------
TR = [(8, [1.5]), (9, [2, 1.5]), (10, [2, 1.5]), (11, [3, 2]), (12, [3, 2]), (14, [3, 2]),
      (16, [4, 2]), (18, [4, 2]), (20, [4, 2])] + \
     [(d, [5, 3, 8]) for d in (22, 24, 26, 28)] + [(d, [6, 3, 10]) for d in (30, 32, 34, 36)] + \
     [(d, [7, 3, 10]) for d in (38, 40, 42)] + [(44, [7, 3, 12])] + \
     [(d, [8, 3, 12]) for d in (46, 48, 50, 52)] + [(d, [9, 3, 14]) for d in (55, 60)] + \
     [(d, [10, 4, 16]) for d in (65, 70, 75, 80)] + [(d, [12, 4, 18]) for d in (85, 90, 95)] + \
     [(d, [12, 4, 20]) for d in (100, 110)] + [(d, [14, 6, 22]) for d in (120, 130)] + \
     [(140, [14, 6, 24]), (150, [16, 6, 24]), (160, [16, 6, 28]), (170, [16, 6, 28])]

# --- Acme and Stub Acme, ASME B1.5 / B1.8 preferred combinations: diameter (in) -> tpi ---------------
ACME = [(0.25, 16), (0.3125, 14), (0.375, 12), (0.4375, 12), (0.5, 10), (0.625, 8), (0.75, 6),
        (0.875, 6), (1, 5), (1.125, 5), (1.25, 5), (1.375, 4), (1.5, 4), (1.75, 4), (2, 4), (2.25, 3),
        (2.5, 3), (2.75, 3), (3, 2), (3.5, 2), (4, 2), (4.5, 2), (5, 2)]


# --- Buttress: ASME B1.9 recommended diameter ranges and their pitches -------------------------------
def abut_pitches(d):
    if d < 0.75:
        return [20, 16, 12]
    if d < 1:
        return [16, 12, 10]
    if d < 1.5:
        return [16, 12, 10, 8, 6]
    if d < 2.5:
        return [16, 12, 10, 8, 6, 5, 4]
    if d < 6:
        return [12, 10, 8, 6, 5, 4]
    return [10, 8, 6, 5, 4]


BUTTRESS_DIAMETERS = [0.5, 0.625, 0.75, 0.875, 1, 1.25, 1.375, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 4.5, 5,
                      6, 7, 8, 10, 12, 14, 16, 18, 20, 22, 24]


def bbut_pitches(d):
    # BS 1657 grid of our own: the pitches the British buttress allowance knows (20 ... 4 tpi).
    return [p for p in abut_pitches(d) if p != 5]


def populate(conn, source_dir):
    # ISO metric: "M<d>x<P>" for every permitted pitch.
    iso = Sizes(conn, "ISO")
    for d, pitches in ISO_261:
        for p in pitches:
            iso.add(p, f"M{num(d)}x{num(p)}", float(d))

    add_un(conn, "UN", {"C": "UNC", "F": "UNF", "EF": "UNEF"})
    add_un(conn, "UNJ", {"C": "UNJC", "F": "UNJF", "EF": "UNJEF"})

    mj = Sizes(conn, "MJ")
    for d, p in MJ:
        mj.add(p, f"MJ{num(d)}x{num(p)}", float(d))

    bsw = Sizes(conn, "BSW")
    for series, table in (("BSW", BSW), ("BSF", BSF)):
        for d, n in table:
            bsw.add(n, f"{fraction_text(d)} {series}", mm(d))

    # BSP: basic profile height h = 0.640327 P to three decimals, D2 = D - h, D1 = D - 2h.
    bsp = Sizes(conn, "BSP")
    for name, n, d in BSP:
        h = round(0.640327 * INCH / n, 3)
        bsp.add(n, f"G {name}", d, eff=round(d - h, 3), minor=round(d - 2 * h, 3), height=h)

    pg = Sizes(conn, "PG")
    for name, p, d, d1 in PG:
        h = round((d - d1) / 2, 3)
        pg.add(p, name, d, eff=round(d - h, 3), minor=d1, height=h)

    # NPS: the nominal diameter is the pipe outside diameter (the straight-pipe formulas work
    # from it). Sizes up to 6 in.
    nps = Sizes(conn, "NPS")
    for name, n, od in PIPE[:16]:
        nps.add(n, f"{name}-{num(n)} NPSC", mm(od, 3))

    rd = Sizes(conn, "RD")
    for d, n in RD:
        rd.add(n, f"Rd {d}x1/{n}", float(d))

    # DIN 20400 round threads: grid of our own in the standard's range (pitch in mm).
    rd2 = Sizes(conn, "RD20400")
    grid = [(d, 4) for d in range(10, 29, 2)] + [(d, 6) for d in range(30, 71, 5)] + \
           [(d, 8) for d in range(75, 121, 5)] + [(d, 10) for d in range(125, 201, 5)] + \
           [(d, 12) for d in range(210, 301, 10)]
    for d, p in grid:
        rd2.add(p, f"Rd {d}x{p}", float(d))

    tr = Sizes(conn, "TR")
    sage = Sizes(conn, "SAGE")
    for d, pitches in TR:
        for p in pitches:
            tr.add(p, f"Tr {d}x{num(p)}", float(d))
            if d >= 10:  # DIN 513 uses the DIN 103 grid from 10 mm
                sage.add(p, f"S {d}x{num(p)}", float(d))

    acme = Sizes(conn, "ACME")
    stacme = Sizes(conn, "STACME")
    for d, n in ACME:
        acme.add(n, f"{fraction_text(d)}-{num(n)} ACME", mm(d))
        stacme.add(n, f"{fraction_text(d)}-{num(n)} STUB ACME", mm(d))

    abut = Sizes(conn, "ABUT")
    bbut = Sizes(conn, "BBUT")
    for d in BUTTRESS_DIAMETERS:
        for n in abut_pitches(d):
            abut.add(n, f"{fraction_text(d)}-{num(n)} BUTT", mm(d))
        for n in bbut_pitches(d):
            bbut.add(n, f"{fraction_text(d)}-{num(n)} BS BUTT", mm(d))
