// Steps 1 to 3 of the wizard: thread type, feed direction, standard, the thread parameters and
// the thread-data calculation after every input.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsWorkMethod.h"
#include "platform/Events.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "wizard/frmKZWizard.h"
#include <QFileInfo>
#include <QSignalBlocker>
#include <cmath>


namespace {

// The two designations of a user-defined standard. lstStandard_Click switches the user-defined
// mode on for them, and CalculateThreadData leaves their effective and minor diameter at 0.
const QString kUserDefinedC = QStringLiteral("OtherC");
const QString kUserDefinedP = QStringLiteral("OtherP");

QString MiscPicturePath(const QString& name)
{
    return gAppPath + QStringLiteral("/img/misc/") + name;
}

// A typed size that is no usable length (negative, infinite, not a number) counts as not given.
double UsableLength(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// A computed dimension that came out impossible is shown as 0 rather than as a negative or
// undefined number.
double UsableResult(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// Model values can hold a text such as gTextUndefined instead of a number. A VbError from the
// conversion counts as 0, while other exceptions pass through.
double NumberOr0(const QVariant& v)
{
    try {
        return VariantToDouble(v);
    } catch (const VbError&) {
        return 0.0;
    }
}

// The number of starts in a box: a whole number, 0 when the text is none ("2.7" is no count).
int16_t StartsFromText(const QString& text)
{
    // The test against floor lets whole numbers through and nothing else, so the largest count
    // accepted is 32767 and the cast cannot overflow. "2.0" gives 2; "-1" and "40000" give 0.
    double v = 0;
    if (!TryCDbl(VbTrim(text), v) || !std::isfinite(v) || v <= 0 || v >= 32767.5 || v != std::floor(v))
        return 0;
    return static_cast<int16_t>(v);
}

// Fills a list or combo box without raising its events: the original's AddItem and Clear never did.
template <class Box>
void ClearQuietly(Box* box)
{
    // Clearing a box with a selected entry would raise currentIndexChanged and run a handler such
    // as cmbPitch_Click on an empty text. The blocker ends with the scope.
    const QSignalBlocker block(box);
    box->clear();
}

} // namespace

// ------------------------------------------------------------------------------------------
// Connections

void frmKZWizard::connectThreadEvents()
{
    // The change signals connected here also fire when code sets a row or a text, so handlers set
    // one another off: a picked size writes txtNomDiameter, whose handler recalculates. Code that
    // must not start such a chain puts a QSignalBlocker round its change.
    connect(lstEI, &QListWidget::currentRowChanged, this, CatalogueAction([this](int) { lstEI_Click(); }));
    connect(lstWorkingMethod, &QListWidget::currentRowChanged, this,
            CatalogueAction([this](int) { lstWorkingMethod_Click(); }));
    connect(lstStandard, &QListWidget::currentRowChanged, this, CatalogueAction([this](int) { lstStandard_Click(); }));
    connect(lstEI, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { cmdNext_Click(); });
    connect(lstStandard, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { cmdNext_Click(); });
    lstStandard->viewport()->installEventFilter(this);

    connect(cmbPitch, &QComboBox::currentIndexChanged, this, CatalogueAction([this](int) { cmbPitch_Click(); }));
    connect(txtPitch, &QLineEdit::textChanged, this, CatalogueAction([this] { txtPitch_Change(); }));
    for (int i = 0; i < 2; ++i) {
        connect(cmbNomDiam[i], &QComboBox::currentIndexChanged, this, CatalogueAction([this, i](int index) {
            if (index >= 0)
                cmbNomDiam_Click(i);
        }));
    }
    // Only typing is a Change of the designation box; a pick is its Click.
    connect(cmbNomDiam[0]->lineEdit(), &QLineEdit::textEdited, this, CatalogueAction([this](const QString& text) {
        // Typed text is no pick from the list: the box has no selected entry any more.
        if (cmbNomDiam[0]->currentIndex() != -1) {
            // setCurrentIndex(-1) also empties an editable box, so the typed text and the cursor
            // position are put back after it. The -1 matters later: txtNomDiameter_Change reads it
            // to tell a typed size from a picked one.
            QLineEdit* edit = cmbNomDiam[0]->lineEdit();
            const int cursor = edit->cursorPosition();
            const QSignalBlocker block(cmbNomDiam[0]);
            cmbNomDiam[0]->setCurrentIndex(-1);
            cmbNomDiam[0]->setEditText(text);
            edit->setCursorPosition(cursor);
        }
        m_EditedBox = cmbNomDiam[0]->lineEdit(); // its Change runs on textEdited, before the watch's own
        cmbNomDiam_Change(0);
    }));
    connect(txtNomDiameter, &QLineEdit::textChanged, this, CatalogueAction([this] { txtNomDiameter_Change(); }));
    connect(txtNumStarts, &QLineEdit::textChanged, this, CatalogueAction([this] { txtNumStarts_Change(); }));
    connect(UpDownNumStarts, &UpDown::valueChanged, this, CatalogueAction([this](int) { UpDownNumStarts_Change(); }));
    connect(txtThreadLength, &QLineEdit::textChanged, this, CatalogueAction([this] { txtThreadLength_Change(); }));
    txtThreadLength->installEventFilter(this);
    connect(cmbIPF, &QComboBox::currentIndexChanged, this, CatalogueAction([this](int) { cmbIPF_Click(); }));
    connect(txtIPF, &QLineEdit::textChanged, this, CatalogueAction([this] { txtIPF_Change(); }));

    watchFocus(cmbPitch, Label2[0]);
    watchFocus(txtPitch, Label2[0]);
    watchFocus(txtNumStarts, Label2[1]);
    // These three boxes are laid over one another in PrepareThreadParameterInputs, so they share
    // one label.
    watchFocus(cmbNomDiam[0], Label2[2]);
    watchFocus(cmbNomDiam[1], Label2[2]);
    watchFocus(txtNomDiameter, Label2[2]);
    watchFocus(txtThreadLength, Label2[3]);
    watchFocus(txtIPF, Label2[12]);
}

// ------------------------------------------------------------------------------------------
// Step 1: thread type and feed direction

void frmKZWizard::FillThreadTypeList()
{
    const QSignalBlocker block(lstEI);
    lstEI->clear();
    // The row order is tied to the switch in lstEI_Click: rows 0 and 1 are internal right-hand and
    // left-hand, rows 2 and 3 external right-hand and left-hand. Reordering the text ids alone
    // would store the wrong thread.
    for (int id : {1177, 1178, 1179, 1180})
        lstEI->addItem(GetLangText(id));
    lstEI->setCurrentRow(-1);
}

void frmKZWizard::FillWorkingMethodList()
{
    const QSignalBlocker block(lstWorkingMethod);
    lstWorkingMethod->clear();
    // Row 0 must stay tail-to-chuck and row 1 chuck-to-tail, as lstWorkingMethod_Click goes by the
    // row number alone.
    for (int id : {1181, 1182})
        lstWorkingMethod->addItem(GetLangText(id));
    lstWorkingMethod->setCurrentRow(-1);
}

// Stores the side twice: ExternalInternal is the text that the code compares with gTextExternal,
// and Ei is the letter the catalogue queries take as their EI parameter. The calls after the
// switch read what it stored, so they must follow it.
void frmKZWizard::lstEI_Click()
{
    if (!gAppData)
        return;
    switch (lstEI->currentRow()) {
    case 0:
        gAppData->SetExternalInternal(gTextInternal);
        gAppData->SetEi(QStringLiteral("I"));
        gAppData->SetRightLeft(QStringLiteral("RH"));
        break;
    case 1:
        gAppData->SetExternalInternal(gTextInternal);
        gAppData->SetEi(QStringLiteral("I"));
        gAppData->SetRightLeft(QStringLiteral("LH"));
        break;
    case 2:
        gAppData->SetExternalInternal(gTextExternal);
        gAppData->SetEi(QStringLiteral("E"));
        gAppData->SetRightLeft(QStringLiteral("RH"));
        break;
    case 3:
        gAppData->SetExternalInternal(gTextExternal);
        gAppData->SetEi(QStringLiteral("E"));
        gAppData->SetRightLeft(QStringLiteral("LH"));
        break;
    default:
        gAppData->SetExternalInternal(gTextUndefined);
        gAppData->SetRightLeft(gTextUndefined);
        break;
    }
    m_LastHolderTypeIndex = -1;
    ShowThreadMethodPicture();
    SetThreadExternalInternal();
    ShowInputDataPicture();
}

void frmKZWizard::lstWorkingMethod_Click()
{
    if (!gWorkMethod)
        return;
    switch (lstWorkingMethod->currentRow()) {
    case 0:
        gWorkMethod->SetMethod(gTextTailToChuck);
        break;
    case 1:
        gWorkMethod->SetMethod(gTextChuckToTail);
        break;
    default:
        gWorkMethod->SetMethod(gTextUndefined);
        break;
    }
    ShowThreadMethodPicture();
}

// Works out the picture number as a sum: 1 for external or 3 for internal, plus 4 for left-hand,
// plus 1 for chuck-to-tail. External, left-hand, chuck-to-tail gives 1 + 4 + 1 = 6, so 6.jpg; the
// range is 1 to 8. While either list has no selected row the old picture stays; after that, an
// undefined value leaves the image empty.
void frmKZWizard::ShowThreadMethodPicture()
{
    if (lstEI->currentRow() == -1 || lstWorkingMethod->currentRow() == -1)
        return;
    imgThreadMethod->ClearPicture();
    if (!gAppData || !gWorkMethod)
        return;
    const QString ei = gAppData->ExternalInternal();
    const QString hand = gAppData->RightLeft();
    const QString method = gWorkMethod->Method();
    int base;
    if (ei == gTextExternal)
        base = 1;
    else if (ei == gTextInternal)
        base = 3;
    else
        return;
    if (hand == QStringLiteral("RH"))
        ; // pictures 1-4
    else if (hand == QStringLiteral("LH"))
        base += 4;
    else
        return;
    int number;
    if (method == gTextTailToChuck)
        number = base;
    else if (method == gTextChuckToTail)
        number = base + 1;
    else
        return;
    const QString path = MiscPicturePath(QStringLiteral("%1.jpg").arg(number));
    gWorkMethod->SetPictureFile(path);
    imgThreadMethod->LoadPicture(path);
}

// A value other than gTextExternal counts as internal, and ShowInputDataPicture draws the same
// line.
void frmKZWizard::SetThreadExternalInternal()
{
    if (!gAppData || !gThreadData)
        return;
    if (gAppData->ExternalInternal() == gTextExternal)
        gThreadData->ExternalThread();
    else
        gThreadData->InternalThread();
}

void frmKZWizard::ShowInputDataPicture()
{
    if (!gAppData)
        return;
    const bool external = gAppData->ExternalInternal() == gTextExternal;
    const bool tapered = IsTaperedStandard(VariantText(gAppData->Standard()));
    const QString name = external ? (tapered ? QStringLiteral("EX_CONE.JPG") : QStringLiteral("EX_PAR.JPG"))
                                  : (tapered ? QStringLiteral("IN_CONE.JPG") : QStringLiteral("IN_PAR.JPG"));
    imgInputData->ClearPicture();
    imgInputData->LoadPicture(MiscPicturePath(name));
}

// ------------------------------------------------------------------------------------------
// Step 2: standard

void frmKZWizard::FillStandardsList()
{
    const QSignalBlocker block(lstStandard);
    lstStandard->clear();
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetStandardsList"), rs);
    if (!rs || rs->EOF_()) {
        lstStandard->setCurrentRow(-1);
        return;
    }
    // The language name stays empty unless a local language is active and its manager exists, and
    // the default name in column 2 is then shown. Columns 3 and 4 supply the German and Russian
    // names.
    const QString language = (gIsLocalLanguage && gLanguageManager) ? gLanguageManager->GetLanguageName() : QString();
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const QVariant name = rs->Fields(2);
        if (name.isNull())
            continue;
        const QString nameText = name.toString();
        QString entry;
        // User-defined entries are recognised by their default name, before any translation, and
        // are listed in extended mode only.
        if (!nameText.contains(QStringLiteral("USER DEFINED"))) {
            QVariant shown = name;
            if (language == QStringLiteral("German"))
                shown = rs->Fields(3);
            else if (language == QStringLiteral("Russian"))
                shown = rs->Fields(4);
            entry = shown.toString();
        } else if (gExtendedMode) {
            entry = nameText;
        } else {
            continue;
        }
        auto* item = new QListWidgetItem(entry);
        // The catalogue id travels with the item, because skipped records make the row number
        // useless as a key. lstStandard_Click reads it back.
        item->setData(Qt::UserRole, rs->Fields(1).toInt());
        lstStandard->addItem(item);
    }
    lstStandard->setCurrentRow(-1);
}

void frmKZWizard::lstStandard_MouseMove()
{
    if (QListWidgetItem* item = lstStandard->currentItem(); item && lstStandard->currentRow() != -1)
        lstStandard->setToolTip(item->text());
}

// Switches the wizard to the picked standard. It goes into gAppData before the inputs are
// prepared, because the pitch, size and taper lookups read it from there. The old sizes are
// emptied, the layout is chosen and the taper mode set, and the thread data are worked out last,
// from this settled state.
void frmKZWizard::lstStandard_Click()
{
    if (!gAppData || lstStandard->currentRow() == -1 || !lstStandard->currentItem())
        return;
    const int id = lstStandard->currentItem()->data(Qt::UserRole).toInt();

    const QString description = GetLangText(1176) + ReadStandardDescription(id);
    const QString designation = ReadStandardDesignation(id);
    const QString tolerance = ReadStandardTolerance(id);
    const QString name = ReadStandardName(id);
    lblDescription->setText(description);
    lblToleranceClass->setText(tolerance);

    // Each column describes one detail: its caption in row 0, its text in row 1 and the text
    // "True" in row 2.
    DetailTable table(3, 2);
    table(0, 0) = GetLangText(1030);
    table(1, 0) = description;
    table(2, 0) = QStringLiteral("True");
    table(0, 1) = GetLangText(1108);
    table(1, 1) = tolerance;
    table(2, 1) = QStringLiteral("True");
    gAppData->SetStandard(MakeValueWithDetails(designation + QStringLiteral("@") + name, table));

    gAppData->SetNominalDiameter(0.0);
    gAppData->WithDesignation();
    gAppData->SetThreadDesignation(gTextUndefined);

    // The flag has to fall before the calculations below, or they would treat the length as typed
    // and keep a calculated one out of the box. setText also resets the box's modified mark, so
    // emptying it does not count as typing.
    m_ThreadLengthTyped = false;
    txtThreadLength->setText(QString());
    EmptySizeBoxes();
    txtPitch->setText(QString()); // a free pitch of the standard before is none of this one

    PrepareThreadParameterInputs();
    SetProfileOptionsForStandard();
    const QString standard = VariantText(gAppData->Standard());
    SetupIPFInput(standard);

    if (designation == kUserDefinedC || designation == kUserDefinedP) {
        gUserDefinedStandard = true;
        ApplyUserDefinedToolsMode();
    } else {
        imgInputData->show();
        gUserDefinedStandard = false;
    }

    imgStandard->ClearPicture();
    const QString picture = ReadStandardPicturePath(designation);
    if (!picture.isEmpty())
        imgStandard->LoadPicture(gAppPath + QStringLiteral("/") + picture);
    // A standard without a picture still gets its layout and its thread data.

    if (IsTaperedStandard(standard)) {
        if (gThreadData) {
            gThreadData->TaperStandard(gAppData->ExternalInternal());
            gThreadData->SetIPF(0);
        }
        gAppData->TaperStandard();
    } else {
        if (gThreadData)
            gThreadData->NonTaperStandard(gAppData->ExternalInternal());
        gAppData->NonTaperStandard();
    }
    ShowInputDataPicture();
    CalculateThreadData(false);
    // CalculateThreadData can return before it refreshes the grid, for example when the inputs
    // cannot be calculated, so the grid is filled here in any case.
    ShowCalculatedFields();
}

// ------------------------------------------------------------------------------------------
// Step 3: thread parameters

void frmKZWizard::PrepareThreadParameterInputs()
{
    // The layout first goes back to the plain case, a pitch list and a free diameter box, and the
    // branches below swap in other boxes. Clearing quietly keeps the emptied list from starting a
    // calculation.
    ClearQuietly(cmbPitch);
    cmbPitch->show();
    txtPitch->hide();
    cmbNomDiam[0]->hide();
    txtNomDiameter->show();
    txtNomDiaUnit->show();

    txtPitch->move(txtNumStarts->x(), cmbPitch->y());
    for (QComboBox* c : cmbNomDiam)
        c->move(txtNomDiameter->pos());


    // The open size box comes first for a standard with a diameter table; cmbPitch_Click changes
    // to cmbNomDiam[1] for a closed list once a pitch is picked.
    if (HasDiameterTable()) {
        cmbNomDiam[0]->show();
        txtNomDiameter->hide();
    } else {
        cmbNomDiam[0]->hide();
        cmbNomDiam[1]->hide();
        txtNomDiameter->show();
        txtNomDiaUnit->show();
    }

    if (IsPitchRangedStandard()) {
        cmbPitch->hide();
        txtPitch->show();
        txtPitch->setFocus(Qt::OtherFocusReason);
        DoEvents();
        txtPitch_Change(); // the stored pitch is the one the box shows, not a catalogue pitch before
        return;
    }

    LoadPitches();
    if (cmbPitch->count() > 0) {
        cmbPitch->setCurrentIndex(-1);
        cmbPitch->setEnabled(true);
        txtPitch->setText(QString());
        // setText raises nothing if the box was already empty, so the handler is called directly
        // and the stored pitch follows the box, not the earlier standard.
        txtPitch_Change();
    } else {
        cmbPitch->setEnabled(false);
        // No pitch because the catalogue could not be read is no "no tools" answer: the action
        // tells of the failure instead.
        const CatalogueFailures* failures = CatalogueFailures::Active();
        if (!failures || !failures->Failed())
            MsgBox(gTextNoToolsContactDistributor, vb::vbExclamation, kProductName);
    }
    ClearQuietly(cmbNomDiam[0]);
    ClearQuietly(cmbNomDiam[1]);
    // With the size lists empty, no size hidden behind them may stay in use.
    if (gAppData)
        gAppData->SetThreadDesignation(gTextUndefined);
    EmptySizeBoxes();
}

void frmKZWizard::EmptySizeBoxes()
{
    // A size typed for an earlier standard or thread type stays in no box, seen or hidden: a later
    // unit switch or pick must find nothing of it.
    for (QComboBox* sizes : cmbNomDiam) {
        const QSignalBlocker quiet(sizes);
        sizes->setCurrentIndex(-1);
        if (sizes->isEditable())
            sizes->setEditText(QString());
    }
    // Quietly, as the lists: the emptied box is no size typed without a designation.
    {
        const QSignalBlocker quiet(txtNomDiameter);
        txtNomDiameter->setText(QString());
    }
    // With its signals blocked, txtNomDiameter does not run the handler that otherwise keeps these
    // two models in step, so both are zeroed by hand. No calculation is started here.
    if (gAppData)
        gAppData->SetNominalDiameter(0.0);
    if (gCuttingData)
        gCuttingData->SetNominalDiameter(0.0);
}

// Runs a catalogue query on each call once gAppData exists. No record, a null or an empty text
// means no, and the pitch is then picked from the list.
bool frmKZWizard::IsPitchRangedStandard()
{
    if (!gAppData)
        return false;
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("IsPitchRanged"), rs,
                       {{QStringLiteral("std"), ado::adBSTR, VariantText(gAppData->Standard())}});
    if (!rs || rs->EOF_())
        return false;
    const QVariant v = rs->Fields(0);
    if (v.isNull() || v.toString().isEmpty())
        return false;
    return v.toBool();
}

bool frmKZWizard::HasDiameterTable()
{
    return gAppData && IsDiameterTableStandard(VariantText(gAppData->Standard()));
}

// Decides which size box is in use: cmbNomDiam[1] when true, otherwise cmbNomDiam[0].
// cmbPitch_Click and CalculateThreadData must agree on this, so both ask here.
bool frmKZWizard::HasClosedDiameterList()
{
    return gAppData && IsDiameterListStandard(VariantText(gAppData->Standard()));
}

// FillPitchCombo clears the list before filling it, so the two results for BSP are not joined:
// pitches from GetPitches replace those of GetPitchesEx, which stay when GetPitches finds none.
// BSW is asked for under the key "W".
void frmKZWizard::LoadPitches()
{
    if (!gAppData)
        return;
    const QString s = VariantText(gAppData->Standard());
    if (s == QStringLiteral("BSP"))
        LoadPitchesEx(QStringLiteral("BSP"));
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetPitches"), rs,
                       {{QStringLiteral("std"), ado::adBSTR, s == QStringLiteral("BSW") ? QStringLiteral("W") : s},
                        {QStringLiteral("EI"), ado::adBSTR, gAppData->ei()}});
    if (rs && !rs->EOF_())
        FillPitchCombo(rs);
}

void frmKZWizard::LoadPitchesEx(const QString& standard)
{
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetPitchesEx"), rs,
                       {{QStringLiteral("std"), ado::adBSTR, standard},
                        {QStringLiteral("EI"), ado::adBSTR, gAppData ? gAppData->ei() : QString()}});
    if (rs && !rs->EOF_())
        FillPitchCombo(rs);
}

void frmKZWizard::FillPitchCombo(const RecordsetPtr& pitches)
{
    if (!pitches || pitches->EOF_())
        return;
    // Threads per inch run from fine to coarse when sorted from many to few.
    if (pitches->Fields(1).toString() == gUnitTpi)
        pitches->SetSort(QStringLiteral("Pitch DESC"));
    const QSignalBlocker block(cmbPitch);
    cmbPitch->clear();
    for (pitches->MoveFirst(); !pitches->EOF_(); pitches->MoveNext()) {
        const QVariant v = pitches->Fields(0);
        // cmbPitch_Click reads the pitch back from this text, so the rounding here limits the
        // precision of the calculation. If trimming the zeros leaves "2." or "2,", the separator
        // is cut as well and the entry reads "2".
        QString text = TrimTrailingZeros(Format(NumberOr0(v), GetNumberFormat(3)));
        if (text.endsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char('.')))
            text.chop(1);
        cmbPitch->addItem(text);
    }
    // Qt selects the first item added to an empty box by itself, and no pitch may look picked
    // before the user has chosen one.
    cmbPitch->setCurrentIndex(-1);
}

// Puts the same sizes into both boxes, since cmbPitch_Click decides later which one is shown;
// MoveFirst rewinds the records for the second pass. With the pitch undefined the lists stay as
// they are, while a pitch without sizes leaves them empty.
void frmKZWizard::FillNominalDiameters()
{
    if (!gAppData || VariantText(gAppData->pitch()) == gTextUndefined)
        return;
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetNominalDiameters"), rs,
                       {{QStringLiteral("std"), ado::adBSTR, VariantText(gAppData->Standard())},
                        {QStringLiteral("pitchVal"), ado::adDouble, NumberOr0(gAppData->pitch())},
                        {QStringLiteral("EIval"), ado::adBSTR, gAppData->ei()}});
    ClearQuietly(cmbNomDiam[0]);
    ClearQuietly(cmbNomDiam[1]);
    if (!rs || rs->EOF_())
        return;
    for (QComboBox* c : cmbNomDiam) {
        const QSignalBlocker block(c);
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            c->addItem(rs->Fields(0).toString());
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
    }
}

// Gives the catalogue diameter in millimetres whatever the display unit, and 0 while the pitch is
// undefined. The pitch goes into the lookup as text with a decimal point, not with a local comma.
double frmKZWizard::FindDesignationDiameter(const QString& designation)
{
    if (!gAppData || VariantText(gAppData->pitch()) == gTextUndefined)
        return 0;
    QString pitch = ToDotDecimal(VariantText(gAppData->pitch()));
    return ReadNominalDiameter(VariantText(gAppData->Standard()), gAppData->ei(), pitch, VbTrim(designation));
}

double frmKZWizard::FindDesignationLength(const QString& designation)
{
    if (!gAppData || VariantText(gAppData->pitch()) == gTextUndefined)
        return 0;
    QString standard = VariantText(gAppData->Standard());
    // BSW lengths are looked up under BSP. This is a local copy, so the stored standard does not
    // change.
    if (standard == QStringLiteral("BSW"))
        standard = QStringLiteral("BSP");
    QString pitch = ToDotDecimal(VariantText(gAppData->pitch()));
    return ReadThreadLength(standard, gAppData->ei(), pitch, VbTrim(designation));
}

// The designation goes in and out: for VAM and H90 it is overwritten with the standard's own name,
// so their lookup does not depend on the size. A caller that still needs the size must pass a
// copy. A standard that is not tapered gives 0 without a lookup.
double frmKZWizard::GetThreadIPF(QString& designation)
{
    if (!gAppData)
        return 0;
    const QString s = VariantText(gAppData->Standard());
    QString p = VariantText(gAppData->pitch());
    if (!IsTaperedStandard(s))
        return 0;
    if (s == QStringLiteral("VAM"))
        designation = QStringLiteral("VAM");
    else if (s == QStringLiteral("H90"))
        designation = QStringLiteral("H90");
    return ReadIPF(s, gAppData->ei(), p, designation);
}

bool frmKZWizard::IsIPFStandard(const QString& standard)
{
    static const QStringList kIPF{QStringLiteral("APIRD"), QStringLiteral("API"), QStringLiteral("BUT"),
                                  QStringLiteral("VAM"),   QStringLiteral("ELC"), QStringLiteral("H90"),
                                  QStringLiteral("OTTM")};
    return kIPF.contains(standard);
}

// The box is shown for the listed standards but stays disabled, because its value comes from the
// catalogue or from cmbIPF. cmbIPF is laid over it and hidden; cmbPitch_Click swaps the two for
// H90.
void frmKZWizard::SetupIPFInput(const QString& standard)
{
    {
        // The taper of the standard before is none of this one's (its node starts at 0).
        const QSignalBlocker quiet(txtIPF);
        txtIPF->clear();
    }
    txtIPF->hide();
    Label2[12]->hide();
    if (IsIPFStandard(standard)) {
        txtIPF->show();
        Label2[12]->show();
        txtIPF->setEnabled(false);
    }
    cmbIPF->hide();
    cmbIPF->setGeometry(txtIPF->x(), txtIPF->y(), txtIPF->width(), cmbIPF->height());
}

void frmKZWizard::cmbPitch_Click()
{
    if (!gAppData)
        return;
    // Every statement goes on after a failure of the one before.
    try {
        gAppData->SetPitch(CDbl(VbTrim(cmbPitch->currentText())));
    } catch (const std::exception&) {
    }
    try {
        CalculateThreadData(false);
    } catch (const std::exception&) {
    }
    try {
        if (HasDiameterTable()) {
            // Sizes depend on the pitch, so they are read after SetPitch. In a closed list the
            // first size is picked at once, and that change of index runs cmbNomDiam_Click, which
            // fills in length and diameter. An open box is left empty for typing or a pick.
            FillNominalDiameters();
            if (HasClosedDiameterList()) {
                cmbNomDiam[1]->show();
                cmbNomDiam[0]->hide();
                if (cmbNomDiam[1]->count() > 0)
                    cmbNomDiam[1]->setCurrentIndex(0);
            } else {
                cmbNomDiam[1]->hide();
                cmbNomDiam[0]->show();
                if (!cmbNomDiam[0]->currentText().isEmpty()) {
                    {
                        const QSignalBlocker block(cmbNomDiam[0]);
                        cmbNomDiam[0]->setEditText(QString());
                    }
                    cmbNomDiam_Change(0);
                }
            }
        }
    } catch (const std::exception&) {
    }
    const QString standard = VariantText(gAppData->Standard());
    try {
        if (standard == QStringLiteral("H90")) {
            double pitch = 0;
            if (TryCDbl(VbTrim(cmbPitch->currentText()), pitch) && pitch == 3.5) {
                {
                    // H90 with a pitch of 3.5 offers a choice of 2 or 3. The index goes to -1
                    // while signals are blocked, since addItem has already selected the first
                    // entry. Selecting entry 0 afterwards then counts as a change and carries "2"
                    // through cmbIPF_Click into txtIPF and gThreadData.
                    const QSignalBlocker block(cmbIPF);
                    cmbIPF->clear();
                    cmbIPF->addItem(QStringLiteral("2"));
                    cmbIPF->addItem(QStringLiteral("3"));
                    cmbIPF->setCurrentIndex(-1);
                }
                cmbIPF->setCurrentIndex(0);
                cmbIPF->show();
                txtIPF->hide();
            } else {
                cmbIPF->hide();
                txtIPF->show();
            }
        }
    } catch (const std::exception&) {
    }
    try {
        if (standard == QStringLiteral("VAM")) {
            QString d = VbTrim(txtNomDiameter->text());
            txtIPF->setText(CStr(GetThreadIPF(d)));
        }
    } catch (const std::exception&) {
    }
    try {
        if (standard == QStringLiteral("H90") && VariantText(gAppData->pitch()) == QStringLiteral("3")) {
            QString d = VbTrim(txtNomDiameter->text());
            txtIPF->setText(CStr(GetThreadIPF(d)));
        }
    } catch (const std::exception&) {
    }
}

void frmKZWizard::cmbPitch_Change()
{
    if (!IsPitchRangedStandard() || !gAppData)
        return;
    double pitch = 0;
    if (TryCDbl(VbTrim(cmbPitch->currentText()), pitch))
        gAppData->SetPitch(UsableLength(pitch));
    CalculateThreadData(false);
}

// The length boxes of this step share one order: tidy the text, refuse what is out of range, store
// the value in millimetres, recalculate. A refused entry returns before anything is stored here.
void frmKZWizard::txtPitch_Change()
{
    NormalizeNumberInput(txtPitch, false);
    if (RefuseTypedLength(txtPitch, kLongestThreadMm, GetLangText(1144)))
        return;
    if (!gAppData)
        return;
    gAppData->SetPitch(UsableLength(GetMetricValue(txtPitch, 25.4)));
    ShowFreePitchUnit();
    CalculateThreadData(false);
}

void frmKZWizard::ShowFreePitchUnit()
{
    // The free pitch is typed like a length, in the display unit; its unit box says so.
    if (!txtPitch->isHidden() && IsPitchRangedStandard())
        txtPitchUnit->setText(GetUnitText(GetUnitName()));
}

// Treats the text as a free size: the designation is withdrawn before the text goes to
// txtNomDiameter, whose handler stores the diameter. An unchanged text does not run that handler,
// so the calculation is also started here.
void frmKZWizard::cmbNomDiam_Change(int index)
{
    QComboBox* box = cmbNomDiam[index];
    DoEvents();
    NormalizeNumberInput(box, false);
    // A refused size empties the box, and the emptied box goes on like one the user cleared.
    if (RefuseTypedLength(box->lineEdit(), kLargestDiameterMm, GetLangText(1148)) && !box->currentText().isEmpty())
        return; // checked when step 3 is shown
    DoEvents();
    if (gAppData) {
        gAppData->WithDesignation();
        gAppData->SetThreadDesignation(gTextUndefined);
    }
    txtNomDiameter->setText(box->currentText());
    DoEvents();
    CalculateThreadData(false);
}

// Takes length, taper and diameter of the picked size from the catalogue. The designation is
// stored before the length and diameter boxes are written, because writing them runs handlers that
// recalculate the thread.
void frmKZWizard::cmbNomDiam_Click(int index)
{
    if (!gAppData)
        return;
    const QString d = VbTrim(cmbNomDiam[index]->currentText());
    double length = FindDesignationLength(d);

    // The IPF lookup may put its own key in place of the designation; the size keeps its name.
    QString ipfDesignation = d;
    txtIPF->setText(CStr(GetThreadIPF(ipfDesignation)));
    if (gThreadData)
        gThreadData->SetIPF(VbTrim(txtIPF->text()));

    gAppData->WithDesignation();
    gAppData->SetThreadDesignation(d);

    // A length of 0 leaves the box as it is. Otherwise the exact millimetres and the shown text
    // are both handed over: 50.8 mm gives 2 on an inch display.
    if (length != 0) {
        m_ThreadLengthTyped = false; // the size's own length
        const bool inch = gUnitIsInch == 1;
        SetLengthText(txtThreadLength, length, Format(inch ? length / 25.4 : length, GetNumberFormat(inch ? 4 : 2)));
    }

    double old = 0;
    if (!TryCDbl(VbTrim(txtNomDiameter->text()), old))
        old = 0;
    const double diameterMm = FindDesignationDiameter(d);
    const double diameter = gUnitIsInch == 1 ? diameterMm / 25.4 : diameterMm;
    SetLengthText(txtNomDiameter, diameterMm, CStr(diameter));
    // A new diameter runs txtNomDiameter_Change, which calculates. If the box already showed the
    // same number, no change is raised and the calculation is called here: 25.4 mm on an inch
    // display is 1, equal to an old text of "1".
    if (diameter == old)
        CalculateThreadData(false);
}

void frmKZWizard::txtNomDiameter_Change()
{
    DoEvents();
    NormalizeNumberInput(txtNomDiameter, false);
    if (RefuseTypedLength(txtNomDiameter, kLargestDiameterMm, GetLangText(1148)))
        return;
    if (!gAppData)
        return;
    const double diameter = UsableLength(GetMetricValue(txtNomDiameter, 25.4));
    gAppData->SetNominalDiameter(diameter);
    if (gCuttingData)
        gCuttingData->SetNominalDiameter(diameter);
    // isHidden reports an explicit hide, so the test also holds while another tab is in front.
    // With the open size box in use, an index of -1 means the size was typed and belongs to no
    // designation.
    if (!cmbNomDiam[0]->isHidden()) {
        if (cmbNomDiam[0]->currentIndex() == -1)
            gAppData->WithoutDesignation();
    } else {
        gAppData->WithDesignation();
    }
    CalculateThreadData(false);
}

void frmKZWizard::txtNumStarts_Change()
{
    DoEvents();
    // The separator stays: "2.7" is shown as typed and is no count, rather than becoming 27.
    NormalizeNumberInput(txtNumStarts, false);
    if (RefuseTypedNumber(txtNumStarts, 0, HUGE_VAL, GetLangText(1147), QString(), false))
        return;
    const QString trimmed = VbTrim(txtNumStarts->text());
    bool digitsOnly = !trimmed.isEmpty();
    for (QChar ch : trimmed)
        digitsOnly = digitsOnly && ch.isDigit();
    // A whole number of more than two digits is cut to its first two, so "123" becomes "12".
    // setText runs this handler again for the shorter text; the outer call then reads the box anew
    // and arrives at the same count.
    if (digitsOnly && trimmed.size() > 2)
        txtNumStarts->setText(trimmed.left(2));

    const int16_t n = StartsFromText(txtNumStarts->text());
    if (!gAppData)
        return;
    gAppData->SetNumberStarts(n);
    // The upper limit is raised before the value is set, so that a larger typed count lies within
    // the range.
    if (UpDownNumStarts->Max() < n)
        UpDownNumStarts->SetMax(n);
    UpDownNumStarts->SetValue(n);
    CalculateThreadData(false);
}

// The other half of a two-way link with txtNumStarts_Change. Comparing the counts stops the two
// from calling each other without end, and a value of 0 is not written, so an empty or unreadable
// text stays as typed.
void frmKZWizard::UpDownNumStarts_Change()
{
    // A box that already reads as this count ("2.", "2.0") keeps its text.
    if (UpDownNumStarts->Value() != 0 && StartsFromText(txtNumStarts->text()) != UpDownNumStarts->Value())
        txtNumStarts->setText(QString::number(UpDownNumStarts->Value()));
}

void frmKZWizard::txtThreadLength_Change()
{
    DoEvents();
    NormalizeNumberInput(txtThreadLength, false);
    if (RefuseTypedLength(txtThreadLength, kLongestThreadMm, GetLangText(1146)))
        return;
    if (!gAppData)
        return;
    // setText clears the modified mark, so lengths written by the code do not count as typed.
    // lstStandard_Click and cmbNomDiam_Click lower the flag again.
    if (txtThreadLength->isModified())
        m_ThreadLengthTyped = true;
    gAppData->SetThreadLength(UsableLength(GetMetricValue(txtThreadLength, 25.4)));
    CalculateThreadData(true);
}

void frmKZWizard::txtThreadLength_KeyPress()
{
    CalculateThreadData(true);
}

void frmKZWizard::cmbIPF_Click()
{
    txtIPF->setText(cmbIPF->currentText());
}

void frmKZWizard::txtIPF_Change()
{
    if (gThreadData)
        gThreadData->SetIPF(VbTrim(txtIPF->text()));
    // The IPF is no argument of CalcDiameters, so the grid is refreshed without a new calculation.
    ShowCalculatedFields();
}

// ------------------------------------------------------------------------------------------
// Thread-data calculation

void frmKZWizard::CalculateThreadData(bool userTypedLength)
{
    // Collects the inputs, lets gCalculator work out the dimensions, and writes them to
    // gThreadData and the grid. It also runs while inputs are unfinished, so missing ones are
    // passed on as 0 or an empty text. When userTypedLength is true, the length box must not be
    // overwritten.
    if (!gAppData)
        return;
    const QString standardKey = VariantText(gAppData->Standard());
    const bool userDefined = standardKey == kUserDefinedC || standardKey == kUserDefinedP;
    if (gThreadData) {
        // Cleared first, so that a calculation that fails leaves 0 in these five and not the
        // figures of an earlier thread.
        gThreadData->SetEffectiveDiameter(0.0);
        gThreadData->SetMinorDiameter(0.0);
        gThreadData->SetNominalDiameter(0.0);
        gThreadData->SetProfileHeight(0.0);
        gThreadData->SetHelixAngle(0.0);
    }
    const bool tapered = IsTaperedStandard(standardKey);
    QComboBox* const sizeBox = HasClosedDiameterList() ? cmbNomDiam[1] : cmbNomDiam[0];
    QString NTS = IsCheckPending(sizeBox->lineEdit()) ? QString() : sizeBox->currentText();
    int16_t numStarts = StartsFromText(CheckedText(txtNumStarts));
    const bool diameterPending = IsCheckPending(txtNomDiameter);
    // A tapered standard takes the diameter from the box, other standards take it from gAppData. A
    // box entry still awaiting its check counts as 0.
    double TMajorDia = tapered ? (diameterPending ? 0.0 : UsableLength(GetMetricValue(txtNomDiameter, 25.4)))
                               : UsableLength(NumberOr0(gAppData->NominalDiameter()));
    double calcLength = 0;

    QString TPitchUN = gAppData->PitchUnit();
    double TThreadLength = UsableLength(NumberOr0(gAppData->threadLength()));
    QString TEI = gAppData->ExternalInternal();
    QString TStandard = standardKey;
    QString TPitch = VariantText(gAppData->pitch());

    // Another thread (or feed direction) makes the depths chosen for the passes of the one before
    // meaningless: they are cleared, box and value, before any pass is worked out for this one.
    const QString inputs = QStringList{standardKey, NTS, QString::number(TMajorDia, 'g', 17), TPitch, TPitchUN,
                                       QString::number(numStarts), QString::number(TThreadLength, 'g', 17), TEI,
                                       gWorkMethod ? gWorkMethod->Method() : QString()}
                               .join(QLatin1Char('\n'));
    // The key holds numbers with 17 significant digits, enough to tell two different doubles
    // apart. It is stored before the depths are cleared, so a calculation set off by the clearing
    // would find nothing new.
    if (inputs != m_LastThreadInputs) {
        m_LastThreadInputs = inputs;
        ForgetPassesDepths();
    }

    // A typed length stays the length of the thread through every later calculation.
    userTypedLength = userTypedLength || m_ThreadLengthTyped;
    bool flag = userTypedLength;
    double minorDia = 0, EffectiveDiameter = 0, profileHight = 0, predrillHole = 0, HelixAngle = 0,
           adjDiameter = 0, minorDiaLarge = 0, EffDiaLarge = 0, majorDiaLarge = 0, minorDiaSmall = 0,
           EffDiaSmall = 0, majorDiaSmall = 0;
    if (!gCalculator)
        return;
    try {
        gCalculator->CalcDiameters(flag, TThreadLength, TEI, TStandard, NTS, TMajorDia, TPitch, TPitchUN,
                                   numStarts, minorDia, EffectiveDiameter, profileHight, predrillHole,
                                   HelixAngle, adjDiameter, minorDiaLarge, EffDiaLarge, majorDiaLarge,
                                   minorDiaSmall, EffDiaSmall, majorDiaSmall, calcLength);
    } catch (const std::exception&) {
        // Impossible inputs: the cleared results stay 0.
        return;
    }

    calcLength = UsableResult(calcLength);
    // A length of 0 leaves model and box alone. Any other result goes into the model even when the
    // length was typed, but into the box only when it was not.
    if (calcLength != 0) {
        gAppData->SetThreadLength(calcLength);
        if (!userTypedLength) {
            const QString text = gUnitIsInch == 1 ? Format(calcLength / 25.4, GetNumberFormat(4))
                                                  : Format(calcLength, GetNumberFormat(2));
            SetLengthText(txtThreadLength, calcLength, text);
        }
    }
    if (!gThreadData)
        return;

    TMajorDia = UsableResult(TMajorDia);
    // The nominal diameter in gThreadData was cleared to 0 above, so a calculated 20 differs and
    // is stored, while a 0 equals it and the value from gAppData is taken instead.
    if (TMajorDia != NumberOr0(gThreadData->NominalDiameter()))
        gThreadData->SetNominalDiameter(TMajorDia);
    else
        gThreadData->SetNominalDiameter(gAppData->NominalDiameter());

    majorDiaLarge = UsableResult(majorDiaLarge);
    majorDiaSmall = UsableResult(majorDiaSmall);
    // The cutting data take one diameter, so a taper gives the mean of its large and small end:
    // 100 and 96 give 98. Both pass UsableResult first, or an impossible one would distort the
    // mean.
    if (tapered && gCuttingData)
        gCuttingData->SetNominalDiameter((majorDiaLarge + majorDiaSmall) * 0.5);
    // For a user-defined standard these two stay at the 0 set above, while the other results are
    // stored.
    if (!userDefined) {
        gThreadData->SetEffectiveDiameter(UsableResult(EffectiveDiameter));
        gThreadData->SetMinorDiameter(UsableResult(minorDia));
    }
    gThreadData->SetProfileHeight(UsableResult(profileHight));
    gThreadData->SetHelixAngle(UsableResult(HelixAngle));
    gThreadData->SetPredrillHoleDiameter(UsableResult(predrillHole));
    gThreadData->SetEffectiveDiameterLarge(UsableResult(EffDiaLarge));
    gThreadData->SetEffectiveDiameterSmall(UsableResult(EffDiaSmall));
    gThreadData->SetMajorDiameterLarge(majorDiaLarge);
    gThreadData->SetMajorDiameterSmall(majorDiaSmall);
    gThreadData->SetMinorDiameterLarge(UsableResult(minorDiaLarge));
    gThreadData->SetMinorDiameterSmall(UsableResult(minorDiaSmall));

    gridCalculatedFields->show();
    ShowCalculatedFields();
}

// Builds the rows anew from gThreadData, so it can be called after a change there without a
// calculation. The columns are fitted last, once the texts are in.
void frmKZWizard::ShowCalculatedFields()
{
    if (!gThreadData)
        return;
    NameValueRows rows;
    gThreadData->GetData(rows, true);
    FillGridFromArray(gridCalculatedFields, rows, false);
    FitCalculatedFieldsColumns();
}
