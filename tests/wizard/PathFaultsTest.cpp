// Answers that must not depend on the way the user got there: unit switches, going back, changing
// the thread type, restarting, coming back from the report. Each case below once gave a wrong value.
#include "passes/PassesFixture.h"

#include "core/modOptions.h"
#include "platform/Registry.h"
#include "report/modHTML.h"

namespace {

// The application and thread data lines of the tree (the cutting data follow the grade step).
QStringList ThreadNodeTexts()
{
    QStringList texts = WizardTest::AllNodeTexts();
    const int tools = static_cast<int>(texts.indexOf(QStringLiteral("Tools")));
    return tools < 0 ? texts : texts.mid(0, tools);
}

} // namespace

// A tapered size's length goes through a unit switch once: the proposed length written by the
// diameter's recalculation is not converted a second time; the large-end diameters follow it.
TEST_F(WizardTest, TaperedLengthSurvivesAUnitRoundTrip)
{
    const struct {
        const char* standard;
        int threadType;
        const char* designation;
        const char* typed; // typed length, nullptr: the catalogue's
        double lengthMm;
    } cases[] = {
        {"NPT", 2, "1/2-14 NPT", nullptr, 13.556},
        {"NPT", 2, "1/2-14 NPT", "20", 20.0},
        {"NPT", 0, "1/2-14 NPT", nullptr, 13.571},
        {"NPTF", 2, "1/2-14 NPTF", nullptr, 13.556},
        {"BSPT", 0, "R 1/2", nullptr, 13.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.standard) + " " + c.designation + (c.typed ? " typed" : ""));
        while (Step() > 1)
            Back();
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(c.threadType, QString::fromLatin1(c.standard)));
        PickCombo(wizard_->cmbPitch, QStringLiteral("14"));
        PickCombo(wizard_->cmbNomDiam[1], QString::fromLatin1(c.designation));
        if (c.typed)
            ClearAndType(wizard_->txtThreadLength, QString::fromLatin1(c.typed));
        const QString lengthBefore = wizard_->txtThreadLength->text();
        const QStringList before = ThreadNodeTexts();

        SwitchDisplayUnit(1);
        EXPECT_EQ(wizard_->txtThreadLength->text(), Format(c.lengthMm / 25.4, QStringLiteral("###0.0000")));
        EXPECT_NEAR(Number(gAppData->threadLength()), c.lengthMm, 1e-9);
        SwitchDisplayUnit(0);
        EXPECT_EQ(wizard_->txtThreadLength->text(), lengthBefore);
        EXPECT_NEAR(Number(gAppData->threadLength()), c.lengthMm, 1e-9);
        EXPECT_EQ(ThreadNodeTexts(), before);
    }
}

// The unit box beside the nominal diameter says the display unit, also after a tapered standard.
TEST_F(WizardTest, NominalDiameterUnitBoxAfterATaperedStandard)
{
    DefineUpToStep3(2, QStringLiteral("NPT"));
    Back();
    PickStandard(QStringLiteral("ISO"));
    Next();
    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    SwitchDisplayUnit(1);
    EXPECT_EQ(NodeText(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 0.7874 inch"));
    EXPECT_EQ(wizard_->txtNomDiaUnit->text(), QStringLiteral("inch"));

    // A tapered standard has no node: the box beside the typed diameter still follows the unit.
    Back();
    PickStandard(QStringLiteral("NPT"));
    Next();
    EXPECT_EQ(wizard_->txtNomDiaUnit->text(), QStringLiteral("inch"));
    SwitchDisplayUnit(0);
    EXPECT_EQ(wizard_->txtNomDiaUnit->text(), QStringLiteral("mm"));
}

// Another thread type empties the diameter box: nothing hidden stays in use, and step 3 is not
// complete until a size is given again.
TEST_F(WizardTest, ChangedThreadTypeLeavesNoHiddenDiameter)
{
    DefineIsoM20();
    Back();
    Back();
    ASSERT_EQ(Step(), 1);
    wizard_->lstEI->setCurrentRow(0);
    Next();
    Next();
    ASSERT_EQ(Step(), 3);
    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    EXPECT_TRUE(wizard_->cmbNomDiam[0]->currentText().isEmpty());
    EXPECT_EQ(Number(gAppData->NominalDiameter()), 0.0);
    EXPECT_EQ(Number(gThreadData->NominalDiameter()), 0.0);
    EXPECT_EQ(Number(gThreadData->MinorDiameter()), 0.0);
    Next();
    EXPECT_EQ(Step(), 3);
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    EXPECT_DOUBLE_EQ(Number(gAppData->NominalDiameter()), 20.0);
    Next();
    EXPECT_EQ(Step(), 5);
}

// A stored unit setting of 2 (hand-edited) is millimetres in the status bar, the unit box and
// the stored value alike (the options' own test covers the other texts).
TEST_F(WizardTest, UnitOptionOfTwoIsMillimetresEverywhere)
{
    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyUnit, QStringLiteral("2"));
    LoadOptions();
    gPrevUnitIsInch = gPrevToolingIsInch = 0;
    QStringList panels;
    WizardHooks().SetStatusPanel = [&](int panel, const QString& text) { panels << QStringLiteral("%1:%2").arg(panel).arg(text); };
    wizard_->SetUnits();
    DefineUpToStep3(2, QStringLiteral("ISO"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("25.4"));
    EXPECT_DOUBLE_EQ(Number(gAppData->NominalDiameter()), 25.4);
    EXPECT_EQ(NodeText(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 25.400 mm"));
    EXPECT_EQ(wizard_->txtNomDiaUnit->text(), QStringLiteral("mm"));
    EXPECT_TRUE(panels.contains(QStringLiteral("1:Units: [ MM ]")));
}

// The number of starts is a whole number: a typed decimal separator does not vanish into a
// tenfold count; the box shows what was typed and the step is not complete.
TEST_F(WizardTest, StartsWithADecimalSeparatorAreNoCount)
{
    DefineIsoM20();
    const struct {
        const char* typed;
        const char* shown;
        int starts;
    } cases[] = {{"2.7", "2.7", 0}, {"2,7", "2.7", 0}, {"2", "2", 2}, {"3.0", "3.0", 3}, {"123", "12", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ClearAndType(wizard_->txtNumStarts, QString::fromLatin1(c.typed));
        EXPECT_EQ(wizard_->txtNumStarts->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(gAppData->NumberStarts(), c.starts);
        if (c.starts == 0) {
            EXPECT_EQ(Number(gThreadData->HelixAngle()), 0.0);
            Next();
            EXPECT_EQ(Step(), 3);
        } else {
            EXPECT_NEAR(std::tan(Number(gThreadData->HelixAngle()) * M_PI / 180),
                        c.starts * 2.5 / (M_PI * Number(gThreadData->EffectiveDiameter())), 1e-4);
        }
    }
}

class UserDefinedStandard : public WizardTest {
public:
    UserDefinedStandard() { extendedMode_ = true; }
};

// The free pitch box stores what it shows, in the unit its unit box says, whatever unit it was
// typed in; an emptied box is no pitch.
TEST_F(UserDefinedStandard, FreePitchBoxStoresWhatItShows)
{
    DefineUpToStep3(2, QStringLiteral("OtherC"));
    ASSERT_FALSE(wizard_->txtPitch->isHidden());
    ClearAndType(wizard_->txtPitch, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 6.0);
    ClearAndType(wizard_->txtPitch, QString());
    EXPECT_EQ(Number(gAppData->pitch()), 0.0);
    EXPECT_NE(NodeValue(QStringLiteral("Pitch")), QStringLiteral("6.000 mm"));

    ClearAndType(wizard_->txtPitch, QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 0.5);
    EXPECT_EQ(wizard_->txtPitchUnit->text(), QStringLiteral("mm"));
    ClearAndType(wizard_->txtPitch, QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 4.0);
    EXPECT_EQ(NodeValue(QStringLiteral("Pitch")), QStringLiteral("4.000 mm"));

    SwitchDisplayUnit(1);
    EXPECT_EQ(wizard_->txtPitchUnit->text(), QStringLiteral("inch"));
    EXPECT_EQ(wizard_->txtPitch->text(), QStringLiteral("0.1575"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 4.0);
    ClearAndType(wizard_->txtPitch, QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 2.54);
    SwitchDisplayUnit(0);
    EXPECT_EQ(wizard_->txtPitchUnit->text(), QStringLiteral("mm"));
    EXPECT_EQ(wizard_->txtPitch->text(), QStringLiteral("2.54"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 2.54);
    EXPECT_EQ(NodeValue(QStringLiteral("Pitch")), QStringLiteral("2.540 mm"));
}

TEST_F(UserDefinedStandard, FreePitchBoxInACommaLocale)
{
    SetDecimalSeparatorForTesting(QStringLiteral(","));
    DefineUpToStep3(2, QStringLiteral("OtherC"));
    ClearAndType(wizard_->txtPitch, QStringLiteral("2.5"));
    EXPECT_EQ(wizard_->txtPitch->text(), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 2.5);
    ClearAndType(wizard_->txtPitch, QStringLiteral("1,75"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 1.75);
}

// A user-defined standard chosen after a catalogue pitch starts without a pitch.
TEST_F(UserDefinedStandard, NoPitchCarriedOverFromTheStandardBefore)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("0.7"));
    Back();
    PickStandard(QStringLiteral("OtherC"));
    Next();
    ASSERT_EQ(Step(), 3);
    EXPECT_TRUE(wizard_->txtPitch->text().isEmpty());
    ClearAndType(wizard_->txtNomDiameter, QStringLiteral("20"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
    EXPECT_EQ(Number(gAppData->pitch()), 0.0);
    EXPECT_NE(NodeValue(QStringLiteral("Pitch")), QStringLiteral("0.700 mm"));
    Next();
    EXPECT_EQ(Step(), 3);
    ClearAndType(wizard_->txtPitch, QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 1.5);
    Next();
    EXPECT_EQ(Step(), 5);
}

// Keep the value, not its rounded text, through mm -> inch -> mm.
TEST_F(WizardTest, UnitRoundTripKeepsTheValues)
{
    const struct {
        const char* standard;
        const char* pitch;
        const char* designation;
    } cases[] = {{"STACME", "8", "5/8-8 STUB ACME"}, {"UNJ", "24", "#10-24 UNJC"}, {"ISO", "2.5", "M20x2.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designation);
        while (Step() > 1)
            Back();
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(2, QString::fromLatin1(c.standard)));
        PickCombo(wizard_->cmbPitch, QString::fromLatin1(c.pitch));
        QComboBox* sizes = wizard_->cmbNomDiam[1]->isHidden() ? wizard_->cmbNomDiam[0] : wizard_->cmbNomDiam[1];
        PickCombo(sizes, QString::fromLatin1(c.designation));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("25"));
        const QStringList before = ThreadNodeTexts();
        const double major = Number(gAppData->NominalDiameter());
        SwitchDisplayUnit(1);
        SwitchDisplayUnit(0);
        EXPECT_EQ(ThreadNodeTexts(), before);
        EXPECT_DOUBLE_EQ(Number(gAppData->NominalDiameter()), major);
        EXPECT_DOUBLE_EQ(Number(gAppData->threadLength()), 25.0);
    }
}

// A tooling-unit switch on steps 6 to 8 lands on step 5 with step 5's title, name and Next.
TEST_F(WizardTest, ToolingSwitchAfterStepFiveShowsStepFive)
{
    DefineIsoM20();
    Next();
    ASSERT_EQ(Step(), 5);
    const QString title5 = wizard_->windowTitle();
    const QString name5 = wizard_->lblStepName->text();
    for (int step : {6, 7, 8}) {
        SCOPED_TRACE(step);
        while (Step() < step)
            Next();
        ASSERT_EQ(Step(), step);
        SwitchToolingUnit(gToolingIsInch == 1 ? 0 : 1);
        EXPECT_EQ(Step(), 5);
        EXPECT_EQ(wizard_->windowTitle(), title5);
        EXPECT_EQ(wizard_->lblStepName->text(), name5);
        EXPECT_EQ(wizard_->cmdNext->text(), gTextNext);
        Next();
        EXPECT_EQ(Step(), 6);
    }
}

// ---- the passes step ----

class PassesPathTest : public PassesTest {
public:
    double LastDiameter() const { return GridCell(GridPasses(), 4); }
    double TotalDepth() const { return Cell(wizard_->gridPassesTotal->TextMatrix(0, 1)); }
    void TickExtraDepth(const QString& text)
    {
        wizard_->chkExtraDepth->setChecked(true);
        ClearAndType(wizard_->txtExtraDepth, text);
    }
    // From step 8 back to step 3 and on to step 8 with M20x1.5.
    void RedefineAsM20x15()
    {
        while (Step() > 3)
            wizard_->cmdPreviews_Click();
        PickCombo(wizard_->cmbPitch, QStringLiteral("1.5"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x1.5"));
        wizard_->cmdNext_Click();
        ASSERT_EQ(Step(), 5);
        ChooseTool(QStringLiteral("16ER1.5ISO"), QStringLiteral("Standard"));
        NextTo(8);
    }
};

// An extra depth ticked and unticked for one thread does not deepen the passes of the next one,
// neither after going back nor after a restart.
TEST_F(PassesPathTest, EarlierExtraDepthLeavesNoTrace)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    TickExtraDepth(QStringLiteral("0.2"));
    wizard_->chkExtraDepth->setChecked(false);
    ASSERT_NO_FATAL_FAILURE(RedefineAsM20x15());
    const double h = ProfileHeight();
    ASSERT_NEAR(h, 0.920, 0.0005);
    EXPECT_NEAR(TotalDepth(), h, 0.0006);
    EXPECT_NEAR(LastDiameter(), 20 - 2 * h, 0.0021);

    // Restart from the results step, then the same thread again.
    TickExtraDepth(QStringLiteral("0.2"));
    wizard_->chkExtraDepth->setChecked(false);
    WizardHooks().ShowReport = [](const FlexGrid*) { return 0; };
    wizard_->cmdNext_Click();
    ASSERT_EQ(Step(), 1);
    EXPECT_FALSE(wizard_->chkExtraDepth->isChecked());
    EXPECT_TRUE(wizard_->txtTotalDepth->text().isEmpty());
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    NextTo(8);
    EXPECT_NEAR(TotalDepth(), ProfileHeight(), 0.0006);
    EXPECT_NEAR(LastDiameter(), 20 - 2 * ProfileHeight(), 0.0021);
}

// Back from the report, and Back from step 8 to 7 and Next again, keep the extra depth: the box,
// the tree, the passes and the report agree.
TEST_F(PassesPathTest, ExtraDepthSurvivesBackAndTheReport)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    TickExtraDepth(QStringLiteral("0.2"));
    const double h = ProfileHeight();
    const double last = LastDiameter();
    EXPECT_NEAR(TotalDepth(), h + 0.2, 0.0006);

    QString html;
    WizardHooks().ShowReport = [&](const FlexGrid*) {
        html = SummaryReportHtml(KZWizard()->gridPasses);
        return -1;
    };
    wizard_->cmdNext_Click();
    ASSERT_EQ(Step(), 8);
    EXPECT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 0.2);
    EXPECT_TRUE(wizard_->chkExtraDepth->isChecked());
    wizard_->cmdNext_Click();
    EXPECT_TRUE(html.contains(QStringLiteral("0.200"))) << html.toStdString();
    EXPECT_NEAR(TotalDepth(), h + 0.2, 0.0006);
    SetPasses(wizard_->txtNumPasses->text().toInt() + 1);
    EXPECT_NEAR(LastDiameter(), last, 0.0021);

    wizard_->cmdPreviews_Click();
    ASSERT_EQ(Step(), 7);
    wizard_->cmdNext_Click();
    ASSERT_EQ(Step(), 8);
    EXPECT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 0.2);
    EXPECT_TRUE(wizard_->chkExtraDepth->isChecked());
    EXPECT_FALSE(wizard_->txtExtraDepth->isHidden());
    EXPECT_NEAR(TotalDepth(), h + 0.2, 0.0006);
    EXPECT_NEAR(LastDiameter(), last, 0.0021);
}

// A display-unit switch on step 8 converts the extra depth with everything else.
TEST_F(PassesPathTest, DisplayUnitSwitchOnStepEightKeepsTheExtraDepth)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    TickExtraDepth(QStringLiteral("0.2"));
    const double last = LastDiameter();
    SwitchDisplayUnit(1);
    EXPECT_EQ(wizard_->txtExtraDepth->text(), QStringLiteral("0.0079"));
    EXPECT_EQ(wizard_->txtExtraDepthUnit->text(), GetUnitCaption());
    EXPECT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 0.2);
    EXPECT_NEAR(LastDiameter() * 25.4, last, 0.003);
    SwitchDisplayUnit(0);
    EXPECT_EQ(wizard_->txtExtraDepth->text(), QStringLiteral("0.2"));
    EXPECT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 0.2);
    EXPECT_NEAR(LastDiameter(), last, 0.0006);
}

// Whatever is typed, the value stored is the one the box shows afterwards, in the unit its label
// says: a number read as such, anything else as nothing (0). (Negative and absurd sizes are refused
// elsewhere and left out here.)
TEST_F(WizardTest, TypedBoxesStoreWhatTheyShow)
{
    DefineIsoM20();
    const char* const texts[] = {"abc", "", ",", ".", "0", "12abc", "1,2,3", "2.7", "2,5", "0.5", "7", "1e-3"};
    struct Box {
        const char* name;
        QLineEdit* box;
        std::function<double()> stored; // mm, or a count
        bool length;
    };
    const Box boxes[] = {
        {"length", wizard_->txtThreadLength, [] { return Number(gAppData->threadLength()); }, true},
        {"diameter", wizard_->cmbNomDiam[0]->lineEdit(), [] { return Number(gAppData->NominalDiameter()); }, true},
        {"starts", wizard_->txtNumStarts, [] { return double(gAppData->NumberStarts()); }, false},
    };
    for (int inch : {0, 1}) {
        SwitchDisplayUnit(inch);
        for (const Box& b : boxes) {
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(b.name) + " <- \"" + text + "\"" + (inch ? " (inch)" : ""));
                ClearAndType(b.box, QString::fromLatin1(text));
                const QString shown = VbTrim(b.box->text());
                double value = 0;
                if (!TryCDbl(shown, value) || !std::isfinite(value) || value < 0)
                    value = 0;
                if (!b.length && value != std::floor(value))
                    value = 0; // no whole number of starts
                const double expected = b.length && inch ? value * 25.4 : value;
                EXPECT_NEAR(b.stored(), expected, 1e-9) << "the box shows \"" << shown.toStdString() << '"';
            }
            ClearAndType(b.box, QStringLiteral("1"));
        }
    }
}
