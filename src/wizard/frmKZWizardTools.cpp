// Step 5 of the wizard: the tools grid and its filters, the chosen tool with its dimension
// tables, description, pictures and spare parts, and the user-defined tools.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/ToolLookups.h"
#include "catalogue/modDatabase.h"
#include "model/ModelTypes.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsToolsData.h"
#include "platform/Events.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "wizard/ToolingGlobals.h"
#include "wizard/frmKZWizard.h"
#include <QButtonGroup>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Option buttons as the original's: setting True raises Click when the value changes; setting
// False raises nothing and may leave a frame with no option chosen.
void SetOptionValue(QRadioButton* option, bool value)
{
    // QAbstractButton emits toggled only when the state changes, so checking an option that is
    // already on runs no handler. Callers that need the handler to run must clear the option
    // first, as ResetProfileFilter does.
    if (value) {
        option->setChecked(true);
        return;
    }
    if (!option->isChecked())
        return;
    QButtonGroup* group = option->group();
    // Qt refuses to uncheck the checked button of an exclusive group. Exclusivity is therefore
    // lifted for the one call and put back only if it was on before. The options have to belong to
    // a QButtonGroup for this to work.
    const bool exclusive = group && group->exclusive();
    if (exclusive)
        group->setExclusive(false);
    // This does emit toggled(false), but the connections made in connectToolsEvents act on true
    // alone, so no filter handler runs and the group can stay without a choice.
    option->setChecked(false);
    if (exclusive)
        group->setExclusive(true);
}

// The in-place dimension editor hides on End, on leaving it and on the right mouse button.
class DimensionEditorEvents : public QObject {
public:
    // The wizard is both the QObject parent, which deletes the filter with the form, and the
    // target of the hide calls. The filter can therefore never outlive the pointer it keeps.
    explicit DimensionEditorEvents(frmKZWizard* wizard) : QObject(wizard), m_wizard(wizard) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_End)
                m_wizard->HideDimensionEditor();
            break;
        case QEvent::FocusOut: {
            // A window switch or a popup is no move of the focus between the program's controls.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_wizard->HideDimensionEditor();
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                m_wizard->HideDimensionEditor();
            break;
        default:
            break;
        }
        // The base class returns false, so the events are watched and not swallowed: the line edit
        // still gets its End key, focus and mouse events after the editor has been hidden.
        return QObject::eventFilter(watched, event);
    }

private:
    frmKZWizard* m_wizard;
};

// A record-set value as the bound grid shows it.
QString GridCellText(const QVariant& v)
{
    // Null and invalid values become an empty cell. Doubles go through CStr instead of QVariant's
    // own conversion, so that they are written the same way as the other numbers of the form.
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return CStr(v.toDouble());
    return v.toString();
}

// GridCellText for the cells of one bind: the separators are read once, and a number's text is
// worked out once (one insert's clearances repeat down many rows).
class GridTexts {
public:
    QString operator()(const QVariant& v)
    {
        if (v.typeId() != QMetaType::Double || v.isNull())
            return GridCellText(v);
        const double number = v.toDouble();
        auto it = m_numbers.constFind(number);
        if (it == m_numbers.constEnd())
            it = m_numbers.insert(number, CStr(number));
        return *it;
    }

private:
    // Held for as long as the object lives, so the separators cannot differ between two cells of
    // one bind. Make one GridTexts per bind and do not keep it, or its cached texts would outlast
    // the settings they were made with.
    const NumberSeparatorsHold m_separators;
    QHash<double, QString> m_numbers;
};

bool IsIntegerValue(const QVariant& v)
{
    // The catalogue gives whole numbers as 64-bit integers; they stand for the 32-bit ones.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Tells whether NumberOf may be called. Text counts as a number when IsNumeric accepts it, since
// catalogue fields can hold numbers as strings. Null and invalid values do not count, so an unset
// field is not mistaken for 0.
bool IsNumberVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (IsIntegerValue(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return true;
    if (v.typeId() == QMetaType::QString)
        return IsNumeric(v.toString());
    return false;
}

double NumberOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return CDbl(v.toString());
    return v.toDouble();
}

// Gives the number of decimals needed to show a value in full. Without a calculator they are
// counted in the text: 12.75 has its point at index 2 of 5 characters, so 5 - 2 - 1 = 2 digits; a
// whole number has no point and gives 0.
int32_t DigitsOf(double v)
{
    if (gCalculator)
        return gCalculator->DetermineDigits(v);
    const QString text = Str(v).trimmed();
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : static_cast<int32_t>(text.size() - dot - 1);
}

// Number of dimensions (table rows) of a dimension table.
int DimensionCount(const frmKZWizard::DimensionTable& table)
{
    int n = 0;
    for (const QStringList& column : table)
        n = std::max(n, static_cast<int>(column.size()));
    return n;
}

// Reads outside the table give an empty string, so loops that run to DimensionCount can read a
// shorter list without checking it first.
QString TableCell(const frmKZWizard::DimensionTable& table, int column, int row)
{
    if (column < 0 || column >= table.size() || row < 0 || row >= table[column].size())
        return QString();
    return table[column][row];
}

void AppendDimension(frmKZWizard::DimensionTable& table, const QString& label, const QString& value)
{
    // The count is taken before anything is added, and short lists are filled up to it with empty
    // cells. Without this a label and its value could land at different indexes: with 3 labels and
    // 2 values, the new value would pair with the third label.
    const int n = DimensionCount(table);
    while (table.size() < 2)
        table.append(QStringList());
    for (QStringList& column : table) {
        while (column.size() < n)
            column.append(QString());
    }
    table[0].append(label);
    table[1].append(value);
    // Further lists get an empty cell as well, so that after the call all of them have the same
    // length again.
    for (int c = 2; c < table.size(); ++c)
        table[c].append(QString());
}

void RemoveDimension(frmKZWizard::DimensionTable& table, int row)
{
    // The same index is removed from each list that reaches it, which keeps the remaining labels
    // and values paired.
    for (QStringList& column : table) {
        if (row < column.size())
            column.removeAt(row);
    }
}

// The pair the tools data object keeps: the code and its dimension rows.
QVariant WithDimensions(const QVariant& code, const frmKZWizard::DimensionTable& table)
{
    const int rows = DimensionCount(table);
    DetailTable details(std::max(2, static_cast<int>(table.size())), rows);
    for (int c = 0; c < table.size(); ++c)
        for (int r = 0; r < table[c].size(); ++r)
            details(c, r) = table[c][r];
    return MakeValueWithDetails(code, details);
}

QString StandardKey()
{
    return gAppData ? VariantText(gAppData->Standard()) : QString();
}

QString EiCode()
{
    return gAppData ? gAppData->ei() : QString();
}

bool IsInternalThread()
{
    return gAppData && gAppData->ExternalInternal() == gTextInternal;
}

QPixmap LoadCellPicture(const QString& path, int widthTwips, int heightTwips)
{
    return ScaledPictureFile(path, QSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)), true);
}

} // namespace

// ============================================================================================
// Set-up

void frmKZWizard::connectToolsEvents()
{
    // Signals from Qt also fire when code changes a control. Setting the family index, an option
    // or an edit text from a method therefore runs the handler at once, before the next statement,
    // and several methods below count on that.
    connect(cmbFamily, &QComboBox::currentIndexChanged, this, CatalogueAction([this](int) { cmbFamily_Click(); }));
    for (int i = 0; i < 3; ++i)
        connect(optProfile[i], &QRadioButton::toggled, this,
                CatalogueAction([this, i](bool on) { if (on) optProfile_Click(i); }));
    // Moving the choice within a group emits toggled twice, once with false for the old option and
    // once with true for the new one. Passing on only the true one runs a single handler for each
    // change.
    auto onOption = [this](QRadioButton* option, void (frmKZWizard::*handler)()) {
        connect(option, &QRadioButton::toggled, this,
                CatalogueAction([this, handler](bool on) { if (on) (this->*handler)(); }));
    };
    onOption(optAllCool, &frmKZWizard::optAllCool_Click);
    onOption(optWithCool, &frmKZWizard::optWithCool_Click);
    onOption(optWithoutCool, &frmKZWizard::optWithoutCool_Click);
    onOption(optAll, &frmKZWizard::optAll_Click);
    onOption(optRegular, &frmKZWizard::optRegular_Click);
    onOption(optQPX, &frmKZWizard::optQPX_Click);
    onOption(OptQ9, &frmKZWizard::OptQ9_Click);
    onOption(optCobalo, &frmKZWizard::optCobalo_Click);
    onOption(optZelto, &frmKZWizard::optZelto_Click);
    onOption(optTrivane, &frmKZWizard::optTrivane_Click);
    connect(gridTools, &FlexGrid::Click, this, CatalogueAction([this] { gridTools_Click(); }));
    connect(chkHolderGridVisibility, &QCheckBox::stateChanged, this,
            CatalogueAction([this](int) { chkHolderGridVisibility_Click(); }));
    connect(chkInsertGridVisibility, &QCheckBox::stateChanged, this,
            CatalogueAction([this](int) { chkInsertGridVisibility_Click(); }));
    connect(gridInsertDetails, &FlexGrid::MouseMove, this, [this] { gridInsertDetails_MouseMove(); });
    connect(cmdPicture, &QPushButton::clicked, this, CatalogueAction([this] { cmdPicture_Click(); }));
    connect(cmdSpareParts, &QPushButton::clicked, this, CatalogueAction([this] { cmdSpareParts_Click(); }));
    connect(cmdUserDefinedTools, &QPushButton::toggled, this,
            CatalogueAction([this](bool) { cmdUserDefinedTools_Click(); }));
    connect(cmbHolderType, &QComboBox::currentIndexChanged, this,
            CatalogueAction([this](int) { cmbHolderType_Click(); }));
    connect(txtInsertStyle, &QLineEdit::textChanged, this, CatalogueAction([this] { txtInsertStyle_Change(); }));
    connect(txtUserDefHolder, &QLineEdit::textChanged, this, CatalogueAction([this] { txtUserDefHolder_Change(); }));
    connect(txtUserdefInsert, &QLineEdit::textChanged, this, CatalogueAction([this] { txtUserdefInsert_Change(); }));
    connect(gridHolderDetails, &FlexGrid::Click, this, CatalogueAction([this] { gridHolderDetails_Click(); }));
    connect(gridInsertDetails, &FlexGrid::Click, this, CatalogueAction([this] { gridInsertDetails_Click(); }));
    connect(txtUserDefDimension, &QLineEdit::textChanged, this,
            CatalogueAction([this] { txtUserDefDimension_Change(); }));
    // The filter supplies the ways to close the editor. The textChanged connection above it stores
    // each keystroke, so closing the editor has nothing left to save.
    txtUserDefDimension->installEventFilter(new DimensionEditorEvents(this));
}

// Sets the cached column numbers back to -1, which makes the next gridTools_Click look them up
// again by header. This is needed when a result with other columns is to be shown, since a stale
// index would read the wrong cell as holder, insert or anvil.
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

void frmKZWizard::SetProfileOptionsForStandard()
{
    // Starts from all disabled, so that without application data, or with a standard other than
    // these four, no profile option can be picked. Only the enabled state changes here; the chosen
    // option stays as it is.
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

// ============================================================================================
// Results grid and filters

void frmKZWizard::BuildToolsFilter(const QString& standard)
{
    // BSP and BSW share the key W in the results. The partial profile is stored under a number
    // instead: 60 for ISO and UN, 55 for W. With ISO, the first option gives Standard = 'ISO' and
    // the second Standard = '60'; the third adds no clause.
    QString key = standard;
    if (key == QStringLiteral("BSP") || key == QStringLiteral("BSW"))
        key = QStringLiteral("W");
    QString partialKey;
    if (key == QStringLiteral("UN") || key == QStringLiteral("ISO"))
        partialKey = QStringLiteral("60");
    else if (key == QStringLiteral("W"))
        partialKey = QStringLiteral("55");

    QString f;
    if (optProfile[0]->isChecked())
        f = QStringLiteral("Standard = '") + key + QStringLiteral("'");
    else if (optProfile[1]->isChecked())
        f = QStringLiteral("Standard = '") + partialKey + QStringLiteral("'");

    const QString familyText = cmbFamily->currentText();
    const QString family = VbTrim(familyText);
    // The entry for all families and an empty combo box both mean no family clause. The box is
    // empty after FillHolderFamilies, which leaves no entry selected.
    if (familyText != GetLangText(1014) && !familyText.isEmpty()) {
        QString quoted = family;
        // Single quotes are doubled because the name stands inside a quoted filter literal, which
        // an apostrophe in a family name would otherwise end early.
        quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
        const QString clause = QStringLiteral("HolderType='") + quoted + QStringLiteral("'");
        f = f.isEmpty() ? clause : f + QStringLiteral(" and ") + clause;
    }

    constexpr int16_t kNone = -1;
    // Both markers are negative so they cannot be confused with a real code, of which 0 is one.
    // 1000 in secondCode means that there is no second code; CountProfiles tests for the same
    // number.
    constexpr int16_t kAllFamilies = -2;
    int16_t code = kNone;
    int16_t secondCode = 1000;
    if (optQPX->isChecked())
        code = 1;
    else if (OptQ9->isChecked())
        code = 4;
    else if (optCobalo->isChecked())
        code = 2;
    else if (optZelto->isChecked())
        code = 9;
    else if (optRegular->isChecked()) {
        // The regular option depends on the family: a Zelto family uses code 9, the entry for all
        // families takes the wider search further down, and any other family uses code 0.
        if (family.contains(QStringLiteral("Zelto")))
            code = 9;
        else if (family.contains(QStringLiteral("All")))
            code = kAllFamilies;
        else
            code = 0;
    } else if (optTrivane->isChecked()) {
        code = 3;
        secondCode = 10;
    }

    // This clause has to be added before the type codes. twoCodes copies the whole text built so
    // far into both of its alternatives, so a clause appended after it would apply to the second
    // alternative only.
    if (optWithCool->isChecked() || optWithoutCool->isChecked()) {
        const QString clause = QStringLiteral("Coolant='") + (optWithCool->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) +
                               QStringLiteral("'");
        f = f.isEmpty() ? clause : f + QStringLiteral(" and ") + clause;
    }

    // Two codes: each carries every earlier clause.
    auto twoCodes = [&](const QString& a, const QString& b) {
        const QString qa = QStringLiteral("QPX='") + a + QStringLiteral("'");
        const QString qb = QStringLiteral("QPX='") + b + QStringLiteral("'");
        if (f.isEmpty())
            f = qa + QStringLiteral(" OR ") + qb;
        else
            f = QStringLiteral("(") + f + QStringLiteral(" AND ") + qa + QStringLiteral(") OR (") + f + QStringLiteral(" AND ") + qb +
                QStringLiteral(")");
    };
    if (code == kAllFamilies) {
        if (gExtendedMode)
            twoCodes(QStringLiteral("0"), QStringLiteral("11"));
        else
            f = f.isEmpty() ? QStringLiteral("QPX='0'") : f + QStringLiteral(" AND QPX='0'");
    } else if (code == 3 && secondCode == 10) {
        twoCodes(QStringLiteral("3"), QStringLiteral("10"));
    } else if (code != kNone) {
        const QString clause = QStringLiteral("QPX='") + QString::number(code) + QStringLiteral("'");
        f = f.isEmpty() ? clause : f + QStringLiteral(" and ") + clause;
    }
    m_ToolFilter = VbTrim(f);

    // Without one particular type the totals in m_CountFull and m_CountPartial are used, cut to
    // the 16-bit range of the fields. Otherwise the rows of the chosen type are counted, so the
    // profile options follow that type.
    if (code == kNone || code == kAllFamilies) {
        m_FullProfiles = static_cast<int16_t>(std::clamp<int32_t>(m_CountFull, 0, 32767));
        m_PartialProfiles = static_cast<int16_t>(std::clamp<int32_t>(m_CountPartial, 0, 32767));
    } else {
        CountProfiles(code, secondCode, m_FullProfiles, m_PartialProfiles);
    }
}

// Counts the full and partial profile rows of one type, or of two when secondCode is not 1000. It
// walks the whole search result, not the filtered rows, so the family and coolant choices play no
// part. Without a result both counts are 0.
void frmKZWizard::CountProfiles(int16_t code, int16_t secondCode, int16_t& full, int16_t& partial)
{
    full = 0;
    partial = 0;
    if (!m_ToolResults)
        return;
    // Only "some" or "none" matters to the profile options: the counts stop at the 16-bit top.
    const RecordsetPtr rows = m_ToolResults->Clone();
    for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext()) {
        // Fields are read by position: 7 holds the standard or profile number and 8 the type code.
        // A result with fewer than nine fields leaves both counts at 0, and a row whose code is
        // not a whole number is skipped.
        if (rows->FieldCount() <= 8)
            break;
        const QString s = GridCellText(rows->Fields(7));
        bool ok = false;
        const int c = rows->Fields(8).toString().trimmed().toInt(&ok);
        if (!ok)
            continue;
        if (c != code && !(secondCode != 1000 && c == secondCode))
            continue;
        // 55 and 60 are the values BuildToolsFilter uses for partial profiles, so the two places
        // must change together. Any other standard counts as a full profile.
        int16_t& counter = (s == QStringLiteral("55") || s == QStringLiteral("60")) ? partial : full;
        if (counter < 32767)
            ++counter;
    }
}

void frmKZWizard::BindToolsGrid(const RecordsetPtr& rs)
{
    GridTexts text;
    QList<QStringList> rows;
    for (const auto& row : rs->ViewRows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << text(v);
        rows << cells;
    }
    gridTools->SetDataSource(rs->FieldNames(), rows);
    // Remembered so that FormatToolsGrid can walk the same records in the same order as the grid
    // rows.
    m_BoundTools = rs;
}

// Binds the rows and, if asked, selects the first tool across all columns. While a
// ToolsGridDeferral is alive it only notes the request. A later call replaces an earlier one, so a
// series of filter changes ends in a single bind of the last rows.
void frmKZWizard::ShowToolRows(const RecordsetPtr& rows, bool pickFirstRow)
{
    if (m_ToolsGridDeferred) {
        m_DeferredToolsRows = rows;
        m_DeferredToolsPick = pickFirstRow;
        // A format request that belonged to the replaced rows is dropped. The caller normally asks
        // for formatting again after this call, and that request is then noted for the new rows.
        m_DeferredToolsFormat = false;
        // Till then the grid shows no row (none of an earlier result) but has its columns, to be
        // sized.
        gridTools->SetRows(std::min(gridTools->Rows(), 1));
        gridTools->SetCols(rows->FieldCount());
        return;
    }
    BindToolsGrid(rows);
    if (!pickFirstRow)
        return;
    // Row 0 is the header, so 1 is the first tool. The callers pass true only when the result has
    // rows.
    gridTools->SetTopRow(1);
    gridTools->SetRow(1);
    gridTools->SetCol(0);
    gridTools->SetColSel(gridTools->Cols() - 1);
}

frmKZWizard::ToolsGridDeferral::ToolsGridDeferral(frmKZWizard* wizard)
    : m_wizard(wizard), m_exceptions(std::uncaught_exceptions())
{
    // The flag is a plain bool, not a counter. Use one deferral at a time, since the end of an
    // inner one would switch the deferring off for the outer one as well.
    m_wizard->m_ToolsGridDeferred = true;
    m_wizard->m_DeferredToolsRows.reset();
    m_wizard->m_DeferredToolsFormat = false;
}

frmKZWizard::ToolsGridDeferral::~ToolsGridDeferral()
{
    // The flag has to be cleared first. ShowToolRows and FormatToolsGrid test it, and would
    // otherwise only note the work again instead of doing it.
    m_wizard->m_ToolsGridDeferred = false;
    const RecordsetPtr rows = std::exchange(m_wizard->m_DeferredToolsRows, nullptr);
    const bool format = std::exchange(m_wizard->m_DeferredToolsFormat, false);
    // Left by an error: the next filter event binds again.
    if (std::uncaught_exceptions() > m_exceptions)
        return;
    if (rows)
        m_wizard->ShowToolRows(rows, m_wizard->m_DeferredToolsPick);
    // Formatting comes after the bind, because binding writes the raw field names and values over
    // the translated headers and converted sizes.
    if (format)
        m_wizard->FormatToolsGrid(m_wizard->gridTools);
}

void frmKZWizard::ApplyToolsFilter(const RecordsetPtr& results)
{
    if (!results)
        return;
    // The filter is set on a clone, so m_ToolResults keeps the complete result and the next choice
    // of options can widen the selection again without a new search.
    m_FilteredTools = results->Clone();
    m_FilteredTools->SetFilter(m_ToolFilter);

    // The description repeats the chosen family, type and profile. It is needed only for the
    // message that no tool was found, where it tells the user which combination gave nothing.
    QString description = GetLangText(1051) + QStringLiteral(": ") + cmbFamily->currentText();
    QString style;
    if (optZelto->isChecked())
        style = QStringLiteral(": Zelto");
    else if (optCobalo->isChecked())
        style = QStringLiteral(": Cobalo");
    else if (optQPX->isChecked())
        style = QStringLiteral(": QPX");
    else if (optTrivane->isChecked())
        style = QStringLiteral(": T-Vane");
    else if (optRegular->isChecked())
        style = QStringLiteral(": Standard");
    else if (OptQ9->isChecked())
        style = QStringLiteral(": Q9 ");
    else if (optAll->isChecked())
        style = QStringLiteral(":") + GetLangText(1014);
    if (!style.isEmpty())
        description += kCrLf + GetLangText(1055) + style;
    static const int kProfileTexts[3] = {1044, 1071, 1018};
    for (int i = 0; i < 3; ++i) {
        if (optProfile[i]->isChecked()) {
            description += kCrLf + GetLangText(1079) + GetLangText(kProfileTexts[i]);
            break;
        }
    }

    // Next is switched on first and off again for an empty result, so the button follows the
    // latest filter and the step cannot be left without a tool.
    cmdNext->setEnabled(true);
    if (m_FilteredTools->RecordCount() == 0) {
        ShowToolResultArea(false);
        cmdNext->setEnabled(false);
        // An empty family box means that the user has not chosen a family yet, for example while
        // the form is filling its filters. No message is shown then.
        if (!cmbFamily->currentText().isEmpty())
            MsgBox(VbTrim(GetLangText(1226) + QStringLiteral(" ") + VbTrim(GetLangText(1002))) + kCrLf + description, vb::vbOKOnly);
    } else {
        if (m_ToolStepShown)
            ShowToolResultArea(true);
        ShowToolRows(m_FilteredTools, true);
        // Called directly so that the tool data, pictures and tables follow the newly selected
        // first row. While the bind is deferred the grid has no data row, and during a search the
        // click is only noted, so in both cases no tool is read from old cells.
        gridTools_Click();
    }
    lblCombinations->setText(GetLangText(1038) + QStringLiteral(" ") + Format(m_FilteredTools->RecordCount(), QStringLiteral("#,##0")) +
                             QStringLiteral(" ") + GetLangText(1002));
}

// The common path of the option handlers. The order is fixed: the filter text is built, then
// applied, which binds the grid and reads the columns by their original headers, and only then are
// the headers translated and the sizes converted.
void frmKZWizard::FilterTools()
{
    BuildToolsFilter(StandardKey());
    ApplyToolsFilter(m_ToolResults);
    FormatToolsGrid(gridTools);
}

void frmKZWizard::FormatToolsGrid(FlexGrid* grid)
{
    // Formatting stays off until cmbFamily_Click has set this flag; before that the grid keeps the
    // raw texts of the result.
    if (!m_ToolsGridReady)
        return;
    if (m_ToolsGridDeferred) {
        m_DeferredToolsFormat = true;
        return;
    }
    const int16_t decimals = gUnitIsInch == 1 ? 3 : 2;
    RefreshWindow();
    const int n = grid->Rows() - 1;
    // The record set whose rows the grid shows: the last one bound, else the filtered or the
    // whole result.
    RecordsetPtr bound;
    // A record set is accepted only when its count equals the number of data rows in the grid.
    // Otherwise the sizes would be written beside the wrong tools. The bound set comes first
    // because it is the one the grid was filled from.
    for (const RecordsetPtr& candidate : {m_BoundTools, m_FilteredTools, m_ToolResults}) {
        if (candidate && candidate->RecordCount() == n) {
            bound = candidate;
            break;
        }
    }
    if (n <= 0 || !bound)
        return;
    // A clone keeps the position of the bound set untouched. The same filter is set on it so that
    // record r and grid row r stay the same tool throughout the loop.
    const RecordsetPtr rows = bound->Clone();
    rows->SetFilter(bound->Filter());
    const NumberSeparatorsHold separators;
    QHash<double, QString> shown; // a few shank sizes repeat down the column
    const int shank = rows->FieldIndex(QStringLiteral("Shank"));
    int r = 1;
    for (rows->MoveFirst(); !rows->EOF_() && r <= n; rows->MoveNext(), ++r) {
        if (shank < 0)
            break;
        const QVariant field = rows->Fields(shank);
        if (!IsNumberVariant(field))
            continue;
        const double size = NumberOf(field);
        auto text = shown.constFind(size);
        if (text == shown.constEnd()) {
            double v = gUnitIsInch == 1 ? size / 25.4 : size;
            // Formatting rounds the value and CDbl turns it back into a number, so that CStr drops
            // the trailing zeros. In inch mode 19.05 becomes 0.75, not 0.750. Calculating from the
            // record and not from the cell keeps a second call from dividing by 25.4 again.
            v = CDbl(Format(v, GetNumberFormat(decimals)));
            text = shown.insert(size, CStr(v));
        }
        grid->SetTextMatrix(r, 1, *text);
    }
    // The headers are replaced only for columns already found. FindColumnByHeader searches for the
    // original key, so a header translated before its index was cached could no longer be found.
    if (m_HolderColumn >= 0)
        grid->SetTextMatrix(0, m_HolderColumn, GetLangText(1049));
    if (m_InsertColumn >= 0)
        grid->SetTextMatrix(0, m_InsertColumn, GetLangText(1053));
    if (m_AnvilColumn >= 0)
        grid->SetTextMatrix(0, m_AnvilColumn, GetLangText(1016));
}

// Picks the profile option that fits the counts made by BuildToolsFilter. It only ever disables
// options, so the caller enables all of them first, as optAll_Click does. Selecting another option
// raises optProfile_Click, which filters the tools again.
void frmKZWizard::EnableProfileOptions()
{
    // Examples: 12 full and 3 partial select the option for both; 0 and 3 leave only the partial
    // option enabled; 12 and 0 leave only the full one. With 0 and 0 all are disabled and the
    // third, which adds no clause, is selected.
    if (m_FullProfiles > 0 && m_PartialProfiles > 0) {
        SetOptionValue(optProfile[2], true);
    } else if (m_FullProfiles == 0 && m_PartialProfiles > 0) {
        optProfile[0]->setEnabled(false);
        optProfile[2]->setEnabled(false);
        SetOptionValue(optProfile[1], true);
    } else if (m_FullProfiles > 0 && m_PartialProfiles == 0) {
        optProfile[1]->setEnabled(false);
        optProfile[2]->setEnabled(false);
        SetOptionValue(optProfile[0], true);
    } else {
        for (QRadioButton* o : optProfile)
            o->setEnabled(false);
        SetOptionValue(optProfile[2], true);
    }
}

void frmKZWizard::FillHolderFamilies()
{
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetFamiliesFromResults"), {});
    if (!HasRow(rs))
        return;
    // Clearing and filling the list would otherwise raise cmbFamily_Click several times, each
    // running a filter over a half-built list. The block also covers the last line, so the box
    // ends with nothing selected and no filter is run.
    const QSignalBlocker blocker(cmbFamily);
    cmbFamily->clear();
    // The entry for all families has to stay at index 0, since the type handlers select it by that
    // number.
    cmbFamily->addItem(GetLangText(1014));
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        cmbFamily->addItem(GridCellText(rs->Fields(0)));
    cmbFamily->setCurrentIndex(-1);
}

void frmKZWizard::ShowToolResultArea(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{imgInsert, imgHolder, gridTools, gridInsertDetails, gridHolderDetails,
                                                      lblToolDesc, chkHolderGridVisibility, chkInsertGridVisibility, frameTools})
        w->setVisible(visible);
    RefreshWindow();
}

// Enables the two type options according to the result. If neither type occurs, there is nothing
// to choose between, so the option for all is selected and then locked together with the regular
// one.
void frmKZWizard::EnableQPXCobaloFilters(bool qpxAvailable, bool cobaloAvailable)
{
    optAll->setEnabled(true);
    optRegular->setEnabled(true);
    optQPX->setEnabled(qpxAvailable);
    optCobalo->setEnabled(cobaloAvailable);
    // The other Enable methods for the type filters switch optAll and optRegular on again, so this
    // lock lasts only if none of them is called afterwards.
    if (!qpxAvailable && !cobaloAvailable) {
        SetOptionValue(optAll, true);
        optAll->setEnabled(false);
        optRegular->setEnabled(false);
    }
}

// Puts the coolant options into a known state. If the result has no tools with coolant, the option
// without coolant is left selected and all three are locked; otherwise all are enabled and the
// option for all is selected. Each change of option runs the filter through its click handler.
void frmKZWizard::ResetCoolantFilter(bool coolantAvailable)
{
    SetOptionValue(optAllCool, false);
    SetOptionValue(optWithCool, false);
    SetOptionValue(optWithoutCool, true);
    for (QRadioButton* o : {optAllCool, optWithCool, optWithoutCool})
        o->setEnabled(false);
    if (coolantAvailable) {
        for (QRadioButton* o : {optAllCool, optWithCool, optWithoutCool})
            o->setEnabled(true);
        SetOptionValue(optAllCool, true);
    }
}

void frmKZWizard::ResetProfileFilter(bool partialAvailable)
{
    // All options are cleared first so that selecting the third one is a real change. Its click
    // handler then runs and the tools are filtered again, even if that option was already
    // selected.
    for (QRadioButton* o : optProfile) {
        SetOptionValue(o, false);
        o->setEnabled(false);
    }
    SetOptionValue(optProfile[2], true);
    if (partialAvailable) {
        for (QRadioButton* o : optProfile)
            o->setEnabled(true);
        SetOptionValue(optProfile[2], true);
    }
}

void frmKZWizard::EnableTrivaneFilter(bool trivaneAvailable)
{
    optAll->setEnabled(true);
    optRegular->setEnabled(true);
    optTrivane->setEnabled(trivaneAvailable);
}

void frmKZWizard::EnableQ9Filter(bool q9Available)
{
    optAll->setEnabled(true);
    optRegular->setEnabled(true);
    OptQ9->setEnabled(q9Available);
}

void frmKZWizard::EnableZeltoFilter(bool zeltoAvailable)
{
    optAll->setEnabled(true);
    optRegular->setEnabled(true);
    optZelto->setEnabled(zeltoAvailable);
}

void frmKZWizard::cmbFamily_Click()
{
    BuildToolsFilter(StandardKey());
    ApplyToolsFilter(m_ToolResults);
    // The first choice of a family opens the way for FormatToolsGrid, so the flag must be set
    // before the call below it.
    m_ToolsGridReady = true;
    FormatToolsGrid(gridTools);
}

void frmKZWizard::optProfile_Click(int)
{
    FilterTools();
}

void frmKZWizard::optAllCool_Click()
{
    FilterTools();
}

void frmKZWizard::optWithCool_Click()
{
    FilterTools();
}

void frmKZWizard::optWithoutCool_Click()
{
    FilterTools();
}

void frmKZWizard::optAll_Click()
{
    // Filtering comes first because it refreshes the profile counts. The options are then all
    // enabled, since EnableProfileOptions only takes away those for which the chosen type has no
    // tools.
    FilterTools();
    for (QRadioButton* o : optProfile)
        o->setEnabled(true);
    EnableProfileOptions();
}

void frmKZWizard::optRegular_Click()
{
    // Going back to all families prevents a family that does not have this type from emptying the
    // result. If the index really changes, cmbFamily_Click filters at once, and optAll_Click then
    // filters again and sets the profile options. The other type handlers work the same way.
    cmbFamily->setCurrentIndex(0);
    optAll_Click();
}

void frmKZWizard::optQPX_Click()
{
    cmbFamily->setCurrentIndex(0);
    optAll_Click();
}

void frmKZWizard::OptQ9_Click()
{
    cmbFamily->setCurrentIndex(0);
    optAll_Click();
}

void frmKZWizard::optCobalo_Click()
{
    cmbFamily->setCurrentIndex(0);
    optAll_Click();
}

void frmKZWizard::optZelto_Click()
{
    cmbFamily->setCurrentIndex(0);
    optAll_Click();
}

void frmKZWizard::optTrivane_Click()
{
    cmbFamily->setCurrentIndex(0);
    // The type of pass is set before the filter runs, because filtering selects a tool and
    // anything that reads the cutting data from there on should find the Trivane setting.
    if (gCuttingData)
        gCuttingData->SetTypeOfPass(QStringLiteral("Trivane"));
    optAll_Click();
}

// ============================================================================================
// User-defined tools

void frmKZWizard::cmdUserDefinedTools_Click()
{
    ApplyUserDefinedToolsMode();
}

// Switches between the catalogue tools and a tool the user describes, following the checked state
// of the button. Leaving the mode restores the tool selected in the grid; entering it fills the
// holder types and builds the dimension tables for the last or the default type.
void frmKZWizard::ApplyUserDefinedToolsMode()
{
    const bool on = cmdUserDefinedTools->isChecked();
    ShowUserDefinedFrame(on);
    if (!on) {
        // The edits are cleared before gridTools_Click. Clearing them raises their change
        // handlers, which write to the holder and insert of the tools data; the click then puts
        // the values of the selected grid row back. In the other order the catalogue tool would be
        // lost.
        cmbHolderType->setCurrentIndex(-1);
        txtUserDefHolder->setText(QString());
        txtUserdefInsert->setText(QString());
        txtInsertStyle->setText(QString());
        gridTools_Click();
        cmdSpareParts->setEnabled(true);
        frameProfile->show();
        frameHolderFamily->show();
        return;
    }
    if (gUserDefinedStandard)
        ShowToolStepControls(true);
    FillHolderTypes();
    if (cmbHolderType->count() > 0) {
        // -1 means that no holder type has been shown yet, so the entry with the default text is
        // looked up. Later visits return to the remembered index, which also keeps the dimensions
        // the user has typed.
        if (m_LastHolderTypeIndex == -1) {
            const int standard = cmbHolderType->findText(GetLangText(1093), Qt::MatchExactly);
            if (standard >= 0)
                cmbHolderType->setCurrentIndex(standard);
        } else {
            cmbHolderType->setCurrentIndex(m_LastHolderTypeIndex);
        }
        cmbHolderType_Click();
    }
    // The anvil of the catalogue tool selected before does not belong to a tool described by the
    // user.
    if (gToolsData)
        gToolsData->SetAnvil(QString());
    cmdSpareParts->setEnabled(false);
    frameProfile->hide();
    frameHolderFamily->hide();
    frameUserDefTools->raise();
}

void frmKZWizard::ShowUserDefinedFrame(bool visible)
{
    frameUserDefTools->setVisible(visible);
}

void frmKZWizard::FillHolderTypes()
{
    // The block stops cmbHolderType_Click from running while the list is rebuilt. No entry is
    // selected at the end, so the caller's choice of index counts as a change.
    const QSignalBlocker blocker(cmbHolderType);
    cmbHolderType->clear();
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetHoldersTypes"), {{QStringLiteral("EIpar"), ado::adBSTR, EiCode()}});
    if (rs)
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            cmbHolderType->addItem(GridCellText(rs->Fields(0)));
    cmbHolderType->setCurrentIndex(-1);
}

QString frmKZWizard::ReadStyleForHolderType(const QString& holderType)
{
    const RecordsetPtr rs =
        RunStoredQuery(QStringLiteral("GetInsertStyleByHolderType"), {{QStringLiteral("holdType"), ado::adBSTR, holderType}});
    if (!HasRow(rs) || rs->Fields(0).isNull())
        return QString();
    return rs->Fields(0).toString();
}

// Copies a details grid into a dimension table. The grid lies across: row 0 holds the labels, row
// 1 the values, and each grid column is one dimension. A grid row therefore becomes one list of
// the table, so labels d and L in row 0 end up as table[0] = {d, L}.
void frmKZWizard::GridToArray(DimensionTable& table, FlexGrid* grid)
{
    table = DimensionTable(grid->Rows());
    for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            table[r].append(grid->TextMatrix(r, c));
}

void frmKZWizard::PlaceCellEditor(QLineEdit* editor, FlexGrid* grid)
{
    // The cell position is relative to the grid and in twips, so it is converted and added to the
    // grid's own position. This holds while editor and grid have the same parent widget. The
    // slightly smaller height leaves the lower grid line visible.
    editor->setGeometry(grid->x() + TwipsToPixels(grid->CellLeft()), grid->y() + TwipsToPixels(grid->CellTop()),
                        TwipsToPixels(grid->CellWidth()), TwipsToPixels(grid->CellHeight() - 10));
}

// Sets up a user-defined tool for the chosen holder type: the insert style that goes with it, the
// names of holder and insert, and both dimension tables. The masks say which dimensions the type
// has, and without catalogue details the values start as zeros.
void frmKZWizard::cmbHolderType_Click()
{
    const int index = cmbHolderType->currentIndex();
    if (index < 0)
        return;
    const QString type = VbTrim(cmbHolderType->currentText());
    const QString ei = EiCode();
    // Setting this text starts a chain: txtInsertStyle_Change writes the insert name, and
    // txtUserdefInsert_Change stores that name as the insert. The insert code is thus in place
    // before StoreInsertDetails attaches the dimensions to it.
    txtInsertStyle->setText(ReadStyleForHolderType(type));
    txtUserDefHolder->setText(QStringLiteral("User defined holder") + QStringLiteral(" ") + QStringLiteral("[") + type +
                              QStringLiteral("]"));

    RecordsetPtr holderMask;
    OpenHolderTypeMask(type, ei, holderMask);
    // The table is rebuilt only for another holder type. Choosing the same type again, or coming
    // back to this mode, keeps the dimensions already typed. The insert table below follows the
    // same rule.
    if (index != m_LastHolderTypeIndex && HasRow(holderMask))
        BuildDimensionTable(holderMask, nullptr, m_UserHolderDimensions);
    FillGridFromArray(gridHolderDetails, m_UserHolderDimensions, true, false);
    PlaceHolderDetailsGrid();

    RecordsetPtr insertMask;
    OpenInsertStyleMask(txtInsertStyle->text(), ei, insertMask, 1);
    if (index != m_LastHolderTypeIndex && HasRow(insertMask))
        BuildDimensionTable(insertMask, nullptr, m_UserInsertDimensions);
    FillGridFromArray(gridInsertDetails, m_UserInsertDimensions, true, false);
    PlaceInsertDetailsGrid();

    // A copy is passed because StoreInsertDetails takes its table by reference and may append rows
    // to it; the table kept for editing must not grow with them.
    DimensionTable insertTable = m_UserInsertDimensions;
    StoreInsertDetails(insertTable, QString(), QString());
    // Remembered at the end, since both tests above compare with the previous index.
    m_LastHolderTypeIndex = static_cast<int16_t>(index);
}

void frmKZWizard::txtInsertStyle_Change()
{
    txtUserdefInsert->setText(GetLangText(1123) + txtInsertStyle->text() + QStringLiteral("]"));
}

void frmKZWizard::txtUserDefHolder_Change()
{
    if (gToolsData)
        gToolsData->SetHolder(VbTrim(txtUserDefHolder->text()));
}

void frmKZWizard::txtUserdefInsert_Change()
{
    if (gToolsData)
        gToolsData->SetInsert(VbTrim(txtUserdefInsert->text()));
}

void frmKZWizard::gridHolderDetails_Click()
{
    EditDimensionCell(gridHolderDetails, 1);
}

void frmKZWizard::gridInsertDetails_Click()
{
    EditDimensionCell(gridInsertDetails, 2);
}

// Opens the text editor over the value cell that was clicked; kind 1 is the holder grid and 2 the
// insert grid. It works only with a user-defined standard. A click on the label row or outside the
// columns just closes an editor that was open.
void frmKZWizard::EditDimensionCell(FlexGrid* grid, int32_t kind)
{
    if (!gUserDefinedStandard)
        return;
    txtUserDefDimension->hide();
    // Grid, kind and column have to be set before the text of the editor changes, because the
    // change handler writes to the cell they name. With the old column still set, the text of the
    // new cell would overwrite the previous one.
    m_EditGrid = grid;
    m_EditGridKind = kind;
    m_EditColumn = static_cast<int16_t>(grid->MouseCol());
    // The label row is fixed and never current: the row under the pointer tells a label click.
    if (grid->Row() != 1 || grid->MouseRow() == 0 || m_EditColumn < 0)
        return;
    PlaceCellEditor(txtUserDefDimension, grid);
    txtUserDefDimension->show();
    txtUserDefDimension->raise();
    txtUserDefDimension->setFocus(Qt::OtherFocusReason);
    const QString cell = grid->TextMatrix(1, m_EditColumn);
    if (txtUserDefDimension->text() == cell)
        txtUserDefDimension_Change(); // the same text raises no change: store the grid all the same
    else
        txtUserDefDimension->setText(cell);
    txtUserDefDimension->selectAll();
}

// Runs on each change of the text: it writes the cell, reads the whole grid back into the kept
// table and stores that with the tool. Nothing has to be confirmed, and the tools data follows
// each keystroke.
void frmKZWizard::txtUserDefDimension_Change()
{
    // Without a chosen grid there is no cell to write to. Text set before the first click on a
    // details grid is ignored.
    if (!m_EditGrid || m_EditGridKind == 0)
        return;
    m_EditGrid->SetTextMatrix(1, m_EditColumn, VbTrim(txtUserDefDimension->text()));
    FitGridSize(m_EditGrid);
    if (m_EditGridKind == 1) {
        GridToArray(m_UserHolderDimensions, m_EditGrid);
        StoreHolderDetails(m_UserHolderDimensions);
        PlaceHolderDetailsGrid();
    } else {
        GridToArray(m_UserInsertDimensions, m_EditGrid);
        DimensionTable table = m_UserInsertDimensions;
        StoreInsertDetails(table, QString(), QString());
        PlaceInsertDetailsGrid();
    }
    // This has to come last. Fitting the grid changes its width and the Place methods move it back
    // to the picture's lower right corner, so the cell is now somewhere else and the editor must
    // follow it.
    PlaceCellEditor(txtUserDefDimension, m_EditGrid);
}

void frmKZWizard::HideDimensionEditor()
{
    txtUserDefDimension->hide();
}

// ============================================================================================
// Selected tool, description and dimension tables

void frmKZWizard::gridTools_Click()
{
    // The search sets its filters one by one, each showing the first tool again; the pictures,
    // details and spare parts of the tool are shown once, when the filters are set.
    if (m_ToolSearchRunning) {
        m_ToolSelectionPending = true;
        return;
    }
    const int r = gridTools->Row();
    // An empty result leaves the previous tool in place, since there is no row to take a new one
    // from.
    if (m_ToolResults && m_FilteredTools && (m_ToolResults->RecordCount() == 0 || m_FilteredTools->RecordCount() == 0))
        return;
    // No data row: the header would be taken for a tool.
    if (gridTools->Cols() == 0 || gridTools->Rows() < 2 || r < 1)
        return;
    if (!gToolsData)
        return;
    // The columns are found by the original header texts and then cached, because FormatToolsGrid
    // replaces these headers later. ResetToolGridColumns clears the cache.
    if (m_HolderColumn == -1)
        m_HolderColumn = FindColumnByHeader(gridTools, gKeyHolder);
    if (m_HolderColumn == -1)
        return;
    gToolsData->SetHolder(gridTools->TextMatrix(r, m_HolderColumn));
    if (m_InsertColumn == -1)
        m_InsertColumn = FindColumnByHeader(gridTools, gKeyInsert);
    if (m_InsertColumn == -1)
        return;
    gToolsData->SetInsert(gridTools->TextMatrix(r, m_InsertColumn));
    if (m_AnvilColumn == -1)
        m_AnvilColumn = FindColumnByHeader(gridTools, gKeyAnvil);
    if (m_AnvilColumn == -1)
        return;
    gToolsData->SetAnvil(gridTools->TextMatrix(r, m_AnvilColumn));
    SetShankHeader();

    // The four Get methods return paths relative to the program folder, so the folder is put in
    // front here. They use the holder, insert and anvil set above, so they cannot be moved further
    // up.
    const QString folder = gAppPath + QStringLiteral("/");
    gHolderDrawingPath = folder + GetHolderDrawingFile();
    gHolderPicturePath = folder + GetHolderPictureFile();
    gInsertDrawingPath = folder + GetInsertDrawingFile();
    gInsertPicturePath = folder + GetInsertPictureFile();
    ShowToolImages();

    ShowSelectedTool(gridTools->TextMatrix(r, m_AnvilColumn), gridTools->TextMatrix(r, m_HolderColumn),
                     gridTools->TextMatrix(r, m_InsertColumn));
    gToolsData->SetInsertStyle(ReadInsertStyle(gridTools->TextMatrix(r, m_InsertColumn)));

    const QString style = gToolsData->InsertStyle();
    // For these three styles the holder itself is taken as the sleeve. Otherwise the sleeve is the
    // second dimension of the holder table, provided its label says so. The holder grid must
    // already be filled, so this stays after ShowSelectedTool.
    if (style == QStringLiteral("Micro") || style == QStringLiteral("HalvardDouble") || style == QStringLiteral("Vurir1uduv"))
        gToolsData->SetSleeve(VariantText(gToolsData->Holder()));
    else if (gridHolderDetails->TextMatrix(0, 1) == gTextSleeve)
        gToolsData->SetSleeve(gridHolderDetails->TextMatrix(1, 1));
    else
        gToolsData->SetSleeve(gTextUndefined);
}

void frmKZWizard::ShowSelectedTool(const QString& anvil, const QString& holder, const QString& insert)
{
    // Both details methods read the codes from the tools data and store them back together with
    // their dimensions. The codes needed afterwards come in as parameters, so the later calls do
    // not depend on that stored form.
    FillInsertDetails();
    FillHolderDetails();
    FillSpareParts(anvil, holder, insert);
    ShowToolDescription(holder, insert);
}

void frmKZWizard::FillInsertDetails()
{
    const QString insert = VariantText(gToolsData->Insert());
    // Hidden before the lookups, so that an early return for an insert without style or details
    // does not leave the table of the previous tool on show.
    gridInsertDetails->hide();
    const QString style = ReadInsertStyle(insert);
    if (style.isEmpty())
        return;
    const RecordsetPtr details = RunStoredQuery(QStringLiteral("GetInsertDetails"), {{QStringLiteral("InsertOC"), ado::adBSTR, insert}});
    if (!HasRow(details))
        return;
    // An insert counts as single-ended unless the details give a number. The mask query takes this
    // value because the dimensions shown may differ between the two kinds.
    int16_t single = 1;
    {
        const QVariant v = details->FieldIndex(QStringLiteral("SingleDouble")) >= 0 ? details->Fields(QStringLiteral("SingleDouble")) : QVariant();
        if (IsNumberVariant(v))
            single = static_cast<int16_t>(NumberOf(v));
    }
    RecordsetPtr mask;
    OpenInsertStyleMask(style, EiCode(), mask, single);
    DimensionTable table;
    BuildDimensionTable(mask, details, table);

    gridInsertDetails->SetRows(2);
    gridInsertDetails->SetFixedRows(1);
    // The grid is filled before the flank clearances and the bore are added. These extra rows go
    // only into the tools data, not into the table over the picture.
    FillGridFromArray(gridInsertDetails, table, true, false);
    PlaceInsertDetailsGrid();

    const int row = gridTools->Row();
    QString left;
    QString right;
    if (gExtendedMode) {
        // The cell may be written with a point, which TryCDbl would not read under a decimal
        // comma, so the point is replaced first. A number is then shown with 4 decimals, while
        // text that is not a number is passed on unchanged.
        auto flank = [&](int col) {
            QString text = gridTools->TextMatrix(row, col);
            if (GetDecimalSeparator() == QStringLiteral(","))
                text = ReplaceAll(text, QStringLiteral("."), QStringLiteral(","));
            double v = 0;
            if (TryCDbl(text, v))
                text = Format(v, GetNumberFormat(4));
            return text;
        };
        left = flank(4);
        right = flank(5);
    }
    StoreInsertDetails(table, left, right);

    if (EiCode() == QStringLiteral("I")) {
        // Column 10 holds the bore for an internal thread. The text is changed to the local
        // separator and, if numeric, written without padding zeros, so 12.50 becomes 12.5. Other
        // text is passed on as it is.
        QString bore = ToLocaleDecimal(VbTrim(gridTools->TextMatrix(row, 10)));
        if (IsNumeric(bore))
            bore = Format(CDbl(bore), QStringLiteral("#.############"));
        // The same table is passed on, already carrying the flank rows, so this second store
        // replaces the first without losing them.
        StoreInsertDetailsMinBore(table, bore);
    }
    if (m_ToolStepShown)
        gridInsertDetails->show();
}

void frmKZWizard::FillHolderDetails()
{
    const QString holder = VariantText(gToolsData->Holder());
    const QString family = ReadHolderType(holder);
    // As with the insert, the old table is hidden first so that a holder without type or details
    // shows none.
    gridHolderDetails->hide();
    if (family.isEmpty())
        return;
    const RecordsetPtr details = RunStoredQuery(QStringLiteral("GetHolderDetails"),
                                          {{QStringLiteral("HolderOC"), ado::adBSTR, holder}, {QStringLiteral("L1dim"), ado::adDouble, 16.0}});
    if (!HasRow(details))
        return;
    RecordsetPtr mask;
    OpenHolderTypeMask(family, EiCode(), mask);
    DimensionTable table;
    BuildDimensionTable(mask, details, table);
    gridHolderDetails->SetRows(2);
    gridHolderDetails->SetFixedRows(1);
    // The coolant row is added before filling and storing, so it appears both in the grid and in
    // the tools data. An empty table stays empty: a lone coolant row would not describe a holder.
    if (IsInternalThread() && DimensionCount(table) > 0)
        AppendDimension(table, gTextCoolant, ReadHolderCoolant(holder) == 1 ? gTextYes : gTextNo);
    FillGridFromArray(gridHolderDetails, table, true, false);
    StoreHolderDetails(table);
    PlaceHolderDetailsGrid();
    if (m_ToolStepShown)
        gridHolderDetails->show();
}

// Turns a mask row and a details row into labels and values. A mask field holding a whole number
// is shown, and that number is its position in the table; null hides the field. Details are read
// by the same field name. Without a mask row the table is left as it was.
void frmKZWizard::BuildDimensionTable(const RecordsetPtr& mask, const RecordsetPtr& details, DimensionTable& table)
{
    if (!mask || mask->EOF_())
        return;
    const int fields = mask->FieldCount();
    // n is an upper bound for the positions, counted from the usable mask fields. With L1 = 1 and
    // F1 = 2 and the rest null, n is 2 and the table gets rows 0 to 2. Row 0 stays empty there and
    // is removed at the end.
    int n = 0;
    for (int i = 0; i < fields; ++i) {
        const QVariant v = mask->Fields(i);
        if (v.isNull())
            continue;
        if (v.typeId() == QMetaType::QString || (IsIntegerValue(v) && v.toLongLong() >= 0 && v.toLongLong() <= INT32_MAX))
            ++n;
    }
    table = DimensionTable(2);
    for (QStringList& column : table)
        for (int r = 0; r <= n; ++r)
            column.append(QString());
    // Without details the tables are templates for a user-defined tool, and the values start as a
    // formatted zero.
    const bool haveDetails = details && !details->EOF_();

    for (int i = 0; i < fields; ++i) {
        const QVariant v = mask->Fields(i);
        if (v.isNull())
            continue;
        const QString name = mask->FieldName(i);
        try {
            if (v.typeId() == QMetaType::QString) {
                if (i > n)
                    continue;
                if (!haveDetails)
                    table[0][i] = Format(0, GetNumberFormat(1));
                else
                    table[0][i] = GridCellText(details->Fields(name));
                continue;
            }
            if (!IsIntegerValue(v) || v.toLongLong() < 0 || v.toLongLong() > INT32_MAX)
                continue;
            const int p = static_cast<int>(v.toLongLong());
            // Positions beyond the counted fields have no row in the table, so such a field is
            // left out instead of writing past the end.
            if (p > n)
                continue;
            // The part of a field name after a dollar sign is not shown, so a name such as d$2
            // gives the label d. The names tested below get a translated or shortened label
            // instead; the details are still read by the full field name.
            QString label = name.section(QLatin1Char('$'), 0, 0);
            if (name.compare(QStringLiteral("H MIN"), Qt::CaseInsensitive) == 0)
                label = gTextHMin;
            if (name == QStringLiteral("Min Bore Dia"))
                label = gTextMinBoreDia;
            if (name.compare(QStringLiteral("Helix"), Qt::CaseInsensitive) == 0)
                label = gTextHelix;
            if (name.compare(QStringLiteral("Teeth"), Qt::CaseInsensitive) == 0)
                label = gTextTeeth;
            if (name.compare(QStringLiteral("Sleeve"), Qt::CaseInsensitive) == 0)
                label = gTextSleeve;
            if (name.compare(QStringLiteral("F1"), Qt::CaseInsensitive) == 0)
                label = QStringLiteral("F");
            if (name.compare(QStringLiteral("L1 Range"), Qt::CaseInsensitive) == 0)
                label = QStringLiteral("L1 ") + gTextRange;
            // The label is written before the value is read. If reading the value throws, the row
            // keeps an empty value and is taken out by the clean-up at the end.
            table[0][p] = label;

            QString value;
            if (!haveDetails) {
                value = Format(0, GetNumberFormat(2));
            } else {
                const QVariant d = details->Fields(name);
                if (IsNumberVariant(d)) {
                    const double number = NumberOf(d);
                    // A metric value keeps its own decimals: 12.7 has one digit and is shown with
                    // one. In inch mode it is divided by 25.4 and shown with three decimals, here
                    // one half. Helix is left out of the conversion.
                    const int32_t digits = DigitsOf(number);
                    value = digits > 0 ? Format(number, GetNumberFormat(static_cast<int16_t>(digits))) : CStr(number);
                    if (gUnitIsInch == 1 && name != QStringLiteral("Helix"))
                        value = Format(number / 25.4, GetNumberFormat(3));
                } else {
                    value = d.isNull() ? QString() : d.toString();
                }
            }
            table[1][p] = value;
            double number = 0;
            // A zero in these two rows means there is nothing to show, and the dash marks the row
            // for removal below. In a template, where the values start at zero, a row labelled r
            // goes the same way.
            if (TryCDbl(value, number) && number == 0 && (label == QStringLiteral("r") || label == gTextHMin))
                table[1][p] = QStringLiteral("-");
        } catch (const std::exception&) {
            // A field missing from the details or a value that does not convert: next field.
        }
    }

    static const QStringList kNoRadiusFamilies = {
        QStringLiteral("Vurir1uduv"), QStringLiteral("HalvardDouble"), QStringLiteral("Vurir1uduvSquare"),
        QStringLiteral("Micro"), QStringLiteral("Zelto-MicroStyle"), QStringLiteral("Zelto"),
        QStringLiteral("Zelto-Steel"), QStringLiteral("Vurir1uduv DropHead")};
    auto removeWhere = [&](const std::function<bool(int)>& qualifies) {
        int row = 0;
        // After a removal the next dimension moves to the same index, so the index advances only
        // when a row is kept. The last remaining row is never removed, which means the table does
        // not become empty even if that row qualifies.
        while (row < DimensionCount(table)) {
            if (DimensionCount(table) > 1 && qualifies(row))
                RemoveDimension(table, row);
            else
                ++row;
        }
    };
    // The family comes from the filter box, not from the tool itself. For the listed families a
    // row labelled r is dropped when its value is not a number.
    if (kNoRadiusFamilies.contains(cmbFamily->currentText()))
        removeWhere([&](int row) {
            return VbTrim(TableCell(table, 0, row)) == QStringLiteral("r") && !IsNumeric(TableCell(table, 1, row));
        });
    removeWhere([&](int row) {
        const QString value = VbTrim(TableCell(table, 1, row));
        return value == QStringLiteral("-") || TableCell(table, 1, row).isEmpty();
    });
}

void frmKZWizard::StoreHolderDetails(const DimensionTable& table)
{
    if (gToolsData)
        gToolsData->SetHolder(WithDimensions(gToolsData->Holder(), table));
}

// Stores the dimensions beside the current insert code, replacing the set stored before. The flank
// clearances are appended to the caller's table only if both are given and it has at least two
// dimensions; user-defined tools pass them empty.
void frmKZWizard::StoreInsertDetails(DimensionTable& table, const QString& leftFlank, const QString& rightFlank)
{
    if (!leftFlank.isEmpty() && !rightFlank.isEmpty() && DimensionCount(table) >= 2) {
        AppendDimension(table, gTextFlankClearanceLeft, leftFlank);
        AppendDimension(table, gTextFlankClearanceRight, rightFlank);
    }
    if (gToolsData)
        gToolsData->SetInsert(WithDimensions(gToolsData->Insert(), table));
}

void frmKZWizard::StoreInsertDetailsMinBore(DimensionTable& table, const QString& bore)
{
    // Adds the smallest bore for an internal thread. In inch mode 12.7 is divided by 25.4 and
    // shown as one half with 4 decimals; otherwise three decimals are used. Text that cannot be
    // read as a number counts as 0. The table is stored even when no row was added.
    if (EiCode() == QStringLiteral("I") && !bore.isEmpty() && DimensionCount(table) >= 2) {
        double v = 0;
        if (!TryCDbl(bore, v))
            v = 0;
        const QString value = gUnitIsInch == 1 ? Format(v / 25.4, GetNumberFormat(4)) : Format(v, GetNumberFormat(3));
        AppendDimension(table, GetLangText(1234), value);
    }
    if (gToolsData)
        gToolsData->SetInsert(WithDimensions(gToolsData->Insert(), table));
}

void frmKZWizard::ShowToolDescription(const QString& holder, const QString& insert)
{
    QString family = ReadHolderType(holder);
    if (family == QStringLiteral("Zelto"))
        family = QStringLiteral("Zelto - Carbide Shank with Alloy Steel Head");
    else if (family == QStringLiteral("Zelto-Steel"))
        family = QStringLiteral("Zelto - Alloy Steel Shank");
    else if (family == QStringLiteral("Zelto-MicroStyle"))
        family = QStringLiteral("Zelto - Sleeve Clamping");
    QString style = ReadInsertStyle(insert);
    if (style == QStringLiteral("Mini-3") || style == QStringLiteral("Mini-L"))
        style += QStringLiteral(" ") + QStringLiteral("(Seltro line)");
    const QStringList lines = {
        QStringLiteral("- ") + gTextHolderFamily + QStringLiteral(": ") + family,
        QStringLiteral("- ") + gTextCoolant + QStringLiteral(": ") + (ReadHolderCoolant(holder) == 1 ? gTextYes : gTextNo),
        QStringLiteral("- ") + gTextInsertFamily + QStringLiteral(": ") + style,
    };
    // The label breaks lines at a line feed alone.
    lblToolDesc->setText(lines.join(QLatin1Char('\n')));
}

void frmKZWizard::SetShankHeader()
{
    // Column 1 holds the shank size, which has another name for internal and external tools.
    // Binding the grid writes the field name back, so the header is set again with each selected
    // tool.
    gridTools->SetTextMatrix(0, 1, IsInternalThread() ? QStringLiteral("D") : QStringLiteral("H=B"));
}

void frmKZWizard::PlaceHolderDetailsGrid()
{
    // Lines up the lower right corners of the grid and the picture. As the position depends on the
    // grid's size, call this after each change of content or size.
    gridHolderDetails->move(imgHolder->x() + imgHolder->width() - gridHolderDetails->width(),
                            imgHolder->y() + imgHolder->height() - gridHolderDetails->height());
}

void frmKZWizard::PlaceInsertDetailsGrid()
{
    gridInsertDetails->move(imgInsert->x() + imgInsert->width() - gridInsertDetails->width(),
                            imgInsert->y() + imgInsert->height() - gridInsertDetails->height());
    gridInsertDetails->SetRowHeight(0, 210);
    gridInsertDetails->SetRowHeight(1, 210);
}

void frmKZWizard::FitGridSize(FlexGrid* grid)
{
    // The columns are fitted first, since the sum below uses their new widths. Adding up in twips
    // and converting once avoids a rounding error for each column; the extra 70 and 50 twips leave
    // room around the cells.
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

void frmKZWizard::chkHolderGridVisibility_Click()
{
    // A partly checked box matches neither branch, so the grid keeps its present state.
    const Qt::CheckState state = chkHolderGridVisibility->checkState();
    if (state == Qt::Checked)
        gridHolderDetails->show();
    else if (state == Qt::Unchecked)
        gridHolderDetails->hide();
}

void frmKZWizard::chkInsertGridVisibility_Click()
{
    const Qt::CheckState state = chkInsertGridVisibility->checkState();
    if (state == Qt::Checked)
        gridInsertDetails->show();
    else if (state == Qt::Unchecked)
        gridInsertDetails->hide();
}

void frmKZWizard::gridInsertDetails_MouseMove()
{
    // The tip is cleared on each move, so it disappears as soon as the pointer leaves the column
    // that has one.
    gridInsertDetails->setToolTip(QString());
    const int col = gridInsertDetails->MouseCol();
    if (col >= 0 && gridInsertDetails->TextMatrix(0, col).compare(gTextHMin, Qt::CaseInsensitive) == 0)
        gridInsertDetails->setToolTip(GetLangText(1060));
}

// ============================================================================================
// Pictures and drawings

QString frmKZWizard::GetImageFile(const QString& queryName, const QString& parameterName, const QString& code,
                                  const QString& insertStyle, bool anvilFlag, const QString& folder)
{
    std::vector<ParameterSpec> params = {{parameterName, ado::adBSTR, code}};
    if (!insertStyle.isEmpty()) {
        params.push_back({QStringLiteral("InsertStyle"), ado::adBSTR, insertStyle});
        params.push_back({QStringLiteral("AnvilYesNo"), ado::adBoolean, anvilFlag});
    }
    const RecordsetPtr rs = RunStoredQuery(queryName, params);
    // No record or a null first value gives an empty name instead of a path.
    if (!HasRow(rs) || rs->Fields(0).isNull())
        return QString();
    const QString key = StandardKey();
    QString general;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const QVariant v = rs->Fields(0);
        if (v.isNull())
            continue;
        const QString name = VbTrim(v.toString());
        const int dollar = name.indexOf(QLatin1Char('$'));
        if (dollar < 0) {
            general = name;
            continue;
        }
        const QString variant = name.mid(dollar + 1);
        // The last four characters are taken as point and extension. For a name such as X$UN.bmp
        // the part after the dollar sign is UN.bmp, which leaves UN to compare with the standard.
        // The lower limit of 0 covers names shorter than an extension.
        if (variant.left(std::max<qsizetype>(0, variant.size() - 4)).compare(key, Qt::CaseInsensitive) == 0)
            return folder + QStringLiteral("/") + name;
    }
    return folder + QStringLiteral("/") + general;
}

namespace {

// Insert-style key and anvil flags of the two holder-image queries.
struct HolderImageKey {
    QString style;
    bool drawingAnvil;
    bool pictureAnvil;
};

HolderImageKey HolderImageKeyFor(const QString& insert, const QString& anvil)
{
    // Anything but the not-set text counts as an anvil, even an empty code. That is why
    // AnvilForHolderImages decides so carefully which of the two it returns.
    const bool hasAnvil = anvil != gTextUndefined;
    if (insert.contains(QStringLiteral("-6C")))
        return {QStringLiteral("Q9"), hasAnvil, hasAnvil};
    if (insert.contains(QStringLiteral("63K")))
        return {QStringLiteral("63K"), true, true};
    return {QStringLiteral("Default"), hasAnvil, false};
}

} // namespace

QString frmKZWizard::AnvilForHolderImages()
{
    // The tools data reads an empty anvil back as the not-set text; a holder without anvil is
    // still no unset anvil here, so the picked row's empty anvil cell is taken instead.
    const QString anvil = gToolsData->Anvil();
    const int r = gridTools->Row();
    // The holder in the row must equal the current one. With a user-defined tool the grid still
    // has a selected row, and its anvil cell says nothing about that tool.
    if (anvil == gTextUndefined && m_AnvilColumn >= 0 && m_HolderColumn >= 0 && r >= 1 && r < gridTools->Rows() &&
        gridTools->TextMatrix(r, m_AnvilColumn).isEmpty() && gridTools->TextMatrix(r, m_HolderColumn) == VariantText(gToolsData->Holder()))
        return QString();
    return anvil;
}

QString frmKZWizard::GetHolderDrawingFile()
{
    if (!gToolsData)
        return QString();
    const HolderImageKey k = HolderImageKeyFor(VariantText(gToolsData->Insert()), AnvilForHolderImages());
    return GetImageFile(QStringLiteral("GetHolderDrawing"), QStringLiteral("holderOC"), VariantText(gToolsData->Holder()), k.style,
                        k.drawingAnvil, QStringLiteral("img/holders/drw"));
}

QString frmKZWizard::GetHolderPictureFile()
{
    if (!gToolsData)
        return QString();
    const HolderImageKey k = HolderImageKeyFor(VariantText(gToolsData->Insert()), AnvilForHolderImages());
    return GetImageFile(QStringLiteral("GetHolderPicture"), QStringLiteral("holderOC"), VariantText(gToolsData->Holder()), k.style,
                        k.pictureAnvil, QStringLiteral("img/holders/pic"));
}

QString frmKZWizard::GetInsertDrawingFile()
{
    if (!gToolsData)
        return QString();
    return GetImageFile(QStringLiteral("GetInsertStyleDrawing"), QStringLiteral("insertOC"), VariantText(gToolsData->Insert()),
                        QString(), false, QStringLiteral("img/inserts/drw"));
}

QString frmKZWizard::GetInsertPictureFile()
{
    if (!gToolsData)
        return QString();
    return GetImageFile(QStringLiteral("GetInsertStylePicture"), QStringLiteral("insertOC"), VariantText(gToolsData->Insert()),
                        QString(), false, QStringLiteral("img/inserts/pic"));
}

QString frmKZWizard::GetAnvilPictureFile(const QString& anvil)
{
    return GetImageFile(QStringLiteral("GetAnvilPicture"), QStringLiteral("anvilOC"), anvil, QString(), false,
                        QStringLiteral("img/Anvils/pic"));
}

void frmKZWizard::ShowToolImages()
{
    imgHolder->ClearPicture();
    imgInsert->ClearPicture();
    // The caption names the view that the button leads to. While it offers the picture, the
    // drawings are shown, and the other way round. The caption is the only record of the present
    // view.
    if (cmdPicture->text() == gTextPicture) {
        imgHolder->LoadPicture(gHolderDrawingPath);
        imgInsert->LoadPicture(gInsertDrawingPath);
    } else {
        imgHolder->LoadPicture(gHolderPicturePath);
        imgInsert->LoadPicture(gInsertPicturePath);
    }
}

void frmKZWizard::ShowToolPictures(bool visible)
{
    // cmdSpareParts_Click toggles the frame, so it is called only while the frame is open. This
    // closes it and resets its caption before the pictures and buttons are hidden. isHidden is
    // used because isVisible would also be false when the page itself is not shown.
    if (!visible && !frameSpareParts->isHidden())
        cmdSpareParts_Click();
    imgHolder->setVisible(visible);
    imgInsert->setVisible(visible);
    cmdSpareParts->setVisible(visible);
    cmdPicture->setVisible(visible);
}

void frmKZWizard::ShowNoToolsNotice()
{
    // The notice across the top of the tool area, the picture below it: neither covers the other.
    lblShape->setText(gTextNoToolsContactDistributor);
    PlaceTwips(lblShape, 120, 120, 9135, 2415);
    const QWidget* page = imgTailorMade->parentWidget();
    const int w = TwipsToPixels(4215), h = TwipsToPixels(4350);
    // The picture is centred and starts below the notice; bottom() is the last pixel inside a
    // QRectangle, hence the + 1. The height is cut to the space above cmdPreviews, whose position
    // is first converted to the tab control by subtracting SSTab1->y().
    imgTailorMade->setGeometry((page->width() - w) / 2, lblShape->geometry().bottom() + 1 + TwipsToPixels(45), w,
                               std::min(h, cmdPreviews->y() - SSTab1->y() - lblShape->geometry().bottom() - TwipsToPixels(90)));
    imgTailorMade->show();
    imgTailorMade->raise();
}

void frmKZWizard::cmdPicture_Click()
{
    cmdPicture->setText(cmdPicture->text() == gTextPicture ? gTextDrawing : gTextPicture);
    ShowToolImages();
}

// ============================================================================================
// Spare parts

RecordsetPtr frmKZWizard::OpenHolderSpareParts(const QString& holder)
{
    return RunStoredQuery(QStringLiteral("GetHolderSpareParts"), {{QStringLiteral("holderOC"), ado::adBSTR, holder}});
}

QString frmKZWizard::GetSparePartPictureFile(const QString& partCode)
{
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetSparePartPicture"), {{QStringLiteral("spareOC"), ado::adBSTR, partCode}});
    if (!HasRow(rs) || rs->Fields(0).isNull())
        return QString();
    // Unlike the other image methods, this one returns the path with the program folder already in
    // front, so callers must not add it again.
    return gAppPath + QStringLiteral("/img/spare/pic/") + rs->Fields(QStringLiteral("Picture")).toString();
}

bool frmKZWizard::IsDoubleEndedInsert(const QString& insert)
{
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("IsInsertDoubleEnded"), {{QStringLiteral("insertOC"), ado::adBSTR, insert}});
    if (!HasRow(rs) || rs->Fields(0).isNull())
        return false;
    // The query gives the number of cutting ends, and only 2 counts as double-ended. A missing
    // record, null or text that is not a number gives false.
    return IsNumberVariant(rs->Fields(0)) && NumberOf(rs->Fields(0)) == 2;
}

double frmKZWizard::ReadInsertL1(const QString& insert)
{
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetL1byInsert"), {{QStringLiteral("insertOC"), ado::adBSTR, insert}});
    // 0 stands for an unknown length. It matches none of the lengths tested in
    // IsMatchingLocationScrew.
    if (!HasRow(rs) || !IsNumberVariant(rs->Fields(0)))
        return 0;
    return NumberOf(rs->Fields(0));
}

// Decides which of several screw fields fits the insert. A single-ended insert takes the single
// screw whatever its length; a double-ended one needs a length of exactly 9, 16 or 21. With 16
// only LocationScrewDblMedium matches, and with any other length no screw is listed.
bool frmKZWizard::IsMatchingLocationScrew(const QString& fieldName, const QString& insert)
{
    const double l1 = ReadInsertL1(insert);
    const bool doubleEnded = IsDoubleEndedInsert(insert);
    QString matching;
    if (!doubleEnded)
        matching = QStringLiteral("LocationScrewSingle");
    else if (l1 == 9)
        matching = QStringLiteral("LocationScrewDblShort");
    else if (l1 == 16)
        matching = QStringLiteral("LocationScrewDblMedium");
    else if (l1 == 21)
        matching = QStringLiteral("LocationScrewDblLong");
    else
        return false;
    return fieldName == matching;
}

// Lists the parts of a holder in the grid and, row for row, in gSpareParts. Each field of the
// holder's record is a part: its name gives the text and its value the code. Both lists are
// emptied first, so a holder without a record shows no parts of the previous one.
void frmKZWizard::FillSpareParts(const QString& anvil, const QString& holder, const QString& insert)
{
    constexpr int kRowHeight = 750;
    const QVector<int32_t> kWidths = {2900, 1300, 1700};
    const QString family = ReadHolderType(holder);
    const RecordsetPtr rs = OpenHolderSpareParts(holder);
    gridSpareParts->Clear();
    gridSpareParts->SetRows(0);
    gSpareParts.Clear();
    if (!HasRow(rs))
        return;
    gridSpareParts->SetCols(3);
    int count = 0;
    auto addRow = [&](const QString& name, const QString& code, const QString& picture) {
        gridSpareParts->SetRows(count + 1);
        gridSpareParts->SetRowHeight(count, kRowHeight);
        gridSpareParts->SetTextMatrix(count, 0, name);
        gridSpareParts->SetTextMatrix(count, 2, code);
        // The list is kept one entry longer than the rows filled so far, so a blank entry always
        // follows the last part. Grid row and entry share the same index.
        gSpareParts.entries.resize(count + 2);
        gSpareParts.entries[count] = {gridSpareParts->TextMatrix(count, 0), gridSpareParts->TextMatrix(count, 2), picture};
        gridSpareParts->SetCellPicture(count, 1, QPixmap());
        // The picture is scaled to the width of column 1 and the row height, so kWidths has to
        // agree with the widths set at the end.
        gridSpareParts->SetCellPicture(count, 1, LoadCellPicture(picture, kWidths[1], kRowHeight));
        ++count;
    };
    for (int i = 0; i < rs->FieldCount(); ++i) {
        const QVariant value = rs->Fields(i);
        // A part the holder does not have is "-"; an unset field is treated the same.
        if (value.isNull())
            continue;
        const QString code = value.toString();
        if (code == QStringLiteral("-"))
            continue;
        QString name = rs->FieldName(i);
        // For this family the record has a screw field for each insert length. Only the matching
        // one is kept, under a common name, so the user sees a single location screw.
        if (name.contains(QStringLiteral("LocationScrew"), Qt::CaseInsensitive) && family == QStringLiteral("Micro")) {
            if (!IsMatchingLocationScrew(name, insert))
                continue;
            name = QStringLiteral("Location Screw");
        }
        addRow(GetSparePartText(name), code, GetSparePartPictureFile(code));
    }
    // The anvil belongs to the selected tool and not to the holder's record, so it is added as the
    // last row. Its picture path is relative and gets the program folder here.
    if (!anvil.isEmpty()) {
        addRow(GetLangText(1016), anvil, gAppPath + QStringLiteral("/") + GetAnvilPictureFile(anvil));
    }
    if (count > 0)
        SetGridColumnWidths(gridSpareParts, kWidths);
}

void frmKZWizard::cmdSpareParts_Click()
{
    // The hidden state of the frame decides the direction, so the same click opens and closes it.
    // The caption names what the next click will show.
    if (frameSpareParts->isHidden()) {
        // Over both pictures, which stand side by side: the three columns fit without scrolling.
        const int left = imgHolder->x();
        const int right = imgInsert->x() + imgInsert->width();
        frameSpareParts->show();
        frameSpareParts->setGeometry(left, frameSpareParts->y(), right - left, frameSpareParts->height());
        // The grid's own left offset is used as the margin on both sides, so it follows the width
        // of the frame.
        gridSpareParts->resize(frameSpareParts->width() - 2 * gridSpareParts->x(), gridSpareParts->height());
        frameSpareParts->raise();
        cmdSpareParts->setText(gTextTools);
        // The two check boxes lie on the pictures that the frame now covers and would switch
        // tables nobody can see. They come back when the frame is closed.
        chkHolderGridVisibility->hide();
        chkInsertGridVisibility->hide();
    } else {
        frameSpareParts->hide();
        cmdSpareParts->setText(gTextSpareParts);
        chkHolderGridVisibility->show();
        chkInsertGridVisibility->show();
    }
}
