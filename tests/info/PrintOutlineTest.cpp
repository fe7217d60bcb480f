// The printed outline of the properties tree, drawn on a surface that records what it is asked
// to do.
#include "core/modHelpers.h"
#include "platform/MsgBox.h"
#include "report/modPrintOutline.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Checks the layout of a printed tree without paper: the outline code draws on a surface that
// notes each text and line with its position and page. The recording surface keeps the same
// position rules as a real one, moving down after a text and to the end point after a line,
// because the outline code reads the position back to place what comes next. With a fixed line
// height, expected positions are plain multiples of it. The last two tests turn to the real
// printer surface, writing to a PDF file, and to the command when no printer is installed.
constexpr double kLine = 200; // twips per line on the recording surface

// Position and left margin come from the base class. Page and height are kept here, so a test sets
// pageHeight before it prints if it wants page breaks.
class RecordingSurface : public PrintSurface {
public:
    struct Text {
        double x, y;
        QString text;
        int page;
    };
    struct Segment {
        double x1, y1, x2, y2;
        int page;
    };

    void SetFont(const QString& n, double s, bool b, bool i) override
    {
        name = n;
        size = s;
        bold = b;
        italic = i;
    }
    // The same height for whatever text, so row positions don't depend on the fonts of the
    // machine.
    double TextHeight(const QString&) override { return kLine; }
    // The page check comes before each line, so a text of several lines can run over to the next
    // page. An empty text still makes one line, which is how a blank line gets recorded.
    void Print(const QString& text) override
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& line : t.split(u'\n')) {
            BreakPageIfFull();
            texts.push_back({CurrentX, CurrentY, line, page});
            CurrentY += kLine;
            CurrentX = ScaleLeft;
        }
    }
    void Line(double x1, double y1, double x2, double y2) override
    {
        lines.push_back({x1, y1, x2, y2, page});
        // The position moves to the end of the line, so that a step drawn next starts there; the
        // elbows depend on it.
        CurrentX = x2;
        CurrentY = y2;
    }
    void BreakPageIfFull() override
    {
        // A line that ends exactly at the page's edge still fits. With a height of 1000, a line at
        // 800 stays and one at 1000 goes to the top of the next page, which makes five lines a
        // page.
        if (pageHeight > 0 && CurrentY + kLine > pageHeight) {
            ++page;
            CurrentY = 0;
        }
    }
    int Page() const override { return page; }
    void EndDoc() override { ended = true; }

    QString name;
    double size = 0;
    // Bold and italic start as true, so that finding them false proves that SetFont was called.
    bool bold = true, italic = true, ended = false;
    double pageHeight = 0; // 0: one endless page
    int page = 1;
    std::vector<Text> texts;
    std::vector<Segment> lines;
};

// The parent takes ownership of the item; the returned pointer is for adding children or changing
// it.
QTreeWidgetItem* Node(QTreeWidgetItem* parent, const QString& text)
{
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    return item;
}

} // namespace

// Three lines come before the tree: the title, 65 dashes and an empty one. A node without children
// draws no connector.
TEST(PrintOutline, TopNodeOnlyPrintsTitleDashesBlankLineAndTheNode)
{
    QTreeWidget tree;
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Data Summary")}));
    RecordingSurface surface;
    PrintOutline(surface, &tree);

    EXPECT_EQ(surface.name, QStringLiteral("Arial"));
    EXPECT_EQ(surface.size, 9);
    EXPECT_FALSE(surface.bold);
    EXPECT_FALSE(surface.italic);
    ASSERT_EQ(surface.texts.size(), 4u);
    EXPECT_EQ(surface.texts[0].text, GetAppTitle());
    EXPECT_EQ(surface.texts[1].text, QString(65, u'-'));
    EXPECT_EQ(surface.texts[2].text, QString());
    EXPECT_EQ(surface.texts[3].text, QStringLiteral("Data Summary"));
    EXPECT_EQ(surface.texts[3].x, 0);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_TRUE(surface.ended);
}

// Each level moves the text 240 twips to the right, so B1 at the third level starts at 480. The
// connector runs halfway in, at 120 for the top node and 360 for B.
TEST(PrintOutline, ChildrenIndentedWithOneConnectorAndAnElbowEach)
{
    QTreeWidget tree;
    auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("Top")});
    tree.addTopLevelItem(top);
    Node(top, QStringLiteral("A = 1 mm"));
    QTreeWidgetItem* b = Node(top, QStringLiteral("B"));
    Node(b, QStringLiteral("B1")); // inside a collapsed branch: printed all the same
    Node(top, QStringLiteral("C"));
    b->setExpanded(false);

    RecordingSurface surface;
    // A start away from 0 shows that the tree goes on from the current position instead of the top
    // of the page.
    surface.CurrentY = 1000;
    PrintTree(surface, &tree);

    ASSERT_EQ(surface.texts.size(), 5u);
    const double x[] = {0, 240, 240, 480, 240};
    const char* text[] = {"Top", "A = 1 mm", "B", "B1", "C"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(surface.texts[i].text, QString::fromLatin1(text[i]));
        EXPECT_EQ(surface.texts[i].x, x[i]) << text[i];
        EXPECT_EQ(surface.texts[i].y, 1000 + i * kLine) << text[i];
    }

    // Three connectors of the top node from under its line to each child's middle, each with a
    // 120-twip elbow; one of B to B1.
    ASSERT_EQ(surface.lines.size(), 8u);
    const double top0 = 1000 + kLine;
    // Rows 1, 2 and 4 belong to A, B and C, as B1 takes row 3. Their middles are 1300, 1500 and
    // 1900.
    const double childMiddle[] = {1000 + 1 * kLine + kLine / 2, 1000 + 2 * kLine + kLine / 2,
                                  1000 + 4 * kLine + kLine / 2};
    const int connectorOf[] = {0, 2, 6};
    for (int c = 0; c < 3; ++c) {
        const auto& v = surface.lines[connectorOf[c]];
        EXPECT_EQ(v.x1, 120);
        EXPECT_EQ(v.x2, 120);
        EXPECT_EQ(v.y1, top0);
        EXPECT_EQ(v.y2, childMiddle[c]);
        const auto& elbow = surface.lines[connectorOf[c] + 1];
        EXPECT_EQ(elbow.x1, 120);
        EXPECT_EQ(elbow.x2, 240);
        EXPECT_EQ(elbow.y1, childMiddle[c]);
        EXPECT_EQ(elbow.y2, childMiddle[c]);
    }
    // Starts under B's line at 1600 and ends at the middle of B1's row, 1700.
    const auto& inner = surface.lines[4];
    EXPECT_EQ(inner.x1, 360);
    EXPECT_EQ(inner.y1, 1000 + 3 * kLine);
    EXPECT_EQ(inner.y2, 1000 + 3 * kLine + kLine / 2);
}

// Thirteen lines at five to a page need more than one page. A connector whose parent is on an
// earlier page can't start under it, so it starts at 0 on the child's page.
TEST(PrintOutline, LongTreesContinueOnNewPagesWithConnectorsFromThePageTop)
{
    QTreeWidget tree;
    auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("Top")});
    tree.addTopLevelItem(top);
    for (int i = 0; i < 12; ++i)
        Node(top, QStringLiteral("Row %1").arg(i));

    RecordingSurface surface;
    surface.pageHeight = 5 * kLine;
    PrintTree(surface, &tree);

    ASSERT_EQ(surface.texts.size(), 13u);
    EXPECT_GT(surface.page, 1);
    for (const auto& t : surface.texts)
        EXPECT_LE(t.y + kLine, surface.pageHeight) << t.text.toStdString();
    // Every vertical connector stays on its page: it starts under the parent or at the page top.
    for (const auto& line : surface.lines) {
        // Elbows are horizontal and are passed over here.
        if (line.x1 != line.x2)
            continue;
        EXPECT_LE(line.y1, line.y2);
        EXPECT_LE(line.y2, surface.pageHeight);
    }
    const auto firstOnPage2 = std::find_if(surface.lines.begin(), surface.lines.end(),
                                           [](const auto& l) { return l.page == 2; });
    // Fatal, because the iterator is dereferenced on the next line.
    ASSERT_NE(firstOnPage2, surface.lines.end());
    EXPECT_EQ(firstOnPage2->y1, 0);
}

TEST(PrintOutline, PrinterSurfaceMeasuresInTwips)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Printing into a PDF file keeps the test independent of installed printers.
    printer.setOutputFileName(folder.filePath(QStringLiteral("surface.pdf")));
    PrinterSurface surface(&printer);
    surface.SetFont(QStringLiteral("Arial"), 9, false, false);

    // A 9-point line is a little over 180 twips high, whatever the printer's resolution.
    const double h = surface.TextHeight(QStringLiteral("X"));
    EXPECT_GT(h, 170);
    EXPECT_LT(h, 300);

    surface.ScaleLeft = 0;
    surface.CurrentX = 480;
    surface.CurrentY = 1000;
    surface.Print(QStringLiteral("a\r\nb"));
    // The CR LF splits the text into two lines, so the position moves down by two heights, and
    // back to the left margin from 480.
    EXPECT_DOUBLE_EQ(surface.CurrentY, 1000 + 2 * h);
    EXPECT_EQ(surface.CurrentX, 0);

    surface.Line(120, 300, 120, 700);
    // The step is relative to the end of the line before it: from 120, 700 it leads to 240, 700.
    surface.LineStep(120, 0);
    EXPECT_EQ(surface.CurrentX, 240);
    EXPECT_EQ(surface.CurrentY, 700);
    // The document has to be finished before the file is opened; its first bytes are then checked
    // for the PDF mark.
    surface.EndDoc();

    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST(PrintOutline, NoPrinterInstalledShowsPrinterError)
{
    // The command prints straight to the default printer; never print on a real one here.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer is installed";
    QTreeWidget tree;
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Data Summary")}));
    SetOutlinePrinterProviderForTesting({});
    MsgBoxRecorder messages;
    // A dialog asking for a printer would block here: close it and fail instead.
    bool askedForPrinter = false;
    QTimer closer;
    // A modal dialog runs its own event loop, in which this timer still fires, so the dialog is
    // closed from inside the call that opened it.
    QObject::connect(&closer, &QTimer::timeout, [&askedForPrinter] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            askedForPrinter = true;
            modal->close();
        }
    });
    closer.start(50);
    PrintPropertiesOutline(nullptr, &tree);
    EXPECT_FALSE(askedForPrinter);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].prompt, QStringLiteral("Printer Error"));
    // The command reports the problem in one message with an OK button and no title of its own.
    EXPECT_EQ(messages.messages()[0].buttons, vb::vbOKOnly);
    EXPECT_TRUE(messages.messages()[0].title.isEmpty());
}
