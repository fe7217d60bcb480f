#pragma once
// File, Print, Summary: the properties tree printed as an indented outline with connector lines
// under a title line. Positions are twips, as the original printer object measured them.
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A printing surface with a current position, as the outline routines use it. Failures throw
// PrintError.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    double ScaleLeft = 0;
    double CurrentX = 0;
    double CurrentY = 0;

    virtual void SetFont(const QString& name, double pointSize, bool bold, bool italic) = 0;
    virtual double TextHeight(const QString& sample) = 0;
    // Prints the text at the current position; each line break and the end move one line down
    // and back to the left edge.
    virtual void Print(const QString& text) = 0;
    // Draws a line; the current position is left at its end.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    void LineStep(double dx, double dy) { Line(CurrentX, CurrentY, CurrentX + dx, CurrentY + dy); }
    // Starts a new page when the next line would not fit on this one.
    virtual void BreakPageIfFull() {}
    // Number of the page being printed (1-based).
    virtual int Page() const { return 1; }
    virtual void EndDoc() = 0;
};

// A PrintSurface on a QPrinter (begins the job on construction).
class PrinterSurface : public PrintSurface {
public:
    explicit PrinterSurface(QPrinter* printer);
    ~PrinterSurface() override;
    void SetFont(const QString& name, double pointSize, bool bold, bool italic) override;
    double TextHeight(const QString& sample) override;
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void BreakPageIfFull() override;
    int Page() const override { return m_page; }
    void EndDoc() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_page = 1;
};

// Prints every top-level node of the tree from the current x position.
void PrintTree(PrintSurface& target, const QTreeWidget* tree);
// Prints one node and, below it, its children (expanded or not), indented and joined by lines.
void PrintNode(PrintSurface& target, const QTreeWidgetItem* node);
// Title, dash line, empty line and the outline; ends the document. Throws PrintError.
void PrintOutline(PrintSurface& target, const QTreeWidget* tree);

// The printer the command prints on. The default is the system's default printer (none installed:
// "Printer Error"); tests hand a PDF printer, or nullptr to print nothing.
using OutlinePrinterProvider = std::function<std::unique_ptr<QPrinter>(QWidget* owner)>;
void SetOutlinePrinterProviderForTesting(OutlinePrinterProvider provider);

// The whole command: any failure shows "Printer Error".
void PrintPropertiesOutline(QWidget* owner, const QTreeWidget* tree);
