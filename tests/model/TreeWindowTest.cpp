// The properties tree window and its keyed tree control.
#include "ModelFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

using TreeWindowTest = ModelTest;

// Tests the window frmTreef and the TreeView inside it: layout, cut lines with their tooltips,
// images, fonts by language and the rules for keys. Most tests work on the fixture's window and
// reach its control through Tree(); the font test makes a second window, because the language must
// be set before construction. Nodes are added relative to another one, given by key or by item,
// either as its child or as its next sibling.
TEST_F(TreeWindowTest, TreeFillsTheWindow)
{
    window->resize(300, 500);
    window->show();
    EXPECT_EQ(Tree()->geometry(), QRect(0, 0, 300, 500));
    // Resized again while visible, to show that the tree follows later changes and not just the
    // size it was opened with.
    window->resize(250, 720);
    EXPECT_EQ(Tree()->geometry(), QRect(0, 0, 250, 720));
}

// A line wider than the tree is cut with an ellipsis and shows whole as its tooltip; the tree
// never scrolls sideways, where a cut line would look whole.
TEST_F(TreeWindowTest, CutLinesShowWholeAsTheirTooltip)
{
    // Narrow enough to cut the long line and still wide enough for the short one, so both answers
    // of IsCut are tested at one width.
    window->resize(200, 300);
    window->show();
    TreeView* tree = Tree();
    QTreeWidgetItem* cut = tree->Add(QStringLiteral("TellanKZ"), TreeRelationship::Child, QStringLiteral("L"),
                                     QStringLiteral("Kernlochdurchmesser = 17.294 mm"));
    QTreeWidgetItem* whole = tree->Add(QStringLiteral("TellanKZ"), TreeRelationship::Child, QStringLiteral("S"),
                                       QStringLiteral("Teilung = 2"));
    // Lets pending layout work finish first, since the column width and the cut test depend on the
    // final size of the viewport.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(tree->textElideMode(), Qt::ElideRight);
    // The single column is exactly as wide as the visible area, so a long text is elided at the
    // edge instead of running past it.
    EXPECT_EQ(tree->header()->sectionSize(0), tree->viewport()->width());
    EXPECT_TRUE(tree->IsCut(cut));
    EXPECT_FALSE(tree->IsCut(whole));

    // Sends the help event a resting mouse would cause, aimed at the middle of the row. It goes to
    // the viewport, which is where item views receive it, and an empty result means no tooltip is
    // up.
    auto tooltipOf = [tree](QTreeWidgetItem* node) {
        const QPoint pos = tree->visualItemRect(node).center();
        QHelpEvent help(QEvent::ToolTip, pos, tree->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(tree->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The whole line is asked first: tooltipOf reports whatever tooltip is visible, so one left
    // over from the cut line would spoil this check.
    EXPECT_EQ(tooltipOf(whole), QString());
    EXPECT_EQ(tooltipOf(cut), cut->text(0));
    QToolTip::hideText();

    // At its opening width every line is whole, with room for a longer value where one shows.
    window->resize(tree->OpeningWidth(), 300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tree->IsCut(cut));
    // Two digits more than 17.294 still fit into the spare room of the opening width. The long
    // remark further down does not, so the room is limited.
    cut->setText(0, QStringLiteral("Kernlochdurchmesser = 1234.567 mm"));
    EXPECT_FALSE(tree->IsCut(cut));
    cut->setText(0, QStringLiteral("Kernlochdurchmesser = 1234.567 mm, and a long remark"));
    EXPECT_TRUE(tree->IsCut(cut));
}

TEST_F(TreeWindowTest, ImageListHoldsTheSixKeys)
{
    for (const char* key : {"Morlak", "MorlakKZFeb2012", "CabClose", "CabOpen", "AnyDoc", "OpenFolder"}) {
        EXPECT_TRUE(window->ImageList1.contains(QString::fromUtf8(key))) << key;
        // The tree must hold a usable picture under the key, not merely know its name. The key is
        // streamed out so that a failure tells which one it was.
        EXPECT_FALSE(Tree()->ImageList().value(QString::fromUtf8(key)).isNull()) << key;
    }
    QTreeWidgetItem* top = Tree()->TopNode();
    EXPECT_EQ(TreeView::Key(top), QStringLiteral("TellanKZ"));
    EXPECT_EQ(top->text(0), QStringLiteral("Data Summary"));
    EXPECT_TRUE(top->isExpanded());
    // The top node starts expanded, so this is the image for the open state.
    EXPECT_EQ(TreeView::ShownImage(top), QStringLiteral("MorlakKZFeb2012"));
    EXPECT_FALSE(top->icon(0).isNull());
}

TEST_F(TreeWindowTest, FontFollowsTheLanguage)
{
    EXPECT_EQ(Tree()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(Tree()->property(kCharsetProperty).toInt(), 0);

    // Set before the window is made, because its constructor picks the font and the character set
    // from the current language.
    lang.languageName = QStringLiteral("Korean");
    lang.charset = 129;
    frmTreef korean;
    // The Korean family where one is installed, as the rest of the application.
    const QString family = LanguageFontFamily();
    // Which fonts are installed differs between machines, so the expected family is worked out at
    // run time, with Arial when none is found.
    EXPECT_EQ(korean.tvwFolders->font().family(), family.isEmpty() ? QStringLiteral("Arial") : family);
    EXPECT_EQ(korean.tvwFolders->property(kCharsetProperty).toInt(), 129);

    // A later language change sets the character set and takes the design font back.
    lang.languageName = QStringLiteral("Czech");
    lang.charset = 238;
    // The window already exists, so the new language reaches it only through this call.
    korean.SetUIStrings();
    EXPECT_EQ(korean.tvwFolders->property(kCharsetProperty).toInt(), 238);
    EXPECT_EQ(korean.tvwFolders->font().family(), QStringLiteral("Arial"));
}

TEST_F(TreeWindowTest, KeysAreUniqueInTheWholeTree)
{
    TreeView* tree = Tree();
    QTreeWidgetItem* a = tree->Add(QStringLiteral("TellanKZ"), TreeRelationship::Child, QStringLiteral("A"), QStringLiteral("a"));
    // One level deeper, so that the next insert clashes with a key under a different parent and
    // not with a sibling.
    tree->Add(a, TreeRelationship::Child, QStringLiteral("A1"), QStringLiteral("a1"));
    EXPECT_THROW(tree->Add(QStringLiteral("TellanKZ"), TreeRelationship::Child, QStringLiteral("A1"), QStringLiteral("x")),
                 VbError);
    // An unknown key to add to is an error, and so is removing one. This differs from the node
    // manager, whose RemoveNode ignores absent keys.
    EXPECT_THROW(tree->Add(QStringLiteral("Absent"), TreeRelationship::Child, QStringLiteral("Z"), QStringLiteral("z")),
                 VbError);
    EXPECT_THROW(tree->Remove(QStringLiteral("Absent")), VbError);

    tree->Add(a, TreeRelationship::Next, QStringLiteral("B"), QStringLiteral("b"));
    // Next to the top node means a second top-level node, which is why the children of TellanKZ
    // are still only A and B.
    tree->Add(QStringLiteral("TellanKZ"), TreeRelationship::Next, QStringLiteral("Top2"), QStringLiteral("t"));
    EXPECT_EQ(ChildKeys(QStringLiteral("TellanKZ")), (QStringList{"A", "B"}));
    EXPECT_EQ(TreeView::Key(TreeView::Next(tree->TopNode())), QStringLiteral("Top2"));
    EXPECT_EQ(TreeView::Key(TreeView::Child(tree->TopNode())), QStringLiteral("A"));
    EXPECT_EQ(TreeView::Next(tree->Node(QStringLiteral("B"))), nullptr);

    // Removing a node frees the keys of its descendants.
    tree->Remove(QStringLiteral("A"));
    EXPECT_EQ(tree->Node(QStringLiteral("A1")), nullptr);
    // A1 went away together with its parent A, so the key is free and may now be used under B.
    EXPECT_NO_THROW(tree->Add(QStringLiteral("B"), TreeRelationship::Child, QStringLiteral("A1"), QStringLiteral("again")));

    tree->Clear();
    EXPECT_EQ(tree->Count(), 0);
    // Clearing takes the top node as well, so callers have to expect a null top node afterwards.
    EXPECT_EQ(tree->TopNode(), nullptr);
}

} // namespace
