/*
 * Shows the summary report in a modal window over the main window and lets the user print, save or
 * mail it. ShowReportModal reuses or creates the single form, gives it the grid and shows it;
 * showing it writes the report file, reads it back into m_PageHtml and fills the browser. Printing
 * uses the browser's document, saving copies the file, and mailing wraps m_PageHtml in a message.
 * Back and Restart hide the form and leave their answer in m_Status, while closing the window
 * marks the form for deletion. SetReportOwner has to run before the form is created, which takes
 * its parent and size from the owner.
 */
#include "report/frmReport.h"

#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "info/ShowModal.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "report/modHTML.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// The size used when there is no main window to cover: 11970 by 7665 twips is 798 by 511 pixels.
constexpr int kWidthTwips = 11970;
constexpr int kHeightTwips = 7665;

const QString kCaption = QStringLiteral("View summary report [Tellan KZ Zadid Oderizoze]");
const QString kMailProblem = QStringLiteral("Problem to open Email client program");

QPointer<QWidget>& reportOwner()
{
    // A QPointer turns null when the main window is destroyed, so a late lookup finds no owner
    // instead of a dangling one.
    static QPointer<QWidget> owner;
    return owner;
}

QPointer<frmReport>& reportForm()
{
    // The owner is the form's parent and may delete it; the QPointer then reads null and
    // ReportForm creates a new one.
    static QPointer<frmReport> form;
    return form;
}

ReportPrinterProvider& printerProvider()
{
    static ReportPrinterProvider provider;
    return provider;
}

ReportSaveAsProvider& saveAsProvider()
{
    static ReportSaveAsProvider provider;
    return provider;
}

// Why a file could not be written there: the folder that could not be made, else the system's
// answer to opening the file.
QString WriteFailureReason(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds for a folder that already exists, so this message appears only when the
    // folder really cannot be made.
    if (!QDir().mkpath(folder))
        return GetLangTextOr(3406, "the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder));
    QFile file(path);
    // ReadWrite creates a missing file but does not truncate an existing one, so asking for the
    // reason destroys no content.
    if (!file.open(QIODevice::ReadWrite))
        return file.errorString();
    // The file opens now, so the system has no error left to report for the earlier failure; a
    // general input/output error stands in for it.
    return QString::fromLocal8Bit(std::strerror(EIO));
}

std::unique_ptr<QPrinter> AskForPrinter(QWidget* owner)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

QString AskForSaveName(QWidget* owner)
{
    return QFileDialog::getSaveFileName(owner, GetLangText(1084), DefaultReportSaveName(),
                                        GetLangTextOr(3404, "Web page, HTML only (*.html *.htm)"));
}

bool SameFile(const QString& a, const QString& b)
{
    std::error_code ec;
    const std::filesystem::path pa(a.toStdU16String());
    const std::filesystem::path pb(b.toStdU16String());
    // Compares the files, not the spelling of the paths, so a link or a relative path to the same
    // file matches. A missing target or a failed lookup counts as different.
    return std::filesystem::exists(pb, ec) && std::filesystem::equivalent(pa, pb, ec);
}

// The text as it stands when plain ASCII, else RFC 2047 encoded words of at most 75 characters
// on folded lines.
QByteArray HeaderText(const QString& text)
{
    bool ascii = true;
    for (QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size();) {
        // Whole characters only: a surrogate pair stays together.
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        // 39 bytes become 52 base64 characters, and the 12 characters around them make a word of
        // 64; after "Subject: " the first line has 73. As 39 is a multiple of 3, a full chunk
        // needs no padding. One character takes at most 4 bytes, so the chunk stored here is never
        // empty.
        if (chunk.size() + bytes.size() > 39) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
        i += n;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray& word : words) {
        // Readers drop the white space between neighbouring encoded words, so the folding adds no
        // blank to the decoded subject.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return out;
}

// The page's browser. Pictures are drawn at the size the page gives them; the browser would
// scale them by dropping pixel rows, which breaks the drawings' thin lines and labels, so it is
// handed each picture smoothly scaled to that size. Printing lays out its own copy of the page,
// which loads the pictures at their full resolution.
class ReportBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource)
            return resource;
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = resource.value<QPixmap>().toImage();
        // A picture that the base class did not deliver as an image or pixmap may still be
        // embedded in its own name as a data: URI.
        if (image.isNull())
            image = DataUriImage(name);
        const QSize shown = ShownSize(name);
        // Without a decoded picture or a size on the page, the base class's answer goes back
        // unchanged.
        if (image.isNull() || shown.isEmpty())
            return resource;
        // On a screen with ratio 2, a picture shown at 300 by 200 is scaled to 600 by 400 device
        // pixels. Setting the ratio on the result makes it count as 300 by 200 again in the
        // layout.
        const qreal ratio = devicePixelRatioF();
        QImage scaled = image.scaled(shown * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        return scaled;
    }

private:
    static QImage DataUriImage(const QUrl& name)
    {
        if (name.scheme() != QLatin1String("data"))
            return QImage();
        const QString text = name.toString();
        const int comma = text.indexOf(QLatin1Char(','));
        // In "data:image/png;base64,..." the part before the first comma has to end in ";base64";
        // data in another encoding gives a null image.
        if (comma < 0 || !text.left(comma).endsWith(QLatin1String(";base64")))
            return QImage();
        return QImage::fromData(QByteArray::fromBase64(QStringView(text).mid(comma + 1).toLatin1()));
    }

    // The size the page draws the picture at (empty when the page gives none).
    QSize ShownSize(const QUrl& name) const
    {
        // Pictures are fragments with an image format inside the text blocks, so the whole
        // document is walked; the first fragment with this name decides the size.
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                const QTextImageFormat image = format.toImageFormat();
                // A missing width or height reads as 0, which makes the size empty, and
                // loadResource then leaves the picture unscaled.
                if (QUrl(image.name()) == name)
                    return QSize(qRound(image.width()), qRound(image.height()));
            }
        }
        return QSize();
    }
};

// Takes the place and size in twips. The values hold until ArrangeReportControls, run at the end
// of Form_Load, lays out the row anew.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Enter presses the focused button; elsewhere it presses the default button (Back).
    button->setAutoDefault(true);
    button->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return button;
}

} // namespace

// ---------------------------------------------------------------------------------------------

frmReport::frmReport(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmReport"));
    resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

    WebBrowser1 = new ReportBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // A click on a link must not replace the report in the browser with another page.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(9495), TwipsToPixels(6855));

    lblReportNote = new QLabel(QStringLiteral("Note: To E-mail this report - Save as Web archive (*.mht) and send it."), this);
    lblReportNote->setObjectName(QStringLiteral("lblReportNote"));
    lblReportNote->setWordWrap(true);
    lblReportNote->setTextFormat(Qt::PlainText);
    QFont noteFont(QStringLiteral("Arial"));
    noteFont.setPointSizeF(8.25);
    noteFont.setBold(true);
    lblReportNote->setFont(noteFont);
    lblReportNote->setStyleSheet(QStringLiteral("color: blue;"));
    lblReportNote->setGeometry(TwipsToPixels(120), TwipsToPixels(7005), TwipsToPixels(5295), TwipsToPixels(495));

    cmdSendEmail = MakeButton(this, "cmdSendEmail", QStringLiteral("Email"), 5520, 7200, 1215, 375);
    cmdSendEmail->setToolTip(QStringLiteral("Send summary by email"));
    cmdPrint = MakeButton(this, "cmdPrint", QStringLiteral("Print"), 6840, 7200, 1215, 375);
    cmdSaveAs = MakeButton(this, "cmdSaveAs", QStringLiteral("Save"), 8040, 7200, 1215, 375);
    cmdBack = MakeButton(this, "cmdBack", QStringLiteral("Back"), 9240, 7200, 1215, 375);
    cmdBack->setDefault(true);
    cmdRestart = MakeButton(this, "cmdRestart", QStringLiteral("Restart"), 10440, 7200, 1335, 375);

    connect(cmdBack, &QPushButton::clicked, this, &frmReport::cmdBack_Click);
    connect(cmdRestart, &QPushButton::clicked, this, &frmReport::cmdRestart_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReport::cmdPrint_Click);
    connect(cmdSaveAs, &QPushButton::clicked, this, &frmReport::cmdSaveAs_Click);
    connect(cmdSendEmail, &QPushButton::clicked, this, &frmReport::cmdSendEmail_Click);

    // Has to come last: it sets fonts and texts on the controls and arranges them, so all of them
    // must exist.
    Form_Load();
}

void frmReport::Form_Load()
{
    m_Status = -1;
    // The report covers the main window.
    if (QWidget* main = reportOwner()) {
        // resize sets the size inside the window frame while move places the frame itself, hence
        // the client size but the frame's corner. Taking the frame for both would make the report
        // larger than the main window.
        const QRect frame = main->frameGeometry();
        const QRect client = main->geometry();
        resize(client.size());
        move(frame.topLeft());
    }
    // Fixed single border: the user cannot resize the window.
    setFixedSize(size());
    // A failure to set the fonts must not keep the report from opening; the controls then keep
    // what fonts they have.
    try {
        SetFormFonts(this);
    } catch (...) {
    }
    lblReportNote->setText(GetLangText(1067));
    cmdPrint->setText(GetLangText(1078));
    cmdBack->setText(GetLangText(1017));
    cmdSaveAs->setText(GetLangText(1084));
    cmdRestart->setText(GetLangText(1082));
    setWindowTitle(GetLangText(1133));
    // Runs after the texts and fonts are set, because the button widths and the note's height are
    // measured from them.
    ArrangeReportControls();
}

void frmReport::Form_Activate()
{
    ShowReport();
    // Replaces the translated title that Form_Load set, so the fixed caption is what a shown
    // report carries.
    setWindowTitle(kCaption);
    if (QWidget* main = reportOwner())
        setWindowIcon(main->windowIcon());
}

void frmReport::ShowReport()
{
    m_ReportPath = ReportFilePath();
    // The result is not checked here: if the folder is missing, writing the report fails and
    // WriteFailureReason tries the folder again to name the cause.
    QDir().mkpath(QFileInfo(m_ReportPath).absolutePath());
    if (!CreateSummaryReport(m_ReportPath, m_PassesGrid)) {
        // Drops the page of an earlier showing, so that neither the browser nor a mail presents it
        // as the current report.
        m_PageHtml.clear();
        WebBrowser1->clear();
        MsgBox(GetLangTextOr(3400, "The summary report could not be written to\r\n%1\r\n(%2).")
                   .arg(QDir::toNativeSeparators(m_ReportPath), WriteFailureReason(m_ReportPath)),
               vb::vbCritical, kProductName);
        return;
    }
    m_PageHtml = ReadSummaryReport(m_ReportPath);
    // Relative names in the page resolve against the report's folder. The closing slash is needed,
    // since resolving would otherwise cut off the last folder name.
    WebBrowser1->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(m_ReportPath).absolutePath() + QLatin1Char('/')));
    WebBrowser1->setHtml(m_PageHtml);
}

void frmReport::ArrangeReportControls()
{
    // The margins below are in twips, so the pixel size is converted first. At 798 by 511 pixels
    // the browser becomes 791 by 431, and the row of buttons starts at 444, 13 pixels below it.
    const int widthTwips = PixelsToTwips(width());
    const int heightTwips = PixelsToTwips(height());
    WebBrowser1->setGeometry(0, 0, TwipsToPixels(widthTwips - 100), TwipsToPixels(heightTwips - 200 - 1000));
    const int top = TwipsToPixels(heightTwips - 1000);
    // One row of buttons of one height along the right edge, each as wide as its text needs (the
    // translations are longer than the English); the note takes the rest of the row and as many
    // lines as its text needs.
    const int gap = TwipsToPixels(60);
    const int buttonHeight = TwipsToPixels(375);
    int right = width() - TwipsToPixels(120);
    // Goes from right to left, starting at the edge. In a window 798 pixels wide, Restart ends at
    // 790 and, at its design width of 89, starts at 701; after the gap of 4, Back ends at 697.
    for (QPushButton* button : {cmdRestart, cmdBack, cmdSaveAs, cmdPrint, cmdSendEmail}) {
        const int designWidth = TwipsToPixels(button == cmdRestart ? 1335 : 1215);
        const int w = std::max(designWidth, button->sizeHint().width());
        button->setGeometry(right - w, top, w, buttonHeight);
        right -= w + gap;
    }
    const int noteLeft = TwipsToPixels(120);
    // Long translations can use up the row, which would make the rest negative; the note then gets
    // width 0.
    const int noteWidth = std::max(0, right - noteLeft);
    const int noteHeight = std::max(TwipsToPixels(495), lblReportNote->heightForWidth(noteWidth));
    lblReportNote->setGeometry(noteLeft, top, noteWidth, noteHeight);
}

void frmReport::cmdBack_Click()
{
    // Hiding keeps the form loaded for the next showing; ShowReportModal reads the status after
    // the modal run.
    m_Status = -1;
    hide();
}

void frmReport::cmdRestart_Click()
{
    // 0 asks the caller for a restart, where Back answers -1.
    m_Status = 0;
    hide();
}

void frmReport::cmdPrint_Click()
{
    std::unique_ptr<QPrinter> printer = printerProvider() ? printerProvider()(this) : AskForPrinter(this);
    if (!printer)
        return; // the print dialog was cancelled
    if (!printer->isValid()) {
        MsgBox(GetLangTextOr(3401, "The printer is not available."), vb::vbCritical | vb::vbOKOnly, kProductName);
        return;
    }
    WebBrowser1->document()->print(printer.get());
    // A print engine that could not start leaves no error state behind; a file that was not
    // written shows it.
    const bool noFile = !printer->outputFileName().isEmpty() && !QFileInfo::exists(printer->outputFileName());
    // When printing to paper the output file name is empty, so the printer's state alone decides.
    if (printer->printerState() == QPrinter::Error || noFile)
        MsgBox(GetLangTextOr(3402, "The report could not be printed."), vb::vbCritical | vb::vbOKOnly, kProductName);
}

void frmReport::cmdSaveAs_Click()
{
    const QString target = saveAsProvider() ? saveAsProvider()(this) : AskForSaveName(this);
    if (target.isEmpty())
        return; // the save dialog was cancelled
    // Copying a file onto itself is an error for copy_file, yet the report already is where the
    // user wants it, so there is nothing to do.
    if (SameFile(m_ReportPath, target))
        return;
    std::error_code ec;
    // Copies the file written at the last showing, not the browser's content. The overload with an
    // error code reports failures without throwing.
    const bool copied = std::filesystem::copy_file(std::filesystem::path(m_ReportPath.toStdU16String()),
                                                   std::filesystem::path(target.toStdU16String()),
                                                   std::filesystem::copy_options::overwrite_existing, ec);
    if (!copied || ec) {
        MsgBox(GetLangTextOr(3403, "The report could not be saved as\r\n%1\r\n(%2).")
                   .arg(QDir::toNativeSeparators(target), QString::fromStdString(ec.message())),
               vb::vbCritical | vb::vbOKOnly, kProductName);
    }
}

void frmReport::cmdSendEmail_Click()
{
    const QString subject = ReportMailSubject(QDate::currentDate(), QLocale::system());
    const QString path = ReportMailPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray mail = BuildReportMail(subject, ReportBodyHtml(m_PageHtml));
    // QSaveFile writes to a temporary file and puts it in place on commit, so the mail program
    // never gets half a message. A failed open or short write skips the commit and leaves an
    // earlier message as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(mail) != mail.size() || !file.commit()) {
        MsgBox(kMailProblem, vb::vbOKOnly);
        return;
    }
    // The desktop's handler opens the message; the command waits for the opener to end.
    const ShellResult result = ShellOpenAndWait(path);
    if (!result.started || result.exitCode != 0)
        MsgBox(kMailProblem, vb::vbOKOnly);
}

void frmReport::reject()
{
    // Closing the window by its frame ends here, whereas Back and Restart merely hide it. The mark
    // tells ShowReportModal to delete the form, so the next call builds a new one.
    m_Unloaded = true;
    QDialog::reject();
}

void frmReport::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; they leave the report as it is.
    QDialog::showEvent(event);
    // Every showing after a hide, not every activation (message boxes and dialogs would rewrite
    // the report each time).
    if (!event->spontaneous())
        Form_Activate();
}

void frmReport::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ArrangeReportControls();
}

void frmReport::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject, which would close the report and mark it as
    // unloaded.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

void SetReportOwner(QWidget* mainWindow)
{
    // A form that already exists keeps its parent and size; the new owner counts for the next one
    // created.
    reportOwner() = mainWindow;
}

frmReport* ReportForm()
{
    if (!reportForm())
        reportForm() = new frmReport(reportOwner());
    return reportForm();
}

bool ReportFormLoaded()
{
    return !reportForm().isNull();
}

void UnloadReportForm()
{
    delete reportForm().data();
    reportForm() = nullptr;
}

void frmReport::SetPassesGrid(const FlexGrid* grid)
{
    // The grid has to stay alive while the report is shown, because ShowReport hands it on when
    // the window appears, not now.
    m_PassesGrid = grid;
}

int ShowReportModal(const FlexGrid* passesGrid)
{
    frmReport* form = ReportForm();
    form->SetPassesGrid(passesGrid);
    form->setWindowModality(Qt::ApplicationModal);
    ShowModal(form);
    // The form may have been deleted during the modal run, for example together with its owner, so
    // it is looked up again instead of using the local pointer. The status is read before the
    // unloading below destroys it.
    const int status = reportForm() ? reportForm()->m_Status : -1;
    if (reportForm() && reportForm()->Unloaded())
        UnloadReportForm();
    return status;
}

QString ReportMailSubject(const QDate& date, const QLocale& locale)
{
    // A locale's short date may hold characters outside ASCII; HeaderText encodes the subject in
    // that case.
    return QStringLiteral("Thread Turning Summary Report ") + locale.toString(date, QLocale::ShortFormat);
}

namespace {

void AppendBase64Lines(QByteArray& out, const QByteArray& data)
{
    // Lines of 76 characters: the one-line report is far longer than a mail line may be.
    const QByteArray encoded = data.toBase64();
    // 76 characters carry 57 bytes. For 100 bytes the encoding has 136 characters, giving one line
    // of 76 and one of 60; empty data adds no line.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
}

struct MailPicture {
    // Kept without angle brackets: the Content-ID header adds them, while the markup refers to the
    // bare name after "cid:".
    QByteArray contentId;
    QByteArray mimeType;
    QByteArray data;
};

// The pictures the markup carries inline become parts of the message: mail programs do not show
// data: URIs, but they show parts the markup names by Content-ID. The same picture is one part.
QString MovePicturesToParts(const QString& html, std::vector<MailPicture>& pictures)
{
    // The data part stops at the first character outside the base64 alphabet, such as the quote
    // that closes the attribute.
    static const QRegularExpression dataUri(QStringLiteral("data:(image/[A-Za-z0-9.+-]+);base64,([A-Za-z0-9+/=]+)"));
    QHash<QString, QByteArray> idOfUri;
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = dataUri.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QByteArray& id = idOfUri[m.captured(0)];
        if (id.isEmpty()) {
            id = "picture" + QByteArray::number(static_cast<qsizetype>(pictures.size()) + 1) + "@summary.report";
            pictures.push_back({id, m.captured(1).toLatin1(), QByteArray::fromBase64(m.captured(2).toLatin1())});
        }
        out += QStringView(html).mid(last, m.capturedStart() - last);
        out += QStringLiteral("cid:") + QString::fromLatin1(id);
        last = m.capturedEnd();
    }
    // Adds the text after the last picture, or the whole markup when there was none.
    out += QStringView(html).mid(last);
    return out;
}

} // namespace

QByteArray BuildReportMail(const QString& subject, const QString& bodyHtml)
{
    std::vector<MailPicture> pictures;
    // Comes before the headers because it fills the list of pictures, which decides between a
    // simple and a multipart message.
    const QByteArray html = ("<HTML><BODY>" + MovePicturesToParts(bodyHtml, pictures) + "</BODY></HTML>").toUtf8();
    QByteArray mail;
    mail += "MIME-Version: 1.0\r\n";
    mail += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mail += "Subject: " + HeaderText(subject) + "\r\n";
    // Mail programs that know this header open the message as a draft to be sent, not as received
    // mail.
    mail += "X-Unsent: 1\r\n";
    const QByteArray htmlHead = "Content-Type: text/html; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n";
    if (pictures.empty()) {
        mail += htmlHead + "\r\n";
        AppendBase64Lines(mail, html);
        return mail;
    }
    // Base64 lines never hold "-" or "_", so the boundary cannot occur inside a part.
    const QByteArray boundary = "----=_KZ_summary_report";
    mail += "Content-Type: multipart/related; type=\"text/html\";\r\n boundary=\"" + boundary + "\"\r\n";
    mail += "\r\n";
    // The page goes first because a multipart/related message takes its first part as the root
    // unless told otherwise.
    mail += "--" + boundary + "\r\n" + htmlHead + "\r\n";
    AppendBase64Lines(mail, html);
    for (const MailPicture& picture : pictures) {
        const QByteArray name = picture.contentId.left(picture.contentId.indexOf('@')) + "." +
                                picture.mimeType.mid(picture.mimeType.indexOf('/') + 1);
        mail += "--" + boundary + "\r\n";
        mail += "Content-Type: " + picture.mimeType + "\r\n";
        mail += "Content-Transfer-Encoding: base64\r\n";
        mail += "Content-ID: <" + picture.contentId + ">\r\n";
        mail += "Content-Disposition: inline; filename=\"" + name + "\"\r\n";
        mail += "\r\n";
        AppendBase64Lines(mail, picture.data);
    }
    // The two hyphens after the boundary mark the end of the last part. The part before ends with
    // a line break, so the delimiter starts on its own line.
    mail += "--" + boundary + "--\r\n";
    return mail;
}

QString ReportMailPath()
{
    // The name is fixed, so a new message replaces the previous one and the cache does not fill up
    // with old mails.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("summary.eml"));
}

QString ReportFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("summary.html"));
}

QString DefaultReportSaveName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be configured but absent; the save dialog then starts in the home
    // folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("summary.html"));
}

void SetReportPrinterProviderForTesting(ReportPrinterProvider provider)
{
    // An empty provider brings back the real print dialog, since cmdPrint_Click tests it before
    // calling.
    printerProvider() = std::move(provider);
}

void SetReportSaveAsProviderForTesting(ReportSaveAsProvider provider)
{
    saveAsProvider() = std::move(provider);
}
