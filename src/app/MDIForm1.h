#pragma once
// The main window: a multiple-document frame holding the properties tree (left) and the wizard
// (right), the menu bar, the status bar with its clock, and the commands for settings, printing,
// documents, web links and the information windows.
//
// Sizes follow the original window's twips arithmetic (15 twips per pixel) on the frame size. The
// two panes stand side by side in a splitter: the tree takes the room the window gains (the
// wizard's controls have fixed places), and the user can move the border between them.
#include <QDateTime>
#include <QRect>
#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QPrinter;
class QStatusBar;
class QTimer;
class frmTreef;
class frmKZWizard;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    // The window's Load event (start-up step 17): texts and menus, options, window state, child
    // windows, icon, what's-new window.
    void Form_Load();
    // Menu captions in the current language (also run by the language switch).
    void SetUIStrings();
    // Layout rules of the Resize event; also run by the settings command.
    void Form_Resize();
    // "True" or "False" into gWindowMaximized.
    void SaveWindowState();
    // Whether Form_Load asked for the maximised state (start-up shows the window accordingly).
    bool StartsMaximized() const { return m_startMaximized; }

    // Child windows, created by Form_Load.
    frmTreef* TreeForm() const { return m_treeForm; }
    frmKZWizard* WizardForm() const { return m_wizardForm; }
    // The panes of the two child windows (the tree window itself; the wizard's holder).
    QWidget* TreeSubWindow() const { return m_treeSub; }
    QWidget* WizardSubWindow() const { return m_wizardSub; }
    QSplitter* PaneSplitter() const { return m_splitter; }
    // The tree's width when the window opens: its longest line as far as the screen allows,
    // never below the design width.
    int TreeOpeningWidth() const;
    // Tests: the screen area the window opens in (empty restores the screen's own).
    static void SetAvailableAreaForTesting(std::function<QRect()> area);

    // Status-bar panel 1 to 4 (1: thread-data units, 2: tooling units, 3: unused, 4: clock).
    QLabel* mainStatusBarPanel(int index) const;
    void SetStatusPanelText(int index, const QString& text);
    QString StatusPanelText(int index) const;

    // Window size in twips (the frame, as the original measured it).
    int WidthTwips() const;
    int HeightTwips() const;
    void SetSizeTwips(int width, int height);
    int StatusBarHeightTwips() const;

    // Menu commands.
    void mnuFilePrintSummary_Click();
    void mnuFileExit_Click();
    void mnuWinWizard_Click();
    void mnuWinTree_Click();
    void mnuSettings_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    void mnuWhatsnew_Click();
    void mnuMaterialStandards_Click();
    void mnuUNNumbers_Click();
    void mnuNPSC_Click();
    void mnuOkumaCNC_Click();
    void mnuISOG76CycleMazak_Click();
    void mnuWindows2000XP_Click();
    void mnuWindows7_Click();
    void mnuGlobalSite_Click(int entry); // 1 to 8
    // Commands of items disabled for the whole run (never reached from the menus).
    void mnuMainCatalog_Click();
    void mnuCatQ9_Click();
    void mnuSeltro_Click();
    void mnuAPIcatalogue_Click();
    void mnuHalvard_Click();
    void mnuCobalo_Click();
    void mnu63K_Click();
    void mnuLumivo_Click();
    void mnuZelto_Click();
    void mnuTellanIndSol_Click();
    void mnuTellanDistributors_Click();
    void mnuISO_Click();
    void mnuUN_Click();
    void mnuBSP_Click();
    void mnuBSW_Click();

    // The clock: panel 4 := current date and time.
    void Timer1_Timer();
    // Tests: the clock's time source (empty restores the system clock).
    static void SetClockForTesting(std::function<QDateTime()> clock);
    // The clock text for a moment: short date and time with seconds in the user locale (the date
    // alone at midnight, as the general date format shows it).
    static QString ClockText(const QDateTime& moment);
    // A long time format without its time-zone field and the brackets round it.
    static QString ClockTimeFormat(const QString& longTimeFormat);

    // Menus and items, named as in the original menu editor. Submenus are reached through their
    // menu action (e.g. mnuFilePrint), so enabling and captions work alike for every entry.
    QAction* mnuFile = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveSummary = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFilePrintSummary = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuWin = nullptr;
    QAction* mnuWinWizard = nullptr;
    QAction* mnuWinTree = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuSettings = nullptr;
    QAction* mnuCatalogue = nullptr;
    QAction* mnuMainCatalog = nullptr;
    QAction* mnuCatQ9 = nullptr;
    QAction* mnuSeltro = nullptr;
    QAction* mnuAPIcatalogue = nullptr;
    QAction* mnuHalvard = nullptr;
    QAction* mnuCobalo = nullptr;
    QAction* mnu63K = nullptr;
    QAction* mnuLumivo = nullptr;
    QAction* mnuZelto = nullptr;
    QAction* mnuTellanIndSol = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuTellanDistributors = nullptr;
    QAction* mnuMaterialStandards = nullptr;
    QAction* mnuStdThreads = nullptr;
    QAction* mnuISO = nullptr;
    QAction* mnuUN = nullptr;
    QAction* mnuUNNumbers = nullptr;
    QAction* mnuBSP = nullptr;
    QAction* mnuBSW = nullptr;
    QAction* mnuNPSC = nullptr;
    QAction* mnuOkumaCNC = nullptr;
    QAction* mnuISOG76CycleMazak = nullptr;
    QAction* mnuWhatsnew = nullptr;
    QAction* mnuMultiLingual = nullptr;
    QAction* mnuWindows2000XP = nullptr;
    QAction* mnuWindows7 = nullptr;
    QAction* mnuGlobalSites = nullptr;
    QList<QAction*> mnuGlobalSiteEntries; // the eight web sites
    QAction* mnuHelpAbout = nullptr;

    QStatusBar* mainStatusBar = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void FitToChildren();
    // The window's first place: centred on its screen.
    void CenterOnScreen();
    void CreateChildWindows();
    // Opens a document of the program folder with its viewer and waits until the viewer ends.
    void OpenDocument(const QString& path);
    void OpenURL(const QString& address);

    QRect AvailableArea() const;
    QSplitter* m_splitter = nullptr;
    QWidget* m_treeSub = nullptr;
    QWidget* m_wizardSub = nullptr;
    int m_treeOpeningWidth = 0;
    frmTreef* m_treeForm = nullptr;
    frmKZWizard* m_wizardForm = nullptr;
    QLabel* m_panels[4] = {};
    bool m_startMaximized = false;
    bool m_inResize = false;
    bool m_shownOnce = false;
};

// The one main window of the program (null before start-up loads it).
extern MDIForm1* gMainForm;
