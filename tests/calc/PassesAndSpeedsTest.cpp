// Pass depths, number of passes, speeds, machining time, partial-profile depth and the decimals of
// a number.
#include "CalcFixture.h"

#include "core/modHelpers.h"

#include <cmath>
#include <numeric>

using namespace calctest;

namespace {

// Checks the calculations that follow the thread geometry: splitting the profile height into
// passes, proposing a pass count, converting speeds, estimating machining time and finding the
// depth for a partial-profile insert. The pass depths, speeds and times depend only on their
// arguments, so those tests need no thread calculated first. The pass count and the external
// partial-profile depth use what the last CalcDiameters call left in the calculator, so Calc has
// to run before them with the matching thread. The decimal separator is a setting outside the
// calculator, and tests that change it must put it back.
enum class Strategy { ConstDepth, ConstVolume, ModVolume };

// Gives the three methods one signature. start is a copy that serves as the array before the call
// and is returned as the array after it; if the method throws, that copy is lost. The expected
// depths contain no major diameter, so a fixed 20 is enough.
std::vector<double> Depths(clsCalculator& c, Strategy s, int32_t n, double h, std::vector<double> start = {})
{
    double major = 20;
    switch (s) {
    case Strategy::ConstDepth: c.CalculateDepthsConstDepth(n, h, start); break;
    case Strategy::ConstVolume: c.CalculateDepthsConstVolume(n, major, h, start); break;
    case Strategy::ModVolume: c.CalculateDepthsModifiedVolume(n, major, h, start); break;
    }
    return start;
}

void ExpectDepths(const std::vector<double>& actual, const std::vector<double>& expected, double tol)
{
    // Stops this helper before the loop can index past the end of a shorter result. A tolerance of
    // 0 asks for exact equality.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tol) << "pass " << i;
}

} // namespace

// Constant volume reaches h x sqrt(i / n) after pass i: for 4 passes 0.5, 0.707107, 0.866025 and
// 1, whose differences are the listed depths. The modified rule reaches sqrt(0.3 / 3), sqrt(1 /
// 3), sqrt(2 / 3) and 1, so its first cut is shallower. Its divisor n - 1 would be 0 for a single
// pass.
TEST(PassDepths, WorkedValues)
{
    clsCalculator c;
    ExpectDepths(Depths(c, Strategy::ConstDepth, 4, 1), {0.25, 0.25, 0.25, 0.25}, 1e-15);
    ExpectDepths(Depths(c, Strategy::ConstVolume, 4, 1), {0.5, 0.207107, 0.158919, 0.133975}, 5e-7);
    ExpectDepths(Depths(c, Strategy::ModVolume, 4, 1), {0.316228, 0.261123, 0.239146, 0.183503}, 5e-7);
    ExpectDepths(Depths(c, Strategy::ModVolume, 2, 3), {0.547723 * 3, 0.452277 * 3}, 5e-6);
    ExpectDepths(Depths(c, Strategy::ConstVolume, 2, 3), {0.707107 * 3, 0.292893 * 3}, 5e-6);
}

TEST(PassDepths, SharedFrame)
{
    clsCalculator c;
    for (Strategy s : {Strategy::ConstDepth, Strategy::ConstVolume, Strategy::ModVolume}) {
        SCOPED_TRACE(static_cast<int>(s));
        // One pass takes the whole depth.
        ExpectDepths(Depths(c, s, 1, 1.3, {9, 9, 9}), {1.3}, 0);
        // Zero passes leave the array exactly as it was, not emptied.
        ExpectDepths(Depths(c, s, 0, 1.3, {9, 8, 7}), {9, 8, 7}, 0);
        // Depth 0: n zero depths.
        ExpectDepths(Depths(c, s, 5, 0), {0, 0, 0, 0, 0}, 0);
        // The depths add up to the total, and the old contents are discarded.
        for (int32_t n : {2, 3, 7, 30}) {
            // The array starts with 50 entries of 9, more than any n here, so leftovers would show
            // in the size or in the sum.
            const auto d = Depths(c, s, n, 1.7, std::vector<double>(50, 9.0));
            ASSERT_EQ(d.size(), static_cast<size_t>(n));
            EXPECT_NEAR(std::accumulate(d.begin(), d.end(), 0.0), 1.7, 1e-12) << n;
            for (double v : d)
                EXPECT_GT(v, 0);
        }
        // A negative count cannot size the array: an error, the old contents kept.
        std::vector<double> kept{4, 5};
        double major = 0;
        try {
            // Calls the methods directly because Depths works on a copy, which would not show
            // whether the caller's array survived the error.
            switch (s) {
            case Strategy::ConstDepth: c.CalculateDepthsConstDepth(-2, 1, kept); break;
            case Strategy::ConstVolume: c.CalculateDepthsConstVolume(-2, major, 1, kept); break;
            case Strategy::ModVolume: c.CalculateDepthsModifiedVolume(-2, major, 1, kept); break;
            }
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), kVbErrSubscript);
        }
        ExpectDepths(kept, {4, 5}, 0);
        // A depth that is not a finite number is an overflow, not a table of NaN.
        EXPECT_THROW(Depths(c, s, 3, std::nan("")), VbError);
        EXPECT_THROW(Depths(c, s, 3, INFINITY), VbError);
    }
}

// The area of a triangular groove grows with the square of its depth, so equal areas need depths
// that grow with the root. With h = 1.8 and 9 passes the total is 0.6 after pass 1, 1.2 after pass
// 4 and 1.8 after pass 9.
TEST(PassDepths, ConstantVolumeAccumulatesWithTheRootOfThePass)
{
    clsCalculator c;
    const auto d = Depths(c, Strategy::ConstVolume, 9, 1.8);
    double acc = 0;
    for (int i = 0; i < 9; ++i) {
        acc += d[i];
        EXPECT_NEAR(acc, 1.8 / 3 * std::sqrt(i + 1.0), 1e-12);
    }
}

TEST(NumberOfPasses, ByInsertTypeAndPitch)
{
    clsCalculator c;
    // No thread calculated yet: pitch 0.
    EXPECT_EQ(c.CalculateNumberOfPasses("Regular"), 5);
    EXPECT_EQ(c.CalculateNumberOfPasses("QPX"), 3);
    EXPECT_EQ(c.CalculateNumberOfPasses("M"), 5);
    for (const char* other : {"regular", "REGULAR", "qpx", "m", "", "Micro", " M"})
        EXPECT_EQ(c.CalculateNumberOfPasses(other), 1) << other;

    // This test has no fixture class, so it installs the texts and the catalogue itself before the
    // first Calc.
    UseEnglishTexts();
    UseFixtureCatalogue();
    const struct {
        const char* pitch;
        const char* type;
        int expected;
    } cases[] = {{"1.5", "Regular", 10}, {"1.5", "QPX", 7}, {"1.5", "M", 16}, {"20", "M", -58}};
    for (const auto& k : cases) {
        ThreadIn in;
        in.major = 100;
        in.pitch = k.pitch;
        // The result is ignored; the call is made for the pitch it leaves in the calculator.
        Calc(c, in);
        EXPECT_EQ(c.CalculateNumberOfPasses(k.type), k.expected) << k.pitch << " " << k.type;
    }

    // A proposal beyond 16 bits is an overflow error.
    ThreadIn in;
    in.major = 100000;
    // x = 1200 gives 0.0301 x 1440000 + 1.8236 x 1200 + 4.1988 = 45536.5, above the 16-bit limit
    // of 32767.
    in.pitch = "600";
    Calc(c, in);
    EXPECT_THROW(c.CalculateNumberOfPasses("Regular"), VbError);
}

TEST(Speeds, SpindleAndCuttingSpeed)
{
    clsCalculator c;
    EXPECT_DOUBLE_EQ(c.CalculateRPM(100, 20), 1591.5494309189548);
    EXPECT_EQ(c.CalculateRPM(100, 0), 0);
    EXPECT_NEAR(c.CalculateCuttingSpeed(1591.5494309189548, 20), 100, 1e-12);
    EXPECT_EQ(c.CalculateCuttingSpeed(1000, 0), 0);
}

TEST(MachiningTime, Cases)
{
    clsCalculator c;
    struct Case {
        const char* name;
        double speed, diameter;
        int32_t passes, starts;
        double pitch;
        const char* unit;
        double length;
        double expected;
        // The length is rounded in the caller's variable. Speed 0, no lead, pitch 0 or an unknown
        // unit end the method before that, so 40.5 stays; a speed of 0.4 gets as far as the
        // rounding and leaves 40.
        double lengthAfter;
    } cases[] = {
        {"worked example", 100, 20, 10, 1, 1.5, "mm", 40, 0.16759934787326294, 40},
        {"half down to even", 100, 20, 10, 1, 1.5, "mm", 40.5, 0.16759934787326294, 40},
        {"half up to even", 100, 20, 10, 1, 1.5, "mm", 41.5, 0.16759934787326294 * 42 / 40, 42},
        {"speed 0: nothing computed", 0, 20, 10, 1, 1.5, "mm", 40.5, 0, 40.5},
        {"speed rounds to 0", 0.4, 20, 10, 1, 1.5, "mm", 40.5, 0, 40},
        {"speed beyond 16 bits", 40000, 20, 10, 1, 1.5, "mm", 40, 0, 40},
        {"no lead", 100, 20, 10, 0, 1.5, "mm", 40.5, 0, 40.5},
        {"pitch 0", 100, 20, 10, 1, 0, "mm", 40.5, 0, 40.5},
        {"unknown unit", 100, 20, 10, 1, 1.5, "Inch", 40.5, 0, 40.5},
        {"length beyond 16 bits kept", 100, 20, 1, 1, 1.5, "mm", 40000.5,
         40000.5 / 1.5 * 0.06284975545247361 / 100, 40000.5},
        {"diameter too large for a turn", 100, 1e308, 10, 1, 1.5, "mm", 40, 0, 40},
        {"infinite diameter", 100, HUGE_VAL, 10, 1, 1.5, "mm", 40, 0, 40},
        {"path too long", 100, 1e300, 2000000000, 1, 1.5, "mm", 30000, 0, 30000},
    };
    // A copy, because the call changes k.length and needs a variable it can write to.
    for (auto k : cases) {
        SCOPED_TRACE(k.name);
        QString unit = k.unit;
        const double t = c.CalculateMachinningTime(k.speed, k.diameter, k.passes, k.starts, k.pitch, unit, k.length);
        EXPECT_NEAR(t, k.expected, 1e-15);
        EXPECT_EQ(k.length, k.lengthAfter);
    }
}

TEST(MachiningTime, PitchUnitsAndStarts)
{
    clsCalculator c;
    double speed = 100, diameter = 20, pitch = 8, length = 40;
    int32_t passes = 10, starts = 1;
    QString unit = "tpi";
    const double turn = std::sqrt(3.175 * 3.175 + std::pow(3.14159265358979 * 20, 2)) / 1000;
    EXPECT_NEAR(c.CalculateMachinningTime(speed, diameter, passes, starts, pitch, unit, length),
                40 / 3.175 * turn * 10 / 100, 1e-12);

    // Two starts: half the turns, each cut twice, on a steeper helix.
    starts = 2;
    pitch = 1.5;
    unit = "mm";
    // The lead is 2 x 1.5 = 3.0, so 40 / 3 = 13.333 turns are needed for each start, and the
    // factor 2 below counts both starts.
    const double turn2 = std::sqrt(3.0 * 3.0 + std::pow(3.14159265358979 * 20, 2)) / 1000;
    EXPECT_NEAR(c.CalculateMachinningTime(speed, diameter, passes, starts, pitch, unit, length),
                40 / 3.0 * turn2 * 10 * 2 / 100, 1e-12);
}

TEST(MachiningTime, SameResultWithADecimalComma)
{
    clsCalculator c;
    SetDecimalSeparatorForTesting(QStringLiteral(","));
    double speed = 100, diameter = 20, pitch = 1.5, length = 40;
    int32_t passes = 10, starts = 1;
    QString unit = "mm";
    const double t = c.CalculateMachinningTime(speed, diameter, passes, starts, pitch, unit, length);
    // Removes the override as soon as the result is known, so that later tests do not run with a
    // comma.
    SetDecimalSeparatorForTesting(std::nullopt);
    EXPECT_NEAR(t, 0.16759934787326294, 1e-15);
}

TEST(PartialProfile, Cases)
{
    UseEnglishTexts();
    UseFixtureCatalogue();
    clsCalculator c;
    // Height of the sharp 60 degree triangle for pitch 1.5: 1.5 x sqrt(3) / 2.
    const double H30_15 = 1.2990381056766596;

    // Internal threads do not need the last minor diameter.
    EXPECT_NEAR(c.CalculatePartialProfileHeight("INTERNAL", "ISO", 20, "1.5", "mm", 0.1), 0.75 * H30_15 - 0.1, 1e-12);
    EXPECT_NEAR(c.CalculatePartialProfileHeight("INTERNAL", "ISO", 20, "1.5", "mm", 0.1), 0.87428, 5e-6);
    EXPECT_NEAR(c.CalculatePartialProfileHeight("INTERNAL", "ISO", 20, "2.5", "mm", 0.2), 1.423798, 5e-7);

    // External after the thread's own calculation.
    ThreadIn in;
    in.major = 20;
    in.pitch = "1.5";
    // The external depth uses the minor diameter kept from this call, so the thread calculated
    // here has to match the arguments below.
    Calc(c, in);
    // The normal depth 0.920152 plus H / 6 = 0.216506 makes 1.136658, which is 0.875 H; less the
    // nose value 0.1 this leaves 1.036658.
    EXPECT_NEAR(c.CalculatePartialProfileHeight("EXTERNAL", "ISO", 20, "1.5", "mm", 0.1), 0.875 * H30_15 - 0.1, 1e-12);

    in.pitch = "2.5";
    Calc(c, in);
    EXPECT_NEAR(c.CalculatePartialProfileHeight("EXTERNAL", "ISO", 20, "2.5", "mm", 0.2), 1.694431, 5e-7);

    in.standard = "BSW";
    in.major = 12.7;
    in.pitch = "12";
    in.unit = "tpi";
    Calc(c, in);
    const double bsw = c.CalculatePartialProfileHeight("EXTERNAL", "BSW", 12.7, "12", "tpi", 0.2);
    // Here H = 2.033040, and 1.355360 + H / 6 = 1.694200, less 0.2.
    EXPECT_NEAR(bsw, 1.494200, 5e-7);
    // BSP uses the same 55 deg rule, and the same sin 30 deg for the nose.
    EXPECT_DOUBLE_EQ(c.CalculatePartialProfileHeight("EXTERNAL", "BSP", 12.7, "12", "tpi", 0.2), bsw);
    EXPECT_DOUBLE_EQ(c.CalculatePartialProfileHeight("INTERNAL", "BSW", 12.7, "12", "tpi", 0.2), bsw);

    // Anything else returns the previous result.
    EXPECT_DOUBLE_EQ(c.CalculatePartialProfileHeight("EXTERNAL", "TR", 40, "7", "mm", 0.2), bsw);
    EXPECT_DOUBLE_EQ(c.CalculatePartialProfileHeight("EXTERNAL", "iso", 20, "1.5", "mm", 0.2), bsw);
    EXPECT_DOUBLE_EQ(c.CalculatePartialProfileHeight("external", "ISO", 20, "1.5", "mm", 0.2), bsw);
    // A calculator without an earlier result has nothing to repeat, so an unsupported standard
    // gives 0.
    clsCalculator fresh;
    EXPECT_EQ(fresh.CalculatePartialProfileHeight("EXTERNAL", "TR", 40, "7", "mm", 0.2), 0);
    // CalcDiameters does not clear it.
    Calc(c, in);
    EXPECT_DOUBLE_EQ(c.PartialProfileHeight(), bsw);
}

TEST(DetermineDigits, InvariantText)
{
    clsCalculator c;
    const struct {
        double num;
        int digits;
    } cases[] = {{12.345, 3}, {7, 0}, {0.5, 1}, {-2.25, 2}, {0.000015, 5}, {0.00001, 0},
                 {0.0001, 4}, {1.5875, 4}, {0, 0}, {1e15, 0}, {123456.789, 3}};
    for (const char* sep : {".", ","}) {
        SetDecimalSeparatorForTesting(QString::fromLatin1(sep));
        for (const auto& k : cases)
            EXPECT_EQ(c.DetermineDigits(k.num), k.digits) << k.num << " with separator " << sep;
    }
    SetDecimalSeparatorForTesting(std::nullopt);
}
