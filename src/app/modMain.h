#pragma once
// Start-up and shut-down of the program.
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

struct StartupOptions {
    // The program folder; empty: the folder of the executable.
    QString programFolder;
    // The single-instance lock file; empty: the per-user default (DefaultInstanceLockPath).
    QString instanceLockPath;
    // How long the splash window stays after the catalogue is open.
    int splashWaitMs = 2000;
};

// What Main reports: Running when the main window is up (the caller then runs the event loop),
// otherwise why start-up ended; every value but Running is also the process's exit code.
enum class StartupStatus : int {
    Running = 0,
    SecondInstance = 1,
    NoLanguageManager = 2,
    NoCatalogue = 3,
    // The per-user settings folder (where the instance lock lives) cannot be created or written.
    NoSettingsFolder = 4,
    // A later step failed (a catalogue lookup, say); its error was shown.
    Failed = 5,
};

// The start-up sequence, up to and including the main window shown. Never runs the event loop.
// An error of any step is shown and ends the start-up with a status other than Running.
StartupStatus Main(const StartupOptions& options = StartupOptions());

// gAppPath := the program folder (without a trailing separator).
void SetDatabaseFolder();
// Creates the five data objects in the order of their root nodes.
void CreateDataObjects();
// Creates gCalculator (once; it is never replaced) and returns it.
class clsCalculator;
clsCalculator* CreateCalculator();
// Releases the data objects (the language switch creates them anew).
void ReleaseDataObjects();
// Empties the properties tree and adds its top node, expanded.
void InitializeTreeRoot();
// The same on a given tree, which becomes gTreeView (tests and tools without the main window).
class TreeView;
void InitializeTreeRoot(TreeView* tree);
// Saves the window state and the options, closes the catalogue and releases the shared objects.
void CloseApplication();

// Ends the program at once after CloseApplication: no close handler runs CloseApplication again
// and a document wait in progress is abandoned.
void EndProgram();
bool ProgramEnding();
// Tests: what EndProgram does instead of ending the process (the ending flag is set either way).
void SetEndProgramHandlerForTesting(std::function<void()> handler);

// Qt's own translations (file and print dialogs, standard buttons) for the interface language:
// installed for a local language Qt translates, removed for English. Returns whether one is
// installed now.
bool LoadQtTranslations();
// The Qt locale name of the interface language's translations, empty for English.
QString QtTranslationLocale();

// The per-user lock file that keeps a second instance from starting.
QString DefaultInstanceLockPath();
// Releases the single-instance lock (end of a run; tests).
void ReleaseInstanceLock();
// Tests: undoes a start-up (main window, data objects, connection, language manager, lock) so
// that Main can run again in the same process.
void TearDownForTesting();

// The program's application object: an error that escapes a window's event handler (a catalogue
// lookup that fails, say) is shown with ReportHandlerError and the program runs on.
class KZApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
void ReportHandlerError(const std::exception& error);
