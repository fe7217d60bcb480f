// Dimension tables built from a mask record and a details record.
#include "ToolsUiFixture.h"

namespace {

// Checks how BuildDimensionTable turns two one-row records into a two-list table, with labels at
// index 0 and value texts at index 1. The mask's value under a field name gives the row that field
// takes, and the details' value under the same name gives the text shown there. OneRow makes such
// records from parallel lists, and Build hands them to the wizard with a fresh table, so no result
// carries over from an earlier call. Unit, decimal separator, extended mode and tool family also
// shape the result, so some tests set these before the call.
RecordsetPtr OneRow(const QStringList& names, const std::vector<QVariant>& values)
{
    return std::make_shared<Recordset>(names, std::vector<std::vector<QVariant>>{values});
}

// Gives a 64-bit whole number, the type a mask cell needs to place its field; a plain 2.0 would be
// a double and place nothing.
QVariant Row(qlonglong n) { return QVariant(n); }

} // namespace

class DimensionTableTest : public ToolsUiTest {
public:
    // Details may be null, but a test that needs a table filled beforehand has to call the wizard
    // directly.
    frmKZWizard::DimensionTable Build(const RecordsetPtr& mask, const RecordsetPtr& details)
    {
        frmKZWizard::DimensionTable table;
        wizard_->BuildDimensionTable(mask, details, table);
        return table;
    }
};

TEST_F(DimensionTableTest, ValuesKeepTheirDecimalsAndFollowTheLocale)
{
    const RecordsetPtr mask = OneRow({"A", "B", "C", "Z"}, {Row(0), Row(1), Row(2), Row(3)});
    const RecordsetPtr details = OneRow({"A", "B", "C", "Z"}, {12.5, 12.25, 16.0, 0.0});
    auto t = Build(mask, details);
    EXPECT_EQ(t[0], (QStringList{"A", "B", "C", "Z"}));
    EXPECT_EQ(t[1], (QStringList{"12.5", "12.25", "16", "0"}));
    // The same records are built again, so only the separator can change the texts: 12.5 becomes
    // 12,5 while 16 has none to replace.
    SetDecimalSeparatorForTesting(QStringLiteral(","));
    t = Build(mask, details);
    EXPECT_EQ(t[1], (QStringList{"12,5", "12,25", "16", "0"}));
}

TEST_F(DimensionTableTest, InchDisplayConvertsAllButHelix)
{
    gUnitIsInch = 1;
    const RecordsetPtr mask = OneRow({"D", "Helix", "Z"}, {Row(0), Row(1), Row(2)});
    auto t = Build(mask, OneRow({"D", "Helix", "Z"}, {25.4, 2.5, 0.0}));
    EXPECT_EQ(t[0], (QStringList{"D", gTextHelix, "Z"}));
    // 25.4 / 25.4 gives 1 with three decimals, and zero gets three decimals too. Helix stays 2.5.
    EXPECT_EQ(t[1], (QStringList{"1.000", "2.5", "0.000"}));
    // Only the name written exactly "Helix" keeps its value.
    t = Build(OneRow({"helix"}, {Row(0)}), OneRow({"helix"}, {25.4}));
    EXPECT_EQ(t[0], (QStringList{gTextHelix}));
    EXPECT_EQ(t[1], (QStringList{"1.000"}));
}

TEST_F(DimensionTableTest, ZeroRadiusAndProfileHeightShowNoRow)
{
    const RecordsetPtr mask = OneRow({"L", "r", "H MIN", "S"}, {Row(0), Row(1), Row(2), Row(3)});
    // The two zeros drop r and H MIN, so S moves up from mask row 3 to index 1.
    const RecordsetPtr details = OneRow({"L", "r", "H MIN", "S"}, {22.0, 0.0, 0.0, 4.8});
    const auto t = Build(mask, details);
    EXPECT_EQ(t[0], (QStringList{"L", "S"}));
    EXPECT_EQ(t[1], (QStringList{"22", "4.8"}));
}

TEST_F(DimensionTableTest, RelabelsAndSuffixes)
{
    const QStringList names = {"H MIN", "Min Bore Dia", "min bore dia", "TEETH", "sleeve", "f1", "L1 range", "D$x"};
    std::vector<QVariant> rows;
    std::vector<QVariant> values;
    for (int i = 0; i < names.size(); ++i) {
        rows.push_back(Row(i));
        // A non-zero value keeps H MIN in the table; with 0 its row would be dropped before the
        // label could be checked.
        values.push_back(1.5);
    }
    const auto t = Build(OneRow(names, rows), OneRow(names, values));
    EXPECT_EQ(t[0], (QStringList{gTextHMin, gTextMinBoreDia, "min bore dia", gTextTeeth, gTextSleeve, "F",
                                 QStringLiteral("L1 ") + gTextRange, "D"}));
}

TEST_F(DimensionTableTest, OnlyWholeNumbersOfZeroOrMorePlaceAField)
{
    // 64-bit whole numbers from the catalogue count; Null, negative and fractional ones do not.
    const RecordsetPtr mask = OneRow({"A", "B", "C", "D", "E"}, {Row(1), QVariant(), Row(-1), 2.0, Row(0)});
    const RecordsetPtr details = OneRow({"A", "B", "C", "D", "E"}, {1.0, 2.0, 3.0, 4.0, 5.0});
    const auto t = Build(mask, details);
    // Order follows the mask and not the fields: E has row 0 and A has row 1. D's 2.0 is whole in
    // value but held as a double, so it is left out.
    EXPECT_EQ(t[0], (QStringList{"E", "A"}));
    EXPECT_EQ(t[1], (QStringList{"5", "1"}));
}

TEST_F(DimensionTableTest, LaterFieldOnTheSameRowWinsAndRowsBeyondAreLeftOut)
{
    const RecordsetPtr mask = OneRow({"A", "B", "C"}, {Row(0), Row(0), Row(9)});
    const RecordsetPtr details = OneRow({"A", "B", "C"}, {1.0, 2.0, 3.0});
    const auto t = Build(mask, details);
    // A and B both ask for row 0, and B's label and value replace A's together. C asks for row 9,
    // past a table made from three fields.
    EXPECT_EQ(t[0], (QStringList{"B"}));
    EXPECT_EQ(t[1], (QStringList{"2"}));
}

TEST_F(DimensionTableTest, DashesGoButTheLastRowStays)
{
    const RecordsetPtr mask = OneRow({"A", "B", "C"}, {Row(0), Row(1), Row(2)});
    auto t = Build(mask, OneRow({"A", "B", "C"}, {QStringLiteral("-"), QStringLiteral("-"), 7.0}));
    EXPECT_EQ(t[0], (QStringList{"C"}));
    // Every row qualifies: one stays.
    t = Build(mask, OneRow({"A", "B", "C"}, {QStringLiteral("-"), QStringLiteral("-"), QVariant()}));
    // The Null in C counts as removable like the dashes. Only the number of rows left is checked,
    // not which one stays.
    EXPECT_EQ(t[0].size(), 1);
}

TEST_F(DimensionTableTest, WithoutDetailsEveryDimensionShowsZero)
{
    const RecordsetPtr mask = OneRow({"L", "r", "H MIN", "S"}, {Row(0), Row(1), Row(2), Row(3)});
    const auto t = Build(mask, nullptr);
    EXPECT_EQ(t[0], (QStringList{"L", "S"}));
    // Without details the zeros read 0.00, whereas a zero taken from details reads 0. The radius
    // and profile height are still dropped.
    EXPECT_EQ(t[1], (QStringList{"0.00", "0.00"}));
}

TEST_F(DimensionTableTest, NoMaskLeavesTheTableAlone)
{
    frmKZWizard::DimensionTable table = {{"x"}, {"1"}};
    wizard_->BuildDimensionTable(nullptr, nullptr, table);
    EXPECT_EQ(table, (frmKZWizard::DimensionTable{{"x"}, {"1"}}));
}

TEST_F(DimensionTableTest, SmallToolFamiliesDropARadiusThatIsNoNumber)
{
    const RecordsetPtr mask = OneRow({"L", "r"}, {Row(0), Row(1)});
    const RecordsetPtr details = OneRow({"L", "r"}, {5.0, QStringLiteral("n/a")});
    EXPECT_EQ(Build(mask, details)[0], (QStringList{"L", "r"}));
    {
        // Keeps the combo box from signalling while the family is added and chosen, so no handler
        // runs and only the selection differs between the two builds.
        const QSignalBlocker block(wizard_->cmbFamily);
        wizard_->cmbFamily->addItem(QStringLiteral("Micro"));
        wizard_->cmbFamily->setCurrentIndex(wizard_->cmbFamily->count() - 1);
    }
    EXPECT_EQ(Build(mask, details)[0], (QStringList{"L"}));
}

TEST_F(DimensionTableTest, ExtraInsertRowsNeedTwoDimensions)
{
    gExtendedMode = true;
    frmKZWizard::DimensionTable one = {{"IC"}, {"1/2"}};
    gToolsData->SetInsert(QStringLiteral("I1"));
    wizard_->StoreInsertDetails(one, QStringLiteral("5.8"), QStringLiteral("5.8"));
    // A table with a single dimension gets no flank rows, even with both texts given.
    EXPECT_EQ(one[0].size(), 1);
    frmKZWizard::DimensionTable two = {{"IC", "L"}, {"1/2", "22"}};
    wizard_->StoreInsertDetails(two, QStringLiteral("5.8"), QString());
    EXPECT_EQ(two[0].size(), 2); // both flank texts are needed
    wizard_->StoreInsertDetails(two, QStringLiteral("5.8"), QStringLiteral("6.1"));
    EXPECT_EQ(two[0], (QStringList{"IC", "L", gTextFlankClearanceLeft, gTextFlankClearanceRight}));
    // Storing the details leaves the chosen insert's name as it was set above.
    EXPECT_EQ(VariantText(gToolsData->Insert()), QStringLiteral("I1"));
    EXPECT_EQ(Children(QStringLiteral("Insert")).size(), 4);
}
