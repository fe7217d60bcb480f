#pragma once
// The ordered property nodes of one data object: makes a property (its tree node and its clsNode
// in one step), finds it by key, removes it, expands it, and lists all properties as
// description/value rows read back from the tree.
#include "core/modHelpers.h"
#include "model/clsNode.h"

#include <memory>
#include <vector>

class QLineEdit;
class QTreeWidgetItem;

class clsNodesManager {
public:
    // The property with key Kid as the last child of Parent; an existing property of that key is
    // returned unchanged. A key used elsewhere in the tree throws and adds nothing.
    clsNode* AddNodes(QTreeWidgetItem* Parent, const QString& Kid, const QString& text,
                      const QString& ClosedDrawing, const QString& OpenDrawing, QLineEdit* txtBox = nullptr);
    // The same, with the tree node placed directly after nextTo and showing the caption alone;
    // the property takes the same place in the list (at its end when nextTo is none of its nodes).
    clsNode* AddNodeAfterNode(QTreeWidgetItem* nextTo, const QString& Kid, const QString& text,
                              const QString& ClosedDrawing, const QString& OpenDrawing,
                              QLineEdit* txtBox = nullptr);
    // One row per property in list order: caption, and the tree text after its first "=".
    void GetNodesData(NameValueRows& arrData) const;
    void ExpandNode(const QString& propertyName, bool modeEx);
    // Exact, case-sensitive key; nullptr when absent.
    clsNode* GetNode(const QString& propertyName) const;
    void RemoveNode(const QString& NodeToRemove);
    void RemoveAll();
    int16_t Count() const { return static_cast<int16_t>(m_Nodes.size()); }

private:
    clsNode* Make(QTreeWidgetItem* relative, bool afterRelative, const QString& Kid, const QString& text,
                  const QString& ClosedDrawing, const QString& OpenDrawing, QLineEdit* txtBox);
    std::vector<std::unique_ptr<clsNode>> m_Nodes;
};
