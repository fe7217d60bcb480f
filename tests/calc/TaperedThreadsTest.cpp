// CalcDiameters for the tapered and oil-country standards, on a small catalogue holding the
// reference rows and rows that are unusable on purpose.
#include "CalcFixture.h"

#include "core/modHelpers.h"
#include "catalogue/modDatabase.h"

#include <cmath>

using namespace calctest;

namespace {

// Major, effective and minor diameter at the large and the small end.
struct Ends {
    double majL, effL, minL, majS, effS, minS;
};

void ExpectEnds(const ThreadOut& o, const Ends& e, double tol)
{
    EXPECT_NEAR(o.majorLarge, e.majL, tol) << "major large";
    EXPECT_NEAR(o.effLarge, e.effL, tol) << "effective large";
    EXPECT_NEAR(o.minorLarge, e.minL, tol) << "minor large";
    EXPECT_NEAR(o.majorSmall, e.majS, tol) << "major small";
    EXPECT_NEAR(o.effSmall, e.effS, tol) << "effective small";
    EXPECT_NEAR(o.minorSmall, e.minS, tol) << "minor small";
}

void ExpectAllZero(const ThreadOut& o)
{
    ExpectEnds(o, {0, 0, 0, 0, 0, 0}, 0);
    EXPECT_EQ(o.profile, 0);
    EXPECT_EQ(o.helix, 0);
    EXPECT_EQ(o.predrill, 0);
}

constexpr double kT075 = 0.03125; // tan of the half angle of IPF 0.75: the radius changes 0.75 / 24 per inch

class TaperedThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEnglishTexts();
        UseFixtureCatalogue();
        ClearQueryLog();
        calc.ApplicationThreadLength = [this] { return appLength; };
    }

    ThreadIn Thread(const char* standard, const char* tei, const char* nts, const char* pitch, const char* unit,
                    double length)
    {
        ThreadIn in;
        in.standard = standard;
        in.tei = tei;
        in.nts = nts;
        in.pitch = pitch;
        in.unit = unit;
        in.length = length;
        appLength = length;
        return in;
    }

    clsCalculator calc;
    double appLength = 0;
};

} // namespace

TEST_F(TaperedThreads, BSPTExternal)
{
    // R 1/2, gauge length 8.2, fitting allowance 5.0, thread length 13.2.
    ThreadOut o = Calc(calc, Thread("BSPT", "EXTERNAL", "R 1/2", "14", "tpi", 13.2));
    ExpectEnds(o, {21.266351, 20.104614, 18.942877, 20.444384, 19.282648, 18.120911}, 5e-7);
    EXPECT_NEAR(o.profile, 1.161737, 5e-7);
    EXPECT_NEAR(o.helix, 1.7155, 5e-5);
    EXPECT_NEAR(o.calcLength, 13.2, 1e-12);
    EXPECT_NEAR(o.predrill, 18.120911, 5e-7); // small-end minor of a tapered thread
    EXPECT_EQ(o.eff, 0);                      // no parallel effective or minor diameter
    EXPECT_EQ(o.minor, 0);
    // The query gets the side text and the pitch text as they are.
    ASSERT_FALSE(QueryLog().isEmpty());
    EXPECT_EQ(QueryLog()[0], "GetBSPTdata|BSPT|EXTERNAL|14");

    // No thread length: both ends at the gauge plane, and the standard length is proposed.
    o = Calc(calc, Thread("BSPT", "EXTERNAL", "R 1/2", "14", "tpi", 0));
    ExpectEnds(o, {20.955, 19.793263, 18.631526, 20.955, 19.793263, 18.631526}, 5e-7);
    EXPECT_NEAR(o.helix, 1.6712, 5e-5);
    EXPECT_NEAR(o.calcLength, 13.2, 1e-12);
}

TEST_F(TaperedThreads, BSPTInternal)
{
    ThreadOut o = Calc(calc, Thread("BSPT", "INTERNAL", "R 1/2", "14", "tpi", 13.2));
    ExpectEnds(o, {20.955, 19.793263, 18.631526, 20.133034, 18.971297, 17.809560}, 5e-7);
    EXPECT_NEAR(o.profile, 1.161737, 5e-7);
    EXPECT_NEAR(o.helix, 1.7436, 5e-5);
    EXPECT_NEAR(o.predrill, 17.809560, 5e-7);
    EXPECT_NEAR(o.calcLength, 13.2, 1e-12);

    // Shorter than gauge length + allowance: the proposal stays 13.2, the small end uses 10.
    o = Calc(calc, Thread("BSPT", "INTERNAL", "R 1/2", "14", "tpi", 10), 0, 0);
    EXPECT_NEAR(o.calcLength, 13.2, 1e-12);
    EXPECT_NEAR(o.majorSmall, 20.955 - 2 * 10 * 0.031135093204076897, 1e-9);
}

TEST_F(TaperedThreads, NPTExternalAndInternal)
{
    ThreadOut o = Calc(calc, Thread("NPT", "EXTERNAL", "1/2-14 NPT", "14", "tpi", 13.556));
    ExpectEnds(o, {21.5597, 20.1083, 18.6568, 20.7156, 19.2641, 17.8127}, 5e-5);
    EXPECT_NEAR(o.profile, 1.4514, 5e-5);
    EXPECT_NEAR(o.helix, 1.7171, 5e-5);
    EXPECT_NEAR(o.calcLength, 13.556, 1e-12);

    // No length: equal ends, and the caller's length proposal is left alone.
    o = Calc(calc, Thread("NPT", "EXTERNAL", "1/2-14 NPT", "14", "tpi", 0), 0, 7);
    ExpectEnds(o, {20.7156, 19.2641, 17.8127, 20.7156, 19.2641, 17.8127}, 5e-5);
    EXPECT_NEAR(o.helix, 1.7171, 5e-5);
    EXPECT_EQ(o.calcLength, 7);

    o = Calc(calc, Thread("NPT", "INTERNAL", "1/2-14 NPT", "14", "tpi", 13.5712));
    ExpectEnds(o, {21.2217, 19.7703, 18.3188, 20.3766, 18.9252, 17.4737}, 5e-5);
    EXPECT_NEAR(o.helix, 1.7478, 5e-5);
    EXPECT_NEAR(o.predrill, 17.4737, 5e-5);

    // NPTF uses the same procedure.
    const ThreadOut f = Calc(calc, Thread("NPTF", "INTERNAL", "1/2-14 NPT", "14", "tpi", 13.5712));
    EXPECT_EQ(f.majorLarge, o.majorLarge);
}

TEST_F(TaperedThreads, UnusablePipeRowsWriteNothing)
{
    const struct {
        const char* standard;
        const char* nts;
    } cases[] = {{"BSPT", "NO FIT"}, {"BSPT", "NULL DO"}, {"BSPT", "no such row"},
                 {"NPT", "ZERO L3"}, {"NPT", "NULL HP"},  {"NPT", "no such row"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.standard) + " " + k.nts);
        const ThreadOut o = Calc(calc, Thread(k.standard, "EXTERNAL", k.nts, "14", "tpi", 20), 0, 5);
        ExpectAllZero(o);
        EXPECT_EQ(o.calcLength, 5);
    }
}

TEST_F(TaperedThreads, API)
{
    // C = 5.0417 in at 2 in/ft: the pitch diameter is 0.625/6 in larger at the large end and 0.75 in
    // smaller over LPC 4.5 in, so 111.6550 at the small end (halving atan(IPF/12) gave 111.7674).
    ThreadOut o = Calc(calc, Thread("API", "EXTERNAL", "NC50 (V-0.038R)", "4", "tpi", 114.3));
    ExpectEnds(o, {133.3319, 130.7050, 127.1489, 114.2819, 111.6550, 108.0989}, 5e-5);
    EXPECT_NEAR(o.profile, 3.0915, 5e-5);
    EXPECT_NEAR(o.helix, 1.0371, 5e-5);
    EXPECT_EQ(o.calcLength, 0);

    o = Calc(calc, Thread("API", "INTERNAL", "NC50 (V-0.038R)", "4", "tpi", 120));
    ExpectEnds(o, {134.261145, 130.705013, 128.078097, 114.261145, 110.705013, 108.078097}, 5e-6);
    EXPECT_NEAR(o.helix, 1.045998, 5e-6);
    EXPECT_NEAR(o.predrill, 108.078097, 5e-6);

    // IPF 0.75: a typed length puts the small end 2 x length x 0.75 / 24 below the large.
    ThreadIn in = Thread("API", "EXTERNAL", "IPF 0.75", "4", "tpi", 50);
    in.typed = true;
    o = Calc(calc, in);
    EXPECT_NEAR(o.majorLarge - o.majorSmall, 2 * 50 * kT075, 1e-12);
    EXPECT_NEAR(o.effLarge - o.effSmall, 2 * 50 * kT075, 1e-12);
    EXPECT_NEAR(o.minorLarge - o.minorSmall, 2 * 50 * kT075, 1e-12);

    // A Null profile height stops after the six diameters: no profile, no taper angle.
    in = Thread("API", "EXTERNAL", "NULL HP", "4", "tpi", 50);
    in.typed = true;
    o = Calc(calc, in);
    EXPECT_NEAR(o.majorLarge, 133.3319, 5e-5);
    EXPECT_EQ(o.profile, 0);
    EXPECT_EQ(o.majorSmall, o.majorLarge);
    EXPECT_EQ(o.effSmall, o.effLarge);
}

TEST_F(TaperedThreads, APIRD)
{
    ThreadOut o = Calc(calc, Thread("APIRD", "EXTERNAL", "2 7/8 EUE", "10", "tpi", 80));
    // 0.75 in/ft over L1 = 40: the pitch diameter drops exactly 2.5 from E1 to the small end
    // (halving atan(IPF/12) gave 2.4976).
    ExpectEnds(o, {75.836040, 74.500000, 73.011560, 70.836040, 69.500000, 68.011560}, 5e-6);
    EXPECT_NEAR(o.profile, 1.41224, 1e-12);
    EXPECT_NEAR(o.helix, 0.666503, 5e-6);

    o = Calc(calc, Thread("APIRD", "INTERNAL", "2 7/8 EUE", "10", "tpi", 80));
    ExpectEnds(o, {74.129790, 72.793750, 71.305310, 70.042290, 68.706250, 67.217810}, 5e-6);
    EXPECT_NEAR(o.helix, 0.636348, 5e-6); // from the large end
    EXPECT_NEAR(o.predrill, 67.217810, 5e-6);

    // A Null taper writes nothing, the profile height included.
    o = Calc(calc, Thread("APIRD", "EXTERNAL", "NULL IPF", "10", "tpi", 80));
    ExpectAllZero(o);
}

TEST_F(TaperedThreads, BUTAndOTTM)
{
    // The thread length comes back as BUTL7 + BUTJh - BUTJ whatever was typed.
    ThreadOut o = Calc(calc, Thread("BUT", "EXTERNAL", "7", "5", "tpi", 50));
    EXPECT_EQ(o.lengthAfter, 85);
    ExpectEnds(o, {177.656250, 176.081250, 174.506250, 171.262500, 169.687500, 168.112500}, 5e-6);
    EXPECT_NEAR(o.profile, 1.575, 1e-12);
    EXPECT_NEAR(o.helix, 0.545976, 5e-6);

    // OTTM measures from the large end in millimetres, over the application's length.
    o = Calc(calc, Thread("OTTM", "EXTERNAL", "178", "5", "tpi", 100));
    ExpectEnds(o, {177.85, 176.25, 174.65, 171.6, 170.0, 168.4}, 5e-6);
    o = Calc(calc, Thread("OTTM", "INTERNAL", "178", "5", "tpi", 100));
    ExpectEnds(o, {177.35, 175.75, 174.15, 171.1, 169.5, 167.9}, 5e-6);

    // An empty text: zeros, no query, the length untouched.
    ClearQueryLog();
    o = Calc(calc, Thread("BUT", "EXTERNAL", "", "5", "tpi", 50));
    ExpectAllZero(o);
    EXPECT_EQ(o.lengthAfter, 50);
    EXPECT_FALSE(QueryLog().join(",").contains("GetBUTdata"));
}

TEST_F(TaperedThreads, VAM)
{
    ThreadIn in = Thread("VAM", "EXTERNAL", "", "5", "tpi", 100);
    in.major = 177.8;
    ThreadOut o = Calc(calc, in);
    // 0.75 in/ft over 100 mm: the small end is 6.25 mm smaller (halving atan(IPF/12) gave 6.2439).
    ExpectEnds(o, {177.8, 176.225, 174.65, 171.55, 169.975, 168.4}, 5e-5);
    EXPECT_NEAR(o.profile, 1.575, 1e-12);
    EXPECT_NEAR(o.helix, 0.54505, 5e-5);
    EXPECT_NEAR((o.majorLarge + o.majorSmall) / 2, 174.675, 5e-5);

    // No length or no diameter: zeros without a query.
    for (auto [major, length] : {std::pair{177.8, 0.0}, std::pair{0.0, 100.0}}) {
        ClearQueryLog();
        in = Thread("VAM", "EXTERNAL", "", "5", "tpi", length);
        in.major = major;
        ExpectAllZero(Calc(calc, in));
        EXPECT_FALSE(QueryLog().join(",").contains("GetVAMdata"));
    }
}

TEST_F(TaperedThreads, ELCTaperLengthByExactPitchText)
{
    const struct {
        const char* pitch;
        Ends ends;
    } cases[] = {
        {"5", {173.0, 171.5, 170.0, 159.6062625, 158.1062625, 156.6062625}},
        {"6", {173.0, 171.5, 170.0, 162.36875, 160.86875, 159.36875}},
        {"5.0", {173.0, 171.5, 170.0, 173.0, 171.5, 170.0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pitch);
        const ThreadOut o = Calc(calc, Thread("ELC", "EXTERNAL", "7", k.pitch, "tpi", 100));
        ExpectEnds(o, k.ends, 5e-6);
        EXPECT_NEAR(o.profile, 1.5, 1e-12);
    }
    const ThreadOut o = Calc(calc, Thread("ELC", "INTERNAL", "7", "5", "tpi", 100));
    ExpectEnds(o, {173.8, 172.4, 171.0, 160.4062625, 159.0062625, 157.6062625}, 5e-6);
    EXPECT_NEAR(o.profile, 1.4, 1e-12);

    ExpectAllZero(Calc(calc, Thread("ELC", "EXTERNAL", "", "5", "tpi", 100)));
}

TEST_F(TaperedThreads, H90)
{
    ThreadIn in = Thread("H90", "EXTERNAL", "", "8", "tpi", 60);
    in.major = 100;
    ThreadOut o = Calc(calc, in);
    // 2 in/ft over 60 mm: exactly 10 mm on the diameter (halving atan(IPF/12) gave 9.9315).
    ExpectEnds(o, {110, 108.5, 107.2, 100, 98.5, 97.2}, 5e-6);
    EXPECT_NEAR(o.profile, 1.4, 1e-12);
    // The external minor diameter is two thread heights below the major, like the internal one.
    EXPECT_NEAR(o.majorSmall - o.minorSmall, 2 * o.profile, 1e-12);

    in.tei = "INTERNAL";
    o = Calc(calc, in);
    ExpectEnds(o, {100, 98.7, 97.4, 90, 88.7, 87.4}, 5e-6);
    EXPECT_NEAR(o.profile, 1.3, 1e-12);
}

TEST_F(TaperedThreads, TypedLengthDerivesTheSmallEndFromTheLargeEnd)
{
    // BSPT: the fixed 1 deg 47 min over the typed length, whatever the procedure set.
    ThreadIn in = Thread("BSPT", "EXTERNAL", "R 1/2", "14", "tpi", 13.2);
    in.typed = true;
    in.length = 30;
    const ThreadOut o = Calc(calc, in);
    const double d = 2 * 30 * std::tan(1.7833333333333332 * 3.14159265358979 / 180);
    EXPECT_NEAR(o.majorSmall, o.majorLarge - d, 1e-12);
    EXPECT_NEAR(o.effSmall, o.effLarge - d, 1e-12);
    EXPECT_NEAR(o.minorSmall, o.minorLarge - d, 1e-12);
    EXPECT_NEAR(o.predrill, o.minorSmall, 1e-12);

    // A parallel standard has no ends: they stay 0.
    in = Thread("ISO", "EXTERNAL", "", "1.5", "mm", 30);
    in.typed = true;
    in.major = 10;
    const ThreadOut p = Calc(calc, in);
    EXPECT_EQ(p.majorSmall, 0);
    EXPECT_EQ(p.effSmall, 0);
}

TEST_F(TaperedThreads, AFailingTaperQueryReachesTheCallerExceptForAPIRD)
{
    UseCatalogueWithoutTaperQueries();
    for (const char* standard : {"API", "BSPT", "NPT", "BUT", "ELC", "H90"}) {
        SCOPED_TRACE(standard);
        ThreadIn in = Thread(standard, "EXTERNAL", "X", "5", "tpi", 100);
        in.major = 100;
        EXPECT_THROW(Calc(calc, in), DbError);
    }
    // APIRD ends quietly with zeros.
    ThreadOut o;
    EXPECT_NO_THROW(o = Calc(calc, Thread("APIRD", "EXTERNAL", "2 7/8 EUE", "10", "tpi", 80), 3));
    ExpectAllZero(o);
    UseFixtureCatalogue();
}
