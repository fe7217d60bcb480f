// The unit switch: lengths shown and typed in millimetres or inches, tools from the metric or the
// inch catalogue. Everything stored stays in millimetres.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "model/clsAppData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "platform/FlexGrid.h"
#include "wizard/frmKZWizard.h"
#include <QSignalBlocker>
#include <cmath>
#include <iterator>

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
    const bool lengthFactor = factor == 25.4 || factor == 1.0 / 25.4;
    const bool toInch = factor < 1;
    auto known = m_LengthTexts.find(box);
    if (lengthFactor && known != m_LengthTexts.end() && known->second.text == box->text()
        && known->second.inch != toInch) {
        // Convert the value behind the text, not its rounded digits; back in the unit it was
        // given in, the box shows that text again.
        LengthText entry = known->second;
        entry.text = entry.originInch == toInch
                         ? entry.originText
                         : Format(toInch ? entry.mm / 25.4 : entry.mm, GetNumberFormat(decimals));
        entry.inch = toInch;
        m_LengthTexts[box] = entry;
        box->setText(entry.text); // the box's own Change stores the value again
        return;
    }
    QString converted;
    if (!ConvertedText(box->text(), factor, decimals, converted))
        return;
    if (lengthFactor) {
        double value = 0;
        TryCDbl(VbTrim(box->text()), value);
        const double mm = toInch ? value : value * 25.4;
        m_LengthTexts[box] = {converted, mm, toInch, box->text(), !toInch};
    }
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
    const bool inch = gUnitIsInch == 1;
    if (factor != 25.4)
        return inch ? value * factor : value;
    auto known = m_LengthTexts.find(box);
    if (known != m_LengthTexts.end() && known->second.text == box->text() && known->second.inch == inch)
        return known->second.mm;
    const double mm = inch ? value * factor : value;
    m_LengthTexts[box] = {box->text(), mm, inch, box->text(), inch};
    return mm;
}

void frmKZWizard::SetLengthText(QLineEdit* box, double mm, const QString& text)
{
    const bool inch = gUnitIsInch == 1;
    LengthText entry{text, mm, inch, text, inch};
    auto known = m_LengthTexts.find(box);
    if (known != m_LengthTexts.end() && std::abs(known->second.mm - mm) <= 1e-9 * std::max(1.0, std::abs(mm))) {
        // The same length written again (a recalculation): the text it was given in stays its
        // origin, and is what the box shows in that unit.
        entry.originText = known->second.originText;
        entry.originInch = known->second.originInch;
        if (entry.originInch == inch)
            entry.text = entry.originText;
    }
    m_LengthTexts[box] = entry;
    box->setText(entry.text);
}

void frmKZWizard::SetUnits()
{
    m_RPMHasFocus = false;
    if (gUnitIsInch != gPrevUnitIsInch) {
        const bool toInch = gUnitIsInch == 1;
        const double factor = toInch ? 1.0 / 25.4 : 25.4;
        const int16_t decimals = toInch ? 4 : 2;
        // Every box is converted from what it held before the switch: a box that a handler has
        // already rewritten in the new unit (the proposed length of a tapered thread, the total
        // depth after the extra depth) is not converted a second time.
        QLineEdit* const boxes[] = {txtNomDiameter, txtThreadLength, txtPitch, txtZeroCut, txtExtraDepth, txtTotalDepth};
        QStringList before;
        for (QLineEdit* box : boxes)
            before << box->text();
        const QString nominalBefore = txtNomDiameter->text();
        const QString designationBefore = cmbNomDiam[0]->currentText();
        for (int i = 0; i < static_cast<int>(std::size(boxes)); ++i) {
            if (boxes[i]->text() != before[i])
                continue;
            if (boxes[i] == txtPitch && !IsPitchRangedStandard())
                continue; // a catalogue pitch keeps the standard's own unit
            if (boxes[i] == txtTotalDepth && !m_TotalDepthTyped)
                continue; // a derived total depth is shown again by the passes step
            ConvertTextBoxUnits(boxes[i], factor, decimals);
        }
        if (!designationBefore.isEmpty() && designationBefore == nominalBefore) {
            // A size typed into the designation box is the nominal diameter: both show one text.
            const QSignalBlocker block(cmbNomDiam[0]);
            cmbNomDiam[0]->setCurrentIndex(-1);
            cmbNomDiam[0]->setEditText(txtNomDiameter->text());
        } else {
            ConvertComboBoxUnits(cmbNomDiam[0], factor, decimals);
        }
        if (WizardStep() == 5) {
            m_ToolsGridReady = true;
            if (m_ToolResults)
                BindToolsGrid(m_ToolResults->Clone());
            FormatToolsGrid(gridTools);
        }
        for (QLineEdit* unitBox : {txtExtraDepthUnit, txtZeroCutUnit})
            if (!unitBox->text().isEmpty())
                unitBox->setText(GetUnitCaption());
        // The chosen tool's dimension rows were written in the unit of their moment.
        const QString holder = gToolsData ? VariantText(gToolsData->Holder()) : QString();
        if (WizardStep() >= 5 && !gUserDefinedStandard && !holder.isEmpty() && holder != gTextUndefined) {
            // A tool without anvil reads back as the not-set marker, which is no anvil to list.
            const QString anvil = gToolsData->Anvil();
            ShowSelectedTool(anvil == gTextUndefined ? QString() : anvil, holder, VariantText(gToolsData->Insert()));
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
    ShowFreePitchUnit();
    if (gToolingIsInch != gPrevToolingIsInch) {
        if (WizardStep() > 5) {
            // As Back would: close the nodes of the steps left, then the name, title and Next of
            // step 5.
            for (int step = WizardStep(); step > 5; --step)
                ExpandStepNodes(static_cast<int16_t>(step), false);
            SSTab1->SetTab(5);
            setNextCaptionFor(5, false);
            UpdateStepCaption();
        }
        if (WizardStep() == 5)
            FindTools();
    }
    ShowUnitsInStatusBar();
    ShowCalculationPicture();
}
