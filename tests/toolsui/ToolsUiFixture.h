#pragma once
// The wizard on its tooling step: helpers to run a search, read the tools grid and the tree, and
// change rows of the private catalogue copy.
#include "wizard/ToolingGlobals.h"
#include "wizard/WizardFixture.h"

#include <functional>

class ToolsUiTest : public WizardTest {
public:
    // Columns of the GetResults rows as the grid shows them.
    static constexpr int kHolderTypeCol = 6;
    static constexpr int kStandardCol = 7;
    static constexpr int kQpxCol = 8;
    static constexpr int kCoolantCol = 9;

    // ISO M20x2.5, external or internal, searched: the wizard stands on step 5.
    void SearchIsoM20(bool internal = false)
    {
        DefineUpToStep3(internal ? 0 : 2, QStringLiteral("ISO"));
        PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
        Next();
        ASSERT_EQ(Step(), 5);
        ASSERT_TRUE(wizard_->m_ToolResults);
        ASSERT_GT(wizard_->m_ToolResults->RecordCount(), 0);
    }

    // Rows of the whole last search that satisfy a test of their fields (by name).
    int CountResults(const std::function<bool(const Recordset&)>& test) const
    {
        int n = 0;
        const RecordsetPtr rows = wizard_->m_ToolResults->Clone();
        for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext())
            n += test(*rows) ? 1 : 0;
        return n;
    }
    static QString Field(const Recordset& rs, const char* name) { return rs.Fields(QString::fromLatin1(name)).toString(); }

    int GridDataRows() const { return wizard_->gridTools->Rows() - 1; }
    QString Cell(int row, int col) const { return wizard_->gridTools->TextMatrix(row, col); }
    // The count the label shows.
    QString FilteredLabel(int n) const
    {
        return GetLangText(1038) + QStringLiteral(" ") + QString::number(n) + QStringLiteral(" ") + GetLangText(1002);
    }

    static void Sql(const QString& sql) { gDbConnection->Execute(sql); }

    // Child rows of a tree node as "label = value" texts.
    static QStringList Children(const QString& key)
    {
        QStringList texts;
        if (QTreeWidgetItem* node = gTreeView->Node(key))
            for (int i = 0; i < node->childCount(); ++i)
                texts << node->child(i)->text(0);
        return texts;
    }
    // The two rows of a dimension grid.
    static QStringList GridRow(FlexGrid* grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }
};
