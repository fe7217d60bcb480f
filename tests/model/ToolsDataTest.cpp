// The tools data object: codes with dimension rows, the not-set marker and the empty anvil.
#include "ModelFixture.h"

namespace {

// Exercises a clsToolsData of its own, made for each test, through its setters and the four nodes
// they write to. A code may carry a table of dimensions, which turns into child rows of its node;
// writing the code again replaces or clears them. Reads go through the getters, the detail lists
// and the tree text, which have to agree.
class ToolsDataTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        tools = std::make_unique<clsToolsData>();
    }
    // The object goes before the base tear-down, in reverse order of SetUp. Left to the
    // unique_ptr, it would live until the fixture itself is destroyed, after TearDown has
    // finished.
    void TearDown() override
    {
        tools.reset();
        ModelTest::TearDown();
    }
    std::unique_ptr<clsToolsData> tools;
};

TEST_F(ToolsDataTest, CreationMakesFourNodes)
{
    EXPECT_EQ(tools->Name(), QStringLiteral("Tools"));
    EXPECT_EQ(ChildKeys(QStringLiteral("Tools")), (QStringList{"Holder", "Insert", "Anvil", "Sleeve"}));
    EXPECT_EQ(ChildTexts(QStringLiteral("Tools")), (QStringList{"Holder", "Insert", "Anvil", "Sleeve"}));
}

TEST_F(ToolsDataTest, HolderWithDimensionsAndBackToNotSet)
{
    tools->SetHolder(QStringLiteral("SER 2020 K16"));
    const DetailTable dims = DetailTable::FromRows({{QStringLiteral("H"), QStringLiteral("20")},
                                                    {QStringLiteral("B"), QStringLiteral("20")},
                                                    {QStringLiteral("L"), QStringLiteral("125.5")}});
    // Reads the code back and writes it again with its dimensions, so the text stays the same and
    // only the rows are new.
    tools->SetHolder(MakeValueWithDetails(tools->Holder(), dims));
    EXPECT_EQ(Text(QStringLiteral("Holder")), QStringLiteral("Holder = SER 2020 K16"));
    EXPECT_EQ(tools->Holder(), QVariant(QStringLiteral("SER 2020 K16")));
    NameValueRows rows;
    tools->GetHolderDetails(rows);
    ASSERT_EQ(rows.size(), 3);
    // The unit is added to the text as it was given: 125.5 does not become 125.500.
    EXPECT_EQ(rows[2], (QStringList{"L", "125.5 mm"}));
    EXPECT_EQ(ChildKeys(QStringLiteral("Holder")), (QStringList{"HHolder", "BHolder", "LHolder"}));

    // The marker removes the dimension rows too; otherwise the sizes of the old holder would stay
    // under an undefined one.
    tools->SetHolder(gTextUndefined);
    EXPECT_EQ(ChildKeys(QStringLiteral("Holder")), QStringList());
    // Filled beforehand to show that a tool without rows leaves the caller's list alone instead of
    // clearing it. The insert, which never had rows, behaves the same.
    NameValueRows untouched{{QStringLiteral("keep"), QStringLiteral("me")}};
    tools->GetHolderDetails(untouched);
    EXPECT_EQ(untouched, (NameValueRows{{QStringLiteral("keep"), QStringLiteral("me")}}));
    tools->GetInsertDetails(untouched);
    EXPECT_EQ(untouched.size(), 1);
}

TEST_F(ToolsDataTest, InsertRowsFromTheSameLabelsAsTheHolderKeepUniqueKeys)
{
    // One label for both tools. Keys must be unique in the whole tree, so the rows are told apart
    // as LHolder and LInsert, while the list still shows the bare L.
    const DetailTable dims = DetailTable::FromRows({{QStringLiteral("L"), QStringLiteral("16")}});
    tools->SetHolder(MakeValueWithDetails(QStringLiteral("H"), dims));
    tools->SetInsert(MakeValueWithDetails(QStringLiteral("I"), dims));
    EXPECT_EQ(ChildKeys(QStringLiteral("Insert")), QStringList{"LInsert"});
    NameValueRows rows;
    tools->GetInsertDetails(rows);
    EXPECT_EQ(rows, (NameValueRows{{QStringLiteral("L"), QStringLiteral("16 mm")}}));
}

TEST_F(ToolsDataTest, AnvilSleeveAndInsertStyle)
{
    // An empty anvil is turned into the marker, both in the tree and in the getter.
    tools->SetAnvil(QString());
    EXPECT_EQ(Text(QStringLiteral("Anvil")), QStringLiteral("Anvil = Undefined"));
    EXPECT_EQ(tools->Anvil(), QStringLiteral("Undefined"));
    tools->SetAnvil(QStringLiteral("AE 16"));
    EXPECT_EQ(tools->Anvil(), QStringLiteral("AE 16"));
    tools->SetSleeve(QStringLiteral("SL 25"));
    EXPECT_EQ(Text(QStringLiteral("Sleeve")), QStringLiteral("Sleeve = SL 25"));

    // The insert style is kept without a node, so the node count must not move.
    const int before = Tree()->Count();
    tools->SetInsertStyle(QStringLiteral("Trivane"));
    EXPECT_EQ(tools->InsertStyle(), QStringLiteral("Trivane"));
    EXPECT_EQ(Tree()->Count(), before);
    tools->ExpandNode(QStringLiteral("Absent"), true);
    // The expanded state is set even though the holder has no rows at this point; the absent key
    // before it is ignored.
    tools->ExpandNode(QStringLiteral("Holder"), true);
    EXPECT_TRUE(Tree()->Node(QStringLiteral("Holder"))->isExpanded());
}

} // namespace
