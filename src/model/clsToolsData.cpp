/*
 * Keeps the chosen tools as values of tree nodes under one root and reads them back by key. The
 * constructor must set the property table before it makes the root and the child nodes, which are
 * built from it. The key constants tie the table to every setter and getter.
 */
#include "model/clsToolsData.h"

std::unique_ptr<clsToolsData> gToolsData;

namespace {

const QString kHolder = QStringLiteral("Holder");
const QString kInsert = QStringLiteral("Insert");
const QString kAnvil = QStringLiteral("Anvil");
const QString kSleeve = QStringLiteral("Sleeve");

} // namespace

clsToolsData::clsToolsData()
{
    InitializePropertyTable();
    MakeRootNode();
    InitializeNodes();
}

void clsToolsData::InitializePropertyTable()
{
    SetPropertyTable({{QStringLiteral("Tools"), 1112}, {kHolder, 1049}, {kInsert, 1053}, {kAnvil, 1016}, {kSleeve, 1235}});
}

void clsToolsData::InitializeNodes()
{
    // Entry 0 is the root, already made by MakeRootNode, so with five entries i runs from 1 to 4.
    for (int i = 1; i < m_PropertyTable.size(); ++i)
        MakeNode(i);
}

void clsToolsData::SetSleeve(const QString& sleeveValue) { Store(kSleeve, sleeveValue); }
void clsToolsData::SetHolder(const QVariant& hold) { Store(kHolder, hold); }
void clsToolsData::SetInsert(const QVariant& ins) { Store(kInsert, ins); }
void clsToolsData::SetAnvil(const QString& anv) { Store(kAnvil, anv); }

QVariant clsToolsData::Holder() const { return Read(kHolder); }
QVariant clsToolsData::Insert() const { return Read(kInsert); }
QString clsToolsData::Anvil() const { return ReadText(kAnvil); }

void clsToolsData::GetDetails(const QString& key, NameValueRows& arr) const
{
    // Without a node for the key, arr is not touched.
    if (const clsNode* node = Find(key))
        GetChildNodesData(node->Node(), arr);
}

void clsToolsData::GetHolderDetails(NameValueRows& arr) const
{
    GetDetails(kHolder, arr);
}

void clsToolsData::GetInsertDetails(NameValueRows& arr) const
{
    GetDetails(kInsert, arr);
}
