// The main window: menus, layout rules, clock, Window menu, settings command, About, printing
// and the document commands.
#include "StartupFixture.h"

#include "app/frmSettings.h"
#include "info/frmSplash.h"
#include "info/modDocuments.h"
#include "model/frmTreef.h"
#include "model/TreeView.h"
#include "platform/Events.h"
#include "platform/Twips.h"
#include "wizard/frmKZWizard.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace {

// An opener that notes what it was asked to open and ends with the given code.
QString MakeOpener(const QTemporaryDir& dir, int exitCode)
{
    // The exit code is part of the name, so openers with different codes can sit side by side in
    // one folder. They all append to the same opened.log there.
    const QString path = dir.filePath(QStringLiteral("opener%1.sh").arg(exitCode));
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // Qt fills only the numbered marks: %1 becomes the log path and %2 the exit code, while %s and
    // $1 reach the shell untouched. The script appends its first argument as one line, so several
    // openings add up in the log in the order they were written.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"%1\"\nexit %2\n")
                     .arg(dir.filePath(QStringLiteral("opened.log")))
                     .arg(exitCode)
                     .toUtf8());
    // Closing flushes the buffered text; the script has to be complete on disk before a test runs
    // it.
    script.close();
    // A newly written file is not executable. The owner's execute bit is added to the permissions
    // it already has.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Returns the logged arguments, one entry per opening. It polls until at least expectedLines are
// there; with the default 0 it reads once and returns, which suits commands that have finished
// with the opener when trigger() returns.
QStringList Opened(const QTemporaryDir& dir, int expectedLines = 0)
{
    // Detached openers write a little later; the bound only ends a test whose opener never writes.
    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    do {
        // The log is opened afresh on each pass. Before the first opener has written there is no
        // file, and that counts as an empty list.
        QFile log(dir.filePath(QStringLiteral("opened.log")));
        lines.clear();
        if (log.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() >= expectedLines)
            break;
        Sleep(20);
    } while (timer.elapsed() < 120000);
    // After a timeout this is whatever was found so far, so the caller's comparison fails with the
    // real content instead of hanging.
    return lines;
}

} // namespace

// Each test starts with the program running in its main window, started as a later run with the
// what's-new option off. The inherited TearDown shuts it down again.
class MainWindowTest : public StartupFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it clears the stored settings before StartProgram writes its own,
        // and it installs the interceptor that keeps modal windows from blocking the start.
        StartupFixture::SetUp();
        // An ASSERT inside StartProgram leaves only that function. SetUp still runs on, but gtest
        // skips the test body after a fatal failure in SetUp, so no test works with a null form.
        StartProgram();
        form = gMainForm;
    }
    MDIForm1* form = nullptr;
};

TEST_F(MainWindowTest, MenuCaptionsAndItemsDisabledForTheRun)
{
    // Translated captions are compared through GetLangText and not with fixed words, so the test
    // does not depend on the language in use. The document names below are literal text.
    EXPECT_EQ(form->mnuFile->text(), GetLangText(1005));
    EXPECT_EQ(form->mnuFilePrintSummary->text(), GetLangText(1012));
    EXPECT_EQ(form->mnuWinTree->text(), GetLangText(1087));
    EXPECT_EQ(form->mnuHelpAbout->text(), GetLangText(1003));
    EXPECT_EQ(form->mnuOkumaCNC->text(), QStringLiteral("OKUMA CNC (pdf)"));
    EXPECT_EQ(form->mnuLumivo->text(), QStringLiteral("Lumivo (pdf)"));
    EXPECT_EQ(form->mnuGlobalSites->text(), QStringLiteral("Global sites"));
    EXPECT_EQ(form->mnuGlobalSiteEntries.size(), 8);

    // These entries are disabled although the program started normally. The object name in the
    // failure text tells which entry of the loop was wrong.
    for (QAction* off : {form->mnuFileSave, form->mnuCatalogue, form->mnuTellanDistributors, form->mnuISO,
                         form->mnuUN, form->mnuBSP, form->mnuBSW})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    for (QAction* on : {form->mnuFilePrint, form->mnuFilePrintSummary, form->mnuFileExit, form->mnuSettings,
                        form->mnuHelpContents, form->mnuUNNumbers, form->mnuNPSC, form->mnuWhatsnew})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    EXPECT_TRUE(form->mnuWinWizard->isChecked());
    EXPECT_TRUE(form->mnuWinTree->isChecked());
}

TEST_F(MainWindowTest, FirstStartIsSizedToTheChildrenAndOnlyEverGrows)
{
    // The expected size is built from the panes' own measures, converted to twips because the form
    // reports its size in twips. The tolerance of kTwipsPerPixel allows one pixel of rounding.
    const int tree = PixelsToTwips(form->TreeOpeningWidth() + form->PaneSplitter()->handleWidth());
    const int wizard = PixelsToTwips(form->WizardSubWindow()->minimumWidth());
    const int wizardHeight = PixelsToTwips(form->WizardSubWindow()->minimumHeight());
    const int statusBar = form->StatusBarHeightTwips();
    EXPECT_NEAR(form->WidthTwips(), tree + wizard + 180, kTwipsPerPixel);
    EXPECT_NEAR(form->HeightTwips(), statusBar + wizardHeight + 850, kTwipsPerPixel);
    // The tree pane fills the height between the menu bar and the status bar.
    auto treeFillsTheHeight = [&] {
        EXPECT_EQ(form->TreeSubWindow()->height(), form->PaneSplitter()->height());
        EXPECT_EQ(form->PaneSplitter()->geometry().bottom() + 1, form->mainStatusBar->geometry().top());
    };
    treeFillsTheHeight();

    // A request far below what the panes need must be raised to the minimum. That minimum counts
    // the tree's own minimum width, not the wider opening width used for the first size.
    form->resize(300, 200);
    // Pending resize and layout events have to run before the panes are measured; otherwise the
    // old sizes could be read.
    DoEvents();
    const int smallestTree = PixelsToTwips(form->TreeForm()->minimumWidth() + form->PaneSplitter()->handleWidth());
    EXPECT_GE(form->WidthTwips(), smallestTree + wizard + 180 - kTwipsPerPixel);
    EXPECT_GE(form->HeightTwips(), statusBar + wizardHeight + 850 - kTwipsPerPixel);
    EXPECT_GE(form->TreeSubWindow()->width(), form->TreeForm()->minimumWidth());
    EXPECT_GE(form->WizardSubWindow()->width(), form->WizardForm()->width());
    treeFillsTheHeight();

    // Room the window gains goes to the tree; the wizard keeps its size at the pane's top left.
    const int treeWidth = form->TreeSubWindow()->width();
    const int wizardWidth = form->WizardSubWindow()->width();
    // The 120 extra pixels must turn up in full in the tree's width, while the 90 extra in height
    // are covered by the check that the tree fills the space between the bars.
    const QSize larger = form->size() + QSize(120, 90);
    form->resize(larger);
    DoEvents();
    EXPECT_EQ(form->size(), larger);
    EXPECT_EQ(form->TreeSubWindow()->width(), treeWidth + 120);
    EXPECT_EQ(form->WizardSubWindow()->width(), wizardWidth);
    EXPECT_EQ(form->WizardForm()->pos(), QPoint(0, 0));
    treeFillsTheHeight();

    // The user moves the border between the panes; neither pane goes below its own size.
    form->PaneSplitter()->setSizes({form->TreeForm()->minimumWidth() / 2, 10000});
    EXPECT_GE(form->TreeSubWindow()->width(), form->TreeForm()->minimumWidth());
    // QSplitter scales requested sizes to the room it has and then applies the minimum widths. Ten
    // pixels for the wizard is thus a request that has to be refused, like half the tree's minimum
    // above.
    form->PaneSplitter()->setSizes({10000, 10});
    EXPECT_GE(form->WizardSubWindow()->width(), form->WizardForm()->width());
    // A collapsible pane could be dragged to zero width in spite of its minimum, so the limits
    // checked above hold for the user's mouse only with this switched off.
    EXPECT_FALSE(form->PaneSplitter()->childrenCollapsible());
}

// The tree opens wide enough for its longest line, a value to come included, as far as the
// screen allows; on a narrow screen it keeps at least its design width.
TEST_F(StartupFixture, TreeOpensWideEnoughForItsLongestLineWhereTheScreenAllows)
{
    // The program is started anew for each screen width, which is why this test uses
    // StartupFixture directly and not the fixture that has already started it.
    for (const int screenWidth : {1920, 1366, 960}) {
        SCOPED_TRACE(screenWidth);
        // The area must be set before StartProgram, because the opening width is worked out during
        // the start.
        MDIForm1::SetAvailableAreaForTesting([screenWidth] { return QRect(0, 0, screenWidth, 1000); });
        StartProgram();
        const TreeView* tree = gMainForm->TreeForm()->tvwFolders;
        const int design = gMainForm->TreeForm()->minimumWidth();
        // What the window needs besides the tree: the wizard, the splitter handle and the window
        // frame.
        const int others = gMainForm->frameGeometry().width() - gMainForm->TreeOpeningWidth();
        EXPECT_GT(tree->OpeningWidth(), design);
        EXPECT_EQ(gMainForm->TreeOpeningWidth(), std::max(design, std::min(tree->OpeningWidth(), screenWidth - others)));
        EXPECT_GE(gMainForm->TreeSubWindow()->width(), gMainForm->TreeOpeningWidth());
        // The window is sure to fit the screen only when the tree got more than its design width.
        // At the design width the lower limit wins, and the window may be wider than the screen.
        if (gMainForm->TreeOpeningWidth() > design) {
            EXPECT_LE(gMainForm->frameGeometry().width(), screenWidth);
        }
        // Ends this run so that the next pass can start the program again; the fixture's TearDown
        // comes only after the whole loop.
        TearDownForTesting();
    }
    // The fixture's TearDown resets the clock, opener and printer overrides but not this one, so
    // the test has to clear it for those that follow.
    MDIForm1::SetAvailableAreaForTesting({});
}

TEST_F(MainWindowTest, FirstShownCentredOnTheScreen)
{
    // The available area leaves out panels and docks and need not begin at 0, hence the left and
    // top offsets in the sum below. With an area from 0 to 1000, a frame of 800 starts at 100; one
    // of 1200 would start at -100 and is moved to 0.
    const QRect area = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    // A window larger than the screen starts at the screen's edge on that axis.
    const QPoint expected(std::max(area.left(), area.left() + (area.width() - frame.width()) / 2),
                          std::max(area.top(), area.top() + (area.height() - frame.height()) / 2));
    EXPECT_NEAR(frame.left(), expected.x(), 1);
    EXPECT_NEAR(frame.top(), expected.y(), 1);
    // A window wider than the screen is pushed to the left edge, so its centre is off the screen's
    // centre and cannot be compared.
    if (frame.width() < area.width()) {
        EXPECT_NEAR(frame.center().x(), area.center().x(), 1);
    }
}

TEST_F(MainWindowTest, ClockTextIsTheGeneralDate)
{
    // The expected date comes from the same system locale the clock is expected to use, so the
    // test holds under any regional setting.
    const QLocale locale = QLocale::system();
    const QDate day(2013, 1, 13);
    const QString date = locale.toString(day, QLocale::ShortFormat);
    const struct {
        QTime time;
        bool dateOnly;
    } cases[] = {
        {QTime(0, 0, 0), true},     // midnight: the date alone
        {QTime(0, 0, 0, 400), true}, // parts of a second do not count
        {QTime(0, 0, 1), false},
        {QTime(0, 1, 0), false},
        {QTime(12, 0, 0), false},
        {QTime(23, 59, 59), false},
    };
    for (const auto& c : cases) {
        const QString text = MDIForm1::ClockText(QDateTime(day, c.time));
        EXPECT_TRUE(text.startsWith(date)) << text.toStdString();
        // The text equals the bare date exactly when the time is dropped. Together with the prefix
        // check this shows that in the other cases something follows the date.
        EXPECT_EQ(text == date, c.dateOnly) << c.time.toString().toStdString();
    }
}

// The long time format loses its time-zone field and the brackets round it, in every locale.
TEST_F(MainWindowTest, ClockTimeHasNoTimeZoneNorEmptyBrackets)
{
    const QTime time(21, 41, 7);
    // Matches a round, square or full-width opening bracket with nothing but white space before
    // the closing one, which is what would remain if only the zone field were cut out.
    const QRegularExpression emptyBrackets(QStringLiteral("[(\\[\uFF08]\\s*[)\\]\uFF09]"));
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards against an empty or very short locale list, with which the loop would pass without
    // checking much.
    ASSERT_GT(all.size(), 100);
    for (const QLocale& locale : all) {
        const QString format = MDIForm1::ClockTimeFormat(locale.timeFormat(QLocale::LongFormat));
        const QString text = locale.toString(time, format);
        const QString name = locale.name();
        EXPECT_FALSE(text.contains(emptyBrackets)) << name.toStdString() << ": " << text.toStdString();
        // Removing a zone at either end must also take the space next to it.
        EXPECT_EQ(text, text.trimmed()) << name.toStdString();
        // The unpadded minute and second are looked for, written in the locale's own digits.
        // Second 7 is found in both "7" and "07", so formats with and without a leading zero pass.
        EXPECT_TRUE(text.contains(locale.toString(time, QStringLiteral("m")))) << name.toStdString();
        EXPECT_TRUE(text.contains(locale.toString(time, QStringLiteral("s")))) << name.toStdString();
        const QString zone = locale.toString(time, QStringLiteral("t"));
        // Every string contains the empty string, so a locale that gives no zone text would fail
        // the check without this test.
        if (!zone.isEmpty()) {
            EXPECT_FALSE(text.contains(zone)) << name.toStdString() << ": " << text.toStdString();
        }
    }
    const struct {
        const char* locale;
        const char* text;
    } shown[] = {
        {"es_ES", "21:41:07"},
        {"zh_TW", "\u4E0B\u53489:41:07"},
        {"zh_HK", "\u4E0B\u53489:41:07"},
        {"de_DE", "21:41:07"},
        {"en_US", "9:41:07 PM"},
    };
    for (const auto& s : shown) {
        const QLocale locale(QString::fromLatin1(s.locale));
        EXPECT_EQ(locale.toString(time, MDIForm1::ClockTimeFormat(locale.timeFormat(QLocale::LongFormat))),
                  QString::fromUtf8(s.text))
            << s.locale;
    }
}

TEST_F(MainWindowTest, ClockWritesDateAndTimeIntoTheFourthPanel)
{
    const QDateTime moment(QDate(2013, 1, 13), QTime(9, 41, 7));
    // The clock is frozen and the timer's handler called directly, so the test need not wait a
    // second. Should the real timer fire meanwhile, it writes the same moment.
    MDIForm1::SetClockForTesting([moment] { return moment; });
    form->Timer1_Timer();
    EXPECT_EQ(form->StatusPanelText(4), MDIForm1::ClockText(moment));
    EXPECT_TRUE(form->StatusPanelText(4).contains(QStringLiteral("41")));
    EXPECT_TRUE(form->StatusPanelText(4).contains(QStringLiteral("07")));
    EXPECT_EQ(form->Timer1->interval(), 1000);
    EXPECT_TRUE(form->Timer1->isActive());
    // The wizard writes the unit panels.
    EXPECT_FALSE(form->StatusPanelText(1).isEmpty());
    EXPECT_FALSE(form->StatusPanelText(2).isEmpty());
}

TEST_F(MainWindowTest, WindowMenuTogglesEachPaneAndItsTick)
{
    form->mnuWinTree->trigger();
    EXPECT_FALSE(form->TreeSubWindow()->isVisible());
    EXPECT_FALSE(form->mnuWinTree->isChecked());
    // Hiding one pane must leave the other alone.
    EXPECT_TRUE(form->WizardSubWindow()->isVisible());
    form->mnuWinTree->trigger();
    EXPECT_TRUE(form->TreeSubWindow()->isVisible());
    EXPECT_TRUE(form->mnuWinTree->isChecked());

    form->mnuWinWizard->trigger();
    EXPECT_FALSE(form->WizardSubWindow()->isVisible());
    EXPECT_FALSE(form->mnuWinWizard->isChecked());
    form->mnuWinWizard->trigger();
    EXPECT_TRUE(form->WizardSubWindow()->isVisible());
    EXPECT_TRUE(form->mnuWinWizard->isChecked());
}

TEST_F(MainWindowTest, WindowMenuFollowsTheTickAfterSettingsShowedTheWizardAgain)
{
    form->mnuWinWizard->trigger();
    ASSERT_FALSE(form->WizardSubWindow()->isVisible());
    // Settings on the introduction step reloads the wizard and shows it; the tick stays off.
    KZWizard()->SetWizardStep(0);
    // The handler runs while the dialog is up inside trigger() and has to close it. Cancel is
    // enough here: the wizard comes back without any setting being accepted.
    onModal = [](QDialog* dialog) { qobject_cast<frmSettings*>(dialog)->cmdCancel->click(); };
    form->mnuSettings->trigger();
    EXPECT_TRUE(form->WizardSubWindow()->isVisible());
    EXPECT_FALSE(form->mnuWinWizard->isChecked());

    // An unticked entry shows the window and ticks itself; it does not hide the visible wizard.
    form->mnuWinWizard->trigger();
    EXPECT_TRUE(form->WizardSubWindow()->isVisible());
    EXPECT_TRUE(form->mnuWinWizard->isChecked());
    // Called directly, the command works on the tick alike.
    form->mnuWinWizard_Click();
    EXPECT_FALSE(form->WizardSubWindow()->isVisible());
    EXPECT_FALSE(form->mnuWinWizard->isChecked());
}

TEST_F(MainWindowTest, SettingsOkAppliesUnitsCancelKeepsThem)
{
    QPoint placed;
    int width = 0;
    // Runs inside mnuSettings->trigger(), so the locals captured by reference are filled before
    // the checks after it read them. Position and width must be taken here, while the dialog is
    // open.
    onModal = [&](QDialog* dialog) {
        auto* settings = qobject_cast<frmSettings*>(dialog);
        ASSERT_NE(settings, nullptr);
        placed = settings->pos() - form->pos();
        width = settings->width();
        settings->optUnitInch->setChecked(true);
        settings->optToolInch->setChecked(true);
        settings->cmdOK->click();
    };
    form->mnuSettings->trigger();
    EXPECT_EQ(placed, QPoint(TwipsToPixels(100), TwipsToPixels(650)));
    EXPECT_EQ(width, form->TreeSubWindow()->width());
    EXPECT_EQ(gUnitIsInch, 1);
    EXPECT_EQ(gToolingIsInch, 1);
    // gPrevUnitIsInch holds the unit in force before the dialog opened: 0 after this first round.
    // After the second it is 1, although that round is cancelled.
    EXPECT_EQ(gPrevUnitIsInch, 0);
    EXPECT_TRUE(form->StatusPanelText(1).contains(QStringLiteral("INCH")));

    onModal = [](QDialog* dialog) {
        auto* settings = qobject_cast<frmSettings*>(dialog);
        settings->optUnitMM->setChecked(true);
        settings->optToolMM->setChecked(true);
        settings->cmdCancel->click();
    };
    form->mnuSettings->trigger();
    EXPECT_EQ(gUnitIsInch, 1);
    EXPECT_EQ(gToolingIsInch, 1);
    EXPECT_EQ(gPrevUnitIsInch, 1);
}

TEST_F(MainWindowTest, AboutShowsTheSplashWithItsOkButton)
{
    bool okVisible = false;
    QString version;
    onModal = [&](QDialog* dialog) {
        auto* splash = qobject_cast<frmSplash*>(dialog);
        ASSERT_NE(splash, nullptr);
        // Visibility can only be read while the splash is up; the click that follows closes it, as
        // the last check in the handler confirms.
        okVisible = splash->cmdOK->isVisible();
        version = splash->lblVersion->text();
        EXPECT_EQ(dialog->parentWidget(), form);
        splash->cmdOK->click();
        EXPECT_FALSE(splash->isVisible());
    };
    form->mnuHelpAbout->trigger();
    EXPECT_TRUE(okVisible);
    EXPECT_EQ(version, SplashVersionText());
    EXPECT_EQ(modals->shown(), QStringList{QStringLiteral("frmSplash")});
}

TEST_F(MainWindowTest, WhatsNewFromTheMenuShowsWhateverTheOption)
{
    // StartProgram stored the what's-new option as "False", so the window appears here by the menu
    // command alone. The exact list also shows that the start brought up no modal window.
    form->mnuWhatsnew->trigger();
    EXPECT_EQ(modals->shown(), QStringList{QStringLiteral("frmWhatsNew")});
}

TEST_F(MainWindowTest, PrintSummaryWritesTheOutlineOrReportsPrinterError)
{
    const QString pdf = programDir.filePath(QStringLiteral("outline.pdf"));
    // The provider takes the place of the print dialog and hands over a ready printer. Writing a
    // PDF file makes the result checkable without a real printer.
    SetOutlinePrinterProviderForTesting([pdf](QWidget*) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    form->mnuFilePrintSummary->trigger();
    EXPECT_TRUE(messages.messages().empty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the signature "%PDF", so this tells a written document from an empty
    // file.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    SetOutlinePrinterProviderForTesting([](QWidget*) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the output cannot be opened; this is how the test brings
        // about a printer error.
        printer->setOutputFileName(QStringLiteral("/no/such/folder/outline.pdf"));
        return printer;
    });
    form->mnuFilePrintSummary->trigger();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].prompt, QStringLiteral("Printer Error"));
    EXPECT_EQ(messages.messages()[0].buttons, vb::vbOKOnly);
    EXPECT_TRUE(messages.messages()[0].title.isEmpty());

    // A cancelled print dialog prints nothing and says nothing.
    messages.clear();
    // A null printer is how the provider reports that the user cancelled.
    SetOutlinePrinterProviderForTesting([](QWidget*) { return std::unique_ptr<QPrinter>(); });
    form->mnuFilePrintSummary->trigger();
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MainWindowTest, DocumentCommandsOpenTheirFilesAndReportWhatIsMissing)
{
    QTemporaryDir scripts;
    SetShellOpenerForTesting(MakeOpener(scripts, 0));
    // Only these three documents are copied into the scratch folder, so NPSC.mht further down is
    // truly missing.
    CopyFromProgram({QStringLiteral("UN_STANDARD.txt"), QStringLiteral("KZ-OkumaG71Cycle.pdf"),
                     QStringLiteral("Windows 7 \u2013 Region and language change.pdf")});

    form->mnuUNNumbers->trigger();
    form->mnuOkumaCNC->trigger();
    form->mnuWindows7->trigger();
    EXPECT_TRUE(messages.messages().empty());
    // Read without waiting and compared in order: each command must have let its opener finish
    // before the next one starts.
    EXPECT_EQ(Opened(scripts), (QStringList{programDir.filePath(QStringLiteral("UN_STANDARD.txt")),
                                            programDir.filePath(QStringLiteral("KZ-OkumaG71Cycle.pdf")),
                                            programDir.filePath(QStringLiteral("Windows 7 \u2013 Region and language change.pdf"))}));
    // Waiting is counted and changes the pointer; both must be back to rest once the commands are
    // done, or the window would look busy for good.
    EXPECT_EQ(DocumentWaitDepth(), 0);
    EXPECT_EQ(ScreenMousePointer(), MousePointer::Default);

    // The Mazak cycle does nothing at all in inch units.
    gUnitIsInch = 1;
    form->mnuISOG76CycleMazak->trigger();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(Opened(scripts).size(), 3);

    // Not shipped here: a message, no opener, and the window stays usable.
    form->mnuNPSC->trigger();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("not found")));
    EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("NPSC.mht")));
    EXPECT_EQ(Opened(scripts).size(), 3);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->mnuNPSC->isEnabled());
    EXPECT_EQ(ScreenMousePointer(), MousePointer::Default);

    // No viewer for the file's type, and no opener at all.
    messages.clear();
    // Exit code 3 from the opener is reported as a missing viewer. This script writes to the same
    // log, so the count of three no longer holds from here on.
    SetShellOpenerForTesting(MakeOpener(scripts, 3));
    form->mnuUNNumbers->trigger();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("No viewer")));
    messages.clear();
    // Here the opener cannot be started at all, so there is no exit code. The message names
    // xdg-open, not the path set by the test.
    SetShellOpenerForTesting(scripts.filePath(QStringLiteral("no-such-opener")));
    form->mnuUNNumbers->trigger();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("xdg-open")));
}

TEST_F(MainWindowTest, HelpTopicsOpensTheHelpDocumentOrSaysItIsMissing)
{
    QTemporaryDir scripts;
    SetShellOpenerForTesting(MakeOpener(scripts, 0));
    // The scratch folder has no KZgen.html yet, so this must end in a message even though a
    // working opener is set.
    form->mnuHelpContents->trigger();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("help document was not found")));

    messages.clear();
    CopyFromProgram({QStringLiteral("KZgen.html")});
    form->mnuHelpContents->trigger();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(Opened(scripts, 1), QStringList{programDir.filePath(QStringLiteral("KZgen.html"))});
}

// Help Topics reports a missing viewer or opener with the document commands' messages.
TEST_F(MainWindowTest, HelpTopicsSaysWhyTheHelpCouldNotBeShown)
{
    // Both documents are present, so each failure below can only come from the opener.
    CopyFromProgram({QStringLiteral("KZgen.html"), QStringLiteral("UN_STANDARD.txt")});
    QTemporaryDir scripts;
    // One row per way to fail: code 3 for no viewer, another nonzero code for a general failure,
    // and an opener that does not exist.
    const struct {
        QString opener;
        const char* message;
    } cases[] = {
        {MakeOpener(scripts, 3), "No viewer"},
        {MakeOpener(scripts, 4), "could not be opened"},
        {scripts.filePath(QStringLiteral("no-such-opener")), "xdg-open"},
    };
    for (const auto& c : cases) {
        messages.clear();
        SetShellOpenerForTesting(c.opener);
        form->mnuHelpContents->trigger();
        ASSERT_EQ(messages.messages().size(), 1u) << c.message;
        EXPECT_TRUE(messages.messages()[0].prompt.contains(QString::fromLatin1(c.message)))
            << messages.messages()[0].prompt.toStdString();
        EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("KZgen.html")));
        // Same wording as a document command in the same situation.
        messages.clear();
        form->mnuUNNumbers->trigger();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_TRUE(messages.messages()[0].prompt.contains(QString::fromLatin1(c.message)));
    }
}

TEST_F(MainWindowTest, GlobalSitesOpenExampleAddressesWithoutWaiting)
{
    QTemporaryDir scripts;
    SetShellOpenerForTesting(MakeOpener(scripts, 0));
    form->mnuGlobalSiteEntries[0]->trigger();
    form->mnuGlobalSiteEntries[2]->trigger();
    // These commands do not wait for the opener, so the test waits for both lines itself.
    QStringList opened = Opened(scripts, 2);
    // Two independent processes may write in either order. Sorting puts the address without the
    // slash first, since it is a prefix of the other.
    opened.sort();
    // Entries 1 and 3: the same home page, without and with the trailing slash.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0] + u'/', opened[1]);
    // The .example domain is reserved and leads to no real site, so following a link here reaches
    // nobody.
    for (const WebLink& link : GlobalSites())
        EXPECT_TRUE(QUrl(link.address).host().endsWith(QStringLiteral(".example"))) << link.address.toStdString();
    EXPECT_TRUE(DistributorsAddress().contains(QStringLiteral("/tellan/template/?pcatId=20&pageId=9")));
}
