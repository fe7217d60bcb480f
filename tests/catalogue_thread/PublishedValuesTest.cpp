// The catalogue's numbers against the values the public standards print, to the precision the
// standard states them in.
#include "ThreadCatalogueFixture.h"

namespace {

// Runs the catalogue's stored queries through the fixture's Run and compares the results with
// values entered here by hand. One test goes through the kDimensions table and reads the first
// column of each answer. The other two call the wider family queries and read several named
// columns from a single row. Tolerances follow the way a number is stated: 0 for whole or exact
// metric sizes, 1e-9 for converted inches, and about half a unit of the last decimal for rounded
// values.
struct Published {
    // Name of the stored query. It also settles what value means: a diameter, a height, a length
    // or a taper.
    const char* query;
    const char* key;
    // In millimetres or in threads per inch, depending on the standard: 1.5 for M10x1.5 but 13 for
    // 1/2-13 UNC. A metric diameter does not imply a metric pitch, as Rd 40x1/6 is asked with 6.
    double pitch;
    // Has to be spelled as in the catalogue, because the query looks for the row by this text.
    const char* designation;
    // In millimetres, except for GetIPF, where it is the taper in inches per foot. Inch sizes are
    // converted: #10 is 0.060 + 0.013 * 10 = 0.190 in, and 0.190 * 25.4 = 4.826.
    double value;
    // Largest difference allowed, in the unit of value. With 0 the numbers must be equal, and
    // 0.0005 is half a unit of the third decimal. The NPT lengths allow 0.003 because 0.6828 in is
    // rounded: half a unit of its last place is already 0.00127 mm.
    double tolerance;
    // Goes into the failure trace and plays no part in the comparison.
    const char* source;
};

// The dimension queries, as the parameter step asks them.
const Published kDimensions[] = {
    // ISO 261 / ISO 262: designation of each permitted pitch -> nominal diameter.
    {"GetNominalDiameter", "ISO", 1.5, "M10x1.5", 10, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 1.25, "M10x1.25", 10, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 3, "M24x3", 24, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 6, "M64x6", 64, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 0.35, "M1.6x0.35", 1.6, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 0.2, "M1.1x0.2", 1.1, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 1.25, "M14x1.25", 14, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 2, "M82x2", 82, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 2, "M150x2", 150, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 3, "M250x3", 250, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 8, "M140x8", 140, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 8, "M300x8", 300, 0, "ISO 261"},
    {"GetNominalDiameter", "ISO", 4, "M300x4", 300, 0, "ISO 261"},
    // ASME B1.1, inch sizes and number sizes (D = 0.060 + 0.013 N in).
    {"GetNominalDiameter", "UN", 13, "1/2-13 UNC", 12.7, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 24, "#10-24 UNC", 4.826, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 80, "#0-80 UNF", 1.524, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 20, "1-20 UNEF", 25.4, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 8, "2-8 UN", 50.8, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 20, "1/4-20 UNC", 6.35, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 4.5, "2 1/4-4.5 UNC", 57.15, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 44, "#5-44 UNF", 3.175, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 14, "7/8-14 UNF", 22.225, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UN", 18, "1 11/16-18 UNEF", 42.8625, 1e-9, "ASME B1.1"},
    {"GetNominalDiameter", "UNJ", 20, "1/2-20 UNJF", 12.7, 1e-9, "ASME B1.15"},
    {"GetNominalDiameter", "MJ", 1.5, "MJ10x1.5", 10, 0, "ISO 5855-2"},
    // BS 84.
    {"GetNominalDiameter", "BSW", 12, "1/2 BSW", 12.7, 1e-9, "BS 84"},
    {"GetNominalDiameter", "BSW", 3, "4 BSW", 101.6, 1e-9, "BS 84"},
    {"GetNominalDiameter", "BSW", 10, "1 BSF", 25.4, 1e-9, "BS 84"},
    {"GetNominalDiameter", "BSW", 60, "1/16 BSW", 1.5875, 1e-9, "BS 84"},
    {"GetNominalDiameter", "BSW", 11, "11/16 BSW", 17.4625, 1e-9, "BS 84"},
    {"GetNominalDiameter", "BSW", 5, "1 5/8 BSW", 41.275, 1e-9, "BS 84"},
    {"GetNominalDiameter", "BSW", 4.5, "1 7/8 BSW", 47.625, 1e-9, "BS 84"},
    {"GetNominalDiameter", "BSW", 3.25, "3 1/2 BSW", 88.9, 1e-9, "BS 84"},
    // ISO 228-1, three decimals.
    {"GetNominalDiameter", "BSP", 28, "G 1/8", 9.728, 0.0005, "ISO 228-1"},
    {"GetEffectiveDiameter", "BSP", 28, "G 1/8", 9.147, 0.0005, "ISO 228-1"},
    {"GetMinorDiameter", "BSP", 28, "G 1/8", 8.566, 0.0005, "ISO 228-1"},
    {"GetProfileHight", "BSP", 19, "G 3/8", 0.856, 0.0005, "ISO 228-1"},
    {"GetMinorDiameter", "BSP", 19, "G 3/8", 14.950, 0.0005, "ISO 228-1"},
    {"GetEffectiveDiameter", "BSP", 14, "G 3/4", 25.279, 0.0005, "ISO 228-1"},
    {"GetEffectiveDiameter", "BSP", 11, "G 1", 31.770, 0.0005, "ISO 228-1"},
    {"GetProfileHight", "BSP", 11, "G 2", 1.479, 0.0005, "ISO 228-1"},
    {"GetMinorDiameter", "BSP", 11, "G 6", 160.872, 0.0005, "ISO 228-1"},
    {"GetNominalDiameter", "BSP", 14, "G 7/8", 30.201, 0.0005, "ISO 228-1"},
    {"GetEffectiveDiameter", "BSP", 11, "G 3", 86.405, 0.0005, "ISO 228-1"},
    {"GetMinorDiameter", "BSP", 11, "G 2 1/2", 72.226, 0.0005, "ISO 228-1"},
    // DIN 40430, two decimals.
    {"GetNominalDiameter", "PG", 1.27, "Pg 7", 12.50, 0.005, "DIN 40430"},
    {"GetMinorDiameter", "PG", 1.41, "Pg 16", 21.16, 0.005, "DIN 40430"},
    {"GetEffectiveDiameter", "PG", 1.41, "Pg 16", 21.83, 0.005, "DIN 40430"},
    {"GetProfileHight", "PG", 1.588, "Pg 48", 0.76, 0.005, "DIN 40430"},
    {"GetMinorDiameter", "PG", 1.588, "Pg 29", 35.48, 0.005, "DIN 40430"},
    {"GetNominalDiameter", "PG", 1.41, "Pg 9", 15.20, 0.005, "DIN 40430"},
    {"GetMinorDiameter", "PG", 1.41, "Pg 13.5", 19.06, 0.005, "DIN 40430"},
    {"GetNominalDiameter", "PG", 1.588, "Pg 42", 54.00, 0.005, "DIN 40430"},
    // ASME B1.20.1 pipe outside diameters.
    {"GetNominalDiameter", "NPT", 14, "1/2-14 NPT", 21.336, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPT", 8, "12-8 NPT", 323.850, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPS", 11.5, "2-11.5 NPSC", 60.325, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPT", 27, "1/8-27 NPT", 10.287, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPT", 18, "3/8-18 NPT", 17.145, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPT", 11.5, "1 1/4-11.5 NPT", 42.164, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPT", 8, "5-8 NPT", 141.300, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPS", 27, "1/8-27 NPSC", 10.287, 0.0005, "ASME B1.20.1"},
    {"GetNominalDiameter", "NPS", 8, "6-8 NPSC", 168.275, 0.0005, "ASME B1.20.1"},
    // DIN 405, ISO 2904, DIN 513, ASME B1.5/B1.8/B1.9.
    {"GetNominalDiameter", "RD", 6, "Rd 40x1/6", 40, 0, "DIN 405"},
    {"GetNominalDiameter", "RD", 10, "Rd 12x1/10", 12, 0, "DIN 405"},
    {"GetNominalDiameter", "RD", 10, "Rd 8x1/10", 8, 0, "DIN 405"},
    {"GetNominalDiameter", "RD", 8, "Rd 38x1/8", 38, 0, "DIN 405"},
    {"GetNominalDiameter", "RD", 6, "Rd 100x1/6", 100, 0, "DIN 405"},
    {"GetNominalDiameter", "RD", 4, "Rd 105x1/4", 105, 0, "DIN 405"},
    {"GetNominalDiameter", "RD", 4, "Rd 200x1/4", 200, 0, "DIN 405"},
    {"GetNominalDiameter", "TR", 7, "Tr 40x7", 40, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 1.5, "Tr 8x1.5", 8, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 16, "Tr 150x16", 150, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 1.5, "Tr 10x1.5", 10, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 8, "Tr 22x8", 22, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 10, "Tr 36x10", 36, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 12, "Tr 44x12", 44, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 9, "Tr 60x9", 60, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 20, "Tr 110x20", 110, 0, "ISO 2904"},
    {"GetNominalDiameter", "TR", 28, "Tr 170x28", 170, 0, "ISO 2904"},
    {"GetNominalDiameter", "SAGE", 7, "S 40x7", 40, 0, "DIN 513"},
    {"GetNominalDiameter", "ACME", 5, "1-5 ACME", 25.4, 1e-9, "ASME B1.5"},
    {"GetNominalDiameter", "ACME", 16, "1/4-16 ACME", 6.35, 1e-9, "ASME B1.5"},
    {"GetNominalDiameter", "ACME", 12, "7/16-12 ACME", 11.1125, 1e-9, "ASME B1.5"},
    {"GetNominalDiameter", "ACME", 6, "7/8-6 ACME", 22.225, 1e-9, "ASME B1.5"},
    {"GetNominalDiameter", "ACME", 3, "2 3/4-3 ACME", 69.85, 1e-9, "ASME B1.5"},
    {"GetNominalDiameter", "ACME", 2, "5-2 ACME", 127, 1e-9, "ASME B1.5"},
    {"GetNominalDiameter", "STACME", 8, "5/8-8 STUB ACME", 15.875, 1e-9, "ASME B1.8"},
    {"GetNominalDiameter", "STACME", 4, "2-4 STUB ACME", 50.8, 1e-9, "ASME B1.8"},
    {"GetNominalDiameter", "ABUT", 8, "2 1/2-8 BUTT", 63.5, 1e-9, "ASME B1.9"},
    // ISO 7-1: gauge length + fitting allowance, taper 1:16.
    {"GetThreadLength", "BSPT", 14, "R 1/2", 13.2, 1e-9, "ISO 7-1"},
    {"GetThreadLength", "BSPT", 11, "R 2", 23.4, 1e-9, "ISO 7-1"},
    {"GetThreadLength", "BSPT", 28, "R 1/16", 6.5, 1e-9, "ISO 7-1"},
    {"GetThreadLength", "BSPT", 19, "R 3/8", 10.1, 1e-9, "ISO 7-1"},
    {"GetThreadLength", "BSPT", 11, "R 1 1/4", 19.1, 1e-9, "ISO 7-1"},
    {"GetThreadLength", "BSPT", 11, "R 3", 29.8, 1e-9, "ISO 7-1"},
    {"GetThreadLength", "BSPT", 11, "R 4", 35.8, 1e-9, "ISO 7-1"},
    {"GetThreadLength", "BSPT", 11, "R 6", 40.1, 1e-9, "ISO 7-1"},
    {"GetNominalDiameter", "BSPT", 19, "R 1/4", 13.157, 0.0005, "ISO 7-1"},
    // ASME B1.20.1: L2 = (0.80 D + 6.8) p.
    {"GetThreadLength", "NPT", 11.5, "1-11.5 NPT", 0.6828 * 25.4, 0.003, "ASME B1.20.1"},
    {"GetThreadLength", "NPT", 8, "4-8 NPT", 1.3 * 25.4, 0.003, "ASME B1.20.1"},
    // API Spec 7-2: thread form and taper of each connection family.
    {"GetIPF", "API", 4, "NC38 (V-0.038R)", 2, 0, "API Spec 7-2"},
    {"GetIPF", "API", 4, "NC61 (V-0.038R)", 3, 0, "API Spec 7-2"},
    {"GetIPF", "API", 5, "3 1/2 REG (V-0.040)", 3, 0, "API Spec 7-2"},
    {"GetIPF", "API", 4, "5 1/2 REG (V-0.050)", 3, 0, "API Spec 7-2"},
    {"GetIPF", "API", 4, "6 5/8 REG (V-0.050)", 2, 0, "API Spec 7-2"},
    {"GetIPF", "API", 4, "5 1/2 FH (V-0.050)", 2, 0, "API Spec 7-2"},
    {"GetIPF", "API", 4, "6 5/8 FH (V-0.050)", 2, 0, "API Spec 7-2"},
    {"GetIPF", "BSPT", 19, "R 1/4", 0.75, 0, "ISO 7-1"},
    {"GetIPF", "NPT", 8, "4-8 NPT", 0.75, 0, "ASME B1.20.1"},
};

} // namespace

// A new size is covered by adding a row to kDimensions. The loop needs no change as long as the
// query takes the same four parameters and gives its value in the first column.
TEST_F(ThreadCatalogue, DimensionsEqualThePublishedValues)
{
    for (const Published& p : kDimensions) {
        // Names the query, size and source in a failure, since the reported line is the same for
        // each row of the table.
        SCOPED_TRACE(std::string(p.query) + " " + p.designation + " (" + p.source + ")");
        // The order of the parameters counts, because values bind by position. The pitch goes in
        // as a number here, while the family queries further down take it as text.
        RecordsetPtr rs = Run(QString::fromLatin1(p.query),
                              {Text("std", p.key), Text("EIVal", "E"), Dbl("pitchVal", p.pitch), Text("thread", p.designation)});
        // A missing row ends the whole test here, because there is no field to read. A wrong value
        // below is only recorded, and the loop goes on.
        ASSERT_FALSE(rs->EOF_());
        EXPECT_NEAR(rs->Fields(0).toDouble(), p.value, p.tolerance);
    }
}

// Checks several columns of one row together, so that a diameter and a length taken from different
// sizes would be noticed.
TEST_F(ThreadCatalogue, TaperPipeBasicDimensionsEqualTheStandards)
{
    // ASME B1.20.1 (in mm, three decimals): E0 +- h, L1, L2, L3, h.
    struct Npt {
        const char* designation;
        // Kept as text because GetNPTdata receives the pitch in that form, as in "11.5".
        const char* pitch;
        // The diameters are the effective one plus and minus h: for 1/2-14, 19.264 - 1.451 =
        // 17.813. Each figure is rounded by itself, so 19.264 + 1.451 gives 20.715 beside the
        // listed 20.716.
        double maj, eff, minor, l1, l2, l3, h;
    };
    // Covers each pitch of the series once and 8 threads per inch twice, with a small and a large
    // diameter.
    const Npt npt[] = {
        {"1/16-27 NPT", "27", 7.641, 6.888, 6.135, 4.064, 6.632, 2.822, 0.753},
        {"1/2-14 NPT", "14", 20.716, 19.264, 17.813, 8.128, 13.556, 5.443, 1.451},
        {"1-11.5 NPT", "11.5", 32.593, 30.826, 29.059, 10.160, 17.343, 6.626, 1.767},
        {"2 1/2-8 NPT", "8", 71.616, 69.076, 66.536, 17.323, 28.892, 6.350, 2.540},
        {"4-8 NPT", "8", 112.633, 110.093, 107.553, 21.438, 33.020, 6.350, 2.540},
    };
    for (const Npt& n : npt) {
        SCOPED_TRACE(n.designation);
        RecordsetPtr rs = Run("GetNPTdata", {Text("std", "NPT"), Text("EIVal", "EXTERNAL"), Text("pitchVal", n.pitch),
                                             Text("thread", n.designation)});
        ASSERT_FALSE(rs->EOF_());
        // The allowance of 0.0015 is wider than half a unit of the third decimal, because these
        // figures have been rounded after a conversion from inches.
        EXPECT_NEAR(rs->Fields("NPTMajDia").toDouble(), n.maj, 0.0015);
        EXPECT_NEAR(rs->Fields("NPTEffDia").toDouble(), n.eff, 0.0015);
        // This column is spelled NPMinDia, without the T of its neighbours. Renaming it in the
        // query would break the lookup by name.
        EXPECT_NEAR(rs->Fields("NPMinDia").toDouble(), n.minor, 0.0015);
        EXPECT_NEAR(rs->Fields("NPTHandEng").toDouble(), n.l1, 0.0015);
        // Follows the L2 formula: 1/2-14 has D = 0.84 in, so (0.80 * 0.84 + 6.8) / 14 = 0.5337 in,
        // or 13.556 mm.
        EXPECT_NEAR(rs->Fields("NPTeffLen").toDouble(), n.l2, 0.0015);
        // Three pitches for the finer threads but two at 8 threads per inch: 3 * 25.4 / 14 =
        // 5.443, and 2 * 25.4 / 8 = 6.350. One factor for all sizes would fail on the last two
        // rows.
        EXPECT_NEAR(rs->Fields("NPTL3").toDouble(), n.l3, 0.0015);
        // The height is 0.8 of the pitch: 0.8 * 25.4 / 14 = 1.451.
        EXPECT_NEAR(rs->Fields("HightProfile").toDouble(), n.h, 0.0015);
    }
    // ISO 7-1: gauge diameter, basic gauge length, fitting allowance.
    struct Bspt {
        const char* designation;
        const char* pitch;
        // All in millimetres. The length and the allowance add up to what GetThreadLength returns
        // for the same size: 8.2 + 5.0 = 13.2 for R 1/2, and 28.6 + 11.5 = 40.1 for R 6.
        double d0, length, fit;
    };
    // Takes one size for each of three pitches and two for 11 threads per inch, where R 1 and R 6
    // share the pitch but not the lengths.
    const Bspt bspt[] = {{"R 1/8", "28", 9.728, 4.0, 2.5}, {"R 1/2", "14", 20.955, 8.2, 5.0},
                         {"R 1", "11", 33.249, 10.4, 6.4}, {"R 6", "11", 163.830, 28.6, 11.5}};
    for (const Bspt& b : bspt) {
        SCOPED_TRACE(b.designation);
        // The side is INTERNAL here and EXTERNAL in the NPT loop, although the expected figures
        // are basic dimensions in both.
        RecordsetPtr rs = Run("GetBSPTdata", {Text("std", "BSPT"), Text("EIVal", "INTERNAL"), Text("pitchVal", b.pitch),
                                              Text("thread", b.designation)});
        ASSERT_FALSE(rs->EOF_());
        EXPECT_NEAR(rs->Fields("Do").toDouble(), b.d0, 0.0005);
        // These two are stated to one decimal, so half a unit is 0.05. The gauge diameter above
        // has three decimals and is held to 0.0005.
        EXPECT_NEAR(rs->Fields("Length").toDouble(), b.length, 0.05);
        EXPECT_NEAR(rs->Fields("FitAllowance").toDouble(), b.fit, 0.05);
    }
}

// Checks the thread form as well as the sizes: sharp height, truncations, working height and taper
// have to agree with one another.
TEST_F(ThreadCatalogue, OilCountryThreadFormsEqualTheStandards)
{
    // API Spec 7-2 V-0.038R, 4 tpi, 2 in/ft: H = 0.216005 in, crest flat 0.065 in, root radius 0.038 in.
    RecordsetPtr api = Run("GetAPIdata", {Text("std", "API"), Text("EIVal", "EXTERNAL"), Text("pitchVal", "4"),
                                          Text("thread", "NC50 (V-0.038R)")});
    // The fields below are read from this row, so the test cannot go on without it.
    ASSERT_FALSE(api->EOF_());
    EXPECT_NEAR(api->Fields("HeightNotTrunc").toDouble(), 0.216005 * 25.4, 0.0001);
    // Derived from the crest flat on a 60 degree form: 0.065 in is 1.651 mm, and 1.651 / (2 * tan
    // 30) = 1.4298.
    EXPECT_NEAR(api->Fields("CrestTruncation").toDouble(), 1.4298, 0.0001);
    // On a 60 degree form the root truncation equals the root radius: 0.038 * 25.4 = 0.9652.
    EXPECT_NEAR(api->Fields("RootTruncation").toDouble(), 0.9652, 0.0001);
    // What remains of the sharp height after both truncations: 5.4865 - 1.4298 - 0.9652 = 3.0915.
    // A change to any of the three has to be carried into this one.
    EXPECT_NEAR(api->Fields("HightProfile").toDouble(), 3.0915, 0.0001);
    // Stored in millimetres: 0.625 in * 25.4 = 15.875.
    EXPECT_NEAR(api->Fields("ApiColarIN").toDouble(), 15.875, 1e-9);
    EXPECT_DOUBLE_EQ(api->Fields("IPF").toDouble(), 2);

    // API Spec 5B round thread: H and h of 10 and 8 round.
    struct Round {
        const char* pitch;
        const char* designation;
        // Sharp height, working height and crest truncation in millimetres. H and h differ in case
        // alone, so take care not to mix them up in the checks.
        double H, h, crest;
    };
    // The sharp height is 0.866 times the pitch: 0.866 * 2.54 = 2.19964 for 10 threads per inch,
    // and 0.866 * 3.175 = 2.74955 for 8.
    const Round rounds[] = {{"10", "2 7/8 NUE", 2.19964, 1.41224, 0.4318},
                            {"8", "2 7/8 EUE", 2.74955, 1.80975, 0.5080}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.designation);
        RecordsetPtr rs = Run("GetAPIRDdata", {Text("std", "APIRD"), Text("EIVal", "E"), Text("pitchVal", r.pitch),
                                               Text("thread", r.designation)});
        ASSERT_FALSE(rs->EOF_());
        // These values have five decimals in the table, so the allowance is much tighter than for
        // the pipe threads.
        EXPECT_NEAR(rs->Fields("HeightNotTrunc").toDouble(), r.H, 0.00005);
        EXPECT_NEAR(rs->Fields("HightProfile").toDouble(), r.h, 0.00005);
        EXPECT_NEAR(rs->Fields("CrestTruncation").toDouble(), r.crest, 0.00005);
        // The taper is the same for both pitches, so it is written here and not in the table.
        EXPECT_DOUBLE_EQ(rs->Fields("IPF").toDouble(), 0.75);
    }

    // API Spec 5B buttress: thread height 0.062 in; taper 0.75 in/ft to 13 3/8, 1 in/ft above.
    RecordsetPtr small = Run("GetBUTdata", {Text("std", "BUT"), Text("EIVal", "E"), Text("pitchVal", "5"), Text("thread", "13 3/8 BC")});
    // Pitch and family are the same as for the smaller casing, so a different taper can only come
    // from the size.
    RecordsetPtr large = Run("GetBUTdata", {Text("std", "BUT"), Text("EIVal", "E"), Text("pitchVal", "5"), Text("thread", "16 BC")});
    ASSERT_FALSE(small->EOF_());
    ASSERT_FALSE(large->EOF_());
    // 0.062 * 25.4 is 1.5748, and the allowance leaves room for a catalogue value rounded to
    // 1.575.
    EXPECT_NEAR(small->Fields("HightProfile").toDouble(), 0.062 * 25.4, 0.0005);
    // 13 3/8 is the last size with the smaller taper, so this pair also checks on which side of
    // the limit it falls.
    EXPECT_DOUBLE_EQ(small->Fields("IPF").toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(large->Fields("IPF").toDouble(), 1);
}
