/*
 * Builds a data object's branch of the tree and moves property values in and out of its nodes by
 * key. SetPropertyTable has to run first, since MakeRootNode and MakeNode read its entries, and
 * the root must exist before property nodes are hung under it.
 */
#include "model/DataObject.h"

#include "core/Globals.h"
#include "model/TreeView.h"

namespace {

WizardUnitBoxProvider& Provider()
{
    // A static inside the function is made at first use, so a provider can be installed even
    // during static initialisation.
    static WizardUnitBoxProvider provider;
    return provider;
}

} // namespace

void SetWizardUnitBoxProvider(WizardUnitBoxProvider provider)
{
    Provider() = std::move(provider);
}

QLineEdit* WizardUnitBox(const QString& controlName)
{
    // Calling an empty std::function throws, hence the test.
    return Provider() ? Provider()(controlName) : nullptr;
}

QString DataObject::Name() const
{
    return m_Name;
}

QTreeWidgetItem* DataObject::RootNode() const
{
    // Looked up by key at each call, so no node pointer can go stale; the QPointer turns null when
    // the tree is destroyed.
    return m_RootTree ? m_RootTree->Node(m_RootKey) : nullptr;
}

void DataObject::SetPropertyTable(const QVector<std::pair<QString, int>>& keysAndTextIds)
{
    m_PropertyTable.clear();
    for (const auto& [key, textId] : keysAndTextIds)
        m_PropertyTable.push_back({key, GetLangText(textId)});
    // Drops earlier boxes and leaves each entry null, so boxes must be bound after this call.
    m_UnitBoxes = QVector<QPointer<QLineEdit>>(m_PropertyTable.size());
}

void DataObject::MakeRootNode()
{
    if (!gTreeView)
        throw VbError(kVbErrObjectNotSet, "Object variable not set");
    const PropertyEntry& root = m_PropertyTable.at(0);
    gTreeView->Add(QStringLiteral("TellanKZ"), TreeRelationship::Child, root.Key, root.Caption,
                   QStringLiteral("CabClose"), QStringLiteral("CabOpen"));
    // Remembered so that RootNode keeps searching this tree even if gTreeView changes later.
    m_RootTree = gTreeView;
    m_RootKey = root.Key;
    m_Name = root.Caption;
}

clsNode* DataObject::MakeNode(int entry)
{
    const PropertyEntry& e = m_PropertyTable.at(entry);
    // An entry without a bound box passes a null pointer.
    return m_Manager.AddNodes(RootNode(), e.Key, e.Caption, QStringLiteral("AnyDoc"), QStringLiteral("OpenFolder"),
                              m_UnitBoxes.value(entry));
}

void DataObject::Store(const QString& key, const QVariant& value)
{
    if (clsNode* node = Find(key))
        node->SetValue(value);
}

void DataObject::StoreWithUnit(const QString& key, const QString& unitKeyword, const QVariant& value)
{
    clsNode* node = Find(key);
    if (!node)
        return;
    node->SetUnit(unitKeyword);
    SetNodeUnitText(node);
    node->SetValue(value);
}

QVariant DataObject::Read(const QString& key) const
{
    const clsNode* node = Find(key);
    return node ? node->value() : QVariant();
}

QString DataObject::ReadText(const QString& key) const
{
    const clsNode* node = Find(key);
    // A missing node and a stored empty text look the same here; Find tells them apart.
    return node ? VariantText(node->value()) : QString();
}
