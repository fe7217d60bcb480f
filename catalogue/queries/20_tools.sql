-- Stored queries of the tool side. Parameters arrive in the program's array order as ?1..?n.
-- A pitch that the program hands as locale text is read with either decimal separator.

-- ================================================================================================
-- Candidate queries of the tool search. Each returns ToolCandidates rows (holder + insert and every
-- field the search reads by name). The runs are disjoint, so a combination is offered once:
--   External/Internal    single-side holders, full-profile inserts of one family (qpxPar)
--   *_API_58             the API holder families only; every other query leaves them out. The
--                        program runs it with std "API" whatever the thread is, and rejects these
--                        families for a non-API thread, so a non-API thread gets nothing from it.
--   *Partial             partial-profile inserts ("60"/"55"), every family; the program tests the
--                        pitch range
--   EI, EI_Partial       the both-hands holders (HolderEI "EI") with inserts of both sides
--   SpecialCases         pairs listed in SpecialPairs (outside the pocket rule), full profile only.
--                        Run with a profile code ("60"/"55") it returns nothing: a partial-profile
--                        pair could only be matched by pitch here, the run does not say whether
--                        the pitch is in mm or tpi, and the program applies no range test to it.
-- The field Standard is the insert's profile key, which equals the std value sent (so the
-- "Full profile" filter finds these rows), or "60"/"55" for partial profile.
-- Rows come holder by holder, so the first accepted insert of a holder decides its anvil.
-- A single-side holder takes inserts of its own side only, so InsertEI repeats HolderEI there (it
-- lets the indexes pick the side). The pitch range around the asked pitch, wider than the test,
-- lets the index find the pitch; the abs() test decides.
-- ================================================================================================

-- query: qsGetTools_External
SELECT * FROM ToolCandidates
WHERE HolderEI = 'E' AND InsertEI = 'E' AND Special = 0 AND Unit = ?3 AND Standard = ?1 AND IsPartial = 0 AND QPX = ?4
  AND Pitch BETWEEN CAST(replace(trim(?2), ',', '.') AS REAL) - 0.001
                AND CAST(replace(trim(?2), ',', '.') AS REAL) + 0.001
  AND abs(Pitch - CAST(replace(trim(?2), ',', '.') AS REAL)) < 0.0005
  AND HolderType NOT IN ('API', 'Standard for API')
ORDER BY HolderCode, InsertCode;

-- query: qsGetTools_Internal
SELECT * FROM ToolCandidates
WHERE HolderEI = 'I' AND InsertEI = 'I' AND Special = 0 AND Unit = ?3 AND Standard = ?1 AND IsPartial = 0 AND QPX = ?4
  AND Pitch BETWEEN CAST(replace(trim(?2), ',', '.') AS REAL) - 0.001
                AND CAST(replace(trim(?2), ',', '.') AS REAL) + 0.001
  AND abs(Pitch - CAST(replace(trim(?2), ',', '.') AS REAL)) < 0.0005
  AND HolderType NOT IN ('API', 'Standard for API')
ORDER BY HolderCode, InsertCode;

-- query: qsGetTools_External_API_58
SELECT * FROM ToolCandidates
WHERE HolderEI = 'E' AND InsertEI = 'E' AND Special = 0 AND Unit = ?3 AND Standard = ?1 AND IsPartial = 0 AND QPX = ?4
  AND Pitch BETWEEN CAST(replace(trim(?2), ',', '.') AS REAL) - 0.001
                AND CAST(replace(trim(?2), ',', '.') AS REAL) + 0.001
  AND abs(Pitch - CAST(replace(trim(?2), ',', '.') AS REAL)) < 0.0005
  AND HolderType IN ('API', 'Standard for API')
ORDER BY HolderCode, InsertCode;

-- query: qsGetTools_Internal_API_58
SELECT * FROM ToolCandidates
WHERE HolderEI = 'I' AND InsertEI = 'I' AND Special = 0 AND Unit = ?3 AND Standard = ?1 AND IsPartial = 0 AND QPX = ?4
  AND Pitch BETWEEN CAST(replace(trim(?2), ',', '.') AS REAL) - 0.001
                AND CAST(replace(trim(?2), ',', '.') AS REAL) + 0.001
  AND abs(Pitch - CAST(replace(trim(?2), ',', '.') AS REAL)) < 0.0005
  AND HolderType IN ('API', 'Standard for API')
ORDER BY HolderCode, InsertCode;

-- Parameters: unit, profile code.
-- query: qsGetTools_ExternalPartial
SELECT * FROM ToolCandidates
WHERE HolderEI = 'E' AND InsertEI = 'E' AND Special = 0 AND Unit = ?1 AND Standard = ?2 AND IsPartial = 1
ORDER BY HolderCode, InsertCode;

-- query: qsGetTools_InternalPartial
SELECT * FROM ToolCandidates
WHERE HolderEI = 'I' AND InsertEI = 'I' AND Special = 0 AND Unit = ?1 AND Standard = ?2 AND IsPartial = 1
ORDER BY HolderCode, InsertCode;

-- Both-hands holders; no side parameter: the program's hand rule reads InsertEI.
-- query: qsGetTools_EI
SELECT * FROM ToolCandidates
WHERE HolderEI = 'EI' AND Special = 0 AND Unit = ?3 AND Standard = ?1 AND IsPartial = 0 AND QPX = ?4
  AND Pitch BETWEEN CAST(replace(trim(?2), ',', '.') AS REAL) - 0.001
                AND CAST(replace(trim(?2), ',', '.') AS REAL) + 0.001
  AND abs(Pitch - CAST(replace(trim(?2), ',', '.') AS REAL)) < 0.0005
ORDER BY HolderCode, InsertCode;

-- query: qsGetTools_EI_Partial
SELECT * FROM ToolCandidates
WHERE HolderEI = 'EI' AND Special = 0 AND Unit = ?1 AND Standard = ?2 AND IsPartial = 1
ORDER BY HolderCode, InsertCode;

-- Parameters: std, pitchPar, unit, qpxPar, EI.
-- query: qsGetTools_SpecialCases
SELECT * FROM SpecialCandidates
WHERE InsertEI = ?5 AND (HolderEI = ?5 OR HolderEI = 'EI') AND Unit = ?3 AND Standard = ?1
  AND IsPartial = 0 AND QPX = ?4
  AND Pitch BETWEEN CAST(replace(trim(?2), ',', '.') AS REAL) - 0.001
                AND CAST(replace(trim(?2), ',', '.') AS REAL) + 0.001
  AND abs(Pitch - CAST(replace(trim(?2), ',', '.') AS REAL)) < 0.0005
ORDER BY HolderCode, InsertCode;

-- ================================================================================================
-- Candidate evaluation, fit check and anvil choice
-- ================================================================================================

-- A row (col 0 not Null) when the pair is allowed on a coarse-pitch holder.
-- query: IsInCoarsePitchList
SELECT HolderCode FROM CoarsePitchPairs WHERE InsertCode = trim(?1) AND HolderCode = trim(?2);

-- Families whose overhang comes from the default-L1 rule.
-- query: GetHoldersWithZeroL1
SELECT HolderType FROM HolderTypes WHERE ZeroL1 = 1 GROUP BY HolderType ORDER BY min(SortOrder);

-- The inclination steps, smallest first, the positive one of a pair first: a tie goes to the
-- smaller inclination.
-- query: GetAnvilsAngles
SELECT Angle FROM AnvilAngles ORDER BY SortOrder;

-- Parameters: holdApplication, holderName, AnvilAngle, insStyle, std (anvil standard code),
-- insertOC. The anvil of the holder's pocket for the application and angle (none for a holder
-- that takes no anvils); an anvil made for the
-- standard code wins over the general ("ALL") one. The insert style and code do not change the
-- anvil of a pocket. The anvil of the standard code is asked first, then the general one: no
-- sort on every call. The angle's range (wider than the test) lets the pocket's index find the
-- angle; the test decides. (The inner LIMIT keeps the two asks from being repeated outside.)
-- query: GetAnvilByAngle
SELECT AnvilCode FROM (
  SELECT coalesce(
    (SELECT a.AnvilCode FROM Anvils a
     WHERE a.System = h.System AND a.IC = h.IC AND a.Application = ?1
       AND a.Angle BETWEEN ?3 - 0.002 AND ?3 + 0.002 AND abs(a.Angle - ?3) < 0.001 AND a.Q9 = 0 AND a.StdCode = ?5
     LIMIT 1),
    (SELECT a.AnvilCode FROM Anvils a
     WHERE a.System = h.System AND a.IC = h.IC AND a.Application = ?1
       AND a.Angle BETWEEN ?3 - 0.002 AND ?3 + 0.002 AND abs(a.Angle - ?3) < 0.001 AND a.Q9 = 0 AND a.StdCode = 'ALL'
     LIMIT 1)) AS AnvilCode
  FROM Holders h
  WHERE h.HolderCode = ?2 AND (h.AnvilRH <> '-' OR h.AnvilLH <> '-')
    AND coalesce(?4, '') = coalesce(?4, '') AND coalesce(?6, '') = coalesce(?6, '')
  LIMIT 1)
WHERE AnvilCode IS NOT NULL;

-- The 63K line: the same rule on the 63K pockets.
-- query: GetAnvilByAngle63K
SELECT AnvilCode FROM (
  SELECT coalesce(
    (SELECT a.AnvilCode FROM Anvils a
     WHERE a.System = h.System AND a.IC = h.IC AND a.Application = ?1
       AND a.Angle BETWEEN ?3 - 0.002 AND ?3 + 0.002 AND abs(a.Angle - ?3) < 0.001 AND a.StdCode = ?5
     LIMIT 1),
    (SELECT a.AnvilCode FROM Anvils a
     WHERE a.System = h.System AND a.IC = h.IC AND a.Application = ?1
       AND a.Angle BETWEEN ?3 - 0.002 AND ?3 + 0.002 AND abs(a.Angle - ?3) < 0.001 AND a.StdCode = 'ALL'
     LIMIT 1)) AS AnvilCode
  FROM Holders h
  WHERE h.HolderCode = ?2 AND h.System = '63K' AND (h.AnvilRH <> '-' OR h.AnvilLH <> '-')
    AND coalesce(?4, '') = coalesce(?4, '') AND coalesce(?6, '') = coalesce(?6, '')
  LIMIT 1)
WHERE AnvilCode IS NOT NULL;

-- Parameters: std, stylepar (style), stylepar (pitch, standard's unit), icpar, chukpar (1 tail to
-- chuck, -1 chuck to tail), exin, rightleft, insertOC. The hand of the holder follows from the
-- thread's hand and feed direction (right-hand holder for RH tail to chuck and LH chuck to tail),
-- which gives the application of the pocket the special anvil must fit.
-- query: GetAnvilSpecial
SELECT s.AnvilCode
FROM SpecialAnvils s
WHERE (s.Standard = '*' OR s.Standard = trim(?1)) AND s.Style = trim(?2)
  AND (s.PitchMin IS NULL OR ?3 >= s.PitchMin) AND (s.PitchMax IS NULL OR ?3 <= s.PitchMax)
  AND s.IC = ?4 AND (s.Chuck = 0 OR s.Chuck = ?5) AND s.EI = ?6
  AND s.Application = CASE WHEN ((?7 = 'R' AND ?5 = 1) OR (?7 = 'L' AND ?5 = -1)) = (?6 = 'E')
                           THEN 'ER / IL' ELSE 'EL / IR' END
  AND (s.InsertCode = '*' OR s.InsertCode = ?8)
LIMIT 1;

-- query: getInsertHelix
SELECT Helix FROM Inserts WHERE InsertCode = ?1;

-- Defined for completeness; the program never runs them.
-- query: GetInsertRakeHight
SELECT IRH FROM Inserts WHERE InsertCode = ?1;
-- query: GetHolderIC
SELECT IC FROM Holders WHERE HolderCode = ?1;

-- ================================================================================================
-- Scratch table and results
-- ================================================================================================

-- Position 10 is read as the minimum bore, positions 7 and 8 as standard and family: the columns
-- come as Holder, Shank, Insert, Anvil, the two flank angles, HolderType, Standard, QPX, Coolant,
-- MinBore. The stiffest tool first: the largest bar in the bore. A boring bar's bar is its shank;
-- a small-bore tool's is the bar its sleeve holds (dMicro), a miniature head's its D1, whatever the
-- sleeve's size. External holders (and both-hands bars) keep their shank. Then the largest shank,
-- then the search's order.
-- query: GetResults
SELECT Holder, Shank, "Insert", Anvil, FlankClearanceLeft, FlankClearanceRight, HolderType, Standard, QPX,
       Coolant, MinBore, Reserved1, Reserved2
FROM ResultTable
ORDER BY coalesce((SELECT CASE WHEN h.HolderType IN ('Micro', 'Vurir1uduv', 'Vurir1uduvSquare', 'HalvardDouble',
                                                     'Zelto', 'Zelto-Steel', 'Zelto-MicroStyle',
                                                     'Vurir1uduv DropHead') AND h.dMicro > 0 THEN h.dMicro
                               WHEN h.D1 > 0 THEN min(h.D1, ResultTable.Shank) END
                   FROM Holders h WHERE h.HolderCode = ResultTable.Holder AND h.EI = 'I'),
                  Shank) DESC,
         Shank DESC, rowid;

-- query: GetFamiliesFromResults
SELECT DISTINCT HolderType FROM ResultTable WHERE HolderType IS NOT NULL ORDER BY HolderType;

-- The seven clean-up queries run after the search, in this order. They touch ResultTable only, and
-- only its Q9 rows (QPX '4'); other rows need none, as the candidate runs never offer a
-- combination twice.
--
-- 1. A Q9 insert seats on the Q9 anvil of its pocket. A Q9 row on a holder that takes anvils gets
--    that anvil (the anvil choice may have left it an inclination anvil, e.g. when the thread's
--    hand was not set and no special anvil was found).
-- query: qryFixUpdateInsertQ9_02_1
UPDATE ResultTable
SET Anvil = (SELECT a.AnvilCode FROM Holders h JOIN Anvils a ON a.System = h.System AND a.IC = h.IC AND a.Q9 = 1
             WHERE h.HolderCode = ResultTable.Holder
               AND a.Application = CASE WHEN (h.EI = 'I') = (h.RL = 'L') THEN 'ER / IL' ELSE 'EL / IR' END)
WHERE QPX = '4'
  AND EXISTS (SELECT 1 FROM Holders h JOIN Anvils a ON a.System = h.System AND a.IC = h.IC AND a.Q9 = 1
              WHERE h.HolderCode = ResultTable.Holder AND (h.AnvilRH <> '-' OR h.AnvilLH <> '-'));

-- 2. Q9 rows on a holder whose pocket is not ground for the Q9 seat.
-- query: qryFixRemoveBadQ9_02
DELETE FROM ResultTable
WHERE QPX = '4' AND NOT EXISTS (SELECT 1 FROM Holders h WHERE h.HolderCode = ResultTable.Holder AND h.Q9 = 1);

-- 3. Q9 rows left without an anvil on a holder that takes anvils.
-- query: qryFixRemoveBadQ9_04
DELETE FROM ResultTable
WHERE QPX = '4' AND coalesce(Anvil, '') = ''
  AND EXISTS (SELECT 1 FROM Holders h WHERE h.HolderCode = ResultTable.Holder
              AND (h.AnvilRH <> '-' OR h.AnvilLH <> '-'));

-- 4. Internal Q9 rows whose minimum bore is below the Q9 insert's own minimum bore.
-- query: qryFixRemoveBadQ9_05
DELETE FROM ResultTable
WHERE QPX = '4' AND MinBore > 0
  AND EXISTS (SELECT 1 FROM Inserts i WHERE i.InsertCode = ResultTable."Insert" AND MinBore < i.Minbore - 0.0005);

-- 5. Q9 rows on coarse-pitch holders.
-- query: qryFixRemoveBadQ9_06
DELETE FROM ResultTable
WHERE QPX = '4' AND HolderType IN ('Standard for Coarse Pitch', 'U Style for Coarse Pitch');

-- 6. A Q9 combination found twice: the first row stays.
-- query: qryFixRemoveBadQ9_07
DELETE FROM ResultTable
WHERE QPX = '4' AND rowid NOT IN (SELECT min(rowid) FROM ResultTable WHERE QPX = '4' GROUP BY Holder, "Insert");

-- 7. A Q9 insert seats only on the Q9 anvil: a Q9 row still carrying another anvil (an inclination
--    anvil the update could not replace).
-- query: qryFixRemoveBadQ9_08
DELETE FROM ResultTable
WHERE QPX = '4' AND coalesce(Anvil, '') <> ''
  AND NOT EXISTS (SELECT 1 FROM Anvils a WHERE a.AnvilCode = ResultTable.Anvil AND a.Q9 = 1);

-- ================================================================================================
-- Holders and inserts: the lookups shared by the tooling, grade and passes steps
-- ================================================================================================

-- query: GetInsertDetails
SELECT IC, SingleDouble, L, S, ProfileRadius AS r, HMin AS "H MIN", T AS Teeth, Helix, F AS F1, L1,
       Minbore AS "Min Bore Dia"
FROM Inserts WHERE InsertCode = ?1;

-- query: GetInsertStyle
SELECT Style FROM Inserts WHERE InsertCode = ?1;

-- query: GetHolderCoolant
SELECT Coolant FROM Holders WHERE HolderCode = ?1;

-- query: GetHolderType
SELECT HolderType FROM Holders WHERE HolderCode = ?1;

-- Every column is a dimension: its row in the holder's dimension table, NULL when not shown.
-- query: GetHolderTypeMask
SELECT H, B, D, D1, LF, F, L1, "Min Bore Dia", "L1 Range", Sleeve, A
FROM HolderMasks WHERE HolderType = ?1 AND EI = ?2;

-- query: GetInsertStyleMask
SELECT IC, L, S, r, "H MIN", Teeth, Helix, F1, L1, "Min Bore Dia"
FROM InsertMasks WHERE Style = ?1 AND EI = ?2 AND SingleDouble = ?3;

-- Parameters: HolderOC, L1dim. The dimensions do not depend on the insert length L1dim.
-- query: GetHolderDetails
SELECT H, B, D, D1, LF, F, L1, MinBore AS "Min Bore Dia", L1_Range AS "L1 Range", Sleeve, A
FROM Holders WHERE HolderCode = ?1 AND coalesce(?2, 0) = coalesce(?2, 0);

-- Col 0 is the family code; the program takes 1 as the QPX line.
-- query: GetInsertQPX
SELECT QPX FROM Inserts WHERE InsertCode = ?1;

-- query: IsInsertPartial
SELECT IsPartial FROM Inserts WHERE InsertCode = ?1;

-- query: GetProfileRadius
SELECT ProfileRadius FROM Inserts WHERE InsertCode = ?1;

-- Drawings and pictures. Holder rows are chosen by the holder's family and side, the insert-style
-- key ("Q9", "63K", else "Default") and whether the anvil is drawn; a holder without anvils has
-- one drawing whatever the flag. The best match comes last (the program keeps the last general
-- name).
-- query: GetHolderDrawing
SELECT i.FileName
FROM Holders h JOIN HolderImages i ON i.HolderType = h.HolderType AND i.EI = h.EI
WHERE h.HolderCode = ?1 AND i.Kind = 'drw' AND i.InsertStyle IN (coalesce(?2, 'Default'), 'Default')
  AND i.Anvil = CASE WHEN h.AnvilRH = '-' AND h.AnvilLH = '-' THEN 0 ELSE coalesce(?3, 0) <> 0 END
ORDER BY (i.InsertStyle = coalesce(?2, 'Default')), i.SortOrder;

-- query: GetHolderPicture
SELECT i.FileName
FROM Holders h JOIN HolderImages i ON i.HolderType = h.HolderType AND i.EI = h.EI
WHERE h.HolderCode = ?1 AND i.Kind = 'pic' AND i.InsertStyle IN (coalesce(?2, 'Default'), 'Default')
  AND i.Anvil = CASE WHEN h.AnvilRH = '-' AND h.AnvilLH = '-' THEN 0 ELSE coalesce(?3, 0) <> 0 END
ORDER BY (i.InsertStyle = coalesce(?2, 'Default')), i.SortOrder;

-- Insert rows: the general file of the insert's line and side, then the "$KEY" variants of its
-- profile (one per standard key the profile serves).
-- query: GetInsertStyleDrawing
SELECT m.FileName
FROM Inserts i JOIN InsertImages m ON m.System = i.System AND m.EI = i.EI AND m.Profile IN ('*', i.Standard)
WHERE i.InsertCode = ?1 AND m.Kind = 'drw'
ORDER BY m.SortOrder;

-- query: GetInsertStylePicture
SELECT m.FileName
FROM Inserts i JOIN InsertImages m ON m.System = i.System AND m.EI = i.EI AND m.Profile IN ('*', i.Standard)
WHERE i.InsertCode = ?1 AND m.Kind = 'pic'
ORDER BY m.SortOrder;

-- query: GetAnvilPicture
SELECT Picture FROM Anvils WHERE AnvilCode = ?1;

-- Spare parts: one column per kind, in grid order; "-" when the holder has none of that kind.
-- query: GetHolderSpareParts
SELECT "Anvil screw", "Anvil key", "Clamp screw", "Clamping screw", "Clamp screw key", "Insert screw",
       "Torx key", "Coolant adaptor", "LocationScrewSingle", "LocationScrewDblShort",
       "LocationScrewDblMedium", "LocationScrewDblLong"
FROM HolderSpareParts WHERE HolderCode = ?1;

-- query: GetSparePartPicture
SELECT Picture FROM SpareParts WHERE PartCode = ?1;

-- query: IsInsertDoubleEnded
SELECT SingleDouble FROM Inserts WHERE InsertCode = ?1;

-- query: GetL1byInsert
SELECT L1 FROM Inserts WHERE InsertCode = ?1;

-- User-defined tools.
-- query: GetHoldersTypes
SELECT HolderType FROM HolderTypes WHERE EI = ?1 ORDER BY SortOrder;

-- query: GetInsertStyleByHolderType
SELECT InsertStyle FROM HolderTypes WHERE HolderType = ?1 ORDER BY SortOrder LIMIT 1;

-- ================================================================================================
-- Materials, grades, infeed and passes
-- ================================================================================================

-- Description in the language (English when the language has none), the material's number, the
-- group letter. The row order is the same in every language.
-- query: GetMaterialsList
SELECT coalesce(l.Description, e.Description) AS Description, m.Code AS Code, m.GroupLetter AS "Group"
FROM Materials m
JOIN MaterialNames e ON e.MatID = m.MatID AND e.LngID = 0
LEFT JOIN MaterialNames l ON l.MatID = m.MatID AND l.LngID = ?1
ORDER BY m.ListOrder;

-- The material of a description in any language, or of its number.
-- query: GetMaterialID
SELECT m.MatID FROM Materials m
WHERE m.Code = trim(?1) OR m.MatID IN (SELECT MatID FROM MaterialNames WHERE Description = trim(?1))
ORDER BY m.ListOrder LIMIT 1;

-- Modified Flank angle of the material at a list position.
-- query: getFlankAngle
SELECT FlankAngle FROM Materials WHERE ListOrder = ?1;

-- Parameters: pitch in mm, standard key (both named "pitchValue").
-- query: GetInfeedMethod
SELECT Method, Position FROM InfeedRecommendations
WHERE Standard = ?2 AND ?1 >= PitchMinMM AND ?1 < PitchMaxMM
ORDER BY PitchMinMM LIMIT 1;

-- Parameters: isMicro (insert kind), MatID, toolUnit.
-- query: GetCuttingSpeeds
SELECT Grade, VcMin, VcMax FROM CuttingSpeeds
WHERE InsertKind = ?1 AND MatID = ?2 AND ToolUnit IN (?3, '*')
ORDER BY SortOrder;

-- query: GetDefaultGrade
SELECT Grade FROM CuttingSpeeds
WHERE InsertKind = ?1 AND MatID = ?2 AND ToolUnit IN (?3, '*') AND IsDefault = 1
ORDER BY SortOrder LIMIT 1;

-- Parameters: ptch, ptchUN, InsertType. The table is kept in mm; the pitch is taken in the unit the
-- program names ("tpi", "in" and the length unit "Inch" converted), so a caller that sends the
-- pitch in millimetres with "mm" gets the same row.
-- query: GetNumberOfPassesSingle
SELECT Passes FROM PassesSingle
WHERE InsertType = ?3
  AND (CASE ?2 WHEN 'tpi' THEN 25.4 / ?1 WHEN 'in' THEN ?1 * 25.4 WHEN 'Inch' THEN ?1 * 25.4 ELSE ?1 END)
      >= PitchMinMM
  AND (CASE ?2 WHEN 'tpi' THEN 25.4 / ?1 WHEN 'in' THEN ?1 * 25.4 WHEN 'Inch' THEN ?1 * 25.4 ELSE ?1 END)
      < PitchMaxMM
LIMIT 1;

-- Columns: modified volume (and every other pass type), constant volume, constant depth.
-- query: GetNumberOfPassesZelto
SELECT ModVolume, ConstVolume, ConstDepth FROM PassesZelto WHERE InsertCode = ?1;

-- query: GetNumberOfPassesMulti
SELECT Passes FROM PassesMulti WHERE InsertCode = ?1;

-- Only depth columns, in pass order (0 = no pass).
-- query: GetDepthsMulti
SELECT Depth1, Depth2, Depth3, Depth4, Depth5, Depth6 FROM PassesMulti WHERE InsertCode = ?1;
