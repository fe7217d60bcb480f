// Grid and label helpers shared by the wizard's steps.
#include "core/modHelpers.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "wizard/frmKZWizard.h"
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPalette>
#include <QSet>
#include <QStyle>
#include <array>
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
    grid->FitLastColumnToView();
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

namespace {

// The narrower of a text on one line and on two lines broken at its best blank.
// The width of a text's widest line (a header may hold its unit on a second line).
int LinesWidth(const QFontMetrics& metrics, const QString& text)
{
    if (!text.contains(u'\n'))
        return metrics.horizontalAdvance(text);
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = std::max(w, metrics.horizontalAdvance(line));
    return w;
}

int TwoLineWidth(const QFontMetrics& metrics, const QString& text)
{
    if (text.contains(u'\n'))
        return LinesWidth(metrics, text);
    int best = metrics.horizontalAdvance(text);
    for (qsizetype i = text.indexOf(u' '); i > 0; i = text.indexOf(u' ', i + 1))
        best = std::min(best, std::max(metrics.horizontalAdvance(text.left(i).trimmed()),
                                       metrics.horizontalAdvance(text.mid(i + 1).trimmed())));
    return best;
}

// The width of a text as the sum of its characters' advances: close to the shaped width (kerning
// aside) and far cheaper, so that only the texts that may be the widest are shaped.
class AdvanceEstimate {
public:
    explicit AdvanceEstimate(const QFont& font) : m_metrics(font) { m_latin1.fill(-1); }

    qreal operator()(const QString& text)
    {
        qreal w = 0;
        for (const QChar ch : text) {
            if (ch.unicode() < m_latin1.size()) {
                qreal& a = m_latin1[ch.unicode()];
                if (a < 0)
                    a = m_metrics.horizontalAdvance(ch);
                w += a;
            } else {
                w += m_metrics.horizontalAdvance(ch);
            }
        }
        return w;
    }

private:
    QFontMetricsF m_metrics;
    std::array<qreal, 256> m_latin1;
};

// The widest of a column's body texts, shaped. Every text is estimated; of the texts whose estimate
// comes within a character's width of the widest estimate, one per distinct estimate is shaped
// (a column of numbers holds thousands of texts whose digits all have the same advance).
int WidestBodyText(const QFontMetrics& metrics, AdvanceEstimate& estimate, const QVector<QString>& texts)
{
    const qreal slack = std::max(2, metrics.averageCharWidth());
    QVector<qreal> estimates(texts.size());
    qreal top = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        qreal e = 0;
        if (!texts[i].contains(u'\n')) {
            e = estimate(texts[i]);
        } else {
            for (const QString& line : texts[i].split(u'\n'))
                e = std::max(e, estimate(line));
        }
        estimates[i] = e;
        top = std::max(top, e);
    }
    QSet<qint64> shaped;
    int widest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const qint64 key = qRound64(estimates[i] * 64);
        if (estimates[i] + slack < top || shaped.contains(key))
            continue;
        shaped.insert(key);
        widest = std::max(widest, LinesWidth(metrics, texts[i]));
    }
    return widest;
}

} // namespace

void frmKZWizard::AutoFitGridColumns(FlexGrid* grid, const std::function<QString(int, int)>& bodyText)
{
    // One measure for the whole grid: a passes table has thousands of cells, and only the texts
    // that may be a column's widest are shaped.
    const QFontMetrics metrics(grid->font());
    AdvanceEstimate estimate(grid->font());
    const int cols = grid->Cols();
    const int fixedRows = std::min(grid->FixedRows(), grid->Rows());
    QVector<int> body(cols, 0), header(cols, 0), headerWrapped(cols, 0);
    QVector<QString> texts;
    texts.reserve(std::max(0, grid->Rows() - fixedRows));
    for (int c = 0; c < cols; ++c) {
        texts.clear();
        for (int r = 0; r < grid->Rows(); ++r) {
            const QString text = r >= fixedRows && bodyText ? bodyText(r, c) : grid->TextMatrix(r, c);
            if (r < fixedRows) {
                header[c] = std::max(header[c], LinesWidth(metrics, text));
                headerWrapped[c] = std::max(headerWrapped[c], TwoLineWidth(metrics, text));
            } else {
                texts.append(text);
            }
        }
        body[c] = WidestBodyText(metrics, estimate, texts);
    }
    auto twips = [](int px) { return static_cast<int>(std::nearbyint(PixelsToTwips(px) + 120.0)); };
    QVector<int> widths(cols);
    int total = 0;
    for (int c = 0; c < cols; ++c) {
        widths[c] = twips(std::max(body[c], header[c]));
        total += TwipsToPixels(widths[c]);
    }
    // A grid whose headers may break keeps its columns inside its frame while two-line headers
    // make that possible; the room left goes back to one-line headers, left to right.
    bool wrapped = false;
    if (grid->WrapFixedRows()) {
        int rowsHeight = 0;
        for (int r = 0; r < grid->Rows(); ++r)
            rowsHeight += grid->rowHeight(r);
        const int frame = 2 * grid->frameWidth();
        const int scrollBar =
            rowsHeight > grid->height() - frame ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) : 0;
        const int room = grid->width() - frame - scrollBar;
        if (total > room) {
            total = 0;
            for (int c = 0; c < cols; ++c) {
                widths[c] = twips(std::max(body[c], headerWrapped[c]));
                total += TwipsToPixels(widths[c]);
            }
            for (int c = 0; c < cols; ++c) {
                const int oneLine = twips(std::max(body[c], header[c]));
                const int more = TwipsToPixels(oneLine) - TwipsToPixels(widths[c]);
                if (more > 0 && total + more <= room) {
                    widths[c] = oneLine;
                    total += more;
                }
                wrapped = wrapped || widths[c] < oneLine;
            }
        }
        const int headerHeight = wrapped ? PixelsToTwips(2 * metrics.lineSpacing() + 4) : -1;
        for (int r = 0; r < fixedRows; ++r)
            grid->SetRowHeight(r, headerHeight);
    }
    for (int c = 0; c < cols; ++c)
        grid->SetColWidth(c, widths[c]);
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
