// Picking a combination: the tools data with dimension rows, the dimension grids, the
// description, the sleeve, the pictures and the spare parts.
#include "ToolsUiFixture.h"
#include "catalogue/ToolLookups.h"

#include <QFileInfo>

namespace {

// Scans from row 1 because row 0 holds the column titles, and gives the first row whose column 0
// is the holder and column 2 the insert. A result of -1 means the pair is not in the grid; callers
// test for a row above 0 before they rely on a match.
int RowOf(frmKZWizard* w, const QString& holder, const QString& insert)
{
    for (int r = 1; r < w->gridTools->Rows(); ++r)
        if (w->gridTools->TextMatrix(r, 0) == holder && w->gridTools->TextMatrix(r, 2) == insert)
            return r;
    return -1;
}

void Pick(frmKZWizard* w, int row)
{
    // The click handler takes no row, so the cursor has to stand on the wanted row before it is
    // called; in the other order the tool of the previous row would be picked.
    w->gridTools->SetRow(row);
    w->gridTools_Click();
}

} // namespace

// Follows one pick through its outputs: the stored tool, the tree, the two dimension grids and the
// description. The literal values belong to one known holder and insert pair of the catalogue.
TEST_F(ToolsUiTest, PickStoresTheToolWithItsDimensionRows)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    const int row = RowOf(w, QStringLiteral("KER3232-22"), QStringLiteral("22ER2.5ISO"));
    ASSERT_GT(row, 0);
    Pick(w, row);

    EXPECT_EQ(VariantText(gToolsData->Holder()), QStringLiteral("KER3232-22"));
    EXPECT_EQ(VariantText(gToolsData->Insert()), QStringLiteral("22ER2.5ISO"));
    EXPECT_EQ(gToolsData->Anvil(), QStringLiteral("KA22RP25"));
    EXPECT_EQ(gToolsData->InsertStyle(), QStringLiteral("Standard"));
    // This insert's style is Standard and the holder grid has no sleeve column, so neither source
    // of a sleeve applies and the node holds the not-set text.
    EXPECT_EQ(NodeValue(QStringLiteral("Sleeve")), gTextUndefined);

    // Holder: the mask's H, B and LF; insert: IC, L and S (a zero nose radius shows no row).
    EXPECT_EQ(GridRow(w->gridHolderDetails, 0), (QStringList{"H", "B", "LF"}));
    EXPECT_EQ(GridRow(w->gridHolderDetails, 1), (QStringList{"32", "32", "217"}));
    EXPECT_EQ(GridRow(w->gridInsertDetails, 0), (QStringList{"IC", "L", "S"}));
    EXPECT_EQ(GridRow(w->gridInsertDetails, 1), (QStringList{"1/2", "22", "4.8"}));
    NameValueRows holder;
    gToolsData->GetHolderDetails(holder);
    ASSERT_EQ(holder.size(), 3);
    EXPECT_EQ(holder[0][0], QStringLiteral("H"));
    // Each stored row is a label at index 0 and a value at index 1. Only the start of the value is
    // compared, so text following the number does not matter here.
    EXPECT_TRUE(holder[0][1].startsWith(QStringLiteral("32")));
    NameValueRows insert;
    gToolsData->GetInsertDetails(insert);
    ASSERT_EQ(insert.size(), 3);
    EXPECT_EQ(insert[2][0], QStringLiteral("S"));
    // The tree has one child for each stored insert row: IC, L and S make three.
    EXPECT_EQ(Children(QStringLiteral("Insert")).size(), 3);

    EXPECT_EQ(w->lblToolDesc->text(), QStringLiteral("- Holder family: Standard\n- Coolant: No\n- Insert family: Standard"));
    EXPECT_FALSE(w->gridHolderDetails->isHidden());
    EXPECT_FALSE(w->gridInsertDetails->isHidden());
}

// The search already leaves a tool selected, so this pick overwrites filled data. The pair differs
// from the first test's in holder family, coolant and insert profile, so a value left over from
// another tool would show up.
TEST_F(ToolsUiTest, PickingAnotherRowReplacesEverything)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    const int row = RowOf(w, QStringLiteral("KBL25-16"), QStringLiteral("16ERAG60"));
    ASSERT_GT(row, 0);
    Pick(w, row);
    EXPECT_EQ(VariantText(gToolsData->Holder()), QStringLiteral("KBL25-16"));
    EXPECT_EQ(VariantText(gToolsData->Insert()), QStringLiteral("16ERAG60"));
    // The stored anvil is checked against column 3 of the picked row, so the expected value
    // follows the catalogue.
    EXPECT_EQ(gToolsData->Anvil(), Cell(row, 3));
    EXPECT_EQ(w->lblToolDesc->text(),
              QStringLiteral("- Holder family: Standard with clamp\n- Coolant: Yes\n- Insert family: Standard"));
    // A partial-profile insert shows its nose radius.
    EXPECT_TRUE(GridRow(w->gridInsertDetails, 0).contains(QStringLiteral("r")));
    EXPECT_EQ(GridRow(w->gridHolderDetails, 1).first(), QStringLiteral("25"));
    EXPECT_TRUE(gHolderDrawingPath.endsWith(QStringLiteral(".png")) || gHolderDrawingPath.endsWith(QStringLiteral(".jpg")));
}

TEST_F(ToolsUiTest, InternalPickAddsCoolantToTheHolderAndTheBoreOnlyToTheStoredInsert)
{
    // No pick follows the search here: the tool that the search itself selects is the one
    // examined, and its row is read back from the grid cursor further down.
    SearchIsoM20(true);
    frmKZWizard* w = wizard_;
    const QString holder = VariantText(gToolsData->Holder());
    ASSERT_FALSE(holder.isEmpty());
    const QStringList labels = GridRow(w->gridHolderDetails, 0);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.last(), gTextCoolant);
    // Coolant is the last column of the holder grid. A catalogue value of 1 gives the yes text,
    // any other value the no text.
    EXPECT_EQ(GridRow(w->gridHolderDetails, 1).last(), ReadHolderCoolant(holder) == 1 ? gTextYes : gTextNo);

    const QString bore = GetLangText(1234);
    EXPECT_FALSE(GridRow(w->gridInsertDetails, 0).contains(bore));
    NameValueRows insert;
    gToolsData->GetInsertDetails(insert);
    ASSERT_FALSE(insert.isEmpty());
    // The bore is appended after the insert's own dimensions, so it is looked for at the end of
    // the stored rows, while the grid check above shows it is not displayed.
    EXPECT_EQ(insert.last()[0], bore);
    // The bore of the grid row (column 10), three decimals.
    const double mm = Cell(w->gridTools->Row(), 10).toDouble();
    // A cell of 17.5, for example, must be stored as text starting with 17.500. Whatever follows
    // the number is left open.
    EXPECT_TRUE(insert.last()[1].startsWith(QString::number(mm, 'f', 3))) << insert.last()[1].toStdString();
}

class ExtendedToolsUiTest : public ToolsUiTest {
public:
    // The flag is set in the constructor because the test framework runs that before SetUp, so it
    // already has its value when the wizard is set up.
    ExtendedToolsUiTest() { extendedMode_ = true; }
};

TEST_F(ExtendedToolsUiTest, FlankClearancesGoIntoTheStoredInsertOnly)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    NameValueRows insert;
    gToolsData->GetInsertDetails(insert);
    // The two clearances are read by counting back from the end. With three dimensions before them
    // they are at indexes 3 and 4; with fewer than two rows the index would be negative, so the
    // test stops here.
    ASSERT_GE(insert.size(), 2);
    EXPECT_EQ(insert[insert.size() - 2][0], gTextFlankClearanceLeft);
    EXPECT_EQ(insert[insert.size() - 1][0], gTextFlankClearanceRight);
    EXPECT_TRUE(insert[insert.size() - 2][1].startsWith(QStringLiteral("5.8128")));
    EXPECT_FALSE(GridRow(w->gridInsertDetails, 0).contains(gTextFlankClearanceLeft));
}

TEST_F(ToolsUiTest, PicturesAndDrawingsToggle)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    for (const QString& path : {gHolderDrawingPath, gHolderPicturePath, gInsertDrawingPath, gInsertPicturePath})
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    // The button names the view a click leads to, not the one on screen: it offers the picture
    // while the drawing is shown, and the drawing once the picture is shown.
    EXPECT_EQ(w->cmdPicture->text(), gTextPicture);
    EXPECT_EQ(w->imgHolder->PicturePath(), gHolderDrawingPath);
    EXPECT_TRUE(w->imgHolder->HasPicture());
    w->cmdPicture->click();
    EXPECT_EQ(w->cmdPicture->text(), gTextDrawing);
    EXPECT_EQ(w->imgHolder->PicturePath(), gHolderPicturePath);
    EXPECT_EQ(w->imgInsert->PicturePath(), gInsertPicturePath);
    // The view survives a pick.
    Pick(w, 2);
    // The pick may have set a new path, so the image is compared with the current global path.
    // Equality shows that the new tool was loaded in the picture view rather than falling back to
    // the drawing.
    EXPECT_EQ(w->imgInsert->PicturePath(), gInsertPicturePath);
    w->cmdPicture->click();
    EXPECT_EQ(w->cmdPicture->text(), gTextPicture);
    EXPECT_EQ(w->imgInsert->PicturePath(), gInsertDrawingPath);
}

TEST_F(ToolsUiTest, MissingPicturesLeaveEmptyImagesAndTheRestWorks)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The root is moved only after the search has run. The pick that follows is needed to build
    // the paths again under the empty folder, where no image file exists.
    gAppPath = empty.path();
    Pick(w, 1);
    EXPECT_TRUE(gHolderDrawingPath.startsWith(empty.path() + QStringLiteral("/img/holders/drw/")));
    EXPECT_FALSE(w->imgHolder->HasPicture());
    EXPECT_FALSE(w->imgInsert->HasPicture());
    w->cmdPicture->click();
    EXPECT_FALSE(w->imgHolder->HasPicture());
    // Spare parts are still listed, without pictures.
    ASSERT_GT(w->gridSpareParts->Rows(), 0);
    // UpperBound equals the number of rows although entries are indexed from 0: with six rows the
    // entries run from 0 to 5 and UpperBound is 6.
    EXPECT_EQ(gSpareParts.UpperBound(), w->gridSpareParts->Rows());
    for (int r = 0; r < w->gridSpareParts->Rows(); ++r)
        EXPECT_TRUE(w->gridSpareParts->CellPicture(r, 1).isNull());
    EXPECT_EQ(VariantText(gToolsData->Holder()), Cell(1, 0));
    EXPECT_EQ(GridRow(w->gridHolderDetails, 1), (QStringList{"32", "32", "217"}));
}

TEST_F(ToolsUiTest, DimensionGridTogglesAndTheNextPickShowsTheGridAgain)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    w->chkHolderGridVisibility->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w->gridHolderDetails->isHidden());
    w->chkInsertGridVisibility->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w->gridInsertDetails->isHidden());
    // The half-checked state does not bring the grid back, so a handler must not treat every state
    // other than unchecked as a request to show it.
    w->chkInsertGridVisibility->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(w->gridInsertDetails->isHidden());
    Pick(w, 2);
    EXPECT_FALSE(w->gridHolderDetails->isHidden());
    EXPECT_FALSE(w->gridInsertDetails->isHidden());
    // A pick shows both grids without touching the check box, so after it the box can be unchecked
    // while its grid is visible. Code that needs the real visibility has to ask the grid.
    EXPECT_EQ(w->chkHolderGridVisibility->checkState(), Qt::Unchecked);
}

TEST_F(ToolsUiTest, SparePartsListTheGridRowsWithTheAnvilLast)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    const int row = RowOf(w, QStringLiteral("KER3232-22"), QStringLiteral("22ER2.5ISO"));
    Pick(w, row);
    FlexGrid* g = w->gridSpareParts;
    // Five parts of the holder and then the anvil, which is therefore at index 5.
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(gSpareParts.UpperBound(), g->Rows());
    for (int r = 0; r < g->Rows(); ++r) {
        // The global list mirrors the grid row by row: name in column 0, code in column 2. Column
        // 1 holds only the picture, whose file path is kept in the entry.
        EXPECT_EQ(gSpareParts.entries[r].Name, g->TextMatrix(r, 0));
        EXPECT_EQ(gSpareParts.entries[r].Code, g->TextMatrix(r, 2));
        EXPECT_TRUE(QFileInfo(gSpareParts.entries[r].PicturePath).isFile()) << gSpareParts.entries[r].PicturePath.toStdString();
        EXPECT_FALSE(g->CellPicture(r, 1).isNull());
    }
    EXPECT_EQ(g->TextMatrix(0, 0), GetLangText(1211)); // "Anvil screw", translated
    EXPECT_EQ(g->TextMatrix(5, 0), GetLangText(1016));
    EXPECT_EQ(g->TextMatrix(5, 2), QStringLiteral("KA22RP25"));
    EXPECT_EQ(g->ColWidth(0), 2900); // wider than designed: the longest part names
    EXPECT_EQ(g->RowHeight(0), 750);

    // Showing the parts covers the pictures and hides the two grid toggles.
    w->cmdSpareParts->click();
    EXPECT_FALSE(w->frameSpareParts->isHidden());
    EXPECT_EQ(w->cmdSpareParts->text(), gTextTools);
    EXPECT_TRUE(w->chkHolderGridVisibility->isHidden());
    EXPECT_TRUE(w->chkInsertGridVisibility->isHidden());
    w->cmdSpareParts->click();
    EXPECT_TRUE(w->frameSpareParts->isHidden());
    EXPECT_EQ(w->cmdSpareParts->text(), gTextSpareParts);
    EXPECT_FALSE(w->chkHolderGridVisibility->isHidden());
}

TEST_F(ToolsUiTest, HolderWithoutPartsListsOnlyItsAnvilOrNothing)
{
    frmKZWizard* w = wizard_;
    // A dash in a part column means that the holder has no such part. With all twelve columns set
    // to a dash, only the anvil passed as an argument can still give a row.
    Sql(QStringLiteral("UPDATE HolderSpareParts SET \"Anvil screw\"='-', \"Anvil key\"='-', \"Clamp screw\"='-', "
                       "\"Clamping screw\"='-', \"Clamp screw key\"='-', \"Insert screw\"='-', \"Torx key\"='-', "
                       "\"Coolant adaptor\"='-', LocationScrewSingle='-', LocationScrewDblShort='-', "
                       "LocationScrewDblMedium='-', LocationScrewDblLong='-' WHERE HolderCode='KER3232-22'"));
    w->FillSpareParts(QStringLiteral("KA22RP25"), QStringLiteral("KER3232-22"), QStringLiteral("22ER2.5ISO"));
    ASSERT_EQ(w->gridSpareParts->Rows(), 1);
    EXPECT_EQ(w->gridSpareParts->TextMatrix(0, 2), QStringLiteral("KA22RP25"));
    EXPECT_EQ(gSpareParts.UpperBound(), 1);
    // An empty anvil code adds no row. The count going from 1 to 0 also shows that each call
    // rebuilds the list instead of adding to the one before.
    w->FillSpareParts(QString(), QStringLiteral("KER3232-22"), QStringLiteral("22ER2.5ISO"));
    EXPECT_EQ(w->gridSpareParts->Rows(), 0);
    EXPECT_EQ(gSpareParts.UpperBound(), 0);
    // A holder the catalogue has no row for: nothing, not even the anvil.
    w->FillSpareParts(QStringLiteral("KA22RP25"), QStringLiteral("NO-SUCH-HOLDER"), QStringLiteral("22ER2.5ISO"));
    EXPECT_EQ(w->gridSpareParts->Rows(), 0);
    EXPECT_EQ(gSpareParts.UpperBound(), 0);
}

TEST_F(ToolsUiTest, MicroHoldersListOnlyTheLocationScrewOfTheInsert)
{
    frmKZWizard* w = wizard_;
    // A double-ended insert of a length without its own screw.
    Sql(QStringLiteral("UPDATE Inserts SET L1 = 12 WHERE InsertCode = 'MIL2.5L16D-0.35ISO'"));
    // This added insert is double-ended with a length of 16, the combination for which the medium
    // screw KS-LDM16 is expected. The anvil code passed below is empty, so no anvil row gets mixed
    // into the lists.
    Sql(QStringLiteral("INSERT INTO Inserts (InsertCode, Style, QPX, System, IC, EI, RL, Standard, L1, SingleDouble) "
                       "VALUES ('MIL-TEST16D', 'Micro', 0, 'M', '4', 'I', 'R', 'ISO', 16, 2)"));
    struct Case {
        const char* insert;
        const char* screw; // "" for none
    };
    for (const Case& c : {Case{"MIL2.5L12S-0.35ISO", "KS-LSS"}, Case{"MIL-TEST16D", "KS-LDM16"}, Case{"MIL2.5L16D-0.35ISO", ""}}) {
        SCOPED_TRACE(c.insert);
        w->FillSpareParts(QString(), QStringLiteral("KSR16-2"), QString::fromLatin1(c.insert));
        QStringList codes;
        QStringList names;
        for (int r = 0; r < w->gridSpareParts->Rows(); ++r) {
            codes << w->gridSpareParts->TextMatrix(r, 2);
            names << w->gridSpareParts->TextMatrix(r, 0);
        }
        // The clamp parts come first and are the same for each insert; the location screw, if
        // there is one, follows them. For MIL2.5L12S-0.35ISO the codes are KS-CLM4, KS-CK2,
        // KS-LSS.
        QStringList expected = {"KS-CLM4", "KS-CK2"};
        if (*c.screw) {
            expected << QString::fromLatin1(c.screw);
            // For this holder the screw is listed under a translated name, unlike the other family
            // below, which shows the raw column name.
            EXPECT_EQ(names.last(), GetLangText(1219));
        }
        EXPECT_EQ(codes, expected);
    }
    // Another family lists every location screw under its field name.
    Sql(QStringLiteral("UPDATE HolderSpareParts SET LocationScrewSingle='LS1', LocationScrewDblLong='LS4' "
                       "WHERE HolderCode='KER3232-22'"));
    // Both screws are expected together, although one is for single and the other for double-ended
    // inserts: outside the micro family the insert does not narrow the choice.
    w->FillSpareParts(QString(), QStringLiteral("KER3232-22"), QStringLiteral("22ER2.5ISO"));
    QStringList names;
    for (int r = 0; r < w->gridSpareParts->Rows(); ++r)
        names << w->gridSpareParts->TextMatrix(r, 0);
    EXPECT_TRUE(names.contains(QStringLiteral("LocationScrewSingle")));
    EXPECT_TRUE(names.contains(QStringLiteral("LocationScrewDblLong")));
}

TEST_F(ToolsUiTest, SleeveIsTheHolderForSleeveStylesElseTheSleeveDimension)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    const int row = RowOf(w, QStringLiteral("KER3232-22"), QStringLiteral("22ER2.5ISO"));
    ASSERT_GT(row, 0);
    struct Case {
        const char* style;
        const char* sleeve; // nullptr: the not-set text
    };
    // The style is compared with case: Micro makes the holder the sleeve, while micro is treated
    // like Standard and leaves the sleeve not set.
    for (const Case& c : {Case{"Micro", "KER3232-22"}, Case{"HalvardDouble", "KER3232-22"}, Case{"Vurir1uduv", "KER3232-22"},
                          Case{"micro", nullptr}, Case{"Standard", nullptr}}) {
        SCOPED_TRACE(c.style);
        Sql(QStringLiteral("UPDATE Inserts SET Style = '%1' WHERE InsertCode = '22ER2.5ISO'").arg(QString::fromLatin1(c.style)));
        // The grid rows date from before the update, so picking the same row again shows that the
        // style is read from the catalogue at each pick.
        Pick(w, row);
        EXPECT_EQ(gToolsData->InsertStyle(), QString::fromLatin1(c.style));
        EXPECT_EQ(NodeValue(QStringLiteral("Sleeve")), c.sleeve ? QString::fromLatin1(c.sleeve) : gTextUndefined);
    }
    // A holder whose second dimension is the sleeve gives its value.
    Sql(QStringLiteral("UPDATE HolderMasks SET B = NULL, Sleeve = 1 WHERE HolderType = 'Standard' AND EI = 'E'"));
    Sql(QStringLiteral("UPDATE Holders SET Sleeve = 'SL-32' WHERE HolderCode = 'KER3232-22'"));
    Pick(w, row);
    ASSERT_EQ(w->gridHolderDetails->TextMatrix(0, 1), gTextSleeve);
    EXPECT_EQ(NodeValue(QStringLiteral("Sleeve")), QStringLiteral("SL-32"));
}
