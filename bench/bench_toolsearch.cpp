// One whole tool search (FindTools) for ISO M20x2.5 external: the candidate runs with every fit
// check, the scratch table written, the clean-up queries, the result bound to the grid and the
// filters set up.
#include "app/Globals.h"
#include "app/modHelpers.h"
#include "app/modMain.h"
#include "app/modOptions.h"
#include "app/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"
#include "langmngr/IKZLanguageManager.h"
#include "langpacks/IKZLanguagePack.h"
#include "model/DataObject.h"
#include "model/ModelTypes.h"
#include "model/TreeView.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "model/frmTreef.h"
#include "platform/Component.h"
#include "platform/MsgBox.h"
#include "wizard/frmKZWizard.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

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

void PickCombo(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
}

void BM_FindToolsM20External(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a widget application");
        return;
    }
    QTemporaryDir dir;
    const QString catalogue = dir.path() + QStringLiteral("/KZCNCGen.mdb");
    if (!QFile::copy(QStringLiteral(KZ_BENCH_PROGRAM_DIR "/KZCNCGen.mdb"), catalogue)) {
        state.SkipWithError("no built catalogue");
        return;
    }
    QFile(catalogue).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    MsgBoxRecorder messages;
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

    auto tree = std::make_unique<frmTreef>();
    InitializeTreeRoot(tree->tvwFolders);
    gCalculator = new clsCalculator;
    CreateDataObjects();
    frmKZWizard* w = KZWizard();
    w->ResetData();
    ResetWizardControls();
    w->SetUnits();
    w->InitializeLists();

    // ISO M20x2.5 external, 30 mm long, then step 5 (the first search).
    w->lstEI->setCurrentRow(2);
    w->cmdNext_Click();
    w->cmdNext_Click();
    PickCombo(w->cmbPitch, QStringLiteral("2.5"));
    PickCombo(w->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    w->txtThreadLength->setText(QStringLiteral("30"));
    w->cmdNext_Click();

    for (auto _ : state)
        w->FindTools();
    // Shows that the searches found tools.
    state.counters["Combinations"] = w->m_ToolResults ? w->m_ToolResults->RecordCount() : 0;

    ReleaseDataObjects();
    UnloadKZWizard();
    tree.reset();
    delete gCalculator;
    gCalculator = nullptr;
    gDbConnection->Close();
    SetWizardUnitBoxProvider(nullptr);
}

} // namespace

BENCHMARK(BM_FindToolsM20External)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
