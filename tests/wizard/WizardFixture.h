#pragma once
// The wizard as the program runs it: the real language manager of the built program folder, the
// interface-text cache, a private copy of the built catalogue, the properties tree, the five data
// objects, the calculator and the wizard window, set up the way start-up does.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "app/modMain.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"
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
#include "platform/Component.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "support/BuiltCatalogue.h"
#include "support/EnvScope.h"
#include "support/QtPrinters.h"
#include "wizard/frmKZWizard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>
#include <ostream>

class WizardTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        if (!s_manager) {
            SetComponentFolder(BuiltProgramDir());
            s_manager = CreateObjectAs<IKZLanguageManager>(QString::fromLatin1(kLanguageManagerClsid),
                                                           kLanguageManagerIid);
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(catalogueDir_.isValid());
        const QString copy = catalogueDir_.path() + QStringLiteral("/KZCNCGen.mdb");
        ASSERT_NO_FATAL_FAILURE(CopyBuiltCatalogue(copy));

        SetDecimalSeparatorForTesting(QStringLiteral("."));
        gLanguageManager = s_manager;
        gLanguageManager->SetLocalLanguage(false);
        gIsLocalLanguage = false;
        gPrevIsLocalLanguage = false;
        LoadUIStrings();

        gAppPath = BuiltProgramDir();
        if (!gDbConnection)
            gDbConnection = new DbConnection;
        gDbConnection->Close();
        gDbConnection->Open(copy);

        gUnitIsInch = gToolingIsInch = gPrevUnitIsInch = gPrevToolingIsInch = 0;
        gExtendedMode = extendedMode_;
        gShowFirstStep = QStringLiteral("False");
        gModifiedFlankAngle = 0;
        gStandardFlankAngle1 = gStandardFlankAngle2 = 0;

        SetWizardUnitBoxProvider(WizardUnitBoxByName);

        tree_ = new frmTreef;
        InitializeTree();
        gCalculator = new clsCalculator;
        gCalculator->ApplicationThreadLength = [] { return gAppData ? Number(gAppData->threadLength()) : 0.0; };
        CreateDataObjects();

        wizard_ = KZWizard();
        wizard_->ResetData();
        ResetWizardControls();
        wizard_->SetUnits();
        wizard_->InitializeLists();
        EnsureMaterial();
    }

    void TearDown() override
    {
        WizardHooks() = WizardHostHooks();
        LanguageSwitchHooks() = LanguageSwitchSteps();
        ReleaseDataObjects();
        UnloadKZWizard();
        wizard_ = nullptr;
        delete tree_;
        tree_ = nullptr;
        delete gCalculator;
        gCalculator = nullptr;
        if (gDbConnection)
            gDbConnection->Close();
        SetWizardUnitBoxProvider(nullptr);
        SetDecimalSeparatorForTesting(std::nullopt);
        gExtendedMode = false;
        gUnitIsInch = gToolingIsInch = gPrevUnitIsInch = gPrevToolingIsInch = 0;
    }

    void InitializeTree() { InitializeTreeRoot(tree_->tvwFolders); }

    // The steps of a language switch, as start-up connects them.
    void InstallLanguageSwitchHooks()
    {
        LanguageSwitchSteps& steps = LanguageSwitchHooks();
        steps.SetWizardUIStrings = [] { KZWizard()->SetUIStrings(); };
        steps.RemoveAllTreeNodes = [] { gTreeView->Clear(); };
        steps.InitializeTreeRoot = [this] { InitializeTree(); };
        steps.ReleaseDataObjects = [] { ReleaseDataObjects(); };
        steps.CreateDataObjects = [] { CreateDataObjects(); };
        steps.ResetWizardData = [] { KZWizard()->ResetData(); };
    }

    // Switches the interface as the settings dialog does: the language pack (local) or English.
    static void SwitchInterfaceLanguage(bool local)
    {
        gPrevIsLocalLanguage = !local;
        gIsLocalLanguage = local;
        gLanguageManager->SetLocalLanguage(local);
        ApplyLanguage();
        EnsureMaterial();
    }

    // The catalogue's material list may not be there yet; a material is needed for step 3.
    static void EnsureMaterial()
    {
        if (VariantText(gCuttingData->Material()) == gTextUndefined || VariantText(gCuttingData->Material()).isEmpty())
            gCuttingData->SetMaterial(QStringLiteral("Steel"));
    }

    static double Number(const QVariant& v)
    {
        try {
            return VariantToDouble(v);
        } catch (const VbError&) {
            return 0.0;
        }
    }

    // --- reading the tree ---

    static QString NodeText(const QString& key)
    {
        QTreeWidgetItem* node = gTreeView->Node(key);
        return node ? node->text(0) : QStringLiteral("<no node %1>").arg(key);
    }
    static bool HasNode(const QString& key) { return gTreeView->Node(key) != nullptr; }
    // The value part of a node's text: after " = ", before the unit.
    static QString NodeValue(const QString& key)
    {
        const QString text = NodeText(key);
        const int eq = text.indexOf(QLatin1Char('='));
        return eq < 0 ? QString() : text.mid(eq + 1).trimmed();
    }
    static double NodeNumber(const QString& key)
    {
        const QString value = NodeValue(key).section(QLatin1Char(' '), 0, 0);
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? v : std::nan("");
    }
    // Every node's text in the tree, depth first.
    static QStringList AllNodeTexts()
    {
        QStringList texts;
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            texts << item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        for (int i = 0; i < gTreeView->topLevelItemCount(); ++i)
            walk(gTreeView->topLevelItem(i));
        return texts;
    }

    // --- driving the controls as a user does ---

    void Next() { wizard_->cmdNext->click(); }
    // Next until the step is reached; fails where Next is refused.
    void NextTo(int step)
    {
        while (Step() < step) {
            const int before = Step();
            Next();
            ASSERT_GT(Step(), before) << "Next refused on step " << before;
        }
    }
    void Back() { wizard_->cmdPreviews->click(); }
    int Step() const { return wizard_->WizardStep(); }

    // Selects the standard with this designation in the standards list.
    void PickStandard(const QString& designation)
    {
        for (int i = 0; i < wizard_->lstStandard->count(); ++i) {
            if (ReadStandardDesignation(wizard_->lstStandard->item(i)->data(Qt::UserRole).toInt()) == designation) {
                wizard_->lstStandard->setCurrentRow(i);
                return;
            }
        }
        FAIL() << "standard not listed: " << designation.toStdString();
    }
    static void PickCombo(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString() << " not in the list";
        box->setCurrentIndex(index);
    }
    // Types into a box key by key (the box sees each key press and each change).
    static void Type(QLineEdit* box, const QString& text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(box, &press);
        }
    }
    // Enter in a box: the user is done with it (a number below its floor is checked now).
    static void PressEnter(QLineEdit* box)
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box, &enter);
    }
    static void ClearAndType(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &del);
        Type(box, text);
    }

    // The settings dialog's unit changes as the main window passes them to the wizard.
    void SwitchDisplayUnit(int inch)
    {
        gPrevUnitIsInch = gUnitIsInch;
        gPrevToolingIsInch = gToolingIsInch;
        gUnitIsInch = inch;
        wizard_->SetUnits();
    }
    void SwitchToolingUnit(int inch)
    {
        gPrevUnitIsInch = gUnitIsInch;
        gPrevToolingIsInch = gToolingIsInch;
        gToolingIsInch = inch;
        wizard_->SetUnits();
    }

    // Steps 1 and 2 with the given thread type (index of lstEI) and standard; ends on step 3.
    void DefineUpToStep3(int threadType, const QString& standard)
    {
        wizard_->lstEI->setCurrentRow(threadType);
        Next();
        ASSERT_EQ(Step(), 2);
        PickStandard(standard);
        Next();
        ASSERT_EQ(Step(), 3);
    }

    // ISO M20x2.5 external, 30 mm long: a complete step 3.
    void DefineIsoM20()
    {
        DefineUpToStep3(2, QStringLiteral("ISO"));
        PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
    }

    static inline IKZLanguageManager* s_manager = nullptr;
    bool extendedMode_ = false;
    frmKZWizard* wizard_ = nullptr;
    frmTreef* tree_ = nullptr;
    QTemporaryDir catalogueDir_;
};
