// The unit switch: lengths shown and typed in millimetres or inches, tools from the metric or the
// inch catalogue. Everything stored stays in millimetres.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "catalogue/modDatabase.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "platform/FlexGrid.h"
#include "wizard/frmKZWizard.h"
#include <QSignalBlocker>
#include <cmath>
#include <algorithm>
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
    if (factor != 25.4 && factor != kMetresPerFoot)
        return inch ? value * factor : value;
    auto known = m_LengthTexts.find(box);
    if (known != m_LengthTexts.end() && known->second.text == box->text() && known->second.inch == inch)
        return known->second.mm;
    const double metric = inch ? value * factor : value;
    m_LengthTexts[box] = {box->text(), metric, inch, box->text(), inch};
    return metric;
}

void frmKZWizard::ReshowInDisplayUnit(QLineEdit* box, double metricPerInchUnit)
{
    if (!box || box->text().isEmpty())
        return;
    const bool toInch = gUnitIsInch == 1;
    const bool speed = metricPerInchUnit == kMetresPerFoot;
    LengthText entry;
    auto known = m_LengthTexts.find(box);
    const bool knownText = known != m_LengthTexts.end() && known->second.text == box->text();
    if (knownText && known->second.inch == toInch)
        return; // already written in this unit
    if (knownText) {
        entry = known->second;
    } else {
        double value = 0;
        if (!TryCDbl(VbTrim(box->text()), value) || !std::isfinite(value))
            return; // a text that is no number stays as it is
        const double metric = toInch ? value : value * metricPerInchUnit;
        entry = {box->text(), metric, !toInch, box->text(), !toInch};
    }
    if (entry.originInch == toInch) {
        entry.text = entry.originText; // back in the unit it was given in: the text it was given as
    } else {
        const double shown = toInch ? entry.mm / metricPerInchUnit : entry.mm;
        entry.text = Format(shown, speed ? QStringLiteral("####") : GetNumberFormat(toInch ? 4 : 2));
    }
    entry.inch = toInch;
    m_LengthTexts[box] = entry;
    const QSignalBlocker quiet(box);
    box->setText(entry.text);
}

namespace {

enum class TypedRange { Inside, BelowFloor, Outside };

// Where a typed text lies against [lo, hi], as RefuseOutOfRange judges it (an overflowing text and
// a text that is not one number are outside); the empty text and a lone separator are inside.
TypedRange JudgeTyped(const QString& text, double lo, double hi, bool zeroIsNone)
{
    const QString trimmed = VbTrim(text);
    if (!IsOneNumberText(trimmed))
        return TypedRange::Outside;
    double value = 0;
    try {
        value = CDbl(trimmed);
    } catch (const VbError& e) {
        return e.Number() == kVbErrOverflow ? TypedRange::Outside : TypedRange::Inside;
    }
    if (zeroIsNone && value == 0)
        return TypedRange::Inside;
    if (!std::isfinite(value) || value > hi + 1e-5)
        return TypedRange::Outside;
    return value < lo ? TypedRange::BelowFloor : TypedRange::Inside;
}

} // namespace

bool frmKZWizard::RefuseTypedNumber(QLineEdit* box, double lo, double hi, const QString& name, const QString& unit,
                                    bool zeroIsNone)
{
    if (!box)
        return false;
    std::erase(m_HeldChecks, box);
    const TypedRange judged = JudgeTyped(box->text(), lo, hi, zeroIsNone);
    if (judged == TypedRange::Inside)
        return false;
    QWidget* page = SSTab1->Page(WizardStep());
    if (judged == TypedRange::BelowFloor && box == m_EditedBox && (!page || page->isAncestorOf(box))) {
        // More digits may still lift it into range ("1" on the way to "1200"): it waits, unstored,
        // until the user is done with the box.
        m_HeldChecks.push_back(box);
        return true;
    }
    if (page && !page->isAncestorOf(box)) {
        // A message about a box out of sight would speak of something the user cannot see.
        if (std::find(m_WaitingChecks.begin(), m_WaitingChecks.end(), box) == m_WaitingChecks.end())
            m_WaitingChecks.push_back(box);
        return true;
    }
    return RefuseOutOfRange(box, lo, hi, name, unit);
}

bool frmKZWizard::RefuseTypedLength(QLineEdit* box, double maxMm, const QString& name)
{
    const double f = DisplayLengthFactor();
    return RefuseTypedNumber(box, kSmallestLengthMm / f, maxMm / f, name, GetUnitCaption(), true);
}

bool frmKZWizard::IsCheckPending(const QLineEdit* box) const
{
    return std::find(m_WaitingChecks.begin(), m_WaitingChecks.end(), box) != m_WaitingChecks.end()
        || std::find(m_HeldChecks.begin(), m_HeldChecks.end(), box) != m_HeldChecks.end();
}

QString frmKZWizard::CheckedText(const QLineEdit* box) const
{
    return box && !IsCheckPending(box) ? box->text() : QString();
}

void frmKZWizard::RecheckBox(QLineEdit* box)
{
    // Written again, the text raises the box's Change, whose check now runs in full.
    const QString text = box->text();
    {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    box->setText(text);
    // The designation box's Change runs only for typing, which a written text is not.
    for (int i = 0; i < 2; ++i) {
        if (cmbNomDiam[i]->lineEdit() == box)
            cmbNomDiam_Change(i);
    }
}

bool frmKZWizard::FinishTyping(QLineEdit* box)
{
    if (m_EditedBox == box)
        m_EditedBox = nullptr;
    const auto held = std::find(m_HeldChecks.begin(), m_HeldChecks.end(), box);
    if (held == m_HeldChecks.end())
        return false;
    m_HeldChecks.erase(held);
    RecheckBox(box);
    return IsCheckPending(box) || box->text().isEmpty();
}

bool frmKZWizard::FinishTyping()
{
    m_EditedBox = nullptr;
    bool refused = false;
    const std::vector<QLineEdit*> held = m_HeldChecks;
    for (QLineEdit* box : held)
        refused = FinishTyping(box) || refused;
    return refused;
}

void frmKZWizard::WatchTyping(const std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes) {
        if (!box)
            continue;
        // textEdited comes just before the textChanged that runs the box's Change, and only for
        // what the user typed or pasted; the last slot closes that edit again.
        connect(box, &QLineEdit::textEdited, this, [this, box] { m_EditedBox = box; });
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            if (m_EditedBox == box)
                m_EditedBox = nullptr;
        });
        connect(box, &QLineEdit::editingFinished, this, CatalogueAction([this, box] { FinishTyping(box); }));
    }
}

void frmKZWizard::RunWaitingChecks()
{
    QWidget* page = SSTab1->Page(WizardStep());
    if (!page)
        return;
    // A held box left behind on another step waits for that step like any other.
    for (auto it = m_HeldChecks.begin(); it != m_HeldChecks.end();) {
        if (!page->isAncestorOf(*it)) {
            if (std::find(m_WaitingChecks.begin(), m_WaitingChecks.end(), *it) == m_WaitingChecks.end())
                m_WaitingChecks.push_back(*it);
            it = m_HeldChecks.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<QLineEdit*> due;
    for (auto it = m_WaitingChecks.begin(); it != m_WaitingChecks.end();) {
        if (page->isAncestorOf(*it)) {
            due.push_back(*it);
            it = m_WaitingChecks.erase(it);
        } else {
            ++it;
        }
    }
    for (QLineEdit* box : due)
        RecheckBox(box); // its check now speaks of a box in sight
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
    // The settings dialog takes the focus from the window, not from its RPM controls: whichever of
    // them had it has it again.
    const QWidget* focus = focusWidget();
    m_RPMHasFocus = focus && (focus == txtRPM || UpDownRPM->isAncestorOf(focus));
    if (gUnitIsInch != gPrevUnitIsInch) {
        // Only what is shown changes: every box keeps the value behind its text, and no box's
        // Change runs, so nothing is stored again, recomputed or checked.
        for (QLineEdit* box : {txtNomDiameter, txtThreadLength, txtZeroCut, txtExtraDepth, cmbNomDiam[0]->lineEdit()})
            ReshowInDisplayUnit(box, 25.4);
        if (IsPitchRangedStandard())
            ReshowInDisplayUnit(txtPitch, 25.4); // a catalogue pitch keeps the standard's own unit
        if (m_TotalDepthTyped)
            ReshowInDisplayUnit(txtTotalDepth, 25.4); // a derived one is shown again by the passes step
        ReshowInDisplayUnit(txtSpeed, kMetresPerFoot);
        // The super-finish depth kept while super finish is off is in the unit its box showed.
        m_SuperFinishValue = gUnitIsInch == 1 ? m_SuperFinishValue / 25.4 : m_SuperFinishValue * 25.4;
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
        // The grades keep the one chosen; their speeds and the stored ones show in the new unit.
        ShowGradeSpeeds();
        if (gCuttingData)
            gCuttingData->ShowInDisplayUnit();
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
