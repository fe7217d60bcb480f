// Steps 1 to 3 run through for typical sizes of many standards, with the tree's thread data checked
// against values worked out by hand from the standards' formulas and the catalogue's rows; plus the
// IPF inputs, the language variants of the standards list and the user-defined standards.
#include "WizardFixture.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct Expected {
    const char* key; // node key in the thread data
    double value;    // mm; degrees for "Helix"
};

struct RunThroughCase {
    const char* name;
    int threadType;          // index of lstEI: 0 internal RH, 2 external RH
    const char* standard;
    const char* pitch;       // entry of cmbPitch
    const char* designation; // entry of the designation list
    double typedLength;      // mm; 0: keep what the catalogue proposes
    const char* lengthBox;   // expected text of the length box, nullptr: not checked
    bool inch;               // display unit inch
    std::vector<Expected> expected;
};

std::ostream& operator<<(std::ostream& os, const RunThroughCase& c)
{
    return os << c.name;
}

// Values: ISO 68-1 / ISO 724 (M20x2.5), ASME B1.1 (1/2-13 UNC), BS 84 (1/2 BSW), ISO 228-1 (G 1/2),
// DIN 40430 (Pg 16), ISO 2904 (Tr 20x4), ASME B1.5 (1-5 Acme 2G); the tapered ones from the
// catalogue's gauge-plane rows over the taper of the thread length.
const RunThroughCase kRunThrough[] = {
    {"IsoExternal", 2, "ISO", "2.5", "M20x2.5", 30, nullptr, false,
     {{"NomDiameter", 20.0}, {"EffDia", 18.376}, {"MinorDia", 16.933}, {"ProfHeight", 1.534}, {"Helix", 2.480}}},
    {"IsoInternal", 0, "ISO", "2.5", "M20x2.5", 30, nullptr, false,
     {{"NomDiameter", 20.0}, {"EffDia", 18.376}, {"MinorDia", 17.294}, {"ProfHeight", 1.443},
      {"PreDrillDiam", 17.294}, {"Helix", 2.480}}},
    {"UnExternal", 2, "UN", "13", "1/2-13 UNC", 25, nullptr, false,
     {{"NomDiameter", 12.7}, {"EffDia", 11.431}, {"MinorDia", 10.303}, {"ProfHeight", 1.199}, {"Helix", 3.114}}},
    {"UnInternalInInches", 0, "UN", "13", "1/2-13 UNC", 25.4, nullptr, true,
     {{"NomDiameter", 12.7}, {"EffDia", 11.431}, {"MinorDia", 10.585}, {"ProfHeight", 1.128},
      {"PreDrillDiam", 10.585}, {"Helix", 3.114}}},
    {"BswExternal", 2, "BSW", "12", "1/2 BSW", 25, nullptr, false,
     {{"NomDiameter", 12.7}, {"EffDia", 11.345}, {"MinorDia", 9.989}, {"ProfHeight", 1.355}, {"Helix", 3.399}}},
    {"BspExternal", 2, "BSP", "14", "G 1/2", 20, nullptr, false,
     {{"NomDiameter", 20.955}, {"EffDia", 19.793}, {"MinorDia", 18.631}, {"ProfHeight", 1.162}, {"Helix", 1.671}}},
    {"BspInternal", 0, "BSP", "14", "G 1/2", 20, nullptr, false,
     {{"NomDiameter", 20.955}, {"EffDia", 19.793}, {"MinorDia", 18.631}, {"ProfHeight", 1.162},
      {"PreDrillDiam", 18.631}, {"Helix", 1.671}}},
    {"PgInternal", 0, "PG", "1.41", "Pg 16", 15, nullptr, false,
     {{"NomDiameter", 22.5}, {"EffDia", 21.83}, {"MinorDia", 21.16}, {"ProfHeight", 0.67},
      {"PreDrillDiam", 21.16}, {"Helix", 1.178}}},
    {"TrExternal", 2, "TR", "4", "Tr 20x4", 50, nullptr, false,
     {{"NomDiameter", 20.0}, {"EffDia", 18.0}, {"MinorDia", 15.5}, {"ProfHeight", 2.25}, {"Helix", 4.046}}},
    // The internal major diameter D4 carries the crest clearance.
    {"TrInternalInInches", 0, "TR", "4", "Tr 20x4", 50.8, nullptr, true,
     {{"NomDiameter", 20.5}, {"EffDia", 18.0}, {"MinorDia", 16.0}, {"ProfHeight", 2.25},
      {"PreDrillDiam", 16.0}, {"Helix", 4.046}}},
    {"AcmeExternal", 2, "ACME", "5", "1-5 ACME", 50, nullptr, false,
     {{"NomDiameter", 25.4}, {"EffDia", 22.708}, {"MinorDia", 19.812}, {"ProfHeight", 2.794}, {"Helix", 4.073}}},
    {"AcmeInternal", 0, "ACME", "5", "1-5 ACME", 50, nullptr, false,
     {{"NomDiameter", 25.4}, {"EffDia", 22.86}, {"MinorDia", 20.32}, {"ProfHeight", 2.794},
      {"PreDrillDiam", 20.32}, {"Helix", 4.046}}},
    // R 1/2: gauge diameter 20.955, 8.2 from the small end; useful length 13.2 from the catalogue.
    {"BsptExternal", 2, "BSPT", "14", "R 1/2", 0, "13.20", false,
     {{"NomDiameterLarge", 21.266}, {"EffDiaLarge", 20.105}, {"MinorDiaLarge", 18.943},
      {"NomDiameterSmall", 20.444}, {"EffDiaSmall", 19.283}, {"MinorDiaSmall", 18.121},
      {"ProfHeight", 1.162}, {"Helix", 1.715}}},
    {"BsptInternal", 0, "BSPT", "14", "R 1/2", 0, "13.20", false,
     {{"NomDiameterLarge", 20.955}, {"EffDiaLarge", 19.793}, {"MinorDiaLarge", 18.632},
      {"NomDiameterSmall", 20.133}, {"EffDiaSmall", 18.971}, {"MinorDiaSmall", 17.810},
      {"ProfHeight", 1.162}, {"PreDrillDiam", 17.810}, {"Helix", 1.744}}},
    // 1/2-14 NPT: E0 = 19.264 at the small end, L2 = 13.556, E1 = 19.772 at the hand-tight plane.
    {"NptExternal", 2, "NPT", "14", "1/2-14 NPT", 0, "13.56", false,
     {{"NomDiameterLarge", 21.560}, {"EffDiaLarge", 20.108}, {"MinorDiaLarge", 18.657},
      {"NomDiameterSmall", 20.716}, {"EffDiaSmall", 19.264}, {"MinorDiaSmall", 17.813},
      {"ProfHeight", 1.451}, {"Helix", 1.717}}},
    {"NptExternalInInches", 2, "NPT", "14", "1/2-14 NPT", 0, "0.5337", true,
     {{"NomDiameterLarge", 21.560}, {"EffDiaLarge", 20.108}, {"MinorDiaLarge", 18.657},
      {"NomDiameterSmall", 20.716}, {"EffDiaSmall", 19.264}, {"MinorDiaSmall", 17.813},
      {"ProfHeight", 1.451}, {"Helix", 1.717}}},
    {"NptInternal", 0, "NPT", "14", "1/2-14 NPT", 0, "13.57", false,
     {{"NomDiameterLarge", 21.222}, {"EffDiaLarge", 19.770}, {"MinorDiaLarge", 18.319},
      {"NomDiameterSmall", 20.377}, {"EffDiaSmall", 18.925}, {"MinorDiaSmall", 17.474},
      {"ProfHeight", 1.451}, {"PreDrillDiam", 17.474}, {"Helix", 1.748}}},
    // NC50: pitch diameter C = 128.059 at the gauge point, 15.875 from the shoulder, taper 2 in/ft,
    // so the diameters change by exactly 1/6 of the length: 111.655 at the pin's small end
    // (halving atan(IPF/12) gave 111.767).
    {"ApiExternal", 2, "API", "4", "NC50 (V-0.038R)", 0, "114.30", false,
     {{"NomDiameterLarge", 133.332}, {"EffDiaLarge", 130.705}, {"MinorDiaLarge", 127.149},
      {"NomDiameterSmall", 114.282}, {"EffDiaSmall", 111.655}, {"MinorDiaSmall", 108.099},
      {"ProfHeight", 3.092}, {"Helix", 1.037}}},
    {"ApiInternal", 0, "API", "4", "NC50 (V-0.038R)", 0, "123.83", false,
     {{"NomDiameterLarge", 134.261}, {"EffDiaLarge", 130.705}, {"MinorDiaLarge", 128.078},
      {"NomDiameterSmall", 113.624}, {"EffDiaSmall", 110.068}, {"MinorDiaSmall", 107.441},
      {"ProfHeight", 3.092}, {"PreDrillDiam", 107.441}, {"Helix", 1.052}}},
    // The buttress length is the catalogue's, whatever is typed.
    {"ButExternal", 2, "BUT", "5", "5 1/2 BC", 60, nullptr, false,
     {{"NomDiameterLarge", 139.700}, {"EffDiaLarge", 138.125}, {"MinorDiaLarge", 136.550},
      {"NomDiameterSmall", 136.778}, {"EffDiaSmall", 135.203}, {"MinorDiaSmall", 133.628},
      {"ProfHeight", 1.575}, {"Helix", 0.685}}},
    // VAM takes its size from the typed (here: filled) diameter box and the length box.
    {"VamInternal", 0, "VAM", "5", "5 1/2 VAM", 0, "90.00", false,
     {{"NomDiameterLarge", 139.700}, {"EffDiaLarge", 138.125}, {"MinorDiaLarge", 136.550},
      {"NomDiameterSmall", 134.075}, {"EffDiaSmall", 132.500}, {"MinorDiaSmall", 130.925},
      {"ProfHeight", 1.575}, {"PreDrillDiam", 130.925}, {"Helix", 0.699}}},
};

class RunThrough : public WizardTest, public ::testing::WithParamInterface<RunThroughCase> {};

TEST_P(RunThrough, TreeShowsTheThreadDataOfTheSize)
{
    const RunThroughCase& c = GetParam();
    if (c.inch) {
        gPrevUnitIsInch = 0;
        gUnitIsInch = 1;
        wizard_->SetUnits();
    }
    DefineUpToStep3(c.threadType, QString::fromLatin1(c.standard));
    PickCombo(wizard_->cmbPitch, QString::fromLatin1(c.pitch));
    QComboBox* sizes = wizard_->cmbNomDiam[1]->isHidden() ? wizard_->cmbNomDiam[0] : wizard_->cmbNomDiam[1];
    ASSERT_FALSE(sizes->isHidden());
    PickCombo(sizes, QString::fromLatin1(c.designation));
    EXPECT_EQ(NodeValue(QStringLiteral("ThreadDes")), QString::fromLatin1(c.designation));
    if (c.lengthBox) {
        EXPECT_EQ(wizard_->txtThreadLength->text(), QString::fromLatin1(c.lengthBox));
    }
    if (c.typedLength != 0) {
        const double shown = c.inch ? c.typedLength / 25.4 : c.typedLength;
        ClearAndType(wizard_->txtThreadLength, QString::number(shown, 'f', 4));
    }

    const double toMm = c.inch ? 25.4 : 1.0;
    for (const Expected& e : c.expected) {
        SCOPED_TRACE(e.key);
        const QString key = QString::fromLatin1(e.key);
        ASSERT_TRUE(HasNode(key));
        const double shown = NodeNumber(key) * (key == QStringLiteral("Helix") ? 1.0 : toMm);
        EXPECT_NEAR(shown, e.value, 0.01);
    }
    // The grid of step 3 shows the tree's thread data.
    EXPECT_EQ(wizard_->gridCalculatedFields->Rows(), gTreeView->Node(QStringLiteral("ThreadData"))->childCount());
    Next();
    EXPECT_EQ(Step(), 5);
}

INSTANTIATE_TEST_SUITE_P(Standards, RunThrough, ::testing::ValuesIn(kRunThrough),
                         [](const ::testing::TestParamInfo<RunThroughCase>& info) {
                             return std::string(info.param.name);
                         });

// The diameter that couples cutting speed and spindle speed: the nominal diameter of a parallel
// thread, the mean major diameter of a tapered one.
TEST_F(WizardTest, CuttingDiameterOfParallelAndTaperedThreads)
{
    auto rpmAt100 = [] {
        gCuttingData->SetCuttingSpeed(100);
        return Number(gCuttingData->RPM());
    };
    DefineIsoM20();
    EXPECT_NEAR(rpmAt100(), 100000 / (3.14159265358979 * 20.0), 0.01);

    Back();
    ASSERT_EQ(Step(), 2);
    PickStandard(QStringLiteral("NPT"));
    Next();
    ASSERT_EQ(Step(), 3);
    PickCombo(wizard_->cmbPitch, QStringLiteral("14"));
    const double mean = (NodeNumber(QStringLiteral("NomDiameterLarge")) + NodeNumber(QStringLiteral("NomDiameterSmall"))) / 2;
    EXPECT_NEAR(mean, (21.560 + 20.716) / 2, 0.01);
    EXPECT_NEAR(rpmAt100(), 100000 / (3.14159265358979 * mean), 0.5);
}

// --- IPF inputs ----------------------------------------------------------------------------

TEST_F(WizardTest, IpfInputOnlyForIpfStandards)
{
    wizard_->lstEI->setCurrentRow(2);
    Next();
    const struct {
        const char* standard;
        bool shown;
    } cases[] = {{"ISO", false}, {"NPT", false}, {"BSPT", false}, {"API", true}, {"APIRD", true},
                 {"BUT", true},  {"OTTM", true}, {"VAM", true},   {"ELC", true},  {"H90", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        PickStandard(QString::fromLatin1(c.standard));
        EXPECT_EQ(!wizard_->txtIPF->isHidden(), c.shown);
        EXPECT_EQ(!wizard_->Label2[12]->isHidden(), c.shown);
        if (c.shown) {
            EXPECT_FALSE(wizard_->txtIPF->isEnabled());
        }
        EXPECT_TRUE(wizard_->cmbIPF->isHidden());
    }
}

TEST_F(WizardTest, H90PitchChoosesTheIpfInput)
{
    DefineUpToStep3(2, QStringLiteral("H90"));
    // 3.5 threads per inch: the taper is chosen from 2 and 3, the first at once.
    PickCombo(wizard_->cmbPitch, QStringLiteral("3.5"));
    EXPECT_FALSE(wizard_->cmbIPF->isHidden());
    EXPECT_TRUE(wizard_->txtIPF->isHidden());
    ASSERT_EQ(wizard_->cmbIPF->count(), 2);
    EXPECT_EQ(wizard_->cmbIPF->itemText(1), QStringLiteral("3"));
    EXPECT_EQ(wizard_->cmbIPF->currentText(), QStringLiteral("2"));
    EXPECT_EQ(NodeValue(QStringLiteral("IPF")), QStringLiteral("2"));
    wizard_->cmbIPF->setCurrentIndex(1);
    EXPECT_EQ(wizard_->txtIPF->text(), QStringLiteral("3"));
    EXPECT_EQ(NodeValue(QStringLiteral("IPF")), QStringLiteral("3"));

    // 3 threads per inch: the catalogue's taper of the pitch, in the IPF box.
    PickCombo(wizard_->cmbPitch, QStringLiteral("3"));
    EXPECT_TRUE(wizard_->cmbIPF->isHidden());
    EXPECT_FALSE(wizard_->txtIPF->isHidden());
    EXPECT_EQ(wizard_->txtIPF->text(), QStringLiteral("2"));
    EXPECT_EQ(NodeValue(QStringLiteral("IPF")), QStringLiteral("2"));

    // H-90 sizes are typed: 100 mm over 80 mm, 3 tpi, 2 in/ft; the small end of an external thread
    // is the typed diameter, the large end 80 / 6 larger.
    ClearAndType(wizard_->txtNomDiameter, QStringLiteral("100"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("80"));
    EXPECT_NEAR(NodeNumber(QStringLiteral("NomDiameterSmall")), 100.0, 0.01);
    EXPECT_NEAR(NodeNumber(QStringLiteral("NomDiameterLarge")), 113.333, 0.01);
    EXPECT_NEAR(NodeNumber(QStringLiteral("ProfHeight")), 2.963, 0.01);
    EXPECT_EQ(NodeText(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 100.000 mm"));
}

TEST_F(WizardTest, VamTaperGoesByPitchAndTheSizeKeepsItsName)
{
    DefineUpToStep3(0, QStringLiteral("VAM"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("5"));
    EXPECT_EQ(wizard_->txtIPF->text(), QStringLiteral("0.75"));
    EXPECT_EQ(NodeValue(QStringLiteral("IPF")), QStringLiteral("0.75"));
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("7 VAM"));
    EXPECT_EQ(wizard_->txtIPF->text(), QStringLiteral("0.75"));
    EXPECT_EQ(NodeValue(QStringLiteral("ThreadDes")), QStringLiteral("7 VAM"));
    EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("177.8"));
    EXPECT_NEAR(NodeNumber(QStringLiteral("NomDiameterLarge")), 177.8, 0.005);
}

TEST_F(WizardTest, CatalogueDesignationFillsTheIpfOfTheSize)
{
    DefineUpToStep3(2, QStringLiteral("API"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("4"));
    // Closed list: the first size at once, then another size with another taper.
    EXPECT_EQ(wizard_->txtIPF->text(), QStringLiteral("2"));
    PickCombo(wizard_->cmbNomDiam[1], QStringLiteral("5 1/2 REG (V-0.050)"));
    EXPECT_EQ(wizard_->txtIPF->text(), QStringLiteral("3"));
    EXPECT_EQ(NodeValue(QStringLiteral("IPF")), QStringLiteral("3"));
    EXPECT_EQ(NodeValue(QStringLiteral("ThreadDes")), QStringLiteral("5 1/2 REG (V-0.050)"));
}

// --- pitch lists -------------------------------------------------------------------------------

TEST_F(WizardTest, BspPitchesFromTheSizeTableOnlyWithoutPitchRows)
{
    gDbConnection->Execute(QStringLiteral("DELETE FROM Pitches WHERE Standard = 'BSP' AND EI = 'E' AND Pitch <> 14"));
    DefineUpToStep3(2, QStringLiteral("BSP"));
    ASSERT_EQ(wizard_->cmbPitch->count(), 1);
    EXPECT_EQ(wizard_->cmbPitch->itemText(0), QStringLiteral("14"));

    gDbConnection->Execute(QStringLiteral("DELETE FROM Pitches WHERE Standard = 'BSP' AND EI = 'E'"));
    Back();
    PickStandard(QStringLiteral("ISO"));
    PickStandard(QStringLiteral("BSP"));
    QStringList pitches;
    for (int i = 0; i < wizard_->cmbPitch->count(); ++i)
        pitches << wizard_->cmbPitch->itemText(i);
    // The sizes' pitches, threads per inch from many to few.
    EXPECT_EQ(pitches, QStringList({"28", "19", "14", "11"}));
    EXPECT_TRUE(wizard_->cmbPitch->isEnabled());
}

// --- designation picks -------------------------------------------------------------------------

TEST_F(WizardTest, PickingTheDiameterAlreadyInTheBoxStillRecomputes)
{
    DefineIsoM20();
    // Typing the same diameter leaves the designation list without a selection.
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("20"));
    ASSERT_EQ(wizard_->cmbNomDiam[0]->currentIndex(), -1);
    ASSERT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("20"));
    gThreadData->SetHelixAngle(0.0);
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    EXPECT_NEAR(Number(gThreadData->HelixAngle()), 2.480, 0.0005);
    EXPECT_EQ(NodeValue(QStringLiteral("ThreadDes")), QStringLiteral("M20x2.5"));
}

TEST_F(WizardTest, NewPitchEmptiesTheOpenDesignationList)
{
    DefineIsoM20();
    PickCombo(wizard_->cmbPitch, QStringLiteral("1.5"));
    EXPECT_EQ(wizard_->cmbNomDiam[0]->currentText(), QString());
    EXPECT_EQ(wizard_->cmbNomDiam[0]->currentIndex(), -1);
    EXPECT_GT(wizard_->cmbNomDiam[0]->count(), 0);
    // The diameter stays and is computed with the new pitch.
    EXPECT_NEAR(NodeNumber(QStringLiteral("EffDia")), 20.0 - 0.649519 * 1.5, 0.005);
}

// --- standards list ----------------------------------------------------------------------------

class StandardsListLanguage : public WizardTest {
protected:
    QStringList Listed()
    {
        QStringList names;
        for (int i = 0; i < wizard_->lstStandard->count(); ++i)
            names << wizard_->lstStandard->item(i)->text();
        return names;
    }
    void FillIn(const char* locale, bool local)
    {
        EnvScope lc("LC_ALL", locale);
        gIsLocalLanguage = local;
        gLanguageManager->SetLocalLanguage(local);
        wizard_->FillStandardsList();
        gIsLocalLanguage = false;
        gLanguageManager->SetLocalLanguage(false);
    }
};

TEST_F(StandardsListLanguage, LocalGermanOrRussianNamesElseTheDefaultName)
{
    const struct {
        const char* locale;
        bool local;
        const char* first;
    } cases[] = {
        {"de_DE.UTF-8", true, "Metrisches ISO-Gewinde"},
        {"ru_RU.UTF-8", true, "Метрическая резьба ISO"},
        {"fr_FR.UTF-8", true, "ISO metric"},
        {"de_DE.UTF-8", false, "ISO metric"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.local ? " local" : " not local"));
        FillIn(c.locale, c.local);
        const QStringList names = Listed();
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), QString::fromUtf8(c.first));
        // Each entry keeps its standard's id, whatever name it shows.
        EXPECT_EQ(ReadStandardDesignation(wizard_->lstStandard->item(0)->data(Qt::UserRole).toInt()),
                  QStringLiteral("ISO"));
        EXPECT_FALSE(names.contains(QStringLiteral("USER DEFINED C")));
    }
}

class UserDefinedStandards : public StandardsListLanguage {
protected:
    void SetUp() override
    {
        extendedMode_ = true;
        StandardsListLanguage::SetUp();
    }
};

TEST_F(UserDefinedStandards, ListedUnderTheirDefaultNameInEveryLanguage)
{
    FillIn("de_DE.UTF-8", true);
    const QStringList names = Listed();
    EXPECT_EQ(names.first(), QStringLiteral("Metrisches ISO-Gewinde"));
    EXPECT_TRUE(names.contains(QStringLiteral("USER DEFINED C")));
    EXPECT_TRUE(names.contains(QStringLiteral("USER DEFINED P")));
}

TEST_F(UserDefinedStandards, ChoosingOneSetsTheFlagAndAnotherClearsIt)
{
    Next();
    gUserDefinedStandard = false;
    PickStandard(QStringLiteral("OtherC"));
    EXPECT_TRUE(gUserDefinedStandard);
    EXPECT_EQ(VariantText(gAppData->Standard()), QStringLiteral("OtherC"));
    // A free pitch, no catalogue lists.
    EXPECT_FALSE(wizard_->txtPitch->isHidden());
    EXPECT_TRUE(wizard_->cmbPitch->isHidden());
    PickStandard(QStringLiteral("ISO"));
    EXPECT_FALSE(gUserDefinedStandard);
    EXPECT_FALSE(wizard_->cmbPitch->isHidden());
    EXPECT_TRUE(wizard_->txtPitch->isHidden());
}

} // namespace
