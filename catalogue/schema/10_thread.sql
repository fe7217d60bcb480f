-- Thread side of the catalogue: the standards, their pitches, the size (designation) tables and
-- the taper data of the tapered families. Lengths and diameters in mm, angles in degrees, IPF in
-- inches per foot on diameter, pitches in the standard's own unit (mm or threads per inch).
-- Tool-side tables refer to a standard by its text key, Standards.Designation.

-- One row per standard key. The pseudo-key "W" (the 55-degree family shared by BSW and BSP in the
-- pitch-unit lookup, the BSW pitch list and the tool search) is a row too, but not listed.
--   ID                  the standard id: item data of the standards list, sent back as "stdID"
--   Designation         the standard key ("ISO", "UN", "BSP" ... "OtherC"); unique, never holds "@"
--   ListOrder           position in the standards list; NULL = not listed (pseudo-keys)
--   Name, NameDE, NameRU          list names: default (English), German, Russian
--   Description, DescriptionRU    "Defined by" text: default and Russian
--   Tolerance           tolerance-class text; NULL = undefined
--   Picture             file name in img/standards; NULL = none
--   PitchUnit           "mm" or "tpi"
--   IsTaper             1 for the tapered families
--   IsPitchRanged       1 when the pitch is typed freely (user-defined standards)
--   IsNomDiaFromTable   1 when sizes come from the designation table (ThreadSizes)
--   IsDiametersInList   1 when that table is a closed list
--   FlankAngle1         flank met when feeding chuck to tail (left flank)
--   FlankAngle2         flank met when feeding tail to chuck (right flank)
--   RFCminExt, RFCminInt  minimum flank clearance of the tool, external / internal thread
CREATE TABLE Standards (
    ID                INTEGER PRIMARY KEY,
    Designation       TEXT NOT NULL UNIQUE,
    ListOrder         INTEGER,
    Name              TEXT,
    NameDE            TEXT,
    NameRU            TEXT,
    Description       TEXT,
    DescriptionRU     TEXT,
    Tolerance         TEXT,
    Picture           TEXT,
    PitchUnit         TEXT NOT NULL CHECK (PitchUnit IN ('mm', 'tpi')),
    IsTaper           INTEGER NOT NULL DEFAULT 0,
    IsPitchRanged     INTEGER NOT NULL DEFAULT 0,
    IsNomDiaFromTable INTEGER NOT NULL DEFAULT 0,
    IsDiametersInList INTEGER NOT NULL DEFAULT 0,
    FlankAngle1       REAL,
    FlankAngle2       REAL,
    RFCminExt         REAL,
    RFCminInt         REAL
);

-- The pitch list of a standard and side. Pitches keep at most three decimals: the wizard shows
-- them rounded to three and reads the shown text back.
--   Standard   key as the pitch list is asked for it ("W" for BSW)
--   EI         "E" or "I"
--   Pitch      mm or tpi, in Unit
--   Unit       "mm" or "tpi" (the standard's pitch unit)
--   SortOrder  display order of millimetre lists (tpi lists are sorted by the program)
CREATE TABLE Pitches (
    Standard  TEXT NOT NULL,
    EI        TEXT NOT NULL CHECK (EI IN ('E', 'I')),
    Pitch     REAL NOT NULL,
    Unit      TEXT NOT NULL CHECK (Unit IN ('mm', 'tpi')),
    SortOrder INTEGER NOT NULL,
    PRIMARY KEY (Standard, EI, Pitch)
);

-- The designation table: one row per standard, pitch and size.
--   Sides            "EI" (both), "E" or "I": the sides the size is offered for
--   SortOrder        display order within (Standard, Pitch)
--   NomDia           nominal (major) diameter
--   EffDia, MinorDia, ProfileHeight   basic values, held where the calculation reads them
--                    from the catalogue (BSP, PG); NULL elsewhere
--   ThreadLengthExt, ThreadLengthInt  proposed thread length per side; NULL = none proposed
--   IPF              taper of the tapered families; NULL for parallel threads
CREATE TABLE ThreadSizes (
    Standard        TEXT NOT NULL,
    Pitch           REAL NOT NULL,
    Designation     TEXT NOT NULL,
    Sides           TEXT NOT NULL DEFAULT 'EI',
    SortOrder       INTEGER NOT NULL,
    NomDia          REAL NOT NULL,
    EffDia          REAL,
    MinorDia        REAL,
    ProfileHeight   REAL,
    ThreadLengthExt REAL,
    ThreadLengthInt REAL,
    IPF             REAL,
    PRIMARY KEY (Standard, Pitch, Designation)
);
CREATE INDEX ThreadSizesByDesignation ON ThreadSizes (Standard, Designation);

-- Taper of the families whose IPF is looked up per pitch rather than per size (VAM, H90: the
-- size is typed, the IPF lookup names the family instead of a size).
CREATE TABLE PitchTapers (
    Standard TEXT NOT NULL,
    Pitch    REAL NOT NULL,
    IPF      REAL NOT NULL,
    PRIMARY KEY (Standard, Pitch)
);

-- Taper data, one table per family; the column names are the ones the taper calculation reads.
-- Every row carries the external and the internal values alike, so a row never depends on the side.
CREATE TABLE TaperAPIRD (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL, Designation TEXT NOT NULL,
    HightProfile REAL, HeightNotTrunc REAL, CrestTruncation REAL,
    ApiRDE1 REAL,        -- pitch diameter at the hand-tight plane
    IPF REAL,
    ApiRDL1 REAL,        -- end of pipe to hand-tight plane
    ApiRDJ REAL,         -- end of pipe to centre of the coupling, power-tight
    ApiRDL2 REAL,        -- end of pipe to vanish point (total external thread length)
    PRIMARY KEY (Standard, Designation)
);

CREATE TABLE TaperAPI (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL, Designation TEXT NOT NULL,
    ApiC REAL,           -- pitch diameter at the gauge point
    HeightNotTrunc REAL, IPF REAL,
    ApiColarIN REAL,     -- gauge point to the large end of the pin (5/8 in)
    ApiLPC REAL,         -- pin thread length
    ApiLBT REAL,         -- box thread length
    CrestTruncation REAL, RootTruncation REAL, HightProfile REAL,
    PRIMARY KEY (Standard, Designation)
);

CREATE TABLE TaperBUT (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL, Designation TEXT NOT NULL,
    BUTE7 REAL,          -- pitch diameter at the reference plane
    HightProfile REAL, IPF REAL,
    BUTL7 REAL, BUTJh REAL, BUTJ REAL,   -- L7 + Jh - J: thread length, reference plane to small end
    BUTg REAL, BUTA REAL,                -- reference plane to large end (see the data file)
    PRIMARY KEY (Standard, Designation)
);

CREATE TABLE TaperVAM (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL,
    HightProfile REAL, IPF REAL,
    PRIMARY KEY (Standard, Pitch)
);

CREATE TABLE TaperELC (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL, Designation TEXT NOT NULL,
    IPF REAL,
    ELCthreadHightEX REAL, ELCthreadHightIN REAL,
    ELCH REAL, ELCI REAL,                -- minor diameter at the large end, external / internal
    ELCMinor2PitchEX REAL, ELCMinor2PitchIN REAL,
    PRIMARY KEY (Standard, Designation)
);

CREATE TABLE TaperH90 (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL,
    IPF REAL,
    H90threadHeightEX REAL, H90threadHeightIN REAL,
    H90MajorToPitchEX REAL, H90MajorToPitchIN REAL,
    PRIMARY KEY (Standard, Pitch)
);

CREATE TABLE TaperBSPT (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL, Designation TEXT NOT NULL,
    "Do" REAL,           -- major diameter at the gauge plane
    Length REAL,         -- basic gauge length
    FitAllowance REAL,   -- fitting allowance
    PRIMARY KEY (Standard, Designation)
);

CREATE TABLE TaperNPT (
    Standard TEXT NOT NULL, Pitch REAL NOT NULL, Designation TEXT NOT NULL,
    NPTMajDia REAL, NPTEffDia REAL, NPMinDia REAL,   -- at the E0 plane (small end of the pipe)
    NPTHandEng REAL,     -- L1, hand-tight engagement
    NPTL3 REAL,          -- L3, wrench make-up
    NPTeffLen REAL,      -- L2, effective thread length
    HightProfile REAL,
    PRIMARY KEY (Standard, Designation)
);
