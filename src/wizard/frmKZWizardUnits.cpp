// The unit switch: lengths shown and typed in millimetres or inches, tools from the metric or the
// inch catalogue. Everything stored stays in millimetres.
#include "app/Globals.h"
#include "app/modHelpers.h"
#include "app/modOptions.h"
#include "model/clsAppData.h"
#include "model/clsThreadData.h"
#include "platform/FlexGrid.h"
#include "wizard/frmKZWizard.h"
#include <QSignalBlocker>
#include <cmath>

namespace {

// The box's number in the new unit, or nothing when the text is no number.
bool ConvertedText(const QString& text, double factor, int16_t decimals, QString& result)
{
    double value = 0;
    if (!TryCDbl(VbTrim(text), value))
        return false;
    const double converted = value * factor;
    if (!std::isfinite(converted))
        return false;
    result = Format(converted, GetNumberFormat(decimals));
    return true;
}

} // namespace

void frmKZWizard::ConvertTextBoxUnits(QLineEdit* box, double factor, int16_t decimals)
{
    if (!box || box->text().isEmpty())
        return;
    QString converted;
    if (ConvertedText(box->text(), factor, decimals, converted))
        box->setText(converted); // the box's own Change stores the value again
}

void frmKZWizard::ConvertComboBoxUnits(QComboBox* box, double factor, int16_t decimals)
{
    if (!box || box->currentText().isEmpty())
        return;
    QString converted;
    if (!ConvertedText(box->currentText(), factor, decimals, converted) || converted == box->currentText())
        return;
    if (box->isEditable()) {
        {
            // A number written over the text is no entry of the list.
            const QSignalBlocker block(box);
            box->setCurrentIndex(-1);
            box->setEditText(converted);
        }
        if (box == cmbNomDiam[0])
            cmbNomDiam_Change(0);
    } else {
        box->setCurrentText(converted);
    }
}

double frmKZWizard::GetMetricValue(QLineEdit* box, double factor)
{
    double value = 0;
    if (!box || !TryCDbl(VbTrim(box->text()), value))
        return 0;
    return gUnitIsInch == 1 ? value * factor : value;
}

void frmKZWizard::SetUnits()
{
    m_RPMHasFocus = false;
    if (gUnitIsInch != gPrevUnitIsInch) {
        const bool toInch = gUnitIsInch == 1;
        const double factor = toInch ? 1.0 / 25.4 : 25.4;
        const int16_t decimals = toInch ? 4 : 2;
        ConvertTextBoxUnits(txtNomDiameter, factor, decimals);
        ConvertTextBoxUnits(txtThreadLength, factor, decimals);
        ConvertTextBoxUnits(txtZeroCut, factor, decimals);
        ConvertTextBoxUnits(txtTotalDepth, factor, decimals);
        ConvertComboBoxUnits(cmbNomDiam[0], factor, decimals);
        if (WizardStep() == 5) {
            m_ToolsGridReady = true;
            if (m_ToolResults)
                gridTools->SetDataSource(m_ToolResults->FieldNames(), [&] {
                    QList<QStringList> rows;
                    for (const auto& row : m_ToolResults->Clone()->ViewRows()) {
                        QStringList cells;
                        for (const QVariant& v : row)
                            cells << (v.typeId() == QMetaType::Double ? CStr(v.toDouble()) : v.toString());
                        rows << cells;
                    }
                    return rows;
                }());
            FormatToolsGrid(gridTools);
        }
        LoadGrades();
        if (WizardStep() == 8)
            txtNumPasses_Change();
    }

    if (gAppData) {
        gAppData->SetThreadLength(gAppData->threadLength());
        gAppData->SetNominalDiameter(gAppData->NominalDiameter());
        gAppData->SetPitch(gAppData->pitch());
    }
    if (!gThreadData)
        return;
    CalculateThreadData(false);
    gThreadData->SetEffectiveDiameter(gThreadData->EffectiveDiameter());
    gThreadData->SetMinorDiameter(gThreadData->MinorDiameter());
    if (gToolingIsInch != gPrevToolingIsInch) {
        if (WizardStep() > 5)
            SSTab1->SetTab(5);
        if (WizardStep() == 5)
            FindTools();
    }
    ShowUnitsInStatusBar();
    ShowCalculationPicture();
}
