// Grid helpers shared by the wizard's steps.
#include "WizardFixture.h"

namespace {

TEST_F(WizardTest, FillGridFromArrayCopiesTheTableAndKeepsWidthsWithoutFit)
{
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetColWidth(0, 777);
    wizard_->FillGridFromArray(&grid, {{"a", "b"}, {"c", "d"}, {"e", "f"}}, false);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("f"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("c"));
    EXPECT_EQ(grid.ColWidth(0), 777);

    wizard_->FillGridFromArray(&grid, {{"a", "b"}, {"c", "d"}, {"e", "f"}}, false, true);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("f"));
}

TEST_F(WizardTest, AutoFitAddsTheMarginToTheWidestText)
{
    FlexGrid grid;
    wizard_->FillGridFromArray(&grid, {{"Holder", ""}, {"a much longer text", ""}}, false);
    wizard_->AutoFitGridColumns(&grid);
    EXPECT_EQ(grid.ColWidth(0), wizard_->TextWidthTwips(QStringLiteral("a much longer text")) + 120);
    EXPECT_EQ(grid.ColWidth(1), 120);
}

TEST_F(WizardTest, FindColumnByHeaderIgnoresCase)
{
    FlexGrid grid;
    EXPECT_EQ(wizard_->FindColumnByHeader(&grid, QStringLiteral("Holder")), -1);
    wizard_->FillGridFromArray(&grid, {{"insert", "holder", "HOLDER"}}, false);
    EXPECT_EQ(wizard_->FindColumnByHeader(&grid, QStringLiteral("Holder")), 1);
    EXPECT_EQ(wizard_->FindColumnByHeader(&grid, QStringLiteral("Anvil")), -1);
}

TEST_F(WizardTest, ColumnWidthListMustCoverEveryColumn)
{
    FlexGrid grid;
    grid.SetCols(3);
    wizard_->SetGridColumnWidths(&grid, {300, 400, 500, 600});
    EXPECT_EQ(grid.ColWidth(2), 500);
    EXPECT_THROW(wizard_->SetGridColumnWidths(&grid, {1, 2}), VbError);
}

TEST_F(WizardTest, ResetDataChoosesRowFourAndModifiedFlank)
{
    EXPECT_EQ(wizard_->m_MaterialRow, 4);
    EXPECT_EQ(wizard_->lstInfeed->currentRow(), 2);
    EXPECT_FALSE(wizard_->lblRecMethod->isHidden());
    EXPECT_EQ(gInfeedMethodName, QStringLiteral("Modified Flank"));
    if (wizard_->gridMaterials->Rows() > 4) {
        EXPECT_EQ(VariantText(gCuttingData->Material()), VbTrim(wizard_->gridMaterials->TextMatrix(4, 2)));
    }
}

} // namespace
