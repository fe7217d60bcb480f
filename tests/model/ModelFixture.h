#pragma once
// A properties tree window with the top node "TellanKZ", English texts from the English pack's
// table, millimetre display and "." as decimal separator; the data objects are released after
// each test.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "app/modMain.h"
#include "core/modUIStrings.h"
#include "model/DataObject.h"
#include "model/PassesGlobals.h"
#include "model/TreeView.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "model/frmTreef.h"
#include "support/FakeLanguageManager.h"
#include "support/QtPrinters.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousManager = gLanguageManager;
        gLanguageManager = &lang;
        SetDecimalSeparatorForTesting(QStringLiteral("."));
        gUnitIsInch = 0;
        gAccumulatedDetails = false;
        gModifiedFlankAngle = 0;
        LoadUIStrings();
        window = std::make_unique<frmTreef>();
        InitializeTree();
    }

    void TearDown() override
    {
        gWorkMethod.reset();
        gCuttingData.reset();
        gToolsData.reset();
        gThreadData.reset();
        gAppData.reset();
        SetWizardUnitBoxProvider(nullptr);
        gTreeView = nullptr;
        window.reset();
        gUnitIsInch = 0;
        gAccumulatedDetails = false;
        gModifiedFlankAngle = 0;
        SetDecimalSeparatorForTesting(std::nullopt);
        gLanguageManager = previousManager;
    }

    // What the start-up does before it makes the data objects (CreateDataObjects).
    void InitializeTree() { InitializeTreeRoot(window->tvwFolders); }

    TreeView* Tree() const { return window->tvwFolders; }

    // Text of the node with the key; "<missing>" when the tree has no such node.
    QString Text(const QString& key) const
    {
        const QTreeWidgetItem* node = Tree()->Node(key);
        return node ? node->text(0) : QStringLiteral("<missing>");
    }
    QStringList ChildKeys(const QString& key) const
    {
        QStringList keys;
        if (const QTreeWidgetItem* node = Tree()->Node(key))
            for (int i = 0; i < node->childCount(); ++i)
                keys << TreeView::Key(node->child(i));
        return keys;
    }
    QStringList ChildTexts(const QString& key) const
    {
        QStringList texts;
        if (const QTreeWidgetItem* node = Tree()->Node(key))
            for (int i = 0; i < node->childCount(); ++i)
                texts << node->child(i)->text(0);
        return texts;
    }
    static QStringList Column(const NameValueRows& rows, int column)
    {
        QStringList out;
        for (const QStringList& row : rows)
            out << row.value(column);
        return out;
    }

    FakeLanguageManager lang;
    IKZLanguageManager* previousManager = nullptr;
    std::unique_ptr<frmTreef> window;
};
