// The report window: its answers to the wizard, its life cycle, printing, saving and the e-mail
// message.
#include "info/ShowModal.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "report/ReportFixture.h"
#include "support/EnvScope.h"
#include "support/FakeLanguageManager.h"

#include <QDate>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// Shows the report the way the wizard does and presses a button (nullptr: the close box).
int ShowAndPress(QPushButton* frmReport::*button)
{
    // The interceptor has to exist before the modal call below, because that call returns only
    // after the dialog has ended. The lambda is the one chance to act on the window while it is
    // open.
    ModalInterceptor modal([button](QDialog* dialog) {
        auto* form = qobject_cast<frmReport*>(dialog);
        // The member pointer picks the button on whichever form instance is showing, so one helper
        // serves them all. With a null button nothing is clicked and the window ends without an
        // answer of its own.
        if (form && button)
            (form->*button)->click();
    });
    // The result is the window's status: the tests below expect -1 for Back and 0 for Restart.
    return ShowReportModal(KZWizard()->gridPasses);
}

// Collects message boxes for the tests. Declare it ahead of the action to be watched; prompts()
// builds a fresh list at each call, so a list taken earlier does not grow with later messages.
struct MessageLog {
    MsgBoxRecorder recorder;
    QStringList prompts() const
    {
        QStringList list;
        for (const auto& m : recorder.messages())
            list << m.prompt;
        return list;
    }
};

} // namespace

TEST_F(ReportTest, BackAndRestartHideTheWindowAndTheCloseBoxUnloadsIt)
{
    FillSelection();
    // Back answers -1 and only hides the window. The instance stays loaded, and the next showing
    // uses it again.
    EXPECT_EQ(ShowAndPress(&frmReport::cmdBack), -1);
    ASSERT_TRUE(ReportFormLoaded());
    EXPECT_FALSE(ReportForm()->isVisible());

    EXPECT_EQ(ShowAndPress(&frmReport::cmdRestart), 0);
    EXPECT_TRUE(ReportFormLoaded());

    // A later showing keeps the last answer; closed with the close box the window is unloaded.
    EXPECT_EQ(ShowAndPress(nullptr), 0);
    // Unloading discards the instance together with its stored answer. That is why the next
    // showing starts from -1 again and not from the 0 that Restart left behind.
    EXPECT_FALSE(ReportFormLoaded());

    // Loaded again: back.
    EXPECT_EQ(ShowAndPress(nullptr), -1);
    EXPECT_FALSE(ReportFormLoaded());
}

TEST_F(ReportTest, EscapeDoesNotCloseTheWindow)
{
    FillSelection();
    int status = 99;
    bool stillOpen = false;
    ModalInterceptor modal([&](QDialog* dialog) {
        // QDialog by default treats Escape as a rejection and hides itself, so the form has to
        // stop the key from getting that far.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &esc);
        // sendEvent delivers the key before it returns, so the visibility read here already shows
        // the effect of Escape.
        stillOpen = dialog->isVisible();
        // The window is still open, so something must end the modal call. Restart does it, and the
        // status of 0 checked below comes from this click.
        qobject_cast<frmReport*>(dialog)->cmdRestart->click();
    });
    status = ShowReportModal(KZWizard()->gridPasses);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(status, 0);
}

TEST_F(ReportTest, EveryShowingRebuildsTheReportAndSetsTheFixedCaption)
{
    FillSelection();
    ShowAndPress(&frmReport::cmdBack);
    // The pointer stays usable across the second showing further down because Back hides the form
    // without unloading it.
    frmReport* form = ReportForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("View summary report [Tellan KZ Zadid Oderizoze]"));
    EXPECT_EQ(form->cmdPrint->text(), QStringLiteral("Print"));
    EXPECT_EQ(form->cmdSaveAs->text(), QStringLiteral("Save"));
    EXPECT_EQ(form->cmdBack->text(), QStringLiteral("Back"));
    EXPECT_EQ(form->cmdRestart->text(), QStringLiteral("Restart"));
    EXPECT_EQ(form->cmdSendEmail->text(), QStringLiteral("Email"));
    EXPECT_TRUE(form->cmdBack->isDefault());
    EXPECT_EQ(form->ReportPath(), SummaryPath());
    EXPECT_TRUE(form->WebBrowser1->toPlainText().contains(QStringLiteral("SER 2020 K16")));
    // Every picture of the page shows; the browser holds it smoothly scaled to the size it is
    // drawn at (scaled while drawing, the drawings' thin lines and labels break up).
    const std::vector<ShownPicture> pictures = PicturesOf(form->WebBrowser1->document());
    // Eight is two logos, two working method pictures, two spare part pictures and the holder and
    // insert drawings. A change to the sample selection that adds or drops a picture changes this
    // number.
    EXPECT_EQ(pictures.size(), 8u);
    for (const ShownPicture& picture : pictures) {
        // The name can be a whole base64 data URI, so the failure text is cut to 40 characters.
        ASSERT_FALSE(picture.image.isNull()) << picture.name.left(40).toStdString();
        // An empty drawn size means there is nothing to compare with; such a picture only has to
        // be loaded.
        if (!picture.shown.isEmpty()) {
            EXPECT_EQ(picture.image.size(), picture.shown.toSize())
                << picture.image.width() << "x" << picture.image.height() << " drawn at " << picture.shown.width() << "x"
                << picture.shown.height();
        }
    }

    gToolsData->SetHolder(QStringLiteral("SIR 0016 K11"));
    // Only the holder has changed and the form is the same one. The new name must reach both the
    // file and the browser, and the old name must be gone, so neither may be kept from the first
    // showing.
    ShowAndPress(&frmReport::cmdBack);
    EXPECT_TRUE(ReportBytes().contains("SIR 0016 K11"));
    EXPECT_TRUE(form->WebBrowser1->toPlainText().contains(QStringLiteral("SIR 0016 K11")));
    EXPECT_FALSE(form->WebBrowser1->toPlainText().contains(QStringLiteral("SER 2020 K16")));
}

TEST_F(ReportTest, ResizeKeepsTheBrowserAndButtonsInPlace)
{
    frmReport* form = ReportForm();
    // A fixed border: only the program sizes the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->minimumSize(), form->size());
    form->show();
    // setFixedSize moves the minimum and the maximum together, which is how a window with a fixed
    // border can still be given a new size by the program.
    form->setFixedSize(900, 600);
    // The expected places go through the same twip conversions as the layout, so rounding agrees.
    // With 15 twips to a pixel, 900 x 600 becomes 13500 x 9000; the browser gets 13400 x 7800
    // twips, about 893 x 520 pixels, and the row of controls starts at 8000 twips, 200 below it.
    const int w = PixelsToTwips(900), h = PixelsToTwips(600);
    EXPECT_EQ(form->WebBrowser1->geometry(), QRect(0, 0, TwipsToPixels(w - 100), TwipsToPixels(h - 1200)));
    // The casts give the list a single element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget* control : {static_cast<QWidget*>(form->cmdPrint), static_cast<QWidget*>(form->cmdBack),
                             static_cast<QWidget*>(form->cmdSendEmail), static_cast<QWidget*>(form->lblReportNote)}) {
        EXPECT_EQ(control->y(), TwipsToPixels(h - 1000)) << control->objectName().toStdString();
    }
    // The buttons keep to the right edge.
    EXPECT_EQ(form->cmdRestart->geometry().right() + 1, 900 - TwipsToPixels(120));
    // The form was shown without the modal call, so no answer hides it and the test does so
    // itself.
    form->hide();
}

TEST_F(ReportTest, WizardGoesBackOrRestartsOnTheWindowsAnswer)
{
    // With this hook, Next on the last step runs the real modal window, and the wizard acts on the
    // number it returns: -1 keeps it on step 8, 0 starts it over.
    WizardHooks().ShowReport = [](const FlexGrid* passes) { return ShowReportModal(passes); };
    FillSelection();

    wizard_->SSTab1->SetTab(8);
    // Asserted, since Next from another step would not open the report and the checks that follow
    // would mean nothing.
    ASSERT_EQ(Step(), 8);
    {
        // Each interceptor lives in its own block, so the first is gone before the second is set
        // up.
        ModalInterceptor modal([](QDialog* d) { qobject_cast<frmReport*>(d)->cmdBack->click(); });
        Next();
    }
    EXPECT_EQ(Step(), 8);
    // The status can be read after the showing because Back leaves the form loaded.
    EXPECT_EQ(ReportForm()->m_Status, -1);

    {
        ModalInterceptor modal([](QDialog* d) { qobject_cast<frmReport*>(d)->cmdRestart->click(); });
        Next();
    }
    EXPECT_EQ(Step(), 1);
    // Restart does more than change the step: the chosen holder is back to the undefined text.
    EXPECT_EQ(gToolsData->Holder().toString(), gTextUndefined);
}

TEST_F(ReportTest, SaveCopiesTheReportFile)
{
    FillSelection();
    // Showing the report writes the file that the save button copies, and leaves a loaded form
    // whose buttons can be clicked while it is hidden.
    ShowAndPress(&frmReport::cmdBack);
    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("my report.html"));
    // The provider stands in for the file dialog. It is kept outside the test and refers to local
    // variables, so it has to be reset before they go out of scope.
    SetReportSaveAsProviderForTesting([&](QWidget*) { return copy; });
    MessageLog log;
    ReportForm()->cmdSaveAs->click();
    EXPECT_EQ(ReadBytes(copy), ReportBytes());

    // Saved again over the copy; then cancelled: nothing happens.
    gToolsData->SetAnvil(QStringLiteral("AE 16 +0.5"));
    // The showing rewrites the report with the new anvil. The target now exists, and QFile::copy
    // does not overwrite an existing file, so saving has to deal with the old copy first.
    ShowAndPress(&frmReport::cmdBack);
    ReportForm()->cmdSaveAs->click();
    EXPECT_TRUE(ReadBytes(copy).contains("AE 16 +0.5"));
    // An empty path is how the provider reports a cancelled dialog.
    SetReportSaveAsProviderForTesting([](QWidget*) { return QString(); });
    ReportForm()->cmdSaveAs->click();
    // Onto the report file itself: the file stays whole.
    SetReportSaveAsProviderForTesting([this](QWidget*) { return SummaryPath(); });
    // Source and target are the same file here. Removing the target before copying would destroy
    // the report, so the end of the document is checked to prove it is still complete.
    ReportForm()->cmdSaveAs->click();
    EXPECT_TRUE(ReportBytes().endsWith("</HTML>\r\n"));
    // Covers the four saves so far: new file, overwritten copy, cancelled dialog and the report
    // onto itself. None of them may show a message.
    EXPECT_TRUE(log.prompts().isEmpty()) << log.prompts().join(QStringLiteral("; ")).toStdString();

    // A folder that does not exist: a critical message with the product name.
    SetReportSaveAsProviderForTesting([&](QWidget*) { return target.filePath(QStringLiteral("none/x.html")); });
    ReportForm()->cmdSaveAs->click();
    // Reset ahead of the ASSERT, which leaves the test at once when it fails and would otherwise
    // leave the provider in place for later tests.
    SetReportSaveAsProviderForTesting(nullptr);
    ASSERT_EQ(log.recorder.messages().size(), 1u);
    // The pack's text with the name and the system's reason.
    const QString prompt = log.recorder.messages()[0].prompt;
    // The pack's text has placeholders, so only the part before its first percent sign is fixed. A
    // text such as "Cannot write %1" would be compared as "Cannot write ".
    EXPECT_TRUE(prompt.startsWith(GetLangText(3403).section(QLatin1Char('%'), 0, 0))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QDir::toNativeSeparators(target.filePath(QStringLiteral("none/x.html")))));
    EXPECT_TRUE(prompt.contains(QStringLiteral("No such file"))) << prompt.toStdString();
    EXPECT_EQ(log.recorder.messages()[0].buttons, vb::vbCritical);
    EXPECT_EQ(log.recorder.messages()[0].title, kProductName);
}

TEST_F(ReportTest, PrintsThePageToAPdfFile)
{
    FillSelection();
    ShowAndPress(&frmReport::cmdBack);
    QTemporaryDir target;
    const QString pdf = target.filePath(QStringLiteral("report.pdf"));
    // Stands in for the print dialog and hands the printer over to the caller. Printing to a PDF
    // file gives a result that can be read back.
    SetReportPrinterProviderForTesting([&](QWidget*) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    MessageLog log;
    ReportForm()->cmdPrint->click();
    // A PDF file is complete only when painting has ended, so reading it right after the click
    // also demands that the printing is finished by then.
    const QByteArray bytes = ReadBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(16).toStdString();
    // The signature alone would pass for an almost empty file; the size asks for real page
    // content.
    EXPECT_GT(bytes.size(), 2000);
    EXPECT_TRUE(log.prompts().isEmpty());

    // Cancelled dialog: nothing, no message.
    SetReportPrinterProviderForTesting([](QWidget*) { return std::unique_ptr<QPrinter>(); });
    // A null printer means the dialog was cancelled. That is a normal outcome, unlike a printer
    // that fails to start.
    ReportForm()->cmdPrint->click();
    EXPECT_TRUE(log.prompts().isEmpty());

    // An output that cannot be written: a critical message.
    const QString bad = target.filePath(QStringLiteral("none/report.pdf"));
    SetReportPrinterProviderForTesting([&](QWidget*) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(bad);
        return printer;
    });
    ReportForm()->cmdPrint->click();
    SetReportPrinterProviderForTesting(nullptr);
    // The log has been running since before the first print, so a count of one also shows that the
    // good and the cancelled print added nothing.
    ASSERT_EQ(log.recorder.messages().size(), 1u);
    EXPECT_EQ(log.recorder.messages()[0].buttons, vb::vbCritical);
    EXPECT_EQ(log.recorder.messages()[0].title, kProductName);
}

TEST_F(ReportTest, MailSubjectCarriesTheShortDate)
{
    // Date and locale are passed in, so the result does not depend on the day or the machine.
    EXPECT_EQ(ReportMailSubject(QDate(2026, 12, 16), QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("Thread Turning Summary Report 16/12/2026"));
    // Compared only up to the month, because the German short date may carry two or four digits
    // for the year depending on the locale data.
    EXPECT_TRUE(ReportMailSubject(QDate(2026, 12, 16), QLocale(QLocale::German, QLocale::Germany))
                    .startsWith(QStringLiteral("Thread Turning Summary Report 16.12.")));
}

// The subject of a message head: folded lines joined, encoded words decoded.
static QString DecodedSubject(const QByteArray& head)
{
    const int at = head.indexOf("\r\nSubject: ");
    if (at < 0)
        return QStringLiteral("<no subject>");
    // 11 is the length of the searched text: CR LF and the nine characters of the field name with
    // its colon and space.
    QByteArray value = head.mid(at + 11);
    int end = 0;
    // A line break followed by a space is a folded line, so the search steps over it and goes on.
    // The first break without a space after it ends the value.
    while ((end = value.indexOf("\r\n", end)) >= 0 && end + 2 < value.size() && value.at(end + 2) == ' ')
        end += 2;
    value = value.left(end);
    // A subject of plain ASCII is sent as it stands and needs no decoding.
    if (!value.startsWith("=?UTF-8?B?"))
        return QString::fromLatin1(value);
    QByteArray utf8;
    for (QByteArray word : value.split('\n')) {
        // Splitting at LF leaves a CR at the end of a word and the folding space at its start;
        // trimming removes both.
        word = word.trimmed();
        EXPECT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.toStdString();
        // 75 characters is the limit that RFC 2047 sets for one encoded word, which is why long
        // subjects are spread over several.
        EXPECT_LE(word.size(), 75);
        // The prefix has 10 characters and the closing mark 2, hence size minus 12. A word of 16
        // characters carrying w6k= gives mid(10, 4), which decodes to the two UTF-8 bytes of an
        // accented e.
        utf8 += QByteArray::fromBase64(word.mid(10, word.size() - 12));
    }
    return QString::fromUtf8(utf8);
}

TEST_F(ReportTest, MailMessageIsWellFormed)
{
    // Plain ASCII, one accented letter, and a date with CJK characters and a four-byte symbol. The
    // literals are broken before digits because a hex escape takes in every hex digit that
    // follows: \x8c directly before 8 would be read as one number.
    const QString subjects[] = {
        QStringLiteral("Thread Turning Summary Report 16/12/2026"),
        QString::fromUtf8("Thread Turning Summary Report 16.12.2026 \xc3\xa9"),
        QString::fromUtf8("Thread Turning Summary Report \xe4\xbb\xa4\xe5\x92\x8c" "8\xe5\xb9\xb4" "12\xe6\x9c\x88" "16\xe6\x97\xa5 \xf0\x9f\x94\xa9"),
    };
    // The dash needs UTF-8, and 300 more characters make 400 in base64, so the body cannot fit on
    // a single line.
    const QString body = QString::fromUtf8("<TABLE><TR><TD>M20x2.5 \xe2\x80\x93 ISO</TD></TR></TABLE>") + QString(300, QLatin1Char('x'));
    for (const QString& subject : subjects) {
        const QByteArray mail = BuildReportMail(subject, body);
        // The first empty line parts the head from the body. Each header is searched for with its
        // line end, so the CR LF of the last one is kept in the head.
        const int split = mail.indexOf("\r\n\r\n");
        ASSERT_GT(split, 0);
        const QByteArray head = mail.left(split + 2);
        EXPECT_TRUE(head.startsWith("MIME-Version: 1.0\r\n"));
        EXPECT_EQ(DecodedSubject(head), subject);
        EXPECT_TRUE(head.contains("Content-Type: text/html; charset=UTF-8\r\n"));
        EXPECT_TRUE(head.contains("Content-Transfer-Encoding: base64\r\n"));
        // Mail programs that know this header open the file as a draft to be sent, not as a
        // received message.
        EXPECT_TRUE(head.contains("X-Unsent: 1\r\n"));
        EXPECT_TRUE(head.contains("\r\nDate: "));
        // Lines end in CR LF and stay within the mail line limit; the body decodes to the HTML.
        const QList<QByteArray> lines = mail.split('\n');
        // The piece after the last LF is left out, as it has no line end to check. The size still
        // counts the CR, so a line holds 77 characters at most.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].endsWith('\r'));
            EXPECT_LE(lines[i].size(), 78) << lines[i].toStdString();
        }
        QByteArray encoded = mail.mid(split + 4);
        // The line breaks belong to the transport and are taken out before decoding.
        encoded.replace("\r\n", "");
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(encoded)), QStringLiteral("<HTML><BODY>") + body + QStringLiteral("</BODY></HTML>"));
    }
}

TEST_F(ReportTest, EmailWritesTheMessageAndOpensIt)
{
    FillSelection();
    QTemporaryDir cache;
    // Set before the message is written, since its path lies below the cache folder. This keeps
    // the test out of the user's own cache.
    EnvScope xdgCache("XDG_CACHE_HOME", cache.path().toUtf8().constData());
    ShowAndPress(&frmReport::cmdBack);
    MessageLog log;

    // The command true accepts any arguments and exits with 0, so it plays a mail program that
    // opened the file.
    SetShellOpenerForTesting(QStringLiteral("true"));
    ReportForm()->cmdSendEmail->click();
    EXPECT_TRUE(log.prompts().isEmpty());
    const QString path = ReportMailPath();
    EXPECT_TRUE(path.startsWith(cache.path()));
    const QByteArray mail = ReadBytes(path);
    ASSERT_FALSE(mail.isEmpty());
    EXPECT_TRUE(mail.contains("Subject: " + ReportMailSubject(QDate::currentDate(), QLocale::system()).toUtf8() + "\r\n"));
    // The report has pictures, so the message is made of related parts, where the body without
    // pictures in the test above is sent as plain text/html.
    EXPECT_TRUE(mail.contains("Content-Type: multipart/related;"));

    // No handler, or a handler that fails: the message, nothing else.
    for (const char* opener : {"false", "/nonexistent/kz-opener"}) {
        // Cleared in each round, so the count of one and index 0 belong to the current opener. The
        // command false starts and exits with an error; the other path cannot be started at all.
        log.recorder.clear();
        SetShellOpenerForTesting(QString::fromLatin1(opener));
        ReportForm()->cmdSendEmail->click();
        ASSERT_EQ(log.recorder.messages().size(), 1u) << opener;
        EXPECT_EQ(log.recorder.messages()[0].prompt, QStringLiteral("Problem to open Email client program"));
        EXPECT_EQ(log.recorder.messages()[0].buttons, vb::vbOKOnly);
        EXPECT_TRUE(log.recorder.messages()[0].title.isEmpty());
    }
    SetShellOpenerForTesting(QString());
    // The buttons were clicked on the window that Back had hidden; sending must not bring it up.
    EXPECT_TRUE(ReportForm()->isHidden());
}

TEST_F(ReportTest, EnterPressesTheFocusedButtonElseBack)
{
    FillSelection();
    int printed = 0;
    // Counts the requests for a printer, which shows whether the print button was pressed without
    // printing anything.
    SetReportPrinterProviderForTesting([&](QWidget*) {
        ++printed;
        return std::unique_ptr<QPrinter>(); // the print dialog cancelled
    });
    // One row per focused control, with the result expected from Enter. The browser does not use
    // the key, so the default button Back answers -1 and hides the window. Print asks for a
    // printer and stays open with the status unchanged. Restart hides it with 0.
    struct Case {
        const char* what;
        QWidget* (*focus)(frmReport*);
        int status;
        bool visible;
        int printed;
    } cases[] = {
        {"browser", [](frmReport* f) -> QWidget* { return f->WebBrowser1; }, -1, false, 0},
        {"Print", [](frmReport* f) -> QWidget* { return f->cmdPrint; }, 0, true, 1},
        {"Restart", [](frmReport* f) -> QWidget* { return f->cmdRestart; }, 0, false, 0},
    };
    for (const Case& c : cases) {
        printed = 0;
        bool visible = false;
        // 99 is not an answer of the window, so a callback that did not run is noticed.
        int status = 99;
        ModalInterceptor modal([&](QDialog* dialog) {
            auto* form = qobject_cast<frmReport*>(dialog);
            // A newly loaded form already holds -1. Starting from 0 makes sure that a -1 read
            // below was put there by Back.
            form->m_Status = 0;
            QWidget* target = c.focus(form);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            // Both values are taken before the Restart click below, which changes them.
            visible = form->isVisible();
            status = form->m_Status;
            // Needed for the Print row, where the window is still open and the modal call would
            // not return.
            form->cmdRestart->click();
        });
        ShowReportModal(KZWizard()->gridPasses);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(visible, c.visible) << c.what;
        EXPECT_EQ(printed, c.printed) << c.what;
    }
    // The provider refers to the local counter, so it must be dropped before the test ends.
    SetReportPrinterProviderForTesting(nullptr);
}

TEST_F(ReportTest, LoadingCoversTheMainWindowOnceAndFixesTheSize)
{
    FillSelection();
    auto main = std::make_unique<QWidget>();
    main->move(40, 30);
    main->resize(1000, 700);
    // The owner must be set before the form is loaded, because position and size are copied at
    // loading.
    SetReportOwner(main.get());

    EXPECT_EQ(ShowAndPress(&frmReport::cmdBack), -1);
    frmReport* form = ReportForm();
    EXPECT_EQ(form->size(), main->size());
    EXPECT_EQ(form->pos(), main->pos());
    EXPECT_EQ(form->minimumSize(), form->maximumSize());

    // Shown again without loading: the main window's new size is not copied.
    main->resize(800, 600);
    ShowAndPress(&frmReport::cmdBack);
    // The form was only hidden in between, so it keeps the 1000 x 700 of its first loading
    // although the main window is now 800 x 600.
    EXPECT_EQ(ReportForm()->size(), QSize(1000, 700));

    // Loaded again after the close box: copied again.
    ShowAndPress(nullptr);
    ShowAndPress(&frmReport::cmdBack);
    EXPECT_EQ(ReportForm()->size(), QSize(800, 600));

    // The owner is handed over as a raw pointer. Form and pointer are both cleared while the main
    // window still exists; it is destroyed at the end of this test.
    UnloadReportForm();
    SetReportOwner(nullptr);
}

TEST_F(ReportTest, CaptionsComeFromTheLanguageButTheWindowTitleStaysEnglish)
{
    FillSelection();
    ScopedLanguageManager language;
    // The prefix marks each text that came through the language manager, so a caption fixed in the
    // code stands out by lacking it.
    language.manager.prefix = QStringLiteral("DE:");
    language.manager.local = true;

    // The form takes its captions while loading, so the manager has to be in place first.
    frmReport* form = ReportForm();
    // Right after loading the title is still the translated text; the showing further down
    // replaces it with the fixed English one.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("DE:") + language.manager.english.value(1133));
    const struct {
        QWidget* control;
        QString text;
        int id;
    } captions[] = {
        {form->cmdPrint, form->cmdPrint->text(), 1078},     {form->cmdBack, form->cmdBack->text(), 1017},
        {form->cmdSaveAs, form->cmdSaveAs->text(), 1084},   {form->cmdRestart, form->cmdRestart->text(), 1082},
        {form->lblReportNote, form->lblReportNote->text(), 1067},
    };
    for (const auto& c : captions)
        EXPECT_EQ(c.text, QStringLiteral("DE:") + language.manager.english.value(c.id)) << c.control->objectName().toStdString();
    // No prefix: this caption does not go through the language manager.
    EXPECT_EQ(form->cmdSendEmail->text(), QStringLiteral("Email"));

    ShowAndPress(&frmReport::cmdBack);
    EXPECT_EQ(ReportForm()->windowTitle(), QStringLiteral("View summary report [Tellan KZ Zadid Oderizoze]"));
}
