#include "app/modMain.h"

#include "core/Globals.h"
#include "app/MDIForm1.h"
#include "core/modHelpers.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/modDatabase.h"
#include "info/ShowModal.h"
#include "info/frmDisclaimer.h"
#include "info/frmSplash.h"
#include "info/modDocuments.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "model/frmTreef.h"
#include "model/TreeView.h"
#include "platform/IniFile.h"
#include "platform/Component.h"
#include "platform/Events.h"
#include "platform/MsgBox.h"
#include "platform/Registry.h"
#include "wizard/frmKZWizard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QString g_programFolder;
std::unique_ptr<QLockFile> g_instanceLock;
bool g_ending = false;
std::function<void()> g_endHandler;

enum class InstanceLock { Taken, HeldByAnother, FolderUnusable };

// Takes the per-user lock. A lock left by a crashed instance (its process no longer exists) is
// taken over; only a lock of a live instance means that the program runs already. Any other
// failure is a folder where the lock cannot be written.
InstanceLock AcquireInstanceLock(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return InstanceLock::FolderUnusable;
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale; a long run must never lose it by age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? InstanceLock::HeldByAnother : InstanceLock::FolderUnusable;
    g_instanceLock = std::move(lock);
    return InstanceLock::Taken;
}

// A message of the language packs; the English words when no pack answers (start-up failed
// before the language manager was made, or a test runs without it).
QString MessageText(int id, const char* english)
{
    return GetLangTextOr(id, english);
}

void ReportUnusableSettingsFolder(const QString& folder)
{
    MsgBox(MessageText(3000, "KZ Generator cannot start: its settings folder\r\n%1\r\ncannot be created or written. "
                             "Please make it a folder you may write to (it is taken from XDG_CONFIG_HOME, else "
                             "from your home folder).")
               .arg(QDir::toNativeSeparators(folder)),
           vb::vbCritical, kProductName);
}

void ReportUnusableLockFolder(const QString& lockPath)
{
    MsgBox(MessageText(3302, "KZ Generator cannot start: it cannot write its lock file in the folder\r\n%1\r\n(taken "
                             "from XDG_RUNTIME_DIR, else from your cache folder). Please make it a folder you may "
                             "write to.")
               .arg(QDir::toNativeSeparators(QFileInfo(lockPath).absolutePath())),
           vb::vbCritical, kProductName);
}

std::unique_ptr<QTranslator> g_qtTranslator;
// Our own translation of Qt dialog texts the system catalogue lacks in some languages.
std::unique_ptr<QTranslator> g_ownQtTranslator;

void RegisterLanguageSwitchSteps()
{
    LanguageSwitchSteps& steps = LanguageSwitchHooks();
    steps.SetTreeUIStrings = [] {
        if (gMainForm && gMainForm->TreeForm())
            gMainForm->TreeForm()->SetUIStrings();
    };
    steps.SetMainUIStrings = [] {
        LoadQtTranslations();
        if (gMainForm)
            gMainForm->SetUIStrings();
    };
    steps.SetWizardUIStrings = [] { KZWizard()->SetUIStrings(); };
    steps.RemoveAllTreeNodes = [] {
        if (gTreeView)
            gTreeView->Clear();
    };
    steps.InitializeTreeRoot = [] { InitializeTreeRoot(); };
    steps.ReleaseDataObjects = [] { ReleaseDataObjects(); };
    steps.CreateDataObjects = [] { CreateDataObjects(); };
    steps.ResetWizardData = [] { KZWizard()->ResetData(); };
}

// Start-up cannot go on without the language manager and its packs.
void ReportLanguageManagerFailure(const QString& detail)
{
    MsgBox(QStringLiteral("KZ Generator cannot start: its language library could not be loaded.\r\n") + detail
               + QStringLiteral("\r\nPlease install the program again."),
           vb::vbCritical, kProductName);
}

// What an error that stopped a step tells the user: a catalogue error names the catalogue file.
QString ErrorDescription(const std::exception& e)
{
    const QString what = QString::fromStdString(e.what());
    if (dynamic_cast<const DbError*>(&e))
        return MessageText(3003, "its catalogue\r\n%1\r\ncannot be read: %2")
            .arg(QDir::toNativeSeparators(gAppPath + u'/' + kCatalogueFileName), what);
    return what;
}

} // namespace

void ReportHandlerError(const std::exception& e)
{
    MsgBox(MessageText(3002, "KZ Generator could not complete this action: %1").arg(ErrorDescription(e)),
           vb::vbCritical, kProductName);
}

QString QtTranslationLocale()
{
    if (!gLanguageManager || !gLanguageManager->LocalLanguage())
        return QString();
    // The packs' languages that Qt's own translations cover. Qt has no Norwegian Bokmål: its
    // Nynorsk reads far closer to a Norwegian user than English does.
    static const struct {
        const char* language;
        const char* locale;
    } kQtLocales[] = {
        {"German", "de"},  {"French", "fr"},   {"Italian", "it"},  {"Spanish", "es"},   {"Portuguese", "pt_PT"},
        {"Polish", "pl"},  {"Czech", "cs"},    {"Danish", "da"},   {"Norwegian", "nn"}, {"Swedish", "sv"},
        {"Russian", "ru"}, {"Japanese", "ja"}, {"Korean", "ko"},   {"Chinese", "zh_TW"},
    };
    const QString language = gLanguageManager->GetLanguageName();
    for (const auto& entry : kQtLocales)
        if (language == QLatin1String(entry.language))
            return QString::fromLatin1(entry.locale);
    return QString();
}

bool LoadQtTranslations()
{
    for (auto* installed : {&g_ownQtTranslator, &g_qtTranslator}) {
        if (*installed) {
            QCoreApplication::removeTranslator(installed->get());
            installed->reset();
        }
    }
    const QString locale = QtTranslationLocale();
    if (locale.isEmpty() || !QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt_<locale>" gathers Qt's modules (or, for some languages, is the whole translation).
    const bool system = translator->load(QStringLiteral("qt_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (system) {
        QCoreApplication::installTranslator(translator.get());
        g_qtTranslator = std::move(translator);
    }
    // Installed last, so asked first.
    auto own = std::make_unique<QTranslator>();
    const QString folder = (gAppPath.isEmpty() ? QCoreApplication::applicationDirPath() : gAppPath)
        + QStringLiteral("/translations");
    if (own->load(QStringLiteral("kzgen_qt_") + locale, folder)) {
        QCoreApplication::installTranslator(own.get());
        g_ownQtTranslator = std::move(own);
    }
    return system || g_ownQtTranslator;
}

bool KZApplication::notify(QObject* receiver, QEvent* event)
{
    // An error must not end the program from inside a window's event: it is shown, the event
    // counts as not handled, and the program runs on. This is the last resort: Qt's widget code
    // does not clean up after an error passing through it (a few small allocations stay), so
    // handlers that expect a failure still catch it themselves.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportHandlerError(e);
    }
    return false;
}

QString DefaultInstanceLockPath()
{
    // One lock per settings folder (two copies with one settings folder would overwrite each
    // other's options), kept where a settings folder the user may only read does not matter: the
    // user's runtime folder, else the cache folder.
    const QString settings = QFileInfo(SettingsFilePath(kOptAppName)).absoluteFilePath();
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(settings), QCryptographicHash::Sha256).toHex().left(16);
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder + QStringLiteral("/TellanKZGen-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

void ReleaseInstanceLock()
{
    g_instanceLock.reset();
}

void SetDatabaseFolder()
{
    QString folder = g_programFolder;
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    gAppPath = folder;
}

void InitializeTreeRoot()
{
    if (!gMainForm || !gMainForm->TreeForm())
        return;
    InitializeTreeRoot(gMainForm->TreeForm()->tvwFolders);
}

void InitializeTreeRoot(TreeView* tree)
{
    tree->Clear();
    gTreeView = tree;
    QTreeWidgetItem* top =
        tree->Add(nullptr, TreeRelationship::Child, QStringLiteral("TellanKZ"), GetLangText(1029), QStringLiteral("Morlak"));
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

clsCalculator* CreateCalculator()
{
    if (!gCalculator) {
        gCalculator = new clsCalculator();
        // The tapered families read the thread length the user gave (0 when none is set).
        gCalculator->ApplicationThreadLength = [] {
            if (!gAppData)
                return 0.0;
            bool ok = false;
            const double length = gAppData->threadLength().toDouble(&ok);
            return ok ? length : 0.0;
        };
    }
    return gCalculator;
}

void ReleaseDataObjects()
{
    gAppData.reset();
    gThreadData.reset();
    gToolsData.reset();
    gCuttingData.reset();
    gWorkMethod.reset();
}

static StartupStatus RunStartup(const StartupOptions& options);

StartupStatus Main(const StartupOptions& options)
{
    try {
        return RunStartup(options);
    } catch (const std::exception& e) {
        SetScreenMousePointer(MousePointer::Default);
        if (gMainForm)
            gMainForm->hide();
        MsgBox(MessageText(3001, "KZ Generator cannot start: %1").arg(ErrorDescription(e)), vb::vbCritical,
               kProductName);
        return StartupStatus::Failed;
    }
}

static StartupStatus RunStartup(const StartupOptions& options)
{
    g_ending = false;
    g_programFolder = options.programFolder;

    // 1. The language manager, kept for the whole run.
    try {
        gLanguageManager = CreateObjectAs<IKZLanguageManager>(QString::fromLatin1(kLanguageManagerClsid),
                                                              kLanguageManagerIid);
    } catch (const ComponentError& e) {
        ReportLanguageManagerFailure(QString::fromStdString(e.what()));
        return StartupStatus::NoLanguageManager;
    }

    // 2. Local-language choice.
    gIsLocalLanguage = gLanguageManager->IsLocalizeble() ? ReadIsLocalLanguageOption() : false;
    gLanguageManager->SetLocalLanguage(gIsLocalLanguage);

    // 3. The program's texts, and Qt's own dialogs (file, print) in the same language.
    LoadUIStrings();
    LoadQtTranslations();
    kzini::SetTextLookup([](int id) { return GetLangText(id); });

    // 4. Single instance, before the catalogue or any option is touched.
    const QString lockPath = options.instanceLockPath.isEmpty() ? DefaultInstanceLockPath() : options.instanceLockPath;
    switch (AcquireInstanceLock(lockPath)) {
    case InstanceLock::Taken:
        break;
    case InstanceLock::HeldByAnother:
        MsgBox(GetLangText(1114), vb::vbExclamation, kProductName);
        return StartupStatus::SecondInstance;
    case InstanceLock::FolderUnusable:
        ReportUnusableLockFolder(lockPath);
        return StartupStatus::NoSettingsFolder;
    }
    // A settings folder that cannot even be made is named; one the user may only read serves its
    // settings as they are.
    if (const QString settings = QFileInfo(SettingsFilePath(kOptAppName)).absolutePath(); !QDir().mkpath(settings)) {
        ReportUnusableSettingsFolder(settings);
        return StartupStatus::NoSettingsFolder;
    }
    CheckSettingsAtStartup();

    // 5.-7.
    gExtendedMode = false;
    gMainWindowExtraHeight = GetWindowsVersion() == QLatin1String("XP") ? 870 : 850;
    gExtendedMode = ReadExtendedModeOption();
    gUserDefinedStandard = false;

    // 8.-10.
    SetDatabaseFolder();
    SetScreenMousePointer(MousePointer::Hourglass);
    DoEvents();
    auto splash = std::make_unique<frmSplash>();
    splash->show();
    DoEvents();

    // 11.-13. Compaction failures are not reported; start-up goes on with the file as it is.
    QString compactError;
    CompactCatalogueDatabase(compactError);
    if (!gDbConnection)
        gDbConnection = new DbConnection;
    if (!ConnectDatabase()) {
        SetScreenMousePointer(MousePointer::Default);
        return StartupStatus::NoCatalogue;
    }

    // 14.-15. The pause blocks the event loop, which ends the connection's read turns: none may be
    // open across it, or every other program's write would wait it out.
    gDbConnection->EndTurn();
    Sleep(options.splashWaitMs);
    splash->Unload();
    splash.reset();
    SetScreenMousePointer(MousePointer::Default);
    DoEvents();

    // 16. First run: the licence agreement, then the program folder is noted.
    if (ReadAppPathOption().isEmpty()) {
        frmDisclaimer disclaimer;
        ShowModal(&disclaimer);
        SaveAppPathOption(gAppPath);
    }

    // 17. The main window (hidden); its load creates the tree window and the wizard.
    RegisterLanguageSwitchSteps();
    SetWizardUnitBoxProvider(WizardUnitBoxByName);
    gMainForm = new MDIForm1();
    gMainForm->Form_Load();

    // 18.-22.
    InitializeTreeRoot();
    CreateDataObjects();
    CreateCalculator();
    KZWizard()->ResetData();
    ResetWizardControls();

    // 23.-26.
    if (gMainForm->StartsMaximized())
        gMainForm->showMaximized();
    else
        gMainForm->show();
    KZWizard()->SetUnits();
    KZWizard()->InitializeLists();
    gHelpFile = gAppPath + QStringLiteral("/KZgen.html");
    return StartupStatus::Running;
}

void CloseApplication()
{
    if (gMainForm)
        gMainForm->SaveWindowState();
    SaveOptions();
    CloseDatabase();
    delete gDbConnection;
    gDbConnection = nullptr;
    gThreadData.reset();
    gAppData.reset();
}

bool ProgramEnding()
{
    return g_ending;
}

void SetEndProgramHandlerForTesting(std::function<void()> handler)
{
    g_endHandler = std::move(handler);
}

void EndProgram()
{
    g_ending = true;
    if (g_endHandler) {
        g_endHandler();
        return;
    }
    ReleaseInstanceLock();
    if (DocumentWaitDepth() > 0) {
        // A document wait is still polling its viewer: end here rather than return into it.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    if (gMainForm)
        gMainForm->hide();
    QCoreApplication::exit(0);
}

void TearDownForTesting()
{
    ReleaseDataObjects();
    delete gMainForm;
    gMainForm = nullptr;
    UnloadKZWizard();
    if (gDbConnection) {
        CloseDatabase();
        delete gDbConnection;
        gDbConnection = nullptr;
    }
    delete gLanguageManager;
    gLanguageManager = nullptr;
    ReleaseInstanceLock();
    LanguageSwitchHooks() = LanguageSwitchSteps();
    WizardHooks() = WizardHostHooks();
    g_ending = false;
    SetScreenMousePointer(MousePointer::Default);
}
