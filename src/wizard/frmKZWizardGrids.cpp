// Grid and label helpers shared by the wizard's steps.
#include "core/modHelpers.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "wizard/frmKZWizard.h"
#include <QFontMetrics>
#include <QPalette>
#include <QSet>
#include <cmath>
#include <stdexcept>

void frmKZWizard::SetGridColumnWidths(FlexGrid* grid, const QVector<int32_t>& widths)
{
    for (int c = 0; c < grid->Cols(); ++c) {
        // A list shorter than the grid is the caller's mistake; it reaches the caller.
        if (c >= widths.size())
            throw VbError(9, "Subscript out of range");
        grid->SetColWidth(c, widths[c]);
    }
}

void frmKZWizard::FillGridFromArray(FlexGrid* grid, const QVector<QStringList>& table, bool fit, bool turned)
{
    // The table is (row, column); every row may be of its own length, the widest one counts.
    int rows = table.size();
    int cols = 0;
    for (const QStringList& row : table)
        cols = std::max(cols, static_cast<int>(row.size()));
    if (turned)
        std::swap(rows, cols);
    try {
        grid->SetRows(rows);
        grid->SetCols(cols);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int tr = turned ? c : r;
                const int tc = turned ? r : c;
                grid->SetTextMatrix(r, c, tc < table[tr].size() ? table[tr][tc] : QString());
            }
        }
        if (fit) {
            FitGridSize(grid);
            CenterGridCells(grid);
        }
    } catch (const std::exception&) {
        // What was written stays; the fitting is skipped.
    }
}

int frmKZWizard::TextWidthTwips(const QString& text) const
{
    return PixelsToTwips(QFontMetrics(font()).horizontalAdvance(text));
}

void frmKZWizard::AutoFitGridColumns(FlexGrid* grid)
{
    // One measure for the whole grid: a passes table has thousands of cells. A text seen before in
    // the column is not measured again (columns repeat their angles, flags and units).
    const QFontMetrics metrics(font());
    QSet<QString> seen;
    for (int c = 0; c < grid->Cols(); ++c) {
        int w = 0;
        seen.clear();
        for (int r = 0; r < grid->Rows(); ++r) {
            const QString text = grid->TextMatrix(r, c);
            if (!seen.contains(text)) {
                seen.insert(text);
                for (const QString& line : text.split(QLatin1Char('\n'))) // a header may have two lines
                    w = std::max(w, metrics.horizontalAdvance(line));
            }
        }
        grid->SetColWidth(c, static_cast<int>(std::nearbyint(PixelsToTwips(w) + 120.0)));
    }
}

int32_t frmKZWizard::FindColumnByHeader(FlexGrid* grid, const QString& name)
{
    const QString wanted = name.toUpper();
    for (int c = 0; c < grid->Cols(); ++c) {
        if (grid->TextMatrix(0, c).toUpper() == wanted)
            return c;
    }
    return -1;
}

void frmKZWizard::HighlightLabel(QLabel* label)
{
    if (!label)
        return;
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(p);
}

void frmKZWizard::UnhighlightLabel(QLabel* label)
{
    if (!label)
        return;
    QFont f = label->font();
    f.setBold(false);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
    label->setPalette(p);
}
