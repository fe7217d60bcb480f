"""The tool catalogue: holders, inserts, anvils, spare parts and the picture names of all of them.

The inserts follow the thread side: every pitch of every standard's pitch list (table Pitches,
with BSP and BSW under the 55-degree key "W") gets full-profile inserts in the insert sizes that
can carry its profile, so the tool search finds a tool wherever the wizard offers a pitch that a
laydown range can cut. Pitches finer than MIN_PITCH_MM have no tool.

Insert lines (field QPX): 0 standard laydown, 1 QPX chip-breaker, 2 Cobalo (X holders only),
3 multi-tooth "T Style", 10 the 63K multi-tooth line, 4 Q9 (own anvil), 9 Zelto (small bores),
11 the hidden line. Styles "Micro" and "Mini-3" are the small-bore lines of line 0.

Code conventions the program tests and this catalogue keeps: "+" only in multi-tooth codes, "X" as
second character only for Cobalo, "V" as first character only for Zelto, "-6C" only for Q9, "63K"
only for the 63K line, "2H"-"5H" at the start only for the hidden line; a holder code ends in "X"
only for Cobalo holders, holds a size "ddd/ddd" only for the coarse-pitch holders, never starts
with "N" and holds no "V" or "D-".

How the range is built (general engineering of laydown threading tools, our own figures):
- Profile depth. The cutting corner of a triangular laydown insert stands half its inscribed
  circle (IC) away from that circle; a deeper profile would run into the insert's seat. The
  screw-clamped sizes keep to about a third of the IC (the screw bore needs the rest), the
  top-clamped coarse-pitch insert goes close to half. An insert size is made for a pitch and side
  when the profile of that pitch fits the size's deepest profile (LD_SIZES, COARSE); the profile
  depths come from the standards' basic profiles (profile_depth).
- Boring bars. The insert sits in the bar's head with its tip reaching past the bar's side by the
  deepest profile of its size plus a running clearance (TIP_CLEARANCE), so the bar's front side
  clears the thread's minor diameter at full depth. The bar carries that reach as its own F (axis
  to tip): the smallest bore it enters is F + D1/2 = D1 + reach, always above the head D1. The
  inserts of the bars carry no F of their own. The smallest head of each size still houses the
  insert's pocket; the smaller coarse-pitch bars have a shorter reach and take only the inserts
  it clears.
- Anvils. The anvil tilts the insert against the thread's helix. The pockets take the whole
  series up to 7.5 degrees either way: enough for the steepest single-start helix of the sizes
  the standards list with a laydown insert, the flank asymmetry of the buttress forms included.
- Small bores. Solid tools (Micro, Mini, Zelto) have no anvil; they are ground without helix, so
  they clear the same in both feed directions, with a larger relief than a laydown insert, and
  their reach past the bar (bore - bar) again exceeds the deepest profile they cut.
- Partial profile. Each range is given by its thread counts; the millimetre span is the same
  span converted, to 0.0001 mm and rounded inwards, so that a millimetre pitch inside it is inside
  the thread counts too (ranges meet the same threads in both units).
Sizes that find no tool for a physical reason are listed with that reason in
20_tools_no_tool.tsv beside this file.
"""
import math

MIN_PITCH_MM = 0.2

INCH = 25.4

# Fallback pitch lists (the standard's unit), used when the thread side has not filled Pitches.
FALLBACK_PITCHES = {
    "ISO": ("mm", [0.35, 0.4, 0.45, 0.5, 0.6, 0.7, 0.75, 0.8, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6]),
    "UN": ("tpi", [56, 48, 44, 40, 36, 32, 28, 24, 20, 18, 16, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4.5, 4]),
    "W": ("tpi", [40, 32, 28, 26, 24, 22, 20, 19, 18, 16, 14, 12, 11, 10, 9, 8, 7, 6, 5, 4.5, 4, 3.5, 3.25, 3]),
    "BSPT": ("tpi", [28, 19, 14, 11]),
    "NPT": ("tpi", [27, 18, 14, 11.5, 8]),
    "NPTF": ("tpi", [27, 18, 14, 11.5, 8]),
    "PG": ("mm", [1.27, 1.41, 1.588]),
    "NPS": ("tpi", [27, 18, 14, 11.5, 8]),
    "RD": ("tpi", [10, 8, 6, 4]),
    "RD20400": ("mm", [4, 6, 8, 10, 12]),
    "SAGE": ("mm", [2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16]),
    "BBUT": ("tpi", [20, 16, 12, 10, 8, 6, 4]),
    "ABUT": ("tpi", [20, 16, 12, 10, 8, 6, 5, 4]),
    "UNJ": ("tpi", [48, 44, 40, 36, 32, 28, 24, 20, 18, 16, 14, 13, 12, 11, 10, 9, 8]),
    "MJ": ("mm", [0.5, 0.7, 0.75, 0.8, 1, 1.25, 1.5, 2, 3]),
    "TR": ("mm", [1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16]),
    "ACME": ("tpi", [16, 14, 12, 10, 8, 6, 5, 4, 3, 2.5, 2]),
    "STACME": ("tpi", [16, 14, 12, 10, 8, 6, 5, 4, 3, 2.5, 2]),
    "API": ("tpi", [4, 5]),
    "APIRD": ("tpi", [10, 8]),
    "BUT": ("tpi", [5]),
    "OTTM": ("mm", [5.08]),
    "VAM": ("tpi", [5, 6]),
    "ELC": ("tpi", [5, 6]),
    "H90": ("tpi", [3.5, 3]),
}
# Every profile key the inserts carry, in catalogue order.
PROFILES = list(FALLBACK_PITCHES)
# Standard keys a profile serves (picture variants are named by these keys).
PROFILE_KEYS = {"W": ["BSW", "BSP"]}
TAPER_DEFAULT = {"BSPT": 0.75, "NPT": 0.75, "NPTF": 0.75, "APIRD": 0.75, "VAM": 0.75, "OTTM": 0.75,
                 "BUT": 0.75, "ELC": 1.5, "H90": 2.0, "API": 2.0}
API_FALLBACK = [("038R", 4, 2.0), ("038R", 4, 3.0), ("040", 5, 3.0), ("050", 4, 2.0), ("050", 4, 3.0),
                ("065", 4, 2.0)]

# Laydown insert sizes: code, IC text, finest pitch in mm, deepest profile in mm, radial height,
# length, thickness. The deepest profile stays within about a third of the IC (screw clamped): a
# quarter for the smallest size, whose screw takes a larger share, 0.35 for the two largest.
LD_SIZES = [
    ("11", "1/4", 0.2, 1.55, 1.0, 11.0, 3.2),
    ("16", "3/8", 0.5, 3.1, 1.5, 16.5, 3.5),
    ("22", "1/2", 1.0, 4.5, 2.0, 22.0, 4.8),
    ("27", "5/8", 3.0, 5.6, 2.5, 27.0, 6.4),
]
# The coarse-pitch line: a 1" IC insert held by a top clamp (no screw bore), for the pitches too
# deep for the laydown sizes. Its deepest profile stays just inside half its IC (12.7 mm).
COARSE = ("CP", "1", 5.0, 12.5, 3.0, 44.0, 9.5)
# The deepest profile of the short-reach coarse-pitch bars (the smaller bores).
COARSE_SHORT = 8.0
# Reach of the tip past the bar's side beyond the deepest profile (running clearance).
TIP_CLEARANCE = 0.5
# Partial-profile ranges: suffix, size, thread counts (many-few), nose radius. Their millimetre
# span is the same span (25.4 / count); each stays within its size's deepest profile.
PARTIAL = [
    ("A", "11", (56, 16), 0.05),
    ("A", "16", (56, 16), 0.05),
    ("AG", "16", (48, 8), 0.05),
    ("G", "16", (14, 8), 0.2),
    ("N", "22", (7, 5), 0.4),
    ("Q", "27", (4.5, 3.5), 0.6),
]
# Small-bore lines: bar diameter, minimum bore, pitch span mm, radial height. The reach past the
# bar (bore - bar) exceeds the deepest profile of the span.
MICRO_BARS = [(2.0, 3.0, 0.2, 0.5, 0.25), (2.5, 3.2, 0.35, 0.8, 0.3), (3.0, 4.0, 0.35, 1.1, 0.35),
              (3.5, 4.6, 0.45, 1.3, 0.4), (5.0, 6.5, 0.5, 1.75, 0.55)]
# Zelto: bar diameter, minimum bore, radial height. A Zelto insert is made for every pitch from
# 0.5 mm whose profile fits its reach past the bar (bore - bar - SMALL_CLEARANCE).
ZELTO_BARS = [(3.5, 4.7, 0.35), (4.5, 6.0, 0.45), (5.5, 7.4, 0.5), (6.0, 8.0, 0.6), (7.5, 10.1, 0.8)]
SMALL_CLEARANCE = 0.2
# The solid small-bore inserts are ground without helix: they keep the same flank clearances in
# both feed directions.
SMALL_HELIX = {"R": 0.0, "L": 0.0}
# Mini-3: code, minimum bore, pitch span mm, radial height. The head is MINI_REACH below the bore.
MINI_SIZES = [("06", 6.0, 0.5, 1.25, 0.3), ("08", 8.0, 0.5, 1.5, 0.4), ("10", 10.0, 0.5, 2.0, 0.5)]
MINI_REACH = 1.5
SMALL_PROFILES = ["ISO", "UN", "W", "MJ", "UNJ"]
SHALLOW = {"TR", "ACME", "STACME", "RD", "RD20400"}
ZELTO_PROFILES = ["ISO", "UN", "W", "MJ", "UNJ", "TR", "ACME", "STACME", "RD", "RD20400", "BSPT", "NPT", "NPTF",
                  "NPS"]
# Q9 inserts report their own minimum bore: they go only into the smallest bar of their size,
# whose bore (D1 + reach) that minimum covers.
Q9_MINBORE = {"16": 16.5, "22": 21.5}


def profile_depth(prof, pmm, internal=False):
    """Profile depth of a profile key at a pitch in mm: the external one, or the internal one
    where that is shallower (the buttress forms)."""
    if internal and prof in INTERNAL_DEPTH_FACTOR:
        return INTERNAL_DEPTH_FACTOR[prof] * pmm
    if prof == "TR":
        return 0.5 * pmm + (0.15 if pmm <= 1.5 else 0.25 if pmm <= 5 else 0.5 if pmm <= 12 else 1.0)
    if prof == "ACME":
        return 0.5 * pmm + (0.127 if pmm <= 2.54 else 0.254)
    if prof == "STACME":
        return 0.3 * pmm + (0.127 if pmm <= 2.54 else 0.254)
    return DEPTH_FACTOR.get(prof, 0.6134) * pmm


# Depth / pitch of the straight-sided forms, from their basic profiles.
DEPTH_FACTOR = {"ISO": 0.6134, "UN": 0.6134, "MJ": 0.6134, "UNJ": 0.6134, "W": 0.6403, "BSPT": 0.6403,
                "NPT": 0.8, "NPTF": 0.8, "NPS": 0.8, "PG": 0.6, "RD": 0.5, "RD20400": 0.55, "SAGE": 0.86777,
                "BBUT": 0.50586, "ABUT": 0.66271, "API": 0.6, "APIRD": 0.626, "BUT": 0.35, "OTTM": 0.36,
                "VAM": 0.36, "ELC": 0.4, "H90": 0.5}
INTERNAL_DEPTH_FACTOR = {"SAGE": 0.75}


def insert_sizes(prof, pmm, internal=False):
    """The laydown sizes (and the coarse line) made for a profile, pitch and side: every size whose
    finest pitch and deepest profile allow it; the coarse line only where no laydown size does."""
    depth = profile_depth(prof, pmm, internal)
    sizes = [s for s in LD_SIZES if s[2] - 1e-9 <= pmm and depth <= s[3] + 1e-9]
    if not sizes and COARSE[2] - 1e-9 <= pmm and depth <= COARSE[3] + 1e-9:
        sizes = [COARSE]
    return sizes


def reach(ic_code, depth=None):
    """Tip reach past the bar's side of the bars of an insert size (or of a bar made for a given
    deepest profile)."""
    size = COARSE if ic_code == "CP" else size_for(ic_code)
    return (size[3] if depth is None else depth) + TIP_CLEARANCE


ANVIL_ANGLES = [0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 3.5, -3.5, 4.5, -4.5, 5.5, -5.5, 6.5, -6.5, 7.5, -7.5]
STANDARD_ANVIL = 1.5
APPS = {"R": "ER / IL", "L": "EL / IR"}

METRIC_SHANKS = {"11": [10, 12], "16": [12, 16, 20, 25], "22": [20, 25, 32], "27": [25, 32, 40]}
INCH_SHANKS = {"11": [0.375, 0.5], "16": [0.5, 0.625, 0.75, 1.0], "22": [0.75, 1.0, 1.25],
               "27": [1.0, 1.25, 1.5]}
# Boring bars per insert size (head D1 = shank D). The smallest head of a size still houses its
# pocket; its smallest bore is the head plus the size's reach.
METRIC_BARS = {"11": [8, 10, 12], "16": [12, 16, 20, 25], "22": [16, 20, 25, 32, 40], "27": [20, 25, 32, 40, 50]}
INCH_BARS = {"11": [0.3125, 0.375, 0.5], "16": [0.5, 0.625, 0.75, 1.0], "22": [0.625, 0.75, 1.0, 1.25, 1.5],
             "27": [0.75, 1.0, 1.25, 1.5, 2.0]}

MATERIALS = [
    # code, group, flank angle, speed factor, English, then the 14 languages by id
    ("1", "P", 4, 1.15, "Free-cutting steel"),
    ("2", "P", 4, 1.10, "Low carbon steel, C < 0.25%"),
    ("3", "P", 4, 1.00, "Medium and high carbon steel"),
    ("4", "P", 4, 0.90, "Low alloy steel, annealed"),
    ("5", "P", 4, 0.75, "Alloy and tool steel, hardened and tempered"),
    ("6", "M", 3, 0.70, "Ferritic and martensitic stainless steel"),
    ("7", "M", 3, 0.65, "Austenitic stainless steel"),
    ("8", "M", 3, 0.55, "Duplex stainless steel"),
    ("9", "K", 5, 0.95, "Grey cast iron"),
    ("10", "K", 5, 0.85, "Nodular cast iron"),
    ("11", "N", 5, 2.50, "Aluminium alloys"),
    ("12", "N", 5, 1.60, "Copper alloys, brass and bronze"),
    ("13", "S", 3, 0.30, "Heat-resistant alloys, nickel based"),
    ("14", "S", 3, 0.40, "Titanium alloys"),
    ("15", "H", 3, 0.35, "Hardened steel, 45-55 HRC"),
]
# Translations of the material names, by language id (the order of MATERIALS).
MATERIAL_NAMES = {
    1031: ["Automatenstahl", "Kohlenstoffarmer Stahl, C < 0,25%",
           "Stahl mit mittlerem und hohem Kohlenstoffgehalt",
           "Niedriglegierter Stahl, geglüht", "Legierter und Werkzeugstahl, vergütet",
           "Ferritischer und martensitischer rostfreier Stahl", "Austenitischer rostfreier Stahl",
           "Rostfreier Duplexstahl", "Grauguss", "Sphäroguss", "Aluminiumlegierungen",
           "Kupferlegierungen, Messing und Bronze", "Warmfeste Legierungen auf Nickelbasis",
           "Titanlegierungen", "Gehärteter Stahl, 45-55 HRC"],
    1036: ["Acier de décolletage", "Acier doux, C < 0,25%", "Acier mi-dur et dur",
           "Acier faiblement allié, recuit", "Acier allié et acier à outils, trempé et revenu",
           "Acier inoxydable ferritique et martensitique", "Acier inoxydable austénitique",
           "Acier inoxydable duplex", "Fonte grise", "Fonte à graphite sphéroïdal", "Alliages d'aluminium",
           "Alliages de cuivre, laiton et bronze", "Alliages réfractaires à base de nickel",
           "Alliages de titane", "Acier trempé, 45-55 HRC"],
    2052: ["易切削鋼", "低碳鋼, C < 0.25%", "中高碳鋼", "低合金鋼, 退火", "合金鋼及工具鋼, 調質",
           "肥粒鐵系及麻田散鐵系不鏽鋼", "沃斯田鐵系不鏽鋼", "雙相不鏽鋼", "灰鑄鐵", "球墨鑄鐵", "鋁合金",
           "銅合金、黃銅及青銅", "鎳基耐熱合金", "鈦合金", "淬硬鋼, 45-55 HRC"],
    1042: ["쾌삭강", "저탄소강, C < 0.25%", "중·고탄소강", "저합금강, 풀림", "합금강 및 공구강, 조질",
           "페라이트계 및 마르텐사이트계 스테인리스강", "오스테나이트계 스테인리스강", "듀플렉스 스테인리스강",
           "회주철", "구상흑연주철", "알루미늄 합금", "구리 합금, 황동 및 청동", "니켈기 내열합금",
           "티타늄 합금", "경화강, 45-55 HRC"],
    1049: ["Автоматная сталь", "Низкоуглеродистая сталь, C < 0,25%", "Средне- и высокоуглеродистая сталь",
           "Низколегированная сталь, отожжённая", "Легированная и инструментальная сталь, улучшенная",
           "Ферритная и мартенситная нержавеющая сталь", "Аустенитная нержавеющая сталь",
           "Дуплексная нержавеющая сталь", "Серый чугун", "Высокопрочный чугун", "Алюминиевые сплавы",
           "Медные сплавы, латунь и бронза", "Жаропрочные сплавы на никелевой основе", "Титановые сплавы",
           "Закалённая сталь, 45-55 HRC"],
    1040: ["Acciaio automatico", "Acciaio a basso tenore di carbonio, C < 0,25%",
           "Acciaio a medio e alto tenore di carbonio", "Acciaio basso legato, ricotto",
           "Acciaio legato e da utensili, bonificato", "Acciaio inossidabile ferritico e martensitico",
           "Acciaio inossidabile austenitico", "Acciaio inossidabile duplex", "Ghisa grigia",
           "Ghisa sferoidale", "Leghe di alluminio", "Leghe di rame, ottone e bronzo",
           "Superleghe resistenti al calore a base di nichel", "Leghe di titanio",
           "Acciaio temprato, 45-55 HRC"],
    1034: ["Acero de fácil mecanizado", "Acero bajo en carbono, C < 0,25%", "Acero de medio y alto carbono",
           "Acero de baja aleación, recocido", "Acero aleado y de herramientas, bonificado",
           "Acero inoxidable ferrítico y martensítico", "Acero inoxidable austenítico",
           "Acero inoxidable dúplex", "Fundición gris", "Fundición nodular", "Aleaciones de aluminio",
           "Aleaciones de cobre, latón y bronce", "Aleaciones termorresistentes base níquel",
           "Aleaciones de titanio", "Acero templado, 45-55 HRC"],
    1045: ["Stal automatowa", "Stal niskowęglowa, C < 0,25%", "Stal średnio- i wysokowęglowa",
           "Stal niskostopowa, wyżarzona", "Stal stopowa i narzędziowa, ulepszona",
           "Stal nierdzewna ferrytyczna i martenzytyczna", "Stal nierdzewna austenityczna",
           "Stal nierdzewna duplex", "Żeliwo szare", "Żeliwo sferoidalne", "Stopy aluminium",
           "Stopy miedzi, mosiądz i brąz", "Stopy żarowytrzymałe na bazie niklu", "Stopy tytanu",
           "Stal hartowana, 45-55 HRC"],
    1041: ["快削鋼", "低炭素鋼, C < 0.25%", "中・高炭素鋼", "低合金鋼, 焼なまし", "合金鋼・工具鋼, 調質",
           "フェライト系・マルテンサイト系ステンレス鋼", "オーステナイト系ステンレス鋼", "二相ステンレス鋼",
           "ねずみ鋳鉄", "球状黒鉛鋳鉄", "アルミニウム合金", "銅合金, 黄銅・青銅", "ニッケル基耐熱合金",
           "チタン合金", "焼入れ鋼, 45-55 HRC"],
    1029: ["Automatová ocel", "Nízkouhlíková ocel, C < 0,25%", "Středně a vysokouhlíková ocel",
           "Nízkolegovaná ocel, žíhaná", "Legovaná a nástrojová ocel, zušlechtěná",
           "Feritická a martenzitická korozivzdorná ocel", "Austenitická korozivzdorná ocel",
           "Duplexní korozivzdorná ocel", "Šedá litina", "Tvárná litina", "Slitiny hliníku",
           "Slitiny mědi, mosaz a bronz", "Žárupevné slitiny na bázi niklu", "Slitiny titanu",
           "Kalená ocel, 45-55 HRC"],
    1030: ["Automatstål", "Blødt stål, C < 0,25%", "Mellem- og højkulstofstål", "Lavlegeret stål, udglødet",
           "Legeret stål og værktøjsstål, sejhærdet", "Ferritisk og martensitisk rustfrit stål",
           "Austenitisk rustfrit stål", "Duplex rustfrit stål", "Gråt støbejern", "Kuglegrafitstøbejern",
           "Aluminiumslegeringer", "Kobberlegeringer, messing og bronze", "Varmebestandige nikkellegeringer",
           "Titanlegeringer", "Hærdet stål, 45-55 HRC"],
    1044: ["Automatstål", "Karbonfattig stål, C < 0,25%", "Middels og høykarbonstål", "Lavlegert stål, glødet",
           "Legert stål og verktøystål, seigherdet", "Ferrittisk og martensittisk rustfritt stål",
           "Austenittisk rustfritt stål", "Duplex rustfritt stål", "Gråjern", "Seigjern",
           "Aluminiumslegeringer", "Kobberlegeringer, messing og bronse", "Varmebestandige nikkellegeringer",
           "Titanlegeringer", "Herdet stål, 45-55 HRC"],
    1053: ["Automatstål", "Kolfattigt stål, C < 0,25%", "Medel- och högkolhaltigt stål",
           "Låglegerat stål, glödgat", "Legerat stål och verktygsstål, seghärdat",
           "Ferritiskt och martensitiskt rostfritt stål", "Austenitiskt rostfritt stål",
           "Duplex rostfritt stål", "Gjutjärn med lamellgrafit", "Segjärn", "Aluminiumlegeringar",
           "Kopparlegeringar, mässing och brons", "Värmebeständiga nickellegeringar", "Titanlegeringar",
           "Härdat stål, 45-55 HRC"],
    2070: ["Aço de corte fácil", "Aço de baixo carbono, C < 0,25%", "Aço de médio e alto carbono",
           "Aço de baixa liga, recozido", "Aço ligado e aço ferramenta, temperado e revenido",
           "Aço inoxidável ferrítico e martensítico", "Aço inoxidável austenítico", "Aço inoxidável duplex",
           "Ferro fundido cinzento", "Ferro fundido nodular", "Ligas de alumínio",
           "Ligas de cobre, latão e bronze", "Ligas resistentes ao calor à base de níquel", "Ligas de titânio",
           "Aço temperado, 45-55 HRC"],
}

# Grades: (grade, base Vc min, base Vc max) per insert-kind group; speeds scale with the material.
GRADES = {
    "laydown": [("KT25", 90, 150), ("KT15", 110, 180), ("KC30", 70, 120)],
    "small": [("KM20", 40, 80), ("KM10", 50, 95)],
    "zelto": [("KZ20", 45, 90), ("KZ35", 35, 70)],
    "multi": [("KT25", 80, 130), ("KC30", 60, 110)],
}
KIND_GROUP = {0: "laydown", 1: "small", 2: "small", 3: "laydown", 4: "laydown", 5: "small", 6: "small",
              7: "laydown", 9: "zelto", 10: "multi", 11: "laydown"}
DEFAULT_GRADE = {"P": 0, "M": 2, "K": 1, "N": 1, "S": 2, "H": 1}   # index in the group list

# Infeed recommendation: (keys, [(min mm, max mm, method, position)]).
INFEED = [
    (["ISO", "UN", "UNJ", "MJ", "BSW", "BSP", "BSPT", "NPT", "NPTF", "NPS", "PG", "OtherC", "OtherP"],
     [(0, 1.0, "Radial", 1), (1.0, 5.0, "Modified Flank", 3), (5.0, 1000, "Alternate Flank", 4)]),
    (["API", "APIRD", "H90"], [(0, 1000, "Modified Flank", 3)]),
    (["TR", "ACME", "STACME"], [(0, 2.0, "Radial", 1), (2.0, 5.0, "Modified Flank", 3),
                                (5.0, 1000, "Alternate Flank", 4)]),
    (["RD", "RD20400", "SAGE", "BBUT", "ABUT", "BUT", "OTTM", "VAM", "ELC"], [(0, 1000, "Radial", 1)]),
]
# Single-point pass counts by pitch (mm, upper bound exclusive) for the "Regular" inserts; the other
# insert types shift them.
PASSES = [(0.6, 4, 7), (0.8, 5, 8), (1.1, 5, 8), (1.3, 6, 9), (1.6, 6, 10), (1.8, 7, 11), (2.2, 7, 12),
          (2.7, 9, 15), (3.2, 10, 17), (3.7, 11, 19), (4.3, 12, 21), (5.3, 15, 26), (6.5, 18, 31),
          (9.0, 22, 36), (1000, 26, 42)]


def mm_pitch(pitch, unit):
    return INCH / pitch if unit == "tpi" else pitch


def num(x):
    """Short text of a number: 1.5 -> "1.5", 8.0 -> "8"."""
    return ("%g" % x)


def slug(text):
    return "".join(c.lower() if c.isalnum() else "_" for c in text).strip("_")


# ------------------------------------------------------------------------------------------------
# Pictures: every file name the catalogue hands out, with what it shows. The picture script reads
# this (it does not need the built catalogue).

HOLDER_FAMILIES = [
    # family, EI, takes anvils, Q9 style drawing, 63K drawing
    ("Standard", "E", True, True, False), ("Standard", "I", True, True, False),
    ("Standard with clamp", "EI", True, False, False),
    ("Standard for Coarse Pitch", "E", True, False, False), ("Standard for Coarse Pitch", "I", True, False, False),
    ("Standard for API", "E", True, False, False), ("Standard for API", "I", True, False, False),
    ("API", "E", True, False, False),
    ("Carbide shank", "I", True, False, False),
    ("Miniature Square Shank", "E", False, False, False),
    ("Mini-3", "I", False, False, False),
    ("Micro", "I", False, False, False),
    ("Zelto", "I", False, False, False), ("Zelto-Steel", "I", False, False, False),
    ("Zelto-MicroStyle", "I", False, False, False),
    ("63K", "E", True, False, True),
]
INSERT_SYSTEMS = [("LD", "E"), ("LD", "I"), ("LDX", "E"), ("LDX", "I"), ("CP", "E"), ("CP", "I"),
                  ("API", "E"), ("API", "I"), ("63K", "E"), ("MINI", "I"), ("MICRO", "I"), ("ZELTO", "I")]
VARIANT_SYSTEMS = {"LD", "CP"}


def holder_image(family, ei, style, anvil, kind):
    name = f"{slug(family)}_{ei.lower()}"
    if style != "Default":
        name += "_" + slug(style)
    if anvil:
        name += "_anvil"
    return f"{name}.{'png' if kind == 'drw' else 'jpg'}"


def insert_image(system, ei, profile, kind):
    base = f"{system.lower()}_{ei.lower()}"
    ext = "png" if kind == "drw" else "jpg"
    return f"{base}.{ext}" if profile is None else f"{base}${profile}.{ext}"


def anvil_image(system, ic_code):
    return f"anvil_{system.lower()}_{ic_code}.jpg"


SPARE_KINDS = {
    "Anvil screw": ("AS", "screw"), "Anvil key": ("AK", "key"), "Clamp screw": ("CS", "screw"),
    "Clamping screw": ("CL", "screw"), "Clamp screw key": ("CK", "key"), "Insert screw": ("IS", "screw"),
    "Torx key": ("TK", "key"), "Coolant adaptor": ("CA", "adaptor"),
    "LocationScrewSingle": ("LS", "screw"), "LocationScrewDblShort": ("LDS", "screw"),
    "LocationScrewDblMedium": ("LDM", "screw"), "LocationScrewDblLong": ("LDL", "screw"),
}


def spare_image(kind):
    return f"{slug(kind)}.jpg"


def picture_catalogue():
    """{folder: [(file name, drawing kind, caption)]} of every picture the catalogue names."""
    out = {"img/holders/drw": [], "img/holders/pic": [], "img/inserts/drw": [], "img/inserts/pic": [],
           "img/Anvils/pic": [], "img/spare/pic": []}
    for family, ei, anvils, q9, k63 in HOLDER_FAMILIES:
        styles = ["Default"] + (["Q9"] if q9 else []) + (["63K"] if k63 else [])
        for style in styles:
            for anvil in ([False, True] if anvils else [False]):
                for kind in ("drw", "pic"):
                    out[f"img/holders/{kind}"].append(
                        (holder_image(family, ei, style, anvil, kind), ("holder", family, ei, anvil),
                         f"{family} {ei}"))
    for system, ei in INSERT_SYSTEMS:
        profiles = [None]
        if system in VARIANT_SYSTEMS:
            for p in PROFILES:
                profiles += PROFILE_KEYS.get(p, [p])
        for p in profiles:
            for kind in ("drw", "pic"):
                out[f"img/inserts/{kind}"].append(
                    (insert_image(system, ei, p, kind), ("insert", system, ei, p), p or system))
    for system, codes in (("LD", ["11", "16", "22", "27"]), ("LDX", ["16"]), ("API", ["27"]), ("63K", ["27"]),
                          ("CP", ["27"])):
        for c in codes:
            out["img/Anvils/pic"].append((anvil_image(system, c), ("anvil", system, c), f"{system} {c}"))
    for kind, (_, shape) in SPARE_KINDS.items():
        out["img/spare/pic"].append((spare_image(kind), ("spare", shape), kind))
    return out


# ------------------------------------------------------------------------------------------------

class Catalogue:
    def __init__(self, conn):
        self.conn = conn
        self.holders = {}
        self.inserts = {}
        self.anvils = {}
        self.spares = {}

    # --- reading the thread side ---
    def pitch_lists(self):
        lists = {p: set() for p in PROFILES}
        units = {p: FALLBACK_PITCHES[p][0] for p in PROFILES}
        try:
            for key, unit in self.conn.execute("SELECT Designation, PitchUnit FROM Standards"):
                k = "W" if key in ("BSW", "BSP") else key
                if k in units:
                    units[k] = unit
            rows = self.conn.execute("SELECT DISTINCT Standard, Pitch, Unit FROM Pitches").fetchall()
        except Exception:
            rows = []
        for key, pitch, unit in rows:
            k = "W" if key in ("BSW", "BSP") else key
            if k in lists:
                lists[k].add(float(pitch))
                units[k] = unit
        for p in PROFILES:
            if not lists[p]:
                lists[p] = set(float(x) for x in FALLBACK_PITCHES[p][1])
        return lists, units

    def ipfs(self, key, pitch):
        """The IPF values the thread side hands out for a key and pitch, as stored."""
        vals = set()
        try:
            for (ipf,) in self.conn.execute(
                    "SELECT DISTINCT IPF FROM ThreadSizes WHERE Standard = ? AND abs(Pitch - ?) < 0.0005"
                    " AND IPF IS NOT NULL", (key, pitch)):
                vals.add(ipf)
            for (ipf,) in self.conn.execute(
                    "SELECT IPF FROM PitchTapers WHERE Standard = ? AND abs(Pitch - ?) < 0.0005", (key, pitch)):
                vals.add(ipf)
        except Exception:
            pass
        if key == "H90":
            vals |= {2.0, 3.0}
        if not vals and key in TAPER_DEFAULT:
            vals.add(TAPER_DEFAULT[key])
        return sorted(vals)

    def api_forms(self):
        forms = set()
        try:
            for des, pitch, ipf in self.conn.execute(
                    "SELECT Designation, Pitch, IPF FROM ThreadSizes WHERE Standard = 'API'"):
                start = des.find("(") + 5 if "(" in des else 4
                end = des.find(")")
                part = des[start:end] if end > start else ""
                if part and ipf is not None:
                    forms.add((part, float(pitch), ipf))
        except Exception:
            pass
        return sorted(forms) or API_FALLBACK

    # --- writers ---
    def holder(self, code, **kw):
        assert code not in self.holders, code
        self.holders[code] = dict(HolderCode=code, **kw)

    def insert(self, code, **kw):
        if code in self.inserts:
            return
        self.inserts[code] = dict(InsertCode=code, **kw)

    def anvil(self, system, ic_code, ic, app_hand, angle, std="ALL", q9=False):
        if q9:
            code = f"KA{ic_code}{app_hand}Q9"
        else:
            sign = "P" if angle >= 0 else "M"
            code = f"KA{ic_code}{app_hand}{sign}{int(round(abs(angle) * 10)):02d}"
            if system != "LD":
                code += {"LDX": "X", "API": "A", "63K": "K", "CP": "G"}[system]
            if std != "ALL":
                code += std
        if code not in self.anvils:
            self.anvils[code] = dict(AnvilCode=code, System=system, IC=ic, Application=APPS[app_hand],
                                     Angle=angle, StdCode=std, Q9=1 if q9 else 0,
                                     Picture=anvil_image(system, ic_code))
        return code

    def spare(self, kind, size):
        prefix = SPARE_KINDS[kind][0]
        code = f"KS-{prefix}{size}"
        self.spares[code] = (kind, spare_image(kind))
        return code


def size_for(ic_code):
    return next(s for s in LD_SIZES if s[0] == ic_code)


def build_inserts(cat, lists, units):
    for prof in PROFILES:
        unit = units[prof]
        rake = 10.0
        for pitch in sorted(lists[prof]):
            pmm = mm_pitch(pitch, unit)
            if pmm < MIN_PITCH_MM - 1e-9:
                continue
            tapers = cat.ipfs(prof, pitch) if prof in TAPER_DEFAULT and prof != "API" else [0.0]
            ptxt = num(pitch)
            # The sizes that carry the profile of each side (API has its own line below).
            sizes = [] if prof == "API" else [(s, ei) for ei in "EI" for s in insert_sizes(prof, pmm, ei == "I")]
            for (sc, ic, lo, deepest, irh, length, thick), ei in sizes:
                system = "CP" if sc == "CP" else "LD"
                r = 20.0 if system == "CP" else rake
                for taper in tapers:
                    tsuf = "" if len(tapers) == 1 else "T" + num(taper).replace(".", "")
                    for rl in "RL":
                        base = f"{sc}{ei}{rl}{ptxt}{prof}{tsuf}"
                        # Internal inserts sit in bars, which carry the reach (F) themselves.
                        common = dict(System=system, IC=ic, EI=ei, RL=rl, Standard=prof, Pitch=pitch,
                                      IRH=irh if ei == "I" else 0.0, FRA=15.0, RakeAngle=r,
                                      F=0.0, Taper=taper, L=length, S=thick,
                                      HMin=round(0.6134 * pmm, 3), _depth=profile_depth(prof, pmm, ei == "I"))
                        cat.insert(base, Style="Standard", QPX=0, **common)
                        if system != "LD":
                            continue
                        if prof in ("ISO", "UN", "W") and 0.75 <= pmm <= 3.0 and sc in ("16", "22"):
                            cat.insert(base + "Q", Style="Standard", QPX=1, **common)
                        if prof in ("ISO", "UN") and 1.0 <= pmm <= 3.0 and sc == "16":
                            cat.insert("CX" + base, Style="Standard", QPX=2, **dict(common, System="LDX"))
                        if prof in ("ISO", "UN", "W") and 1.0 <= pmm <= 3.0 and sc in ("16", "22"):
                            cat.insert(base + "-6C", Style="Q9", QPX=4, Minbore=Q9_MINBORE[sc],
                                       Helix=0.0, **common)
                            teeth = 3 if pmm <= 2.0 else 2
                            mt = base + f"+{teeth}"
                            cat.insert(mt, Style="T Style", QPX=3, T=teeth, **common)
                        if prof == "ISO" and 1.0 <= pmm <= 2.5 and sc == "16":
                            cat.insert(f"{teeth_free_hidden(sc)}{ei}{rl}{ptxt}{prof}", Style="Standard",
                                       QPX=11, **dict(common))
            # Oil-country inserts of their own lines.
            if prof == "API":
                for thread, p, ipf in cat.api_forms():
                    if abs(p - pitch) > 0.0005:
                        continue
                    for ei in "EI":
                        for rl in "RL":
                            cat.insert(f"27{ei}{rl}{ptxt}API{thread}T{num(ipf)}", Style="Standard", QPX=0,
                                       System="API", IC="5/8", EI=ei, RL=rl, Standard="API", Pitch=pitch,
                                       IRH=2.5 if ei == "I" else 0.0, FRA=15.0, RakeAngle=10.0, F=0.0, Taper=ipf,
                                       Thread=thread, L=27.0, S=6.4,
                                       HMin=round(0.6 * pmm, 3))
            if prof in ("BUT", "OTTM", "APIRD"):
                for taper in tapers:
                    teeth = 2
                    for rl in "RL":
                        code = f"63KE{rl}{ptxt}{prof}T{num(taper).replace('.', '')}+{teeth}"
                        cat.insert(code, Style="63K", QPX=10, System="63K", IC="5/8", EI="E", RL=rl,
                                   Standard=prof, Pitch=pitch, FRA=15.0, RakeAngle=10.0, Taper=taper, T=teeth,
                                   L=27.0, S=6.4, HMin=round(0.6 * pmm, 3))
            # Small-bore lines (internal). Solid tools are ground with a larger relief than a
            # laydown insert (more still for the shallow 29/30 degree profiles), which keeps their
            # flanks clear of the steep helix and the tight curvature of a small bore.
            small_rake = 25.0 if prof in SHALLOW else 15.0
            if prof in SMALL_PROFILES:
                for bar, bore, lo, hi, irh in MICRO_BARS:
                    if not (lo - 1e-9 <= pmm <= hi + 1e-9):
                        continue
                    for rl in "RL":
                        for l1, double in ((12.0, 1), (16.0, 2)):
                            code = f"MI{rl}{num(bar)}L{num(l1)}{'D' if double == 2 else 'S'}-{ptxt}{prof}"
                            cat.insert(code, Style="Micro", QPX=0, System="MICRO", IC=num(bar), EI="I", RL=rl,
                                       Standard=prof, Pitch=pitch, IRH=irh, FRA=15.0, RakeAngle=small_rake,
                                       Helix=SMALL_HELIX[rl],
                                       F=round(bore - 0.15 - bar / 2, 3), L1=l1, SingleDouble=double,
                                       Minbore=bore, L=l1 + 10, S=bar, HMin=round(0.5413 * pmm, 3))
                for sc, bore, lo, hi, irh in MINI_SIZES:
                    if not (lo - 1e-9 <= pmm <= hi + 1e-9):
                        continue
                    for rl in "RL":
                        cat.insert(f"MN{rl}{sc}-{ptxt}{prof}", Style="Mini-3", QPX=0, System="MINI", IC=sc,
                                   EI="I", RL=rl, Standard=prof, Pitch=pitch, IRH=irh, FRA=15.0, RakeAngle=small_rake,
                                   Minbore=bore, L=14.0, S=3.0, HMin=round(0.5413 * pmm, 3))
            if prof in ZELTO_PROFILES:
                for bar, bore, irh in ZELTO_BARS:
                    if pmm < 0.5 - 1e-9 or profile_depth(prof, pmm) > bore - bar - SMALL_CLEARANCE + 1e-9:
                        continue
                    for rl in "RL":
                        for l1 in (15.0, 25.0):
                            code = f"V{rl}{num(bar).replace('.', '')}L{num(l1)}-{ptxt}{prof}"
                            cat.insert(code, Style="Zelto", QPX=9, System="ZELTO", IC=num(bar), EI="I", RL=rl,
                                       Standard=prof, Pitch=pitch, IRH=irh, FRA=15.0, RakeAngle=small_rake,
                                       Helix=SMALL_HELIX[rl],
                                       F=round(bore - 0.15 - bar / 2, 3), L1=l1, Minbore=bore, L=l1 + 20,
                                       S=bar, HMin=round(0.5413 * pmm, 3))
    # Partial profile.
    for profile in ("60", "55"):
        for suffix, sc, (thi, tlo), radius in PARTIAL:
            ic = size_for(sc)[1]
            irh, length, thick = size_for(sc)[4:7]
            # Rounded inwards: a millimetre pitch the span takes is one the thread counts take.
            mlo = math.ceil(round(INCH / thi * 1e4, 6)) / 1e4
            mhi = math.floor(round(INCH / tlo * 1e4, 6)) / 1e4
            for ei in "EI":
                for rl in "RL":
                    for qpx, tail in ((0, ""), (1, "Q")):
                        if qpx == 1 and suffix not in ("AG", "G"):
                            continue
                        cat.insert(f"{sc}{ei}{rl}{suffix}{profile}{tail}", Style="Standard", QPX=qpx, System="LD",
                                   IC=ic, EI=ei, RL=rl, Standard=profile, IsPartial=1,
                                   PitchRangeMM=f"{num(mlo)}-{num(mhi)}", PitchRangeTPI=f"{num(thi)}-{num(tlo)}",
                                   IRH=irh if ei == "I" else 0.0, FRA=15.0, RakeAngle=10.0,
                                   F=0.0, ProfileRadius=radius, L=length, S=thick,
                                   HMin=round(0.5413 * mlo, 3))


def teeth_free_hidden(sc):
    # The hidden line's codes start with "<n>H" (n = 2..5).
    return {"11": "2H", "16": "3H", "22": "4H", "27": "5H"}[sc]


def build_holders(cat):
    for unit, shanks, bars, conv in (("Metric", METRIC_SHANKS, METRIC_BARS, 1.0),
                                     ("Inch", INCH_SHANKS, INCH_BARS, INCH)):
        usuf = "" if unit == "Metric" else "I"

        def dim(x):
            return round(x * conv, 3)

        def sz(x):
            return f"{int(round(x)):02d}" if unit == "Metric" else f"{int(round(x * 16)):02d}"

        for sc, ic, *_ in LD_SIZES:
            for rl in "RL":
                # External standard holders, with coolant from 20 mm up.
                for hsize in shanks[sc]:
                    h = dim(hsize)
                    for cool in ((0, 1) if h >= 19.9 else (0,)):
                        code = f"KE{rl}{sz(hsize)}{sz(hsize)}{usuf}{'C' if cool else ''}-{sc}"
                        std_holder(cat, code, "Standard", "E", rl, unit, "LD", sc, ic, cool, h=h, b=h,
                                   lf=round(6 * h + 25, 1), q9=sc in ("16", "22"))
                        if sc == "16" and h >= 19.9 and not cool:
                            std_holder(cat, code + "X", "Standard", "E", rl, unit, "LDX", sc, ic, 0, h=h, b=h,
                                       lf=round(6 * h + 25, 1))
                # Internal bars: D1 = D, so the overhang is 4 x D.
                for dsize in bars[sc]:
                    d = dim(dsize)
                    for cool in ((0, 1) if d >= 15.9 else (0,)):
                        code = f"KI{rl}{sz(dsize)}{usuf}{'C' if cool else ''}-{sc}"
                        std_holder(cat, code, "Standard", "I", rl, unit, "LD", sc, ic, cool, d=d, d1=d,
                                   lf=round(10 * d + 40, 1), q9=sc in Q9_MINBORE and dsize == bars[sc][0])
                        if sc == "16" and d >= 15.9 and not cool:
                            std_holder(cat, code + "X", "Standard", "I", rl, unit, "LDX", sc, ic, 0, d=d, d1=d,
                                       lf=round(10 * d + 40, 1))
            if sc == "16":
                # Both-hands bars: external and internal inserts in one pocket.
                for dsize in bars[sc][-2:]:
                    d = dim(dsize)
                    for rl in "RL":
                        std_holder(cat, f"KB{rl}{sz(dsize)}{usuf}-{sc}", "Standard with clamp", "EI", rl, unit,
                                   "LD", sc, ic, 1, d=d, d1=d, h=d, b=d, lf=round(8 * d + 40, 1))
                # Carbide-shank bars (their inserts are listed in SpecialPairs).
                for dsize in (bars["11"][:2]):
                    d = dim(dsize)
                    for rl in "RL":
                        std_holder(cat, f"KC{rl}{sz(dsize)}{usuf}-11", "Carbide shank", "I", rl, unit, "LD", "11",
                                   "1/4", 1, d=d, d1=d, lf=round(12 * d + 40, 1), special=1)
        for rl in "RL":
            # Miniature square shanks for the 11 size (no anvil).
            for a in ((8, 10, 12) if unit == "Metric" else (0.3125, 0.375, 0.5)):
                std_holder(cat, f"KQ{rl}{sz(a)}{usuf}-11", "Miniature Square Shank", "E", rl, unit, "LD", "11",
                           "1/4", 0, a=dim(a), h=dim(a), b=dim(a), lf=round(dim(a) * 8, 1), anvils=False)
            # Coarse pitch: the pairs a holder takes are listed (CoarsePitchPairs).
            for hsize in ((32, 40) if unit == "Metric" else (1.25, 1.5)):
                std_holder(cat, f"KG{rl}{sz(hsize)}{sz(hsize)}{usuf}-080/160", "Standard for Coarse Pitch", "E", rl,
                           unit, "CP", "27", COARSE[1], 1, h=dim(hsize), b=dim(hsize), lf=200.0)
            # Coarse-pitch bars: the smaller ones seat the insert with a shorter reach and take only
            # the inserts whose profile that reach clears (CoarsePitchPairs).
            for dsize, depth in (((25, COARSE_SHORT), (32, COARSE_SHORT), (40, COARSE[3]), (50, COARSE[3]))
                                 if unit == "Metric" else
                                 ((1.0, COARSE_SHORT), (1.25, COARSE_SHORT), (1.5, COARSE[3]), (2.0, COARSE[3]))):
                d = dim(dsize)
                std_holder(cat, f"KGI{rl}{sz(dsize)}{usuf}-080/160", "Standard for Coarse Pitch", "I", rl, unit,
                           "CP", "27", COARSE[1], 1, d=d, d1=d, lf=round(10 * d + 60, 1), depth=depth)
            # API holders.
            for hsize in ((32, 40) if unit == "Metric" else (1.25, 1.5)):
                std_holder(cat, f"KA{rl}{sz(hsize)}{sz(hsize)}{usuf}-27", "Standard for API", "E", rl, unit, "API",
                           "27", "5/8", 0, h=dim(hsize), b=dim(hsize), lf=200.0)
                std_holder(cat, f"KAP{rl}{sz(hsize)}{sz(hsize)}{usuf}-27", "API", "E", rl, unit, "API", "27", "5/8",
                           1, h=dim(hsize), b=dim(hsize), lf=220.0)
            for dsize in ((32, 38) if unit == "Metric" else (1.25, 1.5)):
                d = dim(dsize)
                std_holder(cat, f"KAI{rl}{sz(dsize)}{usuf}-27", "Standard for API", "I", rl, unit, "API", "27",
                           "5/8", 1, d=d, d1=d, lf=round(10 * d + 60, 1))
            # 63K holders.
            for hsize in ((32, 40) if unit == "Metric" else (1.25, 1.5)):
                std_holder(cat, f"KK{rl}{sz(hsize)}{sz(hsize)}{usuf}-27", "63K", "E", rl, unit, "63K", "27", "5/8",
                           1, h=dim(hsize), b=dim(hsize), lf=200.0)
            # Small bores. Micro sleeves: one per bar size; the holder code is the sleeve.
            for bar, *_ in MICRO_BARS:
                for dsize in ((16, 20) if unit == "Metric" else (0.625, 0.75)):
                    std_holder(cat, f"KS{rl}{sz(dsize)}{usuf}-{num(bar).replace('.', '')}", "Micro", "I", rl, unit,
                               "MICRO", num(bar), num(bar), 0, d=dim(dsize), d1=dim(dsize) / 2 + 2, dmicro=bar,
                               lf=60.0, anvils=False, micro=True)
            for sc, bore, *_ in MINI_SIZES:
                for dsize, l1 in (((16, 12.0), (20, 20.0)) if unit == "Metric" else ((0.625, 12.0), (0.75, 20.0))):
                    std_holder(cat, f"KM{rl}{sz(dsize)}{usuf}-{sc}L{num(l1)}", "Mini-3", "I", rl, unit, "MINI", sc,
                               sc, 0, d=dim(dsize), d1=bore - MINI_REACH, l1=l1, lf=70.0, anvils=False)
            for bar, *_ in ZELTO_BARS:
                bc = num(bar).replace(".", "")
                for family, prefix, dsize, cool in (("Zelto", "KZ", 16, 1), ("Zelto-Steel", "KZS", 20, 1),
                                                    ("Zelto-MicroStyle", "KZM", 25, 0)):
                    ds = dsize if unit == "Metric" else {16: 0.625, 20: 0.75, 25: 1.0}[dsize]
                    std_holder(cat, f"{prefix}{rl}{sz(ds)}{usuf}-{bc}", family, "I", rl, unit, "ZELTO", num(bar),
                               num(bar), cool, d=dim(ds), d1=dim(ds) / 2, dmicro=bar, lf=80.0, anvils=False,
                               sleeve=f"KSL{sz(ds)}-{bc}" if family == "Zelto-MicroStyle" else "")


BAR_FAMILIES = {"Standard", "Standard with clamp", "Carbide shank", "Standard for API", "Standard for Coarse Pitch"}


def std_holder(cat, code, family, ei, rl, unit, system, sc, ic, cool, d=0.0, d1=0.0, h=0.0, b=0.0, a=0.0,
               lf=0.0, dmicro=0.0, l1=0.0, q9=False, special=0, anvils=True, micro=False, sleeve="", depth=None):
    anvil_rh = anvil_lh = "-"
    if anvils:
        # The application of the pocket follows the side and the hand of the holder.
        app = "R" if (ei in ("E", "EI")) == (rl == "R") else "L"
        anvil_rh = cat.anvil(system, sc, ic, app, STANDARD_ANVIL)
        anvil_lh = cat.anvil(system, sc, ic, app, -STANDARD_ANVIL)
    # A bar that enters the bore carries its tip's distance from the axis: the head's radius plus
    # the reach of its insert size.
    f = 0.0
    if ei in ("I", "EI") and family in BAR_FAMILIES:
        f = round(d1 / 2 + reach("CP" if system == "CP" else sc, depth), 3)
    cat.holder(code, HolderType=family, EI=ei, RL=rl, Unit=unit, System=system, IC=ic, Coolant=cool,
               Special=special, Q9=1 if q9 else 0, AnvilRH=anvil_rh, AnvilLH=anvil_lh, D=d, H=h, B=b, A=a,
               F=f, MinBore=0.0, L1=l1, L1_Range="", D1=d1, dMicro=dmicro, F1=0.0, X=0.0, LF=lf, Sleeve=sleeve)
    size = sc if sc not in ("CP",) else "27"
    parts = {}
    if anvils:
        parts["Anvil screw"] = cat.spare("Anvil screw", size)
        parts["Anvil key"] = cat.spare("Anvil key", size)
    if family in ("Micro",):
        parts["Clamping screw"] = cat.spare("Clamping screw", "M4")
        parts["Clamp screw key"] = cat.spare("Clamp screw key", "2")
        for kind, tag in (("LocationScrewSingle", "S"), ("LocationScrewDblShort", "9"),
                          ("LocationScrewDblMedium", "16"), ("LocationScrewDblLong", "21")):
            parts[kind] = cat.spare(kind, tag)
    elif family.startswith("Zelto") or family == "Mini-3":
        parts["Clamping screw"] = cat.spare("Clamping screw", "M5")
        parts["Torx key"] = cat.spare("Torx key", "T15")
    else:
        parts["Insert screw"] = cat.spare("Insert screw", size)
        parts["Torx key"] = cat.spare("Torx key", "T" + ("9" if size == "11" else "15" if size == "16" else "20"))
        if system in ("CP", "API", "63K") or size in ("22", "27"):
            parts["Clamp screw"] = cat.spare("Clamp screw", size)
    if cool:
        parts["Coolant adaptor"] = cat.spare("Coolant adaptor", "G18")
    cat.holders[code]["_parts"] = parts


def build_anvils(cat):
    # Every pocket with anvils gets the whole angle series in both applications.
    pockets = {(h["System"], h["IC"]) for h in cat.holders.values() if h["AnvilRH"] != "-"}
    ic_code = {"1/4": "11", "3/8": "16", "1/2": "22", "5/8": "27", COARSE[1]: "27"}
    for system, ic in sorted(pockets):
        sc = ic_code[ic]
        for app in "RL":
            for angle in ANVIL_ANGLES:
                cat.anvil(system, sc, ic, app, angle)
                if system == "LD" and sc == "27":
                    cat.anvil(system, sc, ic, app, angle, std="H90")
                if system == "63K":
                    for std in ("BUT", "OTTM", "APIRD"):
                        cat.anvil(system, sc, ic, app, angle, std=std)
            if system == "LD" and sc in ("16", "22"):
                cat.anvil(system, sc, ic, app, 0.0, q9=True)


def populate(conn, source_dir):
    cat = Catalogue(conn)
    lists, units = cat.pitch_lists()
    build_inserts(cat, lists, units)
    build_holders(cat)
    build_anvils(cat)

    cols_h = ["HolderCode", "HolderType", "EI", "RL", "Unit", "System", "IC", "Coolant", "Special", "Q9", "AnvilRH",
              "AnvilLH", "D", "H", "B", "A", "F", "MinBore", "L1", "L1_Range", "D1", "dMicro", "F1", "X", "LF",
              "Sleeve"]
    conn.executemany(f"INSERT INTO Holders ({','.join(cols_h)}) VALUES ({','.join('?' * len(cols_h))})",
                     [[h[c] for c in cols_h] for h in cat.holders.values()])
    cols_i = ["InsertCode", "Style", "QPX", "System", "IC", "EI", "RL", "Standard", "IsPartial", "Pitch",
              "PitchRangeMM", "PitchRangeTPI", "IRH", "FRA", "RakeAngle", "Helix", "Minbore", "F", "L1", "T",
              "Taper", "Thread", "ProfileRadius", "SingleDouble", "L", "S", "HMin"]
    defaults = dict(IsPartial=0, Pitch=None, PitchRangeMM=None, PitchRangeTPI=None, IRH=0.0, FRA=15.0,
                    RakeAngle=10.0, Helix=0.0, Minbore=0.0, F=0.0, L1=0.0, T=0.0, Taper=0.0, Thread="",
                    ProfileRadius=0.0, SingleDouble=1, L=0.0, S=0.0, HMin=0.0)
    conn.executemany(f"INSERT INTO Inserts ({','.join(cols_i)}) VALUES ({','.join('?' * len(cols_i))})",
                     [[i.get(c, defaults.get(c)) for c in cols_i] for i in cat.inserts.values()])
    conn.executemany("INSERT INTO Anvils (AnvilCode, System, IC, Application, Angle, StdCode, Q9, Picture)"
                     " VALUES (?,?,?,?,?,?,?,?)",
                     [(a["AnvilCode"], a["System"], a["IC"], a["Application"], a["Angle"], a["StdCode"], a["Q9"],
                       a["Picture"]) for a in cat.anvils.values()])
    conn.executemany("INSERT INTO AnvilAngles (Angle, SortOrder) VALUES (?, ?)",
                     [(a, n) for n, a in enumerate(ANVIL_ANGLES)])

    # Q9 inserts seat on their own anvil, one per pocket size and application.
    for sc in ("16", "22"):
        ic = size_for(sc)[1]
        for ei in "EI":
            for app in "RL":
                conn.execute("INSERT INTO SpecialAnvils (Style, IC, EI, Application, AnvilCode) VALUES"
                             " ('Q9', ?, ?, ?, ?)", (ic, ei, APPS[app], f"KA{sc}{app}Q9"))

    # Spare parts.
    kinds = list(SPARE_KINDS)
    for h in cat.holders.values():
        parts = h["_parts"]
        conn.execute(f"INSERT INTO HolderSpareParts (HolderCode, {','.join(chr(34) + k + chr(34) for k in kinds)})"
                     f" VALUES (?, {','.join('?' * len(kinds))})",
                     [h["HolderCode"]] + [parts.get(k, "-") for k in kinds])
    conn.executemany("INSERT INTO SpareParts (PartCode, Kind, Picture) VALUES (?,?,?)",
                     [(c, k, p) for c, (k, p) in sorted(cat.spares.items())])

    # Special pairs: carbide-shank bars with the small laydown inserts of the common profiles.
    for h in cat.holders.values():
        if not h["Special"]:
            continue
        for i in cat.inserts.values():
            if (i["System"] == "LD" and i["IC"] == h["IC"] and i["EI"] == "I" and i.get("IsPartial", 0) == 0
                    and i["Standard"] in ("ISO", "UN", "W", "MJ", "UNJ") and i["QPX"] in (0, 1)):
                conn.execute("INSERT INTO SpecialPairs VALUES (?, ?)", (h["HolderCode"], i["InsertCode"]))
    # Coarse-pitch pairs: every coarse insert on every coarse holder of its side whose reach (bars)
    # clears the insert's profile.
    for h in cat.holders.values():
        if h["System"] != "CP":
            continue
        for i in cat.inserts.values():
            if i["System"] == "CP" and i["EI"] == h["EI"] and (
                    h["F"] == 0 or i["_depth"] + TIP_CLEARANCE <= h["F"] - h["D1"] / 2 + 1e-9):
                conn.execute("INSERT INTO CoarsePitchPairs VALUES (?, ?)", (h["HolderCode"], i["InsertCode"]))

    populate_images(conn)
    populate_masks(conn)
    populate_materials(conn)
    populate_grades(conn)
    populate_passes(conn, cat, units)
    for keys, rows in INFEED:
        for key in keys:
            conn.executemany("INSERT INTO InfeedRecommendations VALUES (?,?,?,?,?)",
                             [(key, lo, hi, m, p) for lo, hi, m, p in rows])


def populate_images(conn):
    n = 0
    for family, ei, anvils, q9, k63 in HOLDER_FAMILIES:
        styles = ["Default"] + (["Q9"] if q9 else []) + (["63K"] if k63 else [])
        for style in styles:
            for anvil in ((0, 1) if anvils else (0,)):
                for kind in ("drw", "pic"):
                    n += 1
                    conn.execute("INSERT INTO HolderImages VALUES (?,?,?,?,?,?,?)",
                                 (family, ei, style, anvil, kind, holder_image(family, ei, style, anvil, kind), n))
    for system, ei in INSERT_SYSTEMS:
        for kind in ("drw", "pic"):
            n += 1
            conn.execute("INSERT INTO InsertImages VALUES (?,?,?,?,?,?)",
                         (system, ei, "*", kind, insert_image(system, ei, None, kind), n))
            if system in VARIANT_SYSTEMS:
                for prof in PROFILES:
                    for key in PROFILE_KEYS.get(prof, [prof]):
                        n += 1
                        conn.execute("INSERT INTO InsertImages VALUES (?,?,?,?,?,?)",
                                     (system, ei, prof, kind, insert_image(system, ei, key, kind), n))


def populate_masks(conn):
    # Holder dimension tables: row numbers of each dimension per family and side.
    ext = dict(H=0, B=1, LF=2)
    internal = dict(D=0, LF=1, D1=2, L1=3)
    small = dict(D=0, Sleeve=1, LF=2)
    rows = []
    for family, ei, *_ in HOLDER_FAMILIES:
        if family == "Micro":
            m = dict(D=0, LF=1)
        elif family == "Zelto-MicroStyle":
            m = small
        elif family == "Miniature Square Shank":
            m = dict(A=0, LF=1)
        elif family == "Mini-3":
            m = dict(D=0, LF=1, L1=2)
        else:
            m = ext if ei == "E" else internal
        rows.append((family, ei, m))
    for e in "EI":
        rows.append(("Standard with clamp", e, ext if e == "E" else internal))
    for family, ei, m in rows:
        conn.execute("INSERT OR REPLACE INTO HolderMasks (HolderType, EI, H, B, D, D1, LF, F, L1, \"Min Bore Dia\","
                     " \"L1 Range\", Sleeve, A) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                     (family, ei) + tuple(m.get(k) for k in ("H", "B", "D", "D1", "LF", "F", "L1", "Min Bore Dia",
                                                             "L1 Range", "Sleeve", "A")))
    masks = {
        "Standard": dict(IC=0, L=1, S=2, r=3),
        "T Style": dict(IC=0, L=1, S=2, Teeth=3),
        "Q9": dict(IC=0, L=1, S=2, **{"Min Bore Dia": 3}),
        "63K": dict(IC=0, L=1, S=2, Teeth=3),
        "Micro": dict(L=0, S=1, L1=2, Helix=3, **{"Min Bore Dia": 4}),
        "Mini-3": dict(L=0, S=1, **{"Min Bore Dia": 2}),
        "Zelto": dict(L=0, S=1, L1=2, F1=3, **{"Min Bore Dia": 4}),
    }
    for style, m in masks.items():
        for ei in "EI":
            for single in (1, 2):
                mm = dict(m)
                if ei == "E" and "Min Bore Dia" in mm:
                    mm.pop("Min Bore Dia")
                conn.execute("INSERT INTO InsertMasks (Style, EI, SingleDouble, IC, L, S, r, \"H MIN\", Teeth, Helix,"
                             " F1, L1, \"Min Bore Dia\") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             (style, ei, single) + tuple(mm.get(k) for k in ("IC", "L", "S", "r", "H MIN", "Teeth",
                                                                             "Helix", "F1", "L1", "Min Bore Dia")))
    # Families of the user-defined tools and the default-L1 families.
    order = 0
    for family, ei, *_ in HOLDER_FAMILIES:
        order += 1
        style = {"Micro": "Micro", "Mini-3": "Mini-3", "Zelto": "Zelto", "Zelto-Steel": "Zelto",
                 "Zelto-MicroStyle": "Zelto", "63K": "63K"}.get(family, "Standard")
        zero = 1 if family in ("Standard", "Carbide shank", "Micro", "Zelto", "Zelto-Steel", "Zelto-MicroStyle",
                               "Miniature Square Shank", "API", "Standard for API") else 0
        conn.execute("INSERT OR IGNORE INTO HolderTypes VALUES (?,?,?,?,?)", (family, ei, style, order, zero))


def populate_materials(conn):
    for n, (code, group, angle, factor, english) in enumerate(MATERIALS):
        mat_id = 100 + n
        conn.execute("INSERT INTO Materials VALUES (?,?,?,?,?,?)", (mat_id, n, code, group, angle, factor))
        conn.execute("INSERT INTO MaterialNames VALUES (?,?,?)", (mat_id, 0, english))
        for lng, names in MATERIAL_NAMES.items():
            conn.execute("INSERT INTO MaterialNames VALUES (?,?,?)", (mat_id, lng, names[n]))


def populate_grades(conn):
    for n, (code, group, angle, factor, english) in enumerate(MATERIALS):
        mat_id = 100 + n
        for kind, gname in KIND_GROUP.items():
            grades = GRADES[gname]
            default = DEFAULT_GRADE[group] % len(grades)
            for order, (grade, vmin, vmax) in enumerate(grades):
                conn.execute("INSERT INTO CuttingSpeeds VALUES (?,?,?,?,?,?,?,?)",
                             (kind, mat_id, "*", grade, round(vmin * factor / 5) * 5, round(vmax * factor / 5) * 5,
                              1 if order == default else 0, order))


def populate_passes(conn, cat, units):
    lo = 0.0
    for hi, a, b in PASSES:
        for itype, shift in (("Regular", 0), ("QPX", -1), ("Q9", 0), ("M", 2)):
            conn.execute("INSERT INTO PassesSingle VALUES (?,?,?,?)",
                         (itype, lo, hi, f"{max(a + shift, 2)}-{max(b + shift, 3)}"))
        lo = hi
    for i in cat.inserts.values():
        if i["Style"] == "Zelto":
            pmm = mm_pitch(i["Pitch"], units[i["Standard"]])
            base = next(b for h, a, b in PASSES if pmm < h)
            conn.execute("INSERT INTO PassesZelto VALUES (?,?,?,?)",
                         (i["InsertCode"], f"{base - 2}-{base}", f"{base - 1}-{base + 1}", f"{base}-{base + 3}"))
        elif i["Style"] in ("T Style", "63K"):
            pmm = mm_pitch(i["Pitch"], units[i["Standard"]])
            height = 0.6134 * pmm if i["Style"] == "T Style" else 0.6 * pmm
            passes = 2 if pmm <= 1.5 else 3 if pmm <= 3.0 else 4
            # Decreasing depths that add up to the profile height.
            weights = [passes - k + 1 for k in range(passes)]
            depths = [round(height * w / sum(weights), 3) for w in weights]
            depths[-1] = round(height - sum(depths[:-1]), 3)
            conn.execute("INSERT INTO PassesMulti VALUES (?,?,?,?,?,?,?,?)",
                         [i["InsertCode"], passes] + depths + [0.0] * (6 - passes))
