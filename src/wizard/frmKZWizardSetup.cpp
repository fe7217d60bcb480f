// The wizard's load, reset, interface texts and status-bar unit texts.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "model/PassesGlobals.h"
#include "platform/Events.h"
#include "platform/FlexGrid.h"
#include "wizard/frmKZWizard.h"

// Brings the wizard to its starting state, clears it for a new calculation, and writes its
// interface and status-bar texts. Loading runs SetUIStrings first, which writes the captions and
// refills the lists, and then sets the tab, the tool grid, the material row and the first-step
// box. ResetData puts the shared model objects back to zero or gTextUndefined and then calls the
// list handlers, so that the models match the selected rows again. The first-step option is stored
// by chkInitialStep_Click and read back at load.
void frmKZWizard::Form_Load()
{
    gAccumulatedDetails = false;
    SetUIStrings();
    // The material caption keeps the western character set whatever the language.
    Label2[4]->setProperty(kCharsetProperty, 0);
    LoadStepNames();
    LoadMaterialsGrid();
    FillStandardsList();
    FillInfeedList();
    PlaceUserDefinedFrame();
    SSTab1->SetTab(0);
    UpdateStepCaption();
    SelectInitialStep();
    ResetToolGridColumns();
    {
        // The stored option is a text ("False", "1" ...) or the number the box stored; its leading
        // number decides.
        double v = 0;
        try {
            v = Val(gShowFirstStep.toString());
        } catch (const VbError&) {
            v = 0;
        }
        // The limits keep CInt inside 16 bits. They differ because halves round to the even
        // neighbour: -32768.5 becomes -32768 and fits, 32767.5 would become 32768 and does not. A
        // value outside them counts as 0. A stored "1" ticks the box; "False" reads as 0 and
        // clears it.
        const int16_t state = (v >= -32768.5 && v < 32767.5) ? CInt(v) : 0;
        chkInitialStep->setCheckState(state == 1 ? Qt::Checked : (state == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
    }
    m_MaterialRow = 4;
    gridMaterials->SetRow(m_MaterialRow);
    // Rows 0 and 1 must exist before their heights can be set, so a smaller grid is first grown to
    // two rows.
    for (FlexGrid* g : {gridHolderDetails, gridInsertDetails}) {
        if (g->Rows() < 2)
            g->SetRows(2);
        g->SetRowHeight(0, 210);
        g->SetRowHeight(1, 210);
    }
    UpdateStepCaption();
    ShowUnitsInStatusBar();
    ResetWizardControls();
    PlaceGridToggles();
    ShowTotalDepth();
    DoEvents();
    m_RPMHasFocus = false;
}

// Selects the first row of both lists, which their fill methods leave at -1. A row that really
// changes raises currentRowChanged and so runs the click handler; a list already on row 0 raises
// nothing.
void frmKZWizard::InitializeLists()
{
    lstEI->setCurrentRow(0);
    lstWorkingMethod->setCurrentRow(0);
}

void frmKZWizard::ResetData()
{
    // UnSetMaterial has to run while m_MaterialRow still holds the old row. SetMaterial then works
    // with row 4, where Form_Load also starts.
    UnSetMaterial();
    m_MaterialRow = 4;
    SetMaterial();
    ResetWizardControls();
    m_FilteredTools.reset();
    m_ToolResults.reset();

    if (gThreadData) {
        gThreadData->SetEffectiveDiameter(0.0);
        gThreadData->SetHelixAngle(0.0);
        gThreadData->SetMinorDiameter(0.0);
        gThreadData->SetNominalDiameter(0.0);
        gThreadData->SetPredrillHoleDiameter(0.0);
        gThreadData->SetEffectiveDiameterLarge(0.0);
        gThreadData->SetEffectiveDiameterSmall(0.0);
        gThreadData->SetMajorDiameterLarge(0.0);
        gThreadData->SetMajorDiameterSmall(0.0);
        gThreadData->SetMinorDiameterLarge(0.0);
        gThreadData->SetMinorDiameterSmall(0.0);
    }
    if (gAppData) {
        gAppData->SetNominalDiameter(0.0);
        gAppData->SetThreadLength(0.0);
        gAppData->SetPitch(0.0);
        gAppData->SetStandard(gTextUndefined);
    }
    if (gToolsData) {
        gToolsData->SetHolder(gTextUndefined);
        gToolsData->SetInsert(gTextUndefined);
        gToolsData->SetAnvil(gTextUndefined);
        gToolsData->SetSleeve(gTextUndefined);
    }
    if (gWorkMethod) {
        gWorkMethod->SetInfeedMethod(gTextUndefined);
        gWorkMethod->SetMethod(gTextUndefined);
    }
    m_RPMHasFocus = false;
    if (gCuttingData) {
        gCuttingData->SetCuttingSpeed(0.0);
        gCuttingData->SetRPM(static_cast<int16_t>(0));
    }
    txtSpeed->setText(QString());
    txtCarbide->setText(QString());
    if (gCuttingData)
        gCuttingData->SetMachiningTime(gTextUndefined);
    txtNumPasses->setText(QString());
    if (gCuttingData) {
        gCuttingData->SetNumberPasses(gTextUndefined);
        // The RPM set to 0 further up ends as gTextUndefined, so code that reads it after a reset
        // must accept a text as well as a number.
        gCuttingData->SetRPM(gTextUndefined);
        gCuttingData->SetTypePasses(gTextUndefined);
    }
    m_SuperFinishValue = 0;
    if (gCuttingData) {
        gCuttingData->SetZeroCut(0.0);
        gCuttingData->SetNumberAcc(gTextUndefined);
    }
    ResetPassesInputs();
    m_LastHolderTypeIndex = -1;
    cmdSpareParts->setEnabled(true);
    lstInfeed->setCurrentRow(2);
    // setCurrentRow raises no signal when row 2 is already selected, so the handler is called
    // directly.
    lstInfeed_Click();
    lblRecMethod->setVisible(true);
    // The reset does not change the rows of these two lists, so no signal runs their handlers. The
    // direct calls write thread type, hand and feed direction back; without them gWorkMethod would
    // keep the gTextUndefined set above.
    lstEI_Click();
    lstWorkingMethod_Click();
}

void frmKZWizard::SetUIStrings()
{
    auto text = [](int id) { return GetLangText(id); };
    try {
        // A failure with the fonts or the character set is swallowed, so the captions below are
        // still written.
        SetFormFonts(this);
    } catch (...) {
    }
    try {
        if (gLanguageManager)
            lblToolDesc->setProperty(kCharsetProperty, gLanguageManager->GetCharset());
    } catch (...) {
    }
    // The tools grid's own font setting of the original has no counterpart here.

    ShowUnitsInStatusBar();
    LoadStepNames();
    UpdateStepCaption();
    FillInfeedList();
    LoadMaterialsGrid();
    setWindowTitle(text(1115));

    lblShape->setText(QString(gTextFindingTools).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    cmdPreviews->setText(text(1017));
    lblDefn[0]->setText(text(1021));
    lblDefn[2]->setText(text(1022));
    optConstDepth->setText(text(1023));
    optConstVolume->setText(text(1024));
    frameCoolType->setTitle(text(1027));
    optProfile[0]->setText(text(1044));
    optProfile[1]->setText(text(1071));
    optProfile[2]->setText(text(1018));
    lblDesc[1]->setText(text(1046));
    frameHolderFamily->setTitle(text(1051));
    frameGradeType->setTitle(text(1055));
    Label2[12]->setText(text(1056));
    Label2[3]->setText(text(1058));
    Label2[4]->setText(text(1059));
    lblInfeedMethod[0]->setText(gTextRadial);
    lblInfeedMethod[1]->setText(gTextFlank);
    lblInfeedMethod[2]->setText(gTextModifiedFlank);
    lblInfeedMethod[3]->setText(gTextAlternateFlank);
    optModVolume->setText(text(1062));
    Label7->setText(text(1064));
    Label4->setText(text(1065));
    lblRecMethod->setText(text(1066));
    Label1->setText(text(1068));
    lblDFinalExplanation->setText(QStringLiteral("Df = ") + text(2030));
    cmbPitch->setToolTip(text(1070));
    frameTools->setTitle(text(1072));
    Label2[0]->setText(text(1074));
    frameProfile->setTitle(text(1079));
    frameDescription->setTitle(text(1080));
    lstStandard->setToolTip(text(1085));
    gridTools->setToolTip(text(1086));
    chkInitialStep->setText(text(1088));
    optQPX->setToolTip(text(1090));
    Label2[1]->setText(text(1096));
    chkZeroCut->setText(text(1099));
    Label2[5]->setText(text(1102));
    chkHolderGridVisibility->setToolTip(text(1106));
    chkInsertGridVisibility->setToolTip(text(1107));
    lblTotalDepth->setText(text(1113));
    chkExtraDepth->setText(QStringLiteral("Ed =") + text(2029));
    Label3->setVisible(false);
    imgTellan->setVisible(true);
    lblDesc[0]->setText(text(1130));
    lblDesc[2]->setText(text(1153));
    cmdViewReport->setText(text(1132));
    optAllCool->setText(text(1014));
    optWithCool->setText(text(1135));
    optWithoutCool->setText(text(1136));
    Frame3->setTitle(text(1030));
    Frame4->setTitle(text(1109));
    cmdSpareParts->setText(gTextSpareParts);
    cmdPicture->setText(gTextPicture);
    cmdNext->setText(gTextNext);
    optAll->setText(text(1014));

    // Both fills block signals and leave no row selected, so the models keep their values. A
    // caller that needs a selection has to make it afterwards.
    FillThreadTypeList();
    FillWorkingMethodList();
}

// Compares the whole name without regard to case, so "CLAMP SCREW" gives text 1212 and the order
// of the table does not matter. A name that is not in the table comes back unchanged.
QString frmKZWizard::GetSparePartText(const QString& name)
{
    static const struct {
        const char* kind;
        int id;
    } kKinds[] = {
        {"Anvil key", 1210},          {"Anvil screw", 1211},        {"Clamp screw", 1212},
        {"Clamping screw", 1213},     {"Clamping screw key", 1214}, {"Clamp screw key", 1214},
        {"Coolant adaptor", 1215},    {"Holder screw", 1216},       {"Holder screw key", 1217},
        {"Insert screw", 1218},       {"Location screw", 1219},     {"Location screw key", 1220},
        {"Torx key", 1221},
    };
    const QString lower = name.toLower();
    for (const auto& k : kKinds) {
        if (QString::fromLatin1(k.kind).toLower() == lower)
            return GetLangText(k.id);
    }
    return name;
}

// Writes the measuring unit to panel 1 and the tooling unit to panel 2. The two flags are
// independent, and a value other than 1 counts as metric. Without a SetStatusPanel hook nothing is
// written.
void frmKZWizard::ShowUnitsInStatusBar()
{
    auto& hooks = WizardHooks();
    if (!hooks.SetStatusPanel)
        return;
    const QString units = gTextUnits + QStringLiteral(": [ ") + (gUnitIsInch == 1 ? gUnitInch : gUnitMm).toUpper() +
                          QStringLiteral(" ]");
    const QString tooling = gTextTooling + QStringLiteral(": [ ") +
                            (gToolingIsInch == 1 ? gUnitInch : gUnitMetric).toUpper() + QStringLiteral(" ]");
    hooks.SetStatusPanel(1, units);
    hooks.SetStatusPanel(2, tooling);
}

// Stores 1, 2 or 0, the numbers Form_Load maps back to a check state, so both mappings must change
// together.
void frmKZWizard::chkInitialStep_Click()
{
    const Qt::CheckState s = chkInitialStep->checkState();
    gShowFirstStep = s == Qt::Checked ? 1 : (s == Qt::PartiallyChecked ? 2 : 0);
}

void frmKZWizard::gridCalculatedFields_MouseMove()
{
    // The cell is found by position, so the tip fits while row 2 holds the effective diameter. If
    // GetData delivers its rows in another order, this number must follow.
    if (gridCalculatedFields->MouseCol() == 0 && gridCalculatedFields->MouseRow() == 2)
        gridCalculatedFields->setToolTip(QStringLiteral("Effective diameter = Pitch diameter = Flank diameter"));
}
