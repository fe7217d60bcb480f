// Step 5 of the wizard: tool selection. The search and its grid come with the tool-selection
// work; the frame already calls these members.
#include "app/modUIStrings.h"
#include "model/clsAppData.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "wizard/frmKZWizard.h"

void frmKZWizard::FindTools()
{
}

void frmKZWizard::ResetToolGridColumns()
{
    m_HolderColumn = -1;
    m_InsertColumn = -1;
    m_AnvilColumn = -1;
}

void frmKZWizard::PlaceUserDefinedFrame()
{
    // Over the tools grid, as wide as the insert picture, without border.
    const QPoint gridOnPage = gridTools->mapTo(SSTab1->Page(5), QPoint(0, 0));
    frameUserDefTools->setGeometry(gridOnPage.x(), gridOnPage.y(), imgInsert->width(), gridTools->height());
    frameUserDefTools->setFrameShape(QFrame::NoFrame);
}

void frmKZWizard::PlaceGridToggles()
{
    chkHolderGridVisibility->move(imgHolder->x() + imgHolder->width() - chkHolderGridVisibility->width(), imgHolder->y());
    chkInsertGridVisibility->move(imgInsert->x() + imgInsert->width() - chkInsertGridVisibility->width(), imgInsert->y());
}

void frmKZWizard::FormatToolsGrid(FlexGrid*)
{
    if (!m_ToolsGridReady)
        return;
}

void frmKZWizard::FitGridSize(FlexGrid* grid)
{
    AutoFitGridColumns(grid);
    int width = 0;
    for (int c = 0; c < grid->Cols(); ++c)
        width += grid->ColWidth(c);
    int height = 0;
    for (int r = 0; r < grid->Rows(); ++r)
        height += grid->RowHeight(r);
    grid->resize(TwipsToPixels(width + 70), TwipsToPixels(height + 50));
}

void frmKZWizard::CenterGridCells(FlexGrid* grid)
{
    for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            grid->SetCellAlignment(r, c, FlexGrid::flexAlignCenterCenter);
}

void frmKZWizard::SetProfileOptionsForStandard()
{
    for (QRadioButton* o : optProfile)
        o->setEnabled(false);
    if (!gAppData)
        return;
    const QString standard = VariantText(gAppData->Standard());
    if (standard == QStringLiteral("ISO") || standard == QStringLiteral("UN") || standard == QStringLiteral("BSW") ||
        standard == QStringLiteral("BSP")) {
        for (QRadioButton* o : optProfile)
            o->setEnabled(true);
    }
}

void frmKZWizard::ApplyUserDefinedToolsMode()
{
}
