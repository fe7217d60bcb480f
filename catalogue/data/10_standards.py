"""The thread standards: one row per key, in the order of the standards list.

Flank angles are the profile's published half angles. For the asymmetric (buttress) profiles
angle 1 is the load flank, met when feeding from the chuck towards the tail; angle 2 the other.
The minimum flank clearances (RFCmin) are tooling values of our own: chosen so that an insert with
10 degrees of relief passes on the profile's flanks.
"""

# (key, name, German, Russian, description, Russian description, tolerance, unit,
#  taper, ranged, table, closed, angle1, angle2, rfc_ext, rfc_int)
STANDARDS = [
    ("ISO", "ISO metric", "Metrisches ISO-Gewinde", "Метрическая резьба ISO",
     "ISO 68-1, ISO 261, ISO 262, ISO 965-1", "ISO 68-1, ISO 261, ISO 965-1 (ГОСТ 24705, ГОСТ 8724, ГОСТ 16093)",
     "6g / 6H", "mm", 0, 0, 1, 0, 30, 30, 1.0, 1.0),
    ("UN", "Unified inch UN", "UN-Gewinde", "Дюймовая резьба UN",
     "ASME B1.1 (UNC, UNF, UNEF, UN)", "ASME B1.1 (UNC, UNF, UNEF, UN) — унифицированная дюймовая резьба",
     "2A / 2B", "tpi", 0, 0, 1, 0, 30, 30, 1.0, 1.0),
    ("BSW", "Whitworth BSW", "Whitworth-Gewinde", "Резьба Витворта BSW",
     "BS 84 (BSW, BSF)", "BS 84 (BSW, BSF) — резьба Витворта 55°",
     "Medium", "tpi", 0, 0, 1, 0, 27.5, 27.5, 1.0, 1.0),
    ("BSP", "Pipe parallel BSP (G)", "Rohrgewinde zylindrisch (G)", "Трубная цилиндрическая (G)",
     "ISO 228-1", "ISO 228-1 (ГОСТ 6357) — трубная цилиндрическая резьба",
     "A / B", "tpi", 0, 0, 1, 1, 27.5, 27.5, 1.0, 1.0),
    ("BSPT", "Pipe taper BSPT (R)", "Rohrgewinde kegelig (R)", "Трубная коническая (R)",
     "ISO 7-1, BS 21", "ISO 7-1, BS 21 (ГОСТ 6211) — трубная коническая резьба",
     "ISO 7-1", "tpi", 1, 0, 1, 1, 27.5, 27.5, 1.0, 1.0),
    ("NPT", "NPT taper pipe", "NPT kegeliges Rohrgewinde", "Коническая трубная NPT",
     "ASME B1.20.1", "ASME B1.20.1 (ГОСТ 6111) — коническая дюймовая резьба",
     "ASME B1.20.1", "tpi", 1, 0, 1, 1, 30, 30, 1.0, 1.0),
    ("NPTF", "NPTF Dryseal", "NPTF Dryseal-Rohrgewinde", "Коническая NPTF (Dryseal)",
     "ASME B1.20.3", "ASME B1.20.3 — коническая герметичная резьба Dryseal",
     "Class 1", "tpi", 1, 0, 1, 1, 30, 30, 1.0, 1.0),
    ("PG", "Steel conduit Pg", "Stahlpanzerrohrgewinde (Pg)", "Резьба Pg",
     "DIN 40430", "DIN 40430 — резьба стальных защитных труб",
     "DIN 40430", "mm", 0, 0, 1, 1, 40, 40, 1.0, 1.0),
    ("NPS", "NPS straight pipe", "NPS zylindrisches Rohrgewinde", "Цилиндрическая трубная NPS",
     "ASME B1.20.1 (NPSC, NPSM)", "ASME B1.20.1 (NPSC, NPSM) — цилиндрическая дюймовая трубная резьба",
     "NPSC", "tpi", 0, 0, 1, 0, 30, 30, 1.0, 1.0),
    ("RD", "Round thread DIN 405", "Rundgewinde DIN 405", "Круглая резьба DIN 405",
     "DIN 405-1, DIN 405-2", "DIN 405-1, DIN 405-2 — круглая резьба 30°",
     "7h / 7H", "tpi", 0, 0, 1, 0, 15, 15, 0.5, 0.5),
    ("RD20400", "Round thread DIN 20400", "Rundgewinde DIN 20400", "Круглая резьба DIN 20400",
     "DIN 20400", "DIN 20400 — круглая резьба с большой несущей глубиной",
     "DIN 20400", "mm", 0, 0, 1, 0, 15, 15, 0.5, 0.5),
    ("SAGE", "Buttress DIN 513", "Sägengewinde DIN 513", "Упорная резьба DIN 513",
     "DIN 513-1 to DIN 513-3", "DIN 513-1 … DIN 513-3 (ГОСТ 10177) — упорная резьба 3°/30°",
     "7h / 7H", "mm", 0, 0, 1, 0, 3, 30, 0.2, 0.2),
    ("BBUT", "British buttress", "Britisches Sägengewinde", "Британская упорная резьба",
     "BS 1657", "BS 1657 — британская упорная резьба 7°/45°",
     "Normal", "tpi", 0, 0, 1, 0, 7, 45, 0.2, 0.2),
    ("ABUT", "American buttress", "Amerikanisches Sägengewinde", "Американская упорная резьба",
     "ASME B1.9", "ASME B1.9 — американская упорная резьба 7°/45°",
     "Class 2", "tpi", 0, 0, 1, 0, 7, 45, 0.2, 0.2),
    ("UNJ", "UNJ", "UNJ-Gewinde", "Резьба UNJ",
     "ASME B1.15, ISO 3161", "ASME B1.15, ISO 3161 — дюймовая резьба с радиусом во впадине",
     "3A / 3B", "tpi", 0, 0, 1, 0, 30, 30, 1.0, 1.0),
    ("MJ", "MJ", "MJ-Gewinde", "Резьба MJ",
     "ISO 5855, ASME B1.21M", "ISO 5855, ASME B1.21M — метрическая резьба с радиусом во впадине",
     "4h6h / 4H5H", "mm", 0, 0, 1, 0, 30, 30, 1.0, 1.0),
    ("TR", "Trapezoidal", "Trapezgewinde", "Трапецеидальная резьба",
     "ISO 2904, ISO 2903 (DIN 103)", "ISO 2904, ISO 2903, DIN 103 (ГОСТ 9484, ГОСТ 24738)",
     "7e / 7H", "mm", 0, 0, 1, 0, 15, 15, 0.5, 0.5),
    ("ACME", "Acme", "Acme-Gewinde", "Резьба ACME",
     "ASME B1.5", "ASME B1.5 — трапецеидальная дюймовая резьба ACME 29°",
     "2G", "tpi", 0, 0, 1, 0, 14.5, 14.5, 0.5, 0.5),
    ("STACME", "Stub Acme", "Stub-Acme-Gewinde", "Резьба Stub ACME",
     "ASME B1.8", "ASME B1.8 — укороченная резьба ACME 29°",
     "Stub Acme", "tpi", 0, 0, 1, 0, 14.5, 14.5, 0.5, 0.5),
    ("API", "API rotary shouldered", "API Drehbohrverbinder", "Замковая резьба API",
     "API Spec 7-2", "API Spec 7-2 (ГОСТ 28487) — замковая резьба",
     "API 7-2", "tpi", 1, 0, 1, 1, 30, 30, 1.0, 1.0),
    ("APIRD", "API round casing/tubing", "API Rundgewinde", "Резьба API закруглённая",
     "API Spec 5B (round thread)", "API Spec 5B (ГОСТ 632, ГОСТ 633) — закруглённая треугольная резьба",
     "API 5B", "tpi", 1, 0, 1, 1, 30, 30, 1.0, 1.0),
    ("BUT", "API buttress casing", "API Buttress", "Упорная резьба API Buttress",
     "API Spec 5B (buttress)", "API Spec 5B — упорная резьба обсадных труб Buttress",
     "API 5B", "tpi", 1, 0, 1, 1, 3, 10, 0.2, 0.2),
    ("OTTM", "OTTM casing", "OTTM Futterrohrgewinde", "Резьба ОТТМ",
     "GOST 632-80", "ГОСТ 632-80 — трапецеидальная резьба обсадных труб ОТТМ",
     "GOST 632", "mm", 1, 0, 1, 1, 3, 10, 0.2, 0.2),
    ("VAM", "Premium casing (VAM)", "Premiumverbinder (VAM)", "Премиальная резьба (VAM)",
     "maker's own thread form", "собственный профиль изготовителя",
     None, "tpi", 1, 0, 1, 0, 3, 10, 0.2, 0.2),
    ("ELC", "API extreme-line casing", "API Extreme-Line", "Резьба API Extreme-Line",
     "API Spec 5B (extreme-line)", "API Spec 5B — резьба обсадных труб Extreme-Line",
     "API 5B", "tpi", 1, 0, 1, 1, 6, 6, 0.3, 0.3),
    ("H90", "H-90", "H-90", "H-90",
     "maker's own thread form", "собственный профиль изготовителя",
     None, "tpi", 1, 0, 0, 0, 45, 45, 1.0, 1.0),
    # User-defined standards: no geometry of their own, the pitch is typed in millimetres.
    ("OtherC", "USER DEFINED C", "USER DEFINED C", "USER DEFINED C",
     "user defined", "задаётся пользователем",
     None, "mm", 0, 1, 0, 0, 30, 30, 1.0, 1.0),
    ("OtherP", "USER DEFINED P", "USER DEFINED P", "USER DEFINED P",
     "user defined", "задаётся пользователем",
     None, "mm", 0, 1, 0, 0, 30, 30, 1.0, 1.0),
]

# The 55-degree family key used by the pitch-unit lookup for BSP and BSW, by the BSW pitch list
# and by the tool tables. Not listed.
PSEUDO = [
    ("W", "Whitworth form 55°", "Whitworth-Profil 55°", "Профиль Витворта 55°",
     "BS 84, ISO 228-1", "BS 84, ISO 228-1 — профиль 55°",
     None, "tpi", 0, 0, 0, 0, 27.5, 27.5, 1.0, 1.0),
]

PSEUDO_FIRST_ID = 100


def picture_name(key):
    return f"{key}.jpg"


def rows():
    """(id, list order or None, picture or None, standard tuple) for every row of Standards."""
    out = []
    for order, s in enumerate(STANDARDS, 1):
        out.append((order, order, picture_name(s[0]), s))
    for n, s in enumerate(PSEUDO):
        out.append((PSEUDO_FIRST_ID + n, None, None, s))
    return out


def populate(conn, source_dir):
    for sid, order, picture, s in rows():
        (key, name, de, ru, desc, desc_ru, tol, unit, taper, ranged, table, closed,
         a1, a2, rfc_e, rfc_i) = s
        conn.execute(
            "INSERT INTO Standards (ID, Designation, ListOrder, Name, NameDE, NameRU, Description,"
            " DescriptionRU, Tolerance, Picture, PitchUnit, IsTaper, IsPitchRanged, IsNomDiaFromTable,"
            " IsDiametersInList, FlankAngle1, FlankAngle2, RFCminExt, RFCminInt)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            (sid, key, order, name, de, ru, desc, desc_ru, tol, picture, unit, taper, ranged, table,
             closed, a1, a2, rfc_e, rfc_i))
