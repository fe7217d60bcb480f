// The node manager: one property per key, tree and list order, removal, expansion and the
// description/value rows read back from the tree.
#include "ModelFixture.h"
#include "model/clsNodesManager.h"

namespace {

// Drives one clsNodesManager against the fixture's live tree and checks that the manager's own
// list and the tree stay in step. Nodes mostly come in through Add, and the tests then compare
// keys and texts in the tree with Count, GetNode and the rows of GetNodesData. The two stores can
// be changed separately: some tests write to or remove from the tree directly, to pin what the
// manager does when they disagree.
class NodesManagerTest : public ModelTest {
protected:
    // A null parent means the top node. The two image keys are the collapsed and the expanded
    // picture, in that order: ExpandNode shows AnyDoc for a closed node and OpenFolder for an open
    // one.
    clsNode* Add(const QString& key, const QString& caption, QTreeWidgetItem* parent = nullptr)
    {
        return manager.AddNodes(parent ? parent : Tree()->TopNode(), key, caption, QStringLiteral("AnyDoc"),
                                QStringLiteral("OpenFolder"));
    }
    // A member of the fixture, so each test starts with an empty list and Count counts only what
    // that test added.
    clsNodesManager manager;
};

TEST_F(NodesManagerTest, ExistingKeyReturnsTheExistingProperty)
{
    clsNode* first = Add(QStringLiteral("Pitch"), QStringLiteral("Pitch"));
    QTreeWidgetItem* elsewhere = Tree()->Add(Tree()->TopNode(), TreeRelationship::Child, QStringLiteral("Other"),
                                             QStringLiteral("Other"));
    // The key alone decides. The new caption and the other parent are both ignored, so the first
    // property comes back with its old description and nothing is added under elsewhere.
    clsNode* again = Add(QStringLiteral("Pitch"), QStringLiteral("Another caption"), elsewhere);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->Description(), QStringLiteral("Pitch"));
    EXPECT_EQ(manager.Count(), 1);
    // Three nodes: the top node, Pitch and Other. A fourth would mean the repeated call had still
    // reached the tree.
    EXPECT_EQ(Tree()->Count(), 3);
}

TEST_F(NodesManagerTest, KeyUsedElsewhereInTheTreeFailsWithoutListEntry)
{
    // Written straight to the tree, so the manager has no property to return for this key and has
    // to try a real insert, which the tree refuses because keys are unique.
    Tree()->Add(Tree()->TopNode(), TreeRelationship::Child, QStringLiteral("Pitch"), QStringLiteral("x"));
    EXPECT_THROW(Add(QStringLiteral("Pitch"), QStringLiteral("Pitch")), VbError);
    // The failed insert must leave no half-made entry: a property listed without a tree node would
    // be found by GetNode and would break later removals.
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(manager.GetNode(QStringLiteral("Pitch")), nullptr);
}

TEST_F(NodesManagerTest, GetNodeIsExactAndCaseSensitive)
{
    clsNode* pitch = Add(QStringLiteral("Pitch"), QStringLiteral("Pitch"));
    EXPECT_EQ(manager.GetNode(QStringLiteral("Pitch")), pitch);
    // Rules out a case-insensitive match; the next line, one letter short, rules out a prefix
    // match.
    EXPECT_EQ(manager.GetNode(QStringLiteral("pitch")), nullptr);
    EXPECT_EQ(manager.GetNode(QStringLiteral("Pitc")), nullptr);
}

TEST_F(NodesManagerTest, AfterNodeInsertsInTreeAndList)
{
    clsNode* std = Add(QStringLiteral("Std"), QStringLiteral("Standard"));
    Add(QStringLiteral("NomDia"), QStringLiteral("Nominal diameter"));
    // A known angle makes a wrong suffix visible: if this path added it as AddNodes does, the text
    // would be "Modified Flank = 29 deg".
    gModifiedFlankAngle = 29;
    // Goes in directly behind Std although NomDia is already there; appending would give Std,
    // NomDia, ThreadDes.
    manager.AddNodeAfterNode(std->Node(), QStringLiteral("ThreadDes"), QStringLiteral("Modified Flank"),
                             QStringLiteral("AnyDoc"), QStringLiteral("OpenFolder"));
    EXPECT_EQ(ChildKeys(QStringLiteral("TellanKZ")), (QStringList{"Std", "ThreadDes", "NomDia"}));
    // The caption alone, even for the modified-flank caption.
    EXPECT_EQ(Text(QStringLiteral("ThreadDes")), QStringLiteral("Modified Flank"));
    NameValueRows rows;
    manager.GetNodesData(rows);
    // Rows come in list order, so this proves that the new property was placed second in the list
    // too and not only in the tree.
    EXPECT_EQ(Column(rows, 0), (QStringList{"Standard", "Modified Flank", "Nominal diameter"}));
}

TEST_F(NodesManagerTest, ModifiedFlankCaptionShowsTheAngle)
{
    gModifiedFlankAngle = 29;
    clsNode* flank = Add(QStringLiteral("Flank"), gTextModifiedFlank);
    EXPECT_EQ(Text(QStringLiteral("Flank")), QStringLiteral("Modified Flank = 29 deg"));
    // The angle belongs to the tree text only. The description stays the bare caption.
    EXPECT_EQ(flank->Description(), QStringLiteral("Modified Flank"));
    EXPECT_EQ(flank->Tree(), Tree());
}

TEST_F(NodesManagerTest, RemoveNodeTakesTreeNodeWithItsRows)
{
    clsNode* holder = Add(QStringLiteral("Holder"), QStringLiteral("Holder"));
    Add(QStringLiteral("Insert"), QStringLiteral("Insert"));
    // The detail row becomes a child whose key is its label plus the key of its parent, here L +
    // Holder = LHolder.
    holder->SetValue(MakeValueWithDetails(QStringLiteral("H"), DetailTable::FromRows({{QStringLiteral("L"), QStringLiteral("1")}})));
    manager.RemoveNode(QStringLiteral("Holder"));
    EXPECT_EQ(Tree()->Node(QStringLiteral("Holder")), nullptr);
    EXPECT_EQ(Tree()->Node(QStringLiteral("LHolder")), nullptr);
    EXPECT_EQ(manager.Count(), 1);
    // Removing a key a second time, or one that was never added, is a silent no-op and leaves
    // Insert as the single entry.
    manager.RemoveNode(QStringLiteral("Holder"));
    manager.RemoveNode(QStringLiteral("Absent"));
    EXPECT_EQ(manager.Count(), 1);
    // The key can be used again.
    Add(QStringLiteral("Holder"), QStringLiteral("Holder"));
    // A key that is added again counts as new and goes to the end, behind Insert, not back to its
    // former place.
    EXPECT_EQ(ChildKeys(QStringLiteral("TellanKZ")), (QStringList{"Insert", "Holder"}));
}

TEST_F(NodesManagerTest, RemoveAllStopsAtANodeThatLeftTheTree)
{
    Add(QStringLiteral("A"), QStringLiteral("A"));
    Add(QStringLiteral("B"), QStringLiteral("B"));
    Add(QStringLiteral("C"), QStringLiteral("C"));
    // Takes B out behind the manager's back, so its list still holds three entries while the tree
    // has lost one of them.
    Tree()->Remove(QStringLiteral("B"));
    EXPECT_THROW(manager.RemoveAll(), VbError);
    // Removal runs from the front and is not rolled back: A is gone, B raised the error and is
    // still listed, and C was never reached, which leaves two.
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.GetNode(QStringLiteral("A")), nullptr);
    EXPECT_NE(manager.GetNode(QStringLiteral("C")), nullptr);

    // A second manager on the same tree, with its nodes all in place, shows the normal case: the
    // list is emptied and its nodes leave the tree.
    clsNodesManager other;
    other.AddNodes(Tree()->TopNode(), QStringLiteral("X"), QStringLiteral("X"), QString(), QString());
    other.AddNodes(Tree()->TopNode(), QStringLiteral("Y"), QStringLiteral("Y"), QString(), QString());
    other.RemoveAll();
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(Tree()->Node(QStringLiteral("X")), nullptr);
    EXPECT_EQ(Tree()->Node(QStringLiteral("Y")), nullptr);
}

TEST_F(NodesManagerTest, ExpandNodeSetsStateAndExpandedImage)
{
    clsNode* passes = Add(QStringLiteral("Passes"), QStringLiteral("No. of passes"));
    passes->SetValue(MakeValueWithDetails(2, DetailTable::FromRows({{QStringLiteral("1P"), QStringLiteral("1")}})));
    manager.ExpandNode(QStringLiteral("Passes"), true);
    EXPECT_TRUE(passes->Node()->isExpanded());
    EXPECT_EQ(TreeView::ShownImage(passes->Node()), QStringLiteral("OpenFolder"));
    manager.ExpandNode(QStringLiteral("Passes"), false);
    EXPECT_FALSE(passes->Node()->isExpanded());
    EXPECT_EQ(TreeView::ShownImage(passes->Node()), QStringLiteral("AnyDoc"));
    EXPECT_EQ(passes->Node()->childCount(), 1); // collapsed nodes keep their rows
    EXPECT_NO_THROW(manager.ExpandNode(QStringLiteral("Absent"), true));
}

TEST_F(NodesManagerTest, RowsReadTheTreeTextAfterTheFirstEquals)
{
    // The tree text becomes "Lead = a = b = c". Only the first equals sign separates caption and
    // value, so the later ones survive in the value.
    Add(QStringLiteral("Lead"), QStringLiteral("Lead"))->SetValue(QStringLiteral("a = b = c"));
    // Without a value the text holds no equals sign, and the row then repeats the caption in both
    // columns.
    Add(QStringLiteral("Never"), QStringLiteral("Never written"));
    // Same caption as the first node under another key: captions may repeat, and each property
    // still gives its own row.
    clsNode* lead2 = Add(QStringLiteral("Lead2"), QStringLiteral("Lead"));
    lead2->SetUnit(QStringLiteral("mm"));
    lead2->SetUnitText(QStringLiteral("mm"));
    lead2->SetValue(3.0);
    NameValueRows rows;
    manager.GetNodesData(rows);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{"Lead", "a = b = c"}));
    EXPECT_EQ(rows[1], (QStringList{"Never written", "Never written"}));
    EXPECT_EQ(rows[2], (QStringList{"Lead", "3.000 mm"}));
}

} // namespace
