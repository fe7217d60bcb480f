/*
 * Prints a tree widget as an indented outline with connector lines, working in twips and
 * converting to device units at the painter calls. PrintPropertiesOutline obtains a printer, wraps
 * it in a surface whose constructor starts the job, and passes that to PrintOutline, which writes
 * the title and walks the tree through PrintTree and the recursive PrintNode. These routines share
 * the surface's current position, so the order of drawing and restoring CurrentX and CurrentY
 * matters. The job must be closed with EndDoc; a surface destroyed before that aborts it.
 */
#include "report/modPrintOutline.h"

#include "core/modHelpers.h"
#include "platform/MsgBox.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTreeWidget>

namespace {

// One level of nesting is a sixth of an inch (240 / 1440); a connector runs half of that in from
// the parent's text.
constexpr double kIndentTwips = 240;
constexpr double kTwipsPerInch = 1440;

OutlinePrinterProvider& printerProvider()
{
    static OutlinePrinterProvider provider;
    return provider;
}

// The command prints straight to the default printer, without asking.
std::unique_ptr<QPrinter> DefaultPrinter(QWidget* /*owner*/)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw PrintError("no printer is installed");
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct PrinterSurface::Impl {
    QPrinter* printer = nullptr;
    QPainter painter;
    double scale = 1;        // device units per twip
    double pageHeight = 0;   // twips
    QFont font;
};

PrinterSurface::PrinterSurface(QPrinter* printer) : d(std::make_unique<Impl>())
{
    d->printer = printer;
    if (!printer || !printer->isValid())
        throw PrintError("no printer");
    if (!d->painter.begin(printer))
        throw PrintError("the print job could not be started");
    // At 1200 dpi this gives 1200 / 1440, about 0.83 units per twip.
    d->scale = printer->resolution() / kTwipsPerInch;
    // The paintable height, without the margins, brought to twips so that it compares directly
    // with CurrentY.
    d->pageHeight = printer->pageLayout().paintRectPixels(printer->resolution()).height() / d->scale;
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    d->painter.setPen(pen);
}

PrinterSurface::~PrinterSurface()
{
    // A job that failed half-way is abandoned rather than sent.
    if (d->painter.isActive()) {
        // The abort has to come before end(), which would otherwise complete the job. After EndDoc
        // the painter is inactive and this is skipped.
        d->printer->abort();
        d->painter.end();
    }
}

void PrinterSurface::SetFont(const QString& name, double pointSize, bool bold, bool italic)
{
    d->font = QFont(name);
    d->font.setPointSizeF(pointSize);
    d->font.setBold(bold);
    d->font.setItalic(italic);
    d->painter.setFont(d->font);
}

double PrinterSurface::TextHeight(const QString& sample)
{
    const QFontMetricsF metrics(d->font, d->printer);
    const int lines = sample.count(u'\n') + 1;
    return metrics.height() * lines / d->scale;
}

void PrinterSurface::BreakPageIfFull()
{
    if (CurrentY + TextHeight(QStringLiteral("X")) <= d->pageHeight)
        return;
    if (!d->printer->newPage())
        throw PrintError("a new page could not be started");
    ++m_page;
    // CurrentX is kept, so a caller that has already indented goes on in the same column.
    CurrentY = 0;
}

void PrinterSurface::Print(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalised.split(u'\n');
    const QFontMetricsF metrics(d->font, d->printer);
    const double lineHeight = metrics.height() / d->scale;
    for (const QString& line : lines) {
        BreakPageIfFull();
        // drawText places the baseline; adding the ascent makes CurrentY the top of the line.
        d->painter.drawText(QPointF(CurrentX * d->scale, CurrentY * d->scale + metrics.ascent()), line);
        CurrentY += lineHeight;
        CurrentX = ScaleLeft;
    }
}

void PrinterSurface::Line(double x1, double y1, double x2, double y2)
{
    d->painter.drawLine(QPointF(x1 * d->scale, y1 * d->scale), QPointF(x2 * d->scale, y2 * d->scale));
    CurrentX = x2;
    CurrentY = y2;
}

void PrinterSurface::EndDoc()
{
    if (!d->painter.end())
        throw PrintError("the print job could not be finished");
    if (d->printer->printerState() == QPrinter::Error)
        throw PrintError("the printer reported an error");
}

// ---------------------------------------------------------------------------------------------

void PrintNode(PrintSurface& target, const QTreeWidgetItem* node)
{
    // Both columns are taken before Print, which sends CurrentX back to ScaleLeft.
    const double indent = target.CurrentX + kIndentTwips;
    const double connector = target.CurrentX + kIndentTwips / 2;
    const double h = target.TextHeight(QStringLiteral("X"));
    target.Print(node->text(0));
    double top = target.CurrentY;
    int topPage = target.Page();
    for (int i = 0; i < node->childCount(); ++i) {
        // Breaking before the connector is drawn keeps it on the same page as the child's text.
        target.BreakPageIfFull();
        // On a new page the connector starts again at the page's top edge.
        if (target.Page() != topPage) {
            top = 0;
            topPage = target.Page();
        }
        const double y = target.CurrentY;
        target.Line(connector, top, connector, target.CurrentY + h / 2);
        target.LineStep(kIndentTwips / 2, 0);
        // Line leaves the position at its end, half a line down, so the child's own top is put
        // back.
        target.CurrentY = y;
        target.CurrentX = indent;
        PrintNode(target, node->child(i));
    }
}

void PrintTree(PrintSurface& target, const QTreeWidget* tree)
{
    const double x0 = target.CurrentX;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        target.CurrentX = x0;
        PrintNode(target, tree->topLevelItem(i));
    }
}

void PrintOutline(PrintSurface& target, const QTreeWidget* tree)
{
    target.ScaleLeft = 0;
    target.CurrentX = 0;
    target.SetFont(QStringLiteral("Arial"), 9, false, false);
    // The trailing line break makes a third, empty line, which leaves the gap above the outline.
    target.Print(GetAppTitle() + QStringLiteral("\r\n") + QString(65, u'-') + QStringLiteral("\r\n"));
    if (tree)
        PrintTree(target, tree);
    target.EndDoc();
}

void SetOutlinePrinterProviderForTesting(OutlinePrinterProvider provider)
{
    printerProvider() = std::move(provider);
}

void PrintPropertiesOutline(QWidget* owner, const QTreeWidget* tree)
{
    try {
        std::unique_ptr<QPrinter> printer = printerProvider() ? printerProvider()(owner) : DefaultPrinter(owner);
        if (!printer)
            return; // a test provider that declines to print
        // Declared after the printer, so it is destroyed first, while the printer it points to
        // still exists. On an exception that happens before the message box opens.
        PrinterSurface surface(printer.get());
        PrintOutline(surface, tree);
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Printer Error"), vb::vbOKOnly);
    }
}
