#pragma once
// A whole wizard for the benchmarks: the English texts, a private copy of the built catalogue
// (beside the program folder, see ScratchFolder.h),
// the properties tree, the data objects and the calculator, torn down again at the end.
#include "core/Globals.h"
#include "app/modMain.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/modDatabase.h"
#include "langmngr/IKZLanguageManager.h"
#include "langpacks/IKZLanguagePack.h"
#include "model/DataObject.h"
#include "model/clsCuttingData.h"
#include "model/clsToolsData.h"
#include "model/frmTreef.h"
#include "platform/Component.h"
#include "platform/MsgBox.h"
#include "wizard/frmKZWizard.h"
#include "ScratchFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace bench {

// The language manager library looks its packs up beside the running program, which the
// benchmark is not; the English pack serves the texts directly.
class EnglishTexts : public IKZLanguageManager {
public:
    explicit EnglishTexts(IKZLanguagePack* pack) : m_pack(pack) {}
    void SetLocalLanguage(bool) override {}
    bool LocalLanguage() const override { return false; }
    QString GetLanguageName() const override { return m_pack->GetLanguageName(); }
    int32_t GetLanguageID() const override { return m_pack->GetLanguageID(); }
    QString GetLocalLanguageName() const override { return m_pack->GetLanguageName(); }
    bool IsLocalizeble() const override { return false; }
    int32_t GetCharset() const override { return m_pack->GetCharSet(); }
    QString GetStringByID(int32_t id) const override { return m_pack->GetStringByID(id); }

private:
    IKZLanguagePack* m_pack;
};

class WizardSession {
public:
    WizardSession()
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            error = "needs a widget application";
            return;
        }
        const QString catalogue = m_dir->path() + QStringLiteral("/KZCNCGen.mdb");
        if (!QFile::copy(QStringLiteral(KZ_BENCH_PROGRAM_DIR "/KZCNCGen.mdb"), catalogue)) {
            error = "no built catalogue";
            return;
        }
        QFile(catalogue).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        gShowFirstStep = QStringLiteral("False");
        SetComponentFolder(QStringLiteral(KZ_BENCH_PROGRAM_DIR));
        static EnglishTexts manager(CreateObjectAs<IKZLanguagePack>(
            QStringLiteral("31C2EDE9-D4C8-462D-BA88-689DE6527E27"), "D87EF5B0-17A2-4433-A8D0-7954EA5D2FB2"));
        gLanguageManager = &manager;
        gIsLocalLanguage = false;
        LoadUIStrings();
        gAppPath = QStringLiteral(KZ_BENCH_PROGRAM_DIR);
        if (!gDbConnection)
            gDbConnection = new DbConnection;
        gDbConnection->Close();
        gDbConnection->Open(catalogue);
        SetWizardUnitBoxProvider(WizardUnitBoxByName);

        m_tree = std::make_unique<frmTreef>();
        InitializeTreeRoot(m_tree->tvwFolders);
        gCalculator = new clsCalculator;
        CreateDataObjects();
        wizard = KZWizard();
        wizard->ResetData();
        ResetWizardControls();
        wizard->SetUnits();
        wizard->InitializeLists();
        if (gCuttingData && VariantText(gCuttingData->Material()) == gTextUndefined)
            gCuttingData->SetMaterial(QStringLiteral("Steel"));
    }

    ~WizardSession()
    {
        if (!wizard)
            return;
        ReleaseDataObjects();
        UnloadKZWizard();
        m_tree.reset();
        delete gCalculator;
        gCalculator = nullptr;
        gDbConnection->Close();
        SetWizardUnitBoxProvider(nullptr);
    }

    WizardSession(const WizardSession&) = delete;
    WizardSession& operator=(const WizardSession&) = delete;

    // ISO M20x2.5 external, 30 mm long, defined on step 3.
    void DefineIsoM20External()
    {
        wizard->lstEI->setCurrentRow(2);
        wizard->cmdNext_Click();
        wizard->cmdNext_Click();
        Pick(wizard->cmbPitch, QStringLiteral("2.5"));
        Pick(wizard->cmbNomDiam[0], QStringLiteral("M20x2.5"));
        wizard->txtThreadLength->setText(QStringLiteral("30"));
    }

    // From the thread defined on step 3 through the search to the passes step, with a standard
    // insert for ISO 2.5 mm chosen.
    bool GoToPassesStep()
    {
        wizard->cmdNext_Click(); // step 5: the search
        gToolsData->SetHolder(QStringLiteral("SER2020K16"));
        gToolsData->SetInsert(QStringLiteral("16ER2.5ISO"));
        gToolsData->SetInsertStyle(QStringLiteral("Standard"));
        gStandardFlankAngle1 = gStandardFlankAngle2 = 30;
        while (wizard->WizardStep() < 8) {
            const int before = wizard->WizardStep();
            wizard->cmdNext_Click();
            if (wizard->WizardStep() <= before)
                return false;
        }
        return true;
    }

    static void Pick(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

    const char* error = nullptr;
    frmKZWizard* wizard = nullptr;

private:

    std::unique_ptr<QTemporaryDir> m_dir = ScratchFolder();
    MsgBoxRecorder m_messages;
    std::unique_ptr<frmTreef> m_tree;
};

// ISO M20x2.5 external defined on step 3 of the session's wizard; nullptr, with the benchmark
// skipped, when the session could not be set up.
inline frmKZWizard* DefineIsoM20ExternalOrSkip(WizardSession& session, benchmark::State& state)
{
    if (session.error) {
        state.SkipWithError(session.error);
        return nullptr;
    }
    session.DefineIsoM20External();
    return session.wizard;
}

// The same, moved on to step 5, where the first search has run.
inline frmKZWizard* SearchStepOrSkip(WizardSession& session, benchmark::State& state)
{
    frmKZWizard* w = DefineIsoM20ExternalOrSkip(session, state);
    if (w)
        w->cmdNext_Click();
    return w;
}

// A counter of the time per item, for n items an iteration.
inline benchmark::Counter PerItem(int n)
{
    return benchmark::Counter(static_cast<double>(n),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace bench
