// A property node: the tree line it shows for every kind of value and unit, the detail rows of a
// ValueWithDetails, the not-set marker and the unit box.
#include "ModelFixture.h"
#include "model/clsNodesManager.h"

#include <QLineEdit>

namespace {

// Checks a single property node: how a stored value turns into the tree line "caption = value
// unit", and how a value paired with a table turns into child rows. The unit keyword and the unit
// text are set first, because SetValue builds the line from whatever they hold at that moment. Row
// keys are the row name joined to the node's name and must be free in the whole tree, which is why
// rows have to be removed before they are made again. Two globals reach into the display as well:
// the switch for the shift columns and the modified flank angle.
class NodeTest : public ModelTest {
protected:
    // Adds a node under the top node without a unit box. The tests use the returned pointer
    // without deleting it, and a key must be free before it is used again.
    clsNode* Make(const QString& key, const QString& caption)
    {
        return manager.AddNodes(Tree()->TopNode(), key, caption, QStringLiteral("AnyDoc"),
                                QStringLiteral("OpenFolder"));
    }
    // As a fixture member it is destroyed after TearDown has already destroyed the window, so its
    // destruction must not rely on the tree.
    clsNodesManager manager;
};

// One expected line. The unit is the keyword that selects conversion and pattern, such as "Inch";
// the unit text is what is printed, such as "inch". The value is a variant, so that the comparison
// with the stored value also covers its type.
struct LineCase {
    const char* key;
    const char* caption;
    const char* unit;
    const char* unitText;
    QVariant value;
    const char* line;
};

TEST_F(NodeTest, LineShowsValueFormattedByUnitAndKey)
{
    // Lengths come in millimetres: 12.7 / 25.4 = 0.5000 inch with four decimals, against three for
    // millimetres. Speeds come in metres: 100 x 3.28084 gives 328 feet. A length that rounds to
    // 0.000, like 0.0004, loses its unit, and a speed of 0 shows nothing after the equals sign.
    // Threads per inch drop needless zeros: 8, 11.5, .5.
    const LineCase cases[] = {
        {"MinorDia", "Minor diameter", "mm", "mm", 12.7, "Minor diameter = 12.700 mm"},
        {"MinorDia", "Minor diameter", "Inch", "inch", 12.7, "Minor diameter = 0.5000 inch"},
        {"MinorDia", "Minor diameter", "mm", "mm", 0.0, "Minor diameter = 0.000"},
        {"MinorDia", "Minor diameter", "mm", "mm", 0.0004, "Minor diameter = 0.000"},
        {"NumStarts", "Number of starts", "", "", QVariant::fromValue<short>(2), "Number of starts = 2"},
        {"NumStarts", "Number of starts", "", "", QStringLiteral("2"), "Number of starts = 2"},
        {"CutSpeed", "Cutting speed", "m/min", "m/min", 100.4, "Cutting speed = 100 m/min"},
        {"CutSpeed", "Cutting speed", "feet/min", "feet/min", 100.0, "Cutting speed = 328 feet/min"},
        {"CutSpeed", "Cutting speed", "feet/min", "feet/min", 0.0, "Cutting speed ="},
        {"RPM", "RPM", "", "", 0.0, "RPM ="},
        {"RPM", "RPM", "", "", 1909.86, "RPM = 1910"},
        {"Pitch", "Pitch", "tpi", "tpi", 8.0, "Pitch = 8 tpi"},
        {"Pitch", "Pitch", "tpi", "tpi", 11.5, "Pitch = 11.5 tpi"},
        {"Pitch", "Pitch", "tpi", "tpi", 0.5, "Pitch = .5 tpi"},
        {"Pitch", "Pitch", "mm", "mm", 1.5, "Pitch = 1.500 mm"},
        {"Other", "Other", "tpi", "tpi", 8.0, "Other = 8.000 tpi"}, // the tpi pattern is the pitch's only
        {"Helix", "Helix angle", "deg", "deg", 2.5, "Helix angle = 2.500 deg"},
        {"Carbide", "Grade", "", "", QStringLiteral("  P25"), "Grade =   P25"},
        {"Carbide", "Grade", "", "", QString(), "Grade ="},
        {"Carbide", "Grade", "", "", QVariant(), "Grade ="},
    };
    for (const LineCase& c : cases) {
        clsNode* node = Make(QString::fromUtf8(c.key), QString::fromUtf8(c.caption));
        node->SetUnit(QString::fromUtf8(c.unit));
        node->SetUnitText(QString::fromUtf8(c.unitText));
        // Stored after both unit sets, since the line is composed here and later unit changes do
        // not redraw it.
        node->SetValue(c.value);
        EXPECT_EQ(node->Node()->text(0), QString::fromUtf8(c.line)) << c.line;
        EXPECT_EQ(node->value(), c.value) << c.line; // the stored value is never converted
        // Several cases share a key, so the node must go before the next one can be added.
        manager.RemoveNode(QString::fromUtf8(c.key));
    }
}

TEST_F(NodeTest, NumbersUseTheUserDecimalSeparator)
{
    // Set before the store that formats the number. The base teardown takes the override back.
    SetDecimalSeparatorForTesting(QStringLiteral(","));
    clsNode* node = Make(QStringLiteral("MinorDia"), QStringLiteral("Minor diameter"));
    node->SetUnit(QStringLiteral("Inch"));
    node->SetUnitText(QStringLiteral("inch"));
    node->SetValue(12.7);
    EXPECT_EQ(Text(QStringLiteral("MinorDia")), QStringLiteral("Minor diameter = 0,5000 inch"));
}

TEST_F(NodeTest, DisplayFollowsUnitOnlyAtTheNextStore)
{
    clsNode* node = Make(QStringLiteral("Len"), QStringLiteral("Thread Length"));
    node->SetUnit(QStringLiteral("mm"));
    node->SetUnitText(QStringLiteral("mm"));
    node->SetValue(25.4);
    node->SetUnit(QStringLiteral("Inch"));
    node->SetUnitText(QStringLiteral("inch"));
    // Changing both units leaves the old line standing: it still says millimetres until the same
    // 25.4 is stored again and reads 1.0000 inch.
    EXPECT_EQ(Text(QStringLiteral("Len")), QStringLiteral("Thread Length = 25.400 mm"));
    node->SetValue(25.4);
    EXPECT_EQ(Text(QStringLiteral("Len")), QStringLiteral("Thread Length = 1.0000 inch"));
}

TEST_F(NodeTest, NotSetMarkerShowsUndefinedAndClearsUnitButNotTheUnitBox)
{
    // The box is a local and goes before the manager that owns the node's binding ends, so nothing
    // may write to it after the test body.
    QLineEdit box;
    clsNode* node = manager.AddNodes(Tree()->TopNode(), QStringLiteral("NomDia"), QStringLiteral("Nominal diameter"),
                                     QStringLiteral("AnyDoc"), QStringLiteral("OpenFolder"), &box);
    node->SetUnit(QStringLiteral("mm"));
    node->SetUnitText(QStringLiteral("mm"));
    node->SetValue(10.0);
    // Storing a value writes the unit text into the bound box.
    EXPECT_EQ(box.text(), QStringLiteral("mm"));
    node->SetValue(gTextUndefined);
    EXPECT_EQ(Text(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = Undefined"));
    // Storing the marker empties the unit keyword, so a later number would be formatted without it
    // unless the unit is set again. The unit text and the box keep "mm".
    EXPECT_EQ(node->Unit(), QString());
    EXPECT_EQ(node->UnitText(), QStringLiteral("mm"));
    EXPECT_EQ(box.text(), QStringLiteral("mm"));
}

TEST_F(NodeTest, UnitBoxBindingAndNodeWithoutTreeNode)
{
    QLineEdit box, other;
    // Made without the manager, so it has no tree line. The store must still keep the value and
    // fill the box.
    clsNode node;
    node.SetName(QStringLiteral("CutSpeed"));
    node.SetTextBoxUnit(&box);
    node.SetTextBoxUnit(nullptr); // keeps the binding
    node.SetUnitText(QStringLiteral("m/min"));
    node.SetValue(120.0);
    EXPECT_EQ(node.value(), QVariant(120.0));
    EXPECT_EQ(box.text(), QStringLiteral("m/min"));
    EXPECT_EQ(other.text(), QString());
}

TEST_F(NodeTest, NewNodeShowsItsCaptionAndHoldsTheEmptyText)
{
    clsNode* node = Make(QStringLiteral("Material"), QStringLiteral("Material"));
    EXPECT_EQ(Text(QStringLiteral("Material")), QStringLiteral("Material"));
    // The two values of a new node are empty in different ways: the main one is an empty text, the
    // second an empty variant.
    EXPECT_TRUE(IsEmptyText(node->value()));
    EXPECT_TRUE(IsEmptyValue(node->Value2()));
    EXPECT_FALSE(node->HasDetails());
    // The second value is kept beside the first and does not touch the line, which remains the
    // bare caption.
    node->SetValue2(QStringLiteral("E"));
    EXPECT_EQ(node->Value2(), QVariant(QStringLiteral("E")));
    EXPECT_EQ(Text(QStringLiteral("Material")), QStringLiteral("Material"));
}

TEST_F(NodeTest, StandardKeepsDesignationAndShowsName)
{
    clsNode* node = Make(QStringLiteral("Std"), QStringLiteral("Standard"));
    // For this key the text is split at "@": the part before it is stored, the part after it is
    // shown.
    node->SetValue(QStringLiteral("ISO@Metric"));
    EXPECT_EQ(Text(QStringLiteral("Std")), QStringLiteral("Standard = Metric"));
    EXPECT_EQ(node->value(), QVariant(QStringLiteral("ISO")));
    node->SetValue(gTextUndefined);
    EXPECT_EQ(Text(QStringLiteral("Std")), QStringLiteral("Standard = Undefined"));
    // Apart from the marker, a text needs the "@" to be split; "ISO" alone and the empty text both
    // throw.
    EXPECT_THROW(node->SetValue(QStringLiteral("ISO")), VbError);
    EXPECT_THROW(node->SetValue(QString()), VbError);
}

TEST_F(NodeTest, EmptyAnvilBecomesTheMarkerOfTheCurrentLanguage)
{
    clsNode* node = Make(QStringLiteral("Anvil"), QStringLiteral("Anvil"));
    // For this key an empty text is replaced, in the stored value too, by the marker text, so
    // value() does not return what was passed in.
    node->SetValue(QString());
    EXPECT_EQ(Text(QStringLiteral("Anvil")), QStringLiteral("Anvil = Undefined"));
    EXPECT_EQ(node->value(), QVariant(QStringLiteral("Undefined")));
    lang.english[1183] = QStringLiteral("Indefinido"); // asked from the manager, not the cache
    node->SetValue(QString());
    EXPECT_EQ(Text(QStringLiteral("Anvil")), QStringLiteral("Anvil = Indefinido"));
}

TEST_F(NodeTest, StandardPairMakesChildRowsKeyedByRowNameAndProperty)
{
    Make(QStringLiteral("Std"), QStringLiteral("Standard"));
    clsNode* node = manager.GetNode(QStringLiteral("Std"));
    // The first two cells make the row's name and value; the third cells, "x" and "y", show up
    // nowhere in the rows.
    const DetailTable rows = DetailTable::FromRows(
        {{QStringLiteral("Description"), QStringLiteral("ISO metric"), QStringLiteral("x")},
         {QStringLiteral("Tolerance"), QStringLiteral("6g"), QStringLiteral("y")}});
    node->SetValue(MakeValueWithDetails(QStringLiteral("ISO@Metric"), rows));
    EXPECT_EQ(node->value(), QVariant(QStringLiteral("ISO")));
    EXPECT_EQ(Text(QStringLiteral("Std")), QStringLiteral("Standard = Metric"));
    // Joining the row name to the property keeps keys apart when two properties have a row of the
    // same name.
    EXPECT_EQ(ChildKeys(QStringLiteral("Std")), (QStringList{"DescriptionStd", "ToleranceStd"}));
    // A row whose value is not a number gets no unit text; the blank before it stays.
    EXPECT_EQ(ChildTexts(QStringLiteral("Std")), (QStringList{"Description = ISO metric ", "Tolerance = 6g "}));
    EXPECT_TRUE(node->HasDetails());
    // Storing a pair sets the node's unit to the length unit, though no unit was set here.
    EXPECT_EQ(node->Unit(), QStringLiteral("mm"));
}

TEST_F(NodeTest, DetailRowsTakeTheLengthUnitExceptAnglesAndTeeth)
{
    clsNode* node = Make(QStringLiteral("Insert"), QStringLiteral("Insert"));
    node->SetUnit(QStringLiteral("tpi")); // replaced by the length unit when the pair is stored
    // The row name decides the unit: "Helix" and "Flank Clearance Left" are angles and get "deg",
    // "Teeth" is a plain count and turns "3.0" into "3", other numbers get the length unit. Text
    // such as "VKX" gets none. A row value of 0 keeps its unit, unlike a plain length of 0.
    const DetailTable rows = DetailTable::FromRows({{QStringLiteral("IC"), QStringLiteral("9.525")},
                                                    {QStringLiteral("Helix"), QStringLiteral("2.5")},
                                                    {QStringLiteral("Flank Clearance Left"), QStringLiteral("1")},
                                                    {QStringLiteral("Teeth"), QStringLiteral("3.0")},
                                                    {QStringLiteral("Grade"), QStringLiteral("VKX")},
                                                    {QStringLiteral("R"), QStringLiteral("0")}});
    node->SetValue(MakeValueWithDetails(QStringLiteral("16ER AG60"), rows));
    EXPECT_EQ(Text(QStringLiteral("Insert")), QStringLiteral("Insert = 16ER AG60"));
    EXPECT_EQ(ChildTexts(QStringLiteral("Insert")),
              (QStringList{"IC = 9.525 mm", "Helix = 2.5 deg", "Flank Clearance Left = 1 deg", "Teeth = 3 ",
                           "Grade = VKX ", "R = 0 mm"}));
    EXPECT_EQ(ChildKeys(QStringLiteral("Insert")).first(), QStringLiteral("ICInsert"));

    gUnitIsInch = 1;
    node->SetValue(MakeValueWithDetails(QStringLiteral("16ER AG60"), rows));
    EXPECT_EQ(ChildTexts(QStringLiteral("Insert")).first(), QStringLiteral("IC = 9.525 inch"));
    EXPECT_EQ(ChildKeys(QStringLiteral("Insert")).size(), 6); // the old rows went first
}

TEST_F(NodeTest, PlainValueAfterAPairRemovesRowsAndNeverShowsAUnitAgain)
{
    clsNode* node = Make(QStringLiteral("Holder"), QStringLiteral("Holder"));
    const DetailTable rows = DetailTable::FromRows({{QStringLiteral("L"), QStringLiteral("150")}});
    node->SetValue(MakeValueWithDetails(QStringLiteral("SER 2020"), rows));
    ASSERT_EQ(ChildKeys(QStringLiteral("Holder")).size(), 1);

    // The units are set again on purpose: the number is still formatted with three decimals, but
    // after a pair the line no longer prints the unit text.
    node->SetUnit(QStringLiteral("mm"));
    node->SetUnitText(QStringLiteral("mm"));
    node->SetValue(5.0);
    EXPECT_EQ(Text(QStringLiteral("Holder")), QStringLiteral("Holder = 5.000"));
    EXPECT_TRUE(ChildKeys(QStringLiteral("Holder")).isEmpty());

    // The marker has to clear the rows just as the plain number did; storing the pair once more
    // then proves that "LHolder" was released.
    node->SetValue(MakeValueWithDetails(QStringLiteral("SER 2020"), rows));
    node->SetValue(gTextUndefined);
    EXPECT_EQ(Text(QStringLiteral("Holder")), QStringLiteral("Holder = Undefined"));
    EXPECT_TRUE(ChildKeys(QStringLiteral("Holder")).isEmpty());
    // The row keys are free again.
    node->SetValue(MakeValueWithDetails(QStringLiteral("SER 2020"), rows));
    EXPECT_EQ(ChildKeys(QStringLiteral("Holder")), QStringList{"LHolder"});
}

TEST_F(NodeTest, AccumulatedSwitchTakesShiftColumnsOnceAndIsCleared)
{
    PassesTable table(7, 2);
    // Written row by row for reading, while the table takes the column first, hence the swapped
    // indices in the loop below.
    const char* cells[2][7] = {{"1P", "0.500", "0.500", "1Z", "0.290", "1D", "19.000"},
                               {"2P", "0.300", "0.800", "2Z", "0.460", "2D", "18.400"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            table(c, r) = QString::fromUtf8(cells[r][c]);

    clsNode* acc = Make(QStringLiteral("Accumulate"), QStringLiteral("Accumulated. Z"));
    clsNode* passes = Make(QStringLiteral("Passes"), QStringLiteral("No. of passes"));
    // With the switch up the rows come from columns 3 and 4, giving "1Z = 0.290 mm". The store
    // lowers it, so the next pair, on the other node, reads columns 0 and 1 again: "1P = 0.500
    // mm".
    gAccumulatedDetails = true;
    acc->SetValue(MakeValueWithDetails(QVariant::fromValue<short>(2), table));
    EXPECT_FALSE(gAccumulatedDetails);
    EXPECT_EQ(ChildTexts(QStringLiteral("Accumulate")), (QStringList{"1Z = 0.290 mm", "2Z = 0.460 mm"}));
    EXPECT_EQ(ChildKeys(QStringLiteral("Accumulate")), (QStringList{"1ZAccumulate", "2ZAccumulate"}));

    passes->SetValue(MakeValueWithDetails(QVariant::fromValue<short>(2), table));
    EXPECT_EQ(Text(QStringLiteral("Passes")), QStringLiteral("No. of passes = 2"));
    EXPECT_EQ(ChildTexts(QStringLiteral("Passes")), (QStringList{"1P = 0.500 mm", "2P = 0.300 mm"}));
}

TEST_F(NodeTest, NewDetailRowsReplaceTheOldOnesWhateverTheirNumber)
{
    // The rows of a second table are the rows a fresh node would show: same keys, texts and
    // pictures, the old keys free, whether the new table is longer, shorter or empty, and also
    // when an old row was given a picture or a row of its own meanwhile.
    const auto table = [](int rows, const char* value) {
        PassesTable t(7, rows);
        for (int r = 0; r < rows; ++r) {
            // The second row holds "n/a" so that a row without a unit is replaced by, and compared
            // with, one of the same kind each round.
            t(0, r) = QString::number(r + 1) + QStringLiteral("P");
            t(1, r) = r == 1 ? QStringLiteral("n/a") : QString::fromUtf8(value);
        }
        return t;
    };
    clsNode* passes = Make(QStringLiteral("Passes"), QStringLiteral("No. of passes"));
    clsNode* fresh = Make(QStringLiteral("Fresh"), QStringLiteral("No. of passes"));
    // Flattens each child row into text, picture name, icon identity and number of children. Equal
    // lists then mean that nothing of an old row was left behind, not merely that the captions
    // agree.
    const auto rowsOf = [&](const QString& key) {
        QStringList rows;
        const QTreeWidgetItem* node = Tree()->Node(key);
        for (int i = 0; node && i < node->childCount(); ++i) {
            const QTreeWidgetItem* row = node->child(i);
            rows << row->text(0) + QStringLiteral(" | ") + TreeView::ShownImage(row) + QStringLiteral(" | ")
                        + QString::number(row->icon(0).cacheKey()) + QStringLiteral(" | ")
                        + QString::number(row->childCount());
        }
        return rows;
    };
    passes->SetValue(MakeValueWithDetails(QVariant::fromValue<short>(3), table(3, "0.100")));
    // Gives the first row another picture and the third a child of its own, traces that must be
    // gone after the next store.
    Tree()->SetExpandedImage(Tree()->Node(QStringLiteral("1PPasses")), QStringLiteral("OpenFolder"));
    Tree()->Add(QStringLiteral("3PPasses"), TreeRelationship::Child, QStringLiteral("under"), QStringLiteral("x"),
                QStringLiteral("AnyDoc"), QString());
    // Starting from 3 rows this goes longer, shorter, longer, empty and back to 4, so growing,
    // shrinking and starting from nothing are each covered. Odd counts take 0.250, even ones
    // 0.125, so the values change as well between the first rounds.
    for (const int rows : {5, 2, 6, 0, 4}) {
        const PassesTable t = table(rows, rows % 2 ? "0.250" : "0.125");
        passes->SetValue(MakeValueWithDetails(QVariant::fromValue<short>(rows), t));
        fresh->SetValue(MakeValueWithDetails(QVariant::fromValue<short>(rows), t));
        QStringList freshRows = rowsOf(QStringLiteral("Fresh"));
        EXPECT_EQ(rowsOf(QStringLiteral("Passes")), freshRows) << rows << " rows";
        // Six is the longest table of the loop: keys below the current row count must exist, those
        // above it must be free.
        for (int r = 0; r < 6; ++r) {
            const QString key = QString::number(r + 1) + QStringLiteral("PPasses");
            EXPECT_EQ(Tree()->Node(key) != nullptr, r < rows) << key.toStdString() << " after " << rows << " rows";
        }
        EXPECT_EQ(Tree()->Node(QStringLiteral("under")), nullptr);
        // Empties the comparison node, so that its rows in the next round are made from nothing
        // instead of replacing old ones.
        fresh->SetValue(gTextUndefined);
    }
    EXPECT_EQ(ChildTexts(QStringLiteral("Passes")),
              (QStringList{"1P = 0.125 mm", "2P = n/a ", "3P = 0.125 mm", "4P = 0.125 mm"}));
    EXPECT_EQ(ChildKeys(QStringLiteral("Passes")),
              (QStringList{"1PPasses", "2PPasses", "3PPasses", "4PPasses"}));
    // A row key held by another node stops the rows there, old rows or not.
    Make(QStringLiteral("3PPasses2"), QStringLiteral("x"));
    // Row keys follow the node's name, not its key in the tree: after the renaming the third row
    // would be "3PPasses2", which the node made above already holds. Rows 1 and 2 are made, row 3
    // fails, row 4 is not tried, and no exception leaves SetValue.
    passes->SetName(QStringLiteral("Passes2"));
    EXPECT_NO_THROW(passes->SetValue(MakeValueWithDetails(QVariant::fromValue<short>(4), table(4, "0.5"))));
    EXPECT_EQ(ChildTexts(QStringLiteral("Passes")), (QStringList{"1P = 0.5 mm", "2P = n/a "}));
    EXPECT_EQ(ChildKeys(QStringLiteral("Passes")), (QStringList{"1PPasses2", "2PPasses2"}));
}

TEST_F(NodeTest, DetailRowFailureKeepsEarlierRows)
{
    clsNode* node = Make(QStringLiteral("Holder"), QStringLiteral("Holder"));
    // Both "A" rows lead to the key "AHolder". The second fails and ends the list, so "B" is
    // missing although its own key is free. The value itself is stored all the same.
    const DetailTable dup = DetailTable::FromRows({{QStringLiteral("A"), QStringLiteral("1")},
                                                   {QStringLiteral("A"), QStringLiteral("2")},
                                                   {QStringLiteral("B"), QStringLiteral("3")}});
    EXPECT_NO_THROW(node->SetValue(MakeValueWithDetails(QStringLiteral("H1"), dup)));
    EXPECT_EQ(ChildKeys(QStringLiteral("Holder")), QStringList{"AHolder"});
    EXPECT_EQ(node->value(), QVariant(QStringLiteral("H1")));

    // A table too narrow for the shift columns: no rows, and the switch stays set.
    gAccumulatedDetails = true;
    // Two columns only, while the raised switch asks for columns 3 and 4. The earlier row "A" is
    // already removed when this fails, and the switch is not lowered, so it would still apply to
    // the next pair; the base teardown resets it.
    const DetailTable narrow = DetailTable::FromRows({{QStringLiteral("1P"), QStringLiteral("0.5")}});
    EXPECT_NO_THROW(node->SetValue(MakeValueWithDetails(QStringLiteral("H2"), narrow)));
    EXPECT_TRUE(ChildKeys(QStringLiteral("Holder")).isEmpty());
    EXPECT_TRUE(gAccumulatedDetails);
}

TEST_F(NodeTest, OtherListsOnlyMarkDetailsAndDropRows)
{
    clsNode* node = Make(QStringLiteral("Holder"), QStringLiteral("Holder"));
    node->SetValue(MakeValueWithDetails(QStringLiteral("H1"),
                                        DetailTable::FromRows({{QStringLiteral("L"), QStringLiteral("1")}})));
    // A list that is not a value with a table still counts as details and clears the old rows, but
    // makes none of its own.
    node->SetValue(QVariantList{1, 2});
    EXPECT_TRUE(node->HasDetails());
    EXPECT_TRUE(ChildKeys(QStringLiteral("Holder")).isEmpty());
}

TEST_F(NodeTest, InfeedMethodRewritesTheFlankLineAfterIt)
{
    // The flank node must exist before the infeed value is stored, because that store writes the
    // flank line directly; no value is ever set on the flank node here.
    clsNode* infeed = Make(QStringLiteral("InfMethod"), gTextInfeedMethod);
    Make(QStringLiteral("Flank"), QStringLiteral("Modified Flank"));
    // Read while the infeed method is stored, so it has to be set first: 29 becomes "Modified
    // Flank = 29 deg".
    gModifiedFlankAngle = 29;
    infeed->SetValue(QStringLiteral("Modified Flank"));
    EXPECT_EQ(Text(QStringLiteral("InfMethod")), QStringLiteral("Infeed method = Modified Flank"));
    EXPECT_EQ(Text(QStringLiteral("Flank")), QStringLiteral("Modified Flank = 29 deg"));
    // Another method empties the flank line completely, caption included, but the node stays in
    // the tree, as an empty text and not "<missing>" comes back.
    infeed->SetValue(QStringLiteral("Radial"));
    EXPECT_EQ(Text(QStringLiteral("Flank")), QString());
}

} // namespace
