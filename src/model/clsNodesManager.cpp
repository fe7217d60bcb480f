/*
 * Keeps the ordered list of one data object's properties in step with the shared tree gTreeView.
 * Both ways of adding go through Make, which creates the tree item first and then the clsNode that
 * refers to it by the same key. The list owns the clsNode objects, while the items belong to the
 * tree, so a removal has to deal with both. Values for a report are read back from the tree texts,
 * not from the stored values.
 */
#include "model/clsNodesManager.h"

#include "core/modUIStrings.h"
#include "model/PassesGlobals.h"
#include "model/TreeView.h"

#include <QTreeWidgetItem>

namespace {

TreeView& Tree()
{
    if (!gTreeView)
        throw VbError(kVbErrObjectNotSet, "Object variable not set");
    return *gTreeView;
}

} // namespace

clsNode* clsNodesManager::Make(QTreeWidgetItem* relative, bool afterRelative, const QString& Kid,
                               const QString& text, const QString& ClosedDrawing, const QString& OpenDrawing,
                               QLineEdit* txtBox)
{
    if (clsNode* existing = GetNode(Kid))
        return existing;

    TreeView& tree = Tree();
    QString shown = text;
    // A new flank line shows its angle at once, in the form clsNode::RefreshNodeText writes later;
    // the description set below stays the bare caption.
    if (!afterRelative && text == gTextModifiedFlank)
        shown = text + QStringLiteral(" = ") + QString::number(gModifiedFlankAngle) + QLatin1Char(' ') + gTextDeg;
    // The tree comes first: if it refuses the key by throwing, the list has not been changed.
    QTreeWidgetItem* item = tree.Add(relative, afterRelative ? TreeRelationship::Next : TreeRelationship::Child,
                                     Kid, shown, ClosedDrawing, OpenDrawing);
    tree.SetExpandedImage(item, OpenDrawing);

    auto node = std::make_unique<clsNode>();
    node->SetName(Kid);
    node->SetDescription(text);
    node->SetNode(item);
    node->SetTree(&tree);
    node->SetTextBoxUnit(txtBox);
    // A node put back after another keeps that place in the list too, so that the rows of the
    // object (and the report made from them) do not depend on how often it was removed and re-made.
    auto at = m_Nodes.end();
    // With the list P, Q, R and the item of Q as relative, the new node goes in before R. Without
    // a match it goes to the end.
    if (afterRelative)
        for (auto it = m_Nodes.begin(); it != m_Nodes.end(); ++it)
            if ((*it)->Node() == relative)
                at = std::next(it);
    // The returned pointer stays valid when the vector grows or shifts, because the vector moves
    // only the owning pointers. It ends with the removal of the property.
    return m_Nodes.insert(at, std::move(node))->get();
}

clsNode* clsNodesManager::AddNodes(QTreeWidgetItem* Parent, const QString& Kid, const QString& text,
                                   const QString& ClosedDrawing, const QString& OpenDrawing, QLineEdit* txtBox)
{
    return Make(Parent, false, Kid, text, ClosedDrawing, OpenDrawing, txtBox);
}

clsNode* clsNodesManager::AddNodeAfterNode(QTreeWidgetItem* nextTo, const QString& Kid, const QString& text,
                                           const QString& ClosedDrawing, const QString& OpenDrawing,
                                           QLineEdit* txtBox)
{
    return Make(nextTo, true, Kid, text, ClosedDrawing, OpenDrawing, txtBox);
}

void clsNodesManager::GetNodesData(NameValueRows& arrData) const
{
    arrData = NameValueRows(static_cast<int>(m_Nodes.size()), QStringList{QString(), QString()});
    for (size_t i = 0; i < m_Nodes.size(); ++i) {
        const clsNode& node = *m_Nodes[i];
        const QTreeWidgetItem* item = node.Node();
        const QString text = item ? item->text(0) : QString();
        const int p = text.indexOf(QLatin1Char('='));
        arrData[static_cast<int>(i)][0] = node.Description();
        // The text "Pitch = 1.5 mm" yields "1.5 mm", so the row holds the number as displayed,
        // with its unit. A text without "=" is taken whole, and a property without a tree item
        // gives an empty one.
        arrData[static_cast<int>(i)][1] = VbTrim(p < 0 ? text : text.mid(p + 1));
    }
}

void clsNodesManager::ExpandNode(const QString& propertyName, bool modeEx)
{
    clsNode* node = GetNode(propertyName);
    if (!node)
        return;
    if (QTreeWidgetItem* item = node->Node()) {
        if (auto* tree = qobject_cast<TreeView*>(item->treeWidget()))
            tree->SetExpanded(item, modeEx);
    }
}

clsNode* clsNodesManager::GetNode(const QString& propertyName) const
{
    for (const auto& node : m_Nodes)
        if (node->Name() == propertyName)
            return node.get();
    return nullptr;
}

void clsNodesManager::RemoveNode(const QString& NodeToRemove)
{
    if (!GetNode(NodeToRemove))
        return;
    Tree().Remove(NodeToRemove);
    for (auto it = m_Nodes.begin(); it != m_Nodes.end(); ++it) {
        if ((*it)->Name() == NodeToRemove) {
            m_Nodes.erase(it);
            // The erase has made the iterator invalid, so the loop must end here. One hit is
            // enough, since Make never adds a second node of the same name.
            break;
        }
    }
}

void clsNodesManager::RemoveAll()
{
    // A property whose tree node has already gone stops the walk; it and the later ones stay.
    while (!m_Nodes.empty()) {
        // The name is read from the front node, so the list entry may be erased only after the
        // tree has dropped its item.
        Tree().Remove(m_Nodes.front()->Name());
        m_Nodes.erase(m_Nodes.begin());
    }
}
