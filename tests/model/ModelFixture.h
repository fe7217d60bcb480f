#pragma once
// A properties tree window with the top node "TellanKZ", English texts from the English pack's
// table, millimetre display and "." as decimal separator; the data objects are released after
// each test.
#include "app/Globals.h"
#include "app/modHelpers.h"
#include "app/modUIStrings.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/DataObject.h"
#include "model/PassesGlobals.h"
#include "model/TreeView.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "model/frmTreef.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

class EnglishLanguageManager : public IKZLanguageManager {
public:
    EnglishLanguageManager()
    {
        QFile file(QStringLiteral(KZ_TEST_SOURCE_DIR "/src/langpacks/texts/eng.tsv"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            in.readLine(); // header
            while (!in.atEnd()) {
                const QStringList cols = in.readLine().split(QLatin1Char('\t'));
                bool ok = false;
                const int id = cols.value(0).toInt(&ok);
                if (ok && cols.size() >= 2)
                    texts.insert(id, cols[1]);
            }
        }
    }
    void SetLocalLanguage(bool) override {}
    bool LocalLanguage() const override { return false; }
    QString GetLanguageName() const override { return languageName; }
    int32_t GetLanguageID() const override { return 1033; }
    QString GetLocalLanguageName() const override { return languageName; }
    bool IsLocalizeble() const override { return false; }
    int32_t GetCharset() const override { return charset; }
    QString GetStringByID(int32_t id) const override { return texts.value(id); }

    QHash<int, QString> texts;
    QString languageName = QStringLiteral("English");
    int32_t charset = 0;
};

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

    // What the start-up does before it makes the data objects.
    void InitializeTree()
    {
        TreeView* tree = window->tvwFolders;
        tree->Clear();
        gTreeView = tree;
        QTreeWidgetItem* top = tree->Add(nullptr, TreeRelationship::Child, QStringLiteral("TellanKZ"),
                                         GetLangText(1029), QStringLiteral("Morlak"));
        tree->SetExpandedImage(top, QStringLiteral("MorlakKZFeb2012"));
        tree->SetExpanded(top, true);
    }

    void CreateDataObjects()
    {
        gAppData = std::make_unique<clsAppData>();
        gThreadData = std::make_unique<clsThreadData>();
        gToolsData = std::make_unique<clsToolsData>();
        gCuttingData = std::make_unique<clsCuttingData>();
        gWorkMethod = std::make_unique<clsWorkMethod>();
    }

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

    EnglishLanguageManager lang;
    IKZLanguageManager* previousManager = nullptr;
    std::unique_ptr<frmTreef> window;
};

// Prints QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    const char* type = v.metaType().name();
    *os << (type ? type : "empty") << '(' << (v.canConvert<QString>() ? v.toString().toStdString() : "?") << ')';
}
