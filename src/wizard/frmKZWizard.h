#pragma once
// The wizard window: ten steps on one page control, Back and Next, and every control of every
// step. One class in several source files:
//   frmKZWizard.cpp          frame: window, navigation, captions, tree expansion
//   frmKZWizardLayout.cpp    the controls of every page at their design places
//   frmKZWizardSetup.cpp     Load, ResetData, SetUIStrings, InitializeLists, status bar texts
//   frmKZWizardUnits.cpp     unit switch and metric reading of boxes
//   frmKZWizardGrids.cpp     grid and label helpers
//   frmKZWizardThread.cpp    steps 1-3: thread type, feed direction, standard, parameters, calculation
//   frmKZWizardTools.cpp     step 5: tool selection
//   frmKZWizardPasses.cpp    step 3's material grid and steps 6-8: infeed, grades, passes
//
// Control events follow the original's rule: setting a control's text, selection or value from
// code runs its Change/Click handler at once, inside the assignment, when the value changes.
#include "catalogue/Recordset.h"
#include "wizard/WizardControls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class FlexGrid;

// What the wizard takes as typed: no length below what a millimetre box shows (0.00 mm), no
// cutting speed or spindle speed outside what a lathe could run. A speed is also refused when the
// other speed it gives at the thread's diameter would leave its own range.
constexpr double kSmallestLengthMm = 0.01;
constexpr double kSlowestCuttingSpeed = 1;     // m/min
constexpr double kFastestCuttingSpeed = 10000; // m/min
constexpr double kSlowestRPM = 0.01;
constexpr double kFastestRPM = 1e7;
// Cutting speeds are held in m/min and shown in feet per minute in inch display.
constexpr double kMetresPerFoot = 0.3048;

// Program-wide values of the infeed step read by the frame's Modified Flank check.
extern double gStandardFlankAngle1; // degrees, flank angle for "Chuck to tail"
extern double gStandardFlankAngle2; // degrees, flank angle for "Tail to chuck"

// What the wizard needs of the main window and the report window. The main window fills these
// in when it is built; an empty hook is skipped (ShowReport empty counts as "back").
struct WizardHostHooks {
    std::function<void(int panel, const QString& text)> SetStatusPanel; // panels 1-4 of mainStatusBar
    std::function<void(bool enabled)> EnableFileSave;                    // mnuFileSave
    std::function<void(bool enabled)> EnableFilePrint;                   // mnuFilePrint
    std::function<int(const FlexGrid* passesGrid)> ShowReport; // shows frmReport modally with the passes, returns its m_Status
};
WizardHostHooks& WizardHooks();

class frmKZWizard;
// The one wizard window; created (and its Load event run) on first use.
frmKZWizard* KZWizard();
// Whether the window exists now (no creation).
bool KZWizardLoaded();
// Unloads the window (the settings command unloads and loads it again on step 0).
void UnloadKZWizard();

// Puts the wizard's first-step inputs back to their initial state (start-up, load, reset, restart).
void ResetWizardControls();

// The wizard's unit box with this control name (creating the window if needed), nullptr for any
// other name: the provider the data objects get through SetWizardUnitBoxProvider.
QLineEdit* WizardUnitBoxByName(const QString& name);

class frmKZWizard : public QWidget {
    Q_OBJECT
public:
    explicit frmKZWizard(QWidget* parent = nullptr);
    ~frmKZWizard() override;

    // ---- public members used by the rest of the program ----
    void Form_Load();
    void InitializeLists();
    void ResetData();
    void SetUIStrings();
    void SetUnits();
    void UpdateStepCaption();
    void ShowUnitsInStatusBar();
    QString GetSparePartText(const QString& name);
    int WizardStep() const;         // SSTab1.Tab
    void SetWizardStep(int step);   // SSTab1.Tab := step (raises SSTab1_Click)
    QString Caption() const { return windowTitle(); }

    void cmdNext_Click();
    void cmdPreviews_Click();
    void lstEI_Click();
    void lstWorkingMethod_Click();
    void UnSetMaterial();
    void SetMaterial();

    // Reads a box as a value in the stored (metric) unit: multiplied by factor in inch display.
    // A length or cutting-speed box whose text the wizard wrote (or converted) gives back the
    // exact value behind that text, not the value of its rounded digits.
    double GetMetricValue(QLineEdit* box, double factor);
    // Writes a length (mm) or a cutting speed (m/min) into a box as the given text of the display
    // unit, keeping the exact value behind the text; the box's Change handler runs as for any
    // other write.
    void SetLengthText(QLineEdit* box, double mm, const QString& text);

    // ---- grid and label helpers ----
    void SetGridColumnWidths(FlexGrid* grid, const QVector<int32_t>& widths);
    void FillGridFromArray(FlexGrid* grid, const QVector<QStringList>& table, bool fit, bool turned = false);
    // bodyText, when given, answers the grid's text of a cell below the fixed rows (the caller
    // has just written them) so that they need not be read back.
    void AutoFitGridColumns(FlexGrid* grid, const std::function<QString(int, int)>& bodyText = {});
    int32_t FindColumnByHeader(FlexGrid* grid, const QString& name);
    void HighlightLabel(QLabel* label);
    void UnhighlightLabel(QLabel* label);
    // Text width in twips in the window's own font.
    int TextWidthTwips(const QString& text) const;

    // ---- controls outside the pages ----
    QLabel* lblStepName = nullptr;
    QLabel* imgTellan = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdPreviews = nullptr;
    QPushButton* cmdNext = nullptr;
    WizardTabs* SSTab1 = nullptr;

    // ---- page 0: Getting started ----
    ImageBox* imgGettingStarted = nullptr;
    QPlainTextEdit* txtGettingStarted = nullptr;
    QCheckBox* chkInitialStep = nullptr;

    // ---- page 1: thread type and feed direction ----
    QGroupBox* Frame2 = nullptr;
    QListWidget* lstEI = nullptr;
    QListWidget* lstWorkingMethod = nullptr;
    std::map<int, QLabel*> lblDefn;          // 0, 2
    ImageBox* imgThreadMethod = nullptr;

    // ---- page 2: thread standard ----
    QListWidget* lstStandard = nullptr;
    ImageBox* imgStandard = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* lblDescription = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* lblToleranceClass = nullptr;

    // ---- page 3: thread parameters and material ----
    QComboBox* cmbPitch = nullptr;
    QLineEdit* txtPitch = nullptr;
    QLineEdit* txtPitchUnit = nullptr;
    QLineEdit* txtNumStarts = nullptr;
    UpDown* UpDownNumStarts = nullptr;
    std::array<QComboBox*, 2> cmbNomDiam{};  // 0 editable, 1 closed list
    QLineEdit* txtNomDiameter = nullptr;
    QLineEdit* txtNomDiaUnit = nullptr;
    QLineEdit* txtThreadLength = nullptr;
    QLineEdit* txtThrLengthUnit = nullptr;
    QComboBox* cmbIPF = nullptr;
    QLineEdit* txtIPF = nullptr;
    FlexGrid* gridMaterials = nullptr;
    FlexGrid* gridCalculatedFields = nullptr;
    ImageBox* imgInputData = nullptr;
    std::map<int, QLabel*> Label2;           // 0-7, 12

    // ---- page 5: tooling selection ----
    QGroupBox* frameTools = nullptr;
    FlexGrid* gridTools = nullptr;
    QLabel* lblCombinations = nullptr;
    ImageBox* imgHolder = nullptr;
    ImageBox* imgInsert = nullptr;
    QLabel* lblShape = nullptr;
    ImageBox* imgTailorMade = nullptr;
    FlexGrid* gridHolderDetails = nullptr;
    FlexGrid* gridInsertDetails = nullptr;
    QCheckBox* chkHolderGridVisibility = nullptr;
    QCheckBox* chkInsertGridVisibility = nullptr;
    QPushButton* cmdSpareParts = nullptr;
    QGroupBox* frameSpareParts = nullptr;
    FlexGrid* gridSpareParts = nullptr;
    QPushButton* cmdPicture = nullptr;
    QFrame* frameUserDefTools = nullptr;
    QComboBox* cmbHolderType = nullptr;
    QLineEdit* txtInsertStyle = nullptr;
    QLineEdit* txtUserDefHolder = nullptr;
    QLineEdit* txtUserdefInsert = nullptr;
    QLabel* lblUserDefHolder = nullptr;
    QLabel* lblUserDefInsert = nullptr;
    QLabel* lblUserDefStyle = nullptr;
    QLabel* lblUserDefName = nullptr;
    QPushButton* cmdUserDefinedTools = nullptr; // checkable, never shown
    QLineEdit* txtUserDefDimension = nullptr;
    QGroupBox* frameHolderFamily = nullptr;
    QComboBox* cmbFamily = nullptr;
    QGroupBox* frameProfile = nullptr;
    std::array<QRadioButton*, 3> optProfile{};
    QGroupBox* frameGradeType = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optRegular = nullptr;
    QRadioButton* OptQ9 = nullptr;
    QRadioButton* optQPX = nullptr;
    QRadioButton* optCobalo = nullptr;
    QRadioButton* optZelto = nullptr;
    QRadioButton* optTrivane = nullptr;
    QGroupBox* frameCoolType = nullptr;
    QRadioButton* optAllCool = nullptr;
    QRadioButton* optWithCool = nullptr;
    QRadioButton* optWithoutCool = nullptr;
    QGroupBox* frameDescription = nullptr;
    QLabel* lblToolDesc = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // ---- page 6: infeed method ----
    QListWidget* lstInfeed = nullptr;
    std::array<ImageBox*, 4> imgInfeed{};
    std::array<QLabel*, 4> lblInfeedMethod{};
    QLabel* lblRecMethod = nullptr;
    ShapeBox* Shape1 = nullptr;
    QLineEdit* FlankAngle = nullptr;

    // ---- page 7: grades ----
    FlexGrid* gridCarbides = nullptr;
    QLineEdit* txtCarbide = nullptr;
    QLineEdit* txtSpeed = nullptr;
    QLineEdit* txtSpeedUnit = nullptr;
    UpDown* UpDownSpeed = nullptr;
    QLineEdit* txtRPM = nullptr;
    UpDown* UpDownRPM = nullptr;
    ImageBox* imgCutting = nullptr;
    std::array<QLabel*, 3> lblDesc{};
    QLabel* Label7 = nullptr;

    // ---- page 8: type of passes ----
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optModVolume = nullptr;
    QRadioButton* optConstVolume = nullptr;
    QRadioButton* optConstDepth = nullptr;
    QRadioButton* optTrivanePass = nullptr;
    QCheckBox* chkZeroCut = nullptr;
    QLineEdit* txtZeroCut = nullptr;
    QLineEdit* txtZeroCutUnit = nullptr;
    QLineEdit* txtNumPasses = nullptr;
    UpDown* UpDownPasses = nullptr;
    FlexGrid* gridPasses = nullptr;
    FlexGrid* gridPassesTotal = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    ImageBox* imgPassesType = nullptr;
    ImageBox* imgSupFinish = nullptr;
    QLabel* lblTotalDepth = nullptr;
    QLineEdit* txtTotalDepth = nullptr;
    QCheckBox* chkExtraDepth = nullptr;
    QLineEdit* txtExtraDepth = nullptr;
    QLineEdit* txtExtraDepthUnit = nullptr;
    ImageBox* imgExtraDepth = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* lblDFinalExplanation = nullptr;

    // ---- page 9: results ----
    QPushButton* cmdViewReport = nullptr;

    // ---- window state shared by the wizard's steps ----
    QStringList m_StepNames;
    int32_t m_MaterialRow = 4;
    int32_t m_HolderColumn = -1;
    int32_t m_InsertColumn = -1;
    int32_t m_AnvilColumn = -1;
    int16_t m_LastHolderTypeIndex = -1;
    RecordsetPtr m_ToolResults;
    RecordsetPtr m_FilteredTools;
    bool m_ToolsGridReady = false;
    bool m_RPMHasFocus = false;
    double m_SuperFinishValue = 0;
    int m_RecommendedInfeed = -1;
    // The exact length behind the text of a length box, for the unit the text is in; the text
    // first given (typed or written) comes back when the box returns to that unit.
    struct LengthText {
        QString text;
        double mm = 0;
        bool inch = false;
        QString originText;
        bool originInch = false;
    };
    std::map<const QLineEdit*, LengthText> m_LengthTexts;
    // The total-depth box holds a depth the user typed (extended mode), not one the passes step
    // derived from the profile height and the extra depth.
    bool m_TotalDepthTyped = false;
    // The thread length in use was typed by the user, not proposed for the size.
    bool m_ThreadLengthTyped = false;
    // The inputs of the last thread-data calculation; another thread forgets the depths of the passes.
    QString m_LastThreadInputs;
    bool m_WritingTotalDepth = false;

    // ---- navigation ----
    void SSTab1_Click(int previousTab);
    bool CanLeaveStep();
    bool HasListSelection(QListWidget* list);
    bool IsThreadTypeChosen();
    bool IsStandardChosen();
    bool IsInfeedChosen();
    bool IsWorkingMethodsStepValid();
    bool IsThreadDataComplete();
    bool IsProfileWithinRadius();
    void LoadStepNames();
    void SelectInitialStep();
    void ExpandStepNodes(int16_t step, bool expand);
    void ShowResults();

    // ---- set-up ----
    void chkInitialStep_Click();
    void gridCalculatedFields_MouseMove();

    // ---- units ----
    void ConvertTextBoxUnits(QLineEdit* box, double factor, int16_t decimals);
    void ConvertComboBoxUnits(QComboBox* box, double factor, int16_t decimals);
    // Rewrites a length box (metricPerInchUnit 25.4) or the cutting-speed box (0.3048) in the
    // display unit now in force, without raising its Change: the value behind the text stays.
    void ReshowInDisplayUnit(QLineEdit* box, double metricPerInchUnit);
    // The wizard's check of a typed number: nothing outside [lo, hi] (in the box's unit) is taken,
    // 0 is (an empty value) when zeroIsNone. A box on the step in sight is refused at once with
    // the range (RefuseOutOfRange); one on another step keeps its text unstored, and is checked
    // again when its step is shown. Returns true when the caller must not store the number.
    bool RefuseTypedNumber(QLineEdit* box, double lo, double hi, const QString& name, const QString& unit,
                           bool zeroIsNone);
    // A length box's check: from kSmallestLengthMm (the least the millimetre box shows) to maxMm.
    bool RefuseTypedLength(QLineEdit* box, double maxMm, const QString& name);
    // Runs the Change of every box of the step now shown whose check waited.
    void RunWaitingChecks();
    std::vector<QLineEdit*> m_WaitingChecks;
    // A number below its floor that the user is still typing is not refused at each key: more
    // digits may lift it into range. It is held unstored until the user is done with the box
    // (leaves it, Enter, Next, Back, a spin button), then checked in full.
    std::vector<QLineEdit*> m_HeldChecks;
    QLineEdit* m_EditedBox = nullptr; // the box whose user edit is being handled
    void WatchTyping(std::initializer_list<QLineEdit*> boxes);
    // Checks a box whose check was held; true when it was refused. Without a box: every held box.
    bool FinishTyping(QLineEdit* box);
    bool FinishTyping();
    void RecheckBox(QLineEdit* box);
    // A box whose check waits (for its step or for the end of typing) gives no value to any
    // calculation: CheckedText reads it as empty.
    bool IsCheckPending(const QLineEdit* box) const;
    QString CheckedText(const QLineEdit* box) const;
    // Empties both size lists' texts and the nominal diameter box (a new standard or thread type).
    void EmptySizeBoxes();

    // ---- steps 1 and 2 ----
    void FillThreadTypeList();
    void FillWorkingMethodList();
    void FillStandardsList();
    void ShowThreadMethodPicture();
    void SetThreadExternalInternal();
    void ShowInputDataPicture();
    void lstStandard_Click();
    void lstStandard_MouseMove();

    // ---- step 3 ----
    void PrepareThreadParameterInputs();
    bool IsPitchRangedStandard();
    bool HasDiameterTable();
    bool HasClosedDiameterList();
    void LoadPitches();
    void LoadPitchesEx(const QString& standard);
    void FillPitchCombo(const RecordsetPtr& pitches);
    void FillNominalDiameters();
    double FindDesignationDiameter(const QString& designation);
    double FindDesignationLength(const QString& designation);
    double GetThreadIPF(QString& designation);
    void SetupIPFInput(const QString& standard);
    bool IsIPFStandard(const QString& standard);
    void cmbPitch_Click();
    void cmbPitch_Change();
    void txtPitch_Change();
    void ShowFreePitchUnit();
    void cmbNomDiam_Change(int index);
    void cmbNomDiam_Click(int index);
    void txtNomDiameter_Change();
    void txtNumStarts_Change();
    void UpDownNumStarts_Change();
    void txtThreadLength_Change();
    void txtThreadLength_KeyPress();
    void cmbIPF_Click();
    void txtIPF_Change();
    void CalculateThreadData(bool userTypedLength);
    void ShowCalculatedFields();

    // ---- step 3 material grid, steps 6-8 (frmKZWizardPasses.cpp) ----
    void LoadMaterialsGrid();
    void gridMaterials_Click();
    void FillInfeedList();
    void lstInfeed_Click();
    void imgInfeed_Click(int index);
    void SelectRecommendedInfeed();
    void LoadModifiedFlankAngle();
    void LoadGrades();
    void SetupPassesStep();
    void UpdateMachiningTime();
    void ShowTotalDepth();
    void ShowCalculationPicture();
    void txtSpeed_Change();
    void txtRPM_Change();
    void txtCarbide_Change();
    void txtZeroCut_Change();
    void txtTotalDepth_Change();
    void txtExtraDepth_Change();
    void txtNumPasses_Change();

    // ---- step 5 (frmKZWizardTools.cpp) ----
    void FindTools();

    // ---- tool search: search driver, candidate evaluation, fit check, flank clearances and
    // anvil choice, result table (frmKZWizardToolSearch.cpp) ----
    // The pure rules (fit check, anvil choice, hand rules) live in wizard/ToolSearch.h.
    // Candidate runs: each returns at once when the standard is not one it runs for.
    void RunToolsQuery(const QString& std, int16_t qpx);
    void RunAPI58Query(const QString& std, int16_t qpx);
    void RunPartialQuery(const QString& std);
    void RunEIQuery(const QString& std, int16_t qpx);
    void RunEIPartialQuery(const QString& std);
    void RunSpecialCasesQuery(const QString& name, const QString& std, int16_t qpx);
    void RunSpecialCasesStdQuery(const QString& std, int16_t qpx);
    // Checks every row of one candidate record set; writes and counts the accepted ones.
    void AddCandidateTools(const RecordsetPtr& rs, bool partial, bool bothHands);
    void LoadStandardAngles(bool internal, RecordsetPtr& anvilAngles, double& flank1, double& flank2,
                            double& rfcMin);
    // Empties the scratch table ResultTable (false when that failed).
    bool ClearResultTable();
    // Runs "GetResults" into rs (never nullptr).
    void OpenSearchResults(RecordsetPtr& rs);
    // Raises the category counters for the current row of a candidate record set.
    void TallyResultCategories(const Recordset& rs);
    // Shows or hides the tooling step's controls (lblShape the opposite), sets m_ToolStepShown,
    // enables or disables cmdPicture, cmdSpareParts, Back and Next.
    void ShowToolStepControls(bool visible);
    // Lays lblShape (wait and notice label) over the tool area.
    void PlaceWaitLabel();
    // Lets the window system in (events, painting); while a search runs, at most once a frame.
    void RefreshWindow();
    // The clock in milliseconds that paces a search's refreshes (a steady clock unless replaced;
    // an empty function puts the steady clock back).
    static void SetSearchFrameClock(std::function<qint64()> clock);
    // Category counters of the last search (read by the filters).
    int32_t m_CountQPX = 0;
    int32_t m_CountCobalo = 0;
    int32_t m_CountZelto = 0;
    int32_t m_CountQ9 = 0;
    int32_t m_CountTrivane = 0;
    int32_t m_CountCoolant = 0;
    int32_t m_CountPartial = 0;
    int32_t m_CountFull = 0;
    bool m_ToolStepShown = false;    // the tooling step's controls are shown
    bool m_ToolSearchRunning = false; // FindTools is running (a nested call returns at once)
    bool m_ToolSelectionPending = false; // a selection FindTools shows once its filters are set
    // (end of tool search)

    // ---- tools grid and filters, user-defined tools, selected tool, pictures, spare parts
    // (frmKZWizardTools.cpp) ----
    // A dimension table: [0] the labels, [1] the values, one entry per dimension (grid rows 0 and 1).
    using DimensionTable = QVector<QStringList>;
    void connectToolsEvents();
    void ResetToolGridColumns();
    void PlaceUserDefinedFrame();
    void PlaceGridToggles();
    void SetProfileOptionsForStandard();
    // Results grid and filters.
    void BuildToolsFilter(const QString& standard);
    void CountProfiles(int16_t code, int16_t secondCode, int16_t& full, int16_t& partial);
    void ApplyToolsFilter(const RecordsetPtr& results);
    void FilterTools(); // BuildToolsFilter, ApplyToolsFilter, FormatToolsGrid
    void BindToolsGrid(const RecordsetPtr& rs);
    // Binds the rows (BindToolsGrid), picking the first one across the grid if asked; while a
    // ToolsGridDeferral lives, notes them for its end instead.
    void ShowToolRows(const RecordsetPtr& rows, bool pickFirstRow);
    // While one lives, the search's result and filter events bind and format nothing: at its end
    // the grid the last of them asked for is bound and formatted, once. For a run of events each
    // overwriting the grid of the one before (the search's set-up of its filters, while the
    // tool the grid picks is only noted: m_ToolSelectionPending).
    class ToolsGridDeferral {
    public:
        explicit ToolsGridDeferral(frmKZWizard* wizard);
        ~ToolsGridDeferral();
        ToolsGridDeferral(const ToolsGridDeferral&) = delete;
        ToolsGridDeferral& operator=(const ToolsGridDeferral&) = delete;

    private:
        frmKZWizard* m_wizard;
        int m_exceptions;
    };
    void FormatToolsGrid(FlexGrid* grid);
    void EnableProfileOptions();
    void FillHolderFamilies();
    void ShowToolResultArea(bool visible);
    void EnableQPXCobaloFilters(bool qpxAvailable, bool cobaloAvailable);
    void ResetCoolantFilter(bool coolantAvailable);
    void ResetProfileFilter(bool partialAvailable);
    void EnableTrivaneFilter(bool trivaneAvailable);
    void EnableQ9Filter(bool q9Available);
    void EnableZeltoFilter(bool zeltoAvailable);
    void cmbFamily_Click();
    void optProfile_Click(int index);
    void optAllCool_Click();
    void optWithCool_Click();
    void optWithoutCool_Click();
    void optAll_Click();
    void optRegular_Click();
    void optQPX_Click();
    void OptQ9_Click();
    void optCobalo_Click();
    void optZelto_Click();
    void optTrivane_Click();
    // User-defined tools.
    void cmdUserDefinedTools_Click();
    void ApplyUserDefinedToolsMode();
    void ShowUserDefinedFrame(bool visible);
    void FillHolderTypes();
    QString ReadStyleForHolderType(const QString& holderType);
    void GridToArray(DimensionTable& table, FlexGrid* grid);
    void PlaceCellEditor(QLineEdit* editor, FlexGrid* grid);
    void cmbHolderType_Click();
    void txtInsertStyle_Change();
    void txtUserDefHolder_Change();
    void txtUserdefInsert_Change();
    void gridHolderDetails_Click();
    void gridInsertDetails_Click();
    void EditDimensionCell(FlexGrid* grid, int32_t kind);
    void txtUserDefDimension_Change();
    void HideDimensionEditor();
    // Selected tool, description and dimension tables.
    void gridTools_Click();
    void ShowSelectedTool(const QString& anvil, const QString& holder, const QString& insert);
    void FillHolderDetails();
    void FillInsertDetails();
    void BuildDimensionTable(const RecordsetPtr& mask, const RecordsetPtr& details, DimensionTable& table);
    void StoreHolderDetails(const DimensionTable& table);
    void StoreInsertDetails(DimensionTable& table, const QString& leftFlank, const QString& rightFlank);
    void StoreInsertDetailsMinBore(DimensionTable& table, const QString& bore);
    void ShowToolDescription(const QString& holder, const QString& insert);
    void SetShankHeader();
    void PlaceHolderDetailsGrid();
    void PlaceInsertDetailsGrid();
    void FitGridSize(FlexGrid* grid);
    void CenterGridCells(FlexGrid* grid);
    void chkHolderGridVisibility_Click();
    void chkInsertGridVisibility_Click();
    void gridInsertDetails_MouseMove();
    // Pictures and drawings; each finder gives the path below the program folder, "" for none.
    QString GetImageFile(const QString& queryName, const QString& parameterName, const QString& code,
                         const QString& insertStyle, bool anvilFlag, const QString& folder);
    QString AnvilForHolderImages(); // the anvil as the holder-image finders test it
    QString GetHolderDrawingFile();
    QString GetHolderPictureFile();
    QString GetInsertDrawingFile();
    QString GetInsertPictureFile();
    QString GetAnvilPictureFile(const QString& anvil);
    void ShowToolImages();
    // Shows or hides the chosen tool's pictures (hiding closes its spare parts): while a search
    // runs or when it finds nothing, nothing of an earlier search's tool is on the page.
    void ShowToolPictures(bool visible);
    // The notice that no catalogue tool fits, with the made-to-order picture beneath it.
    void ShowNoToolsNotice();
    void cmdPicture_Click();
    // Spare parts.
    void FillSpareParts(const QString& anvil, const QString& holder, const QString& insert);
    RecordsetPtr OpenHolderSpareParts(const QString& holder);
    QString GetSparePartPictureFile(const QString& partCode);
    bool IsDoubleEndedInsert(const QString& insert);
    double ReadInsertL1(const QString& insert);
    bool IsMatchingLocationScrew(const QString& fieldName, const QString& insert);
    void cmdSpareParts_Click();

    QString m_ToolFilter;            // the row filter of m_FilteredTools
    int16_t m_FullProfiles = 0;      // combinations of the chosen insert style, by profile
    int16_t m_PartialProfiles = 0;
    RecordsetPtr m_BoundTools;       // the record set last bound to gridTools here
    bool m_ToolsGridDeferred = false;    // a ToolsGridDeferral lives
    RecordsetPtr m_DeferredToolsRows;    // the rows bound at its end (none: the grid stays)
    bool m_DeferredToolsPick = false;    // ... with the first row picked
    bool m_DeferredToolsFormat = false;  // the grid is formatted at its end
    bool m_DeferSearchToolsGrid = true;  // false: the search's filter events bind at once (tests)
    DimensionTable m_UserHolderDimensions;
    DimensionTable m_UserInsertDimensions;
    int32_t m_EditGridKind = 0;      // 1 gridHolderDetails, 2 gridInsertDetails
    FlexGrid* m_EditGrid = nullptr;
    int16_t m_EditColumn = 0;
    // (end of tools grid)

    // ---- material grid, infeed, grades, machining time, passes (frmKZWizardPasses.cpp) ----
    // (LoadMaterialsGrid ... txtNumPasses_Change are declared in the step 3 / steps 6-8 block.)
    void SetCarbide();
    void HighlightInfeedPicture(int32_t index);
    // Grades: the three keys of GetCuttingSpeeds / GetDefaultGrade.
    QString ReadDefaultGrade(int32_t materialID, const QString& toolUnit, int32_t insertKind);
    int32_t FindGradeRow(const QString& grade);
    void FormatCuttingSpeeds(FlexGrid* grid);
    void SetGradesHeaders(FlexGrid* grid);
    void gridCarbides_Click();
    // Writes the grade grid's speed cells in the display unit from m_GradeSpeeds.
    void ShowGradeSpeeds();
    // The catalogue speeds of the grade grid (m/min, whole; NaN for an empty cell), by grid row
    // from 1 and column from 1: what the grid shows in either unit.
    QVector<QVector<double>> m_GradeSpeeds;
    // The program writes the speed or RPM box: no typed value to check.
    bool m_WritingSpeeds = false;
    void UpdateRPM();
    // Sets the cutting data's coupling diameter to the thread's speed diameter (mm) and returns it.
    double CoupleSpeedDiameter();
    void txtRPM_GotFocus();
    void txtRPM_LostFocus();
    void UpDownRPM_GotFocus();
    void UpDownRPM_LostFocus();
    void UpDownRPM_DownClick();
    void UpDownRPM_UpClick();
    void UpDownSpeed_DownClick();
    void UpDownSpeed_UpClick();
    void UpDownSpeed_Change();
    // Passes step inputs.
    void optModVolume_Click();
    void optConstVolume_Click();
    void optConstDepth_Click();
    void optTrivanePass_Click();
    void chkZeroCut_Click();
    void chkZeroCut_MouseDown();
    void chkZeroCut_MouseUp();
    void chkExtraDepth_Click();
    void UpDownPasses_Change();
    void EnablePassesInputs(bool enabled);
    // A new run: no super finish, no extra depth, no total depth (boxes and stored values).
    void ResetPassesInputs();
    void ForgetPassesDepths();
    // Writes the total-depth box from code (not a depth the user typed).
    void SetTotalDepthText(const QString& text);
    // Depths (mm) of the passes; N in: passes asked for, out: passes in depths.
    void CalculatePassDepths(std::vector<double>& depths, int32_t& N, bool superFinish, double zeroCut,
                             double totalDepth);
    // Shows a pass table (columns 0-6, one row per pass) and the total depth (mm).
    void FillPassesGrid(const class DetailTable& passesTable, double totalDepth);
    // Insert profile lookups (also used by the tool search's category counters).
    bool IsPartialProfileInsert(const QString& insertCode);
    double ReadProfileRadius(const QString& insertCode);
    QString m_PassesPicture; // file name of the type-of-passes picture
    // (end of passes)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildPage0(QWidget* page);
    void buildPage1(QWidget* page);
    void buildPage2(QWidget* page);
    void buildPage3(QWidget* page);
    void buildPage5(QWidget* page);
    void buildPage6(QWidget* page);
    void buildPage7(QWidget* page);
    void buildPage8(QWidget* page);
    void buildPage9(QWidget* page);
    // Pictures the window shows whatever the data: logo, super-finish and made-to-order sketches.
    void loadDesignPictures();
public:
    // The thread-data grid's columns at their design widths or wider, to the longest name and
    // value; the grid follows its columns up to the page's edge.
    void FitCalculatedFieldsColumns();
private:
    void connectFrameEvents();
    void connectThreadEvents();
    void connectStepEvents(); // steps 5-8 (frmKZWizardPasses.cpp / frmKZWizardTools.cpp)
    void setNextCaptionFor(int step, bool fromNext);
    void watchFocus(QWidget* input, QLabel* caption);

    std::map<QObject*, QLabel*> m_focusCaptions; // input -> its caption label
};
