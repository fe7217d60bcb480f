// The wizard window's frame: creation, step navigation, captions and the tree nodes of a step.
#include "wizard/frmKZWizard.h"
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "model/PassesGlobals.h"
#include "model/TreeView.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <algorithm>
#include <cmath>

// Runs the wizard window's frame: it creates the single window on first use, wires its controls
// and moves the user from step to step. Next first finishes pending typing and asks CanLeaveStep,
// then changes the tab; the tab change enters SSTab1_Click, which prepares the new page, and
// cmdNext_Click then adds defaults, expands tree nodes and recalculates. Back does less: it
// collapses the nodes of the step it leaves and does not ask CanLeaveStep. The step number lives
// in SSTab1 and is read again after each move, so the order of tab changes and the calls after
// them matters.
double gStandardFlankAngle1 = 0;
double gStandardFlankAngle2 = 0;

namespace {
// The pointer clears itself when the window is deleted by other means, so KZWizardLoaded then
// answers false and the next KZWizard() builds a new window.
QPointer<frmKZWizard> gWizard;

constexpr int kLastStepOffset = 1;   // last step = Tabs - 1
constexpr int kFinishStepOffset = 2; // last but one = Tabs - 2
} // namespace

WizardHostHooks& WizardHooks()
{
    // One set of hooks for the whole program, handed out by reference so that a host can fill it
    // in. Its functions start empty, and calling an empty std::function throws, hence the test
    // before each call in this class.
    static WizardHostHooks hooks;
    return hooks;
}

frmKZWizard* KZWizard()
{
    if (!gWizard) {
        gWizard = new frmKZWizard();
        // Runs only after gWizard is set: code reached from the load may call KZWizard() again and
        // must get this window, not start building a second one.
        gWizard->Form_Load();
    }
    return gWizard;
}

bool KZWizardLoaded()
{
    return !gWizard.isNull();
}

void UnloadKZWizard()
{
    delete gWizard.data();
    gWizard = nullptr;
}

QLineEdit* WizardUnitBoxByName(const QString& name)
{
    frmKZWizard* w = KZWizard();
    if (name == QLatin1String("txtNomDiaUnit"))
        return w->txtNomDiaUnit;
    if (name == QLatin1String("txtPitchUnit"))
        return w->txtPitchUnit;
    if (name == QLatin1String("txtThrLengthUnit"))
        return w->txtThrLengthUnit;
    if (name == QLatin1String("txtSpeedUnit"))
        return w->txtSpeedUnit;
    return nullptr;
}

frmKZWizard::frmKZWizard(QWidget* parent) : QWidget(parent)
{
    // Must come first: the connect calls and WatchTyping use control pointers that stay null until
    // the controls are built.
    buildControls();
    connectFrameEvents();
    connectThreadEvents();
    connectStepEvents();
    connectToolsEvents();
    WatchTyping({txtPitch, cmbNomDiam[0]->lineEdit(), cmbNomDiam[1]->lineEdit(), txtNomDiameter, txtNumStarts,
                 txtThreadLength, txtSpeed, txtRPM, txtZeroCut, txtExtraDepth, txtTotalDepth});
}

// The search for children covers the whole subtree, so controls nested in pages and group boxes
// are cut off too. Only connections received by this window are removed; those between the
// controls themselves stay.
frmKZWizard::~frmKZWizard()
{
    // The controls outlive this part of the window: a focused box that loses its focus while they
    // are deleted (editingFinished) must not reach handlers of a wizard that is gone.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void frmKZWizard::connectFrameEvents()
{
    connect(SSTab1, &WizardTabs::tabClick, this, [this](int previous) { SSTab1_Click(previous); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPreviews, &QPushButton::clicked, this, [this] { cmdPreviews_Click(); });
    // Enter presses Next anywhere in the wizard, as the window's default button did; a command
    // button that has the focus takes Enter itself (Enter on a focused Back goes back).
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // Limits the shortcut to this window and its children, so Enter elsewhere in the program
        // does not move the wizard.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (FinishTyping())
                return; // Enter ends the typing: a refused number keeps the user on the step
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            // With another button focused, Enter never falls through to Next: if that button is
            // disabled or hidden, the key does nothing.
            if (focused && focused != cmdNext) {
                if (focused->isEnabled() && focused->isVisible())
                    focused->click();
                return;
            }
            if (cmdNext->isEnabled() && cmdNext->isVisible())
                cmdNext_Click();
        });
    }
    connect(chkInitialStep, &QCheckBox::stateChanged, this, [this](int) { chkInitialStep_Click(); });
    gridCalculatedFields->viewport()->installEventFilter(this);
    connect(gridCalculatedFields, &FlexGrid::MouseMove, this, [this] { gridCalculatedFields_MouseMove(); });
}

int frmKZWizard::WizardStep() const
{
    return SSTab1->Tab();
}

void frmKZWizard::SetWizardStep(int step)
{
    SSTab1->SetTab(step);
}

// Must be called after the tab has changed, with the new step. With ten tabs, step 8 shows
// gTextFinish and step 9 shows gTextRestart when reached by Next; other steps, and step 9 with
// fromNext false, show gTextNext.
void frmKZWizard::setNextCaptionFor(int step, bool fromNext)
{
    const int tabs = SSTab1->Tabs();
    if (step == tabs - kFinishStepOffset)
        cmdNext->setText(gTextFinish);
    else if (fromNext && step == tabs - kLastStepOffset)
        cmdNext->setText(gTextRestart);
    else
        cmdNext->setText(gTextNext);
}

void frmKZWizard::cmdNext_Click()
{
    RunCatalogueAction([&] {
        // Comes before CanLeaveStep because a number still being typed is held unstored, while the
        // step 3 checks judge the stored values.
        if (FinishTyping())
            return;
        if (!CanLeaveStep())
            return;
        // A step whose checks could not read the catalogue is not left.
        if (const CatalogueFailures* failures = CatalogueFailures::Active(); failures && failures->Failed())
            return;

        // Row 2 is the infeed method with an editable flank angle. Text that is no number is
        // replaced by the last accepted angle, and the user stays on the step.
        if (WizardStep() == 6 && lstInfeed->currentRow() == 2) {
            const QString angleText = FlankAngle->text();
            if (!IsNumeric(angleText)) {
                FlankAngle->setText(QString::number(gModifiedFlankAngle));
                return;
            }
            const QString method = gWorkMethod ? gWorkMethod->Method() : QString();
            // The working method picks the upper limit: one standard flank angle for each of the
            // two feed directions. For any other method, or without a work method, no limit
            // applies and gModifiedFlankAngle is left as it is.
            bool bounded = true;
            double bound = 0;
            if (method == gTextChuckToTail)
                bound = gStandardFlankAngle1;
            else if (method == gTextTailToChuck)
                bound = gStandardFlankAngle2;
            else
                bounded = false;
            if (bounded) {
                double angle = 0;
                const bool read = TryCDbl(angleText, angle);
                // Both ends of the range are accepted. With a bound of 30, the angles 0 and 30
                // pass and are stored as whole numbers by CLng, while 30.5 brings the message and
                // puts the previous angle back.
                if (read && angle >= 0 && angle <= bound) {
                    gModifiedFlankAngle = CLng(angle);
                } else {
                    MsgBox(QStringLiteral(" 0 < ") + gTextModifiedFlank + QStringLiteral(" < ") + CStr(bound), vb::vbOKOnly);
                    FlankAngle->setText(QString::number(gModifiedFlankAngle));
                    return;
                }
            }
            // Done after the angle has been accepted, so a refused angle leaves the stored infeed
            // method untouched.
            if (gWorkMethod && lstInfeed->currentItem())
                gWorkMethod->SetInfeedMethod(VbTrim(lstInfeed->currentItem()->text()));
        }

        // Passes over page 4: the tab goes from 3 to 4 here and the general step below adds one,
        // ending on 5. SSTab1_Click therefore runs twice, doing no page preparation for 4 and
        // searching for tools on 5.
        if (WizardStep() == 3)
            SSTab1->SetTab(4);
        cmdPreviews->setEnabled(true);

        const int tabs = SSTab1->Tabs();
        // With ten tabs, steps up to 8 advance by one and step 9 restarts. The jump from 9 to 1 is
        // a backward move for SSTab1_Click, so it prepares nothing and the two resets supply the
        // fresh state.
        if (WizardStep() < tabs - kLastStepOffset) {
            SSTab1->SetTab(WizardStep() + 1);
        } else {
            // Restart from the results step.
            SSTab1->SetTab(1);
            ResetData();
            ResetWizardControls();
        }

        setNextCaptionFor(WizardStep(), true);
        UpdateStepCaption();
        if (WizardHooks().EnableFileSave)
            WizardHooks().EnableFileSave(false);

        // Works on the step just entered, whose preparation in SSTab1_Click has already run.
        switch (WizardStep()) {
        case 2:
            // Selecting the first standard raises the list's click handler. When a standard was
            // already chosen, SSTab1_Click has prepared the parameter inputs instead, so the
            // choice is kept.
            if (lstStandard->currentRow() == -1 && lstStandard->count() > 0)
                lstStandard->setCurrentRow(0);
            break;
        case 3:
            // Gives an empty box a valid start, since IsThreadDataComplete requires more than zero
            // starts.
            if (txtNumStarts->text().isEmpty())
                txtNumStarts->setText(QStringLiteral("1"));
            break;
        case 6:
            LoadModifiedFlankAngle();
            if (gWorkMethod)
                gWorkMethod->SetInfeedMethod(lstInfeed->currentItem() ? VbTrim(lstInfeed->currentItem()->text()) : QString());
            // Falls back to the modified flank row when SelectRecommendedInfeed left nothing
            // selected; the angle box below is then shown with the current angle.
            if (lstInfeed->currentRow() == -1)
                lstInfeed->setCurrentRow(2);
            if (lstInfeed->currentRow() == 2) {
                Label2[6]->setVisible(true);
                Label2[7]->setVisible(true);
                FlankAngle->setVisible(true);
                FlankAngle->setText(QString::number(gModifiedFlankAngle));
            }
            break;
        case 9:
            // Calls cmdNext_Click or cmdPreviews_Click from inside this one. When it returns, the
            // wizard is no longer on step 9, so the lines after the switch must ask for
            // WizardStep() again rather than use a saved number.
            ShowResults();
            break;
        default:
            break;
        }

        ExpandStepNodes(static_cast<int16_t>(WizardStep()), true);
        // Passing false marks this as a recalculation that no typed thread length caused.
        CalculateThreadData(false);
        UpdateMachiningTime();
    });
}

void frmKZWizard::cmdPreviews_Click()
{
    RunCatalogueAction([&] {
        if (FinishTyping())
            return;
        if (WizardHooks().EnableFileSave)
            WizardHooks().EnableFileSave(false);
        cmdNext->setEnabled(true);
        // Must run before the tab changes, while WizardStep() still names the step whose nodes are
        // to be collapsed.
        ExpandStepNodes(static_cast<int16_t>(WizardStep()), false);
        // Mirrors the skip in cmdNext_Click: from 5 the tab goes to 4 here, and the next statement
        // takes it on to 3.
        if (WizardStep() == 5)
            SSTab1->SetTab(4);
        // Back does not lead to the opening page: from step 2 it goes to 1, and on step 1 it only
        // disables itself until Next enables it again.
        if (WizardStep() >= 2)
            SSTab1->SetTab(WizardStep() - 1);
        else
            cmdPreviews->setEnabled(false);
        if (WizardStep() == 0)
            cmdPreviews->setEnabled(false);
        setNextCaptionFor(WizardStep(), false);
        if (WizardStep() < 9 && WizardHooks().EnableFilePrint)
            WizardHooks().EnableFilePrint(true);
        UpdateStepCaption();
    });
}

void frmKZWizard::SSTab1_Click(int previousTab)
{
    RunCatalogueAction([&] {
        const int step = WizardStep();
        // Runs in both directions, before the test below, because a box whose check was postponed
        // may lie on a step reached by going back.
        RunWaitingChecks();
        // Pages are prepared on forward moves only. Going back must not repeat the tool search or
        // reload the grades, which could overwrite what the user chose there.
        if (step <= previousTab)
            return;
        switch (step) {
        case 2:
            if (lstStandard->currentRow() != -1)
                PrepareThreadParameterInputs();
            break;
        case 5:
            FindTools();
            break;
        case 6:
            SelectRecommendedInfeed();
            break;
        case 7:
            LoadGrades();
            break;
        case 8:
            SetupPassesStep();
            break;
        default:
            break;
        }
    });
}

bool frmKZWizard::HasListSelection(QListWidget* list)
{
    // Qt gives row -1 when a list has no current item.
    return list->currentRow() != -1;
}

bool frmKZWizard::IsThreadTypeChosen()
{
    return HasListSelection(lstEI);
}

bool frmKZWizard::IsStandardChosen()
{
    return HasListSelection(lstStandard);
}

bool frmKZWizard::IsInfeedChosen()
{
    return HasListSelection(lstInfeed);
}

bool frmKZWizard::IsWorkingMethodsStepValid()
{
    return true;
}

bool frmKZWizard::CanLeaveStep()
{
    switch (WizardStep()) {
    case 0:
    case 5:
    case 7:
    case 8:
    case 9:
        return true;
    case 1:
        return IsThreadTypeChosen();
    case 2:
        return IsStandardChosen();
    case 3:
        // The order matters: the profile check may show a message, and it is reached only once the
        // thread data is complete.
        return IsThreadDataComplete() && IsProfileWithinRadius();
    case 4:
        return IsWorkingMethodsStepValid();
    case 6:
        return IsInfeedChosen();
    // A step number outside 0 to 9 cannot be left with Next; a new page needs its own case here.
    default:
        return false;
    }
}

bool frmKZWizard::IsThreadDataComplete()
{
    // Without the data objects nothing can have been stored, so the step counts as incomplete.
    if (!gAppData || !gCuttingData)
        return false;
    const bool material = VariantText(gCuttingData->Material()) != gTextUndefined;
    // Values that cannot be read as numbers count as not set.
    auto number = [](const QVariant& v) {
        try {
            return VariantToDouble(v);
        } catch (const VbError&) {
            return 0.0;
        }
    };
    const bool length = number(gAppData->threadLength()) != 0;
    const bool starts = gAppData->NumberStarts() > 0;
    const QString standard = VariantText(gAppData->Standard());
    // Three cases: a tapered standard needs positive major diameters at both ends, H90 needs a
    // nominal diameter as well, and any other standard needs only a nonzero nominal diameter.
    bool diameter;
    // A tapered thread is complete with the diameters of both ends worked out from its size.
    if (IsTaperedStandard(standard))
        diameter = (standard != QStringLiteral("H90") || number(gAppData->NominalDiameter()) != 0) && gThreadData
                   && number(gThreadData->MajorDiameterLarge()) > 0 && number(gThreadData->MajorDiameterSmall()) > 0;
    else
        diameter = number(gAppData->NominalDiameter()) != 0;
    const bool pitch = number(gAppData->pitch()) != 0;
    return material && length && starts && diameter && pitch;
}

// A profile deeper than the radius would take the last passes below the axis: such a thread is
// refused, with its two sizes, before any tool or pass is worked out for it.
bool frmKZWizard::IsProfileWithinRadius()
{
    // Missing data objects mean there is nothing to compare, which does not block the step.
    if (!gThreadData || !gAppData)
        return true;
    // Values that are unreadable, infinite or not a number count as 0, so they cannot upset the
    // comparison.
    auto number = [](const QVariant& v) {
        try {
            const double d = VariantToDouble(v);
            return std::isfinite(d) ? d : 0.0;
        } catch (const VbError&) {
            return 0.0;
        }
    };
    const double h = number(gThreadData->ProfileHeight());
    // A tapered thread is judged at its thinner end, where the radius is smallest.
    const double diameter = IsTaperedStandard(VariantText(gAppData->Standard()))
                                ? std::min(number(gThreadData->MajorDiameterLarge()), number(gThreadData->MajorDiameterSmall()))
                                : number(gThreadData->NominalDiameter());
    // A height equal to the radius still passes: with diameter 10, a height of 5 is accepted and
    // 5.1 is refused, because 10.2 exceeds 10. A height of 0 or less is not judged, but a diameter
    // that counts as 0 refuses any positive height.
    if (h <= 0 || 2 * h <= diameter)
        return true;
    // The comparison uses the stored unit; only the two sizes in the message are converted to the
    // display unit.
    const double f = DisplayLengthFactor();
    const QString format = GetNumberFormat(gUnitIsInch == 1 ? 4 : 3);
    const QString unit = QLatin1Char(' ') + GetUnitCaption();
    MsgBox(GetLangText(1166) + QStringLiteral(" = ") + Format(h / f, format) + unit + QStringLiteral(" > ")
               + GetLangText(1148) + QStringLiteral(" / 2 = ") + Format(diameter / 2 / f, format) + unit,
           vb::vbExclamation);
    return false;
}

void frmKZWizard::UpdateStepCaption()
{
    const int step = WizardStep();
    const int tabs = SSTab1->Tabs();
    QString caption = QStringLiteral("KZWizard    -   ") + SSTab1->TabCaption(step);
    // With ten tabs, steps 1 to 8 get " of 7", the number of pages Next shows between the first
    // and the last, as page 4 is passed over.
    if (step != 0 && step != tabs - 1)
        caption += QStringLiteral(" of ") + QString::number(tabs - 3);
    setWindowTitle(caption);
    // The bounds test covers calls made before LoadStepNames has filled the list.
    lblStepName->setText(step >= 0 && step < m_StepNames.size() ? m_StepNames[step] : QString());
}

void frmKZWizard::LoadStepNames()
{
    // Text numbers in tab order, one for each of ten tabs. Further tabs would get empty names, so
    // the list always has as many entries as there are tabs; inserting a tab means inserting its
    // number at the same place.
    static constexpr int kIds[] = {1045, 1105, 1104, 1103, 1137, 1111, 1052, 1047, 1116, 1083};
    m_StepNames.clear();
    for (int i = 0; i < SSTab1->Tabs(); ++i)
        m_StepNames << (i < static_cast<int>(std::size(kIds)) ? GetLangText(kIds[i]) : QString());
}

void frmKZWizard::SelectInitialStep()
{
    // A checked box stores the number 1, the options store texts; both compare as "1".
    const QString show = gShowFirstStep.toString();
    // Any other value, an unset option included, opens step 1.
    SSTab1->SetTab(show == QStringLiteral("1") ? 0 : 1);
}

void frmKZWizard::ExpandStepNodes(int16_t step, bool expand)
{
    // Skips a missing node and one that the tree no longer holds, so callers can pass a RootNode()
    // result unchecked.
    auto setRoot = [expand](QTreeWidgetItem* node) {
        if (node && gTreeView && gTreeView->Contains(node))
            gTreeView->SetExpanded(node, expand);
    };
    switch (step) {
    case 2:
        if (gAppData) {
            setRoot(gAppData->RootNode());
            gAppData->ExpandNode(QStringLiteral("Std"), expand);
        }
        break;
    case 3:
        if (gThreadData)
            setRoot(gThreadData->RootNode());
        break;
    case 5:
        if (gToolsData) {
            setRoot(gToolsData->RootNode());
            gToolsData->ExpandNode(QStringLiteral("Holder"), expand);
            gToolsData->ExpandNode(QStringLiteral("Insert"), expand);
        }
        break;
    case 6:
        if (gWorkMethod)
            setRoot(gWorkMethod->RootNode());
        break;
    case 7:
        if (gCuttingData)
            setRoot(gCuttingData->RootNode());
        break;
    // Steps 7 and 8 share the cutting data's branch. Only the Passes node is switched here, so
    // going back from 8 to 7 leaves the root as it was.
    case 8:
        if (gCuttingData)
            gCuttingData->ExpandNode(QStringLiteral("Passes"), expand);
        break;
    default:
        break;
    }
}

void frmKZWizard::ShowResults()
{
    // No report window yet counts as its Back.
    const int status = WizardHooks().ShowReport ? WizardHooks().ShowReport(gridPasses) : -1;
    // Only -1 means Back. Any other status goes through cmdNext_Click, which on the last step
    // restarts the wizard at step 1.
    if (status == -1)
        cmdPreviews_Click();
    else
        cmdNext_Click();
}

void frmKZWizard::watchFocus(QWidget* input, QLabel* caption)
{
    input->installEventFilter(this);
    // Each input has one caption; a second call for the same input replaces it.
    m_focusCaptions[input] = caption;
}

bool frmKZWizard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // An input not registered through watchFocus is simply not found, and its focus events
        // pass without effect.
        auto it = m_focusCaptions.find(watched);
        if (it != m_focusCaptions.end()) {
            // Focus leaving for a message box or popup is no focus change of the window's controls.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (event->type() == QEvent::FocusIn)
                    HighlightLabel(it->second);
                else
                    UnhighlightLabel(it->second);
            }
        }
        break;
    }
    case QEvent::KeyPress:
        // Keys without text, such as arrows and Shift, do not count as typing. The filter sees the
        // key before the box does, so this handler runs ahead of the change in the text.
        if (watched == txtThreadLength && !static_cast<QKeyEvent*>(event)->text().isEmpty())
            txtThreadLength_KeyPress();
        break;
    case QEvent::MouseMove:
        // Qt delivers a list's mouse moves to its viewport, so the list and its viewport are both
        // accepted.
        if (watched == lstStandard || watched == lstStandard->viewport())
            lstStandard_MouseMove();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ResetWizardControls()
{
    frmKZWizard* w = KZWizard();
    w->lstEI->setCurrentRow(0);
    w->lstWorkingMethod->setCurrentRow(0);
    // Called directly because selecting row 0 raises nothing when it is already the current row,
    // and the state behind both lists must be reset even then.
    w->lstEI_Click();
    w->lstWorkingMethod_Click();
    w->gridTools->Clear();
    w->gridTools->SetRows(0);
    // Leaves no standard chosen, so that step 2 starts afresh and cmdNext_Click picks the first
    // row on entry.
    w->lstStandard->setCurrentRow(-1);
    w->cmbPitch->setCurrentIndex(-1);
    w->txtNomDiameter->setText(QString());
    // Cleared before the box is emptied, because the box's change handler runs inside setText and
    // must already see the length as not typed.
    w->m_ThreadLengthTyped = false;
    w->txtThreadLength->setText(QString());
    w->txtNumStarts->setText(QString());
    w->txtPitch->setText(QString());
    w->txtSpeed->setText(QString());
}
