// One keystroke in the nominal-diameter box of step 3: the box's event, the thread-data
// calculation and the properties tree brought up to date. Target: median below 2 ms.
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
#include <QKeyEvent>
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

void Key(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

void PickCombo(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
}

void BM_WizardDiameterKeystroke(benchmark::State& state)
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

    // ISO M20x2.5 external, 30 mm long, on step 3.
    w->lstEI->setCurrentRow(2);
    w->cmdNext_Click();
    w->cmdNext_Click();
    PickCombo(w->cmbPitch, QStringLiteral("2.5"));
    PickCombo(w->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    w->txtThreadLength->setText(QStringLiteral("30"));

    // The diameter typed over the designation.
    QLineEdit* box = w->cmbNomDiam[0]->lineEdit();
    box->selectAll();
    Key(box, Qt::Key_Delete, QString());
    Key(box, Qt::Key_2, QStringLiteral("2"));
    Key(box, Qt::Key_0, QStringLiteral("0"));
    bool typeDigit = true;
    for (auto _ : state) {
        // 20 -> 201 -> 20 -> 201 ...
        if (typeDigit)
            Key(box, Qt::Key_1, QStringLiteral("1"));
        else
            Key(box, Qt::Key_Backspace, QString());
        typeDigit = !typeDigit;
    }
    // Shows that the keystrokes computed: the effective diameter of M20x2.5 or M201x2.5.
    state.counters["EffDia"] = VariantToDouble(gThreadData->EffectiveDiameter());

    ReleaseDataObjects();
    UnloadKZWizard();
    tree.reset();
    delete gCalculator;
    gCalculator = nullptr;
    gDbConnection->Close();
    SetWizardUnitBoxProvider(nullptr);
}

} // namespace

BENCHMARK(BM_WizardDiameterKeystroke)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
