// Grid helpers shared by the wizard's steps.
#include "WizardFixture.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <cmath>

namespace {

// The table's outer list becomes grid rows and its inner lists become columns, so the expected
// cells are addressed as (row, column) from 0: "f" is at (2, 1).
TEST_F(WizardTest, FillGridFromArrayCopiesTheTableAndKeepsWidthsWithoutFit)
{
    FlexGrid grid;
    grid.SetCols(2);
    // Set before the fill, so a fill that touched widths with fitting off would lose the 777.
    grid.SetColWidth(0, 777);
    wizard_->FillGridFromArray(&grid, {{"a", "b"}, {"c", "d"}, {"e", "f"}}, false);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("f"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("c"));
    EXPECT_EQ(grid.ColWidth(0), 777);

    // The fourth argument swaps rows and columns: the 3x2 table becomes 2x3, and "f" moves from
    // (2, 1) to (1, 2). Reusing the grid also checks that its row count shrinks.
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
    // A column of empty texts still gets the margin: 0 + 120 twips.
    EXPECT_EQ(grid.ColWidth(1), 120);
}

// Only the texts that may be a column's widest are measured: whatever the mix, the widest text
// sets the width and every text fits.
TEST_F(WizardTest, AutoFitColumnFitsItsWidestTextAmongMany)
{
    QStringList manyNumbers;
    // The values run from 0.000 to 0.996, all five characters long.
    for (int i = 0; i < 3000; ++i)
        manyNumbers << QString::number(0.001 * (i % 997), 'f', 3);
    QStringList numbersAndOneWider = manyNumbers;
    // Placed at index 2500, so measuring only the first texts would miss it.
    numbersAndOneWider.insert(2500, QStringLiteral("10.000"));
    const struct {
        const char* name;
        QStringList body;
    } cases[] = {
        {"fewer but wider letters", {"iiiiiiii", "WWWW", "lll"}},
        {"more but narrower letters", {"WW", "iiiiiiiiiiii", "1"}},
        {"thousands of numbers", manyNumbers},
        {"one wider number late among thousands", numbersAndOneWider},
        {"a text on two lines", {"short", "a long first line\nx", "medium text"}},
        {"texts outside Latin-1", {"\u0416\u0416\u0416", "abc", "\u4e2d\u6587"}},
        {"empty texts", {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<QStringList> table{{QStringLiteral("H")}};
        for (const QString& text : c.body)
            table.append({text});
        FlexGrid grid;
        wizard_->FillGridFromArray(&grid, table, false);
        grid.SetFixedRows(1);
        wizard_->AutoFitGridColumns(&grid);
        const QFontMetrics metrics(grid.font());
        // The header counts too; with an empty body it alone sets the width.
        int widest = metrics.horizontalAdvance(QStringLiteral("H"));
        // Lines are measured separately, because a text with a line break is only as wide as its
        // longest line.
        for (const QString& text : c.body)
            for (const QString& line : text.split(u'\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line));
        // The margin is added in twips before rounding to a whole number.
        EXPECT_EQ(grid.ColWidth(0), static_cast<int>(std::nearbyint(PixelsToTwips(widest) + 120.0)));
    }
}

TEST_F(WizardTest, FindColumnByHeaderIgnoresCase)
{
    FlexGrid grid;
    EXPECT_EQ(wizard_->FindColumnByHeader(&grid, QStringLiteral("Holder")), -1);
    wizard_->FillGridFromArray(&grid, {{"insert", "holder", "HOLDER"}}, false);
    // Columns 1 and 2 both match without regard to case; the leftmost is returned.
    EXPECT_EQ(wizard_->FindColumnByHeader(&grid, QStringLiteral("Holder")), 1);
    EXPECT_EQ(wizard_->FindColumnByHeader(&grid, QStringLiteral("Anvil")), -1);
}

TEST_F(WizardTest, ColumnWidthListMustCoverEveryColumn)
{
    FlexGrid grid;
    grid.SetCols(3);
    // A fourth width for three columns is ignored, while a list shorter than the columns throws.
    wizard_->SetGridColumnWidths(&grid, {300, 400, 500, 600});
    EXPECT_EQ(grid.ColWidth(2), 500);
    EXPECT_THROW(wizard_->SetGridColumnWidths(&grid, {1, 2}), VbError);
}

TEST_F(WizardTest, ResetDataChoosesRowFourAndModifiedFlank)
{
    EXPECT_EQ(wizard_->m_MaterialRow, 4);
    EXPECT_EQ(wizard_->lstInfeed->currentRow(), 2);
    // isHidden() reads the label's own flag, so the check holds even if the wizard is not on
    // screen.
    EXPECT_FALSE(wizard_->lblRecMethod->isHidden());
    EXPECT_EQ(gInfeedMethodName, QStringLiteral("Modified Flank"));
    // Row 4 exists only when the grid has at least five rows.
    if (wizard_->gridMaterials->Rows() > 4) {
        EXPECT_EQ(VariantText(gCuttingData->Material()), VbTrim(wizard_->gridMaterials->TextMatrix(4, 2)));
    }
}

} // namespace
