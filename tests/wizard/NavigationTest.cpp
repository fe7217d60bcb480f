// Next and Back: step tests, the skipped step 4, entry actions, captions and the tree nodes of a step.
#include "WizardFixture.h"

namespace {

// Set-up alone must leave the wizard on step 1 with its selections already stored, because no test
// action runs before these checks.
TEST_F(WizardTest, OpensOnStepOneWithCaptionsOfThatStep)
{
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(wizard_->Caption(), QStringLiteral("KZWizard    -   Tab 1 of 7"));
    EXPECT_EQ(wizard_->lblStepName->text(), QStringLiteral("Thread type and Working methods"));
    EXPECT_EQ(wizard_->cmdNext->text(), QStringLiteral("Next"));
    // Start-up's selections are stored: internal right hand, towards the chuck.
    EXPECT_EQ(gAppData->ExternalInternal(), QStringLiteral("INTERNAL"));
    EXPECT_EQ(gAppData->ei(), QStringLiteral("I"));
    EXPECT_EQ(gAppData->RightLeft(), QStringLiteral("RH"));
    EXPECT_EQ(gWorkMethod->Method(), QStringLiteral("Tail to chuck"));
}

// The step number is set directly and the caption refreshed by a separate call, so no Next or Back
// is involved. Step 0 shows "Tab 0" without a count, step 3 shows "Tab 3 of 7".
TEST_F(WizardTest, StepCaptionOnFirstAndLastStepHasNoCount)
{
    wizard_->SetWizardStep(0);
    wizard_->UpdateStepCaption();
    EXPECT_EQ(wizard_->Caption(), QStringLiteral("KZWizard    -   Tab 0"));
    EXPECT_EQ(wizard_->lblStepName->text(), QStringLiteral("Getting started"));
    wizard_->SetWizardStep(3);
    wizard_->UpdateStepCaption();
    EXPECT_EQ(wizard_->Caption(), QStringLiteral("KZWizard    -   Tab 3 of 7"));
}

TEST_F(WizardTest, NextOnStepOneNeedsAThreadType)
{
    // Clearing the row resets the stored thread type at once, before Next is pressed, and that
    // undefined value is what keeps the wizard on step 1.
    wizard_->lstEI->setCurrentRow(-1);
    EXPECT_EQ(gAppData->ExternalInternal(), gTextUndefined);
    Next();
    EXPECT_EQ(Step(), 1);
    // One row of this list sets two values together: row 3 stores both EXTERNAL and LH.
    wizard_->lstEI->setCurrentRow(3);
    EXPECT_EQ(gAppData->ExternalInternal(), QStringLiteral("EXTERNAL"));
    EXPECT_EQ(gAppData->RightLeft(), QStringLiteral("LH"));
    Next();
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(wizard_->cmdPreviews->isEnabled());
}

TEST_F(WizardTest, ArrivingOnStepTwoChoosesTheFirstStandard)
{
    // With no row selected beforehand, the ISO row found after Next can only come from arriving on
    // step 2.
    ASSERT_EQ(wizard_->lstStandard->currentRow(), -1);
    Next();
    ASSERT_EQ(Step(), 2);
    EXPECT_EQ(wizard_->lstStandard->currentRow(), 0);
    // The same selection is kept in two forms: the short key "ISO" in the application data and the
    // longer "ISO metric" in the tree.
    EXPECT_EQ(VariantText(gAppData->Standard()), QStringLiteral("ISO"));
    EXPECT_EQ(NodeValue(QStringLiteral("Std")), QStringLiteral("ISO metric"));
    EXPECT_TRUE(gAppData->RootNode()->isExpanded());
    EXPECT_TRUE(gTreeView->Node(QStringLiteral("Std"))->isExpanded());
    EXPECT_EQ(wizard_->lblStepName->text(), QStringLiteral("Thread standard"));
}

TEST_F(WizardTest, BackFromStepTwoKeepsBackEnabledUntilPressedOnStepOne)
{
    Next();
    ASSERT_EQ(Step(), 2);
    Back();
    EXPECT_EQ(Step(), 1);
    // Returning to step 1 leaves the Back button enabled; it takes one more press, which does not
    // change the step, to disable it.
    EXPECT_TRUE(wizard_->cmdPreviews->isEnabled());
    EXPECT_FALSE(gAppData->RootNode()->isExpanded());
    Back();
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(wizard_->cmdPreviews->isEnabled());
    EXPECT_EQ(wizard_->cmdNext->text(), QStringLiteral("Next"));
}

TEST_F(WizardTest, ArrivingOnStepThreePutsOneStart)
{
    // The helper stops on step 3 without typing a number of starts, so the 1 in the box and in the
    // stored data comes from the entry action.
    DefineUpToStep3(2, QStringLiteral("ISO"));
    EXPECT_EQ(wizard_->txtNumStarts->text(), QStringLiteral("1"));
    EXPECT_EQ(gAppData->NumberStarts(), 1);
    EXPECT_TRUE(gThreadData->RootNode()->isExpanded());
}

TEST_F(WizardTest, CompleteStepThreeGoesToStepFiveAndBackReturnsToThree)
{
    DefineIsoM20();
    int menuSaves = 0;
    int printEnabled = 0;
    // The hooks are installed after step 3 has been filled in, so the counters see just the one
    // Next and the one Back. Together these moves disable saving twice and enable printing once.
    WizardHooks().EnableFileSave = [&](bool on) { EXPECT_FALSE(on); ++menuSaves; };
    WizardHooks().EnableFilePrint = [&](bool on) { EXPECT_TRUE(on); ++printEnabled; };
    Next();
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(wizard_->lblStepName->text(), QStringLiteral("Tooling selection"));
    EXPECT_TRUE(gToolsData->RootNode()->isExpanded());
    Back();
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(gToolsData->RootNode()->isExpanded());
    EXPECT_EQ(menuSaves, 2);
    EXPECT_EQ(printEnabled, 1);
}

// Each incomplete input of step 3 alone refuses Next, silently.
TEST_F(WizardTest, IncompleteStepThreeRefusesNext)
{
    const struct {
        const char* name;
        // The fixture is passed in so that wizard_ is read when the case runs, after SetUp has
        // been repeated for it.
        std::function<void(WizardTest&)> spoil;
    } cases[] = {
        {"no material", [](WizardTest&) { gCuttingData->SetMaterial(gTextUndefined); }},
        {"no length", [](WizardTest& t) { t.wizard_->txtThreadLength->setText(QString()); }},
        {"zero length", [](WizardTest& t) { t.wizard_->txtThreadLength->setText(QStringLiteral("0")); }},
        {"no starts", [](WizardTest& t) { t.wizard_->txtNumStarts->setText(QString()); }},
        {"diameter erased", [](WizardTest& t) { ClearAndType(t.wizard_->cmbNomDiam[0]->lineEdit(), QString()); }},
        {"diameter typed as 0", [](WizardTest& t) { ClearAndType(t.wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("0")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp and TearDown once around the whole test body, so each case renews
        // the fixture by hand. The order keeps the calls paired: the first TearDown ends the
        // framework's SetUp, and its final TearDown ends the last SetUp here.
        TearDown();
        SetUp();
        DefineIsoM20();
        // Recording starts once the step is complete, so messages from filling it in would not
        // count against the silent refusal.
        MsgBoxRecorder messages;
        c.spoil(*this);
        Next();
        EXPECT_EQ(Step(), 3);
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(WizardTest, StepThreeWithoutPitchRefusesNext)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("20"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
    // The typed diameter is stored even though no pitch has been chosen, which leaves the pitch as
    // the missing input when Next is refused.
    EXPECT_EQ(Number(gAppData->NominalDiameter()), 20.0);
    Next();
    EXPECT_EQ(Step(), 3);
    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    Next();
    EXPECT_EQ(Step(), 5);
}

TEST_F(WizardTest, TaperedStandardNeedsNoNominalDiameter)
{
    DefineUpToStep3(2, QStringLiteral("NPT"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("14"));
    // An empty diameter box stops an ISO thread on step 3, but NPT passes with pitch and length
    // given.
    wizard_->txtNomDiameter->setText(QString());
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("20"));
    Next();
    EXPECT_EQ(Step(), 5);
}

TEST_F(WizardTest, ResultsStepBackAndRestart)
{
    DefineIsoM20();
    int reports = 0;
    int answer = -1;
    // The answer is captured by reference, so changing the variable later changes what the report
    // returns: -1 goes back to step 8, 0 restarts.
    WizardHooks().ShowReport = [&](const FlexGrid*) {
        ++reports;
        return answer;
    };
    // Four moves lead from step 3 to step 8, through 5, 6 and 7, as step 4 is skipped.
    for (int i = 0; i < 4; ++i)
        Next();
    ASSERT_EQ(Step(), 8);
    EXPECT_EQ(wizard_->cmdNext->text(), QStringLiteral("Finish"));

    Next(); // the report, then its Back
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Step(), 8);
    EXPECT_EQ(wizard_->cmdNext->text(), QStringLiteral("Finish"));

    answer = 0; // Restart
    Next();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(wizard_->cmdNext->text(), QStringLiteral("Next"));
    // A restart also clears what steps 2 and 3 had filled in: the standard, its list row and the
    // number of starts.
    EXPECT_EQ(VariantText(gAppData->Standard()), gTextUndefined);
    EXPECT_EQ(wizard_->lstStandard->currentRow(), -1);
    EXPECT_TRUE(wizard_->txtNumStarts->text().isEmpty());
}

// The Modified Flank angle is checked against the standard's flank angle of the feed direction.
TEST_F(WizardTest, ModifiedFlankAngleCheckOnStepSix)
{
    DefineIsoM20();
    Next();
    Next();
    ASSERT_EQ(Step(), 6);
    ASSERT_EQ(wizard_->lstInfeed->currentRow(), 2);
    // Qt's isHidden() reports the box's own state, whereas isVisible() would also be false
    // whenever its window is not shown.
    EXPECT_FALSE(wizard_->FlankAngle->isHidden());
    // The two limits differ so that the 30 in the message below proves which feed direction's
    // angle was used.
    gStandardFlankAngle1 = 25; // chuck to tail
    gStandardFlankAngle2 = 30; // tail to chuck (the feed direction chosen)
    // This is the last accepted angle, to which the box returns after each refused entry.
    gModifiedFlankAngle = 10;

    MsgBoxRecorder messages;
    // Text that is no number is replaced without a message, while a number out of range, such as
    // -1, also brings up the message box.
    wizard_->FlankAngle->setText(QStringLiteral("abc"));
    Next();
    EXPECT_EQ(Step(), 6);
    EXPECT_EQ(wizard_->FlankAngle->text(), QStringLiteral("10"));
    EXPECT_TRUE(messages.messages().empty());

    wizard_->FlankAngle->setText(QStringLiteral("-1"));
    Next();
    EXPECT_EQ(Step(), 6);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].prompt, QStringLiteral(" 0 < Modified Flank < 30"));
    EXPECT_EQ(messages.messages()[0].buttons, vb::vbOKOnly);
    EXPECT_EQ(wizard_->FlankAngle->text(), QStringLiteral("10"));
    EXPECT_EQ(gModifiedFlankAngle, 10);

    wizard_->FlankAngle->setText(QStringLiteral("1e300"));
    Next();
    EXPECT_EQ(Step(), 6);
    EXPECT_EQ(messages.messages().size(), 2u);

    // 28.5 lies below 30 and is stored as 28, the even neighbour; rounding half up would give 29.
    wizard_->FlankAngle->setText(QStringLiteral("28.5"));
    Next();
    EXPECT_EQ(Step(), 7);
    EXPECT_EQ(gModifiedFlankAngle, 28);
    EXPECT_EQ(gWorkMethod->Method(), QStringLiteral("Tail to chuck"));
}

TEST_F(WizardTest, ModifiedFlankAngleAtTheBoundRoundsHalfToEven)
{
    DefineIsoM20();
    Next();
    Next();
    ASSERT_EQ(Step(), 6);
    gStandardFlankAngle2 = 30;
    // 29.5 is still below the limit and is accepted, though it is stored as 30, the limit itself.
    // Truncation would give 29, so this and the 28.5 case together pin rounding half to even.
    wizard_->FlankAngle->setText(QStringLiteral("29.5"));
    Next();
    EXPECT_EQ(Step(), 7);
    EXPECT_EQ(gModifiedFlankAngle, 30);
}

TEST_F(WizardTest, ExpandStepNodesOfStepsWithoutNodesChangesNothing)
{
    // All five roots are collapsed first, so that any node opened by the calls below would show.
    for (QTreeWidgetItem* root : {gAppData->RootNode(), gThreadData->RootNode(), gToolsData->RootNode(),
                                  gCuttingData->RootNode(), gWorkMethod->RootNode()})
        gTreeView->SetExpanded(root, false);
    // Step 4 is the skipped one and 9 lies past the results step, so such numbers must be accepted
    // and have no effect on these roots.
    for (int16_t step : {0, 1, 4, 9})
        wizard_->ExpandStepNodes(step, true);
    for (QTreeWidgetItem* root : {gAppData->RootNode(), gThreadData->RootNode(), gToolsData->RootNode(),
                                  gCuttingData->RootNode(), gWorkMethod->RootNode()})
        EXPECT_FALSE(root->isExpanded());
}

} // namespace
