// Step 3's material grid and steps 6 to 8 of the wizard: infeed method, grades with cutting and
// spindle speed, machining time, and the type-of-passes step with the passes table.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/ToolLookups.h"
#include "catalogue/modDatabase.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/ModelTypes.h"
#include "model/PassesGlobals.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "platform/Events.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "wizard/frmKZWizard.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace {

// Used both for turning degrees into radians in the axial shifts and in the formula speed = pi *
// diameter * RPM / 1000, with the diameter in millimetres and the speed in metres per minute.
constexpr double kPi = 3.14159265358979;

// Four parallel sequences share one index: these keys, the pictures below, the rows FillInfeedList
// adds and the imgInfeed controls. The keys stay untranslated because txtNumPasses_Change compares
// gInfeedMethodName with them; reordering one sequence alone would pair a method with the wrong
// picture or shift.
const char* const kInfeedKeys[4] = {"Radial", "Flank", "Modified Flank", "Alternate Flank"};
const char* const kInfeedPictures[4] = {"radial_infeed.jpg", "flank_infeed.jpg", "flank_infeed_m.jpg",
                                        "alternate_flank_infeed.jpg"};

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
    // Fallback for a letter not listed above, an empty cell included, so such a material row is
    // still coloured.
    return QColor(255, 192, 255);
}

QString MiscPicture(const QString& file)
{
    return gAppPath + QStringLiteral("/img/misc/") + file;
}

// A stored value as a number, or nothing when it does not read as one (the not-set marker).
bool TryNumber(const QVariant& v, double& value)
{
    try {
        value = VariantToDouble(v);
        // An infinite or NaN result counts as no number. By then value has already been
        // overwritten, so a caller must go by the returned flag and not by value alone.
        return std::isfinite(value);
    } catch (const VbError&) {
        return false;
    }
}

// Folds "not set" and a real zero into the same 0. Code that has to tell the two apart, such as
// the profile check in txtZeroCut_Change, calls TryNumber directly.
double NumberOr0(const QVariant& v)
{
    double value = 0;
    return TryNumber(v, value) ? value : 0.0;
}

// A cell or box text read in the user locale; 0 when it is empty or no number.
double TextNumber(const QString& text)
{
    double value = 0;
    return TryCDbl(VbTrim(text), value) && std::isfinite(value) ? value : 0.0;
}

// A pass label: the pass number and a letter ("12P").
QString PassLabel(int pass, char16_t letter)
{
    // Twelve characters hold the longest 32-bit number with its sign (11 characters), so to_chars
    // cannot run out of room here.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, pass).ptr;
    const qsizetype n = end - digits;
    // The string starts uninitialized, so the loop and the line after it must fill exactly n + 1
    // characters: for pass 12 and letter P, n is 2 and positions 0 to 2 become "12P".
    QString label(n + 1, Qt::Uninitialized);
    QChar* out = label.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QLatin1Char(digits[i]);
    out[n] = QChar(letter);
    return label;
}

// Gives an empty code while no tools data exists, so the lookups that take it can run without a
// null check of their own.
QString InsertCode()
{
    return gToolsData ? VariantText(gToolsData->Insert()) : QString();
}

QString StandardKey()
{
    return gAppData ? VariantText(gAppData->Standard()) : QString();
}

// Catalogue lookups that fail count as "no row": a broken query must not end the program from
// inside a control's event.
bool TaperedStandard()
{
    try {
        return IsTaperedStandard(StandardKey());
    } catch (const DbError&) {
        return false;
    }
}

// The diameter that couples cutting speed and spindle speed: the nominal diameter, for a tapered
// thread the mean of its major diameters at both ends.
double SpeedDiameterMm()
{
    // Example: major diameters of 60 and 56 at the two ends give 58. An end that is not set counts
    // as 0 in the mean. Without thread data a tapered standard falls through to the nominal
    // diameter.
    if (TaperedStandard() && gThreadData)
        return (NumberOr0(gThreadData->MajorDiameterLarge()) + NumberOr0(gThreadData->MajorDiameterSmall())) / 2;
    return gAppData ? NumberOr0(gAppData->NominalDiameter()) : 0.0;
}

// A failed lookup counts as an ordinary insert, which sends SetupPassesStep, EnablePassesInputs
// and CalculatePassDepths down their single-tooth branches.
bool MultiToothInsert()
{
    try {
        return IsSelectedInsertTrivane(InsertCode());
    } catch (const DbError&) {
        return false;
    }
}

int InsertKindOf(const QString& insert)
{
    try {
        return GetInsertKind(insert);
    } catch (const DbError&) {
        return 0;
    }
}

// Where the passes start and which way they go: the diameter at depth 0 and -1 when the diameter
// shrinks with depth (external), +1 when it grows (internal); 0 when the thread is not set.
int PassesDirection(double& startDiameter)
{
    // Cleared before the early returns, so a caller that gets 0 back also finds a start diameter
    // of 0 and can go on calculating with it.
    startDiameter = 0;
    if (!gAppData || !gThreadData || !gWorkMethod)
        return 0;
    const QString method = gWorkMethod->Method();
    if (method != gTextChuckToTail && method != gTextTailToChuck)
        return 0;
    // On a tapered thread the feed direction decides at which end the passes start: external work
    // from chuck to tail takes the large major diameter, internal work the small minor one, and
    // the other direction swaps them. txtNumPasses_Change makes the same choice for the table, so
    // a change here has to be made there too, or the limits no longer fit the diameters shown.
    const bool chuckToTail = method == gTextChuckToTail;
    const bool tapered = TaperedStandard();
    if (gAppData->ei() == QStringLiteral("E")) {
        startDiameter = NumberOr0(tapered ? (chuckToTail ? gThreadData->MajorDiameterLarge() : gThreadData->MajorDiameterSmall())
                                          : gThreadData->NominalDiameter());
        return -1;
    }
    if (gAppData->ei() == QStringLiteral("I")) {
        startDiameter = NumberOr0(tapered ? (chuckToTail ? gThreadData->MinorDiameterSmall() : gThreadData->MinorDiameterLarge())
                                          : gThreadData->MinorDiameter());
        return +1;
    }
    return 0;
}

// The deepest cut, in millimetres, that keeps every pass between the axis and the largest
// diameter a lathe turns: an extra depth moves the first pass out of the material by its own
// amount, the total depth takes the last pass that far from the first.
double LargestExtraDepth()
{
    // Follows from the table's formula, in which the extra depth moves the first diameter by twice
    // its amount. An internal thread starting at 20 mm can move inwards by 10 mm before it reaches
    // the axis; an external one can move out until the largest diameter is reached. With no thread
    // set, the start is 0 and half the largest diameter remains.
    double d0 = 0;
    const int sign = PassesDirection(d0);
    return sign > 0 ? d0 / 2 : (kLargestDiameterMm - d0) / 2;
}

double LargestTotalDepth(double extraDepth)
{
    // The extra depth is added back because that part of the total is cut outside the start
    // diameter. Example: an external thread of 20 mm with 1 mm of extra depth allows 20 / 2 + 1 =
    // 11 mm in total. A negative extra depth counts as 0.
    double d0 = 0;
    const int sign = PassesDirection(d0);
    return (sign < 0 ? d0 / 2 : (kLargestDiameterMm - d0) / 2) + std::max(extraDepth, 0.0);
}

QString LabelText(int id)
{
    QString text = VbTrim(GetLangText(id));
    // The label's colon, ASCII or the full-width one of Chinese and Japanese.
    if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text;
}

// The largest whole number not above the box's value, moved by delta, as plain text; nothing
// when the box holds no usable number.
bool ShiftedPassCount(const QLineEdit* box, int delta, QString& text)
{
    // Example: "7.5" moved by +1 gives "8", as the fraction is dropped first. The 1e9 bound keeps
    // the cast to an integer within range. The result may be 0 or less; txtNumPasses_Change stops
    // at a count under 1.
    double value = 0;
    if (!TryCDbl(VbTrim(box->text()), value) || !std::isfinite(value) || std::fabs(value) > 1e9)
        return false;
    text = QString::number(static_cast<qint64>(std::floor(value)) + delta);
    return true;
}

// Unchecks every option of an exclusive group without raising any option's event.
void UncheckQuietly(QRadioButton* option)
{
    QButtonGroup* group = option->group();
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // for the moment and then restored. The blocker keeps the option's toggled signal from
    // reaching its handler meanwhile.
    const QSignalBlocker block(option);
    if (group)
        group->setExclusive(false);
    option->setChecked(false);
    if (group)
        group->setExclusive(true);
}

// Turns the focus events of the speed step's RPM controls into their GotFocus / LostFocus
// handlers. Focus leaving for a message box or a popup is no focus change of the window.
class FocusRelay : public QObject {
public:
    FocusRelay(QObject* parent, std::function<void()> gotFocus, std::function<void()> lostFocus)
        : QObject(parent), m_got(std::move(gotFocus)), m_lost(std::move(lostFocus))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window and back, or opening a popup, arrives with one of these
            // two reasons. Passing them on would drop the RPM focus flag while the user is still
            // working in the RPM controls.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (event->type() == QEvent::FocusIn)
                    m_got();
                else
                    m_lost();
            }
        }
        // The event is passed on after the relay has seen it, so the watched control still does
        // its own focus handling, such as showing the cursor.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_got;
    std::function<void()> m_lost;
};

} // namespace

// Must run once per form, after the controls exist: a second run would connect the signals again,
// and one click or edit would then run its handler twice. The order inside does not matter for the
// handlers, as the connections are independent of each other.
void frmKZWizard::connectStepEvents()
{
    // Design-time settings of the grade grid and the total-depth grid.
    gridCarbides->SetFixedRows(1);
    gridCarbides->SetFixedCols(0);
    gridPassesTotal->SetCols(3);
    gridPassesTotal->SetRows(1);
    gridPassesTotal->SetFixedRows(0);
    gridPassesTotal->SetFixedCols(0);
    UpDownPasses->SetMin(0);

    connect(gridMaterials, &FlexGrid::Click, this, CatalogueAction([this] { gridMaterials_Click(); }));
    connect(lstInfeed, &QListWidget::currentRowChanged, this, CatalogueAction([this](int) { lstInfeed_Click(); }));
    for (int i = 0; i < 4; ++i)
        connect(imgInfeed[i], &ImageBox::clicked, this, CatalogueAction([this, i] { imgInfeed_Click(i); }));

    connect(gridCarbides, &FlexGrid::Click, this, CatalogueAction([this] { gridCarbides_Click(); }));
    connect(txtSpeed, &QLineEdit::textChanged, this, CatalogueAction([this] { txtSpeed_Change(); }));
    connect(txtRPM, &QLineEdit::textChanged, this, CatalogueAction([this] { txtRPM_Change(); }));
    connect(txtCarbide, &QLineEdit::textChanged, this, CatalogueAction([this] { txtCarbide_Change(); }));
    connect(UpDownRPM, &UpDown::upClick, this, CatalogueAction([this] { UpDownRPM_UpClick(); }));
    connect(UpDownRPM, &UpDown::downClick, this, CatalogueAction([this] { UpDownRPM_DownClick(); }));
    connect(UpDownSpeed, &UpDown::upClick, this, CatalogueAction([this] { UpDownSpeed_UpClick(); }));
    connect(UpDownSpeed, &UpDown::downClick, this, CatalogueAction([this] { UpDownSpeed_DownClick(); }));
    connect(UpDownSpeed, &UpDown::valueChanged, this, CatalogueAction([this](int) { UpDownSpeed_Change(); }));
    // installEventFilter takes no ownership. The relays are children of the form and are deleted
    // with it, so the pointer to this in their lambdas does not outlive the form.
    txtRPM->installEventFilter(
        new FocusRelay(this, [this] { txtRPM_GotFocus(); }, [this] { txtRPM_LostFocus(); }));
    // One relay watches both arrow buttons, so focus on either of them counts as focus on the RPM
    // side, just as focus in the text box does.
    auto* spinRelay = new FocusRelay(this, [this] { UpDownRPM_GotFocus(); }, [this] { UpDownRPM_LostFocus(); });
    UpDownRPM->UpButton()->installEventFilter(spinRelay);
    UpDownRPM->DownButton()->installEventFilter(spinRelay);

    // An option's Click runs when it becomes chosen; a check box's Click on every change.
    connect(optModVolume, &QRadioButton::toggled, this,
            CatalogueAction([this](bool on) { if (on) optModVolume_Click(); }));
    connect(optConstVolume, &QRadioButton::toggled, this,
            CatalogueAction([this](bool on) { if (on) optConstVolume_Click(); }));
    connect(optConstDepth, &QRadioButton::toggled, this,
            CatalogueAction([this](bool on) { if (on) optConstDepth_Click(); }));
    connect(optTrivanePass, &QRadioButton::toggled, this,
            CatalogueAction([this](bool on) { if (on) optTrivanePass_Click(); }));
    connect(chkZeroCut, &QCheckBox::toggled, this, CatalogueAction([this](bool) { chkZeroCut_Click(); }));
    connect(chkExtraDepth, &QCheckBox::toggled, this, CatalogueAction([this](bool) { chkExtraDepth_Click(); }));
    connect(txtZeroCut, &QLineEdit::textChanged, this, CatalogueAction([this] { txtZeroCut_Change(); }));
    connect(txtTotalDepth, &QLineEdit::textChanged, this, CatalogueAction([this] { txtTotalDepth_Change(); }));
    connect(txtExtraDepth, &QLineEdit::textChanged, this, CatalogueAction([this] { txtExtraDepth_Change(); }));
    connect(txtNumPasses, &QLineEdit::textChanged, this, CatalogueAction([this] { txtNumPasses_Change(); }));
    connect(UpDownPasses, &UpDown::valueChanged, this, CatalogueAction([this](int) { UpDownPasses_Change(); }));
}

// ------------------------------------------------------------------------------------------
// Material grid (step 3)

void frmKZWizard::LoadMaterialsGrid()
{
    // Emptied before the query, so that a failed or empty result leaves no rows of an earlier
    // language or catalogue in the grid.
    gridMaterials->SetRows(0);
    gridMaterials->SetCols(0);
    // Language 0 is asked for when the program is not showing a local language or has no language
    // manager.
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
    const int widths[] = {300, 375, 6225};
    for (int c = 0; c < gridMaterials->Cols() && c < 3; ++c)
        gridMaterials->SetColWidth(c, widths[c]);
    int r = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext(), ++r) {
        // The fields are laid out in reverse: with three fields, grid column 0 takes field 2,
        // column 1 takes field 1 and column 2 takes field 0. The colouring below depends on this,
        // as it reads the group letter from column 0. A Null field leaves its cell empty.
        for (int c = gridMaterials->Cols() - 1; c >= 0; --c) {
            const QVariant v = rs->Fields(gridMaterials->Cols() - 1 - c);
            if (!v.isNull())
                gridMaterials->SetTextMatrix(r, c, v.toString());
        }
    }
    gridMaterials->SetMergeCells(FlexGrid::flexMergeFree);
    // Neighbouring rows with the same text in column 0 are drawn as one merged cell, so a group's
    // letter appears once beside its materials.
    gridMaterials->SetMergeCol(0, true);
    for (int row = 0; row < gridMaterials->Rows(); ++row) {
        const QColor color = MaterialGroupColor(gridMaterials->TextMatrix(row, 0));
        for (int c = 0; c < gridMaterials->Cols(); ++c) {
            // The back colour applies to the current cell, so the loop has to move the current row
            // and column. This loses the selected row, which is why m_MaterialRow is set again
            // after the loop.
            gridMaterials->SetRow(row);
            gridMaterials->SetCol(c);
            gridMaterials->SetCellBackColor(color);
        }
    }
    if (m_MaterialRow >= 0 && m_MaterialRow < gridMaterials->Rows())
        gridMaterials->SetRow(m_MaterialRow);
    // The names' column is wider than the frame leaves beside the scroll bar: it gives back the
    // blank room so the grid does not scroll sideways with nothing to show.
    gridMaterials->FitLastColumnToView();
}

void frmKZWizard::gridMaterials_Click()
{
    // Column 0 holds the group letter and names no single material, so a click there is treated as
    // a click in column 1 before the text is stored.
    if (gridMaterials->Col() == 0)
        gridMaterials->SetCol(1);
    // Kept before the current row is moved, because taking the bold face off the previous material
    // needs SetRow and would otherwise lose the row just clicked.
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

// Takes the bold mark away and marks the material as undefined in the cutting data, but leaves
// m_MaterialRow alone. SetMaterial can therefore bring the same material back later.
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
    // The row is made current first: both the bold face and the text read for the cutting data go
    // by the grid's current row.
    gridMaterials->SetRow(m_MaterialRow);
    gridMaterials->SetCellFontBold(true);
    if (gCuttingData)
        gCuttingData->SetMaterial(VbTrim(gridMaterials->TextMatrix(gridMaterials->Row(), gridMaterials->Col())));
}

void frmKZWizard::SetCarbide()
{
}

// ------------------------------------------------------------------------------------------
// Infeed method (step 6)

void frmKZWizard::FillInfeedList()
{
    // Clearing and filling the list moves its current row, which would run lstInfeed_Click and
    // overwrite the stored infeed method while the list is being built.
    const QSignalBlocker block(lstInfeed);
    lstInfeed->clear();
    for (const QString& method : {gTextRadial, gTextFlank, gTextModifiedFlank, gTextAlternateFlank})
        lstInfeed->addItem(method);
    // Ends with no method chosen. The signal is blocked, so the pictures' raised state and the
    // stored method are not touched here.
    lstInfeed->setCurrentRow(-1);
    // The drawing of each method, shown beside the list whatever is chosen.
    for (int i = 0; i < 4; ++i) {
        // Loaded the first time only; a later fill of the list, for instance with other texts,
        // keeps the pictures it has.
        if (!imgInfeed[i]->HasPicture())
            imgInfeed[i]->LoadPicture(MiscPicture(QString::fromLatin1(kInfeedPictures[i])));
    }
}

// Runs for a new current row, whether the user or code moved it, and also by a direct call from
// imgInfeed_Click. It lowers the four pictures, raises the chosen one and stores the method. A row
// of -1 ends after the lowering, so clearing the selection keeps the method stored before.
void frmKZWizard::lstInfeed_Click()
{
    for (int i = 0; i < lstInfeed->count() && i < 4; ++i)
        imgInfeed[i]->SetRaised(false);
    const int index = lstInfeed->currentRow();
    if (index < 0 || index > 3)
        return;
    imgInfeed[index]->SetRaised(true);
    HighlightInfeedPicture(index);
    lblRecMethod->hide();
    if (!gWorkMethod)
        return;
    // Two names are kept: the translated list text goes to the work method, while the untranslated
    // key goes to gInfeedMethodName, which chooses the formula for the axial shifts.
    gWorkMethod->SetInfeedMethod(VbTrim(lstInfeed->item(index)->text()));
    gInfeedMethodName = QString::fromLatin1(kInfeedKeys[index]);
    gWorkMethod->SetInfeedMethodPic(MiscPicture(QString::fromLatin1(kInfeedPictures[index])));
    if (index == m_RecommendedInfeed)
        lblRecMethod->show();
}

void frmKZWizard::imgInfeed_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    lstInfeed->setCurrentRow(index);
    // setCurrentRow raises no signal when the row is already current, so the handler is called
    // directly too. When the row did change, it simply runs twice with the same result.
    lstInfeed_Click();
    lblRecMethod->hide();
    Label2[6]->hide();
    FlankAngle->hide();
    Label2[7]->hide();
    Shape1->hide();
    Shape1->setGeometry(imgInfeed[index]->geometry());
    Shape1->show();
    Shape1->raise();
    // Index 2 is the modified flank method, the one that works with the adjustable angle; its
    // caption and angle are shown for it and stay hidden for the others.
    if (index == 2) {
        Label2[6]->setText(gTextModifiedFlank);
        Label2[6]->show();
        Label2[7]->show();
        FlankAngle->show();
        FlankAngle->setText(QString::number(gModifiedFlankAngle));
    }
    if (index == m_RecommendedInfeed)
        lblRecMethod->show();
}

// Hides the frame and the angle labels before testing the index, so a call with -1 clears the
// highlight.
void frmKZWizard::HighlightInfeedPicture(int32_t index)
{
    Shape1->hide();
    Label2[6]->hide();
    Label2[7]->hide();
    FlankAngle->hide();
    if (index < 0 || index > 3)
        return;
    Shape1->setGeometry(imgInfeed[index]->geometry());
    Shape1->show();
    Shape1->raise();
    if (index == 2) {
        Label2[6]->setText(gTextModifiedFlank);
        Label2[6]->show();
        Label2[7]->show();
        FlankAngle->show();
        FlankAngle->setText(QString::number(gModifiedFlankAngle));
    }
}

void frmKZWizard::SelectRecommendedInfeed()
{
    Label2[6]->hide();
    Label2[7]->hide();
    FlankAngle->hide();

    const QString standard = StandardKey();
    const QString pitchText = gAppData ? VariantText(gAppData->pitch()) : QString();
    QString methodName;
    int position = 0;
    try {
        // The pitch is converted to millimetres by the standard's own unit before the lookup, so
        // inch and metric standards are searched on the same scale. A failing lookup is handled as
        // no recommendation.
        const double pitchMm = PitchToMillimetres(pitchText, ReadPitchUnit(standard));
        position = ReadRecommendedInfeed(standard, pitchMm, methodName);
    } catch (const DbError&) {
        position = 0;
    }
    // The lookup never hands out a position outside the list; a missing one means no recommendation.
    if (position < 1 || position > 4) {
        position = 0;
        methodName.clear();
    }

    // Positions count from 1 and rows from 0: position 3 selects row 2, and position 0 selects row
    // -1, which is no row. This line can run lstInfeed_Click, which writes gInfeedMethodName and
    // compares the row with the earlier recommendation. The name, m_RecommendedInfeed and the
    // label are therefore set after it.
    lstInfeed->setCurrentRow(position - 1);
    gInfeedMethodName = methodName;
    m_RecommendedInfeed = position - 1;
    lblRecMethod->show();
}

void frmKZWizard::LoadModifiedFlankAngle()
{
    if (m_MaterialRow <= 0)
        return;
    RecordsetPtr rs;
    try {
        ExecuteStoredQuery(QStringLiteral("getFlankAngle"), rs,
                           {{QStringLiteral("CurRow"), ado::adInteger, m_MaterialRow}});
    } catch (const DbError&) {
        return;
    }
    if (!rs || rs->EOF_())
        return;
    rs->MoveFirst();
    const QVariant v = rs->Fields(0);
    // A Null angle keeps the current one.
    if (v.isNull())
        return;
    double angle = 0;
    if (!TryNumber(v, angle))
        return;
    try {
        // CLng makes the angle whole and throws when it is out of range. That case, like a failed
        // query or a Null, leaves the previous angle in force.
        gModifiedFlankAngle = CLng(angle);
    } catch (const VbError&) {
    }
}

// ------------------------------------------------------------------------------------------
// Grades, cutting speed and spindle speed (step 7)

void frmKZWizard::LoadGrades()
{
    int materialID = 0;
    int insertKind = 0;
    const QString toolUnit = gToolingIsInch == 1 ? gUnitInch : gUnitMetric;
    RecordsetPtr rs;
    try {
        // The material is looked up by the text that gridMaterials_Click or SetMaterial stored.
        // Without cutting data the ID is 0. If one of these lookups fails, the grid, the grade and
        // the speeds stay as they are.
        materialID = gCuttingData ? ReadMaterialID(VbTrim(VariantText(gCuttingData->Material()))) : 0;
        insertKind = GetInsertKind(InsertCode());
        ExecuteStoredQuery(QStringLiteral("GetCuttingSpeeds"), rs,
                           {{QStringLiteral("isMicro"), ado::adInteger, insertKind},
                            {QStringLiteral("MatID"), ado::adInteger, materialID},
                            {QStringLiteral("toolUnit"), ado::adBSTR, toolUnit}});
    } catch (const DbError&) {
        return;
    }
    if (!rs || rs->EOF_())
        return;

    QList<QStringList> rows;
    // The records are turned into text because the grid holds text. FormatCuttingSpeeds reads the
    // speed cells back as numbers in the user locale, so a change of the format used here must
    // still be readable there.
    for (const auto& record : rs->ViewRows()) {
        QStringList cells;
        for (const QVariant& v : record)
            cells << (v.isNull() ? QString() : (v.typeId() == QMetaType::Double ? CStr(v.toDouble()) : v.toString()));
        rows << cells;
    }
    gridCarbides->SetDataSource(rs->FieldNames(), rows);
    FormatCuttingSpeeds(gridCarbides);

    const QString defaultGrade = ReadDefaultGrade(materialID, toolUnit, insertKind);
    // The click handler is called directly after the row is set, so that the default grade fills
    // the grade, speed and RPM boxes just as a user's choice does. The speeds must have been read
    // into m_GradeSpeeds by then, which FormatCuttingSpeeds has done.
    gridCarbides->SetRow(FindGradeRow(defaultGrade));
    gridCarbides->SetColSel(gridCarbides->Cols() - 1);
    gridCarbides_Click();
}

QString frmKZWizard::ReadDefaultGrade(int32_t materialID, const QString& toolUnit, int32_t insertKind)
{
    RecordsetPtr rs;
    try {
        ExecuteStoredQuery(QStringLiteral("GetDefaultGrade"), rs,
                           {{QStringLiteral("isMicro"), ado::adInteger, insertKind},
                            {QStringLiteral("MatID"), ado::adInteger, materialID},
                            {QStringLiteral("toolUnit"), ado::adBSTR, toolUnit}});
    } catch (const DbError&) {
        return {};
    }
    if (!rs || rs->EOF_() || rs->Fields(0).isNull())
        return {};
    return VbTrim(rs->Fields(0).toString());
}

// Compares without regard to case or surrounding blanks, starting below the header row. An unknown
// or missing default grade gives row 1, the first grade listed.
int32_t frmKZWizard::FindGradeRow(const QString& grade)
{
    const QString wanted = VbTrim(grade).toUpper();
    for (int r = 1; r < gridCarbides->Rows(); ++r) {
        if (VbTrim(gridCarbides->TextMatrix(r, 0)).toUpper() == wanted)
            return r;
    }
    return 1;
}

void frmKZWizard::FormatCuttingSpeeds(FlexGrid* grid)
{
    // The catalogue's speeds as whole metres per minute, kept so that either unit shows them from
    // the same numbers (150.6 m/min is 151, in feet per minute 151 / 0.3048).
    m_GradeSpeeds.clear();
    for (int r = 1; r < grid->Rows(); ++r) {
        QVector<double> speeds;
        for (int c = 1; c < grid->Cols(); ++c) {
            const QString cell = grid->TextMatrix(r, c);
            // A blank cell is remembered as NaN and not as 0, so ShowGradeSpeeds can leave it
            // blank instead of writing a speed that the catalogue does not give.
            speeds << (VbTrim(cell).isEmpty() ? std::nan("") : TextNumber(Format(TextNumber(cell), QStringLiteral("####"))));
        }
        m_GradeSpeeds << speeds;
    }
    ShowGradeSpeeds();
}

void frmKZWizard::ShowGradeSpeeds()
{
    FlexGrid* grid = gridCarbides;
    // The remembered speeds belong to the rows now in the grid only if their number matches;
    // otherwise, for example before grades have been loaded, there is nothing to rewrite.
    if (m_GradeSpeeds.size() != grid->Rows() - 1)
        return;
    for (int r = 1; r < grid->Rows(); ++r) {
        const QVector<double>& speeds = m_GradeSpeeds[r - 1];
        for (int c = 1; c < grid->Cols() && c <= speeds.size(); ++c) {
            const double metric = speeds[c - 1];
            if (std::isnan(metric))
                continue;
            // Works from the remembered metric speed and not from the cell's text, so switching
            // units back and forth adds no rounding error. Example: 151 m/min is shown as 495 feet
            // per minute and returns to 151.
            grid->SetTextMatrix(r, c, Format(gUnitIsInch == 1 ? metric / kMetresPerFoot : metric, QStringLiteral("####")));
        }
    }
    SetGradesHeaders(grid);
    AutoFitGridColumns(grid);
}

void frmKZWizard::SetGradesHeaders(FlexGrid* grid)
{
    // The speed columns say their unit, on a line of its own so that the grid keeps its width.
    const QString unit = QLatin1Char('\n') + GetLangText(gUnitIsInch == 1 ? 1192 : 1191);
    grid->SetTextMatrix(0, 0, GetLangText(1046));
    grid->SetTextMatrix(0, 1, GetLangText(1227) + unit);
    grid->SetTextMatrix(0, 2, GetLangText(1228) + unit);
    const QFontMetrics metrics(grid->font());
    // Header texts have two lines, so the first row gets the height of two lines and half a
    // character height of spare room.
    grid->SetRowHeight(0, PixelsToTwips(2 * metrics.lineSpacing() + metrics.height() / 2));
}

void frmKZWizard::gridCarbides_Click()
{
    const int r = gridCarbides->Row();
    if (r < 1 || r >= gridCarbides->Rows())
        return;
    gridCarbides->SetColSel(gridCarbides->Cols() - 1);
    // While this flag is set, the change handlers of the speed and RPM boxes skip their range
    // checks. The earlier value is restored at the end and not simply cleared, so a nested call
    // does not switch the checks back on for its caller.
    const bool writing = m_WritingSpeeds;
    m_WritingSpeeds = true;
    // A line edit reports a change only when its text differs. Emptying the boxes first makes sure
    // that writing the same grade or speed again still runs the handlers that store it.
    txtCarbide->setText(QString());
    txtSpeed->setText(QString());
    // Emptied too, so that the whole RPM of this grade is stored even when the box showed it
    // already (the same grade chosen again).
    txtRPM->setText(QString());
    txtCarbide->setText(gridCarbides->TextMatrix(r, 0));
    // The catalogue's whole metres per minute, whatever unit the box shows them in: the display
    // unit changes no result.
    double minimum = r - 1 < m_GradeSpeeds.size() && !m_GradeSpeeds[r - 1].isEmpty() ? m_GradeSpeeds[r - 1][0] : 0.0;
    if (!std::isfinite(minimum))
        minimum = 0;
    // The metric value is handed over along with the shown text because the text alone is rounded:
    // 151 m/min shows as 495 feet per minute, which would read back as 150.876.
    SetLengthText(txtSpeed, minimum, Format(gUnitIsInch == 1 ? minimum / kMetresPerFoot : minimum, QStringLiteral("####")));
    m_WritingSpeeds = writing;
    // A grade without a minimum speed leaves no speed of an earlier grade behind.
    if (minimum == 0 && gCuttingData)
        gCuttingData->SetCuttingSpeed(0.0);
    UpdateRPM();
}

void frmKZWizard::txtCarbide_Change()
{
    if (gCuttingData)
        gCuttingData->SetCarbide(VbTrim(txtCarbide->text()));
}

// Speed and RPM each follow the other. A typed speed is checked, stored in metric and then gives
// the RPM shown in txtRPM, unless the change came from the RPM side. An empty box is ignored and
// the stored speed stays.
void frmKZWizard::txtSpeed_Change()
{
    if (txtSpeed->text().isEmpty())
        return;
    DoEvents();
    NormalizeNumberInput(txtSpeed, false);
    // The diameter is brought up to date in the cutting data before the speed is stored, so speed
    // and RPM are coupled at the diameter of the present thread.
    const double D = CoupleSpeedDiameter();
    if (!m_WritingSpeeds) {
        // Neither this speed nor the RPM it gives at the thread's diameter beyond what a lathe runs.
        double lo = kSlowestCuttingSpeed;
        double hi = kFastestCuttingSpeed;
        if (D > 0) {
            // The RPM limits are turned into speeds by pi * D * RPM / 1000 and the narrower range
            // wins. At 20 mm, 1000 RPM corresponds to 62.8 m/min. With a diameter of 0 the two
            // would have no relation, so the plain speed limits apply.
            lo = std::max(lo, kPi * D * kSlowestRPM / 1000);
            hi = std::min(hi, kPi * D * kFastestRPM / 1000);
        }
        // The limits are metric while the box may show feet per minute, so both are divided by
        // this factor before the typed number is compared with them.
        const double f = gUnitIsInch == 1 ? kMetresPerFoot : 1.0;
        if (RefuseTypedNumber(txtSpeed, lo / f, hi / f, LabelText(1152), GetLangText(gUnitIsInch == 1 ? 1192 : 1191),
                              true))
            return;
    }
    if (!gCuttingData)
        return;
    try {
        gCuttingData->SetCuttingSpeed(GetMetricValue(txtSpeed, kMetresPerFoot));
    } catch (const std::exception&) {
    }
    // With the focus on the RPM controls, this change was written by txtRPM_Change. Writing the
    // RPM back would replace the number the user is still typing.
    if (m_RPMHasFocus)
        return;
    if (IsNotSet(gCuttingData->RPM()))
        UpdateRPM();
    double rpm = 0;
    if (TryNumber(gCuttingData->RPM(), rpm)) {
        const bool writing = m_WritingSpeeds;
        m_WritingSpeeds = true;
        txtRPM->setText(Format(rpm, QStringLiteral("####")));
        m_WritingSpeeds = writing;
    }
}

// The counterpart of txtSpeed_Change. It stores the RPM for typed and written values alike, but
// passes a new speed on only while the RPM controls have the focus; without that condition the two
// handlers would keep answering each other.
void frmKZWizard::txtRPM_Change()
{
    if (txtRPM->text().isEmpty())
        return;
    DoEvents();
    NormalizeNumberInput(txtRPM, false);
    const double D = CoupleSpeedDiameter();
    if (!m_WritingSpeeds) {
        double lo = kSlowestRPM;
        double hi = kFastestRPM;
        if (D > 0) {
            // The speed limits are turned into RPM by speed * 1000 / (pi * D). At 20 mm, 100 m/min
            // corresponds to about 1592 RPM, so on small diameters the RPM limit tends to decide
            // and on large ones the speed limit.
            lo = std::max(lo, kSlowestCuttingSpeed * 1000 / (kPi * D));
            hi = std::min(hi, kFastestCuttingSpeed * 1000 / (kPi * D));
        }
        if (RefuseTypedNumber(txtRPM, lo, hi, LabelText(1153), QString(), true))
            return;
    }
    if (!gCuttingData)
        return;
    try {
        gCuttingData->SetRPM(GetMetricValue(txtRPM, 1));
    } catch (const std::exception&) {
    }
    if (!m_RPMHasFocus)
        return;
    // The speed box takes the whole metres per minute of this RPM, shown in the display unit: the
    // same speed is stored back in either unit.
    const double speed = TextNumber(Format(NumberOr0(gCuttingData->CuttingSpeed()), QStringLiteral("####")));
    const bool writing = m_WritingSpeeds;
    m_WritingSpeeds = true;
    SetLengthText(txtSpeed, speed, Format(gUnitIsInch == 1 ? speed / kMetresPerFoot : speed, QStringLiteral("####")));
    m_WritingSpeeds = writing;
}

// Returns the diameter and also writes it to the cutting data, so calling it changes state. A
// diameter that is not set is written as 0.
double frmKZWizard::CoupleSpeedDiameter()
{
    const double D = SpeedDiameterMm();
    if (gCuttingData)
        gCuttingData->SetNominalDiameter(D);
    return D;
}

void frmKZWizard::UpdateRPM()
{
    if (!gCuttingData || !gCalculator)
        return;
    const double v = NumberOr0(gCuttingData->CuttingSpeed());
    const double D = CoupleSpeedDiameter();
    try {
        // A calculation or store that throws leaves the RPM as it was, so callers read it back
        // with TryNumber and do not take it for granted.
        gCuttingData->SetRPM(gCalculator->CalculateRPM(v, D));
    } catch (const std::exception&) {
    }
}

// This flag decides which of the two boxes leads: set, the RPM gives the speed; cleared, the speed
// gives the RPM. FocusRelay sets it for the text box and for both arrow buttons.
void frmKZWizard::txtRPM_GotFocus() { m_RPMHasFocus = true; }
void frmKZWizard::txtRPM_LostFocus() { m_RPMHasFocus = false; }
void frmKZWizard::UpDownRPM_GotFocus() { m_RPMHasFocus = true; }
void frmKZWizard::UpDownRPM_LostFocus() { m_RPMHasFocus = false; }
// Moving the focus from the arrow to the text box first reports the loss and then the gain of
// focus, so the flag ends up set and the RPM goes on leading.
void frmKZWizard::UpDownRPM_DownClick() { txtRPM->setFocus(); }
void frmKZWizard::UpDownRPM_UpClick() { txtRPM->setFocus(); }
// Takes the focus away from the RPM controls if they had it, which clears the flag and lets the
// speed lead.
void frmKZWizard::UpDownSpeed_DownClick() { txtSpeed->setFocus(); }
void frmKZWizard::UpDownSpeed_UpClick() { txtSpeed->setFocus(); }
void frmKZWizard::UpDownSpeed_Change() {}

void frmKZWizard::ShowCalculationPicture()
{
    imgCutting->ClearPicture();
    imgCutting->LoadPicture(MiscPicture(gUnitIsInch != 0 ? QStringLiteral("CalculationNinch.jpg")
                                                         : QStringLiteral("CalculationN.jpg")));
}

// ------------------------------------------------------------------------------------------
// Machining time

void frmKZWizard::UpdateMachiningTime()
{
    if (!gCuttingData || !gAppData || !gCalculator)
        return;
    int32_t passes = 0;
    {
        double n = 0;
        // txtNumPasses_Change stores the pass count together with its detail table; here only its
        // numeric value is needed. A count that is not set, or too large for CLng, is taken as 0
        // passes.
        if (TryNumber(gCuttingData->NumberPasses(), n)) {
            try {
                passes = CLng(n);
            } catch (const VbError&) {
                passes = 0;
            }
        }
    }
    double D = SpeedDiameterMm();
    double v = NumberOr0(gCuttingData->CuttingSpeed());
    int32_t starts = gAppData->NumberStarts();
    double pitch = NumberOr0(gAppData->pitch());
    QString unit = gAppData->PitchUnit();
    // The thread length enters the time twice, so 30 mm of thread is handed over as 60 mm.
    double length = 2 * NumberOr0(gAppData->threadLength());
    const double minutes = gCalculator->CalculateMachinningTime(v, D, passes, starts, pitch, unit, length);
    try {
        // An infinite or NaN result is stored as 0.
        gCuttingData->SetMachiningTime(std::isfinite(minutes) ? minutes : 0.0);
    } catch (const VbError&) {
        // Too long to show as minutes and seconds: no time rather than the previous one.
        gCuttingData->SetMachiningTime(gTextUndefined);
    }
}

// ------------------------------------------------------------------------------------------
// Type of passes (step 8): set-up and inputs

void frmKZWizard::SetupPassesStep()
{
    // Unchecking first matters: checking an option that is already checked raises no signal, so
    // its handler, which stores the pass type and rebuilds the table, would not run for the choice
    // made below.
    UncheckQuietly(optModVolume);
    UncheckQuietly(optConstVolume);
    UncheckQuietly(optConstDepth);

    const QString insert = InsertCode();
    const int kind = InsertKindOf(insert);
    QString insertTypeKey = QStringLiteral("Regular");
    // Micro and mini inserts share one key for the proposal of the pass count. The QPX lookup is
    // needed just for the other kinds, and if it fails the key stays "Regular".
    if (kind == InsertKind::Micro || kind == InsertKind::Mini) {
        insertTypeKey = QStringLiteral("M");
    } else {
        try {
            if (IsQPXInsert(insert))
                insertTypeKey = QStringLiteral("QPX");
        } catch (const DbError&) {
        }
    }

    if (MultiToothInsert()) {
        EnablePassesInputs(true);
        optTrivanePass->setEnabled(true);
        // Checking the option runs optTrivanePass_Click, which locks the inputs that
        // EnablePassesInputs has just released. The count is written after that; a disabled box
        // still accepts text from code and reports the change. A failed lookup writes 0, which
        // txtNumPasses_Change ignores.
        optTrivanePass->setChecked(true);
        short passes = 0;
        try {
            passes = ReadNumberOfPassesMulti(insert);
        } catch (const DbError&) {
        }
        txtNumPasses->setText(QString::number(passes));
    } else {
        EnablePassesInputs(true);
        optTrivanePass->setEnabled(false);
        const QString insertStyle = gToolsData ? gToolsData->InsertStyle() : QString();
        const bool zelto = insertStyle == QStringLiteral("Zelto");
        // For this pairing of standard and insert style, constant depth is the one choice left
        // open: the two volume options are locked and constant depth is chosen. Other inserts
        // start with modified volume.
        if (StandardKey() == QStringLiteral("TR") && zelto) {
            optModVolume->setEnabled(false);
            optConstVolume->setEnabled(false);
            optConstDepth->setEnabled(true);
            optConstDepth->setChecked(true);
        } else {
            optModVolume->setChecked(true);
        }
        QString rec;
        try {
            if (gAppData && gCuttingData)
                rec = ReadNumberOfPasses(gAppData->PitchUnit(), NumberOr0(gAppData->pitch()), insert,
                                         gCuttingData->TypeOfPass());
        } catch (const DbError&) {
            rec.clear();
        }
        if (!rec.isEmpty()) {
            const int dash = rec.indexOf(QLatin1Char('-'));
            if (dash >= 0) {
                // A range proposes its upper end; something that is no number proposes nothing.
                double upper = 0;
                // Example: "6-8" proposes 8. An upper end beyond 16 bits makes CInt throw and
                // leaves the box as it was.
                if (TryCDbl(VbTrim(rec.mid(dash + 1)), upper)) {
                    try {
                        txtNumPasses->setText(QString::number(CInt(upper)));
                    } catch (const VbError&) {
                    }
                }
            } else if (zelto) {
                txtNumPasses->setText(rec);
            }
        } else if (gCalculator) {
            // A pitch so coarse (250 mm and more) that the proposal leaves 16 bits proposes nothing.
            try {
                txtNumPasses->setText(QString::number(gCalculator->CalculateNumberOfPasses(insertTypeKey)));
            } catch (const VbError&) {
                txtNumPasses->setText(QString());
            }
        }
    }

    const bool internal = gAppData && gAppData->ExternalInternal() == gTextInternal;
    QString picture;
    if (TaperedStandard())
        picture = internal ? QStringLiteral("EXTRADEPTH_IN_CONE.JPG") : QStringLiteral("EXTRADEPTH_EX_CONE.JPG");
    else
        picture = internal ? QStringLiteral("EXTRADEPTH_IN_PAR.JPG") : QStringLiteral("EXTRADEPTH_EX_PAR.JPG");
    imgExtraDepth->ClearPicture();
    imgExtraDepth->LoadPicture(MiscPicture(picture));
}

namespace {

// The key is stored as the language-independent pass type, next to the option's translated
// caption; the picture is a file name below img/misc.
struct PassTypeChoice {
    const char* key;
    const char* picture;
};

} // namespace

// Shared by the three pass types whose depths are calculated. It stores the type, rebuilds the
// table and puts the inputs back to a known state, with the super-finish pass off and the pass
// count open to editing.
static void ApplyPassType(frmKZWizard* w, QRadioButton* option, const PassTypeChoice& choice)
{
    if (gCuttingData) {
        gCuttingData->SetTypeOfPass(QString::fromLatin1(choice.key));
        gCuttingData->SetTypePasses(option->text());
    }
    w->txtNumPasses_Change();
    w->imgPassesType->ClearPicture();
    w->m_PassesPicture = QString::fromLatin1(choice.picture);
    w->imgPassesType->LoadPicture(MiscPicture(w->m_PassesPicture));
    w->chkZeroCut->setEnabled(true);
    w->txtZeroCut->setEnabled(false);
    w->txtZeroCut->hide();
    // If the box was ticked, this runs chkZeroCut_Click, which takes the additional pass off the
    // count, remembers the typed depth for the next time and rebuilds the table.
    w->chkZeroCut->setChecked(false);
    w->chkExtraDepth->setEnabled(true);
    // A ticked extra depth stays in use, so its box stays in sight.
    const bool extra = w->chkExtraDepth->isChecked();
    w->txtExtraDepth->setEnabled(extra);
    w->txtExtraDepth->setVisible(extra);
    w->txtNumPasses->setEnabled(true);
    w->UpDownPasses->setEnabled(true);
}

void frmKZWizard::optModVolume_Click()
{
    ApplyPassType(this, optModVolume, {"ModVolume", "modified_volume_chip.jpg"});
    txtExtraDepthUnit->setText(GetUnitCaption());
}

void frmKZWizard::optConstVolume_Click()
{
    ApplyPassType(this, optConstVolume, {"ConstVolume", "constant_volume_chip.jpg"});
}

void frmKZWizard::optConstDepth_Click()
{
    ApplyPassType(this, optConstDepth, {"ConstDepth", "constant_depth_chip.jpg"});
}

// Here depths and pass count come from the catalogue for the insert, so super-finish, extra depth
// and the count are locked. The two boxes are unticked before they are disabled, and a box that
// was ticked runs its own handler to undo its effect.
void frmKZWizard::optTrivanePass_Click()
{
    if (gCuttingData) {
        gCuttingData->SetTypeOfPass(QStringLiteral("TrivanePass"));
        gCuttingData->SetTypePasses(optTrivanePass->text());
    }
    txtNumPasses_Change();
    imgPassesType->ClearPicture();
    chkZeroCut->setChecked(false);
    chkZeroCut->setEnabled(false);
    txtZeroCut->setEnabled(false);
    chkExtraDepth->setChecked(false);
    chkExtraDepth->setEnabled(false);
    txtExtraDepth->setEnabled(false);
    txtNumPasses->setEnabled(false);
    UpDownPasses->setEnabled(false);
}

void frmKZWizard::chkZeroCut_Click()
{
    const QString unit = GetUnitCaption();
    imgSupFinish->hide();
    QString count;
    if (chkZeroCut->isChecked()) {
        // The super-finish pass comes on top of the others: 6 passes become 7, and
        // CalculatePassDepths later splits 7 into 6 regular passes and the finishing one.
        // Unticking takes the pass off again.
        if (ShiftedPassCount(txtNumPasses, +1, count))
            txtNumPasses->setText(count);
        imgSupFinish->show();
        txtZeroCut->setEnabled(true);
        txtZeroCut->show();
        DoEvents();
        // Showing the box and letting the pending events run comes first, because a hidden control
        // cannot take the focus.
        txtZeroCut->setFocus();
        txtZeroCut->setText(CStr(m_SuperFinishValue));
        txtZeroCutUnit->setText(unit);
        txtNumPasses_Change();
    } else {
        if (ShiftedPassCount(txtNumPasses, -1, count))
            txtNumPasses->setText(count);
        txtZeroCut->setEnabled(false);
        txtZeroCut->hide();
        double kept = 0;
        // The typed depth has to be read before the box is emptied below. It is remembered in
        // m_SuperFinishValue and offered again when the box is next ticked.
        if (TryCDbl(VbTrim(txtZeroCut->text()), kept) && std::isfinite(kept))
            m_SuperFinishValue = kept;
        txtZeroCut->setText(QString());
        txtZeroCutUnit->setText(QString());
        txtNumPasses_Change();
    }
}

void frmKZWizard::chkZeroCut_MouseDown() {}
void frmKZWizard::chkZeroCut_MouseUp() {}

void frmKZWizard::chkExtraDepth_Click()
{
    const QString unit = GetUnitCaption();
    QString count;
    if (chkExtraDepth->isChecked()) {
        // Like the super-finish pass, an extra depth raises the count by one, so the added
        // material does not have to be shared among the same number of passes.
        if (ShiftedPassCount(txtNumPasses, +1, count))
            txtNumPasses->setText(count);
        txtExtraDepth->setEnabled(true);
        txtExtraDepth->show();
        DoEvents();
        txtExtraDepth->setFocus();
        const double extra = gCuttingData ? NumberOr0(gCuttingData->ExtraDepth()) : 0.0;
        // The box gets the exact millimetres beside the text in the display unit, so 1 mm shown in
        // inches is not altered by the rounding of its text.
        SetLengthText(txtExtraDepth, extra, CStr(gUnitIsInch == 1 ? extra / 25.4 : extra));
        txtExtraDepthUnit->setText(unit);
        txtNumPasses_Change();
    } else {
        if (ShiftedPassCount(txtNumPasses, -1, count))
            txtNumPasses->setText(count);
        txtExtraDepth->setEnabled(false);
        txtExtraDepth->hide();
        if (gCuttingData)
            gCuttingData->SetExtraDepth(GetMetricValue(txtExtraDepth, 25.4));
        txtExtraDepth->setText(QStringLiteral("0"));
        txtExtraDepthUnit->setText(QString());
        txtNumPasses_Change();
    }
}

void frmKZWizard::txtZeroCut_Change()
{
    DoEvents();
    NormalizeNumberInput(txtZeroCut, false);
    double z = GetMetricValue(txtZeroCut, 25.4);
    // A negative super-finish pass would cut backwards.
    if (z < 0)
        z = 0;
    // Nor is a depth taken that its box cannot show.
    if (z > 0 && z < kSmallestLengthMm
        && RefuseTypedNumber(txtZeroCut, kSmallestLengthMm / DisplayLengthFactor(), HUGE_VAL, LabelText(1099),
                             GetUnitCaption(), true))
        return;
    // Without a thread (profile height not set or 0) there is nothing to compare with.
    double profile = 0;
    const bool hasProfile = gThreadData && TryNumber(gThreadData->ProfileHeight(), profile) && profile > 0;
    if (hasProfile && z >= profile) {
        MsgBox(GetLangText(1100), vb::vbExclamation);
        // Emptying the box runs this handler once more for the empty text, so the outer run stops
        // here and must not store the refused depth afterwards.
        txtZeroCut->setText(QString());
        return;
    }
    if (gCuttingData)
        gCuttingData->SetZeroCut(z);
    txtZeroCutUnit->setText(GetUnitCaption()); // as the unit boxes of the other inputs
    txtNumPasses_Change();
}

void frmKZWizard::txtExtraDepth_Change()
{
    DoEvents();
    NormalizeNumberInput(txtExtraDepth, false);
    if (RefuseTypedLength(txtExtraDepth, LargestExtraDepth(), LabelText(2029)))
        return;
    const double e = GetMetricValue(txtExtraDepth, 25.4);
    txtExtraDepthUnit->setText(GetUnitCaption()); // as the unit boxes of the other inputs
    double profile = 0;
    // Without a profile height there is no total depth to show; the box keeps its text.
    if (gThreadData && TryNumber(gThreadData->ProfileHeight(), profile)) {
        // Example: a profile height of 1.2 mm and an extra depth of 0.3 mm give 1.5 mm, shown as
        // 0.05906 when the display unit is inches.
        double total = profile + e;
        if (gUnitIsInch == 1)
            total /= 25.4;
        m_TotalDepthTyped = false; // a new extra depth gives the total depth again
        SetTotalDepthText(CStr(total));
        SetTotalDepthText(Format(TextNumber(txtTotalDepth->text()), QStringLiteral("##.#####")));
    }
    if (gCuttingData)
        gCuttingData->SetExtraDepth(e);
    // Writing the total depth above has already run this calculation, but with the extra depth
    // stored before. It has to run again now that the new value is in the cutting data.
    txtNumPasses_Change();
}

// The flag tells txtTotalDepth_Change that the step wrote this text, so it is not taken for a
// depth typed by the user. The handler still runs and recalculates. The earlier flag value is
// restored for nested calls.
void frmKZWizard::SetTotalDepthText(const QString& text)
{
    const bool writing = m_WritingTotalDepth;
    m_WritingTotalDepth = true;
    txtTotalDepth->setText(text);
    m_WritingTotalDepth = writing;
}

void frmKZWizard::txtTotalDepth_Change()
{
    // Only a depth the user typed replaces the profile height and the extra depth; one the step
    // wrote for an earlier thread must not reach a later one.
    if (!m_WritingTotalDepth)
        m_TotalDepthTyped = !VbTrim(txtTotalDepth->text()).isEmpty();
    DoEvents();
    NormalizeNumberInput(txtTotalDepth, false);
    // The extra depth as its box holds it: the box writes the total before it stores itself.
    const double extra = CheckedText(txtExtraDepth).isEmpty() ? 0.0 : GetMetricValue(txtExtraDepth, 25.4);
    if (RefuseTypedLength(txtTotalDepth, LargestTotalDepth(extra), LabelText(1113)))
        return;
    txtNumPasses_Change();
}

// Puts the inputs back without running their handlers: an untick would otherwise take a pass off
// the count, and each cleared box would rebuild the table. What the handlers would have done, such
// as hiding the boxes and clearing the extra depth, is therefore done by hand here.
void frmKZWizard::ResetPassesInputs()
{
    for (QCheckBox* box : {chkZeroCut, chkExtraDepth}) {
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    for (QLineEdit* box : {txtZeroCut, txtExtraDepth, txtZeroCutUnit, txtExtraDepthUnit}) {
        const QSignalBlocker block(box);
        box->clear();
    }
    txtZeroCut->hide();
    txtExtraDepth->hide();
    imgSupFinish->hide();
    {
        const QSignalBlocker block(txtTotalDepth);
        txtTotalDepth->clear();
    }
    m_TotalDepthTyped = false;
    if (gCuttingData)
        gCuttingData->SetExtraDepth(0.0);
}

// Milder than ResetPassesInputs: the ticks, the pass count and the super-finish depth stay, while
// the extra depth goes to 0. A total depth is cleared only if the user typed it; one the step
// wrote is refreshed by the next txtNumPasses_Change. Nothing is recalculated here.
void frmKZWizard::ForgetPassesDepths()
{
    if (gCuttingData)
        gCuttingData->SetExtraDepth(0.0);
    if (!txtExtraDepth->text().isEmpty()) {
        const QSignalBlocker block(txtExtraDepth);
        SetLengthText(txtExtraDepth, 0.0, QStringLiteral("0"));
    }
    if (m_TotalDepthTyped) {
        const QSignalBlocker block(txtTotalDepth);
        txtTotalDepth->clear();
        m_TotalDepthTyped = false;
    }
}

void frmKZWizard::UpDownPasses_Change()
{
    // Text and arrows update each other: the new text runs txtNumPasses_Change, which sets the
    // arrows' value again. This comes to rest because a line edit does not report a text it
    // already has.
    txtNumPasses->setText(QString::number(UpDownPasses->Value()));
}

void frmKZWizard::ShowTotalDepth()
{
    txtTotalDepth->setVisible(gExtendedMode);
    lblTotalDepth->setVisible(gExtendedMode);
}

// ------------------------------------------------------------------------------------------
// Pass depths and passes table (step 8)

void frmKZWizard::EnablePassesInputs(bool enabled)
{
    // For a multi-tooth insert the pass count and the super-finish inputs are left as they are,
    // because optTrivanePass_Click decides about them.
    const bool multi = MultiToothInsert();
    if (!multi) {
        txtNumPasses->setEnabled(enabled);
        UpDownPasses->setEnabled(enabled);
    }
    optModVolume->setEnabled(enabled);
    optConstVolume->setEnabled(enabled);
    optConstDepth->setEnabled(enabled);
    if (!multi)
        chkZeroCut->setEnabled(enabled);
    // Emptying a box that held text runs its handler, which leads back through txtNumPasses_Change
    // to this method while the profile height is undefined. The nested run finds the box empty
    // already, raises nothing more and returns.
    if (!enabled) {
        txtZeroCut->setText(QString());
        SetTotalDepthText(QString());
        m_TotalDepthTyped = false;
        txtExtraDepth->setText(QString());
    }
    if (!multi)
        txtZeroCut->setEnabled(enabled);
    txtTotalDepth->setEnabled(enabled);
}

// The centre of the passes step: the input handlers end here. It reads the present inputs,
// calculates the depths, builds the table with axial shifts and diameters, and then updates the
// grid, the cutting data and the machining time. It writes to controls that can call it again, so
// the writes below are blocked or settle by themselves.
void frmKZWizard::txtNumPasses_Change()
{
    if (!gThreadData || !gCuttingData || !gAppData)
        return;
    // Without a profile height there is nothing to divide into passes: the grid is emptied and the
    // inputs are locked.
    if (VariantText(gThreadData->ProfileHeight()) == gTextUndefined) {
        gridPasses->SetRows(0);
        gridPasses->SetCols(0);
        EnablePassesInputs(false);
        return;
    }
    DoEvents();
    NormalizeNumberInput(txtNumPasses, true);

    int32_t N = 0;
    {
        double v = 0;
        if (TryCDbl(VbTrim(txtNumPasses->text()), v)) {
            try {
                N = CInt(v);
            } catch (const VbError&) {
                N = 0;
            }
        }
    }
    // An empty, unreadable or too large count ends up as 0 and stops here, so the last valid table
    // stays in view while the user is typing.
    if (N < 1)
        return;
    // The upper end follows the count and stays one above it, so the up arrow can add a pass each
    // time. It is set first so that N lies within the range when it becomes the value.
    UpDownPasses->SetMax(N + 1);
    UpDownPasses->SetValue(N);
    // The table's numbers, the grid and the tree's detail rows are written in one burst.
    const NumberSeparatorsHold separators;

    const int16_t decimals = gUnitIsInch == 1 ? 4 : 3;
    // A typed total depth, else the profile height of this thread and the extra depth, shown in
    // the total-depth box whenever it shows one.
    double totalDepth = 0;
    if (m_TotalDepthTyped) {
        // 0 tells CalculatePassDepths to use the thread's own height. That is also the result
        // while the typed depth is still waiting for its check.
        totalDepth = IsCheckPending(txtTotalDepth) ? 0.0 : GetMetricValue(txtTotalDepth, 25.4);
    } else {
        double profile = 0;
        const double extra = NumberOr0(gCuttingData->ExtraDepth());
        if (TryNumber(gThreadData->ProfileHeight(), profile) && extra != 0)
            totalDepth = profile + extra;
        if (!txtTotalDepth->text().isEmpty()) {
            // Blocked, because a refresh by the step must neither count as a typed depth nor start
            // this method again from within itself.
            const QSignalBlocker block(txtTotalDepth);
            const double shown = totalDepth > 0 ? totalDepth : profile;
            txtTotalDepth->setText(Format(gUnitIsInch == 1 ? shown / 25.4 : shown, QStringLiteral("##.#####")));
        }
    }
    const bool superFinish = chkZeroCut->checkState() != Qt::Unchecked;

    std::vector<double> depths;
    // N comes back as the number of depths found, which can differ from the count typed, for
    // example when the catalogue supplies them. With super-finish on and a single pass it comes
    // back as 0, and the table stays unchanged.
    CalculatePassDepths(depths, N, superFinish, gCuttingData->ZeroCut(), totalDepth);
    if (N <= 0)
        return;

    // Start diameter by feed direction, thread type and taper.
    const QString method = gWorkMethod ? gWorkMethod->Method() : QString();
    const QString ei = gAppData->ei();
    const bool tapered = TaperedStandard();
    const double e = NumberOr0(gCuttingData->ExtraDepth());
    QVariant startDiameter;
    int sign = 0; // -1: the diameter shrinks with depth (external), +1: it grows (internal)
    if (method == gTextChuckToTail || method == gTextTailToChuck) {
        const bool chuckToTail = method == gTextChuckToTail;
        if (ei == QStringLiteral("E")) {
            sign = -1;
            startDiameter = tapered ? (chuckToTail ? gThreadData->MajorDiameterLarge() : gThreadData->MajorDiameterSmall())
                                    : gThreadData->NominalDiameter();
        } else if (ei == QStringLiteral("I")) {
            sign = +1;
            startDiameter = tapered ? (chuckToTail ? gThreadData->MinorDiameterSmall() : gThreadData->MinorDiameterLarge())
                                    : gThreadData->MinorDiameter();
        }
    }
    double D0 = 0;
    const bool hasStart = sign != 0 && TryNumber(startDiameter, D0);

    // Seven columns by N rows, column index first: 0, 3 and 5 hold the labels P, Z and D; 1 the
    // depth, 2 the accumulated depth, 4 the axial shift and 6 the diameter. FillPassesGrid picks
    // its columns by these positions.
    PassesTable table(7, N);
    // Axial shifts are worked out from the depths as the millimetre table shows them, in either
    // display unit: an inch table shows the same shifts, not ones worked out from its own rounding.
    std::vector<double> depthShown(static_cast<size_t>(N), 0.0), accShown(static_cast<size_t>(N), 0.0);
    const bool millimetres = gUnitIsInch == 0; // the table shows the numbers the shifts start from
    double acc = 0;
    double D = 0;
    for (int i = 0; i < N; ++i) {
        const size_t at = static_cast<size_t>(i);
        table(0, i) = PassLabel(i + 1, u'P');
        table(3, i) = PassLabel(i + 1, u'Z');
        table(5, i) = PassLabel(i + 1, u'D');
        table(4, i) = QStringLiteral("0");
        // If no depths could be calculated, the rows are still built, with an empty depth cell and
        // an accumulated depth of 0.
        const bool hasDepth = i < static_cast<int>(depths.size());
        const double depth = hasDepth ? depths[at] : 0.0;
        if (hasDepth) {
            // The sum is built from the unrounded depths, so the rounding of single rows does not
            // add up. The last digit of a shown sum can therefore differ from the sum of the shown
            // depths.
            acc += depth;
            if (millimetres)
                table(1, i) = FormatFixed(depth, decimals, depthShown[at]);
            else
                depthShown[at] = FixedShownNumber(depth, 3);
        }
        if (hasStart)
            D = D0 + sign * 2 * acc - sign * 2 * e;
        if (millimetres) {
            table(2, i) = FormatFixed(acc, decimals, accShown[at]);
            table(6, i) = FormatFixed(D, decimals);
        } else {
            accShown[at] = FixedShownNumber(acc, 3);
            if (hasDepth)
                table(1, i) = FormatFixed(depth / 25.4, decimals);
            table(2, i) = FormatFixed(acc / 25.4, decimals);
            table(6, i) = FormatFixed(D / 25.4, decimals);
        }
    }

    std::vector<double> zShown(static_cast<size_t>(N), 0.0);
    const double toRad = kPi / 180;
    const double tanL = gStandardFlankAngle1 > 0 ? std::tan(gStandardFlankAngle1 * toRad) : 0.0;
    const double tanR = gStandardFlankAngle2 > 0 ? std::tan(gStandardFlankAngle2 * toRad) : 0.0;
    auto A = [&](int i) { return accShown[static_cast<size_t>(i)]; };
    auto d = [&](int i) { return depthShown[static_cast<size_t>(i)]; };
    auto Z = [&](int i) { return zShown[static_cast<size_t>(i)]; };
    // Writes the cell and also keeps the shift as shown in millimetres, because the alternate
    // flank method builds each shift on the neighbouring one. For inches the shift is first
    // rounded to 3 decimals in millimetres and then converted.
    auto setZ = [&](int i, double z) {
        double& shown = zShown[static_cast<size_t>(i)];
        if (gUnitIsInch == 1) {
            shown = FixedShownNumber(z, 3);
            table(4, i) = FormatFixed(shown / 25.4, decimals);
        } else {
            table(4, i) = FormatFixed(z, decimals, shown);
        }
    };
    const bool chuckToTail = method == gTextChuckToTail;
    const bool tailToChuck = method == gTextTailToChuck;
    // Worked out backwards from the last pass, which sits at 0, changing flanks at each step.
    // Example with 30 degree flanks, three passes and depths 0.4, 0.3 and 0.2: pass 2 gets 0 - 0.2
    // * 0.577 = -0.115 and pass 1 gets -0.115 + 0.3 * 0.577 = 0.058.
    if (gInfeedMethodName == QStringLiteral("Alternate Flank") && (chuckToTail || tailToChuck)) {
        setZ(N - 1, 0);
        // Replaces the formatted zero by a plain "0", the text that unshifted passes have as well.
        table(4, N - 1) = QStringLiteral("0");
        const double tan1 = std::tan(gStandardFlankAngle1 * toRad);
        const double tan2 = std::tan(gStandardFlankAngle2 * toRad);
        for (int i = N - 2, step = 0; i >= 0; --i, ++step) {
            if (step % 2 == 0)
                setZ(i, Z(i + 1) - d(i + 1) * tan2);
            else
                setZ(i, Z(i + 1) + d(i + 1) * tan1);
        }
    } else if (gInfeedMethodName == QStringLiteral("Flank") && chuckToTail) {
        // The shift grows with the accumulated depth, so the tool follows one flank: 1 mm deep at
        // 30 degrees gives 0.577 mm. From tail to chuck the other flank angle is used and the sign
        // turns. Radial infeed matches no branch and keeps the "0" set above.
        for (int i = 0; i < N; ++i)
            setZ(i, A(i) * tanL);
    } else if (gInfeedMethodName == QStringLiteral("Flank") && tailToChuck) {
        for (int i = 0; i < N; ++i)
            setZ(i, -A(i) * tanR);
    } else if (gInfeedMethodName == QStringLiteral("Modified Flank") && chuckToTail) {
        // The modified angle is taken off the flank angle, so the shift is a little smaller than
        // with plain flank infeed: 30 - 3 = 27 degrees gives 0.510 mm at 1 mm of depth, against
        // 0.577.
        const double t = std::tan((gStandardFlankAngle1 - gModifiedFlankAngle) * toRad);
        for (int i = 0; i < N; ++i)
            setZ(i, A(i) * t);
    } else if (gInfeedMethodName == QStringLiteral("Modified Flank") && tailToChuck) {
        const double t = std::tan((gStandardFlankAngle2 - gModifiedFlankAngle) * toRad);
        for (int i = 0; i < N; ++i)
            setZ(i, -A(i) * t);
    }

    FillPassesGrid(table, acc);
    const QVariant pair = MakeValueWithDetails(N, table);
    gCuttingData->SetNumberPasses(pair);
    gAccumulatedDetails = true;
    gCuttingData->SetNumberAcc(pair);
    // Must come after the pass count is stored, because the time is worked out from the number in
    // the cutting data and not from N.
    UpdateMachiningTime();
}

void frmKZWizard::CalculatePassDepths(std::vector<double>& depths, int32_t& N, bool superFinish, double zeroCut,
                                      double totalDepth)
{
    if (superFinish) {
        // One pass is set aside for finishing: a count of 7 leaves 6 to share out the depth, and
        // the seventh is appended at the end of this method. If nothing is left for the regular
        // passes, N returns as 0.
        N = N - 1;
        if (N == 0)
            return;
    }
    if (N < 0 || !gThreadData || !gAppData || !gCalculator)
        return;
    // The regular passes stop short of the full height by the finishing depth: 1.2 mm with a
    // finishing depth of 0.05 leaves 1.15 mm to share out. hMulti is the same for multi-tooth
    // inserts, from their own thread height; a given total depth replaces both heights.
    double hMulti = gThreadData->TrivaneThreadHeight() - zeroCut;
    double h = NumberOr0(gThreadData->ProfileHeight()) - zeroCut;
    if (totalDepth > 0) {
        h = totalDepth - zeroCut;
        hMulti = h;
    }
    if (h < 0)
        return;

    const QString insert = InsertCode();
    // For a partial profile insert the height is calculated from the standard, the pitch and the
    // insert's own radius instead of being taken from the thread's profile height.
    if (IsPartialProfileInsert(insert)) {
        h = gCalculator->CalculatePartialProfileHeight(
            gAppData->ExternalInternal(), StandardKey(), NumberOr0(gThreadData->NominalDiameter()),
            VariantText(gAppData->pitch()), gAppData->PitchUnit(), ReadProfileRadius(insert));
    }

    double majorDia = NumberOr0(gAppData->NominalDiameter());
    const int32_t n = N;
    try {
        if (MultiToothInsert()) {
            if (optConstVolume->isChecked()) {
                gCalculator->CalculateDepthsConstVolume(n, majorDia, hMulti, depths);
            } else if (optModVolume->isChecked()) {
                gCalculator->CalculateDepthsModifiedVolume(n, majorDia, hMulti, depths);
            } else if (optTrivanePass->isChecked()) {
                double height = 0;
                // The depths come ready from the catalogue, so n is not used. The height read with
                // them is stored in the thread data, where the next run of this method picks it up
                // for hMulti.
                if (ReadDepthsMulti(depths, insert, height))
                    gThreadData->SetTrivaneThreadHeight(height);
            } else {
                gCalculator->CalculateDepthsConstDepth(n, hMulti, depths);
            }
        } else if (optConstVolume->isChecked()) {
            gCalculator->CalculateDepthsConstVolume(n, majorDia, h, depths);
        } else if (optModVolume->isChecked()) {
            gCalculator->CalculateDepthsModifiedVolume(n, majorDia, h, depths);
        } else {
            gCalculator->CalculateDepthsConstDepth(n, h, depths);
        }
    } catch (const std::exception&) {
        // A calculation that broke off may have left some depths behind; they are dropped so that
        // no incomplete sequence reaches the table.
        depths.clear();
    }
    if (depths.empty())
        return;
    if (superFinish)
        depths.push_back(gCuttingData ? gCuttingData->ZeroCut() : zeroCut);
    // Set from the depths themselves, the finishing pass included, because the caller sizes its
    // table by N and reads one depth per row.
    N = static_cast<int32_t>(depths.size());
}

// ------------------------------------------------------------------------------------------
// Passes grid

void frmKZWizard::FillPassesGrid(const DetailTable& passesTable, double totalDepth)
{
    const int N = passesTable.RowCount();
    // Seven columns are required because the grid below reads as far as table column 6.
    if (N == 0 || passesTable.ColumnCount() < 7)
        return;
    const QString unit = GetUnitCaption();
    gridPasses->SetCols(5);
    gridPasses->SetRows(N + 1);
    gridPasses->SetFixedCols(0);
    gridPasses->SetFixedRows(1);
    gridPasses->SetTextMatrix(0, 0, GetLangText(1224));
    gridPasses->SetTextMatrix(0, 1, GetLangText(1222) + QStringLiteral(", ") + unit);
    gridPasses->SetTextMatrix(0, 2, GetLangText(1223) + QStringLiteral(", ") + unit);
    gridPasses->SetTextMatrix(0, 3, GetLangText(2028) + QStringLiteral(", ") + unit);
    gridPasses->SetTextMatrix(0, 4, QStringLiteral("D, ") + unit);
    // Maps grid columns to table columns and leaves out the label columns 3 and 5: grid column 3
    // shows the axial shift from table column 4. Grid rows start at 1 below the header and table
    // rows at 0, hence the r - 1.
    static constexpr int kShown[5] = {0, 1, 2, 4, 6};
    const auto cellText = [&](int r, int c) { return passesTable(kShown[c], r - 1); };
    gridPasses->SetTextMatrixBlock(1, 0, N, 5, cellText);
    AutoFitGridColumns(gridPasses, cellText);

    const int16_t decimals = gUnitIsInch == 1 ? 4 : 3;
    // The one-row total grid is lined up with the passes grid and takes over its column widths, so
    // it has to follow the fitting of the columns above. The total then stands under the depths it
    // belongs to.
    gridPassesTotal->move(gridPasses->x(), gridPassesTotal->y());
    for (int c = 0; c < 4 && c < gridPassesTotal->Cols(); ++c)
        gridPassesTotal->SetColWidth(c, gridPasses->ColWidth(c));
    gridPassesTotal->SetTextMatrix(0, 0, GetLangText(1203));
    gridPassesTotal->SetTextMatrix(0, 2, unit);
    gridPassesTotal->SetTextMatrix(0, 1, Format(gUnitIsInch != 0 ? totalDepth / 25.4 : totalDepth,
                                                GetNumberFormat(decimals)));
}

// ------------------------------------------------------------------------------------------
// Insert profile lookups

bool frmKZWizard::IsPartialProfileInsert(const QString& insertCode)
{
    RecordsetPtr rs;
    try {
        ExecuteStoredQuery(QStringLiteral("IsInsertPartial"), rs,
                           {{QStringLiteral("insertOC"), ado::adBSTR, VbTrim(insertCode)}});
    } catch (const DbError&) {
        return false;
    }
    if (!rs || rs->EOF_() || rs->Fields(0).isNull())
        return false;
    return rs->Fields(0).toBool();
}

// Gives 0 when the radius is missing or is no number, and the partial profile height is then
// calculated with a radius of 0.
double frmKZWizard::ReadProfileRadius(const QString& insertCode)
{
    RecordsetPtr rs;
    try {
        ExecuteStoredQuery(QStringLiteral("GetProfileRadius"), rs,
                           {{QStringLiteral("insertOC"), ado::adBSTR, VbTrim(insertCode)}});
    } catch (const DbError&) {
        return 0;
    }
    if (!rs || rs->EOF_() || rs->Fields(0).isNull())
        return 0;
    double radius = 0;
    return TryNumber(rs->Fields(0), radius) ? radius : 0.0;
}
