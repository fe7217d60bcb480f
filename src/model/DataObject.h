#pragma once
// What the five data objects share: a property table (entry 0 the object's root node, entries
// 1 to n its properties in display order), a root node under the tree's top node "TellanKZ", a
// node manager owning the property nodes, and the reads and writes of property values.
#include "core/modHelpers.h"
#include "model/clsNodesManager.h"
#include "model/TreeView.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QTreeWidgetItem;

struct PropertyEntry {
    QString Key;
    QString Caption;
};

// The wizard's locked unit boxes that the application and cutting data objects bind when they
// are made ("txtNomDiaUnit", "txtPitchUnit", "txtThrLengthUnit", "txtSpeedUnit"). The wizard
// installs a provider that hands out a box by control name (loading the wizard when needed);
// without a provider, or for an unknown name, the property has no unit box.
using WizardUnitBoxProvider = std::function<QLineEdit*(const QString& controlName)>;
void SetWizardUnitBoxProvider(WizardUnitBoxProvider provider);
QLineEdit* WizardUnitBox(const QString& controlName);

class DataObject {
public:
    virtual ~DataObject() = default;
    DataObject(const DataObject&) = delete;
    DataObject& operator=(const DataObject&) = delete;

    // The caption of the root node as read at creation: the object's section title.
    QString Name() const;
    // The object's node in the tree, nullptr once it has left the tree.
    QTreeWidgetItem* RootNode() const;

protected:
    DataObject() = default;

    // Key and caption of every entry, captions read by text id now.
    void SetPropertyTable(const QVector<std::pair<QString, int>>& keysAndTextIds);
    // The root node: last child of the top node "TellanKZ", key and caption of entry 0.
    void MakeRootNode();
    // A property node of entry i under the root node.
    clsNode* MakeNode(int entry);

    void FillData(NameValueRows& arr) const { m_Manager.GetNodesData(arr); }
    void ExpandProperty(const QString& propertyName, bool modeEx) { m_Manager.ExpandNode(propertyName, modeEx); }

    clsNode* Find(const QString& key) const { return m_Manager.GetNode(key); }
    // Stores a value; nothing when the property has no node.
    void Store(const QString& key, const QVariant& value);
    // Stores a value after setting the node's unit keyword and unit text.
    void StoreWithUnit(const QString& key, const QString& unitKeyword, const QVariant& value);
    // The stored value; the empty value when the property has no node.
    QVariant Read(const QString& key) const;
    // The stored value as text; the empty text when the property has no node.
    QString ReadText(const QString& key) const;

    QVector<PropertyEntry> m_PropertyTable;
    QVector<QPointer<QLineEdit>> m_UnitBoxes; // parallel to m_PropertyTable
    clsNodesManager m_Manager;

private:
    QString m_Name;
    QPointer<TreeView> m_RootTree;
    QString m_RootKey;
};
