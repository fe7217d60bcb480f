#pragma once
// The chosen tools: holder, insert, anvil and sleeve (holder and insert with their dimensions as
// detail rows), and the style of the chosen insert.
#include "model/DataObject.h"

#include <memory>

class clsToolsData : public DataObject {
public:
    // Root node "Tools" with the nodes "Holder", "Insert", "Anvil", "Sleeve".
    clsToolsData();

    QString InsertStyle() const { return m_InsertStyle; }
    void SetInsertStyle(const QString& inserStyleValue) { m_InsertStyle = inserStyleValue; }

    void SetSleeve(const QString& sleeveValue);
    // A code, a ValueWithDetails (code, dimension table) or the not-set marker.
    void SetHolder(const QVariant& hold);
    void SetInsert(const QVariant& ins);
    // An empty anvil is shown, and kept, as the not-set marker.
    void SetAnvil(const QString& anv);

    QVariant Holder() const;
    QVariant Insert() const;
    QString Anvil() const;

    void InitializeNodes();
    void GetData(NameValueRows& arr) const { FillData(arr); }
    // The detail rows of the holder or insert node; arr stays as given when there are none.
    void GetHolderDetails(NameValueRows& arr) const;
    void GetInsertDetails(NameValueRows& arr) const;
    void ExpandNode(const QString& propertyName, bool modeEx) { ExpandProperty(propertyName, modeEx); }

private:
    void InitializePropertyTable();
    void GetDetails(const QString& key, NameValueRows& arr) const;

    QString m_InsertStyle;
};

extern std::unique_ptr<clsToolsData> gToolsData;
