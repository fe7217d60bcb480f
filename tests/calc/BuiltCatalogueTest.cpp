// The reference threads of the catalogue-backed standards, against the catalogue the build ships.
#include "CalcFixture.h"

#include "catalogue/modDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace calctest;

namespace {

constexpr double kNo = std::numeric_limits<double>::quiet_NaN();

struct ReferenceCase {
    const char* name;
    const char* standard;
    const char* tei;
    const char* nts;
    const char* pitch;
    const char* unit;
    double major;  // nominal diameter handed in
    double length; // application's thread length
    // Parallel: adjusted major, effective, minor. Tapered: major, effective, minor at each end.
    double adj, eff, minor;
    double majL, effL, minL, majS, effS, minS;
    double profile, helix, calcLength;
    double tolerance; // the catalogue holds its dimensions to 3 or 4 decimals
};

const ReferenceCase kCases[] = {
    {"BSP G 1/2", "BSP", "EXTERNAL", "G 1/2", "14", "tpi", 0, 13, 20.955, 19.793, 18.631,
     0, 0, 0, 0, 0, 0, 1.162, 1.6713, kNo, 5e-5},
    {"PG Pg 16", "PG", "EXTERNAL", "Pg 16", "1.41", "mm", 0, 13, 22.5, 21.83, 21.16,
     0, 0, 0, 0, 0, 0, 0.67, 1.1778, kNo, 5e-5},
    {"BSPT R 1/2 external", "BSPT", "EXTERNAL", "R 1/2", "14", "tpi", 0, 13.2, 0, 0, 0,
     21.266351, 20.104614, 18.942877, 20.444384, 19.282648, 18.120911, 1.161737, 1.7155, 13.2, 5e-6},
    {"BSPT R 1/2 external, no length", "BSPT", "EXTERNAL", "R 1/2", "14", "tpi", 0, 0, 0, 0, 0,
     20.955, 19.793263, 18.631526, 20.955, 19.793263, 18.631526, 1.161737, 1.6712, 13.2, 5e-6},
    {"BSPT R 1/2 internal", "BSPT", "INTERNAL", "R 1/2", "14", "tpi", 0, 13.2, 0, 0, 0,
     20.955, 19.793263, 18.631526, 20.133034, 18.971297, 17.809560, 1.161737, 1.7436, 13.2, 5e-6},
    {"NPT 1/2-14 external", "NPT", "EXTERNAL", "1/2-14 NPT", "14", "tpi", 0, 13.556, 0, 0, 0,
     21.5597, 20.1083, 18.6568, 20.7156, 19.2641, 17.8127, 1.4514, 1.7171, 13.556, 6e-4},
    {"NPT 1/2-14 external, no length", "NPT", "EXTERNAL", "1/2-14 NPT", "14", "tpi", 0, 0, 0, 0, 0,
     20.7156, 19.2641, 17.8127, 20.7156, 19.2641, 17.8127, 1.4514, 1.7171, 0, 6e-4},
    {"NPT 1/2-14 internal", "NPT", "INTERNAL", "1/2-14 NPT", "14", "tpi", 0, 13.5712, 0, 0, 0,
     21.2217, 19.7703, 18.3188, 20.3766, 18.9252, 17.4737, 1.4514, 1.7478, 13.5712, 6e-4},
    // C = 5.0417 in at 2 in/ft: the pitch diameter is 0.625/6 in larger at the large end and 0.75 in
    // smaller over LPC 4.5 in, so 111.6550 at the small end (halving atan(IPF/12) gave 111.7674).
    {"API NC50 external", "API", "EXTERNAL", "NC50 (V-0.038R)", "4", "tpi", 0, 114.3, 0, 0, 0,
     133.3319, 130.7050, 127.1489, 114.2819, 111.6550, 108.0989, 3.0915, 1.0371, kNo, 2e-4},
    // 0.75 in/ft over 100 mm: the small end is 6.25 mm smaller (halving atan(IPF/12) gave 6.2439).
    {"VAM external", "VAM", "EXTERNAL", "", "5", "tpi", 177.8, 100, 0, 0, 0,
     177.8, 176.225, 174.65, 171.55, 169.975, 168.4, 1.575, 0.54505, kNo, 5e-5},
};

} // namespace

TEST(BuiltCatalogue, ReferenceThreads)
{
    if (!UseBuiltCatalogue())
        GTEST_SKIP() << "the built catalogue is not in the program folder";
    UseEnglishTexts();
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        clsCalculator c;
        double length = k.length;
        c.ApplicationThreadLength = [&length] { return length; };
        ThreadIn in;
        in.standard = k.standard;
        in.tei = k.tei;
        in.nts = k.nts;
        in.pitch = k.pitch;
        in.unit = k.unit;
        in.major = k.major;
        in.length = k.length;
        const ThreadOut o = Calc(c, in);
        const double t = k.tolerance;
        EXPECT_NEAR(o.adj, k.adj, t);
        EXPECT_NEAR(o.eff, k.eff, t);
        EXPECT_NEAR(o.minor, k.minor, t);
        EXPECT_NEAR(o.majorLarge, k.majL, t);
        EXPECT_NEAR(o.effLarge, k.effL, t);
        EXPECT_NEAR(o.minorLarge, k.minL, t);
        EXPECT_NEAR(o.majorSmall, k.majS, t);
        EXPECT_NEAR(o.effSmall, k.effS, t);
        EXPECT_NEAR(o.minorSmall, k.minS, t);
        EXPECT_NEAR(o.profile, k.profile, t);
        EXPECT_NEAR(o.helix, k.helix, std::max(5e-5, t));
        if (!std::isnan(k.calcLength)) {
            EXPECT_NEAR(o.calcLength, k.calcLength, 1e-9);
        }
        // Parallel threads pre-drill to the minor diameter, tapered ones to the small-end minor.
        EXPECT_DOUBLE_EQ(o.predrill, k.majL == 0 ? o.minor : o.minorSmall);
    }
    UseFixtureCatalogue();
}
