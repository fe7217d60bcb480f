"""Size tables and taper data of the tapered families.

Published and generated from the standards' formulas:
  BSPT  ISO 7-1: gauge diameters (= ISO 228-1 majors), basic gauge lengths, fitting allowances.
  NPT   ASME B1.20.1: E0 = D - (0.05 D + 1.1) p, L2 = (0.80 D + 6.8) p, h = 0.8 p, L3 = 3 p
        (2 p from 2 1/2 in), L1 from the standard's table; inch values converted to mm.
  NPTF  ASME B1.20.3: the B1.20.1 basic dimensions with the Dryseal truncated height 0.772 p.
  API   API Spec 7-2 thread forms: untruncated height H = p / (2 tan 30) (1 - tan^2(phi) tan^2 30),
        tan(phi) = IPF / 24; crest/root flats F truncate by 0.866025 F, a root radius r by r.
        Gauge-point pitch diameters C and pin lengths LPC of the connections are recalled values
        (check them against the standard's tables); box lengths are LPC + 3/8 in.
  APIRD API Spec 5B round-thread form (H, truncations, h of 8 and 10 round). The per-size lengths
        L4 and J are recalled values; L1 = L4 - 7 threads (8 round) or 6 threads (10 round) and
        E1 = D - h/2 - (L4 - L1)/16 follow from them. Check against the API 5B tables.
  BUT   API Spec 5B buttress form (5 tpi, 3/10 degree flanks, h 0.062 in, taper 0.75 in/ft up to
        13 3/8 and 1.0 in/ft above). E7 = D - h; L7 recalled. The reference plane is taken at the
        large end of the perfect thread, so BUTg = 25.4 x BUTA and BUTJh = BUTJ: the thread length
        is then L7 on both the procedure's path and the length box's path.
  OTTM  GOST 632-80 form (5.08 mm, 1:16, h 1.6 mm). Thread lengths and standoffs are plausible
        values of our own.
Proprietary or unpublished, plausible values of our own consistent with the profile:
  VAM   premium connection: 5 tpi (6 tpi below 4 1/2 in), taper 0.75 in/ft, heights 1.575 / 1.3 mm.
  ELC   extreme-line: 6 tpi up to 7 5/8 in (taper 1.5 in/ft), 5 tpi above (1.25 in/ft), thread
        height 1.5 / 1.6 mm; taper lengths 85.05 (6 tpi) and 107.1499 (5 tpi) as the calculation
        fixes them.
  H90   90 degree form, sharp height p/2, truncated height 0.7 H; taper 2 in/ft at 3 tpi. At
        3.5 tpi the user picks the taper (2 or 3), so that pitch has no taper row of its own.
The IPF values are plain short decimals (0.75, 1, 1.25, 1.5, 2, 3): the tool catalogue's Taper
field must hold the very same literals, because the tool search compares them exactly.
"""
import math

from _threadlib import INCH, PIPE, Sizes, fraction_text as _inch, mm, num

# --- BSPT: ISO 7-1. designation size -> (tpi, Do, gauge length, fitting allowance) -------------------
BSPT = [("1/16", 28, 7.723, 4.0, 2.5), ("1/8", 28, 9.728, 4.0, 2.5), ("1/4", 19, 13.157, 6.0, 3.7),
        ("3/8", 19, 16.662, 6.4, 3.7), ("1/2", 14, 20.955, 8.2, 5.0), ("3/4", 14, 26.441, 9.5, 5.0),
        ("1", 11, 33.249, 10.4, 6.4), ("1 1/4", 11, 41.910, 12.7, 6.4), ("1 1/2", 11, 47.803, 12.7, 6.4),
        ("2", 11, 59.614, 15.9, 7.5), ("2 1/2", 11, 75.184, 17.5, 9.2), ("3", 11, 87.884, 20.6, 9.2),
        ("4", 11, 113.030, 25.4, 10.4), ("5", 11, 138.430, 28.6, 11.5), ("6", 11, 163.830, 28.6, 11.5)]

# --- NPT: hand-tight engagement L1 (in) of ASME B1.20.1 -----------------------------------------------
NPT_L1 = {"1/16": 0.160, "1/8": 0.1615, "1/4": 0.2278, "3/8": 0.240, "1/2": 0.320, "3/4": 0.339,
          "1": 0.400, "1 1/4": 0.420, "1 1/2": 0.420, "2": 0.436, "2 1/2": 0.682, "3": 0.766,
          "3 1/2": 0.821, "4": 0.844, "5": 0.937, "6": 0.958, "8": 1.063, "10": 1.210, "12": 1.360}
NPTF_SIZES = ["1/16", "1/8", "1/4", "3/8", "1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3"]


def npt_row(size, n, od, height_factor):
    """Basic dimensions in mm (three decimals) of one taper pipe size."""
    p = 1.0 / n
    e0 = od - (0.05 * od + 1.1) * p
    h = height_factor * p
    l2 = (0.80 * od + 6.8) * p
    l3 = 3 * p if od <= 2.375 else 2 * p
    l1 = NPT_L1[size]
    r = lambda v: round(v * INCH, 3)  # noqa: E731
    return dict(maj=r(e0 + h), eff=r(e0), minor=r(e0 - h), l1=r(l1), l2=r(l2), l3=r(l3), h=r(h),
                od=r(od))


# --- API Spec 7-2 connections: (name, form, tpi, IPF, C in, LPC in) -----------------------------------
API_FORMS = {  # form -> (crest truncation in, root truncation in)
    "038R": (0.866025 * 0.065, 0.038),
    "040": (0.866025 * 0.040, 0.866025 * 0.040),
    "050": (0.866025 * 0.050, 0.866025 * 0.050),
    "065": (0.866025 * 0.065, 0.866025 * 0.065),
}
API = [("NC23", "038R", 4, 2, 2.355, 3.0), ("NC26", "038R", 4, 2, 2.668, 3.0),
       ("NC31", "038R", 4, 2, 3.183, 3.5), ("NC35", "038R", 4, 2, 3.531, 3.75),
       ("NC38", "038R", 4, 2, 3.808, 4.0), ("NC40", "038R", 4, 2, 4.072, 4.5),
       ("NC44", "038R", 4, 2, 4.417, 4.5), ("NC46", "038R", 4, 2, 4.626, 4.5),
       ("NC50", "038R", 4, 2, 5.0417, 4.5), ("NC56", "038R", 4, 3, 5.617, 5.0),
       ("NC61", "038R", 4, 3, 6.178, 5.5), ("NC70", "038R", 4, 3, 7.053, 6.0),
       ("NC77", "038R", 4, 3, 7.741, 6.5),
       ("2 3/8 REG", "040", 5, 3, 2.36537, 3.0), ("2 7/8 REG", "040", 5, 3, 2.74037, 3.25),
       ("3 1/2 REG", "040", 5, 3, 3.23987, 3.5), ("4 1/2 REG", "040", 5, 3, 4.36487, 4.0),
       ("5 1/2 REG", "050", 4, 3, 5.23402, 4.75), ("6 5/8 REG", "050", 4, 2, 5.75780, 5.0),
       ("7 5/8 REG", "050", 4, 3, 6.71453, 5.25), ("8 5/8 REG", "050", 4, 3, 7.66658, 5.375),
       ("5 1/2 FH", "050", 4, 2, 5.591, 5.0), ("6 5/8 FH", "050", 4, 2, 6.5196, 5.0)]


def api_height(n, ipf):
    """Untruncated thread height (in) of a 60 degree API thread on a taper of ipf in/ft."""
    t30 = math.tan(math.radians(30))
    return (1.0 / n) / (2 * t30) * (1 - (ipf / 24.0) ** 2 * t30 ** 2)


# --- API 5B round thread: (designation, tpi, D in, L4 in, J in) ---------------------------------------
APIRD_FORM = {10: (0.08660, 0.017, 0.014), 8: (0.10825, 0.020, 0.017)}  # H, crest, root (in)
APIRD = [("1.050 NUE", 10, 1.050, 1.125, 0.5), ("1.315 NUE", 10, 1.315, 1.250, 0.5),
         ("1.660 NUE", 10, 1.660, 1.313, 0.5), ("1.900 NUE", 10, 1.900, 1.375, 0.5),
         ("2 3/8 NUE", 10, 2.375, 1.625, 0.5), ("2 7/8 NUE", 10, 2.875, 1.875, 0.5),
         ("3 1/2 NUE", 10, 3.500, 2.000, 0.5), ("4 NUE", 10, 4.000, 2.125, 0.5),
         ("4 1/2 NUE", 8, 4.500, 2.250, 0.5),
         ("2 3/8 EUE", 8, 2.594, 1.938, 0.5), ("2 7/8 EUE", 8, 3.094, 2.063, 0.5),
         ("3 1/2 EUE", 8, 3.750, 2.313, 0.5), ("4 EUE", 8, 4.250, 2.375, 0.5),
         ("4 1/2 EUE", 8, 4.750, 2.438, 0.5)]
CASING_STC = [(4.5, 1.750), (5, 1.875), (5.5, 2.000), (6.625, 2.250), (7, 2.000), (7.625, 2.375),
              (8.625, 2.625), (9.625, 2.750), (10.75, 2.875), (11.75, 2.875), (13.375, 2.875),
              (16, 3.375), (18.625, 3.375), (20, 3.375)]
CASING_LTC = [(4.5, 2.500), (5, 2.750), (5.5, 2.875), (6.625, 3.125), (7, 3.250), (7.625, 3.375),
              (8.625, 3.625), (9.625, 3.750), (20, 4.250)]

# --- API 5B buttress: (D in, L7 in) --------------------------------------------------------------------
BUT = [(4.5, 1.6535), (5, 1.7785), (5.5, 1.8410), (6.625, 2.0285), (7, 2.2160), (7.625, 2.4035),
       (8.625, 2.5285), (9.625, 2.5285), (10.75, 2.5285), (11.75, 2.5285), (13.375, 2.5285),
       (16, 2.5285), (18.625, 2.5285), (20, 2.5285)]
# --- OTTM: (D mm, thread length L mm) -----------------------------------------------------------------
OTTM = [(114, 60), (127, 60), (140, 60), (146, 60), (168, 68), (178, 68), (194, 68), (219, 76),
        (245, 76), (273, 84), (299, 84), (324, 84), (340, 84)]
OTTM_PITCH = 5.08
OTTM_HEIGHT = 1.6
OTTM_STANDOFF = 5.08  # reference plane to large end, mm (one thread)

# --- VAM: (designation size in, tpi, thread length mm) ------------------------------------------------
VAM = [(2.375, 6, 55), (2.875, 6, 60), (3.5, 6, 65), (4.5, 5, 80), (5, 5, 85), (5.5, 5, 90),
       (7, 5, 100), (7.625, 5, 105), (9.625, 5, 115)]
VAM_FORM = {5: (1.575, 0.75), 6: (1.3, 0.75)}  # tpi -> (HightProfile, IPF)

# --- ELC: (D in, tpi) ----------------------------------------------------------------------------------
ELC = [(5, 6), (5.5, 6), (6.625, 6), (7, 6), (7.625, 6), (8.625, 5), (9.625, 5), (10.75, 5)]
ELC_FORM = {6: (1.5, 1.5, 85.05), 5: (1.25, 1.6, 107.1499)}  # tpi -> (IPF, thread height, length)

# --- H90: tpi -> IPF of the pitch (None: chosen by the user) ------------------------------------------
H90 = {3.5: None, 3: 2}
H90_DEFAULT_IPF = 2


def r3(x):
    return round(x, 3)


def populate(conn, source_dir):
    ins = conn.execute

    sizes = Sizes(conn, "BSPT")
    for name, n, do, length, fit in BSPT:
        d = f"R {name}"
        sizes.add(n, d, do, length_ext=r3(length + fit), length_int=r3(length + fit), ipf=0.75)
        ins("INSERT INTO TaperBSPT VALUES (?,?,?,?,?,?)", ("BSPT", n, d, do, length, fit))

    for key, height_factor, names in (("NPT", 0.800, [p[0] for p in PIPE]), ("NPTF", 0.772, NPTF_SIZES)):
        sizes = Sizes(conn, key)
        for name, n, od in PIPE:
            if name not in names:
                continue
            v = npt_row(name, n, od, height_factor)
            d = f"{name}-{num(n)} {key}"
            sizes.add(n, d, v["od"], length_ext=v["l2"], length_int=r3(v["l1"] + v["l3"]), ipf=0.75)
            ins("INSERT INTO TaperNPT VALUES (?,?,?,?,?,?,?,?,?,?)",
                (key, n, d, v["maj"], v["eff"], v["minor"], v["l1"], v["l3"], v["l2"], v["h"]))

    sizes = Sizes(conn, "API")
    for name, form, n, ipf, c, lpc in API:
        crest, root = API_FORMS[form]
        big_h = api_height(n, ipf)
        h = big_h - crest - root
        lbt = lpc + 0.375
        d = f"{name} (V-0.{form})"
        nom = r3((c + big_h - 2 * crest) * INCH)
        sizes.add(n, d, nom, length_ext=mm(lpc, 3), length_int=mm(lbt, 3), ipf=ipf)
        ins("INSERT INTO TaperAPI VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            ("API", n, d, mm(c, 4), mm(big_h, 4), ipf, 15.875, mm(lpc, 3), mm(lbt, 3),
             mm(crest, 4), mm(root, 4), mm(h, 4)))

    sizes = Sizes(conn, "APIRD")
    rows = list(APIRD)
    for od, l4 in CASING_STC:
        rows.append((f"{_inch(od)} STC", 8, od, l4, 0.5))
    for od, l4 in CASING_LTC:
        rows.append((f"{_inch(od)} LTC", 8, od, l4, 0.5))
    for d, n, od, l4, j in rows:
        big_h, crest, root = APIRD_FORM[n]
        h = big_h - crest - root
        l1 = l4 - (7 if n == 8 else 6) / n
        e1 = od - h / 2 - (l4 - l1) / 16.0
        sizes.add(n, d, mm(od, 3), length_ext=mm(l4, 3), length_int=mm(l1 + 2 * j, 3), ipf=0.75)
        ins("INSERT INTO TaperAPIRD VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            ("APIRD", n, d, mm(h, 5), mm(big_h, 5), mm(crest, 4), mm(e1, 4), 0.75, mm(l1, 3),
             mm(j, 3), mm(l4, 3)))

    sizes = Sizes(conn, "BUT")
    for od, l7 in BUT:
        ipf = 0.75 if od <= 13.375 else 1
        standoff = 0.2 if od <= 13.375 else 0.375
        d = f"{_inch(od)} BC"
        sizes.add(5, d, mm(od, 3), length_ext=mm(l7, 3), length_int=mm(l7, 3), ipf=ipf)
        ins("INSERT INTO TaperBUT VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            ("BUT", 5, d, mm(od - 0.062, 4), 1.575, ipf, mm(l7, 3), 12.7, 12.7, mm(standoff, 3),
             standoff))

    sizes = Sizes(conn, "OTTM")
    for od, length in OTTM:
        d = f"OTTM {od}"
        total = length + OTTM_STANDOFF
        sizes.add(OTTM_PITCH, d, float(od), length_ext=total, length_int=total, ipf=0.75)
        ins("INSERT INTO TaperBUT VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            ("OTTM", OTTM_PITCH, d, r3(od - OTTM_HEIGHT), OTTM_HEIGHT, 0.75, float(length), 10.0,
             10.0, OTTM_STANDOFF, OTTM_STANDOFF))

    sizes = Sizes(conn, "VAM")
    for od, n, length in VAM:
        sizes.add(n, f"{_inch(od)} VAM", mm(od, 3), length_ext=float(length), length_int=float(length),
                  ipf=VAM_FORM[n][1])
    for n, (height, ipf) in VAM_FORM.items():
        ins("INSERT INTO TaperVAM VALUES (?,?,?,?)", ("VAM", n, height, ipf))
        ins("INSERT INTO PitchTapers VALUES (?,?,?)", ("VAM", n, ipf))

    sizes = Sizes(conn, "ELC")
    for od, n in ELC:
        ipf, height, length = ELC_FORM[n]
        d = f"{_inch(od)} ELC"
        minor_ext = r3(od * INCH - 2 * height - 0.4)
        minor_int = r3(minor_ext + 0.2)
        sizes.add(n, d, mm(od, 3), length_ext=length, length_int=length, ipf=ipf)
        ins("INSERT INTO TaperELC VALUES (?,?,?,?,?,?,?,?,?,?)",
            ("ELC", n, d, ipf, height, height, minor_ext, minor_int, height / 2, height / 2))

    for n, ipf in H90.items():
        sharp = INCH / n / 2
        height = r3(0.7 * sharp)
        ins("INSERT INTO TaperH90 VALUES (?,?,?,?,?,?,?)",
            ("H90", n, ipf if ipf is not None else H90_DEFAULT_IPF, height, height, height, r3(height / 2)))
        if ipf is not None:
            ins("INSERT INTO PitchTapers VALUES (?,?,?)", ("H90", n, ipf))

