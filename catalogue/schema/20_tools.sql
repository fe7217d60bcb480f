-- Tool side of the catalogue: holders, inserts, anvils, spare parts, materials, grades, infeed and
-- pass recommendations, and the scratch table of the tool search. Lengths in mm, angles in
-- degrees, cutting speeds in m/min. A thread standard is named by its text key
-- (Standards.Designation); the 55-degree inserts for BSW and BSP carry the key "W", the way the
-- tool search asks for them, and partial-profile inserts carry the profile code "60" or "55".

-- Holders. One row per order code.
--   HolderType   the family ("Standard", "Micro", "Zelto", "Standard for Coarse Pitch" ...)
--   EI           "E" external, "I" internal, "EI" both (the both-hands holders)
--   RL           "R" or "L"
--   Unit         "Metric" or "Inch": the tooling catalogue the holder belongs to
--   System, IC   the pocket: an insert fits when its System and IC are the same
--   Special      1: offered only with the inserts listed in SpecialPairs
--   Q9           1: the pocket is ground for the Q9 seat
--   AnvilRH/LH   standard anvil of each side; "-" = the holder takes no anvil on that side
--   D            shank or bar diameter; H, B shank height and width; A square miniature shank
--   F, MinBore, L1, L1_Range, D1, dMicro, F1, X   dimensions read by the fit check
--   LF           functional length (shown only); Sleeve the sleeve a holder is used in
CREATE TABLE Holders (
    HolderCode TEXT NOT NULL PRIMARY KEY,
    HolderType TEXT NOT NULL,
    EI         TEXT NOT NULL CHECK (EI IN ('E', 'I', 'EI')),
    RL         TEXT NOT NULL CHECK (RL IN ('R', 'L')),
    Unit       TEXT NOT NULL CHECK (Unit IN ('Metric', 'Inch')),
    System     TEXT NOT NULL,
    IC         TEXT NOT NULL,
    Coolant    INTEGER NOT NULL DEFAULT 0,
    Special    INTEGER NOT NULL DEFAULT 0,
    Q9         INTEGER NOT NULL DEFAULT 0,
    AnvilRH    TEXT NOT NULL DEFAULT '-',
    AnvilLH    TEXT NOT NULL DEFAULT '-',
    D          REAL NOT NULL DEFAULT 0,
    H          REAL NOT NULL DEFAULT 0,
    B          REAL NOT NULL DEFAULT 0,
    A          REAL NOT NULL DEFAULT 0,
    F          REAL NOT NULL DEFAULT 0,
    MinBore    REAL NOT NULL DEFAULT 0,
    L1         REAL NOT NULL DEFAULT 0,
    L1_Range   TEXT NOT NULL DEFAULT '',
    D1         REAL NOT NULL DEFAULT 0,
    dMicro     REAL NOT NULL DEFAULT 0,
    F1         REAL NOT NULL DEFAULT 0,
    X          REAL NOT NULL DEFAULT 0,
    LF         REAL NOT NULL DEFAULT 0,
    Sleeve     TEXT NOT NULL DEFAULT ''
);

-- Inserts. One row per order code.
--   Style        "Standard", "T Style", "Q9", "Micro", "Mini-3", "Mini-L", "Zelto", "63K"
--   QPX          insert family: 0 standard, 1 QPX, 2 Cobalo, 3/10 multi-tooth, 4 Q9, 9 Zelto,
--                11 the hidden line (extended mode only)
--   EI, RL       side ("E"/"I") and hand ("R", "L")
--   Standard     key of the profile ("ISO", "UN", "W", "TR" ...) or "60"/"55" for partial profile
--   IsPartial    1 for partial-profile inserts: they carry pitch ranges instead of a pitch
--   Pitch        full profile: the pitch in the standard's unit (mm or tpi)
--   PitchRangeMM "low-high" in mm; PitchRangeTPI "high-low" in tpi (partial profile only)
--   IRH, FRA     radial height and its limit angle (internal); RakeAngle, Helix
--   Minbore, F, L1, T   minimum bore, reach, overhang length, teeth (multi-tooth)
--   Taper, Thread       taper (in/ft) and thread form code of oil-country inserts
--   ProfileRadius       nose radius of partial-profile inserts
--   SingleDouble        1 single-ended, 2 double-ended
--   L, S, HMin          length, thickness and minimum profile height (shown only)
CREATE TABLE Inserts (
    InsertCode    TEXT NOT NULL PRIMARY KEY,
    Style         TEXT NOT NULL,
    QPX           INTEGER NOT NULL,
    System        TEXT NOT NULL,
    IC            TEXT NOT NULL,
    EI            TEXT NOT NULL CHECK (EI IN ('E', 'I')),
    RL            TEXT NOT NULL,
    Standard      TEXT NOT NULL,
    IsPartial     INTEGER NOT NULL DEFAULT 0,
    Pitch         REAL,
    PitchRangeMM  TEXT,
    PitchRangeTPI TEXT,
    IRH           REAL NOT NULL DEFAULT 0,
    FRA           REAL NOT NULL DEFAULT 0,
    RakeAngle     REAL NOT NULL DEFAULT 10,
    Helix         REAL NOT NULL DEFAULT 0,
    Minbore       REAL NOT NULL DEFAULT 0,
    F             REAL NOT NULL DEFAULT 0,
    L1            REAL NOT NULL DEFAULT 0,
    T             REAL NOT NULL DEFAULT 0,
    Taper         REAL NOT NULL DEFAULT 0,
    Thread        TEXT NOT NULL DEFAULT '',
    ProfileRadius REAL NOT NULL DEFAULT 0,
    SingleDouble  INTEGER NOT NULL DEFAULT 1,
    L             REAL NOT NULL DEFAULT 0,
    S             REAL NOT NULL DEFAULT 0,
    HMin          REAL NOT NULL DEFAULT 0
);
-- The codes are NOT NULL (a TEXT primary key would allow Null), so an index ending in the code
-- gives one row per code and the candidate runs can take their order from it.
--
-- Full-profile candidate runs go from the few inserts of the profile, family and pitch (a pitch
-- range the index can serve) to the holders of their pocket and side, then sort the few rows.
CREATE INDEX InsertsByPitch ON Inserts (Standard, IsPartial, QPX, Pitch);
CREATE INDEX HoldersByPocket ON Holders (System, IC, EI, Unit, Special);
-- Partial-profile runs return every partial insert of a pocket: they go holder by holder in code
-- order and take each holder's inserts in code order, so the rows need no sort.
CREATE UNIQUE INDEX HoldersBySide ON Holders (EI, Special, Unit, HolderCode);
CREATE INDEX InsertsByPocket ON Inserts (System, IC, Standard, IsPartial, EI, InsertCode);
CREATE INDEX InsertsByPocketBothSides ON Inserts (System, IC, Standard, IsPartial, InsertCode);

-- Combinations outside the pocket rule (carbide-shank bars and the like).
CREATE TABLE SpecialPairs (
    HolderCode TEXT NOT NULL,
    InsertCode TEXT NOT NULL,
    PRIMARY KEY (HolderCode, InsertCode)
);
CREATE INDEX SpecialPairsByInsert ON SpecialPairs (InsertCode, HolderCode);

-- Pairs allowed on the coarse-pitch holders (codes holding a size "ddd/ddd").
CREATE TABLE CoarsePitchPairs (
    HolderCode TEXT NOT NULL,
    InsertCode TEXT NOT NULL,
    PRIMARY KEY (InsertCode, HolderCode)
);

-- Every holder/insert pair that shares a pocket, with the fields the tool search reads by name.
-- The candidate queries select from it.
CREATE VIEW ToolCandidates AS
SELECT h.HolderCode      AS HolderCode,
       i.InsertCode      AS InsertCode,
       h.HolderType      AS HolderType,
       i.Style           AS Style,
       i.Standard        AS Standard,
       i.QPX             AS QPX,
       h.Coolant         AS Coolant,
       i.IC              AS IC,
       i.RL              AS "Inserts.RL",
       h.RL              AS "Holders.RL",
       i.EI              AS InsertEI,
       i.PitchRangeMM    AS PitchRangeMM,
       i.PitchRangeTPI   AS PitchRangeTPI,
       h.AnvilRH         AS "Anvil RH",
       h.AnvilLH         AS "Anvil LH",
       i.IRH             AS IRH,
       i.FRA             AS FRA,
       h.D               AS D,
       h.H               AS H,
       h.A               AS A,
       i.Taper           AS Taper,
       i.Thread          AS Thread,
       i.RakeAngle       AS RakeAngle,
       i.Helix           AS Helix,
       i.Minbore         AS "Inserts.Minbore",
       h.MinBore         AS "Holders.MinBore",
       i.F               AS "Inserts.F",
       h.F               AS "Holders.F",
       h.F1              AS F1,
       h.X               AS X,
       h.D1              AS D1,
       h.dMicro          AS dMicro,
       i.T               AS T,
       i.L1              AS "Inserts.L1",
       h.L1              AS "Holders.L1",
       h.L1_Range        AS L1_Range,
       h.EI              AS HolderEI,
       h.Unit            AS Unit,
       h.Special         AS Special,
       i.IsPartial       AS IsPartial,
       i.Pitch           AS Pitch
FROM Holders h JOIN Inserts i ON i.System = h.System AND i.IC = h.IC
WHERE (h.EI = 'EI' OR h.EI = i.EI)
  AND (i.QPX <> 4 OR h.Q9 = 1);

-- The pairs of SpecialPairs, with the same fields.
CREATE VIEW SpecialCandidates AS
SELECT h.HolderCode      AS HolderCode,
       i.InsertCode      AS InsertCode,
       h.HolderType      AS HolderType,
       i.Style           AS Style,
       i.Standard        AS Standard,
       i.QPX             AS QPX,
       h.Coolant         AS Coolant,
       i.IC              AS IC,
       i.RL              AS "Inserts.RL",
       h.RL              AS "Holders.RL",
       i.EI              AS InsertEI,
       i.PitchRangeMM    AS PitchRangeMM,
       i.PitchRangeTPI   AS PitchRangeTPI,
       h.AnvilRH         AS "Anvil RH",
       h.AnvilLH         AS "Anvil LH",
       i.IRH             AS IRH,
       i.FRA             AS FRA,
       h.D               AS D,
       h.H               AS H,
       h.A               AS A,
       i.Taper           AS Taper,
       i.Thread          AS Thread,
       i.RakeAngle       AS RakeAngle,
       i.Helix           AS Helix,
       i.Minbore         AS "Inserts.Minbore",
       h.MinBore         AS "Holders.MinBore",
       i.F               AS "Inserts.F",
       h.F               AS "Holders.F",
       h.F1              AS F1,
       h.X               AS X,
       h.D1              AS D1,
       h.dMicro          AS dMicro,
       i.T               AS T,
       i.L1              AS "Inserts.L1",
       h.L1              AS "Holders.L1",
       h.L1_Range        AS L1_Range,
       h.EI              AS HolderEI,
       h.Unit            AS Unit,
       h.Special         AS Special,
       i.IsPartial       AS IsPartial,
       i.Pitch           AS Pitch
FROM SpecialPairs p
JOIN Holders h ON h.HolderCode = p.HolderCode
JOIN Inserts i ON i.InsertCode = p.InsertCode
WHERE (h.EI = 'EI' OR h.EI = i.EI);

-- Anvils. Application "ER / IL" or "EL / IR"; StdCode "ALL" or a standard key of the anvils made
-- for one family ("H90"; "BUT", "OTTM", "APIRD" for the 63K line).
CREATE TABLE Anvils (
    AnvilCode   TEXT PRIMARY KEY,
    System      TEXT NOT NULL,
    IC          TEXT NOT NULL,
    Application TEXT NOT NULL,
    Angle       REAL NOT NULL,
    StdCode     TEXT NOT NULL DEFAULT 'ALL',
    Q9          INTEGER NOT NULL DEFAULT 0,
    Picture     TEXT NOT NULL
);
-- The anvil choice asks for the anvils of one pocket and application, angle by angle.
CREATE INDEX AnvilsByPocket ON Anvils (System, IC, Application, Angle);

-- The inclination steps of the anvil choice, in the order the choice tries them (first wins a tie).
CREATE TABLE AnvilAngles (
    Angle     REAL PRIMARY KEY,
    SortOrder INTEGER NOT NULL
);

-- Spare parts of each holder: one column per kind, the part code or "-".
CREATE TABLE HolderSpareParts (
    HolderCode               TEXT PRIMARY KEY,
    "Anvil screw"            TEXT NOT NULL DEFAULT '-',
    "Anvil key"              TEXT NOT NULL DEFAULT '-',
    "Clamp screw"            TEXT NOT NULL DEFAULT '-',
    "Clamping screw"         TEXT NOT NULL DEFAULT '-',
    "Clamp screw key"        TEXT NOT NULL DEFAULT '-',
    "Insert screw"           TEXT NOT NULL DEFAULT '-',
    "Torx key"               TEXT NOT NULL DEFAULT '-',
    "Coolant adaptor"        TEXT NOT NULL DEFAULT '-',
    "LocationScrewSingle"    TEXT NOT NULL DEFAULT '-',
    "LocationScrewDblShort"  TEXT NOT NULL DEFAULT '-',
    "LocationScrewDblMedium" TEXT NOT NULL DEFAULT '-',
    "LocationScrewDblLong"   TEXT NOT NULL DEFAULT '-'
);

CREATE TABLE SpareParts (
    PartCode TEXT PRIMARY KEY,
    Kind     TEXT NOT NULL,
    Picture  TEXT NOT NULL
);

-- Picture and drawing file names (img/holders, img/inserts, img/Anvils). Name may carry a
-- "$KEY" variant for one standard key.
--   Holder rows: Family + EI + InsertStyle ("Default", "Q9", "63K") + Anvil (0/1)
--   Insert rows: System + EI + Profile (insert Standard, "*" = every insert of the system)
CREATE TABLE HolderImages (
    HolderType  TEXT NOT NULL,
    EI          TEXT NOT NULL,
    InsertStyle TEXT NOT NULL,
    Anvil       INTEGER NOT NULL,
    Kind        TEXT NOT NULL CHECK (Kind IN ('drw', 'pic')),
    FileName    TEXT NOT NULL,
    SortOrder   INTEGER NOT NULL
);
CREATE TABLE InsertImages (
    System    TEXT NOT NULL,
    EI        TEXT NOT NULL,
    Profile   TEXT NOT NULL,
    Kind      TEXT NOT NULL CHECK (Kind IN ('drw', 'pic')),
    FileName  TEXT NOT NULL,
    SortOrder INTEGER NOT NULL
);

-- Dimension masks: each column names a dimension and holds its row in the dimension table
-- (NULL = not shown). The mask queries return only these columns.
CREATE TABLE HolderMasks (
    HolderType     TEXT NOT NULL,
    EI             TEXT NOT NULL,
    H INTEGER, B INTEGER, D INTEGER, D1 INTEGER, LF INTEGER, F INTEGER, L1 INTEGER,
    "Min Bore Dia" INTEGER, "L1 Range" INTEGER, Sleeve INTEGER, A INTEGER,
    PRIMARY KEY (HolderType, EI)
);
CREATE TABLE InsertMasks (
    Style          TEXT NOT NULL,
    EI             TEXT NOT NULL,
    SingleDouble   INTEGER NOT NULL,
    IC INTEGER, L INTEGER, S INTEGER, r INTEGER, "H MIN" INTEGER, Teeth INTEGER,
    Helix INTEGER, F1 INTEGER, L1 INTEGER, "Min Bore Dia" INTEGER,
    PRIMARY KEY (Style, EI, SingleDouble)
);

-- Holder families of the user-defined tools, with the insert style each one takes.
CREATE TABLE HolderTypes (
    HolderType  TEXT NOT NULL,
    EI          TEXT NOT NULL,
    InsertStyle TEXT NOT NULL,
    SortOrder   INTEGER NOT NULL,
    ZeroL1      INTEGER NOT NULL DEFAULT 0,   -- 1: the overhang comes from the default-L1 rule
    PRIMARY KEY (HolderType, EI)
);

-- Special anvils: the anvil that replaces the angle choice for an insert. Empty match columns
-- ("*", NULL pitch bounds, Chuck 0) match anything; Application is worked out from the thread's
-- side, hand and feed direction (the hand of the holder that the hand rule allows).
CREATE TABLE SpecialAnvils (
    Standard    TEXT NOT NULL DEFAULT '*',
    Style       TEXT NOT NULL,
    PitchMin    REAL,
    PitchMax    REAL,
    IC          TEXT NOT NULL,
    Chuck       INTEGER NOT NULL DEFAULT 0,
    EI          TEXT NOT NULL,
    Application TEXT NOT NULL,
    InsertCode  TEXT NOT NULL DEFAULT '*',
    AnvilCode   TEXT NOT NULL
);
CREATE INDEX SpecialAnvilsByStyle ON SpecialAnvils (Style, IC, EI);

-- Workpiece materials. ListOrder is the row of the materials grid (0-based) in every language.
--   Code         the short number shown in the narrow middle column (unique)
--   GroupLetter  "P", "M", "K", "N", "S", "H"
--   FlankAngle   Modified Flank infeed angle proposed for the material
CREATE TABLE Materials (
    MatID       INTEGER PRIMARY KEY,
    ListOrder   INTEGER NOT NULL UNIQUE,
    Code        TEXT NOT NULL UNIQUE,
    GroupLetter TEXT NOT NULL,
    FlankAngle  REAL NOT NULL,
    Machinability REAL NOT NULL            -- speed factor of the group's grade table
);
-- Names by language id: 0 English, else the pack's language id (1031 German ...).
CREATE TABLE MaterialNames (
    MatID       INTEGER NOT NULL,
    LngID       INTEGER NOT NULL,
    Description TEXT NOT NULL,
    PRIMARY KEY (MatID, LngID)
);

-- Grades and cutting speeds by insert kind (the program's InsertKind code), material and tooling
-- unit ("*" = both).
CREATE TABLE CuttingSpeeds (
    InsertKind INTEGER NOT NULL,
    MatID      INTEGER NOT NULL,
    ToolUnit   TEXT NOT NULL DEFAULT '*',
    Grade      TEXT NOT NULL,
    VcMin      REAL NOT NULL,
    VcMax      REAL NOT NULL,
    IsDefault  INTEGER NOT NULL DEFAULT 0,
    SortOrder  INTEGER NOT NULL,
    PRIMARY KEY (InsertKind, MatID, ToolUnit, Grade)
);

-- Recommended infeed method per standard key and pitch range in mm [PitchMinMM, PitchMaxMM).
CREATE TABLE InfeedRecommendations (
    Standard   TEXT NOT NULL,
    PitchMinMM REAL NOT NULL,
    PitchMaxMM REAL NOT NULL,
    Method     TEXT NOT NULL CHECK (Method IN ('Radial', 'Flank', 'Modified Flank', 'Alternate Flank')),
    Position   INTEGER NOT NULL CHECK (Position BETWEEN 1 AND 4)
);

-- Single-point pass counts by insert type ("Regular", "QPX", "M", "Q9") and pitch range in mm.
CREATE TABLE PassesSingle (
    InsertType TEXT NOT NULL,
    PitchMinMM REAL NOT NULL,
    PitchMaxMM REAL NOT NULL,
    Passes     TEXT NOT NULL
);
-- Pass counts of the Zelto line, per insert and type of passes.
CREATE TABLE PassesZelto (
    InsertCode  TEXT PRIMARY KEY,
    ModVolume   TEXT NOT NULL,
    ConstVolume TEXT NOT NULL,
    ConstDepth  TEXT NOT NULL
);
-- Multi-tooth inserts: the number of passes and the depth of each pass (0 = no pass).
CREATE TABLE PassesMulti (
    InsertCode TEXT PRIMARY KEY,
    Passes     INTEGER NOT NULL,
    Depth1 REAL NOT NULL DEFAULT 0, Depth2 REAL NOT NULL DEFAULT 0, Depth3 REAL NOT NULL DEFAULT 0,
    Depth4 REAL NOT NULL DEFAULT 0, Depth5 REAL NOT NULL DEFAULT 0, Depth6 REAL NOT NULL DEFAULT 0
);

-- Scratch table of the tool search. The program writes it by position (INSERT ... VALUES), so the
-- column order is fixed.
CREATE TABLE ResultTable (
    Holder              TEXT,
    Shank               REAL,
    "Insert"            TEXT,
    Anvil               TEXT,
    FlankClearanceLeft  REAL,
    FlankClearanceRight REAL,
    HolderType          TEXT,
    Standard            TEXT,
    QPX                 TEXT,
    MinBore             REAL,
    Coolant             INTEGER,
    Reserved1           INTEGER,
    Reserved2           INTEGER
);
