-- Stored queries of the thread side: standards, pitch lists, size tables, thread dimensions and
-- taper data. Parameters are positional, in the order the program fills its parameter array.
--
-- How values reach these bodies:
-- * Keys are compared exactly (case-sensitive); the not-set text or "" finds no row.
-- * A pitch can arrive as a REAL (type 5) or as text in the user's number form ("11,5", type 8).
--   Every body reads it as CAST(replace(?n, ',', '.') AS REAL), which gives the same number for
--   both forms, and compares it with the stored pitch within 0.0005: stored pitches have at most
--   three decimals, the wizard re-reads them from a three-decimal text.
-- * The external/internal value of the dimension and taper queries arrives as "E"/"I" from the
--   parameter step but as the interface language's INTERNAL/EXTERNAL word from the calculator.
--   Size rows and taper rows therefore never depend on it: every row holds both sides' values.
--   Only GetThreadLength looks at it ("I" picks the internal length; anything else the external).
-- * A parameter a body does not use still appears, in a condition that is always true, so that
--   every body takes exactly the number of parameters the program binds.

-- query: GetStandardsList
-- col 0 the key (not read), 1 the id, 2 name, 3 German name, 4 Russian name; list order.
SELECT Designation, ID, Name, NameDE, NameRU
FROM Standards
WHERE ListOrder IS NOT NULL
ORDER BY ListOrder;

-- query: GetStandardName
SELECT Name FROM Standards WHERE ID = ?1;

-- query: GetStandardDescription
SELECT Description, DescriptionRU FROM Standards WHERE ID = ?1;

-- query: GetStandardDesignation
SELECT Designation FROM Standards WHERE ID = ?1;

-- query: GetStandardTolerance
SELECT Tolerance FROM Standards WHERE ID = ?1;

-- query: GetPitchUnit
-- Only "mm" and "tpi" are stored (the schema refuses others): the lead and the tpi sort of the
-- pitch list know no third unit, so "in" is never used.
SELECT PitchUnit FROM Standards WHERE Designation = ?1;

-- query: GetStandardPicture
SELECT Picture FROM Standards WHERE Designation = ?1;

-- query: IsStandardTaper
SELECT IsTaper FROM Standards WHERE Designation = ?1;

-- query: IsDiametersInList
SELECT IsDiametersInList FROM Standards WHERE Designation = ?1;

-- query: IsNomDiaFromTable
SELECT IsNomDiaFromTable FROM Standards WHERE Designation = ?1;

-- query: IsPitchRanged
SELECT IsPitchRanged FROM Standards WHERE Designation = ?1;

-- query: GetStandardFlankAngels
SELECT FlankAngle1, FlankAngle2 FROM Standards WHERE Designation = ?1;

-- query: GetStandardRFCminimum
SELECT RFCminExt, RFCminInt FROM Standards WHERE Designation = ?1;

-- query: GetPitches
-- ?1 key ("W" for BSW), ?2 "E"/"I". The program sorts tpi lists itself; mm lists keep this order.
SELECT Pitch AS Pitch, Unit AS PitchUnit
FROM Pitches
WHERE Standard = ?1 AND EI = ?2
ORDER BY SortOrder;

-- query: GetPitchesEx
-- Asked for "BSP" only, when GetPitches has no row: the pitches found in the size table of the
-- key for that side, coarsest first.
SELECT DISTINCT t.Pitch AS Pitch, s.PitchUnit AS PitchUnit
FROM ThreadSizes t JOIN Standards s ON s.Designation = t.Standard
WHERE t.Standard = ?1 AND instr(t.Sides, ?2) > 0
ORDER BY t.Pitch;

-- query: GetNominalDiameters
-- ?1 key, ?2 pitch in the standard's unit, ?3 "E"/"I"; sizes in display order.
SELECT Designation
FROM ThreadSizes
WHERE Standard = ?1
  AND abs(Pitch - CAST(replace(?2, ',', '.') AS REAL)) < 0.0005
  AND instr(Sides, ?3) > 0
ORDER BY SortOrder;

-- query: GetNominalDiameter
-- ?1 key, ?2 side (not used, see above), ?3 pitch, ?4 designation.
SELECT NomDia
FROM ThreadSizes
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetEffectiveDiameter
SELECT EffDia
FROM ThreadSizes
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetMinorDiameter
SELECT MinorDia
FROM ThreadSizes
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetProfileHight
SELECT ProfileHeight
FROM ThreadSizes
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetThreadLength
-- "BSW" is asked as "BSP"; BSP holds no BSW sizes, so no length is proposed for BSW.
SELECT CASE WHEN ?2 = 'I' THEN ThreadLengthInt ELSE ThreadLengthExt END AS ThreadLength
FROM ThreadSizes
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005;

-- query: GetIPF
-- VAM and H90 are asked with the key itself as the designation: their taper goes by pitch.
-- The stored IPF values are the same literals as the tools' Taper field (compared exactly).
SELECT IPF FROM (
    SELECT IPF, 0 AS Pass
    FROM ThreadSizes
    WHERE Standard = ?1 AND Designation = ?4
      AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
    UNION ALL
    SELECT IPF, 1 AS Pass
    FROM PitchTapers
    WHERE Standard = ?1 AND ?4 = ?1
      AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
      AND (?2 IS NULL OR ?2 IS NOT NULL)
)
ORDER BY Pass
LIMIT 1;

-- Taper data: ?1 key, ?2 the thread-type word (not used, rows hold both sides), ?3 pitch text as
-- typed in the user's number form, ?4 designation. VAM and H90 go by pitch only: their size is
-- typed and the designation box may be empty.

-- query: GetAPIRDdata
SELECT HightProfile, HeightNotTrunc, CrestTruncation, ApiRDE1, IPF, ApiRDL1, ApiRDJ, ApiRDL2
FROM TaperAPIRD
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetAPIdata
SELECT ApiC, HeightNotTrunc, IPF, ApiColarIN, ApiLPC, ApiLBT, CrestTruncation, RootTruncation, HightProfile
FROM TaperAPI
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetBUTdata
-- Serves "BUT" and "OTTM"; the key picks the rows.
SELECT BUTE7, HightProfile, IPF, BUTL7, BUTJh, BUTJ, BUTg, BUTA
FROM TaperBUT
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetVAMdata
SELECT HightProfile, IPF
FROM TaperVAM
WHERE Standard = ?1
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL) AND (?4 IS NULL OR ?4 IS NOT NULL);

-- query: GetELCdata
SELECT IPF, ELCthreadHightEX, ELCthreadHightIN, ELCH, ELCI, ELCMinor2PitchEX, ELCMinor2PitchIN
FROM TaperELC
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetH90data
SELECT IPF, H90threadHeightEX, H90threadHeightIN, H90MajorToPitchEX, H90MajorToPitchIN
FROM TaperH90
WHERE Standard = ?1
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL) AND (?4 IS NULL OR ?4 IS NOT NULL);

-- query: GetBSPTdata
SELECT "Do" AS "Do", Length, FitAllowance
FROM TaperBSPT
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);

-- query: GetNPTdata
-- Serves "NPT" and "NPTF"; the key picks the rows.
SELECT NPTMajDia, NPTEffDia, NPMinDia, NPTHandEng, NPTL3, NPTeffLen, HightProfile
FROM TaperNPT
WHERE Standard = ?1 AND Designation = ?4
  AND abs(Pitch - CAST(replace(?3, ',', '.') AS REAL)) < 0.0005
  AND (?2 IS NULL OR ?2 IS NOT NULL);
