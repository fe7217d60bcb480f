// User-defined tools: the mode switch, the holder types with their dimension tables, and the
// in-place editing of dimension values.
#include "ToolsUiFixture.h"

#include <QMouseEvent>

namespace {

// A left click on a cell as the user makes it.
void ClickCell(FlexGrid* grid, int row, int col)
{
    // visualRect gives viewport coordinates, and Qt's item views take the mouse through their
    // viewport, so both events go there and not to the grid itself.
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &release);
}

} // namespace

// Fixture for the user-defined mode. The base set-up comes first because it supplies wizard_; the
// mode flag is a global, so TearDown clears it before the next test starts.
class UserDefinedToolsTest : public ToolsUiTest {
public:
    void SetUp() override
    {
        ToolsUiTest::SetUp();
        wizard_->show(); // cell places need a laid-out grid
        gAppData->SetEi(QStringLiteral("E"));
        gUserDefinedStandard = true;
    }
    void TearDown() override
    {
        gUserDefinedStandard = false;
        ToolsUiTest::TearDown();
    }
};

TEST_F(UserDefinedToolsTest, SwitchingOnChoosesStandardAndBuildsEmptyTables)
{
    frmKZWizard* w = wizard_;
    w->cmdUserDefinedTools->setChecked(true);
    EXPECT_FALSE(w->frameUserDefTools->isHidden());
    EXPECT_TRUE(w->frameProfile->isHidden());
    EXPECT_TRUE(w->frameHolderFamily->isHidden());
    EXPECT_FALSE(w->cmdSpareParts->isEnabled());
    ASSERT_GT(w->cmbHolderType->count(), 0);
    EXPECT_EQ(w->cmbHolderType->currentText(), GetLangText(1093));
    const QString style = w->ReadStyleForHolderType(QStringLiteral("Standard"));
    EXPECT_EQ(w->txtInsertStyle->text(), style);
    EXPECT_EQ(w->txtUserDefHolder->text(), QStringLiteral("User defined holder [Standard]"));
    EXPECT_EQ(w->txtUserdefInsert->text(), GetLangText(1123) + style + QStringLiteral("]"));
    EXPECT_EQ(VariantText(gToolsData->Holder()), QStringLiteral("User defined holder [Standard]"));
    EXPECT_EQ(VariantText(gToolsData->Insert()), w->txtUserdefInsert->text());
    EXPECT_EQ(gToolsData->Anvil(), gTextUndefined);
    // Labels from the masks, zero values; the insert is stored with its rows, the holder not yet.
    EXPECT_EQ(GridRow(w->gridHolderDetails, 0), (QStringList{"H", "B", "LF"}));
    EXPECT_EQ(GridRow(w->gridHolderDetails, 1), (QStringList{"0.00", "0.00", "0.00"}));
    // A grid column is one dimension, label in row 0 and value in row 1, and is stored as one
    // child row of the tree node.
    EXPECT_EQ(Children(QStringLiteral("Insert")).size(), w->gridInsertDetails->Cols());
    EXPECT_TRUE(Children(QStringLiteral("Holder")).isEmpty());
}

TEST_F(UserDefinedToolsTest, EditingAValueCellStoresTheTableAtEveryChange)
{
    frmKZWizard* w = wizard_;
    w->cmdUserDefinedTools->setChecked(true);
    FlexGrid* g = w->gridHolderDetails;
    // The label row opens nothing.
    ClickCell(g, 0, 1);
    EXPECT_TRUE(w->txtUserDefDimension->isHidden());
    // A value cell opens the editor with its text and already stores the holder's table.
    ClickCell(g, 1, 1);
    EXPECT_FALSE(w->txtUserDefDimension->isHidden());
    EXPECT_EQ(w->txtUserDefDimension->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->txtUserDefDimension->selectedText(), QStringLiteral("0.00"));
    // Opening the editor is enough to store the table: the three rows are H, B and LF, although
    // nothing has been typed yet.
    EXPECT_EQ(Children(QStringLiteral("Holder")).size(), 3);

    // setText emits textChanged as typing does, and the change is written through to the grid, to
    // m_UserHolderDimensions and to gToolsData. The blanks around the number are trimmed on the
    // way, so " 40 " arrives as "40".
    w->txtUserDefDimension->setText(QStringLiteral(" 40 "));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("40"));
    EXPECT_EQ(w->m_UserHolderDimensions[1][1], QStringLiteral("40"));
    NameValueRows rows;
    gToolsData->GetHolderDetails(rows);
    ASSERT_EQ(rows.size(), 3);
    // Here the first index is the dimension and the second picks its value, unlike the grid's row
    // and column. Grid column 1 is B, so its 40 comes back as rows[1][1]; only the start is
    // compared, which leaves the format after the number open.
    EXPECT_TRUE(rows[1][1].startsWith(QStringLiteral("40")));
    EXPECT_EQ(VariantText(gToolsData->Holder()), QStringLiteral("User defined holder [Standard]"));

    // End closes the editor; the value stays.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(w->txtUserDefDimension, &end);
    EXPECT_TRUE(w->txtUserDefDimension->isHidden());
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("40"));

    // The same holder type again keeps typed values; another one starts afresh.
    const int standard = w->cmbHolderType->currentIndex();
    // The handler is called directly because setting a combo box to the index it already has emits
    // no signal.
    w->cmbHolderType_Click();
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("40"));
    ASSERT_GT(w->cmbHolderType->count(), 1);
    // Any index other than the current one will do: 1 when Standard is at 0, otherwise 0. Leaving
    // and returning are two real changes, which rebuild the table, so the 40 is gone.
    w->cmbHolderType->setCurrentIndex(standard == 0 ? 1 : 0);
    w->cmbHolderType->setCurrentIndex(standard);
    EXPECT_NE(g->TextMatrix(1, 1), QStringLiteral("40"));
}

TEST_F(UserDefinedToolsTest, RightButtonClosesTheEditorAndACatalogueStandardOpensNone)
{
    frmKZWizard* w = wizard_;
    w->cmdUserDefinedTools->setChecked(true);
    ClickCell(w->gridInsertDetails, 1, 0);
    ASSERT_FALSE(w->txtUserDefDimension->isHidden());
    // Only the press is sent, so the editor has to close on it without waiting for a release.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->txtUserDefDimension, &right);
    EXPECT_TRUE(w->txtUserDefDimension->isHidden());

    // The mode switch stays on and the tables stay in place; only the flag changes, so it is the
    // flag that decides whether a click opens the editor.
    gUserDefinedStandard = false;
    ClickCell(w->gridInsertDetails, 1, 0);
    EXPECT_TRUE(w->txtUserDefDimension->isHidden());
}

TEST_F(UserDefinedToolsTest, SwitchingOffEmptiesTheBoxesAndShowsTheFilters)
{
    frmKZWizard* w = wizard_;
    w->cmdUserDefinedTools->setChecked(true);
    w->cmdUserDefinedTools->setChecked(false);
    EXPECT_TRUE(w->frameUserDefTools->isHidden());
    EXPECT_EQ(w->cmbHolderType->currentIndex(), -1);
    EXPECT_EQ(w->txtUserDefHolder->text(), QString());
    EXPECT_EQ(w->txtInsertStyle->text(), QString());
    // The emptied style box rewrites the insert name once more.
    EXPECT_EQ(w->txtUserdefInsert->text(), GetLangText(1123) + QStringLiteral("]"));
    EXPECT_EQ(VariantText(gToolsData->Holder()), QString());
    EXPECT_FALSE(w->frameProfile->isHidden());
    EXPECT_FALSE(w->frameHolderFamily->isHidden());
    EXPECT_TRUE(w->cmdSpareParts->isEnabled());
}
