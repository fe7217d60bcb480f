// Step 3's material grid and steps 6 to 8 of the wizard: infeed method, grades and passes. The
// grade and passes work comes with its own steps; the frame already calls these members.
#include "app/Globals.h"
#include "app/modHelpers.h"
#include "app/modUIStrings.h"
#include "catalogue/modDatabase.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/PassesGlobals.h"
#include "model/clsCuttingData.h"
#include "model/clsWorkMethod.h"
#include "platform/FlexGrid.h"
#include "wizard/frmKZWizard.h"
#include <QSignalBlocker>

namespace {

QColor MaterialGroupColor(const QString& letter)
{
    if (letter == QStringLiteral("P"))
        return QColor(55, 155, 255);
    if (letter == QStringLiteral("M"))
        return QColor(255, 255, 128);
    if (letter == QStringLiteral("K"))
        return QColor(255, 0, 0);
    if (letter == QStringLiteral("N"))
        return QColor(0, 255, 0);
    if (letter == QStringLiteral("S"))
        return QColor(235, 185, 148);
    if (letter == QStringLiteral("H"))
        return QColor(192, 192, 192);
    return QColor(255, 192, 255);
}

} // namespace

void frmKZWizard::connectStepEvents()
{
    connect(gridMaterials, &FlexGrid::Click, this, [this] { gridMaterials_Click(); });
    connect(lstInfeed, &QListWidget::currentRowChanged, this, [this](int) { lstInfeed_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(imgInfeed[i], &ImageBox::clicked, this, [this, i] { imgInfeed_Click(i); });
    connect(txtSpeed, &QLineEdit::textChanged, this, [this] { txtSpeed_Change(); });
    connect(txtRPM, &QLineEdit::textChanged, this, [this] { txtRPM_Change(); });
    connect(txtCarbide, &QLineEdit::textChanged, this, [this] { txtCarbide_Change(); });
    connect(txtZeroCut, &QLineEdit::textChanged, this, [this] { txtZeroCut_Change(); });
    connect(txtTotalDepth, &QLineEdit::textChanged, this, [this] { txtTotalDepth_Change(); });
    connect(txtExtraDepth, &QLineEdit::textChanged, this, [this] { txtExtraDepth_Change(); });
    connect(txtNumPasses, &QLineEdit::textChanged, this, [this] { txtNumPasses_Change(); });
}

// ------------------------------------------------------------------------------------------
// Material grid (step 3)

void frmKZWizard::LoadMaterialsGrid()
{
    gridMaterials->SetRows(0);
    gridMaterials->SetCols(0);
    const int lngID = (gIsLocalLanguage && gLanguageManager) ? gLanguageManager->GetLanguageID() : 0;
    RecordsetPtr rs;
    try {
        ExecuteStoredQuery(QStringLiteral("GetMaterialsList"), rs,
                           {{QStringLiteral("lngID"), ado::adInteger, lngID}});
    } catch (const DbError&) {
        // A catalogue without the materials list leaves the grid empty.
        return;
    }
    if (!rs || rs->EOF_())
        return;
    gridMaterials->SetRows(rs->RecordCount());
    gridMaterials->SetCols(rs->FieldCount());
    const int widths[] = {300, 300, 6300};
    for (int c = 0; c < gridMaterials->Cols() && c < 3; ++c)
        gridMaterials->SetColWidth(c, widths[c]);
    int r = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext(), ++r) {
        for (int c = gridMaterials->Cols() - 1; c >= 0; --c) {
            const QVariant v = rs->Fields(gridMaterials->Cols() - 1 - c);
            if (!v.isNull())
                gridMaterials->SetTextMatrix(r, c, v.toString());
        }
    }
    gridMaterials->SetMergeCells(FlexGrid::flexMergeFree);
    gridMaterials->SetMergeCol(0, true);
    for (int row = 0; row < gridMaterials->Rows(); ++row) {
        const QColor color = MaterialGroupColor(gridMaterials->TextMatrix(row, 0));
        for (int c = 0; c < gridMaterials->Cols(); ++c) {
            gridMaterials->SetRow(row);
            gridMaterials->SetCol(c);
            gridMaterials->SetCellBackColor(color);
        }
    }
    if (m_MaterialRow >= 0 && m_MaterialRow < gridMaterials->Rows())
        gridMaterials->SetRow(m_MaterialRow);
}

void frmKZWizard::gridMaterials_Click()
{
    if (gridMaterials->Col() == 0)
        gridMaterials->SetCol(1);
    const int clicked = gridMaterials->Row();
    if (m_MaterialRow >= 0 && m_MaterialRow < gridMaterials->Rows()) {
        gridMaterials->SetRow(m_MaterialRow);
        gridMaterials->SetCellFontBold(false);
    }
    gridMaterials->SetRow(clicked);
    gridMaterials->SetCellFontBold(true);
    m_MaterialRow = clicked;
    if (gCuttingData)
        gCuttingData->SetMaterial(VbTrim(gridMaterials->TextMatrix(gridMaterials->Row(), gridMaterials->Col())));
}

void frmKZWizard::UnSetMaterial()
{
    if (gridMaterials->Col() == 0)
        gridMaterials->SetCol(1);
    if (m_MaterialRow >= 0 && m_MaterialRow < gridMaterials->Rows()) {
        gridMaterials->SetRow(m_MaterialRow);
        gridMaterials->SetCellFontBold(false);
    }
    if (gCuttingData)
        gCuttingData->SetMaterial(gTextUndefined);
}

void frmKZWizard::SetMaterial()
{
    if (gridMaterials->Col() == 0)
        gridMaterials->SetCol(1);
    // Without that row the material stays not set until the user picks one.
    if (m_MaterialRow < 0 || m_MaterialRow >= gridMaterials->Rows())
        return;
    gridMaterials->SetRow(m_MaterialRow);
    gridMaterials->SetCellFontBold(true);
    if (gCuttingData)
        gCuttingData->SetMaterial(VbTrim(gridMaterials->TextMatrix(gridMaterials->Row(), gridMaterials->Col())));
}

// ------------------------------------------------------------------------------------------
// Infeed method (step 6)

void frmKZWizard::FillInfeedList()
{
    const QSignalBlocker block(lstInfeed);
    lstInfeed->clear();
    for (const QString& method : {gTextRadial, gTextFlank, gTextModifiedFlank, gTextAlternateFlank})
        lstInfeed->addItem(method);
    lstInfeed->setCurrentRow(-1);
}

void frmKZWizard::lstInfeed_Click()
{
    for (ImageBox* img : imgInfeed)
        img->SetRaised(false);
    const int index = lstInfeed->currentRow();
    if (index < 0 || index > 3)
        return;
    imgInfeed[index]->SetRaised(true);
    Shape1->setGeometry(imgInfeed[index]->geometry());
    Shape1->show();
    Shape1->raise();
    if (index == 2) {
        Label2[6]->setText(GetLangText(1061));
        Label2[6]->show();
        Label2[7]->show();
        FlankAngle->show();
        FlankAngle->setText(QString::number(gModifiedFlankAngle));
    }
    lblRecMethod->hide();
    static const char* const kPictures[] = {"radial_infeed.jpg", "flank_infeed.jpg", "flank_infeed_m.jpg",
                                            "alternate_flank_infeed.jpg"};
    static const char* const kNames[] = {"Radial", "Flank", "Modified Flank", "Alternate Flank"};
    if (gWorkMethod) {
        gWorkMethod->SetInfeedMethod(VbTrim(lstInfeed->currentItem()->text()));
        gWorkMethod->SetInfeedMethodPic(gAppPath + QStringLiteral("/img/misc/") + QString::fromLatin1(kPictures[index]));
    }
    gInfeedMethodName = QString::fromLatin1(kNames[index]);
    if (index == m_RecommendedInfeed)
        lblRecMethod->show();
}

void frmKZWizard::imgInfeed_Click(int index)
{
    lstInfeed->setCurrentRow(index);
}

void frmKZWizard::SelectRecommendedInfeed()
{
}

void frmKZWizard::LoadModifiedFlankAngle()
{
}

// ------------------------------------------------------------------------------------------
// Grades (step 7)

void frmKZWizard::LoadGrades()
{
}

void frmKZWizard::ShowCalculationPicture()
{
    imgCutting->LoadPicture(gAppPath + QStringLiteral("/img/misc/") +
                            (gUnitIsInch == 1 ? QStringLiteral("CalculationNinch.jpg") : QStringLiteral("CalculationN.jpg")));
}

void frmKZWizard::txtSpeed_Change()
{
}

void frmKZWizard::txtRPM_Change()
{
}

void frmKZWizard::txtCarbide_Change()
{
}

// ------------------------------------------------------------------------------------------
// Passes (step 8)

void frmKZWizard::SetupPassesStep()
{
}

void frmKZWizard::UpdateMachiningTime()
{
}

void frmKZWizard::ShowTotalDepth()
{
    txtTotalDepth->setVisible(gExtendedMode);
    lblTotalDepth->setVisible(gExtendedMode);
}

void frmKZWizard::txtZeroCut_Change()
{
}

void frmKZWizard::txtTotalDepth_Change()
{
}

void frmKZWizard::txtExtraDepth_Change()
{
}

void frmKZWizard::txtNumPasses_Change()
{
}
