#pragma once
// One named property of a data object and, at the same time, its line in the properties tree.
// Every store of a value rebuilds the line (caption, " = ", the value formatted for display and
// the unit text), rebuilds or removes the detail rows, and writes the unit text into the bound
// unit box.
#include "model/ModelTypes.h"
#include "model/TreeView.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QVariant>

class QTreeWidgetItem;

class clsNode {
public:
    void SetName(const QString& name) { m_Name = name; }
    QString Name() const { return m_Name; }
    void SetDescription(const QString& description) { m_Description = description; }
    QString Description() const { return m_Description; }

    // Stores the value and rebuilds the display. A ValueWithDetails keeps its value and turns
    // its table into child rows. Display failures (a "Std" value without "@") reach the caller.
    void SetValue(const QVariant& value);
    QVariant value() const { return m_value; }
    // Kept unchanged and never shown.
    void SetValue2(const QVariant& value) { m_Value2 = value; }
    QVariant Value2() const { return m_Value2; }

    // Unit keyword and unit text; the display follows at the next store.
    void SetUnit(const QString& unit) { m_Unit = unit; }
    QString Unit() const { return m_Unit; }
    void SetUnitText(const QString& unitText) { m_UnitText = unitText; }
    QString UnitText() const { return m_UnitText; }

    // The tree node of the property (looked up by its key, so it is nullptr once the node has
    // left the tree).
    void SetNode(QTreeWidgetItem* node);
    QTreeWidgetItem* Node() const;
    void SetTree(TreeView* tree) { m_Tree = tree; }
    TreeView* Tree() const { return m_Tree; }
    // Binds the unit box; nullptr keeps the current binding.
    void SetTextBoxUnit(QLineEdit* box);
    QLineEdit* TextBoxUnit() const { return m_TextBoxUnit; }

    bool HasDetails() const { return m_HasDetails; }

    // Adds one detail row as the last child of the property's tree node, keyed key + Name.
    void AddNode(TreeView* treeControl, const QString& key, const QString& desc, const QString& img,
                 const QString& selImg);

private:
    void RefreshNodeText();
    // Old detail rows taken out of the tree may be handed in to be used again.
    void AddDetailNodes(const DetailTable& table, QList<QTreeWidgetItem*> reusable = {});
    void RemoveChildNodes();
    QList<QTreeWidgetItem*> TakeChildNodes();
    static QString GetValuePart(const QString& desc);
    // The unit keyword of a detail row, and the row's text with the unit text of that keyword.
    QString UnitKeyword(const QString& key) const;
    static QString DetailText(const QString& key, const QString& desc, const QString& unitText);
    // DetailText of the row "key = value".
    static QString DetailRowText(const QString& key, const QString& value, const QString& unitText);
    QString ShownText();

    QString m_Name;
    QString m_Description;
    QVariant m_value = QString();
    QVariant m_Value2;
    QString m_Unit;
    QString m_UnitText;
    QPointer<TreeView> m_NodeTree;
    QString m_NodeKey;
    QPointer<TreeView> m_Tree;
    QPointer<QLineEdit> m_TextBoxUnit;
    bool m_HasDetails = false;
};
