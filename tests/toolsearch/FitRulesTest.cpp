// The fit check, the anvil choice and the candidate rules on hand-made candidate rows, with the
// catalogue lookups replaced.
#include "catalogue/Recordset.h"
#include "catalogue/modDatabase.h"
#include "wizard/ToolSearch.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>

namespace {

// One candidate row: every field the search reads, with values of a plain external tool
// (right-hand holder with anvils, "U Style" insert, 60 degree profile), overridable per case.
RecordsetPtr Candidate(const std::map<QString, QVariant>& changes = {})
{
    std::map<QString, QVariant> f{
        {"HolderCode", "SER2020K16"}, {"InsertCode", "16ER1.5ISO"}, {"HolderType", "Standard"},
        {"Style", "U Style"},         {"Standard", "ISO"},          {"QPX", 0},
        {"Coolant", 0},               {"IC", "3/8"},                {"Inserts.RL", "R"},
        {"Holders.RL", "R"},          {"InsertEI", "E"},            {"PitchRangeMM", "1.5-3"},
        {"PitchRangeTPI", "16-8"},    {"Anvil RH", "AE16"},         {"Anvil LH", "AE16"},
        {"IRH", 3.0},                 {"FRA", 15.0},                {"D", 25.0},
        {"H", 20.0},                  {"A", 8.0},                   {"Taper", 0.0},
        {"Thread", QVariant()},       {"RakeAngle", 10.0},          {"Helix", 0.0},
        {"Inserts.Minbore", 0.0},     {"Holders.MinBore", 0.0},     {"Inserts.F", 0.0},
        {"Holders.F", 0.0},           {"F1", 0.0},                  {"X", 0.0},
        {"D1", 20.0},                 {"dMicro", 0.0},              {"T", 0},
        {"Inserts.L1", 0.0},          {"Holders.L1", 150.0},        {"L1_Range", QVariant()},
    };
    for (const auto& [k, v] : changes)
        f[k] = v;
    QStringList names;
    std::vector<QVariant> row;
    for (const auto& [k, v] : f) {
        names << k;
        row.push_back(v);
    }
    return std::make_shared<Recordset>(names, std::vector<std::vector<QVariant>>{row});
}

// Lookups answered by the test.
class FakeCatalogue : public ToolSearchCatalogue {
public:
    std::function<QString(double angle)> anvilByAngle = [](double angle) {
        return QStringLiteral("AN%1").arg(angle);
    };
    QString special;
    double helix = 0;
    QStringList zeroL1Types{"Standard", "Carbide shank", "Mini-3-Adjustable"};
    int anvilQueries = 0;
    std::vector<double> anvilAngles; // asked for, in order
    int zeroL1Queries = 0;
    QString lastHoldApplication;
    QString lastStdCode;

    QString FindAnvilByAngle(const QString& holdApplication, double angle, const QString& holderCode, const QString&,
                             const QString& stdCode, const QString&) override
    {
        ++anvilQueries;
        anvilAngles.push_back(angle);
        lastHoldApplication = holdApplication;
        lastStdCode = stdCode;
        if (holderCode.left(1).toUpper() == QStringLiteral("N"))
            return QString();
        return anvilByAngle(angle);
    }
    QString FindSpecialAnvil(const ToolFitThread&, const QString&, const QString&, bool) override { return special; }
    double ReadInsertHelix(const QString&) override { return helix; }
    QStringList ZeroL1HolderTypes() override
    {
        ++zeroL1Queries;
        return zeroL1Types;
    }
};

class FitRules : public ::testing::Test {
protected:
    FitRules()
    {
        ctx.flankAngle1 = ctx.flankAngle2 = 30;
        ctx.minClearance = 3;
        ctx.majorDiameter = 20;
        ctx.minorDiameter = 16.933;
        ctx.threadLength = 30;
        ctx.threadIsRightHand = true;
        ctx.tailToChuck = false;
        ctx.anvilAngles = {0.0, 1.0, -1.0, 2.0, -2.0};
        ctx.thread.standard = "ISO";
        ctx.thread.profileHeight = 1.353;
        ctx.thread.helixAngle = 2.5;
        ctx.thread.ei = "E";
        ctx.thread.rl = "R";
        ctx.thread.pitch = 2.5;
        ctx.catalogue = &catalogue;
    }

    bool Fit(const RecordsetPtr& rs, QString& anvil, double radial = 0)
    {
        rake1 = rake2 = minBore = 0;
        return CheckToolFit(ctx, rs->Fields("Holders.RL").toString() == "R", *rs, radial, anvil, rake1, rake2, minBore);
    }
    bool Fit(const RecordsetPtr& rs)
    {
        QString anvil;
        return Fit(rs, anvil);
    }

    ToolFitContext ctx;
    FakeCatalogue catalogue;
    double rake1 = 0, rake2 = 0, minBore = 0;
};

} // namespace

TEST(ToolSearchFormulas, CheckValuesOfTheAngleAndBoreFormulas)
{
    double r1 = 0, r2 = 0;
    CalcRakeFlankAngles(30, 30, 10, r1, r2);
    EXPECT_NEAR(r1, 5.8128, 5e-5);
    EXPECT_NEAR(r2, 5.8128, 5e-5);

    double c1 = 0, c2 = 0;
    CalcBoreFlankCorrection(3, 10, 15, 30, 30, 20, c1, c2);
    EXPECT_NEAR(c1, 5.0609, 5e-5);
    EXPECT_NEAR(c2, 5.0609, 5e-5);
    CalcBoreFlankCorrection(0, 10, 15, 30, 30, 20, c1, c2); // x = 0: no correction
    EXPECT_EQ(c1, 0);
    EXPECT_EQ(c2, 0);

    double m = 0;
    ASSERT_TRUE(CalcMinBoreStandardStyle(m, 30, 27, 0, 10, 1.5, 3));
    EXPECT_NEAR(m, 16.3522, 5e-5);
    ASSERT_TRUE(CalcMinBoreFiveEighths(m, 10, 5, 1.5));
    EXPECT_NEAR(m, 63.1068, 5e-5);

    // A rake angle of 0 divides by zero: the formulas fail with output 0.
    m = 7;
    EXPECT_FALSE(CalcMinBoreFiveEighths(m, 0, 5, 1.5));
    EXPECT_EQ(m, 0);
    m = 7;
    EXPECT_FALSE(CalcMinBoreStandardStyle(m, 30, 27, 0, 0, 1.5, 0));
}

TEST(ToolSearchFormulas, FlankClearancesFollowTheFeedDirection)
{
    double l1 = 0, r1 = 0, l2 = 0, r2 = 0;
    CalcFlankClearances(false, true, true, "H", 5, 5, 1, 0.5, 2, 0, 10, 15, 30, 30, 20, l1, r1);
    CalcFlankClearances(false, true, false, "H", 5, 5, 1, 0.5, 2, 0, 10, 15, 30, 30, 20, l2, r2);
    EXPECT_DOUBLE_EQ(l1, 5 + 1 + 0.5 - 2);
    EXPECT_DOUBLE_EQ(r1, 5 - 1 - 0.5 + 2);
    EXPECT_DOUBLE_EQ(l2 - l1, 2 * 2);
    EXPECT_DOUBLE_EQ(r1 - r2, 2 * 2);
    // Internal tool with radial height 0: the same as an external one.
    double li = 0, ri = 0;
    CalcFlankClearances(true, true, true, "H", 5, 5, 1, 0.5, 2, 0, 10, 15, 30, 30, 20, li, ri);
    EXPECT_DOUBLE_EQ(li, l1);
    EXPECT_DOUBLE_EQ(ri, r1);
}

TEST(ToolSearchRules, HandRules)
{
    struct Case {
        int insertHand;
        bool holderR, threadRH, tailToChuck, symmetric;
        const char* subStyle;
        bool pass;
    };
    const Case cases[] = {
        // RH tail to chuck: right-hand holder, R insert.
        {1, true, true, true, true, "RegularSubStyle", true},
        {1, false, true, true, true, "RegularSubStyle", false},
        {0, true, true, true, true, "RegularSubStyle", false},
        {2, true, true, true, true, "U Style", true},   // RL insert: U style on a symmetric profile
        {2, true, true, true, false, "U Style", false},
        {2, true, true, true, true, "RegularSubStyle", false},
        {1, true, true, true, true, "U Style", false},  // listed hand, U style, symmetric
        {1, true, true, true, false, "U Style", true},
        {-1, true, true, true, true, "RegularSubStyle", false},
        // RH chuck to tail: left-hand holder, L insert.
        {0, false, true, false, true, "RegularSubStyle", true},
        {1, false, true, false, true, "RegularSubStyle", false},
        // LH tail to chuck: left-hand holder, L insert; LH chuck to tail: right-hand, R.
        {0, false, false, true, true, "RegularSubStyle", true},
        {1, true, false, false, true, "RegularSubStyle", true},
        {1, false, false, false, true, "RegularSubStyle", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHandMatch(c.insertHand, c.holderR, c.threadRH, c.tailToChuck, c.symmetric, c.subStyle), c.pass)
            << c.insertHand << c.holderR << c.threadRH << c.tailToChuck << c.symmetric << c.subStyle;

    struct EICase {
        bool rh, external, t2c, holderR, insertRorRL, insertE;
    };
    // The one combination that passes for each thread hand, type and method.
    const EICase pass[] = {
        {true, true, true, false, true, true},     {true, true, false, true, false, true},
        {true, false, true, true, true, false},    {true, false, false, false, false, false},
        {false, true, true, true, false, true},    {false, true, false, false, true, true},
        {false, false, true, false, false, false}, {false, false, false, true, true, false},
    };
    for (const EICase& c : pass) {
        for (int bits = 0; bits < 8; ++bits) {
            const bool h = bits & 1, i = bits & 2, e = bits & 4;
            const bool expected = h == c.holderR && i == c.insertRorRL && e == c.insertE;
            EXPECT_EQ(IsEIHandMatch(c.external, i, e, h, c.rh, c.t2c), expected)
                << c.rh << c.external << c.t2c << " bits " << bits;
        }
    }
}

TEST(ToolSearchRules, InsertHandXHolderAndPitchRange)
{
    EXPECT_EQ(GetInsertHand(*Candidate({{"Inserts.RL", "R"}})), 1);
    EXPECT_EQ(GetInsertHand(*Candidate({{"Inserts.RL", "L"}})), 0);
    EXPECT_EQ(GetInsertHand(*Candidate({{"Inserts.RL", "RL"}})), 2);
    EXPECT_EQ(GetInsertHand(*Candidate({{"Inserts.RL", QVariant()}})), -1);
    EXPECT_EQ(GetInsertHand(*Candidate({{"Inserts.RL", "r"}})), -1);

    EXPECT_TRUE(IsXHolderCode("SER2020K16X"));
    EXPECT_TRUE(IsXHolderCode("SER2020K16XLH"));
    EXPECT_TRUE(IsXHolderCode("ser2020k16x"));
    EXPECT_FALSE(IsXHolderCode("SER2020K16Xlh")); // "lh" is not the hand suffix
    EXPECT_FALSE(IsXHolderCode("SER2020K16"));
    EXPECT_FALSE(IsXHolderCode("LH"));
    EXPECT_FALSE(IsXHolderCode(""));

    EXPECT_TRUE(IsXHolderCombination(*Candidate({{"QPX", 2}, {"HolderCode", "SER16X"}})));
    EXPECT_TRUE(IsXHolderCombination(*Candidate({{"QPX", 2}, {"HolderCode", "SER16XLH"}})));
    EXPECT_FALSE(IsXHolderCombination(*Candidate({{"QPX", 2}, {"HolderCode", "SER16"}})));
    EXPECT_FALSE(IsXHolderCombination(*Candidate({{"QPX", 0}, {"HolderCode", "SER16X"}})));
    EXPECT_TRUE(IsXHolderCombination(*Candidate({{"QPX", 0}, {"HolderCode", "SER16"}})));
    EXPECT_TRUE(IsXHolderCombination(*Candidate({{"QPX", QVariant()}, {"HolderCode", "SER16X"}})));

    struct Range {
        const char* unit;
        double pitch;
        bool pass;
    };
    const Range ranges[] = {{"mm", 1.5, true},  {"mm", 3, true},    {"mm", 1.49, false}, {"mm", 3.01, false},
                            {"tpi", 8, true},   {"tpi", 16, true},  {"tpi", 18, false},  {"tpi", 7, false},
                            {"in", 2, false},   {"", 2, false}};
    const RecordsetPtr partial = Candidate();
    for (const Range& r : ranges)
        EXPECT_EQ(IsPitchInRange(*partial, r.unit, r.pitch), r.pass) << r.unit << " " << r.pitch;
    EXPECT_FALSE(IsPitchInRange(*Candidate({{"PitchRangeMM", QVariant()}}), "mm", 2));
    EXPECT_FALSE(IsPitchInRange(*Candidate({{"PitchRangeMM", "2"}}), "mm", 2));
}

TEST(ToolSearchRules, PitchRangesKeptForARunAnswerEachRowByItsOwnText)
{
    const QVariant texts[] = {"1.5-3", "0.5 - 1.5", "3-1.5", "1.5-3.0", "2", "-", "a-b", "", QVariant()};
    PitchRangeMemo memo;
    int inRange = 0;
    for (int round = 0; round < 2; ++round) {
        for (const QVariant& text : texts) {
            for (const char* unit : {"mm", "tpi"}) {
                const RecordsetPtr rs = Candidate({{"PitchRangeMM", text}, {"PitchRangeTPI", text}});
                for (double pitch : {0.5, 1.5, 2.0, 3.0}) {
                    const bool expected = IsPitchInRange(*rs, unit, pitch);
                    EXPECT_EQ(IsPitchInRange(*rs, unit, pitch, &memo), expected)
                        << text.toString().toStdString() << " " << unit << " " << pitch;
                    inRange += expected;
                }
            }
        }
    }
    EXPECT_GT(inRange, 0);
}

namespace {

// The same fields in the opposite order, their names in lower case.
RecordsetPtr Reordered(const RecordsetPtr& rs)
{
    QStringList names;
    std::vector<QVariant> row;
    for (int i = rs->FieldCount() - 1; i >= 0; --i) {
        names << rs->FieldName(i).toLower();
        row.push_back(rs->Fields(i));
    }
    return std::make_shared<Recordset>(names, std::vector<std::vector<QVariant>>{row});
}

} // namespace

TEST(ToolSearchRules, CandidateFieldsFollowEachRecordSetsColumns)
{
    const RecordsetPtr a = Candidate({{"Inserts.RL", "R"}, {"HolderCode", "SER16X"}, {"QPX", 2}, {"H", 20.0}});
    const RecordsetPtr b = Reordered(Candidate({{"Inserts.RL", "L"}, {"HolderCode", "SER16"}, {"QPX", 2}, {"H", 12.0}}));
    // Read in turns: the positions of one record set must not serve the other.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(GetInsertHand(*a), 1);
        EXPECT_EQ(GetInsertHand(*b), 0);
        EXPECT_EQ(CandidateField(*a, CandidateColumn::HolderCode), QVariant("SER16X"));
        EXPECT_EQ(CandidateField(*b, CandidateColumn::HolderCode), QVariant("SER16"));
        EXPECT_TRUE(IsXHolderCombination(*a));
        EXPECT_FALSE(IsXHolderCombination(*b));
        EXPECT_EQ(GetShankSize(*a, false), 20);
        EXPECT_EQ(GetShankSize(*b, false), 12);
    }
    const RecordsetPtr codeOnly =
        std::make_shared<Recordset>(QStringList{"HolderCode"}, std::vector<std::vector<QVariant>>{{"SER16"}});
    EXPECT_EQ(CandidateField(*codeOnly, CandidateColumn::HolderCode), QVariant("SER16"));
    EXPECT_THROW(CandidateField(*codeOnly, CandidateColumn::InsertCode), DbError);
    EXPECT_THROW(CandidateField(Recordset(), CandidateColumn::HolderCode), DbError);
}

TEST(ToolSearchRules, ShankApiAndTaper)
{
    EXPECT_EQ(GetShankSize(*Candidate(), false), 20);                                    // H
    EXPECT_EQ(GetShankSize(*Candidate({{"HolderType", "Miniature Round Shank"}}), false), 25); // D
    EXPECT_EQ(GetShankSize(*Candidate({{"HolderType", "Miniature Square Shank"}}), false), 8); // A
    EXPECT_EQ(GetShankSize(*Candidate(), true), 25);
    EXPECT_EQ(GetShankSize(*Candidate({{"D", QVariant()}}), true), 0);
    EXPECT_EQ(GetShankSize(*Candidate({{"HolderType", QVariant()}}), false), 0);
    EXPECT_EQ(GetShankSize(*Candidate({{"H", QVariant()}}), false), 0);

    EXPECT_EQ(APIThreadPart("2 3/8 (60.3) TBG RD10"), QString());
    EXPECT_EQ(APIThreadPart("LP (xxxxCSG)"), QStringLiteral("CSG"));
    EXPECT_EQ(APIThreadPart("abcdCSG)"), QStringLiteral("CSG"));
    EXPECT_EQ(APIThreadPart("no brackets"), QString());

    const RecordsetPtr api = Candidate({{"Taper", 0.75}, {"Thread", "CSG"}, {"IC", "1/2"}});
    EXPECT_TRUE(IsAPICombination(*api, "LP (xxxxCSG)", 0.75));
    EXPECT_FALSE(IsAPICombination(*api, "LP (xxxxCSG)", 0.7500001));
    EXPECT_FALSE(IsAPICombination(*api, "LP (xxxxLCSG)", 0.75));
    EXPECT_FALSE(IsAPICombination(*Candidate({{"Taper", 0.75}, {"Thread", "CSG"}, {"IC", "5/8"}}), "LP (xxxxCSG)", 0.75));
    EXPECT_TRUE(IsAPICombination(
        *Candidate({{"Taper", 0.75}, {"Thread", "CSG"}, {"IC", "5/8"}, {"HolderType", "Standard for API"}}),
        "LP (xxxxCSG)", 0.75));

    EXPECT_TRUE(IsTaperMatch(*Candidate({{"Taper", 0.0625}}), 0.0625));
    EXPECT_FALSE(IsTaperMatch(*Candidate({{"Taper", 0.0625}}), 0.0626));
}

TEST(ToolSearchRules, HoldApplicationAnvilCodeAndMemo)
{
    EXPECT_EQ(GetHoldApplication(false, true), QStringLiteral("ER / IL"));
    EXPECT_EQ(GetHoldApplication(false, false), QStringLiteral("EL / IR"));
    EXPECT_EQ(GetHoldApplication(true, true), QStringLiteral("EL / IR"));
    EXPECT_EQ(GetHoldApplication(true, false), QStringLiteral("ER / IL"));

    EXPECT_EQ(GetAnvilStandardCode("H90", "Standard"), QStringLiteral("H90"));
    EXPECT_EQ(GetAnvilStandardCode("BUT", "63K"), QStringLiteral("BUT"));
    EXPECT_EQ(GetAnvilStandardCode("BUT", "Standard"), QStringLiteral("ALL"));
    EXPECT_EQ(GetAnvilStandardCode("APIRD", "63K"), QStringLiteral("APIRD"));
    EXPECT_EQ(GetAnvilStandardCode("ISO", "63K"), QStringLiteral("ALL"));

    HolderAnvilMemo memo{{"H1", "A1"}, {"H2", ""}, {"H1", "A3"}};
    QString anvil = "keep";
    EXPECT_FALSE(FindHolderAnvil({}, "H1", anvil));
    EXPECT_EQ(anvil, QStringLiteral("keep"));
    EXPECT_TRUE(FindHolderAnvil(memo, "H1", anvil));
    EXPECT_EQ(anvil, QStringLiteral("A1"));
    EXPECT_TRUE(FindHolderAnvil(memo, "H2", anvil));
    EXPECT_EQ(anvil, QString());
    EXPECT_FALSE(FindHolderAnvil(memo, "h1", anvil));
}

TEST_F(FitRules, ExcludedHolderTypes)
{
    struct Case {
        QVariant holderType;
        const char* standard;
        bool pass;
    };
    const Case cases[] = {{"HalvardDouble", "ISO", false}, {"", "ISO", false},      {QVariant(), "ISO", false},
                          {"API", "UN", false},            {"Standard for API", "UN", false},
                          {"API", "API", true},            {"Standard", "ISO", true}};
    for (const Case& c : cases) {
        ctx.thread.standard = c.standard;
        QString anvil = "memo";
        EXPECT_EQ(Fit(Candidate({{"HolderType", c.holderType}}), anvil), c.pass) << c.holderType.toString().toStdString();
        if (!c.pass) {
            EXPECT_EQ(anvil, QString());
        }
    }
}

TEST_F(FitRules, TeethRuleOfFiveEighthsVStyleHolders)
{
    struct Case {
        const char* holder;
        int teeth;
        bool pass;
    };
    const Case cases[] = {{"SERV-5X", 5, true},   {"SERV-5X", 4, false}, {"SERV-10X", 10, true},
                          {"SERV-5X", 10, false}, {"SER-5", 0, true},    {"SER-5", 5, false},
                          {"SERV-AX", 0, true},   {"serv-3", 3, true}};
    for (const Case& c : cases) {
        const RecordsetPtr rs =
            Candidate({{"IC", "5/8"}, {"Style", "V Style"}, {"HolderCode", c.holder}, {"T", c.teeth}});
        EXPECT_EQ(Fit(rs), c.pass) << c.holder << " T=" << c.teeth;
    }
    // Other sizes and styles, and internal threads, skip the rule.
    EXPECT_TRUE(Fit(Candidate({{"IC", "1/2"}, {"Style", "V Style"}, {"HolderCode", "SER-5"}, {"T", 5}})));
    EXPECT_TRUE(Fit(Candidate({{"IC", "5/8"}, {"Style", "U Style"}, {"HolderCode", "SER-5"}, {"T", 5}})));
}

TEST_F(FitRules, InternalMinimumBore)
{
    ctx.isInternal = true;
    ctx.majorDiameter = 30;
    ctx.minorDiameter = 27;
    ctx.threadLength = 20;
    ctx.thread.profileHeight = 1.5;
    ctx.thread.helixAngle = 0;
    ctx.minClearance = 1;

    // Inserts.F > 0 and Holders.F = 0: F + margin + D1/2, raised to the formula's value.
    const RecordsetPtr byF = Candidate({{"Inserts.F", 2.0}, {"D1", 16.0}, {"D", 16.0}, {"Holders.L1", 0.0}});
    QString anvil;
    ASSERT_TRUE(Fit(byF, anvil, 3));
    EXPECT_NEAR(minBore, 16.3522, 5e-4); // the formula (radial height 3) beats 2 + 0.3 + 8
    const RecordsetPtr wide = Candidate({{"Inserts.F", 12.0}, {"D1", 16.0}, {"D", 16.0}, {"Holders.L1", 0.0}});
    ASSERT_TRUE(Fit(wide, anvil, 3));
    EXPECT_NEAR(minBore, 12 + 0.3 + 8, 1e-9);
    EXPECT_FALSE(Fit(Candidate({{"Inserts.F", 19.0}, {"D1", 16.0}, {"D", 16.0}, {"Holders.L1", 0.0}}), anvil, 3));

    // The 8WX3.5PN rule: D1 exactly 40.0 or 38.1 gives 53.
    double m = 0;
    EXPECT_FALSE(CheckMinBore(0, 0, 0, 40.0, 0, 10, 50, 0.3, m, 0, "Standard", 0, "A", "8WX3.5PN"));
    EXPECT_TRUE(CheckMinBore(0, 0, 0, 40.0, 0, 10, 53, 0.3, m, 0, "Standard", 0, "A", "8WX3.5PN"));
    EXPECT_EQ(m, 53);
    EXPECT_TRUE(CheckMinBore(0, 0, 0, 40.01, 0, 10, 50, 0.3, m, 30, "Standard", 0, "A", "8WX3.5PN"));
    EXPECT_EQ(m, 30);

    // Q9 with an anvil: the insert's own minimum bore is returned.
    EXPECT_TRUE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 25, "Q9", 22, "A", "Q9-6C"));
    EXPECT_EQ(m, 22);
    EXPECT_TRUE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 30, "Q9", 27, "A", "Q9-6C"));
    EXPECT_EQ(m, 27);
    // Q9 without an anvil: the margin counts.
    EXPECT_FALSE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 26.8, "Q9", 0, "-", "Q9-6C"));
    EXPECT_TRUE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 26.7, "Q9", 0, "-", "Q9-6C"));

    // The insert's catalogue minimum bore holds whatever the margins give: a small-bore tool made
    // for a 6 mm bore (F = 6 - 0.15 - 4.5 / 2) whose tapered margin of 0.05 computes 5.9.
    ctx.thread.tapered = true;
    const auto smallBore = [&](double minor, double catalogueMin) {
        ctx.minorDiameter = minor;
        return Candidate({{"Style", "Zelto"}, {"HolderType", "Zelto-MicroStyle"}, {"Inserts.F", 3.6},
                          {"Inserts.Minbore", catalogueMin}, {"dMicro", 4.5}, {"D1", 12.5}, {"D", 25.0},
                          {"Inserts.L1", 25.0}, {"Holders.L1", 0.0}});
    };
    EXPECT_FALSE(Fit(smallBore(5.959, 6.0), anvil, 0.5));
    ASSERT_TRUE(Fit(smallBore(6.0, 6.0), anvil, 0.5));
    EXPECT_NEAR(minBore, 6.0, 1e-12);
    ASSERT_TRUE(Fit(smallBore(6.5, 0), anvil, 0.5)); // no stated minimum: the margins' figure
    EXPECT_NEAR(minBore, 3.6 + 0.05 + 2.25, 1e-12);
    ctx.thread.tapered = false;
    // Q9 without an anvil: the stated minimum rejects a smaller bore and is the least shown.
    EXPECT_FALSE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 20, "Q9", 27.5, "-", "Q9-6C"));
    EXPECT_TRUE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 20, "Q9", 26.9, "-", "Q9-6C"));
    EXPECT_EQ(m, 26.9);

    // A rake angle of 0 with a formula style rejects.
    ctx.minorDiameter = 27;
    EXPECT_FALSE(Fit(Candidate({{"RakeAngle", 0.0}, {"D1", 16.0}, {"D", 16.0}}), anvil, 3));
}

TEST_F(FitRules, BoreMarginByStyleAndHolderType)
{
    ctx.isInternal = true;
    ctx.majorDiameter = 30;
    ctx.minorDiameter = 27;
    ctx.threadLength = 20;
    ctx.thread.profileHeight = 1.5;
    ctx.thread.helixAngle = 0;
    ctx.minClearance = 1;
    struct Case {
        const char* style;
        const char* holderType;
        bool tapered;
        double margin;
    };
    // A later rule overrides an earlier one: holder types beat styles.
    const Case cases[] = {
        {"M Style", "Standard", false, 0.3},
        {"Micro", "Standard", false, 0.15},
        {"Zelto", "Standard", true, 0.05},
        {"Micro", "Standard for Coarse Pitch", false, 0.2},
        {"Micro", "Mini-3", false, 0.1},
        {"Micro", "Mini-L-Adjustable", true, 0.1},
        {"M Style", "U Style for Coarse Pitch", false, 0.2},
    };
    for (const Case& c : cases) {
        ctx.thread.tapered = c.tapered;
        // Inserts.F > 0 and Holders.F = 0: minimum bore = F + margin + D1 / 2 (no bore formula for these styles).
        QString anvil;
        const bool fits = Fit(Candidate({{"Style", c.style}, {"HolderType", c.holderType}, {"Inserts.F", 5.0},
                                         {"Inserts.Minbore", 0.0}, {"D1", 12.0}, {"D", 10.0}, {"Holders.L1", 50.0}}),
                              anvil, 3);
        EXPECT_TRUE(fits) << c.style << " / " << c.holderType;
        EXPECT_NEAR(minBore, 5 + c.margin + 6, 1e-12) << c.style << " / " << c.holderType;
    }
}

TEST(ToolSearchRules, DefaultOverhangByHolderType)
{
    FakeCatalogue catalogue;
    catalogue.zeroL1Types = {"Standard", "V Style", "API", "Miniature Square Shank", "Carbide shank", "Micro",
                             "Mini-L-Adjustable", "Standard with clamp"};
    struct Case {
        const char* holderType;
        double d1, d;
        double l1;
    };
    const Case cases[] = {
        {"Standard", 10, 10, 40},          {"Standard", 12, 10, 0},   {"V Style", 10, 10, 40},
        {"API", 10, 10, 40},               {"Miniature Square Shank", 10, 10, 40},
        {"Carbide shank", 12, 10, 60},     {"Micro", 10, 10, 0},      {"Standard with clamp", 10, 10, 0},
        {"Mini-L-Adjustable", 10, 10, 35}, {"Mini-3-Adjustable", 10, 10, 0}, // not listed by the catalogue
    };
    for (const Case& c : cases) {
        const RecordsetPtr rs =
            Candidate({{"HolderType", c.holderType}, {"D1", c.d1}, {"D", c.d}, {"L1_Range", "10;20;35"}});
        EXPECT_EQ(GetDefaultL1(*rs, catalogue), c.l1) << c.holderType << " D1 " << c.d1;
    }
}

TEST_F(FitRules, MiniatureHoldersOnlyCompareTheirMinimumBore)
{
    ctx.isInternal = true;
    ctx.minorDiameter = 6;
    ctx.threadLength = 10;
    auto mini = [](double bore) {
        return Candidate({{"HolderType", "Miniature Round Shank"}, {"Holders.MinBore", bore}, {"Inserts.F", 50.0},
                          {"Holders.L1", 20.0}, {"D1", 5.0}, {"D", 6.0}, {"Style", "Standard"}});
    };
    QString anvil;
    EXPECT_TRUE(Fit(mini(6), anvil));
    EXPECT_EQ(minBore, 6);
    EXPECT_FALSE(Fit(mini(6.01), anvil));
}

TEST_F(FitRules, OverhangRules)
{
    ctx.isInternal = true;
    ctx.majorDiameter = 60;
    ctx.minorDiameter = 57;
    ctx.thread.profileHeight = 1.5;
    auto fits = [&](std::map<QString, QVariant> changes, double length) {
        ctx.threadLength = length;
        changes.emplace("Style", "Mini-3"); // no bore formula
        QString anvil;
        return Fit(Candidate(changes), anvil, 0);
    };
    // D1 = D on a "Standard" holder: 4 x D, whatever the catalogue's L1.
    EXPECT_TRUE(fits({{"D1", 10.0}, {"D", 10.0}, {"Holders.L1", 50.0}}, 40));
    EXPECT_FALSE(fits({{"D1", 10.0}, {"D", 10.0}, {"Holders.L1", 50.0}}, 40.01));
    // D1 differs: the catalogue L1.
    EXPECT_TRUE(fits({{"D1", 12.0}, {"D", 10.0}, {"Holders.L1", 50.0}}, 50));
    EXPECT_FALSE(fits({{"D1", 12.0}, {"D", 10.0}, {"Holders.L1", 50.0}}, 50.5));
    // Both L1 zero: the default of the holder type; Carbide shank 6 x D.
    EXPECT_TRUE(fits({{"HolderType", "Carbide shank"}, {"D1", 12.0}, {"D", 10.0}, {"Holders.L1", 0.0}}, 60));
    EXPECT_FALSE(fits({{"HolderType", "Carbide shank"}, {"D1", 12.0}, {"D", 10.0}, {"Holders.L1", 0.0}}, 61));
    // Holders.L1 0 falls back to Inserts.L1.
    EXPECT_TRUE(fits({{"D1", 12.0}, {"D", 10.0}, {"Holders.L1", 0.0}, {"Inserts.L1", 30.0}}, 30));
    // "Zelto-Steel": dMicro replaces D1; equal to D gives 4 x D.
    EXPECT_TRUE(fits({{"HolderType", "Zelto-Steel"}, {"dMicro", 8.0}, {"D1", 9.0}, {"D", 8.0}, {"Holders.L1", 5.0}}, 32));
    // Adjustable holders: the last value of L1_Range.
    EXPECT_TRUE(fits({{"HolderType", "Mini-3-Adjustable"}, {"L1_Range", "10;20;35"}, {"D1", 12.0}, {"D", 10.0},
                      {"Holders.L1", 0.0}},
                     35));
    EXPECT_FALSE(fits({{"HolderType", "Mini-3-Adjustable"}, {"L1_Range", "10;20;35"}, {"D1", 12.0}, {"D", 10.0},
                       {"Holders.L1", 0.0}},
                      35.5));
    // A "D-" holder replaces its catalogue L1 by the rule value.
    EXPECT_FALSE(fits({{"HolderCode", "SIR D-10"}, {"D1", 12.0}, {"D", 10.0}, {"Holders.L1", 50.0}}, 40));
}

TEST_F(FitRules, AnvilChoiceTakesTheMostBalancedAnvil)
{
    // Chuck to tail, thread helix 2.5: left = r + a + 2.5, right = r - a - 2.5; a = -2 is closest.
    QString anvil;
    ASSERT_TRUE(Fit(Candidate(), anvil));
    EXPECT_EQ(anvil, QStringLiteral("AN-2"));
    EXPECT_NEAR(rake1, 5.8128, 5e-5);
    EXPECT_EQ(catalogue.lastHoldApplication, QStringLiteral("ER / IL"));
    // One lookup for each angle that balances better than every angle before it: 0, -1, -2.
    EXPECT_EQ(catalogue.anvilAngles, (std::vector<double>{0.0, -1.0, -2.0}));

    // A better angle without an anvil is passed over: the angles after it are measured against
    // the best one that has an anvil.
    catalogue.anvilByAngle = [](double angle) {
        return angle == -1.0 ? QString() : QStringLiteral("AN%1").arg(angle);
    };
    catalogue.anvilAngles.clear();
    ASSERT_TRUE(Fit(Candidate(), anvil));
    EXPECT_EQ(anvil, QStringLiteral("AN-2"));
    EXPECT_EQ(catalogue.anvilAngles, (std::vector<double>{0.0, -1.0, -2.0}));
    catalogue.anvilByAngle = [](double angle) {
        return angle == -2.0 ? QString() : QStringLiteral("AN%1").arg(angle);
    };
    ASSERT_TRUE(Fit(Candidate(), anvil));
    EXPECT_EQ(anvil, QStringLiteral("AN-1"));

    // Two angles with the same difference: the earlier row wins.
    ctx.thread.helixAngle = 0;
    ctx.anvilAngles = {1.0, -1.0};
    ASSERT_TRUE(Fit(Candidate(), anvil));
    EXPECT_EQ(anvil, QStringLiteral("AN1"));

    // No anvil angles: rejected, the incoming anvil untouched.
    ctx.anvilAngles.clear();
    anvil = "memo";
    EXPECT_FALSE(Fit(Candidate(), anvil));
    EXPECT_EQ(anvil, QStringLiteral("memo"));
}

TEST_F(FitRules, HolderWithoutAnvilsUsesOneRowAndTheIncomingAnvil)
{
    const RecordsetPtr noAnvil =
        Candidate({{"Anvil RH", "-"}, {"Anvil LH", "-"}, {"IC", "5/8"}, {"Style", "V Style"}, {"HolderCode", "SER-0"}});
    ctx.thread.helixAngle = 0;
    // Clearances 5.81 on both sides reach the 0.9 required for V style 5/8 (minClearance 6 ignored).
    ctx.minClearance = 6;
    QString anvil = "remembered";
    ASSERT_TRUE(Fit(noAnvil, anvil));
    EXPECT_EQ(anvil, QStringLiteral("remembered"));
    EXPECT_EQ(catalogue.anvilQueries, 0);

    // Clearance below 0.9 on one side: refused.
    ctx.thread.helixAngle = 5;
    anvil.clear();
    EXPECT_FALSE(Fit(noAnvil, anvil));
}

TEST_F(FitRules, SpecialAnvilOfAMicroInsertUsesTheInsertHelix)
{
    catalogue.special = "SPECIAL";
    catalogue.helix = 1.5;
    ctx.thread.helixAngle = 1.5;
    ctx.minClearance = 10; // replaced by 0.3
    QString anvil;
    ASSERT_TRUE(Fit(Candidate({{"Style", "Micro"}}), anvil));
    EXPECT_EQ(anvil, QStringLiteral("SPECIAL"));
    // Angle = insert helix: left = 5.81 + 1.5 + 1.5, right = 5.81 - 1.5 - 1.5.
    catalogue.helix = 3;
    ctx.thread.helixAngle = 3;
    EXPECT_FALSE(Fit(Candidate({{"Style", "Micro"}}), anvil)); // right = 5.81 - 3 - 3 < 0
    EXPECT_EQ(anvil, QString());
}

TEST_F(FitRules, NoAnvilFoundForAnNHolder)
{
    ctx.thread.helixAngle = 0;
    ctx.minClearance = 3;
    QString anvil;
    // The first row's clearances count; accepted with an empty anvil ...
    ASSERT_TRUE(Fit(Candidate({{"HolderCode", "nSER16"}}), anvil));
    EXPECT_EQ(anvil, QString());
    // ... except for the M style.
    EXPECT_FALSE(Fit(Candidate({{"HolderCode", "nSER16"}, {"Style", "M Style"}}), anvil));
}

TEST_F(FitRules, ClearanceOfZeroRefusesAndEmptiesTheAnvil)
{
    ctx.minClearance = 0;
    ctx.thread.helixAngle = 0;
    ctx.anvilAngles = {0.0};
    // Rake flank angles 0 (rake 0, not internal): left = right = 0.
    QString anvil;
    EXPECT_FALSE(Fit(Candidate({{"RakeAngle", 0.0}}), anvil));
    EXPECT_EQ(anvil, QString());
}

TEST_F(FitRules, NullNumbersRejectThroughTheCaller)
{
    EXPECT_THROW(Fit(Candidate({{"RakeAngle", QVariant()}})), std::exception);
    EXPECT_THROW(Fit(Candidate({{"Helix", QVariant()}})), std::exception);
}

// A Null in a rule's comparison is no match, whichever way the comparison is put.
TEST_F(FitRules, NullsCountAsNoMatch)
{
    // "Holders.L1 <> 0" of a "D-" holder: no default overhang is looked up for a Null; the Null
    // itself is then read as a number and reaches the caller.
    ctx.isInternal = true;
    ctx.majorDiameter = 60;
    ctx.minorDiameter = 57;
    ctx.threadLength = 20;
    const RecordsetPtr nullL1 =
        Candidate({{"HolderCode", "SIR D-10"}, {"Style", "Mini-3"}, {"Holders.L1", QVariant()}, {"Inserts.L1", 30.0}});
    EXPECT_THROW(Fit(nullL1), std::exception);
    EXPECT_EQ(catalogue.zeroL1Queries, 0);

    // "Anvil RH <> '-'" of a Q9 insert: a Null is a holder without anvil, where the margin counts.
    double m = 0;
    for (const QVariant& noAnvil : {QVariant(QStringLiteral("-")), QVariant()}) {
        SCOPED_TRACE(noAnvil.isNull() ? "Null" : "-");
        EXPECT_FALSE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 26.8, "Q9", 0, noAnvil, "Q9-6C"));
        EXPECT_TRUE(CheckMinBore(0, 0, 0, 20, 0, 10, 27, 0.3, m, 26.7, "Q9", 0, noAnvil, "Q9-6C"));
        EXPECT_EQ(m, 26.7);
    }
}
