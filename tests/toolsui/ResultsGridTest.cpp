// The tools grid after a real search, and each filter narrowing it.
#include "ToolsUiFixture.h"

// Runs a search through SearchIsoM20 and checks what the grid, family list, profile options, count
// label and Next button show as filters change. A test changes a control, the wizard filters the
// search again, and the outcome is compared with the rows expected. m_ToolResults keeps the whole
// search while m_FilteredTools holds the rows that pass, so a filter can be widened again without
// a new search. Each test runs the search before it touches a filter.
TEST_F(ToolsUiTest, GridShowsTheSearchWithTranslatedHeadersAndTheFirstRowPicked)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    const int all = w->m_ToolResults->RecordCount();
    // The search ends on style All, every family, every coolant, both profiles.
    EXPECT_TRUE(w->optAll->isChecked());
    // An empty filter text lets every row through, so the grid must show as many rows as the
    // search found.
    EXPECT_EQ(w->m_ToolFilter, QString());
    EXPECT_EQ(GridDataRows(), all);
    EXPECT_EQ(w->lblCombinations->text(), FilteredLabel(all));
    EXPECT_EQ(Cell(0, 0), GetLangText(1049));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("H=B"));
    EXPECT_EQ(Cell(0, 2), GetLangText(1053));
    EXPECT_EQ(Cell(0, 3), GetLangText(1016));
    // The first row is selected across the grid and is the chosen tool.
    EXPECT_EQ(w->gridTools->Row(), 1);
    EXPECT_EQ(w->gridTools->ColSel(), w->gridTools->Cols() - 1);
    EXPECT_EQ(VariantText(gToolsData->Holder()), Cell(1, 0));
    EXPECT_EQ(VariantText(gToolsData->Insert()), Cell(1, 2));
    EXPECT_EQ(gToolsData->Anvil(), Cell(1, 3));
    // The holder families of the result follow "All".
    ASSERT_GE(w->cmbFamily->count(), 2);
    // All has to be item 0, because choosing a style puts the family back to that index.
    EXPECT_EQ(w->cmbFamily->itemText(0), GetLangText(1014));
    EXPECT_EQ(w->cmbFamily->currentIndex(), 0);
}

TEST_F(ToolsUiTest, EachFilterNarrowsTheGridToItsRows)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    const QString clamp = QStringLiteral("Standard with clamp");
    ASSERT_GE(w->cmbFamily->findText(clamp), 0);

    // One change to the controls, with the rule its rows must meet. The rule is written in code,
    // apart from the filter text, so a wrong filter cannot confirm itself.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<bool(const Recordset&)> keeps;
    };
    // The steps build on each other: coolant and profile stay as an earlier step left them, and
    // each rule carries those conditions along. Moving or removing a step means adjusting the
    // rules after it.
    const std::vector<Step> steps = {
        {"family", [&] { PickCombo(w->cmbFamily, clamp); }, [&](const Recordset& r) { return Field(r, "HolderType") == clamp; }},
        {"with coolant", [&] { w->optWithCool->setChecked(true); },
         [&](const Recordset& r) { return Field(r, "HolderType") == clamp && Field(r, "Coolant") == QStringLiteral("1"); }},
        {"partial profile", [&] { w->optProfile[1]->setChecked(true); },
         [&](const Recordset& r) {
             return Field(r, "HolderType") == clamp && Field(r, "Coolant") == QStringLiteral("1") && Field(r, "Standard") == QStringLiteral("60");
         }},
        {"style QPX: the family goes back to All", [&] { w->optQPX->setChecked(true); },
         [&](const Recordset& r) {
             // The clamp condition is gone because the style put the family back to All. A style
             // can also move the profile option, so the rule asks which button is checked; with
             // Both checked, neither profile condition applies.
             return Field(r, "QPX") == QStringLiteral("1") && Field(r, "Coolant") == QStringLiteral("1") &&
                    (w->optProfile[1]->isChecked() ? Field(r, "Standard") == QStringLiteral("60") : true) &&
                    (w->optProfile[0]->isChecked() ? Field(r, "Standard") == QStringLiteral("ISO") : true);
         }},
        {"without coolant", [&] { w->optWithoutCool->setChecked(true); },
         [&](const Recordset& r) {
             return Field(r, "QPX") == QStringLiteral("1") && Field(r, "Coolant") == QStringLiteral("0") &&
                    (w->optProfile[1]->isChecked() ? Field(r, "Standard") == QStringLiteral("60") : true) &&
                    (w->optProfile[0]->isChecked() ? Field(r, "Standard") == QStringLiteral("ISO") : true);
         }},
        {"all coolant, full profile", [&] { w->optAllCool->setChecked(true); w->optProfile[0]->setChecked(true); },
         [&](const Recordset& r) { return Field(r, "QPX") == QStringLiteral("1") && Field(r, "Standard") == QStringLiteral("ISO"); }},
        {"style Standard", [&] { w->optRegular->setChecked(true); },
         [&](const Recordset& r) {
             return Field(r, "QPX") == QStringLiteral("0") &&
                    (w->optProfile[0]->isChecked() ? Field(r, "Standard") == QStringLiteral("ISO") : true);
         }},
        {"style Q9", [&] { w->OptQ9->setChecked(true); }, [&](const Recordset& r) { return Field(r, "QPX") == QStringLiteral("4"); }},
        {"style Trivane+", [&] { w->optTrivane->setChecked(true); },
         [&](const Recordset& r) { return Field(r, "QPX") == QStringLiteral("3") || Field(r, "QPX") == QStringLiteral("10"); }},
        {"style All", [&] { w->optAll->setChecked(true); w->optProfile[2]->setChecked(true); },
         [&](const Recordset&) { return true; }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Counted after the change, since some rules read the profile buttons as they now stand.
        const int expected = CountResults(s.keeps);
        // Without this, an empty grid would match an empty expectation and the step would prove
        // nothing.
        ASSERT_GT(expected, 0);
        EXPECT_EQ(GridDataRows(), expected) << w->m_ToolFilter.toStdString();
        EXPECT_EQ(w->lblCombinations->text(), FilteredLabel(expected));
        // Row 0 holds the headers, so data starts at 1. Equal counts alone could hide wrong rows,
        // hence the check of each one.
        for (int r = 1; r <= GridDataRows(); ++r) {
            // Every shown row passes the test: look it up by its cells.
            EXPECT_TRUE(CountResults([&](const Recordset& rec) {
                return Field(rec, "Holder") == Cell(r, 0) && Field(rec, "Insert") == Cell(r, 2) && s.keeps(rec);
            }) > 0) << "row " << r << " " << Cell(r, 0).toStdString() << " " << Cell(r, 2).toStdString();
        }
    }
    // Only the Trivane+ style set the type of passes.
    EXPECT_EQ(gCuttingData->TypeOfPass(), QStringLiteral("Trivane"));
}

TEST_F(ToolsUiTest, StyleChoiceResetsTheFamilyButAllKeepsIt)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    PickCombo(w->cmbFamily, QStringLiteral("Standard with clamp"));
    w->optQPX->setChecked(true);
    EXPECT_EQ(w->cmbFamily->currentIndex(), 0);
    // Picked again because the QPX choice has just reset it; otherwise All would have no family to
    // keep.
    PickCombo(w->cmbFamily, QStringLiteral("Standard with clamp"));
    w->optAll->setChecked(true);
    EXPECT_EQ(w->cmbFamily->currentText(), QStringLiteral("Standard with clamp"));
}

TEST_F(ToolsUiTest, ProfileOptionsFollowTheChosenStyle)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    // Cobalo inserts of this search are all full profile.
    w->optCobalo->setChecked(true);
    // Full profile becomes the chosen option and the only one enabled, since the other two offer
    // nothing more for this style.
    EXPECT_TRUE(w->optProfile[0]->isChecked());
    EXPECT_TRUE(w->optProfile[0]->isEnabled());
    EXPECT_FALSE(w->optProfile[1]->isEnabled());
    EXPECT_FALSE(w->optProfile[2]->isEnabled());
    // QPX has both kinds.
    w->optQPX->setChecked(true);
    // With both kinds present again, the choice goes back to Both and does not stay on the Full
    // profile that Cobalo had forced.
    EXPECT_TRUE(w->optProfile[2]->isChecked());
    for (QRadioButton* o : w->optProfile)
        EXPECT_TRUE(o->isEnabled());
    // No Zelto row at all: every profile option off, Both chosen, an empty grid.
    MsgBoxRecorder messages;
    // The recorder is set up first so that a message about the empty result would be caught by the
    // test.
    w->optZelto->setChecked(true);
    EXPECT_TRUE(w->optProfile[2]->isChecked());
    for (QRadioButton* o : w->optProfile)
        EXPECT_FALSE(o->isEnabled());
    EXPECT_EQ(w->m_FilteredTools->RecordCount(), 0);
    EXPECT_EQ(w->lblCombinations->text(), FilteredLabel(0));
}

TEST_F(ToolsUiTest, EmptyResultHidesTheToolsAndTellsTheFiltersOnlyWithAFamily)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    MsgBoxRecorder messages;
    // The style comes before the family, because choosing Cobalo afterwards would put the family
    // back to All and the result would not be empty.
    w->optCobalo->setChecked(true); // family All, Full profile
    // Shows that Cobalo alone has rows, so the empty result below comes from the family.
    ASSERT_GT(GridDataRows(), 0);
    PickCombo(w->cmbFamily, QStringLiteral("Standard with clamp")); // no Cobalo insert on it
    EXPECT_EQ(w->m_FilteredTools->RecordCount(), 0);
    EXPECT_TRUE(w->gridTools->isHidden());
    EXPECT_TRUE(w->frameTools->isHidden());
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_EQ(w->lblCombinations->text(), FilteredLabel(0));
    ASSERT_EQ(messages.messages().size(), 1u);
    // The prompt names the family, style and profile in force; coolant, left at All, has no line.
    EXPECT_EQ(messages.messages()[0].prompt,
              QStringLiteral("No combinations.\r\nHolder Family filter: Standard with clamp\r\n"
                             "Insert style filter : Cobalo\r\nProfile filter:Full profile"));

    // Rows again: the tool area comes back and Next may be pressed.
    w->cmbFamily->setCurrentIndex(0);
    EXPECT_GT(GridDataRows(), 0);
    EXPECT_FALSE(w->gridTools->isHidden());
    EXPECT_TRUE(w->cmdNext->isEnabled());
    // Still the one message from before: getting rows back adds none.
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(ToolsUiTest, ReloadingTheWindowKeepsOneRunPerFilterChange)
{
    // The settings command loads the window again; the step's events stay connected once.
    wizard_->Form_Load();
    // Were the events connected again on each load, one family change would run the filter several
    // times and show its message as often. The single message below rules that out.
    wizard_->Form_Load();
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    // Chosen before the recorder starts, so only the family change is counted.
    w->optCobalo->setChecked(true);
    MsgBoxRecorder messages;
    PickCombo(w->cmbFamily, QStringLiteral("Standard with clamp")); // no Cobalo insert on it
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(ToolsUiTest, EmptyResultWithoutAChosenFamilySaysNothing)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    MsgBoxRecorder messages;
    {
        // Clearing the family must not run the filter by itself, as the test applies its own
        // below.
        const QSignalBlocker block(w->cmbFamily);
        w->cmbFamily->setCurrentIndex(-1);
    }
    // The text is set by hand and applied directly, since building it from the controls would
    // replace it. No row has this QPX value, so the result is empty.
    w->m_ToolFilter = QStringLiteral("QPX='77'");
    w->ApplyToolsFilter(w->m_ToolResults);
    EXPECT_EQ(w->m_FilteredTools->RecordCount(), 0);
    EXPECT_TRUE(messages.messages().empty());
    // Next is disabled even though no message was shown.
    EXPECT_FALSE(w->cmdNext->isEnabled());
}

TEST_F(ToolsUiTest, ShankColumnShowsTheDisplayUnit)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    // The result's first row is a 32 mm shank.
    ASSERT_EQ(w->m_ToolResults->Fields(QStringLiteral("Shank")).toDouble(), 32.0);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("32"));
    // Both the old and the new unit are set before SetUnits, making this a change from metric to
    // inch.
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    // 32 / 25.4 is 1.2598, which rounds to 1.260 and shows as 1.26; trailing zeros are dropped
    // here, unlike in the dimension table.
    w->SetUnits();
    // 32 / 25.4 to three decimals; the unit switch shows the whole search again.
    EXPECT_EQ(Cell(1, 1), QStringLiteral("1.26"));
    EXPECT_EQ(GridDataRows(), w->m_ToolResults->RecordCount());
    // The headers must still be there after the switch has filled the grid again.
    EXPECT_EQ(Cell(0, 0), GetLangText(1049));
}
