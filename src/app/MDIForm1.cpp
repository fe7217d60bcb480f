/*
 * Builds the program's main window: the menus, a splitter with the tree pane and the wizard pane,
 * a status bar of four panels and a one-second clock. The constructor makes the empty frame and
 * hands the wizard callbacks into it; Form_Load then fills in texts, options and panes, and until
 * it has run the sizing methods find no panes and return. Sizes are kept in twips of the whole
 * frame and turned into client pixels in one place, SetSizeTwips. FitToChildren sets the opening
 * size, once while loading and again at the first show, and every later resize event passes
 * through Form_Resize, which may enlarge the window. Menu commands mostly hand over to free
 * functions, while the settings command reloads the wizard and applies units and language.
 */
#include "app/MDIForm1.h"

#include "core/Globals.h"
#include "app/frmSettings.h"
#include "core/modHelpers.h"
#include "app/modMain.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "info/ShowModal.h"
#include "info/frmSplash.h"
#include "info/frmWhatsNew.h"
#include "info/modDocuments.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/frmTreef.h"
#include "model/TreeView.h"
#include "platform/Events.h"
#include "platform/Twips.h"
#include "report/frmReport.h"
#include "report/modPrintOutline.h"
#include "wizard/frmKZWizard.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

MDIForm1* gMainForm = nullptr;

namespace {

// Size before any pane exists; a start that is not maximised replaces it in FitToChildren. At 15
// twips to the pixel (96 dpi) it is 806 by 549 pixels.
constexpr int kDesignWidthTwips = 12090;
constexpr int kDesignHeightTwips = 8235;
constexpr int kStatusBarHeightTwips = 300;
// Spare width beside the two panes. FitToChildren and Form_Resize must add the same amount: if
// Form_Resize asked for more, a window fitted at its minimum would grow again on the next resize
// event.
constexpr int kChildrenExtraWidthTwips = 180;
// What the status bar keeps round its panels, in pixels.
constexpr int kStatusBarMargins = 7;

// Holds the replacement clock, shared by all windows. An empty function means the system clock.
// The reference lets the setter overwrite it, and the local static is built at first use, whatever
// the start-up order.
std::function<QDateTime()>& clockSource()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// Same scheme for the screen area: empty means that the real screen is asked.
std::function<QRect()>& areaSource()
{
    static std::function<QRect()> area;
    return area;
}

// A Window-menu command: the entry's tick decides, not the window's visibility (the settings
// command shows the wizard again while its entry may be unticked).
void ToggleChildWindow(QWidget* sub, QAction* entry)
{
    const bool show = !entry->isChecked();
    if (sub)
        sub->setVisible(show);
    // The tick changes even when there is no pane yet, so entry and command stay in step.
    entry->setChecked(show);
}

} // namespace

// Leaves the panes out: they come with CreateChildWindows. Child widgets get this window or the
// status bar as parent, so Qt deletes them with it.
MDIForm1::MDIForm1()
{
    setObjectName(QStringLiteral("MDIForm1"));
    resize(TwipsToPixels(kDesignWidthTwips), TwipsToPixels(kDesignHeightTwips));

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("paneSplitter"));
    // Dragging the handle stops at a pane's minimum width and cannot fold the pane away; the
    // Window menu hides panes instead.
    m_splitter->setChildrenCollapsible(false);
    // Without this the splitter would not paint the background colour set in the palette below.
    m_splitter->setAutoFillBackground(true);
    QPalette background = m_splitter->palette();
    background.setColor(QPalette::Window, palette().color(QPalette::Button)); // the system's scroll-bar colour
    m_splitter->setPalette(background);
    setCentralWidget(m_splitter);

    mainStatusBar = new QStatusBar(this);
    mainStatusBar->setObjectName(QStringLiteral("mainStatusBar"));
    mainStatusBar->setSizeGripEnabled(false);
    mainStatusBar->setFixedHeight(TwipsToPixels(kStatusBarHeightTwips));
    // Minimum widths in pixels, left to right; longer text may widen a panel.
    static const int panelWidths[4] = {160, 160, 120, 150};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(mainStatusBar);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(panelWidths[i]);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        // The third panel has the stretch and takes the spare width. The fourth, the clock, is
        // permanent: it stays at the right end and a temporary status message does not cover it.
        if (i < 3)
            mainStatusBar->addWidget(m_panels[i], i == 2 ? 1 : 0);
        else
            mainStatusBar->addPermanentWidget(m_panels[i]);
    }
    setStatusBar(mainStatusBar);

    // Comes before the hooks because two of them dereference mnuFileSave and mnuFilePrint, which
    // are created here.
    BuildMenus();

    // What the wizard reaches of this window.
    WizardHostHooks& hooks = WizardHooks();
    hooks.SetStatusPanel = [this](int panel, const QString& text) { SetStatusPanelText(panel, text); };
    hooks.EnableFileSave = [this](bool enabled) { mnuFileSave->setEnabled(enabled); };
    hooks.EnableFilePrint = [this](bool enabled) { mnuFilePrint->setEnabled(enabled); };
    hooks.ShowReport = [](const FlexGrid* passesGrid) { return ShowReportModal(passesGrid); };
    SetReportOwner(this);

    // The clock runs from the window's creation.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The first tick comes a second after the start and needs a running event loop, so the clock
    // panel is not filled at once.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MDIForm1::Timer1_Timer);
    Timer1->start();
}

MDIForm1::~MDIForm1()
{
    // Three of these functions hold this window's pointer; left in place, a later call from the
    // wizard would reach a destroyed object.
    WizardHostHooks& hooks = WizardHooks();
    hooks.SetStatusPanel = nullptr;
    hooks.EnableFileSave = nullptr;
    hooks.EnableFilePrint = nullptr;
    hooks.ShowReport = nullptr;
    // The global is cleared only if it names this window, so destroying another instance leaves it
    // alone.
    if (gMainForm == this)
        gMainForm = nullptr;
}

// Creates the actions with their object names and handlers. Most start without text and get it in
// SetUIStrings, which therefore needs this to have run; an entry given its text here keeps it
// through a language change.
void MDIForm1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // The handler is optional: without one the action is created and named but not connected here.
    auto item = [this](QMenu* menu, const char* name, void (MDIForm1::*handler)() = nullptr) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // A submenu whose entry is added to the parent's end.
    auto submenu = [](QWidget* parent, QMenu** menuOut, const char* name) {
        QMenu* menu = new QMenu(parent);
        // The menu's own action stands for the whole submenu, so setting its text names the
        // submenu and disabling it blocks all entries inside.
        QAction* action = menu->menuAction();
        action->setObjectName(QString::fromLatin1(name));
        parent->addAction(action);
        *menuOut = menu;
        return action;
    };

    QMenu* file = nullptr;
    mnuFile = submenu(bar, &file, "mnuFile");
    QMenu* fileSave = nullptr;
    mnuFileSave = submenu(file, &fileSave, "mnuFileSave");
    mnuFileSaveSummary = item(fileSave, "mnuFileSaveSummary");
    file->addSeparator();
    QMenu* filePrint = nullptr;
    mnuFilePrint = submenu(file, &filePrint, "mnuFilePrint");
    mnuFilePrintSummary = item(filePrint, "mnuFilePrintSummary", &MDIForm1::mnuFilePrintSummary_Click);
    file->addSeparator();
    mnuFileExit = item(file, "mnuFileExit", &MDIForm1::mnuFileExit_Click);

    QMenu* win = nullptr;
    mnuWin = submenu(bar, &win, "mnuWin");
    // Qt flips a checkable entry's tick before `triggered`; put it back so the command sees the
    // tick as the user saw it.
    auto tickedItem = [this, win](const char* name, void (MDIForm1::*handler)()) {
        QAction* action = win->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(true);
        // Example: a ticked entry is clicked, Qt clears the tick, this sets it again, and the
        // handler then reads "ticked", hides the pane and clears the tick itself. setChecked does
        // not emit triggered, so the handler is not called twice.
        connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
            action->setChecked(!checked);
            (this->*handler)();
        });
        return action;
    };
    mnuWinWizard = tickedItem("mnuWinWizard", &MDIForm1::mnuWinWizard_Click);
    mnuWinTree = tickedItem("mnuWinTree", &MDIForm1::mnuWinTree_Click);

    QMenu* options = nullptr;
    mnuOptions = submenu(bar, &options, "mnuOptions");
    mnuSettings = item(options, "mnuSettings", &MDIForm1::mnuSettings_Click);

    QMenu* catalogue = nullptr;
    mnuCatalogue = submenu(bar, &catalogue, "mnuCatalogue");
    mnuMainCatalog = item(catalogue, "mnuMainCatalog", &MDIForm1::mnuMainCatalog_Click);
    mnuCatQ9 = item(catalogue, "mnuCatQ9", &MDIForm1::mnuCatQ9_Click);
    mnuSeltro = item(catalogue, "mnuSeltro", &MDIForm1::mnuSeltro_Click);
    mnuAPIcatalogue = item(catalogue, "mnuAPIcatalogue", &MDIForm1::mnuAPIcatalogue_Click);
    mnuHalvard = item(catalogue, "mnuHalvard", &MDIForm1::mnuHalvard_Click);
    mnuCobalo = item(catalogue, "mnuCobalo", &MDIForm1::mnuCobalo_Click);
    mnu63K = item(catalogue, "mnu63K", &MDIForm1::mnu63K_Click);
    mnu63K->setText(QStringLiteral("TELLAN 63K API catalogue (pdf)"));
    mnuLumivo = item(catalogue, "mnuLumivo", &MDIForm1::mnuLumivo_Click);
    mnuZelto = item(catalogue, "mnuZelto", &MDIForm1::mnuZelto_Click);
    mnuZelto->setText(QStringLiteral("QUENDEL Zelto (pdf)"));
    mnuTellanIndSol = item(catalogue, "mnuTellanIndSol", &MDIForm1::mnuTellanIndSol_Click);
    mnuTellanIndSol->setText(QStringLiteral("TELLAN Industrial Solutions"));

    QMenu* help = nullptr;
    mnuHelp = submenu(bar, &help, "mnuHelp");
    mnuHelpContents = item(help, "mnuHelpContents", &MDIForm1::mnuHelpContents_Click);
    mnuTellanDistributors = item(help, "mnuTellanDistributors", &MDIForm1::mnuTellanDistributors_Click);
    mnuMaterialStandards = item(help, "mnuMaterialStandards", &MDIForm1::mnuMaterialStandards_Click);
    mnuMaterialStandards->setText(QStringLiteral("Material Standards"));
    help->addSeparator();
    QMenu* std = nullptr;
    mnuStdThreads = submenu(help, &std, "mnuStdThreads");
    mnuISO = item(std, "mnuISO", &MDIForm1::mnuISO_Click);
    mnuUN = item(std, "mnuUN", &MDIForm1::mnuUN_Click);
    mnuUNNumbers = item(std, "mnuUNNumbers", &MDIForm1::mnuUNNumbers_Click);
    mnuBSP = item(std, "mnuBSP", &MDIForm1::mnuBSP_Click);
    mnuBSW = item(std, "mnuBSW", &MDIForm1::mnuBSW_Click);
    mnuNPSC = item(std, "mnuNPSC", &MDIForm1::mnuNPSC_Click);
    mnuNPSC->setText(QStringLiteral("NPSC"));
    help->addSeparator();
    mnuOkumaCNC = item(help, "mnuOkumaCNC", &MDIForm1::mnuOkumaCNC_Click);
    mnuISOG76CycleMazak = item(help, "mnuISOG76CycleMazak", &MDIForm1::mnuISOG76CycleMazak_Click);
    mnuISOG76CycleMazak->setText(QStringLiteral("ISO G76 Cycle Mazak"));
    mnuWhatsnew = item(help, "mnuWhatsnew", &MDIForm1::mnuWhatsnew_Click);
    QMenu* multi = nullptr;
    mnuMultiLingual = submenu(help, &multi, "mnuMultiLingual");
    mnuMultiLingual->setText(QStringLiteral("Multilingual settings"));
    mnuWindows2000XP = item(multi, "mnuWindows2000XP", &MDIForm1::mnuWindows2000XP_Click);
    mnuWindows2000XP->setText(QStringLiteral("Windows 2000 and XP"));
    mnuWindows7 = item(multi, "mnuWindows7", &MDIForm1::mnuWindows7_Click);
    mnuWindows7->setText(QStringLiteral("Windows 7"));
    help->addSeparator();
    QMenu* sites = nullptr;
    mnuGlobalSites = submenu(help, &sites, "mnuGlobalSites");
    mnuGlobalSites->setText(QStringLiteral("Global sites"));
    const QVector<WebLink>& links = GlobalSites();
    for (int i = 0; i < links.size(); ++i) {
        QAction* site = sites->addAction(links[i].caption);
        site->setObjectName(QStringLiteral("mnuGlobalSite%1").arg(i + 1));
        // The index is captured by value, as the loop variable is gone when the entry is clicked.
        // Entries count from 1, in the object name as in the handler.
        connect(site, &QAction::triggered, this, [this, i] { mnuGlobalSite_Click(i + 1); });
        mnuGlobalSiteEntries << site;
    }
    help->addSeparator();
    mnuHelpAbout = item(help, "mnuHelpAbout", &MDIForm1::mnuHelpAbout_Click);
}

// Can be run again, for instance after a language change: it sets fonts, heights and texts and
// creates nothing. The status bar height set here enters FitToChildren, so this has to come first
// in Form_Load.
void MDIForm1::SetUIStrings()
{
    SetFormFonts(this);
    // The status bar holds a line of its panels' font (taller in some scripts than designed).
    // The application's font may reach the panels only after this runs.
    const int fontLine = std::max(QFontMetrics(m_panels[0]->font()).height(), QFontMetrics(QApplication::font()).height());
    // The frame is drawn above and below the text, hence twice its width. With a font 20 pixels
    // high and a frame of 1, the line is 22 and the bar 29 pixels, where the design height gives
    // 20 at 96 dpi.
    const int line = fontLine + 2 * m_panels[0]->frameWidth();
    mainStatusBar->setFixedHeight(std::max(TwipsToPixels(kStatusBarHeightTwips), line + kStatusBarMargins));
    // Pairs each action with the number of its text. Two entries may share a number, as the two
    // summary entries do with 1012. An action not listed here is not translated.
    const struct {
        QAction* action;
        int id;
    } captions[] = {
        {mnuFile, 1005},      {mnuFileSave, 1010},         {mnuFileSaveSummary, 1012},  {mnuFilePrint, 1078},
        {mnuFilePrintSummary, 1012}, {mnuFileExit, 1033},  {mnuWin, 1013},              {mnuWinWizard, 1089},
        {mnuWinTree, 1087},   {mnuOptions, 1008},          {mnuSettings, 1011},         {mnuCatalogue, 1004},
        {mnuMainCatalog, 1127}, {mnuCatQ9, 1237},          {mnuSeltro, 1128},           {mnuAPIcatalogue, 1125},
        {mnuHalvard, 2027},   {mnuCobalo, 1231},           {mnuHelp, 1006},             {mnuHelpContents, 1007},
        {mnuTellanDistributors, 1126}, {mnuStdThreads, 1094}, {mnuISO, 1057},          {mnuUN, 1117},
        {mnuUNNumbers, 1118}, {mnuBSP, 1019},              {mnuBSW, 1020},              {mnuWhatsnew, 1134},
        {mnuHelpAbout, 1003},
    };
    for (const auto& c : captions)
        c.action->setText(GetLangText(c.id));
    mnuOkumaCNC->setText(QStringLiteral("OKUMA CNC (pdf)"));
    mnuLumivo->setText(QStringLiteral("Lumivo (pdf)"));
}

// Order matters: the panes must exist before FitToChildren, which otherwise returns without
// sizing, and the window state is chosen only after the options are loaded.
void MDIForm1::Form_Load()
{
    SetUIStrings();
    // File/Save is switched on again through the wizard's EnableFileSave hook. Disabling
    // mnuCatalogue closes the whole menu, not one entry.
    for (QAction* action : {mnuFileSave, mnuCatalogue, mnuTellanDistributors, mnuISO, mnuUN, mnuBSP, mnuBSW})
        action->setEnabled(false);
    LoadOptions();
    setWindowTitle(GetAppTitle());
    CreateChildWindows();
    // Compared as exact text, the form SaveWindowState writes. Anything else, an empty string
    // included, opens a normal window.
    if (gWindowMaximized == QLatin1String("True")) {
        // Remembered for showEvent, which must not fit and centre a window that starts maximised.
        m_startMaximized = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        m_startMaximized = false;
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        FitToChildren();
    }
    CenterOnScreen();
    DoEvents();
    setWindowIcon(QIcon(gAppPath + QStringLiteral("/img/misc/KZGenIcon.png")));
    if (ReadWhatsNewOption()) {
        frmWhatsNew whatsNew(this);
        ShowModal(&whatsNew);
    }
}

// A second call creates nothing and only puts the split back to its opening widths.
void MDIForm1::CreateChildWindows()
{
    if (!m_treeForm) {
        // Made without a parent; addWidget below gives it to the splitter, which then owns it.
        m_treeForm = new frmTreef();
        m_treeForm->setObjectName(QStringLiteral("frmTreefWindow"));
        // Narrower than designed it would only cut more of its lines.
        m_treeForm->setMinimumWidth(m_treeForm->width());
        // A first value, the designed width; FitToChildren may widen it once the tree's lines can
        // be measured.
        m_treeOpeningWidth = m_treeForm->width();
        // The tree form is its own pane, so both pointers name one widget, while the wizard sits
        // inside a separate pane widget.
        m_treeSub = m_treeForm;
        m_splitter->addWidget(m_treeForm);
        // Tree 1 and wizard 0: width gained by the window goes to the tree.
        m_splitter->setStretchFactor(0, 1);
    }
    if (!m_wizardForm) {
        m_wizardForm = KZWizard();
        // The wizard keeps its size at the top left of its pane, whatever room the pane has.
        m_wizardSub = new QWidget;
        m_wizardSub->setObjectName(QStringLiteral("frmKZWizardWindow"));
        // Setting a parent hides a widget in Qt, so the show call below is needed. The pane now
        // owns the wizard form.
        m_wizardForm->setParent(m_wizardSub);
        m_wizardForm->move(0, 0);
        m_wizardForm->show();
        // The pane can never be narrower or lower than the wizard, so the handle cannot cut it.
        // FitToChildren and Form_Resize read the wizard's needs from this minimum.
        m_wizardSub->setMinimumSize(m_wizardForm->size());
        m_splitter->addWidget(m_wizardSub);
        m_splitter->setStretchFactor(1, 0);
    }
    m_splitter->setSizes({m_treeOpeningWidth, m_wizardForm->width()});
}

// Gives an empty rectangle when there is no screen; callers must test isValid before using its
// width.
QRect MDIForm1::AvailableArea() const
{
    if (areaSource())
        return areaSource()();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Passing an empty function goes back to the real screen. FitToChildren follows this area, while
// CenterOnScreen asks the screen itself.
void MDIForm1::SetAvailableAreaForTesting(std::function<QRect()> area)
{
    areaSource() = std::move(area);
}

// The width last computed for opening, in pixels, not the present one after the user has moved the
// handle.
int MDIForm1::TreeOpeningWidth() const
{
    return m_treeOpeningWidth;
}

// ---------------------------------------------------------------------------------------------
// Sizes.

int MDIForm1::WidthTwips() const
{
    return PixelsToTwips(frameGeometry().width());
}

int MDIForm1::HeightTwips() const
{
    return PixelsToTwips(frameGeometry().height());
}

int MDIForm1::StatusBarHeightTwips() const
{
    return PixelsToTwips(mainStatusBar->height());
}

// Before the first show the frame usually has no size of its own and nothing is subtracted, which
// is why showEvent fits again. Example at 15 twips to the pixel: 12090 twips are 806 pixels, and a
// frame 8 pixels wider than the client leaves 798 for resize.
void MDIForm1::SetSizeTwips(int width, int height)
{
    // The twips sizes are the frame's; the window manager adds its frame around the client.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    resize(TwipsToPixels(width) - frameExtra.width(), TwipsToPixels(height) - frameExtra.height());
}

void MDIForm1::FitToChildren()
{
    if (!m_treeSub || !m_wizardSub)
        return;
    // The window's frame is within the extra width, as the twips sizes are the frame's.
    const int extra = TwipsToPixels(kChildrenExtraWidthTwips) + m_splitter->handleWidth();
    // Wide enough for the tree's longest line (a value to come included) where the screen
    // allows; the rest of a long line shows cut, with the whole line as its tooltip.
    const int design = m_treeForm->minimumWidth();
    int opening = std::max(design, m_treeForm->tvwFolders->OpeningWidth());
    const QRect area = AvailableArea();
    if (area.isValid())
        opening = std::min(opening, area.width() - extra - m_wizardForm->width());
    // On a narrow screen the limit can fall below the design width or even below zero. With a
    // screen of 800 in the example above it is 184, and the tree still gets its 200.
    m_treeOpeningWidth = std::max(design, opening);
    m_splitter->setSizes({m_treeOpeningWidth, m_wizardForm->width()});
    SetSizeTwips(PixelsToTwips(m_treeOpeningWidth) + PixelsToTwips(m_wizardSub->minimumWidth()) + kChildrenExtraWidthTwips
                     + PixelsToTwips(m_splitter->handleWidth()),
                 StatusBarHeightTwips() + PixelsToTwips(m_wizardSub->minimumHeight()) + gMainWindowExtraHeight);
}

void MDIForm1::CenterOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame's size is used because move also places the frame. Example: 1200 pixels on an area
    // of 1024 gives an offset of -88, which the maximum turns into the area's left edge.
    const QSize size = frameGeometry().size();
    // A window larger than the screen keeps its title bar on the screen.
    move(std::max(area.left(), area.left() + (area.width() - size.width()) / 2),
         std::max(area.top(), area.top() + (area.height() - size.height()) / 2));
}

// Runs after each resize event and undoes a size too small for the panes.
void MDIForm1::Form_Resize()
{
    // SetSizeTwips below can raise a new resize event and lead back here; the flag ends that
    // recursion.
    if (!m_treeSub || !m_wizardSub || m_inResize)
        return;
    m_inResize = true;
    // The splitter places the panes (tree at the top left, the wizard beside it, the tree as high
    // as the room between menu and status bar); the window only ever grows to hold them.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        // Counts the minimum widths, not the present ones, so a tree the user has widened does not
        // push the window wider.
        const int treeWidth = PixelsToTwips(m_treeForm->minimumWidth() + m_splitter->handleWidth());
        const int wizardWidth = PixelsToTwips(m_wizardSub->minimumWidth());
        const int wizardHeight = PixelsToTwips(m_wizardSub->minimumHeight());
        int newWidth = WidthTwips();
        int newHeight = HeightTwips();
        // Example in twips: tree with handle 3075, wizard 9000 and 180 extra need 12255, so a
        // window of 12090 grows to 12255 and one of 13000 stays.
        if (treeWidth + wizardWidth + kChildrenExtraWidthTwips > newWidth)
            newWidth = treeWidth + wizardWidth + kChildrenExtraWidthTwips;
        if (wizardHeight + gMainWindowExtraHeight > newHeight)
            newHeight = StatusBarHeightTwips() + wizardHeight + gMainWindowExtraHeight;
        if (newWidth != WidthTwips() || newHeight != HeightTwips())
            SetSizeTwips(newWidth, newHeight);
    }
    m_inResize = false;
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MDIForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window manager's frame exists only now; the twips sizes include it.
    if (!m_shownOnce) {
        // Set at the first show in either case, so showing the window again later keeps the size
        // and place the user chose.
        m_shownOnce = true;
        if (!m_startMaximized) {
            FitToChildren();
            CenterOnScreen();
        }
    }
}

// Only stores the state in the global text that Form_Load compares at the next start. Example:
// maximised and then minimised has both flags set and gives "False".
void MDIForm1::SaveWindowState()
{
    // Qt keeps the maximised flag of a window minimised from that state; minimised is not maximised.
    const bool maximized = (windowState() & Qt::WindowMaximized) && !(windowState() & Qt::WindowMinimized);
    gWindowMaximized = maximized ? QStringLiteral("True") : QStringLiteral("False");
}

// ---------------------------------------------------------------------------------------------
// Status bar and clock.

QLabel* MDIForm1::mainStatusBarPanel(int index) const
{
    // Panels count from 1; any other number gives null, which the two text methods below turn into
    // no action and an empty string.
    return index >= 1 && index <= 4 ? m_panels[index - 1] : nullptr;
}

void MDIForm1::SetStatusPanelText(int index, const QString& text)
{
    if (QLabel* panel = mainStatusBarPanel(index))
        panel->setText(text);
}

QString MDIForm1::StatusPanelText(int index) const
{
    const QLabel* panel = mainStatusBarPanel(index);
    return panel ? panel->text() : QString();
}

QString MDIForm1::ClockText(const QDateTime& moment)
{
    const QLocale locale = QLocale::system();
    // The general date format leaves out a time of exactly midnight.
    const QTime time = moment.time();
    // Milliseconds are not looked at, so the whole first second of the day shows the date alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return locale.toString(moment.date(), QLocale::ShortFormat);
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' '
        + locale.toString(moment.time(), ClockTimeFormat(locale.timeFormat(QLocale::LongFormat)));
}

// Walks the format once, noting whether it is inside quotes, then clears what the dropped field
// leaves behind. Example: "H:mm:ss (t)" becomes "H:mm:ss ()", then "H:mm:ss ", then "H:mm:ss";
// "Bh:mm:ss [t]" becomes "APh:mm:ss".
QString MDIForm1::ClockTimeFormat(const QString& longTimeFormat)
{
    // The time-zone field goes, with the brackets some locales put round it ("H:mm:ss (t)",
    // "Bh:mm:ss [t]"). "B" (day period) is a letter Qt leaves as it is: it becomes AM/PM.
    // Quoted text is kept as written.
    QString format;
    bool quoted = false;
    for (const QChar c : longTimeFormat) {
        // The quote mark itself is copied too, since Qt needs it to read the text as literal. A
        // doubled quote switches twice and leaves the state as it was.
        if (c == u'\'')
            quoted = !quoted;
        // Drops each t by itself, so a longer field such as "tttt" goes completely.
        if (!quoted && c == u't')
            continue;
        if (!quoted && c == u'B') {
            format += QStringLiteral("AP");
            continue;
        }
        format += c;
    }
    // Matches an opening and a closing bracket with at most blanks between them, the full-width
    // forms included. Brackets with other content stay. It is static so that the pattern is not
    // rebuilt at each tick.
    static const QRegularExpression emptyBrackets(QStringLiteral("[(\\[\uFF08]\\s*[)\\]\uFF09]"));
    format.remove(emptyBrackets);
    return format.simplified();
}

// An empty function restores the system clock; the change shows at the next tick.
void MDIForm1::SetClockForTesting(std::function<QDateTime()> clock)
{
    clockSource() = std::move(clock);
}

void MDIForm1::Timer1_Timer()
{
    // The test is needed because calling an empty std::function throws.
    const QDateTime now = clockSource() ? clockSource()() : QDateTime::currentDateTime();
    SetStatusPanelText(4, ClockText(now));
}

// ---------------------------------------------------------------------------------------------
// Commands.

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // When the program is already ending, as after the Exit command, the shutdown steps are not
    // run a second time.
    if (!ProgramEnding()) {
        CloseApplication();
        EndProgram();
    }
    // Closing is accepted in both cases; nothing here can keep the window open.
    event->accept();
}

void MDIForm1::mnuFileExit_Click()
{
    CloseApplication();
    EndProgram();
}

void MDIForm1::mnuFilePrintSummary_Click()
{
    // Before the panes are created there is no tree, and null is passed on.
    PrintPropertiesOutline(this, m_treeForm ? m_treeForm->tvwFolders : nullptr);
}

// Hides or shows the whole pane. A hidden pane still counts with its minimum size in Form_Resize,
// so the window does not shrink with it.
void MDIForm1::mnuWinWizard_Click()
{
    ToggleChildWindow(m_wizardSub, mnuWinWizard);
}

void MDIForm1::mnuWinTree_Click()
{
    ToggleChildWindow(m_treeSub, mnuWinTree);
}

void MDIForm1::mnuSettings_Click()
{
    frmSettings settings(this, KZWizard()->WizardStep());
    settings.move(pos() + QPoint(TwipsToPixels(100), TwipsToPixels(650)));
    if (m_treeForm)
        settings.setFixedWidth(m_treeSub ? m_treeSub->width() : m_treeForm->width());
    // Has to happen before the dialog runs: taken afterwards, these would already hold whatever
    // the dialog changed.
    gPrevUnitIsInch = gUnitIsInch;
    gPrevToolingIsInch = gToolingIsInch;
    gPrevIsLocalLanguage = gIsLocalLanguage;
    ShowModal(&settings);

    frmKZWizard* wizard = KZWizard();
    // Only the first step is loaded anew; at a later step the form stays as it is and gets just
    // the units below.
    if (wizard->WizardStep() == 0) {
        // Reloaded in place: the data objects keep their bindings to the wizard's unit boxes.
        wizard->Form_Load();
        if (m_wizardSub) {
            m_wizardSub->show();
            // The reload may change the wizard's size, so the pane's minimum is renewed before
            // Form_Resize reads it.
            m_wizardSub->setMinimumSize(wizard->size());
        }
        Form_Resize();
    }
    wizard->SetUnits();
    // Comes last, so the texts of the reloaded form are covered too. The language is set before it
    // is applied, and without a manager that supports it nothing changes.
    if (gLanguageManager && gLanguageManager->IsLocalizeble()) {
        gLanguageManager->SetLocalLanguage(gIsLocalLanguage);
        ApplyLanguage();
    }
}

void MDIForm1::mnuHelpContents_Click()
{
    OpenHelpContents();
}

void MDIForm1::mnuHelpAbout_Click()
{
    frmSplash about(this);
    // The splash window doubles as the About box, which needs its OK button.
    about.cmdOK->setVisible(true);
    ShowModal(&about);
}

void MDIForm1::mnuWhatsnew_Click()
{
    frmWhatsNew whatsNew(this);
    ShowModal(&whatsNew);
}

// The leading colons pick the free function of the same name; without them the method would call
// itself without end. OpenURL below does the same.
void MDIForm1::OpenDocument(const QString& path)
{
    ::OpenDocument(path);
}

void MDIForm1::OpenURL(const QString& address)
{
    ::OpenURL(this, address, 0);
}

// One small method for each entry, because BuildMenus connects member functions without arguments.
// A new document needs a DocumentItem, a method here and an entry there.
void MDIForm1::mnuMaterialStandards_Click() { OpenDocumentItem(DocumentItem::MaterialStandards); }
void MDIForm1::mnuUNNumbers_Click() { OpenDocumentItem(DocumentItem::UNNumbers); }
void MDIForm1::mnuNPSC_Click() { OpenDocumentItem(DocumentItem::NPSC); }
void MDIForm1::mnuOkumaCNC_Click() { OpenDocumentItem(DocumentItem::OkumaCNC); }
void MDIForm1::mnuISOG76CycleMazak_Click() { OpenDocumentItem(DocumentItem::ISOG76CycleMazak); }
void MDIForm1::mnuWindows2000XP_Click() { OpenDocumentItem(DocumentItem::Windows2000XP); }
void MDIForm1::mnuWindows7_Click() { OpenDocumentItem(DocumentItem::Windows7); }
void MDIForm1::mnuMainCatalog_Click() { OpenDocumentItem(DocumentItem::MainCatalog); }
void MDIForm1::mnuCatQ9_Click() { OpenDocumentItem(DocumentItem::CatQ9); }
void MDIForm1::mnuSeltro_Click() { OpenDocumentItem(DocumentItem::Seltro); }
void MDIForm1::mnuAPIcatalogue_Click() { OpenDocumentItem(DocumentItem::APIcatalogue); }
void MDIForm1::mnuHalvard_Click() { OpenDocumentItem(DocumentItem::Halvard); }
void MDIForm1::mnuCobalo_Click() { OpenDocumentItem(DocumentItem::Cobalo); }
void MDIForm1::mnu63K_Click() { OpenDocumentItem(DocumentItem::Cat63K); }
void MDIForm1::mnuLumivo_Click() { OpenDocumentItem(DocumentItem::Lumivo); }
void MDIForm1::mnuZelto_Click() { OpenDocumentItem(DocumentItem::Zelto); }
void MDIForm1::mnuTellanIndSol_Click() { OpenDocumentItem(DocumentItem::TellanIndSol); }
void MDIForm1::mnuISO_Click() { OpenDocumentItem(DocumentItem::ISO); }
void MDIForm1::mnuUN_Click() { OpenDocumentItem(DocumentItem::UN); }
void MDIForm1::mnuBSP_Click() { OpenDocumentItem(DocumentItem::BSP); }
void MDIForm1::mnuBSW_Click() { OpenDocumentItem(DocumentItem::BSW); }

void MDIForm1::mnuTellanDistributors_Click()
{
    OpenURL(DistributorsAddress());
}

// The list is read again at the click, so its order must be the one BuildMenus saw. A number
// outside 1 to its size does nothing.
void MDIForm1::mnuGlobalSite_Click(int entry)
{
    const QVector<WebLink>& links = GlobalSites();
    if (entry >= 1 && entry <= links.size())
        OpenURL(links[entry - 1].address);
}
