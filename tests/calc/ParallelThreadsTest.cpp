// CalcDiameters for the parallel standards: the worked values, the dispatch and the degenerate
// inputs.
#include "CalcFixture.h"

#include "core/modHelpers.h"
#include "catalogue/modDatabase.h"

#include <cmath>
#include <limits>

using namespace calctest;

namespace {

// Runs the calculator on parallel threads and compares diameters, profile height, helix angle and
// side effects with worked numbers. Most tests fill a ThreadIn, pass it to Calc and read the
// returned ThreadOut; the Allowances tests reach the clearance functions directly through a probe.
// The calculator remembers the pitch in millimetres and the adjusted major diameter between calls,
// so some tests reuse calc on purpose while others build a new one for each row. Texts and
// catalogue have to be installed before the first calculation, and the query log is emptied so
// that its entries belong to the running test.
class ParallelThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEnglishTexts();
        UseFixtureCatalogue();
        ClearQueryLog();
    }
    clsCalculator calc;
};

// NaN = not checked.
constexpr double kNo = std::numeric_limits<double>::quiet_NaN();

// One row of inputs with its expected outputs. The major diameter is in millimetres even where the
// pitch counts threads per inch: UN 1/2-13 is 12.7 with pitch text 13 and unit tpi, so P = 25.4 /
// 13 = 1.953846 mm.
struct ParallelCase {
    const char* name;
    const char* tei;
    const char* standard;
    double major;
    const char* pitch;
    const char* unit;
    int16_t starts;
    // majorAfter is separate from major because the call may rewrite the nominal diameter. TR
    // internal 40x7 returns 40 + 2 x 0.5 = 41, and ABUT external 2-8 returns 50.8 - 0.146242 =
    // 50.653758.
    double eff, minor, profile, adj, helix, majorAfter;
    // Absolute, and shared by the checked values of a row, so a row that mixes four and six
    // decimals has to use the coarser limit.
    double tolerance;
};

// Worked values of the thread formulas; the tolerance is half a unit of the last decimal given.
const ParallelCase kCases[] = {
    {"ISO internal 10x1.5", "INTERNAL", "ISO", 10, "1.5", "mm", 1, 9.0257, 8.3762, 0.8660, 10.1083, 3.0282, 10, 5e-5},
    {"ISO external 10x1.5", "EXTERNAL", "ISO", 10, "1.5", "mm", 1, 9.025721, 8.159696, 0.920152, 10, 3.0282, 10, 5e-5},
    {"ISO internal 2 starts", "INTERNAL", "ISO", 10, "1.5", "mm", 2, 9.0257, 8.3762, 0.8660, 10.1083, 6.0395, 10, 5e-5},
    {"ISO internal 24x3", "INTERNAL", "ISO", 24, "3", "mm", 1, 22.051443, 20.752405, 1.732051, 24.216506, 2.4796, 24, 5e-5},
    {"ISO external 6x1 2 starts", "EXTERNAL", "ISO", 6, "1", "mm", 2, 5.350481, 4.773131, 0.613435, 6, 6.7854, 6, 5e-5},
    {"UN external 1/2-13", "EXTERNAL", "UN", 12.7, "13", "tpi", 1, 11.430940, 10.302886, 1.198557, 12.7, 3.1142, 12.7, 5e-5},
    {"UN internal 1/4-20", "INTERNAL", "UN", 6.35, "20", "tpi", 1, 5.525111, 4.975185, 0.733235, 6.441654, 4.1847, 6.35, 5e-5},
    {"BSW external 1-8", "EXTERNAL", "BSW", 25.4, "8", "tpi", 1, 23.366961, 21.333921, 2.033039, 25.4, kNo, 25.4, 5e-7},
    {"BSW internal 1-8", "INTERNAL", "BSW", 25.4, "8", "tpi", 1, 23.366961, 21.333921, 2.033039, 25.4, kNo, 25.4, 5e-7},
    {"BSW 1/2-12", "EXTERNAL", "BSW", 12.7, "12", "tpi", 1, 11.344640, 9.989281, 1.355360, 12.7, 3.3988, 12.7, 5e-5},
    {"NPS internal 1/2-14", "INTERNAL", "NPS", 21.336, "14", "tpi", 1, 19.884525, 18.538279, 1.436356, 21.410990, 1.6636, 21.336, 5e-5},
    {"NPS external 1/2-14", "EXTERNAL", "NPS", 21.336, "14", "tpi", 1, 19.884526, 18.463289, 1.436355, kNo, 1.663570, 21.336, 5e-6},
    {"UNJ external 1/2-20", "EXTERNAL", "UNJ", 12.7, "20", "tpi", 1, 11.875111, 11.233530, 0.733235, kNo, 1.9497, 12.7, 5e-5},
    {"UNJ internal 1/2-20", "INTERNAL", "UNJ", 12.7, "20", "tpi", 1, 11.875111, 11.462666, 0.664494, 12.791654, 1.949715, 12.7, 5e-6},
    {"MJ external 10x1.5", "EXTERNAL", "MJ", 10, "1.5", "mm", 1, 9.02572, 8.26795, 0.866025, kNo, 3.0282, 10, 5e-5},
    {"MJ internal 10x1.5", "INTERNAL", "MJ", 10, "1.5", "mm", 1, 9.02572, 8.53858, 0.784837, 10.108253, 3.028151, 10, 5e-6},
    {"RD external 40x1/6", "EXTERNAL", "RD", 40, "6", "tpi", 1, 37.883333, 35.766667, 2.116667, 40.423333, 2.0372, 40, 5e-5},
    {"RD internal 40x1/6", "INTERNAL", "RD", 40, "6", "tpi", 1, 37.883333, 36.19, 2.116667, 40.423333, 2.0372, 40, 5e-5},
    {"RD20400 external 40x4", "EXTERNAL", "RD20400", 40, "4", "mm", 1, 38, 35.6, 2.2, kNo, kNo, 40, 1e-9},
    {"RD20400 internal 40x4", "INTERNAL", "RD20400", 40, "4", "mm", 1, 38, 36.0, 2.2, 40.4, kNo, 40, 1e-9},
    {"SAGE internal 40x7", "INTERNAL", "SAGE", 40, "7", "mm", 1, 35.590238, 29.5, 5.25, kNo, 3.5824, 40, 5e-5},
    {"SAGE external 40x7", "EXTERNAL", "SAGE", 40, "7", "mm", 1, 34.75, 27.85122, 6.07439, kNo, 3.6688, 40, 5e-5},
    {"SAGE internal 40x4", "INTERNAL", "SAGE", 40, "4", "mm", 1, 37.63516, 34, 3, kNo, kNo, 40, 5e-6},
    {"TR external 20x4", "EXTERNAL", "TR", 20, "4", "mm", 1, 18, 15.5, 2.25, 20.5, kNo, 20, 1e-9},
    {"TR external 24x5", "EXTERNAL", "TR", 24, "5", "mm", 1, 21.5, 18.5, 2.75, 24.5, kNo, 24, 1e-9},
    {"TR external 40x7", "EXTERNAL", "TR", 40, "7", "mm", 1, 36.5, 32, 4, 41, 3.4933, 40, 5e-5},
    {"TR internal 40x7", "INTERNAL", "TR", 40, "7", "mm", 1, 36.5, 33, 4, 41, 3.4933, 41, 5e-5},
    {"TR internal 11x3 (+0.1)", "INTERNAL", "TR", 11, "3", "mm", 1, 9.5, 8.1, 1.75, 11.5, kNo, 11.5, 1e-9},
    {"TR internal 12x3", "INTERNAL", "TR", 12, "3", "mm", 1, 10.5, 9, 1.75, 12.5, kNo, 12.5, 1e-9},
    {"TR external 1.5 pitch", "EXTERNAL", "TR", 10, "1.5", "mm", 1, 9.25, 8.2, 0.9, 10.3, kNo, 10, 1e-9},
    {"TR external 14 pitch", "EXTERNAL", "TR", 100, "14", "mm", 1, 93, 84, 8, 102, kNo, 100, 1e-9},
    {"TR between bands", "EXTERNAL", "TR", 10, "1.9999995", "mm", 1, 9.00000025, 8.0000005, 0.99999975, 10, kNo, 10, 1e-9},
    {"ACME external 1-10", "EXTERNAL", "ACME", 25.4, "10", "tpi", 1, 23.9776, 22.352, 1.524, 25.908, kNo, 25.4, 5e-5},
    {"ACME external 1-5", "EXTERNAL", "ACME", 25.4, "5", "tpi", 1, 22.7076, 19.812, 2.794, 25.908, 4.0732, 25.4, 5e-5},
    {"ACME internal 1-5", "INTERNAL", "ACME", 25.4, "5", "tpi", 1, 22.86, 20.32, 2.794, 25.908, 4.0461, 25.4, 5e-5},
    {"ACME pitch 2.539999", "EXTERNAL", "ACME", 25.4, "2.539999", "mm", 1, kNo, 25.4 - 2.539999 - 0.254, kNo, 25.654, kNo, 25.4, 1e-9},
    {"STACME external 1-10", "EXTERNAL", "STACME", 25.4, "10", "tpi", 1, 24.4348, 23.368, 1.016, 25.908, kNo, 25.4, 5e-5},
    {"STACME external 2-4", "EXTERNAL", "STACME", 50.8, "4", "tpi", 1, 48.607632, 46.482, 2.159, 51.308, 2.3812, 50.8, 5e-5},
    {"STACME internal 2-4", "INTERNAL", "STACME", 50.8, "4", "tpi", 1, 48.895, 46.99, 2.159, 51.308, 2.3672, 50.8, 5e-5},
    {"ABUT external 2-8", "EXTERNAL", "ABUT", 50.8, "8", "tpi", 1, 48.748758, 46.445550, 2.104104, kNo, kNo, 50.653758, 5e-6},
    {"ABUT internal 2-8", "INTERNAL", "ABUT", 50.8, "8", "tpi", 1, 48.895, 46.99, 2.104104, kNo, kNo, 51.1982085, 5e-7},
};

} // namespace

TEST_F(ParallelThreads, WorkedValues)
{
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        ThreadIn in;
        in.tei = k.tei;
        in.standard = k.standard;
        in.major = k.major;
        in.pitch = k.pitch;
        in.unit = k.unit;
        in.starts = k.starts;
        // Must be nonzero, so that the last check can tell an untouched length from one that was
        // reset.
        in.length = 30;
        // A new calculator for each row, because an adjusted major diameter left by the row before
        // could otherwise hide a branch that fails to set it.
        clsCalculator c;
        const ThreadOut o = Calc(c, in);
        auto check = [&](const char* what, double expected, double actual) {
            // The guard is needed because a comparison with NaN fails, so an unchecked column
            // would be reported as an error.
            if (!std::isnan(expected)) {
                EXPECT_NEAR(actual, expected, k.tolerance) << what;
            }
        };
        check("effective", k.eff, o.eff);
        check("minor", k.minor, o.minor);
        check("profile", k.profile, o.profile);
        check("adjusted major", k.adj, o.adj);
        check("helix", k.helix, o.helix);
        check("nominal after the call", k.majorAfter, o.majorAfter);
        // A parallel thread has no taper ends, and pre-drills to its minor diameter.
        EXPECT_EQ(o.predrill, o.minor);
        // The end diameters and the proposed length belong to tapered threads. Exact zeros are
        // expected here, not merely small values.
        EXPECT_EQ(o.majorLarge, 0);
        EXPECT_EQ(o.majorSmall, 0);
        EXPECT_EQ(o.effSmall, 0);
        EXPECT_EQ(o.calcLength, 0);
        EXPECT_EQ(o.lengthAfter, 30);
    }
}

// The adjusted major diameter is state of the calculator: a branch that does not set it hands out
// the value of the thread before. The test seeds it with an ISO internal thread and then runs such
// branches on the same object.
TEST_F(ParallelThreads, BranchesWithoutAnAdjustedMajorKeepThePreviousOne)
{
    ThreadIn in;
    in.tei = "INTERNAL";
    in.major = 10;
    in.pitch = "1.5";
    ASSERT_NEAR(Calc(calc, in).adj, 10.1083, 5e-5);
    // Taken from a second identical call so that the loop can compare for exact equality instead
    // of within the rounding of 10.1083.
    const double previous = Calc(calc, in).adj;

    const struct {
        const char* tei;
        const char* standard;
    } cases[] = {{"EXTERNAL", "NPS"},  {"EXTERNAL", "UNJ"},  {"EXTERNAL", "MJ"},   {"EXTERNAL", "RD20400"},
                 {"EXTERNAL", "SAGE"}, {"INTERNAL", "SAGE"}, {"EXTERNAL", "BBUT"}, {"INTERNAL", "BBUT"},
                 {"EXTERNAL", "ABUT"}, {"INTERNAL", "ABUT"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.tei) + " " + k.standard);
        in.tei = k.tei;
        in.standard = k.standard;
        // One size serves all the standards in the list: 2 inches at 8 threads per inch, so P =
        // 3.175 mm.
        in.major = 50.8;
        in.pitch = "8";
        in.unit = "tpi";
        const ThreadOut o = Calc(calc, in);
        // Shows that the standard was recognised and calculated. Without it an unknown key would
        // also leave the adjusted diameter alone and the test would pass for the wrong reason.
        ASSERT_GT(o.eff, 0);
        EXPECT_EQ(o.adj, previous);
    }
}

// The two sides differ by a fixed allowance that is looked up by threads per inch. For 8 it is
// 0.0055 inch, or 0.0055 x 25.4 = 0.1397 mm, taken off both the effective and the minor diameter
// of the external thread; the profile height is the same on both sides.
TEST_F(ParallelThreads, BBUTExternalIsReducedByTheAllowance)
{
    ThreadIn in;
    in.standard = "BBUT";
    in.major = 50.8;
    in.pitch = "8";
    in.unit = "tpi";
    const ThreadOut ext = Calc(calc, in);
    in.tei = "INTERNAL";
    const ThreadOut inner = Calc(calc, in);
    EXPECT_NEAR(inner.eff - ext.eff, 0.1397, 1e-12);
    EXPECT_NEAR(inner.minor - ext.minor, 0.1397, 1e-12);
    EXPECT_DOUBLE_EQ(ext.profile, inner.profile);
    EXPECT_NEAR(inner.profile, 0.50586 * 3.175, 1e-12);
    // Gives 50.8 - 1.27 = 49.53 for the internal thread, and therefore 49.3903 for the external
    // one.
    EXPECT_NEAR(inner.eff, 50.8 - 0.4 * 3.175, 1e-12);
    // Unlike ABUT, this standard leaves the caller's nominal diameter alone on both sides.
    EXPECT_EQ(ext.majorAfter, 50.8);
    EXPECT_EQ(inner.majorAfter, 50.8);

    // 7 threads per inch has no allowance.
    in.pitch = "7";
    in.tei = "EXTERNAL";
    const ThreadOut ext7 = Calc(calc, in);
    in.tei = "INTERNAL";
    const ThreadOut int7 = Calc(calc, in);
    EXPECT_DOUBLE_EQ(ext7.eff, int7.eff);
}

// For these families the diameters come from catalogue rows found by designation, side and pitch,
// not from a formula on the major diameter. The log shows what each query was given, so a changed
// key format is caught even if the row is still found.
TEST_F(ParallelThreads, CatalogueFamiliesReadTheirRowsWithTheirSideValue)
{
    ThreadIn in;
    in.standard = "BSP";
    in.nts = "G 1/2";
    in.pitch = "14";
    in.unit = "tpi";
    in.tei = "INTERNAL";
    ThreadOut o = Calc(calc, in);
    EXPECT_NEAR(o.eff, 19.793, 1e-12);
    EXPECT_NEAR(o.minor, 18.631, 1e-12);
    EXPECT_NEAR(o.profile, 1.162, 1e-12);
    EXPECT_NEAR(o.adj, 20.955, 1e-12);
    EXPECT_NEAR(o.predrill, 18.631, 1e-12);
    // BSP sends the language text; the four reads run in the order E, M, h, A.
    ASSERT_GE(QueryLog().size(), 4);
    // The pitch was entered as 14 but is sent as 14.0. The exact text matters to this check, while
    // the three that follow compare only the start of the entry.
    EXPECT_EQ(QueryLog()[0], "GetEffectiveDiameter|BSP|INTERNAL|14.0");
    EXPECT_TRUE(QueryLog()[1].startsWith("GetMinorDiameter|BSP|INTERNAL"));
    EXPECT_TRUE(QueryLog()[2].startsWith("GetProfileHight|BSP|INTERNAL"));
    EXPECT_TRUE(QueryLog()[3].startsWith("GetNominalDiameter|BSP|INTERNAL"));

    in.tei = "EXTERNAL";
    o = Calc(calc, in);
    // The helix is still computed, from the effective diameter read: P = 25.4 / 14 = 1.814286, and
    // atan(1.814286 / (pi x 19.793)) = 1.6713 degrees.
    EXPECT_NEAR(o.helix, 1.6713, 5e-5);

    // Cleared so that entry 0 below is the first PG query and not one left by BSP.
    ClearQueryLog();
    in.standard = "PG";
    in.nts = "Pg 16";
    in.pitch = "1.41";
    in.unit = "mm";
    in.tei = "INTERNAL";
    o = Calc(calc, in);
    EXPECT_NEAR(o.adj, 22.5, 1e-12);
    EXPECT_NEAR(o.eff, 21.83, 1e-12);
    EXPECT_NEAR(o.minor, 21.16, 1e-12);
    EXPECT_NEAR(o.profile, 0.67, 1e-12);
    ASSERT_FALSE(QueryLog().isEmpty());
    EXPECT_TRUE(QueryLog()[0].startsWith("GetEffectiveDiameter|PG|I|"));

    in.tei = "EXTERNAL";
    o = Calc(calc, in);
    EXPECT_NEAR(o.helix, 1.1778, 5e-5);

    // A designation the catalogue does not know reads as zeros.
    in.nts = "Pg 99";
    // With an effective diameter of 0 the helix has no circumference to divide by, and it has to
    // come out as 0 too.
    o = Calc(calc, in);
    EXPECT_EQ(o.eff, 0);
    EXPECT_EQ(o.minor, 0);
    EXPECT_EQ(o.helix, 0);
}

// An empty text and a text that is no number count as pitch 0, just like 0 itself. The outputs are
// cleared, the catalogue is not queried, and the adjusted major diameter survives from the thread
// before.
TEST_F(ParallelThreads, PitchZeroComputesNothingAndAsksNothing)
{
    ThreadIn in;
    in.tei = "INTERNAL";
    in.major = 10;
    in.pitch = "1.5";
    const ThreadOut first = Calc(calc, in);
    ASSERT_NEAR(first.adj, 10.1083, 5e-5);

    // Emptied after the seeding call, so the check after the loop covers only the calls with pitch
    // 0.
    ClearQueryLog();
    for (const char* pitch : {"0", "", "abc"}) {
        SCOPED_TRACE(pitch);
        in.pitch = pitch;
        // A typed length normally makes the small end follow from the large end; with pitch 0 the
        // ends must stay 0 even so.
        in.typed = true;
        const ThreadOut o = Calc(calc, in, 99);
        EXPECT_EQ(o.eff, 0);
        EXPECT_EQ(o.minor, 0);
        EXPECT_EQ(o.profile, 0);
        EXPECT_EQ(o.predrill, 0);
        EXPECT_EQ(o.helix, 0);
        EXPECT_EQ(o.majorLarge, 0);
        EXPECT_EQ(o.effSmall, 0);
        // The adjusted major diameter is not reset and keeps the previous thread's value.
        EXPECT_NEAR(o.adj, 10.1083, 5e-5);
        // The remembered pitch is overwritten with 0, so a later pass count cannot use the 1.5 of
        // the seeding call.
        EXPECT_EQ(calc.PitchMm(), 0);
    }
    EXPECT_TRUE(QueryLog().isEmpty()) << QueryLog().join(", ").toStdString();

    // A unit outside the three keywords converts to 0 as well.
    in.pitch = "1.5";
    in.unit = "Inch";
    EXPECT_EQ(Calc(calc, in).eff, 0);
}

// Standard and side are matched by exact, case-sensitive text. An unmatched pair is no error: it
// yields zeros and leaves the nominal diameter as given.
TEST_F(ParallelThreads, ExactKeysAndSidesOnly)
{
    struct Case {
        const char* tei;
        const char* standard;
    } cases[] = {{"EXTERNAL", "iso"}, {"EXTERNAL", "Iso"}, {"EXTERNAL", "XYZ"}, {"EXTERNAL", ""},
                 {"external", "ISO"}, {"Internal", "ISO"}, {"", "ISO"},          {"E", "ISO"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.tei) + "/" + k.standard);
        // With a new calculator the adjusted major diameter has no earlier value to keep, which is
        // why 0 can be expected for it below.
        clsCalculator c;
        ThreadIn in;
        in.tei = k.tei;
        in.standard = k.standard;
        in.major = 10;
        in.pitch = "1.5";
        const ThreadOut o = Calc(c, in, 7);
        EXPECT_EQ(o.eff, 0);
        EXPECT_EQ(o.minor, 0);
        EXPECT_EQ(o.profile, 0);
        EXPECT_EQ(o.helix, 0);
        EXPECT_EQ(o.predrill, 0);
        EXPECT_EQ(o.adj, 0);
        EXPECT_EQ(o.majorAfter, 10);
        // The pitch is still kept for the pass count.
        EXPECT_EQ(c.PitchMm(), 1.5);
    }
}

TEST_F(ParallelThreads, StartsAndNegativeResultsBecomeZero)
{
    ThreadIn in;
    in.tei = "INTERNAL";
    in.major = 10;
    in.pitch = "1.5";
    // The casts give the list the type of the starts field. Zero starts means a lead of 0 and so
    // an angle of 0; negative starts would give a negative angle, which is cut to 0.
    for (int16_t starts : {int16_t(0), int16_t(-1), int16_t(-3)}) {
        in.starts = starts;
        EXPECT_EQ(Calc(calc, in).helix, 0) << starts;
    }

    // A diameter smaller than the thread depth: the negative values come out as 0.
    in.tei = "EXTERNAL";
    in.starts = 1;
    // With P = 1.5 the formulas give 0.5 - 0.974279 = -0.474279 for the effective and 0.5 -
    // 1.840304 = -1.340304 for the minor diameter.
    in.major = 0.5;
    const ThreadOut o = Calc(calc, in);
    EXPECT_EQ(o.eff, 0);
    EXPECT_EQ(o.minor, 0);
    EXPECT_EQ(o.predrill, 0);
    EXPECT_EQ(o.helix, 0); // from a negative effective diameter
    // The profile height depends on the pitch alone, so it keeps its normal value while the
    // diameters are cut to 0.
    EXPECT_NEAR(o.profile, 0.920152, 5e-7);
    EXPECT_EQ(o.adj, 0.5);

    // A zero diameter with a formula that has no root: zeros, no error.
    in.standard = "ACME";
    in.tei = "INTERNAL";
    in.major = 0;
    const ThreadOut acme = Calc(calc, in);
    EXPECT_EQ(acme.eff, 0);
    EXPECT_EQ(acme.minor, 0);
    EXPECT_GT(acme.profile, 0);
}

// Sizes beyond the arithmetic's range give 0, never an infinity, for every family and side.
TEST_F(ParallelThreads, ResultsTooLargeForTheArithmeticBecomeZero)
{
    // Only side and standard are used from the table; its sizes and expected values play no part
    // here.
    for (const ParallelCase& k : kCases) {
        // 1.7e308 is close to the largest double, about 1.797e308, so adding a pitch of similar
        // size or doubling it overflows. The 10 and the 1.5 pair one ordinary value with an
        // extreme one.
        for (double major : {1.7e308, 1e300, 10.0}) {
            for (const char* pitch : {"1.7e308", "1e300", "1.5"}) {
                SCOPED_TRACE(std::string(k.name) + " major " + std::to_string(major) + " pitch " + pitch);
                ThreadIn in;
                in.tei = k.tei;
                in.standard = k.standard;
                in.major = major;
                in.pitch = pitch;
                in.unit = "mm";
                ThreadOut o;
                try {
                    o = Calc(calc, in);
                } catch (const VbError&) {
                    continue; // a root of a negative number: reported, nothing written
                }
                for (double v : {o.minor, o.eff, o.profile, o.predrill, o.helix, o.adj, o.minorLarge, o.effLarge,
                                 o.majorLarge, o.minorSmall, o.effSmall, o.majorSmall}) {
                    // A NaN would fail here as well. Because calc is reused, a bad adjusted
                    // diameter kept from one thread would also show up in a later one.
                    EXPECT_TRUE(std::isfinite(v));
                    EXPECT_GE(v, 0);
                }
            }
        }
    }
}

// Checks that the error comes before any output is assigned, so a caller that catches it still
// holds its old values.
TEST_F(ParallelThreads, RootOfANegativeNumberIsAnErrorThatWritesNoOutput)
{
    struct Case {
        const char* name;
        const char* tei;
        const char* standard;
        double major;
        const char* pitch;
    } cases[] = {
        {"ACME external, negative diameter", "EXTERNAL", "ACME", -5, "4"},
        {"STACME external, negative diameter", "EXTERNAL", "STACME", -5, "4"},
        {"SAGE internal, negative pitch", "INTERNAL", "SAGE", 40, "-4"},
        {"ABUT external, negative diameter", "EXTERNAL", "ABUT", -50.8, "8"},
        {"ABUT external, negative pitch", "EXTERNAL", "ABUT", 50.8, "-3"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ThreadIn in;
        in.tei = k.tei;
        in.standard = k.standard;
        in.major = k.major;
        in.pitch = k.pitch;
        // Comparing with a QString compares the text; two plain char pointers would compare
        // addresses. Only the ABUT row with pitch 8 is in threads per inch, the others are in
        // millimetres.
        in.unit = k.standard == QStringLiteral("ABUT") && QString(k.pitch) == "8" ? "tpi" : "mm";

        // The method is called directly with local variables because a helper that throws returns
        // no result, and the outputs have to be inspected after the error.
        bool typed = false;
        double length = 20, major = k.major;
        QString tei = k.tei, standard = k.standard, nts, pitch = k.pitch, unit = in.unit;
        int16_t starts = 1;
        double out[13];
        // 42 is a marker that none of the checks expects from a calculation, so an output that was
        // cleared to 0 before the error is noticed too.
        std::fill(std::begin(out), std::end(out), 42.0);
        try {
            calc.CalcDiameters(typed, length, tei, standard, nts, major, pitch, unit, starts, out[0], out[1],
                               out[2], out[3], out[4], out[5], out[6], out[7], out[8], out[9], out[10], out[11],
                               out[12]);
            // Reached only when the call returns normally. It records the failure without
            // throwing, so the checks below still run.
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), kVbErrInvalidCall);
        }
        for (double v : out)
            EXPECT_EQ(v, 42.0);
        EXPECT_EQ(major, k.major); // ABUT writes the reduced diameter only after the allowance
    }

    // The same standards with sound inputs work again afterwards.
    ThreadIn in;
    // Uses the same calculator that has just failed five times, to show that an error leaves no
    // state behind that spoils the next thread.
    in.standard = "ACME";
    in.major = 25.4;
    in.pitch = "5";
    in.unit = "tpi";
    EXPECT_NEAR(Calc(calc, in).eff, 22.7076, 5e-5);
}

// CalculateNumberOfPasses has no pitch parameter and relies on the thread calculated last, so
// CalcDiameters has to run first. For this formula x is twice the pitch, 2 x 3.175 = 6.35, and the
// result 16.99 becomes 17.
TEST_F(ParallelThreads, KeepsPitchAndMinorForLaterCalls)
{
    ThreadIn in;
    in.major = 20;
    in.pitch = "8";
    in.unit = "tpi";
    Calc(calc, in);
    EXPECT_DOUBLE_EQ(calc.PitchMm(), 3.175);
    // x = 6.35: 0.0301 x^2 + 1.8236 x + 4.1988 = 16.99
    EXPECT_EQ(calc.CalculateNumberOfPasses("Regular"), 17);

    // A pitch of 0 is remembered like any other, so the pass count follows it and does not stay at
    // 17.
    in.pitch = "0";
    Calc(calc, in);
    EXPECT_EQ(calc.PitchMm(), 0);
    EXPECT_EQ(calc.CalculateNumberOfPasses("Regular"), 5);
}

// Each band includes both of its limits, and the upper limit stops just short of the next band. A
// pitch in the gap, such as 1.9999995, gets no clearance at all; the row "TR between bands" shows
// the effect on a whole thread.
TEST(Allowances, ClearanceBandsAreInclusiveAsWritten)
{
    clsCalculator c;
    CalculatorProbe probe(c);
    const struct {
        double P, ac;
    } tr[] = {{-1, 0},          {0, 0},     {1e-9, 0.15},     {1.5, 0.15},        {1.999999, 0.15},
              {1.9999995, 0},   {2, 0.25},  {5.999999, 0.25}, {5.9999995, 0},     {6, 0.5},
              {13.999999, 0.5}, {13.9999995, 0}, {14, 1.0},    {40, 1.0}};
    for (const auto& k : tr)
        EXPECT_EQ(probe.TRClearance(k.P), k.ac) << k.P;

    // Here zero and negative pitches fall in the lower band instead of giving 0. Ten threads per
    // inch is exactly 2.54 and belongs to the upper band, which turns 25.4 into an adjusted
    // 25.908.
    const struct {
        double P, c;
    } acme[] = {{-1, 0.254}, {0, 0.254}, {2.539999, 0.254}, {2.5399995, 0}, {2.54, 0.508}, {10, 0.508}};
    for (const auto& k : acme)
        EXPECT_EQ(probe.ACMEClearance(k.P), k.c) << k.P;
}

// The lookup works on the pitch text. Spaces around the number are accepted, a fraction is dropped
// so that 8.9 counts as 8, and a number without an entry, such as 7, gives 0.
TEST(Allowances, BBUTAllowanceByThreadsPerInch)
{
    clsCalculator c;
    CalculatorProbe probe(c);
    const struct {
        const char* pitch;
        double inches;
    } cases[] = {{"4", 0.0078}, {"6", 0.0061}, {"8", 0.0055}, {"10", 0.0051}, {"12", 0.0047}, {"16", 0.0043},
                 {"20", 0.0040}, {"8.9", 0.0055}, {" 8 ", 0.0055}, {"7", 0},     {"0", 0},        {"-8", 0},
                 {"abc", 0},     {"", 0},         {"99999", 0}, {"1E10", 0}};
    // The table lists inches while the function answers in millimetres, hence the factor 25.4.
    for (const auto& k : cases)
        EXPECT_NEAR(probe.BBUTAllowance(k.pitch), k.inches * 25.4, 1e-12) << k.pitch;
}

TEST(Allowances, ABUTAllowance)
{
    clsCalculator c;
    CalculatorProbe probe(c);
    // This is the amount by which ABUT external 2-8 in kCases reduces its nominal diameter.
    EXPECT_NEAR(probe.ABUTAllowance(3.175, 50.8), 0.146242, 5e-7);
    EXPECT_NEAR(probe.ABUTAllowance(0, 0), 0, 1e-15);
    // A negative diameter or pitch leaves a root without a real value; CalcDiameters passes this
    // error on to its caller.
    EXPECT_THROW(probe.ABUTAllowance(3.175, -1), VbError);
    EXPECT_THROW(probe.ABUTAllowance(-3.175, 50.8), VbError);
}
