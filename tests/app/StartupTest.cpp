// Start-up and shut-down: the order's visible results, the single instance, and the ends of a
// start that cannot go on.
#include "StartupFixture.h"

#include "catalogue/modDatabase.h"
#include "info/modDocuments.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/TreeView.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "model/frmTreef.h"
#include "platform/Component.h"
#include "wizard/frmKZWizard.h"

#include <QApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QSplitter>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include "support/EnvScope.h"

namespace {

// Walks Qt's own list of top-level widgets instead of reading gMainForm, so a main window that was
// made and shown without being stored in that global is still found. A hidden one does not count.
bool AnyMainWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MDIForm1*>(w) && w->isVisible())
            return true;
    return false;
}

} // namespace

// Nothing is stored before Main runs, which is what makes this a first start; the next test stores
// an application folder to get the other path.
TEST_F(StartupFixture, FirstStartShowsAgreementAndWhatsNewThenTheMainWindow)
{
    CopyCatalogue();
    ASSERT_EQ(Main(Options()), StartupStatus::Running);

    // Comparing the whole list checks the order too: the agreement has to come before the
    // what's-new window.
    EXPECT_EQ(modals->shown(), (QStringList{QStringLiteral("frmDisclaimer"), QStringLiteral("frmWhatsNew")}));
    EXPECT_EQ(ReadAppPathOption(), programDir.path());
    EXPECT_EQ(gAppPath, programDir.path());
    EXPECT_TRUE(messages.messages().empty());

    // An ASSERT, since the lines below dereference the pointer; with an EXPECT a failed start
    // would crash the test run instead of reporting.
    ASSERT_NE(gMainForm, nullptr);
    EXPECT_TRUE(gMainForm->isVisible());
    EXPECT_EQ(gMainForm->windowTitle(), GetAppTitle());
    // Tree on the left, wizard on its right beyond the splitter's handle.
    EXPECT_EQ(gMainForm->TreeSubWindow()->pos(), QPoint(0, 0));
    // With a tree 300 wide and a handle of 5, the wizard has to start at x = 305.
    EXPECT_EQ(gMainForm->WizardSubWindow()->pos(),
              QPoint(gMainForm->TreeSubWindow()->width() + gMainForm->PaneSplitter()->handleWidth(), 0));
    EXPECT_EQ(gMainForm->WizardForm(), KZWizard());

    // One top node, expanded, with the five data objects' roots in order.
    ASSERT_EQ(gTreeView.data(), gMainForm->TreeForm()->tvwFolders);
    // topLevelItem(0) is null for an empty tree, so the count has to hold before the node is used.
    ASSERT_EQ(gTreeView->topLevelItemCount(), 1);
    QTreeWidgetItem* top = gTreeView->topLevelItem(0);
    // The key is a fixed text, while the caption on the next line is looked up through GetLangText
    // and so follows the interface language.
    EXPECT_EQ(TreeView::Key(top), QStringLiteral("TellanKZ"));
    EXPECT_EQ(top->text(0), GetLangText(1029));
    EXPECT_TRUE(top->isExpanded());
    ASSERT_EQ(top->childCount(), 5);
    // These compare pointers, not captions: the tree has to hold the very items that the data
    // objects hand out as their roots.
    EXPECT_EQ(top->child(0), gAppData->RootNode());
    EXPECT_EQ(top->child(1), gThreadData->RootNode());
    EXPECT_EQ(top->child(2), gToolsData->RootNode());
    EXPECT_EQ(top->child(3), gCuttingData->RootNode());
    EXPECT_EQ(top->child(4), gWorkMethod->RootNode());

    ASSERT_NE(gDbConnection, nullptr);
    EXPECT_TRUE(gDbConnection->IsOpen());
    EXPECT_EQ(gHelpFile, programDir.filePath(QStringLiteral("KZgen.html")));
}

TEST_F(StartupFixture, LaterStartsSkipTheAgreementAndFollowTheWhatsNewOption)
{
    CopyCatalogue();
    // Any stored folder, even one that no longer exists, counts as "started before".
    SaveSetting(kOptAppName, kOptSectionGeneral, kOptKeyAppPath, QStringLiteral("/no/such/folder"));
    ASSERT_EQ(Main(Options()), StartupStatus::Running);
    EXPECT_EQ(modals->shown(), QStringList{QStringLiteral("frmWhatsNew")});
    EXPECT_EQ(ReadAppPathOption(), QStringLiteral("/no/such/folder"));
    // Ends the first start, so that Main can run a second time in this process.
    TearDownForTesting();

    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew, QStringLiteral("False"));
    ASSERT_EQ(Main(Options()), StartupStatus::Running);
    // The single entry is the what's-new window of the first start. A second start that ignored
    // the stored "False" would make it two.
    EXPECT_EQ(modals->shown().size(), 1);
}

TEST_F(StartupFixture, SecondInstanceShowsTextAndTouchesNeitherCatalogueNorOptions)
{
    CopyCatalogue();
    const QString catalogue = programDir.filePath(QStringLiteral("KZCNCGen.mdb"));
    // Read before Main, so that a write to the catalogue during the refused start shows as a
    // changed time.
    const QDateTime before = QFileInfo(catalogue).lastModified();
    // The test plays the first instance: the lock is held by this live process until the test
    // returns. tryLock(0) does not wait, so a lock that is already taken fails at once.
    QLockFile running(lockPath());
    ASSERT_TRUE(running.tryLock(0));

    EXPECT_EQ(Main(Options()), StartupStatus::SecondInstance);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].prompt, GetLangText(1114));
    EXPECT_EQ(messages.messages()[0].buttons, vb::vbExclamation);
    EXPECT_EQ(messages.messages()[0].title, kProductName);
    EXPECT_EQ(gMainForm, nullptr);
    EXPECT_TRUE(modals->shown().isEmpty());
    // No compaction ran (it leaves a backup beside the file) and no option was written.
    EXPECT_FALSE(QFileInfo::exists(catalogue + QStringLiteral(".bak")));
    EXPECT_EQ(QFileInfo(catalogue).lastModified(), before);
    // Holds only as long as the test itself stores no setting before Main.
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath(kOptAppName)));
}

TEST_F(StartupFixture, LockLeftByACrashedInstanceDoesNotBlockTheStart)
{
    CopyCatalogue();
    MarkAsStartedBefore();
    // A process that has run to its end supplies a process number that was real but now belongs to
    // nothing.
    QProcess finished;
    finished.start(QStringLiteral("true"));
    ASSERT_TRUE(finished.waitForStarted(120000));
    // Has to be read before waitForFinished, because QProcess reports 0 once the process has
    // ended.
    const qint64 deadPid = finished.processId();
    ASSERT_TRUE(finished.waitForFinished(120000));
    QFile lock(lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Written in the layout QLockFile reads: process number, application name and host name, one
    // to a line. For process 4242 on host box that is "4242", "TellanKZGen", "box". The host name
    // must be this machine's, since a process number can only be checked on the machine it belongs
    // to.
    lock.write(QStringLiteral("%1\nTellanKZGen\n%2\n").arg(deadPid).arg(QSysInfo::machineHostName()).toUtf8());
    // Closing flushes the text, so Main finds a complete lock file and not an empty one.
    lock.close();

    EXPECT_EQ(Main(Options()), StartupStatus::Running);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(StartupFixture, MissingCatalogueEndsBeforeAnyMainWindow)
{
    // CopyCatalogue is left out on purpose; the program folder then has no KZCNCGen.mdb to open.
    MarkAsStartedBefore();
    EXPECT_EQ(Main(Options()), StartupStatus::NoCatalogue);

    // Only the connection's missing-file message: the compaction reports nothing.
    ASSERT_EQ(messages.messages().size(), 1u);
    const auto& m = messages.messages()[0];
    EXPECT_EQ(m.prompt, GetLangText(1036) + GetLangText(1075) + QStringLiteral("\r") + GetLangText(1037)
                            + programDir.filePath(QStringLiteral("KZCNCGen.mdb")));
    EXPECT_EQ(m.buttons, vb::vbCritical);
    EXPECT_EQ(gMainForm, nullptr);
    EXPECT_FALSE(AnyMainWindowShown());
    // A later start still shows the what's-new window, so an empty list means that the start ended
    // before reaching it.
    EXPECT_TRUE(modals->shown().isEmpty());
}

// Only a lock held by a live instance means a second instance; a settings folder that cannot be
// made (its parent is a file) is named in a message of its own.
TEST_F(StartupFixture, UnusableSettingsFolderIsNamedNotTakenForASecondInstance)
{
    CopyCatalogue();
    QTemporaryDir scratch;
    const QString file = PlainFile(scratch);
    // The two passes reach the same failure by different paths. With false, the lock path is given
    // as "sub/kz.lock" below a plain file. With true, no path is given and the default folder
    // KZGenerator would have to be made below XDG_CONFIG_HOME, which is that plain file.
    for (bool defaultPath : {false, true}) {
        SCOPED_TRACE(defaultPath ? "XDG_CONFIG_HOME is a file" : "lock folder under a file");
        EnvScope config("XDG_CONFIG_HOME", defaultPath ? file.toUtf8().constData() : nullptr);
        StartupOptions options = Options();
        options.instanceLockPath = defaultPath ? QString() : file + QStringLiteral("/sub/kz.lock");
        messages.clear();
        const StartupStatus status = Main(options);
        EXPECT_EQ(status, StartupStatus::NoSettingsFolder);
        // The number matters as well as the name, as a start that failed must not end with zero.
        EXPECT_NE(static_cast<int>(status), 0);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].prompt, GetLangText(1114));
        // The message has to name the folder that could not be made: the file's path plus "/sub"
        // in the first pass and plus "/KZGenerator" in the second.
        EXPECT_TRUE(messages.messages()[0].prompt.contains(file + (defaultPath ? "/KZGenerator" : "/sub")))
            << messages.messages()[0].prompt.toStdString();
        EXPECT_EQ(messages.messages()[0].buttons, vb::vbCritical);
        EXPECT_EQ(gMainForm, nullptr);
        // Runs while the environment change is still in scope, so the tear-down sees the same
        // settings location as the start did.
        TearDownForTesting();
    }
}

// A catalogue that opens but lacks a stored query the start-up needs: its message, then a
// non-zero end, no main window.
TEST_F(StartupFixture, CatalogueErrorDuringTheStartIsShownAndEndsIt)
{
    CopyCatalogue();
    MarkAsStartedBefore();
    {
        // A connection of the test's own, closed before Main opens the same file.
        DbConnection db;
        db.Open(programDir.filePath(QStringLiteral("KZCNCGen.mdb")));
        // Exactly one row must go. With 0 the query was never in the catalogue under this name,
        // and the rest of the test would prove nothing.
        ASSERT_EQ(db.Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'GetStandardsList'")), 1);
        db.Close();
    }
    const StartupStatus status = Main(Options());
    EXPECT_EQ(status, StartupStatus::Failed);
    EXPECT_NE(static_cast<int>(status), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    const QString prompt = messages.messages()[0].prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("GetStandardsList"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(programDir.filePath(QStringLiteral("KZCNCGen.mdb")))) << prompt.toStdString();
    EXPECT_EQ(messages.messages()[0].buttons, vb::vbCritical);
    EXPECT_FALSE(AnyMainWindowShown());
}

// The messages the program composes itself read in the interface language.
TEST_F(StartupFixture, ErrorMessagesReadInTheInterfaceLanguage)
{
    // Set before the first Main and held until the test returns, so all three parts below run with
    // the German locale.
    EnvScope german("LC_ALL", "de_DE.UTF-8");
    CopyCatalogue();
    MarkAsStartedBefore();
    const QString catalogue = programDir.filePath(QStringLiteral("KZCNCGen.mdb"));
    {
        DbConnection db;
        db.Open(catalogue);
        ASSERT_EQ(db.Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'GetStandardsList'")), 1);
        db.Close();
    }
    ASSERT_EQ(Main(Options()), StartupStatus::Failed);
    ASSERT_EQ(messages.messages().size(), 1u);
    // Takes the text before the first line feed. The expected line still ends in a carriage return
    // because the message breaks its lines with the pair of both characters.
    EXPECT_EQ(messages.messages()[0].prompt.section(u'\n', 0, 0),
              QStringLiteral("KZ Generator kann nicht starten: Der Katalog\r"));
    EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("kann nicht gelesen werden: ")));
    EXPECT_TRUE(messages.messages()[0].prompt.contains(catalogue));
    TearDownForTesting();

    QTemporaryDir scratch;
    const QString file = PlainFile(scratch);
    StartupOptions options = Options();
    options.instanceLockPath = file + QStringLiteral("/sub/kz.lock");
    messages.clear();
    ASSERT_EQ(Main(options), StartupStatus::NoSettingsFolder);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].prompt.startsWith(QStringLiteral("KZ Generator kann nicht starten: Er kann seine Sperrdatei")))
        << messages.messages()[0].prompt.toStdString();
    EXPECT_TRUE(messages.messages()[0].prompt.contains(file + QStringLiteral("/sub")));
    TearDownForTesting();

    StartProgram();
    // With a delay of 0 the callback runs inside the next processEvents, so the error is thrown
    // while an event is being delivered and not in the test's own code.
    QTimer::singleShot(0, gMainForm, [] { throw DbError("Unknown stored query \"GetStandardsList\""); });
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.messages().size(), 1u);
    // The wording differs from the two start failures above: here an action failed in a running
    // program, so the text must not say that it cannot start.
    EXPECT_TRUE(messages.messages()[0].prompt.startsWith(QStringLiteral("KZ Generator konnte diese Aktion nicht ausführen: Der Katalog")))
        << messages.messages()[0].prompt.toStdString();
}

// An error escaping a window's event handler is shown and the events go on being delivered.
TEST_F(StartupFixture, ErrorEscapingAnEventIsShownAndTheProgramRunsOn)
{
    StartProgram();
    int delivered = 0;
    // One round would only show that the error is reported; the second shows that events are still
    // delivered after it.
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, gMainForm, [&] {
            // Counted before the throw, so the number tells how often the callback was entered
            // even though it never finishes.
            ++delivered;
            throw DbError("Unknown stored query \"GetStandardsList\"");
        });
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(delivered, 2);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.messages()[1].prompt.contains(QStringLiteral("GetStandardsList")));
    // The thrown text names only the query, so the catalogue's file name must have been added
    // where the error was caught.
    EXPECT_TRUE(messages.messages()[1].prompt.contains(QStringLiteral("KZCNCGen.mdb")));
    EXPECT_EQ(messages.messages()[1].buttons, vb::vbCritical);
    EXPECT_TRUE(gMainForm->isVisible());
}

TEST_F(StartupFixture, MissingLanguageLibraryEndsWithAClearError)
{
    CopyCatalogue();
    // The component folder outlives this test, so it is put back straight after Main and before
    // the checks, where a failing ASSERT would leave the test early.
    const QString components = ComponentFolder();
    QTemporaryDir empty;
    SetComponentFolder(empty.path());
    const StartupStatus status = Main(Options());
    SetComponentFolder(components);

    EXPECT_EQ(status, StartupStatus::NoLanguageManager);
    EXPECT_NE(static_cast<int>(status), 0);
    EXPECT_EQ(gLanguageManager, nullptr);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("language library")));
    EXPECT_EQ(messages.messages()[0].buttons, vb::vbCritical);
    EXPECT_EQ(gMainForm, nullptr);
    // Compaction leaves a backup beside the catalogue; none here means the start ended before it.
    EXPECT_FALSE(QFileInfo::exists(programDir.filePath(QStringLiteral("KZCNCGen.mdb.bak"))));
}

TEST_F(StartupFixture, ExtendedModeOnlyForTheValueOne)
{
    CopyCatalogue();
    MarkAsStartedBefore();
    const struct {
        const char* stored; // nullptr: absent
        bool extended;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", false}};
    // The absent case has to come first: the loop never removes the setting, so a stored value
    // stays until the next case overwrites it.
    for (const auto& c : cases) {
        if (c.stored)
            SaveSetting(kOptExtAppName, kOptSectionOptions, kOptKeyExtendedMode, QString::fromLatin1(c.stored));
        ASSERT_EQ(Main(Options()), StartupStatus::Running);
        EXPECT_EQ(gExtendedMode, c.extended) << (c.stored ? c.stored : "absent");
        TearDownForTesting();
    }
}

// ---------------------------------------------------------------------------------------------
// Shut-down.

TEST_F(StartupFixture, FileExitSavesOptionsAndClosesTheDatabaseOnce)
{
    StartProgram();
    // Changed in memory only. With the settings file removed on the next line, the "1" read back
    // below can only come from the save at shut-down.
    gUnitIsInch = 1;
    QFile::remove(SettingsFilePath(kOptAppName));

    gMainForm->mnuFileExit->trigger();

    // The window survives the exit, which is why it can still be closed further down; endCalls
    // counts how often the program's end was requested.
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(gDbConnection, nullptr);
    EXPECT_EQ(gAppData, nullptr);
    EXPECT_EQ(gThreadData, nullptr);
    EXPECT_EQ(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyUnit), QStringLiteral("1"));
    EXPECT_EQ(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyMaximized), QStringLiteral("False"));

    // The window then goes away without a second shut-down.
    QFile::remove(SettingsFilePath(kOptAppName));
    gMainForm->close();
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath(kOptAppName)));
}

TEST_F(StartupFixture, ClosingTheMainWindowShutsDownOnce)
{
    StartProgram();
    gMainForm->showMaximized();
    QFile::remove(SettingsFilePath(kOptAppName));

    gMainForm->close();
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(gDbConnection, nullptr);
    EXPECT_EQ(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyMaximized), QStringLiteral("True"));
    // Closing an already closed window must not run the shut-down again.
    gMainForm->close();
    EXPECT_EQ(endCalls, 1);
}

TEST_F(StartupFixture, WindowStateSavedAsMaximisedOnlyWhenMaximised)
{
    StartProgram();
    const struct {
        Qt::WindowStates state;
        const char* saved;
    } cases[] = {
        {Qt::WindowNoState, "False"},
        {Qt::WindowMaximized, "True"},
        {Qt::WindowMinimized, "False"},
        {Qt::WindowMaximized | Qt::WindowMinimized, "False"}, // minimised from maximised
    };
    // The last case is the telling one: both flags are set, so a test of the maximised flag alone
    // would save "True" for a window that is minimised.
    for (const auto& c : cases) {
        gMainForm->setWindowState(c.state);
        gMainForm->SaveWindowState();
        EXPECT_EQ(gWindowMaximized.toStdString(), c.saved) << c.state.toInt();
    }
}

TEST_F(StartupFixture, MaximisedAtShutDownOpensMaximised)
{
    CopyCatalogue();
    MarkAsStartedBefore();
    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyMaximized, QStringLiteral("True"));
    ASSERT_EQ(Main(Options()), StartupStatus::Running);
    // The form's own decision and the window state that Qt reports are checked separately, as one
    // could be right without the other.
    EXPECT_TRUE(gMainForm->StartsMaximized());
    EXPECT_TRUE(gMainForm->isMaximized());
}
