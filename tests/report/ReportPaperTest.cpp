// The report as it leaves the program: printed on A4, saved and opened in another folder, and put
// into a mail. With KZ_SCREENSHOT_DIR set the printed PDFs are kept there.
#include "info/ShowModal.h"
#include "platform/Shell.h"
#include "report/ReportFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QXmlStreamReader>

#include <map>
#include <set>

namespace {

// What a PDF page shows, as poppler's pdftohtml places it (its coordinates: points times 1.5).
struct PdfItem {
    int page = 0;
    double left = 0, top = 0, width = 0, height = 0;
    bool image = false;
    QString text;
};

struct PdfLayout {
    double pageWidth = 0; // in the items' units
    std::vector<PdfItem> items;
};

PdfLayout ReadPdfLayout(const QString& pdf, const QString& scratchFolder)
{
    PdfLayout layout;
    QProcess tool;
    tool.start(QStringLiteral("pdftohtml"),
               {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-q"), pdf,
                QDir(scratchFolder).filePath(QStringLiteral("pdf"))});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftohtml (poppler-utils) could not read " << pdf.toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
        return layout;
    }
    QXmlStreamReader xml(tool.readAllStandardOutput());
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            page = a.value(QLatin1String("number")).toInt();
            layout.pageWidth = a.value(QLatin1String("width")).toDouble();
        } else if (xml.name() == QLatin1String("image") || xml.name() == QLatin1String("text")) {
            PdfItem item;
            item.page = page;
            item.left = a.value(QLatin1String("left")).toDouble();
            item.top = a.value(QLatin1String("top")).toDouble();
            item.width = a.value(QLatin1String("width")).toDouble();
            item.height = a.value(QLatin1String("height")).toDouble();
            item.image = xml.name() == QLatin1String("image");
            if (!item.image)
                item.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            layout.items.push_back(item);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return layout;
}

// The document laid out on an A4 page as printing lays it out (2 cm margins inside the printable
// area): the top-level blocks and tables that do not start at the left margin or end past the
// right one. Rules are blocks, so a rule beside a table shows here.
QStringList OutOfPlaceOnA4(const QTextDocument* shown, const QRectF& printablePoints)
{
    std::unique_ptr<QTextDocument> document(shown->clone());
    const qreal pixelsPerPoint = 96.0 / 72.0;
    const int margin = int((2 / 2.54) * 96);
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    root.setMargin(margin);
    document->rootFrame()->setFrameFormat(root);
    document->setPageSize(printablePoints.size() * pixelsPerPoint);
    const qreal left = margin, right = printablePoints.width() * pixelsPerPoint - margin;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QStringList problems;
    for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        // An empty block shows nothing, wherever it stands.
        const bool rule = !it.currentFrame() &&
                          it.currentBlock().blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        if (!it.currentFrame() && it.currentBlock().text().isEmpty() && !rule)
            continue;
        const QRectF box = it.currentFrame() ? layout->frameBoundingRect(it.currentFrame())
                                             : layout->blockBoundingRect(it.currentBlock());
        if (box.left() < left - 1 || box.left() > left + 1 || box.right() > right + 1)
            problems << QStringLiteral("%1 at x %2..%3 (page %4..%5) y %6")
                            .arg(it.currentFrame() ? QStringLiteral("table")
                                 : rule            ? QStringLiteral("rule")
                                                   : QStringLiteral("text \"%1\"").arg(it.currentBlock().text()))
                            .arg(box.left())
                            .arg(box.right())
                            .arg(left)
                            .arg(right)
                            .arg(box.top());
    }
    return problems;
}

// Shows the report the way the wizard does; action runs while it is shown, then Back.
void WhileShown(const std::function<void(frmReport*)>& action)
{
    ModalInterceptor modal([&](QDialog* dialog) {
        auto* form = qobject_cast<frmReport*>(dialog);
        if (!form)
            return;
        action(form);
        form->cmdBack->click();
    });
    ShowReportModal(KZWizard()->gridPasses);
}

// The parts of a MIME message: headers (names in lower case) and decoded body of each.
struct MailPart {
    std::map<QByteArray, QByteArray> headers;
    QByteArray body;
};

MailPart ParsePart(const QByteArray& text)
{
    MailPart part;
    const int split = text.indexOf("\r\n\r\n");
    for (const QByteArray& line : text.left(split).split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            part.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    QByteArray body = text.mid(split + 4);
    body.replace("\r\n", "");
    part.body = QByteArray::fromBase64(body);
    return part;
}

} // namespace

// Printed on A4 in three scripts: every picture and every text lies inside the printable width,
// and the passes table's head starts each page its rows go on to.
TEST_F(ReportTest, PrintedOnA4NothingIsCutAndThePassesHeadRepeats)
{
    const struct {
        const char* locale;
        const char* code;
    } languages[] = {{"en_US.UTF-8", "eng"}, {"de_DE.UTF-8", "ger"}, {"ja_JP.UTF-8", "jap"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.code);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language.locale, language.code));
        ASSERT_NO_FATAL_FAILURE(WalkToPasses());

        // Enough passes to run onto the next page; each row carries a mark to find it by.
        FlexGrid* grid = wizard_->gridPasses;
        ASSERT_GT(grid->Rows(), 2);
        const int realRows = grid->Rows();
        grid->SetRows(70);
        for (int r = 1; r < 70; ++r) {
            for (int c = 1; c < 5; ++c)
                grid->SetTextMatrix(r, c, grid->TextMatrix(1 + (r - 1) % (realRows - 1), c));
            grid->SetTextMatrix(r, 0, QStringLiteral("#%1").arg(r));
        }
        const QString head = grid->TextMatrix(0, 0);
        ASSERT_FALSE(head.isEmpty());

        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("report.pdf"));
        QRectF paper, printable; // points
        SetReportPrinterProviderForTesting([&](QWidget*) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setOutputFileName(pdf);
            paper = printer->pageLayout().fullRect(QPageLayout::Point);
            printable = printer->pageLayout().paintRect(QPageLayout::Point);
            return printer;
        });
        int pictures = 0;
        QString page;
        QStringList outOfPlace;
        WhileShown([&](frmReport* form) {
            pictures = static_cast<int>(PicturesOf(form->WebBrowser1->document()).size());
            page = form->PageHtml();
            form->cmdPrint->click();
            outOfPlace = OutOfPlaceOnA4(form->WebBrowser1->document(), printable);
        });
        EXPECT_TRUE(outOfPlace.isEmpty()) << outOfPlace.join(QStringLiteral("\n")).toStdString();
        SetReportPrinterProviderForTesting(nullptr);
        ASSERT_TRUE(QFile::exists(pdf));
        if (const QString keep = qEnvironmentVariable("KZ_SCREENSHOT_DIR"); !keep.isEmpty()) {
            const QString copy = QDir(keep).filePath(QStringLiteral("report-%1.pdf").arg(QLatin1String(language.code)));
            QFile::remove(copy);
            QFile::copy(pdf, copy);
            QFile html(QDir(keep).filePath(QStringLiteral("report-%1.html").arg(QLatin1String(language.code))));
            if (html.open(QIODevice::WriteOnly))
                html.write(page.toUtf8());
        }

        const PdfLayout layout = ReadPdfLayout(pdf, out.path());
        ASSERT_FALSE(layout.items.empty());
        const double zoom = layout.pageWidth / paper.width();
        const double left = printable.left() * zoom - 1, right = printable.right() * zoom + 1;
        int images = 0;
        std::map<int, double> firstRowTop; // page: top of its first marked row
        for (const PdfItem& item : layout.items) {
            EXPECT_GE(item.left, left) << (item.image ? "picture" : item.text.toStdString()) << " on page " << item.page;
            EXPECT_LE(item.left + item.width, right)
                << (item.image ? "picture" : item.text.toStdString()) << " on page " << item.page;
            images += item.image;
            if (!item.image && QRegularExpression(QStringLiteral("#\\d+")).match(item.text).hasMatch()) {
                auto [at, fresh] = firstRowTop.emplace(item.page, item.top);
                if (!fresh)
                    at->second = std::min(at->second, item.top);
            }
        }
        // Logos, two method pictures, the spare parts and two drawings.
        EXPECT_GE(pictures, 8);
        EXPECT_EQ(images, pictures);

        ASSERT_GE(firstRowTop.size(), 2u) << "the passes should run onto a second page";
        for (const auto& [page, top] : firstRowTop) {
            // The head is the line just above the page's first row.
            const double rowHeight = 30;
            bool headAbove = false;
            for (const PdfItem& item : layout.items)
                if (item.page == page && !item.image && item.text.contains(head) && item.top < top &&
                    item.top > top - rowHeight)
                    headAbove = true;
            EXPECT_TRUE(headAbove) << "no \"" << head.toStdString() << "\" above the passes on page " << page;
        }
    }
}

// Saved, then moved into an empty folder and opened there: every picture is shown, in the
// proportions of its file.
TEST_F(ReportTest, SavedReportMovedElsewhereShowsEveryPicture)
{
    FillSelection();
    QTemporaryDir saved, elsewhere;
    const QString copy = saved.filePath(QStringLiteral("summary.html"));
    SetReportSaveAsProviderForTesting([&](QWidget*) { return copy; });
    WhileShown([](frmReport* form) { form->cmdSaveAs->click(); });
    SetReportSaveAsProviderForTesting(nullptr);
    const QString moved = elsewhere.filePath(QStringLiteral("moved.html"));
    ASSERT_TRUE(QFile::rename(copy, moved));

    const QByteArray bytes = ReadBytes(moved);
    EXPECT_FALSE(bytes.contains(gAppPath.toUtf8()));
    EXPECT_FALSE(bytes.contains(BuiltProgramDir().toUtf8()));

    QTextBrowser browser;
    browser.setSource(QUrl::fromLocalFile(moved));
    const std::vector<ShownPicture> pictures = PicturesOf(browser.document());
    // Two logos, the method and infeed pictures, two spare parts, two drawings.
    EXPECT_EQ(pictures.size(), 8u);
    for (const ShownPicture& picture : pictures) {
        ASSERT_FALSE(picture.image.isNull()) << picture.name.left(60).toStdString();
        if (picture.shown.isEmpty())
            continue; // shown at its own size
        const double fileRatio = double(picture.image.width()) / picture.image.height();
        const double shownRatio = picture.shown.width() / picture.shown.height();
        // Whole pixels: within one pixel of the file's proportions.
        EXPECT_NEAR(shownRatio, fileRatio, fileRatio / std::min(picture.shown.width(), picture.shown.height()))
            << picture.image.width() << "x" << picture.image.height() << " shown " << picture.shown.width() << "x"
            << picture.shown.height();
    }
}

// The mail message carries every picture of the page as a part its markup names.
TEST_F(ReportTest, MailHoldsEveryPicture)
{
    FillSelection();
    SetShellOpenerForTesting(QStringLiteral("true"));
    std::set<QString> pagePictures;
    WhileShown([&](frmReport* form) {
        for (const ShownPicture& picture : PicturesOf(form->WebBrowser1->document()))
            pagePictures.insert(picture.name);
        form->cmdSendEmail->click();
    });
    SetShellOpenerForTesting(QString());
    const QByteArray mail = ReadBytes(ReportMailPath());
    ASSERT_FALSE(mail.isEmpty());

    for (const QByteArray& line : mail.split('\n'))
        EXPECT_LE(line.size(), 78);
    const QRegularExpressionMatch type =
        QRegularExpression(QStringLiteral("\r\nContent-Type: multipart/related; type=\"text/html\"; boundary=\"([^\"]+)\"\r\n"))
            .match(QString::fromLatin1(mail.left(mail.indexOf("\r\n\r\n") + 2)).replace(QStringLiteral("\r\n "), QStringLiteral(" ")));
    ASSERT_TRUE(type.hasMatch()) << mail.left(400).toStdString();
    const QByteArray boundary = "--" + type.captured(1).toLatin1();
    QList<QByteArray> sections = mail.split('\n');
    QList<QByteArray> parts;
    QByteArray current;
    bool inside = false, closed = false;
    for (const QByteArray& line : sections) {
        const QByteArray bare = line.trimmed();
        if (bare == boundary || bare == boundary + "--") {
            if (inside)
                parts << current;
            current.clear();
            inside = bare == boundary;
            closed = bare != boundary;
            continue;
        }
        if (inside)
            current += line + "\n";
    }
    EXPECT_TRUE(closed);
    ASSERT_GE(parts.size(), 2);

    const MailPart html = ParsePart(parts[0]);
    EXPECT_EQ(html.headers.at("content-type"), "text/html; charset=UTF-8");
    const QString markup = QString::fromUtf8(html.body);
    // The body markup of the page, not the whole document.
    EXPECT_TRUE(markup.startsWith(QStringLiteral("<HTML><BODY><TABLE WIDTH='100%'")));
    EXPECT_FALSE(markup.contains(QStringLiteral("BGCOLOR")));
    EXPECT_TRUE(markup.contains(QStringLiteral("<b>SER 2020 K16</b>")));
    EXPECT_FALSE(markup.contains(QStringLiteral("data:")));
    EXPECT_FALSE(markup.contains(gAppPath));

    std::set<QString> referenced;
    for (QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("SRC='cid:([^']+)'")).globalMatch(markup); it.hasNext();)
        referenced.insert(it.next().captured(1));
    EXPECT_EQ(markup.count(QStringLiteral("<IMG ")), markup.count(QStringLiteral("SRC='cid:")));

    std::set<QString> carried;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        MailPart picture = ParsePart(parts[i]);
        const QByteArray id = picture.headers["content-id"];
        ASSERT_TRUE(id.startsWith('<') && id.endsWith('>')) << id.toStdString();
        carried.insert(QString::fromLatin1(id.mid(1, id.size() - 2)));
        EXPECT_TRUE(picture.headers["content-type"].startsWith("image/"));
        EXPECT_FALSE(QImage::fromData(picture.body).isNull()) << id.toStdString();
    }
    EXPECT_EQ(referenced, carried);
    // One part for each distinct picture of the page.
    EXPECT_EQ(carried.size(), pagePictures.size());
}

// What the window writes goes to the user's own folders; the program folder is only read.
TEST_F(ReportTest, ReportFilesStayOutOfTheProgramFolder)
{
    FillSelection();
    const QStringList before = QDir(gAppPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QTemporaryDir out;
    SetReportPrinterProviderForTesting([&](QWidget*) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out.filePath(QStringLiteral("r.pdf")));
        return printer;
    });
    SetReportSaveAsProviderForTesting([&](QWidget*) { return out.filePath(QStringLiteral("r.html")); });
    SetShellOpenerForTesting(QStringLiteral("true"));
    MsgBoxRecorder recorder;
    WhileShown([](frmReport* form) {
        form->cmdPrint->click();
        form->cmdSaveAs->click();
        form->cmdSendEmail->click();
    });
    SetShellOpenerForTesting(QString());
    SetReportPrinterProviderForTesting(nullptr);
    SetReportSaveAsProviderForTesting(nullptr);

    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_TRUE(ReportForm()->ReportPath().startsWith(cacheDir_.path() + QLatin1Char('/')))
        << ReportForm()->ReportPath().toStdString();
    EXPECT_TRUE(QFile::exists(ReportForm()->ReportPath()));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("r.pdf"))));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("r.html"))));
    EXPECT_EQ(QDir(gAppPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// The save dialog opens in the user's documents folder, or the home folder when there is none.
TEST_F(ReportTest, SaveDialogOffersTheUsersDocumentsFolder)
{
    QTemporaryDir home;
    EnvScope homeVar("HOME", home.path().toUtf8().constData());
    EnvScope config("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8().constData());
    EXPECT_EQ(DefaultReportSaveName(), home.filePath(QStringLiteral("summary.html")));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(DefaultReportSaveName(), home.filePath(QStringLiteral("Documents/summary.html")));
}
