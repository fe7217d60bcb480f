// Step 5 of the wizard: the tool search. Runs the candidate queries in their fixed order, checks
// every candidate (wizard/ToolSearch.h), writes the accepted combinations into the scratch table
// ResultTable and binds the result to the tools grid.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/ToolLookups.h"
#include "catalogue/modDatabase.h"
#include "model/ModelTypes.h"
#include "model/clsAppData.h"
#include "model/clsThreadData.h"
#include "model/clsWorkMethod.h"
#include "platform/Events.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "wizard/ToolSearch.h"
#include "wizard/frmKZWizard.h"
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QHash>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

namespace {

// FindTools drives one search from start to end: it puts per-search helpers on its stack, empties
// the result table inside a transaction, calls the Run methods one after another and reads the
// table back once the transaction is settled. Each Run method chooses a stored query and its
// parameters and passes a non-empty recordset to AddCandidateTools, which tests it row by row,
// writes the accepted rows and raises the category counters. FindTools then uses those counters to
// set up the filter options. Helpers deeper down reach the running search through static pointers
// that are valid only while those stack objects live, so the objects must exist before the first
// step that uses them. Errors are noted rather than passed up, and a noted failure discards the
// whole result.
const QString kQueryExternal = QStringLiteral("qsGetTools_External");
const QString kQueryInternal = QStringLiteral("qsGetTools_Internal");
const QString kSpecialCases = QStringLiteral("qsGetTools_SpecialCases");

// A failure of the running search's catalogue access (kept by the search's CatalogueFailures,
// which also receives the failures of queries that cannot run and of the scratch table's
// commands): the search's answer is lost and the user is told once when the search ends.
void noteSearchError(const std::exception& e)
{
    // Between searches there is no collector to hold the message, so it is shown at once.
    if (CatalogueFailures* failures = CatalogueFailures::Active())
        failures->Note(QString::fromUtf8(e.what()));
    else
        MsgBox(QString::fromUtf8(e.what()), vb::vbCritical, kProductName);
}
bool searchFailed()
{
    // With no collector active this is false, so code that asks it also runs outside a search.
    const CatalogueFailures* failures = CatalogueFailures::Active();
    return failures && failures->Failed();
}

// Runs one step of the search. After a failure the rest is not run: the answer is lost anyway,
// and a catalogue that makes every query wait out another program's lock would make the user
// wait once per query.
template <class F>
void guarded(F&& step)
{
    if (searchFailed())
        return;
    try {
        step();
    } catch (const std::exception& e) {
        noteSearchError(e);
    }
}

// Expects the code as FindTools maps it: BSP and BSW have become "W" by then and pass, while the
// unmapped codes would not.
bool isProfileStandard(const QString& std)
{
    return std == QStringLiteral("UN") || std == QStringLiteral("ISO") || std == QStringLiteral("W");
}
using Col = CandidateColumn;

// Meaningful only after isProfileStandard has accepted the code: "W" gives "55", and everything
// else, not just UN and ISO, gives "60".
QString profileCode(const QString& std) { return std == QStringLiteral("W") ? QStringLiteral("55") : QStringLiteral("60"); }

QString toolingUnit() { return gToolingIsInch == 1 ? gUnitInch : gUnitMetric; }

// A dimension that is not set or cannot be read becomes 0 instead of ending the run, so callers
// cannot tell a missing value from a real zero.
double numberOrZero(const QVariant& v)
{
    try {
        return VariantToDouble(ZeroWhenNotSet(v, true));
    } catch (const std::exception&) {
        return 0;
    }
}

// The "External" or "Internal" name of a query, "" when the thread type is not set.
QString sideQuery(const QString& external, const QString& internal)
{
    const QString ei = gAppData->ExternalInternal();
    if (ei == gTextExternal)
        return external;
    if (ei == gTextInternal)
        return internal;
    return QString();
}

std::vector<ParameterSpec> toolsParams(const QString& std, int16_t qpx)
{
    // The pitch travels as text, while qpx is widened to int to go with adInteger. The
    // special-case runs append a fifth parameter to these four.
    return {{QStringLiteral("std"), ado::adBSTR, std},
            {QStringLiteral("pitchPar"), ado::adBSTR, VariantText(gAppData->pitch())},
            {QStringLiteral("unit"), ado::adBSTR, toolingUnit()},
            {QStringLiteral("qpxPar"), ado::adInteger, int(qpx)}};
}
std::vector<ParameterSpec> partialParams(const QString& std)
{
    return {{QStringLiteral("unit"), ado::adBSTR, toolingUnit()}, {QStringLiteral("std"), ado::adBSTR, profileCode(std)}};
}

// Clears an option button as the original could (Qt keeps an exclusive option checked); raises
// nothing.
void clearOption(QRadioButton* option)
{
    if (!option->isChecked())
        return;
    // Silences the option's own signals until the function returns, so handlers connected to it do
    // not take the clearing for a user's choice.
    const QSignalBlocker block(option);
    QButtonGroup* group = option->group();
    // Exclusivity can come from the button group and from the button itself, and either one makes
    // Qt refuse to uncheck the checked button. Both are lifted around setChecked(false) and then
    // put back as they were found.
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = option->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

// Whether an insert is a partial-profile one, asked for every accepted combination: answered
// once per insert and search (the search writes nothing but its scratch table). Set while a
// search runs.
QHash<QString, bool>*& partialInsertsOfSearch()
{
    static QHash<QString, bool>* answers = nullptr;
    return answers;
}
// Publishes its hash for exactly its own lifetime. Two instances must not overlap, because the
// destructor sets the pointer to null rather than back to an earlier hash.
struct SearchAnswers {
    SearchAnswers() { partialInsertsOfSearch() = &partialInserts; }
    ~SearchAnswers() { partialInsertsOfSearch() = nullptr; }
    QHash<QString, bool> partialInserts;
};

// Holds the replaceable time source of the refreshes. It starts empty, and an empty function
// selects the built-in timer in searchFrameNow.
std::function<qint64()>& searchFrameClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 searchFrameNow()
{
    if (const auto& clock = searchFrameClock())
        return clock();
    // Starts on the first call, so the values are milliseconds since then and only differences
    // between them mean anything. Changing the clock during a search would mix two time bases.
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

// The search's refreshes: the progress value and the window system's events, let through at most
// once a frame. Painting the window costs more than a quick search itself, and what changes for
// less than a frame is not seen: a search shorter than a frame paints nothing until it ends.
class FrameRefresh {
public:
    // Time counts from construction, so nothing is painted in the first 16 ms. Built at 1000, a
    // refresh at 1010 is dropped (10 < 16) and one at 1016 goes through.
    explicit FrameRefresh(QProgressBar* bar) : bar_(bar), shownAt_(searchFrameNow()) { ofSearch() = this; }
    ~FrameRefresh() { ofSearch() = nullptr; }
    // The static pointer holds the address of one object; a copy's destructor would clear it while
    // the original was still in use.
    FrameRefresh(const FrameRefresh&) = delete;
    FrameRefresh& operator=(const FrameRefresh&) = delete;

    // The refreshes of the search now running; none between searches.
    static FrameRefresh*& ofSearch()
    {
        static FrameRefresh* running = nullptr;
        return running;
    }

    void progress(int value)
    {
        // The value is kept even when the refresh is dropped, so the next one let through shows
        // the latest progress rather than a stale step.
        value_ = value;
        refresh();
    }

    void refresh()
    {
        if (searchFrameNow() - shownAt_ < kFrameMs)
            return;
        // Until progress() has been called the value is -1, and a refresh handles events without
        // touching the bar.
        if (value_ >= 0)
            bar_->setValue(value_);
        // Handling events can call back into the form, even into FindTools, which is why that
        // method tests m_ToolSearchRunning first.
        DoEvents();
        // The frame counts from the end of the events: a slow paint does not let the next one in
        // at once.
        shownAt_ = searchFrameNow();
    }

    static constexpr qint64 kFrameMs = 16;

private:
    // Not owned; the bar must outlive this object.
    QProgressBar* bar_;
    qint64 shownAt_;
    int value_ = -1;
};

// Keeps m_ToolSearchRunning set for one search.
struct SearchFlag {
    // Refers to the form's own member, so every way out of the search, early return or exception,
    // lowers the flag.
    explicit SearchFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~SearchFlag() { flag_ = false; }
    bool& flag_;
};

} // namespace

// --- Search driver -----------------------------------------------------------------------------

void frmKZWizard::FindTools()
{
    // A search is running (an event processed during its refreshes asked for another).
    if (m_ToolSearchRunning)
        return;
    // Locals are destroyed in reverse order, so the flag is lowered last, after the frame, the
    // failures and the cached answers are gone.
    SearchFlag running(m_ToolSearchRunning);
    SearchAnswers answers;
    CatalogueFailures failures;
    // Drops a selection left waiting by an earlier search, so that it is not replayed against the
    // new rows.
    m_ToolSelectionPending = false;

    lblCombinations->setText(QString());
    cmdNext->setEnabled(true);
    // This mapped code only chooses queries and their parameters. AddCandidateTools reads the
    // standard from gAppData again and so still sees BSP or BSW in its own checks.
    QString std = gAppData ? VariantText(gAppData->Standard()) : QString();
    if (std == QStringLiteral("BSP") || std == QStringLiteral("BSW"))
        std = QStringLiteral("W");

    // Must exist before ShowToolStepControls: that call ends in RefreshWindow, which would handle
    // events immediately if no frame were registered.
    FrameRefresh frame(ProgressBar1);
    ShowToolStepControls(false);
    PlaceWaitLabel();
    lblShape->setText(gTextFindingTools);
    frame.refresh();

    gridTools->SetFixedRows(0);
    SetScreenMousePointer(MousePointer::Hourglass);
    // Every write of the search in one transaction: the table is replaced as a whole. The
    // commands note their own failures.
    OpenDatabase();
    const bool transaction = BeginTransaction();
    // Without an emptied table the old rows would show as this search's result.
    const bool cleared = transaction && ClearResultTable();
    // TallyResultCategories only increments, so the counters have to start at zero for each
    // search.
    m_CountQPX = m_CountCobalo = m_CountZelto = m_CountQ9 = m_CountTrivane = 0;
    m_CountCoolant = m_CountPartial = m_CountFull = 0;

    // The bar's height is subtracted from y and so cancels out at its lower edge, which lies 380
    // twips (about 25 pixels at 96 dpi) below the sum of the grid's height and the insert
    // picture's bottom.
    ProgressBar1->setGeometry(TwipsToPixels(130),
                              gridTools->height() + imgInsert->y() + imgInsert->height() - ProgressBar1->height() +
                                  TwipsToPixels(380),
                              imgInsert->width() - TwipsToPixels(20), ProgressBar1->height());
    auto progress = [&frame](int value) { frame.progress(value); };
    // Set directly because progress() may hold the value back for a frame, and the bar would then
    // appear with the value of the last search.
    ProgressBar1->setValue(10);
    ProgressBar1->show();
    progress(10);

    if (cleared) {
        guarded([&] { RunToolsQuery(std, 0); });
        progress(20);
        // Passes "API" whatever the chosen standard is; the other runs pass the mapped code.
        guarded([&] { RunAPI58Query(QStringLiteral("API"), 0); });
        progress(20);
        guarded([&] { RunToolsQuery(std, 1); });
        // Outside extended mode every candidate run drops the hidden-line family (QPX 11): its
        // own run would find nothing to offer.
        if (gExtendedMode)
            guarded([&] { RunToolsQuery(std, 11); });
        progress(30);
        guarded([&] { RunToolsQuery(std, 2); });
        progress(35);
        for (int16_t qpx : {3, 10, 9, 4})
            guarded([&] { RunToolsQuery(std, qpx); });
        progress(40);
        guarded([&] { RunPartialQuery(std); });
        progress(30);
        guarded([&] { RunEIQuery(std, 0); });
        progress(40);
        guarded([&] { RunEIQuery(std, 1); });
        progress(50);
        guarded([&] { RunEIQuery(std, 2); });
        progress(60);
        guarded([&] { RunEIPartialQuery(std); });
        progress(65);
        guarded([&] { RunSpecialCasesQuery(kSpecialCases, std, 0); });
        progress(70);
        guarded([&] { RunSpecialCasesQuery(kSpecialCases, std, 1); });
        progress(75);
        guarded([&] { RunSpecialCasesQuery(kSpecialCases, std, 2); });
        guarded([&] { RunSpecialCasesQuery(kSpecialCases, std, 3); });
        frame.refresh();
        guarded([&] { RunSpecialCasesStdQuery(std, 0); });
        progress(100);

        // These stored actions work after the last candidate run but before the commit, so their
        // changes stand or fall with the inserted rows. They run in the listed order, each guarded
        // separately, and a failure skips those after it.
        const char* actions[] = {"qryFixUpdateInsertQ9_02_1", "qryFixRemoveBadQ9_02", "qryFixRemoveBadQ9_04",
                                 "qryFixRemoveBadQ9_05",      "qryFixRemoveBadQ9_06", "qryFixRemoveBadQ9_07",
                                 "qryFixRemoveBadQ9_08"};
        for (const char* action : actions) {
            guarded([&] { ExecuteStoredAction(QString::fromLatin1(action)); });
            if (QLatin1String(action).endsWith(QLatin1String("_07")) || QLatin1String(action).endsWith(QLatin1String("_08")))
                frame.refresh();
        }
    }
    // Rolled back, the table holds the previous search's rows: none of them is shown.
    if (transaction && (failures.Failed() || !CommitTransaction()))
        RollbackTransaction();

    // An empty recordset stands in when the results are not opened, so the tests below need no
    // null check.
    RecordsetPtr rs = std::make_shared<Recordset>();
    // Opening the results can itself note a failure, which is why Failed() is asked again after
    // this call.
    if (!failures.Failed())
        OpenSearchResults(rs);
    if (rs->EOF_() || rs->RecordCount() == 0)
        SetScreenMousePointer(MousePointer::Default);

    if (failures.Failed() || rs->RecordCount() < 1) {
        // A search that could not run is no answer: not the "no tools" notice, no earlier result.
        if (failures.Failed()) {
            m_ToolResults = std::make_shared<Recordset>();
            gridTools->Clear();
        }
        ShowToolStepControls(false);
        if (failures.Failed()) {
            lblShape->setText(GetLangText(3203));
            imgTailorMade->hide();
        } else {
            ShowNoToolsNotice();
        }
        // ShowToolStepControls(false) has just disabled this button, so enabling it has to come
        // after that call.
        cmdPreviews->setEnabled(true);
        cmdNext->setEnabled(false);
        ProgressBar1->hide();
        SetScreenMousePointer(MousePointer::Default);
        // Reports last, when the labels, buttons and mouse pointer already show the final state
        // behind the message.
        failures.Report();
        return;
    }

    // Two rows come first, so that fixing one as the header still leaves an ordinary row.
    gridTools->SetRows(2);
    gridTools->SetFixedRows(1);
    m_ToolsGridReady = false;
    // The result, then each event of the filters' set-up, binds the grid over the one before: the
    // grid is bound once, as the last of them leaves it, when the deferral ends.
    std::optional<ToolsGridDeferral> deferral;
    if (m_DeferSearchToolsGrid)
        deferral.emplace(this);
    ShowToolRows(rs, false);
    const int16_t M = int16_t(rs->RecordCount());
    m_ToolResults = rs->Clone();
    FillHolderFamilies();

    // Columns past the fourth keep a width of 0. The loop is bounded by both sizes, so a result
    // with fewer than four fields is not overrun.
    QVector<int32_t> widths(rs->FieldCount(), 0);
    const int32_t shown[] = {1800, 650, 1700, 2500};
    for (int i = 0; i < 4 && i < widths.size(); ++i)
        widths[i] = shown[i];
    SetGridColumnWidths(gridTools, widths);

    ProgressBar1->hide();
    m_PartialProfiles = 0;
    m_FullProfiles = 0;

    m_ToolsGridReady = false;
    // This call and the five below derive the filters from the counters of accepted rows: a
    // category is offered when at least one row fell into it.
    EnableQPXCobaloFilters(m_CountQPX > 0, m_CountCobalo > 0);
    ResetCoolantFilter(m_CountCoolant > 0);
    ResetProfileFilter(m_CountPartial > 0);
    EnableTrivaneFilter(m_CountTrivane > 0);
    EnableQ9Filter(m_CountQ9 > 0);
    EnableZeltoFilter(m_CountZelto > 0);
    m_ToolsGridReady = true;

    lblCombinations->setText(GetLangText(1043) + QStringLiteral(" ") + QString::number(rs->RecordCount()) +
                             QStringLiteral(" ") + GetLangText(1002));
    m_ToolStepShown = true;

    // The option may still be checked from an earlier result. It is cleared through clearOption,
    // since a plain setChecked(false) would have no effect on an exclusive button.
    if (m_CountCobalo == 0) {
        clearOption(optCobalo);
        optCobalo->setEnabled(false);
    }

    // With no special family in the result the regular choice is selected. Otherwise all tools are
    // shown, and the regular option is disabled if nothing is left for it: 12 rows with 5 QPX, 4
    // Cobalo and 3 Q9 leave 12 - 5 - 4 - 3 = 0.
    if (m_CountQPX == 0 && m_CountCobalo == 0 && m_CountTrivane == 0 && m_CountQ9 == 0 && m_CountZelto == 0) {
        optRegular->setChecked(true);
    } else {
        if (M - m_CountQPX - m_CountCobalo - m_CountTrivane - m_CountQ9 - m_CountZelto == 0)
            optRegular->setEnabled(false);
        optAll->setChecked(true);
    }

    // Of 12 rows, 0 with coolant selects "without"; 12 selects "with" and locks all three options,
    // as no other choice could show further rows; 5 leaves all three open and starts with
    // everything shown.
    if (m_CountCoolant == 0) {
        optWithoutCool->setChecked(true);
    } else if (m_CountCoolant == rs->RecordCount()) {
        optWithCool->setChecked(true);
        optAllCool->setEnabled(false);
        optWithCool->setEnabled(false);
        optWithoutCool->setEnabled(false);
    } else {
        optAllCool->setChecked(true);
        optAllCool->setEnabled(true);
        optWithCool->setEnabled(true);
        optWithoutCool->setEnabled(true);
    }

    // Set while a deferral, if there is one, is still active, so the event of this change does not
    // bind the grid separately.
    cmbFamily->setCurrentIndex(0);
    // Ends the deferral, which binds the grid. This has to precede the replayed click and
    // FormatToolsGrid, as both need the final rows. Without a deferral it does nothing.
    deferral.reset();
    if (m_ToolSelectionPending) {
        // The last selection of the filters' set-up, shown once.
        m_ToolSelectionPending = false;
        // Lowered for this one call so that the click handler runs as it does outside a search,
        // then raised again to keep the remaining steps protected from a second search.
        m_ToolSearchRunning = false;
        gridTools_Click();
        m_ToolSearchRunning = true;
    }

    ShowToolStepControls(true);
    imgTailorMade->hide();
    m_ToolsGridReady = true;
    FormatToolsGrid(gridTools);
    SetScreenMousePointer(MousePointer::Default);
}

// --- Candidate runs ----------------------------------------------------------------------------

void frmKZWizard::RunToolsQuery(const QString& std, int16_t qpx)
{
    if (!gAppData)
        return;
    // Without a thread side there is no query to name, and the run ends without counting as a
    // failure.
    const QString name = sideQuery(kQueryExternal, kQueryInternal);
    if (name.isEmpty())
        return;
    RecordsetPtr rs;
    ExecuteStoredQuery(name, rs, toolsParams(std, qpx));
    if (rs->EOF_())
        return;
    AddCandidateTools(rs, false, false);
}

void frmKZWizard::RunAPI58Query(const QString& std, int16_t qpx)
{
    if (!gAppData)
        return;
    const QString name =
        sideQuery(QStringLiteral("qsGetTools_External_API_58"), QStringLiteral("qsGetTools_Internal_API_58"));
    if (name.isEmpty())
        return;
    RecordsetPtr rs;
    ExecuteStoredQuery(name, rs, toolsParams(std, qpx));
    if (rs->EOF_())
        return;
    AddCandidateTools(rs, false, false);
}

void frmKZWizard::RunPartialQuery(const QString& std)
{
    // Other standards have no profile code, so no partial-profile query is run for them.
    if (!isProfileStandard(std) || !gAppData)
        return;
    const QString name =
        sideQuery(QStringLiteral("qsGetTools_ExternalPartial"), QStringLiteral("qsGetTools_InternalPartial"));
    if (name.isEmpty())
        return;
    RecordsetPtr rs;
    ExecuteStoredQuery(name, rs, partialParams(std));
    if (rs->EOF_())
        return;
    // The partial query receives no pitch, only unit and profile code. Passing true makes
    // AddCandidateTools test the pitch range of each candidate instead.
    AddCandidateTools(rs, true, false);
}

void frmKZWizard::RunEIQuery(const QString& std, int16_t qpx)
{
    if (!gAppData)
        return;
    RecordsetPtr rs;
    // One query serves external and internal threads alike; passing true for bothHands below makes
    // the side and hand of each row be compared in code.
    ExecuteStoredQuery(QStringLiteral("qsGetTools_EI"), rs, toolsParams(std, qpx));
    if (rs->EOF_())
        return;
    AddCandidateTools(rs, false, true);
}

void frmKZWizard::RunEIPartialQuery(const QString& std)
{
    if (!isProfileStandard(std) || !gAppData)
        return;
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("qsGetTools_EI_Partial"), rs, partialParams(std));
    if (rs->EOF_())
        return;
    // Combines both special treatments: the pitch range is tested per row, and so are side and
    // hand.
    AddCandidateTools(rs, true, true);
}

void frmKZWizard::RunSpecialCasesQuery(const QString& name, const QString& std, int16_t qpx)
{
    if (!gAppData)
        return;
    std::vector<ParameterSpec> params = toolsParams(std, qpx);
    params.push_back({QStringLiteral("EI"), ado::adBSTR, gAppData->ei()});
    RecordsetPtr rs;
    ExecuteStoredQuery(name, rs, params);
    if (rs->EOF_())
        return;
    AddCandidateTools(rs, false, false);
}

void frmKZWizard::RunSpecialCasesStdQuery(const QString& std, int16_t qpx)
{
    if (!isProfileStandard(std) || !gAppData)
        return;
    // Sends the profile code where RunSpecialCasesQuery sends the standard itself: the same stored
    // query is asked for "60" instead of "UN", or "55" instead of "W".
    std::vector<ParameterSpec> params = toolsParams(profileCode(std), qpx);
    params.push_back({QStringLiteral("EI"), ado::adBSTR, gAppData->ei()});
    RecordsetPtr rs;
    ExecuteStoredQuery(kSpecialCases, rs, params);
    if (rs->EOF_())
        return;
    AddCandidateTools(rs, false, false);
}

// --- Candidate evaluation ----------------------------------------------------------------------

void frmKZWizard::LoadStandardAngles(bool internal, RecordsetPtr& anvilAngles, double& flank1, double& flank2,
                                     double& rfcMin)
{
    const QString std = gAppData ? VariantText(gAppData->Standard()) : QString();
    ReadStandardFlankAngles(std, flank1, flank2);
    // Side effect beyond the output parameters: the angles are also published in globals, which
    // each candidate run with rows overwrites.
    gStandardFlankAngle1 = flank1;
    gStandardFlankAngle2 = flank2;
    OpenAnvilsAngles(anvilAngles);
    rfcMin = ReadStandardRFCminimum(std, internal);
}

void frmKZWizard::AddCandidateTools(const RecordsetPtr& rs, bool partial, bool bothHands)
{
    if (!rs || !gAppData || !gThreadData || !gWorkMethod)
        return;

    // Gathers what stays the same for all rows of the run, so the loop below only adds the
    // candidate's own fields.
    ToolFitContext ctx;
    ctx.thread.standard = VariantText(gAppData->Standard());
    // A reference into ctx, not a copy: assigning ctx.thread.standard later would change every
    // comparison below.
    const QString& std = ctx.thread.standard;
    ctx.thread.tapered = IsTaperedStandard(std);
    ctx.isInternal = gAppData->ExternalInternal() == gTextInternal;
    // Tapered threads have two ends: internal ones are checked with the small-end diameters,
    // external ones with the large-end ones.
    if (ctx.thread.tapered) {
        ctx.majorDiameter = numberOrZero(ctx.isInternal ? gThreadData->MajorDiameterSmall() : gThreadData->MajorDiameterLarge());
        ctx.minorDiameter = numberOrZero(ctx.isInternal ? gThreadData->MinorDiameterSmall() : gThreadData->MinorDiameterLarge());
    } else {
        ctx.majorDiameter = numberOrZero(gThreadData->NominalDiameter());
        ctx.minorDiameter = numberOrZero(gThreadData->MinorDiameter());
    }
    ctx.threadLength = numberOrZero(gAppData->threadLength());
    const double pitch = numberOrZero(gAppData->pitch());
    ctx.threadIsRightHand = gAppData->RightLeft() == QStringLiteral("RH");
    ctx.tailToChuck = gWorkMethod->Method() == gTextTailToChuck;
    ctx.thread.profileHeight = gThreadData->ProfileHeight();
    ctx.thread.ei = gAppData->ei();
    ctx.thread.rl = gAppData->RL();
    ctx.thread.pitch = gAppData->pitch();
    // A helix angle that cannot be determined counts as 0 instead of ending the whole run.
    try {
        ctx.thread.helixAngle = gThreadData->HelixAngle();
    } catch (const std::exception&) {
        ctx.thread.helixAngle = 0;
    }

    // Filtered before the count is taken, so a run holding nothing but QPX 11 rows ends here,
    // before any angles are read.
    if (!gExtendedMode)
        rs->SetFilter(QStringLiteral("QPX <> 11"));
    if (rs->RecordCount() == 0)
        return;

    RecordsetPtr anvilAngles;
    LoadStandardAngles(ctx.isInternal, anvilAngles, ctx.flankAngle1, ctx.flankAngle2, ctx.minClearance);
    // Copied into the context once, so the fit check of each candidate need not move through a
    // recordset.
    for (anvilAngles->MoveFirst(); !anvilAngles->EOF_(); anvilAngles->MoveNext())
        ctx.anvilAngles.push_back(anvilAngles->Fields(0));
    const QString pitchUnit = ReadPitchUnit(std);
    const bool symmetric = IsSymmetricProfile(std);
    const bool taperStandard =
        std == QStringLiteral("H90") || std == QStringLiteral("BUT") || std == QStringLiteral("ELC");
    // Read for these three standards only. Elsewhere it stays 0 and is not consulted, because
    // IsTaperMatch is behind the same condition.
    const double ipf = taperStandard ? numberOrZero(gThreadData->IPF()) : 0;
    double designationIpf = 0;
    QString designation;
    if (std == QStringLiteral("API")) {
        designation = VariantText(gAppData->ThreadDesignation());
        // A separate copy is handed over, so the designation used in the row checks stays as it
        // was read. If no value can be derived, designationIpf remains 0.
        QString d = designation;
        try {
            designationIpf = GetThreadIPF(d);
        } catch (const std::exception&) {
        }
    }
    // Both memos live for this one call, so what is remembered about a holder does not carry over
    // into the next query's candidates.
    HolderAnvilMemo memo;
    PitchRangeMemo ranges;

    // Asks for a failure before each row, so one noted while handling a candidate ends the run at
    // the next test.
    for (rs->MoveFirst(); !rs->EOF_() && !searchFailed(); rs->MoveNext()) {
        try {
            bool rangeOk = !partial || IsPitchInRange(*rs, pitchUnit, pitch, &ranges);
            const bool xOk = IsXHolderCombination(*rs);
            const bool coarseOk = IsCoarsePitchCombination(*rs);
            if (!(rangeOk && xOk && coarseOk))
                continue;

            // Anything other than "R" or "r", an empty field included, counts as not right-hand.
            const bool holderR = CandidateField(*rs, Col::HolderRL).toString().toUpper() == QStringLiteral("R");
            const QVariant style = CandidateField(*rs, Col::Style);
            bool handOk;
            // Rows fetched for both sides go through the EI rule, where an insert marked "RL"
            // counts as right-hand just as "R" does. The other rows are judged by insert hand,
            // holder hand, profile symmetry and substyle.
            if (bothHands) {
                const QString insertRL = CandidateField(*rs, Col::InsertRL).toString();
                handOk = IsEIHandMatch(!ctx.isInternal, insertRL == QStringLiteral("R") || insertRL == QStringLiteral("RL"),
                                       CandidateField(*rs, Col::InsertEI).toString().toUpper() == QStringLiteral("E"),
                                       holderR, ctx.threadIsRightHand, ctx.tailToChuck);
            } else {
                handOk = IsHandMatch(GetInsertHand(*rs), holderR, ctx.threadIsRightHand, ctx.tailToChuck, symmetric,
                                     GetSubStyle(style.toString()));
            }
            if (!handOk)
                continue;

            double radial = 0;
            // For external threads the height stays 0. Diameters are halved because the helper is
            // given radii: a major diameter of 20 is passed as 10.
            if (ctx.isInternal) {
                // Internal threads: the context holds the small-end diameters of a tapered thread.
                radial = GetInsertRadialHeight(*rs, ctx.majorDiameter / 2, ctx.minorDiameter / 2);
                // A computed height of 0 means there is no usable result, so the catalogue's own
                // column is tried. If that cannot be read either, the candidate continues with 0.
                if (radial == 0) {
                    try {
                        radial = VariantToDouble(CandidateField(*rs, Col::IRH));
                    } catch (const std::exception&) {
                        radial = 0;
                    }
                }
            }
            const double shank = GetShankSize(*rs, ctx.isInternal);

            if (std == QStringLiteral("API") && !IsAPICombination(*rs, designation, designationIpf))
                continue;
            if (taperStandard && !IsTaperMatch(*rs, ipf))
                continue;

            QString anvil;
            const QString holderCode = CandidateField(*rs, Col::HolderCode).toString();
            const bool memoHit = FindHolderAnvil(memo, holderCode, anvil);
            // A remembered anvil is final only when the row has a style and it is not Q9. A Q9 or
            // Null style goes through the anvil selection below even if the holder was seen
            // before.
            const bool pathA = memoHit && !style.isNull() && style.toString() != QStringLiteral("Q9");

            double rake1 = 0, rake2 = 0, minBore = 0;
            // Runs before the anvil is finally chosen, so the special-anvil and "-" rules below
            // act on candidates that already fit.
            if (!CheckToolFit(ctx, holderR, *rs, radial, anvil, rake1, rake2, minBore))
                continue;

            if (!pathA) {
                // A special anvil replaces whatever stands in anvil after the fit check; an empty
                // answer leaves that in place.
                const QString special = CatalogueToolLookups().FindSpecialAnvil(
                    ctx.thread, CandidateField(*rs, Col::InsertCode).toString(),
                    CandidateField(*rs, Col::IC).toString(), ctx.tailToChuck);
                if (!special.isEmpty())
                    anvil = special;
                const QString type = CandidateField(*rs, Col::HolderType).toString();
                // Applied after the special lookup so that it wins: for these three holder types,
                // "-" in both anvil columns clears even a special anvil just found. A "-" in only
                // one column changes nothing.
                if ((type == QStringLiteral("Standard for Coarse Pitch") || type == QStringLiteral("U Style for Coarse Pitch") ||
                     type == QStringLiteral("Standard")) &&
                    CandidateField(*rs, Col::AnvilRH).toString() == QStringLiteral("-") &&
                    CandidateField(*rs, Col::AnvilLH).toString() == QStringLiteral("-"))
                    anvil.clear();
                // Stores the anvil after all overrides. Rejected candidates do not reach this
                // line, so the memo holds accepted fits only.
                memo.push_back({holderCode, anvil});
            }

            const QVariant qpx = CandidateField(*rs, Col::QPX);
            // A Null QPX is written as empty text rather than 0, which keeps it apart from the
            // real value 0.
            const QString family = qpx.isNull() ? QString() : CStr(qpx.toDouble());
            // A row that cannot be written fails the search (the command notes it).
            if (!InsertResultRow({holderCode, shank, CandidateField(*rs, Col::InsertCode).toString(), anvil, rake1, rake2,
                             CandidateField(*rs, Col::HolderType).toString(),
                             CandidateField(*rs, Col::Standard).toString(), family,
                             minBore, int(CInt(VariantToDouble(CandidateField(*rs, Col::Coolant)))), 0, 0}))
                break;
            // Counts only after the row has been written, so rejected candidates do not influence
            // the filters.
            TallyResultCategories(*rs);
        } catch (const DbError& e) {
            // The catalogue itself is at fault (a query or a column missing): no answer is right.
            noteSearchError(e);
        } catch (const std::exception&) {
            // A candidate whose data cannot be read (a Null, a text for a number) is not offered.
        }
    }
}

// --- Result table and tooling-step state -------------------------------------------------------

bool frmKZWizard::ClearResultTable() { return ::ClearResultTable(); }

void frmKZWizard::OpenSearchResults(RecordsetPtr& rs)
{
    try {
        // A failure is noted instead of thrown; FindTools learns of it through failures.Failed().
        ExecuteStoredQuery(QStringLiteral("GetResults"), rs);
    } catch (const std::exception& e) {
        noteSearchError(e);
    }
    // Guarantees a non-null recordset, because the caller asks for EOF and RecordCount straight
    // away.
    if (!rs)
        rs = std::make_shared<Recordset>();
}

void frmKZWizard::TallyResultCategories(const Recordset& rs)
{
    const QString insert = CandidateField(rs, Col::InsertCode).toString();
    const QString holder = CandidateField(rs, Col::HolderCode).toString();
    // The family tests are separate conditions, not a chain. Coolant is judged by the holder, the
    // others by the insert, so one row can raise several counters.
    if (IsQPXInsert(insert))
        ++m_CountQPX;
    if (IsCobaloInsertCode(insert))
        ++m_CountCobalo;
    if (IsZeltoInsertCode(insert))
        ++m_CountZelto;
    if (IsQ9InsertCode(insert))
        ++m_CountQ9;
    if (IsTrivaneInsertCode(insert))
        ++m_CountTrivane;
    if (ReadHolderCoolant(holder) != 0)
        ++m_CountCoolant;
    bool partial;
    // The hash is keyed by insert code, so an insert paired with twenty holders is looked up once.
    // Outside a search there is no hash and the lookup is made directly.
    if (QHash<QString, bool>* known = partialInsertsOfSearch()) {
        auto it = known->constFind(insert);
        if (it == known->constEnd())
            it = known->insert(insert, IsPartialProfileInsert(insert));
        partial = *it;
    } else {
        partial = IsPartialProfileInsert(insert);
    }
    // Exactly one of the two rises per row, so together they equal the number of rows tallied.
    if (partial)
        ++m_CountPartial;
    else
        ++m_CountFull;
}

void frmKZWizard::ShowToolStepControls(bool visible)
{
    ShowToolPictures(visible);
    // The wait label is the counterpart of the controls: it is shown exactly when they are hidden.
    lblShape->setVisible(!visible);
    for (QWidget* w : std::initializer_list<QWidget*>{frameGradeType, gridHolderDetails, gridInsertDetails, gridTools,
                                                      cmbFamily, frameProfile, frameHolderFamily, frameCoolType,
                                                      frameDescription, chkHolderGridVisibility,
                                                      chkInsertGridVisibility, frameTools})
        w->setVisible(visible);
    lblShape->raise();
    m_ToolStepShown = visible;
    // Sets these buttons as a group. A caller that needs another combination has to change it
    // after this call.
    cmdPicture->setEnabled(visible);
    cmdSpareParts->setEnabled(visible);
    cmdPreviews->setEnabled(visible);
    cmdNext->setEnabled(visible);
    RefreshWindow();
}

void frmKZWizard::SetSearchFrameClock(std::function<qint64()> clock)
{
    // Passing an empty function brings back the built-in timer.
    searchFrameClock() = std::move(clock);
}

void frmKZWizard::RefreshWindow()
{
    // During a search the request is subject to the frame limit and may be dropped; at other times
    // events are handled immediately.
    if (FrameRefresh* frame = FrameRefresh::ofSearch())
        frame->refresh();
    else
        DoEvents();
}

void frmKZWizard::PlaceWaitLabel()
{
    // Covers the holder picture's column, with a height that sums both pictures and the tools
    // frame. The position is taken from the current layout, so it must be set again after the
    // layout changes.
    lblShape->setGeometry(imgHolder->x(), imgHolder->y(), imgHolder->width(),
                          imgInsert->height() + imgHolder->height() + frameTools->height());
}
