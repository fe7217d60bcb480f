// The type-of-passes step: what it proposes for the chosen insert, the three pass-depth methods,
// the passes table in the grid and in the cutting data, super finish, extra depth and units.
#include "passes/PassesFixture.h"

#include "catalogue/Recordset.h"

#include <vector>

namespace {

constexpr double kPi = 3.14159265358979;

std::vector<double> ModifiedVolume(int n, double h)
{
    if (n == 1)
        return {h};
    std::vector<double> d{h / std::sqrt(n - 1.0) * std::sqrt(0.3)};
    double previous = d[0];
    for (int i = 1; i < n; ++i) {
        const double c = h / std::sqrt(n - 1.0) * std::sqrt(static_cast<double>(i));
        d.push_back(c - previous);
        previous = c;
    }
    return d;
}

std::vector<double> ConstantVolume(int n, double h)
{
    std::vector<double> d;
    for (int i = 1; i <= n; ++i)
        d.push_back(h / std::sqrt(double(n)) * (std::sqrt(double(i)) - std::sqrt(i - 1.0)));
    return d;
}

std::vector<double> ConstantDepth(int n, double h)
{
    return std::vector<double>(static_cast<size_t>(n), h / n);
}

double TanDeg(double deg)
{
    return std::tan(deg * kPi / 180);
}

} // namespace

// A regular insert starts on "Modified volume chip" with the catalogue's range 9-15 at 2.5 mm:
// the upper end is proposed; the QPX line proposes its own range's upper end.
TEST_F(PassesTest, SetupProposesTheCataloguePassesOfTheInsert)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    EXPECT_TRUE(wizard_->optModVolume->isChecked());
    EXPECT_FALSE(wizard_->optTrivanePass->isEnabled());
    EXPECT_TRUE(wizard_->txtNumPasses->isEnabled());
    EXPECT_EQ(gCuttingData->TypeOfPass(), QStringLiteral("ModVolume"));
    EXPECT_EQ(NodeValue(QStringLiteral("TypeOfPasses")), wizard_->optModVolume->text());
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("15"));
    EXPECT_EQ(GridPasses(), 15);
    EXPECT_EQ(wizard_->m_PassesPicture, QStringLiteral("modified_volume_chip.jpg"));

    ChooseTool(kQPXInsert, QStringLiteral("Standard"));
    wizard_->SetupPassesStep();
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("14"));
    EXPECT_EQ(GridPasses(), 14);
}

// Each method shares the profile height of M20x2.5 among the passes; the accumulated depth ends
// on the profile height, the diameter is the nominal diameter less twice the accumulated depth,
// and with the recommended Modified Flank infeed the shift is A x tan(30 - material angle).
TEST_F(PassesTest, ThreeDepthMethodsBuildTheTableAndTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    const double h = ProfileHeight();
    ASSERT_GT(h, 1.0);
    ASSERT_EQ(gInfeedMethodName, QStringLiteral("Modified Flank"));
    ASSERT_EQ(gWorkMethod->Method(), gTextChuckToTail);
    const double angle = gModifiedFlankAngle;

    struct Case {
        QRadioButton* option;
        int passes;
        std::vector<double> (*depths)(int, double);
        const char* key;
    } cases[] = {
        {wizard_->optModVolume, 5, ModifiedVolume, "ModVolume"},
        {wizard_->optConstVolume, 4, ConstantVolume, "ConstVolume"},
        {wizard_->optConstDepth, 6, ConstantDepth, "ConstDepth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.option->setChecked(true);
        SetPasses(c.passes);
        EXPECT_EQ(gCuttingData->TypeOfPass(), QString::fromLatin1(c.key));
        ASSERT_EQ(GridPasses(), c.passes);
        ASSERT_EQ(wizard_->gridPasses->Cols(), 5);
        const std::vector<double> expected = c.depths(c.passes, h);
        double acc = 0;
        for (int r = 1; r <= c.passes; ++r) {
            SCOPED_TRACE(r);
            acc += expected[r - 1];
            EXPECT_EQ(wizard_->gridPasses->TextMatrix(r, 0), QString::number(r) + QStringLiteral("P"));
            EXPECT_NEAR(GridCell(r, 1), expected[r - 1], 0.0006);
            EXPECT_NEAR(GridCell(r, 2), acc, 0.0006);
            EXPECT_NEAR(GridCell(r, 3), GridCell(r, 2) * TanDeg(30 - angle), 0.0011);
            EXPECT_NEAR(GridCell(r, 4), 20 - 2 * acc, 0.0011);
        }
        EXPECT_NEAR(GridCell(c.passes, 2), h, 0.0006);
        EXPECT_NEAR(Cell(wizard_->gridPassesTotal->TextMatrix(0, 1)), h, 0.0006);
        // Three decimals in millimetres.
        EXPECT_EQ(wizard_->gridPasses->TextMatrix(1, 1).section(QLatin1Char('.'), 1).size(), 3);
        // The cutting data: the count with one row per pass, the accumulated shifts.
        EXPECT_EQ(NodeValue(QStringLiteral("Passes")), QString::number(c.passes));
        QTreeWidgetItem* passes = gTreeView->Node(QStringLiteral("Passes"));
        ASSERT_TRUE(passes);
        EXPECT_EQ(passes->childCount(), c.passes);
        EXPECT_TRUE(passes->child(0)->text(0).startsWith(QStringLiteral("1P")));
        QTreeWidgetItem* accumulated = gTreeView->Node(QStringLiteral("Accumulate"));
        ASSERT_TRUE(accumulated);
        ASSERT_EQ(accumulated->childCount(), c.passes);
        EXPECT_TRUE(accumulated->child(0)->text(0).startsWith(QStringLiteral("1Z")));
        EXPECT_FALSE(gAccumulatedDetails);
    }
    // The headers the report reads.
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 0), QStringLiteral("PassNo"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 1), QStringLiteral("Depth, mm"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 2), QStringLiteral("Acc.depth, mm"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 3), QStringLiteral("Accumulated. Z, mm"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 4), QStringLiteral("D, mm"));
    EXPECT_EQ(wizard_->gridPassesTotal->TextMatrix(0, 0), QStringLiteral("Total"));
    EXPECT_EQ(wizard_->gridPassesTotal->TextMatrix(0, 2), QStringLiteral("mm"));
}

// The profile-height examples: modified volume 5 passes and constant volume 4 passes of 1 mm.
TEST_F(PassesTest, DepthExamplesOfOneMillimetre)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    gThreadData->SetProfileHeight(1.0);
    wizard_->optModVolume->setChecked(true);
    SetPasses(5);
    const char* mod[] = {"0.274", "0.226", "0.207", "0.159", "0.134"};
    const char* modAcc[] = {"0.274", "0.500", "0.707", "0.866", "1.000"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(wizard_->gridPasses->TextMatrix(r, 1), QString::fromLatin1(mod[r - 1]));
        EXPECT_EQ(wizard_->gridPasses->TextMatrix(r, 2), QString::fromLatin1(modAcc[r - 1]));
    }
    wizard_->optConstVolume->setChecked(true);
    SetPasses(4);
    const char* vol[] = {"0.500", "0.207", "0.159", "0.134"};
    ASSERT_EQ(GridPasses(), 4);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(wizard_->gridPasses->TextMatrix(r, 1), QString::fromLatin1(vol[r - 1]));
}

// The axial shift by infeed method and feed direction.
TEST_F(PassesTest, AxialShiftFollowsTheInfeedMethod)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    gStandardFlankAngle1 = 30;
    gStandardFlankAngle2 = 25;
    wizard_->optConstDepth->setChecked(true);
    SetPasses(4);

    // Radial: no shift.
    wizard_->lstInfeed->setCurrentRow(0);
    wizard_->txtNumPasses_Change();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(wizard_->gridPasses->TextMatrix(r, 3), QStringLiteral("0"));

    // Flank: A x tan of the feed direction's flank angle, negative from the tail.
    wizard_->lstInfeed->setCurrentRow(1);
    wizard_->txtNumPasses_Change();
    for (int r = 1; r <= 4; ++r)
        EXPECT_NEAR(GridCell(r, 3), GridCell(r, 2) * TanDeg(30), 0.0011);
    gWorkMethod->SetMethod(gTextTailToChuck);
    wizard_->txtNumPasses_Change();
    for (int r = 1; r <= 4; ++r)
        EXPECT_NEAR(GridCell(r, 3), -GridCell(r, 2) * TanDeg(25), 0.0011);

    // Modified Flank from the tail: -A x tan(angle 2 - modified angle).
    gModifiedFlankAngle = 5;
    wizard_->lstInfeed->setCurrentRow(2);
    wizard_->txtNumPasses_Change();
    for (int r = 1; r <= 4; ++r)
        EXPECT_NEAR(GridCell(r, 3), -GridCell(r, 2) * TanDeg(20), 0.0011);

    // Alternate Flank: backwards from the last pass, alternating the two flanks.
    wizard_->lstInfeed->setCurrentRow(3);
    wizard_->txtNumPasses_Change();
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(4, 3), QStringLiteral("0"));
    EXPECT_NEAR(GridCell(3, 3), 0 - GridCell(4, 1) * TanDeg(25), 0.0006);
    EXPECT_NEAR(GridCell(2, 3), GridCell(3, 3) + GridCell(3, 1) * TanDeg(30), 0.0006);
    EXPECT_NEAR(GridCell(1, 3), GridCell(2, 3) - GridCell(2, 1) * TanDeg(25), 0.0006);

    // An unknown feed direction: no shift.
    gWorkMethod->SetMethod(gTextUndefined);
    wizard_->lstInfeed->setCurrentRow(1);
    wizard_->txtNumPasses_Change();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(wizard_->gridPasses->TextMatrix(r, 3), QStringLiteral("0"));
}

// An internal thread grows from the minor diameter.
TEST_F(PassesTest, InternalThreadDiameterGrowsFromTheMinorDiameter)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(QStringLiteral("16IR2.5ISO"), QStringLiteral("Standard"), QStringLiteral("I")));
    ASSERT_NO_FATAL_FAILURE(NextTo(8));
    const double minor = Number(gThreadData->MinorDiameter());
    ASSERT_GT(minor, 15.0);
    wizard_->optConstDepth->setChecked(true);
    SetPasses(3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(GridCell(r, 4), minor + 2 * GridCell(r, 2), 0.0021);
}

// Super finish: one pass more in the box, the last pass has the super-finish depth and the passes
// before it share the rest, so the accumulated depth still ends on the profile height.
TEST_F(PassesTest, SuperFinishAddsTheLastPass)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    const double h = ProfileHeight();
    wizard_->optModVolume->setChecked(true);
    SetPasses(6);
    wizard_->chkZeroCut->setChecked(true);
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("7"));
    EXPECT_FALSE(wizard_->txtZeroCut->isHidden());
    EXPECT_EQ(wizard_->txtZeroCut->text(), QStringLiteral("0"));
    EXPECT_EQ(wizard_->txtZeroCutUnit->text(), QStringLiteral("mm"));

    SetPasses(5);
    wizard_->txtZeroCut->setText(QStringLiteral("0.05"));
    EXPECT_DOUBLE_EQ(gCuttingData->ZeroCut(), 0.05);
    ASSERT_EQ(GridPasses(), 5);
    const std::vector<double> shared = ModifiedVolume(4, h - 0.05);
    for (int r = 1; r <= 4; ++r)
        EXPECT_NEAR(GridCell(r, 1), shared[r - 1], 0.0006);
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(5, 0), QStringLiteral("5P"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(5, 1), QStringLiteral("0.050"));
    EXPECT_NEAR(GridCell(5, 2), h, 0.0006);

    // Two passes: one of the rest, one super-finish pass.
    SetPasses(2);
    ASSERT_EQ(GridPasses(), 2);
    EXPECT_NEAR(GridCell(1, 1), h - 0.05, 0.0006);
    // One pass leaves nothing to share: the table stays.
    SetPasses(1);
    EXPECT_EQ(GridPasses(), 2);
    EXPECT_EQ(NodeValue(QStringLiteral("Passes")), QStringLiteral("2"));

    // Unticking gives the pass back and remembers the depth for the next tick.
    SetPasses(5);
    wizard_->chkZeroCut->setChecked(false);
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("4"));
    EXPECT_EQ(gCuttingData->ZeroCut(), 0.0);
    EXPECT_TRUE(wizard_->txtZeroCut->text().isEmpty());
    EXPECT_EQ(GridPasses(), 4);
    wizard_->chkZeroCut->setChecked(true);
    EXPECT_EQ(wizard_->txtZeroCut->text(), QStringLiteral("0.05"));
    EXPECT_EQ(GridPasses(), 5);
}

// A super-finish depth not below the profile height is refused with the message and cleared.
TEST_F(PassesTest, SuperFinishAtTheProfileHeightIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    wizard_->chkZeroCut->setChecked(true);
    MsgBoxRecorder recorder;
    wizard_->txtZeroCut->setText(QString::number(ProfileHeight(), 'g', 17));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].prompt, QStringLiteral("Superfinish should be less than profile height."));
    EXPECT_EQ(recorder.messages()[0].buttons & vb::vbExclamation, vb::vbExclamation);
    EXPECT_TRUE(wizard_->txtZeroCut->text().isEmpty());
    EXPECT_EQ(gCuttingData->ZeroCut(), 0.0);
    ExpectNoBrokenNumbers();
}

// Extra depth: one pass more, the total depth box shows profile height + extra depth, the passes
// share it, and the diameters carry twice the extra depth; unticking puts all of it back.
TEST_F(PassesTest, ExtraDepthDeepensTheThread)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    const double h = ProfileHeight();
    wizard_->optConstDepth->setChecked(true);
    SetPasses(6);
    wizard_->chkExtraDepth->setChecked(true);
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("7"));
    EXPECT_FALSE(wizard_->txtExtraDepth->isHidden());
    EXPECT_TRUE(wizard_->txtExtraDepth->isEnabled());

    wizard_->txtExtraDepth->setText(QStringLiteral("0.2"));
    EXPECT_NEAR(Cell(wizard_->txtTotalDepth->text()), h + 0.2, 0.000006);
    EXPECT_EQ(wizard_->txtExtraDepthUnit->text(), QStringLiteral("mm"));
    EXPECT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 0.2);
    ASSERT_EQ(GridPasses(), 7);
    EXPECT_NEAR(GridCell(1, 1), (h + 0.2) / 7, 0.0006);
    EXPECT_NEAR(Cell(wizard_->gridPassesTotal->TextMatrix(0, 1)), h + 0.2, 0.0006);
    for (int r = 1; r <= 7; ++r)
        EXPECT_NEAR(GridCell(r, 4), 20 - 2 * GridCell(r, 2) + 0.4, 0.0021);

    wizard_->chkExtraDepth->setChecked(false);
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("6"));
    EXPECT_EQ(wizard_->txtExtraDepth->text(), QStringLiteral("0"));
    EXPECT_TRUE(wizard_->txtExtraDepth->isHidden());
    EXPECT_NEAR(Cell(wizard_->txtTotalDepth->text()), h, 0.000006);
    EXPECT_EQ(Number(gCuttingData->ExtraDepth()), 0.0);
    EXPECT_EQ(GridPasses(), 6);
    EXPECT_NEAR(Cell(wizard_->gridPassesTotal->TextMatrix(0, 1)), h, 0.0006);
}

// A total depth replaces the profile height, except for a partial-profile insert, whose depth
// comes from its nose radius.
TEST_F(PassesTest, TotalDepthAndPartialProfileInsert)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    wizard_->optConstDepth->setChecked(true);
    SetPasses(4);
    wizard_->txtTotalDepth->setText(QStringLiteral("2"));
    EXPECT_NEAR(GridCell(4, 2), 2.0, 0.0006);
    EXPECT_NEAR(GridCell(1, 1), 0.5, 0.0006);

    EXPECT_TRUE(wizard_->IsPartialProfileInsert(kPartialInsert));
    EXPECT_TRUE(wizard_->IsPartialProfileInsert(QStringLiteral("  ") + kPartialInsert + QStringLiteral(" ")));
    EXPECT_DOUBLE_EQ(wizard_->ReadProfileRadius(kPartialInsert + QStringLiteral(" ")), 0.05);
    EXPECT_FALSE(wizard_->IsPartialProfileInsert(QStringLiteral("NO-SUCH-INSERT")));
    EXPECT_EQ(wizard_->ReadProfileRadius(QStringLiteral("NO-SUCH-INSERT")), 0.0);

    ChooseTool(kPartialInsert, QStringLiteral("Standard"));
    const double partial = gCalculator->CalculatePartialProfileHeight(
        gAppData->ExternalInternal(), QStringLiteral("ISO"), Number(gThreadData->NominalDiameter()),
        VariantText(gAppData->pitch()), gAppData->PitchUnit(), 0.05);
    ASSERT_GT(partial, 0.0);
    ASSERT_NE(std::round(partial * 1000), std::round(2.0 * 1000));
    wizard_->txtNumPasses_Change();
    EXPECT_NEAR(GridCell(4, 2), partial, 0.0006);
}

// A multi-tooth insert takes the catalogue's pass count and depths; the other inputs are off.
TEST_F(PassesTest, MultiToothInsertUsesTheCatalogueDepths)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep(kMultiToothInsert, QStringLiteral("T Style")));
    EXPECT_TRUE(wizard_->optTrivanePass->isChecked());
    EXPECT_EQ(gCuttingData->TypeOfPass(), QStringLiteral("TrivanePass"));
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("3"));
    EXPECT_FALSE(wizard_->txtNumPasses->isEnabled());
    EXPECT_FALSE(wizard_->UpDownPasses->isEnabled());
    EXPECT_FALSE(wizard_->chkZeroCut->isEnabled());
    EXPECT_FALSE(wizard_->chkExtraDepth->isEnabled());
    ASSERT_EQ(GridPasses(), 3);
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(1, 1), QStringLiteral("0.682"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(2, 1), QStringLiteral("0.511"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(3, 1), QStringLiteral("0.340"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(3, 2), QStringLiteral("1.533"));
    EXPECT_NEAR(gThreadData->TrivaneThreadHeight(), 1.533, 1e-9);
}

// Trapezoidal thread with a Zelto insert: only constant depth, with the catalogue's count.
TEST_F(PassesTest, ZeltoOnTrapezoidalOffersConstantDepthOnly)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    const QString zelto = QStringLiteral("VR55L15-1.5TR");
    ChooseTool(zelto, QStringLiteral("Zelto"));
    SetStandardKey(QStringLiteral("TR"));
    wizard_->SetupPassesStep();
    EXPECT_TRUE(wizard_->optConstDepth->isChecked());
    EXPECT_TRUE(wizard_->optConstDepth->isEnabled());
    EXPECT_FALSE(wizard_->optModVolume->isEnabled());
    EXPECT_FALSE(wizard_->optConstVolume->isEnabled());
    EXPECT_EQ(gCuttingData->TypeOfPass(), QStringLiteral("ConstDepth"));
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetNumberOfPassesZelto"), rs, {{QStringLiteral("InsertOC"), ado::adBSTR, zelto}});
    ASSERT_TRUE(rs && !rs->EOF_());
    const QString range = rs->Fields(2).toString();
    EXPECT_EQ(wizard_->txtNumPasses->text(), range.section(QLatin1Char('-'), 1));
}

// Inch display: depths, accumulated depths and diameters in inches with 4 decimals.
TEST_F(PassesTest, InchDisplayShowsInches)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    const double h = ProfileHeight();
    wizard_->optConstDepth->setChecked(true);
    SetPasses(4);
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    ASSERT_EQ(GridPasses(), 4);
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 1), QStringLiteral("Depth, inch"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 4), QStringLiteral("D, inch"));
    EXPECT_EQ(wizard_->gridPasses->TextMatrix(1, 1).section(QLatin1Char('.'), 1).size(), 4);
    EXPECT_NEAR(GridCell(1, 1), h / 4 / 25.4, 0.00006);
    EXPECT_NEAR(GridCell(4, 2), h / 25.4, 0.00006);
    EXPECT_NEAR(GridCell(4, 4), (20 - 2 * h) / 25.4, 0.00006);
    EXPECT_NEAR(Cell(wizard_->gridPassesTotal->TextMatrix(0, 1)), h / 25.4, 0.00006);
    EXPECT_EQ(wizard_->gridPassesTotal->TextMatrix(0, 2), QStringLiteral("inch"));
}

// The spin control adds a pass and its maximum follows the count.
TEST_F(PassesTest, SpinControlStepsThePasses)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    SetPasses(6);
    EXPECT_EQ(wizard_->UpDownPasses->Max(), 7);
    EXPECT_EQ(wizard_->UpDownPasses->Value(), 6);
    wizard_->UpDownPasses->UpButton()->click();
    EXPECT_EQ(wizard_->txtNumPasses->text(), QStringLiteral("7"));
    EXPECT_EQ(GridPasses(), 7);
    EXPECT_EQ(wizard_->UpDownPasses->Max(), 8);
}

// Re-entering the step re-runs the chosen option: super finish off, extra depth kept ticked and
// its box in sight, since it is still in use.
TEST_F(PassesTest, ReenteringTheStepResetsSuperFinish)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    wizard_->chkZeroCut->setChecked(true);
    wizard_->chkExtraDepth->setChecked(true);
    wizard_->cmdPreviews_Click();
    ASSERT_EQ(Step(), 7);
    wizard_->cmdNext_Click();
    ASSERT_EQ(Step(), 8);
    EXPECT_FALSE(wizard_->chkZeroCut->isChecked());
    EXPECT_TRUE(wizard_->chkExtraDepth->isChecked());
    EXPECT_FALSE(wizard_->txtExtraDepth->isHidden());
    EXPECT_GT(GridPasses(), 0);
}

// M20x2.5 external, chuck to tail, Modified Flank 4 deg on a 30 deg flank, 15 passes of constant
// volume, worked by hand: Z = shown accumulated depth x tan 26 deg, D = 20 - 2 x accumulated depth.
TEST_F(PassesTest, WorkedCaseM20ConstantVolumeModifiedFlank)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    // 17/24 of the sharp 60 deg triangle's height.
    ASSERT_NEAR(ProfileHeight(), 17.0 / 24 * 2.5 * std::sqrt(3.0) / 2, 1e-9);
    ASSERT_EQ(gInfeedMethodName, QStringLiteral("Modified Flank"));
    ASSERT_EQ(gModifiedFlankAngle, 4);
    ASSERT_EQ(gWorkMethod->Method(), gTextChuckToTail);
    wizard_->optConstVolume->setChecked(true);
    SetPasses(15);
    ASSERT_EQ(GridPasses(), 15);
    const char* rows[15][5] = {
        {"1P", "0.396", "0.396", "0.193", "19.208"},  {"2P", "0.164", "0.560", "0.273", "18.880"},
        {"3P", "0.126", "0.686", "0.335", "18.628"},  {"4P", "0.106", "0.792", "0.386", "18.416"},
        {"5P", "0.093", "0.885", "0.432", "18.229"},  {"6P", "0.085", "0.970", "0.473", "18.060"},
        {"7P", "0.078", "1.048", "0.511", "17.905"},  {"8P", "0.072", "1.120", "0.546", "17.760"},
        {"9P", "0.068", "1.188", "0.579", "17.624"},  {"10P", "0.064", "1.252", "0.611", "17.496"},
        {"11P", "0.061", "1.313", "0.640", "17.373"}, {"12P", "0.058", "1.372", "0.669", "17.257"},
        {"13P", "0.056", "1.428", "0.696", "17.145"}, {"14P", "0.054", "1.482", "0.723", "17.037"},
        {"15P", "0.052", "1.534", "0.748", "16.933"},
    };
    for (int r = 1; r <= 15; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(wizard_->gridPasses->TextMatrix(r, c), QString::fromLatin1(rows[r - 1][c]))
                << "row " << r << " col " << c;
    EXPECT_EQ(wizard_->gridPassesTotal->TextMatrix(0, 1), QStringLiteral("1.534"));
}

// A tapered standard starts each pass's diameter from the end the tool enters: the large or small
// major diameter outside, the small or large minor diameter inside; speed and time use the mean
// major diameter.
TEST_F(PassesTest, TaperedStandardStartsFromTheEnteredEnd)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    SetStandardKey(QStringLiteral("NPT"));
    gThreadData->TaperStandard(gTextExternal);
    gThreadData->SetMajorDiameterLarge(30.0);
    gThreadData->SetMajorDiameterSmall(28.0);
    gThreadData->SetMinorDiameterLarge(26.0);
    gThreadData->SetMinorDiameterSmall(24.0);
    gThreadData->SetProfileHeight(1.0);
    wizard_->optConstDepth->setChecked(true);
    SetPasses(2);
    struct Case {
        bool chuckToTail;
        const char* ei;
        double start;
        double sign;
    } cases[] = {
        {true, "E", 30.0, -1}, {true, "I", 24.0, +1}, {false, "E", 28.0, -1}, {false, "I", 26.0, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chuckToTail ? "chuck to tail " : "tail to chuck ") + c.ei);
        gWorkMethod->SetMethod(c.chuckToTail ? gTextChuckToTail : gTextTailToChuck);
        gAppData->SetEi(QString::fromLatin1(c.ei));
        wizard_->txtNumPasses_Change();
        ASSERT_EQ(GridPasses(), 2);
        EXPECT_NEAR(GridCell(1, 4), c.start + c.sign * 1.0, 1e-9);
        EXPECT_NEAR(GridCell(2, 4), c.start + c.sign * 2.0, 1e-9);
    }

    gCuttingData->SetCuttingSpeed(100.0);
    wizard_->UpdateRPM();
    EXPECT_NEAR(Number(gCuttingData->RPM()), 100 * 1000 / kPi / 29, 1e-6);
}
