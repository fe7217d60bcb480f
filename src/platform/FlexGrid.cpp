/*
 * Turns a QTableWidget into a grid whose fixed rows and columns are ordinary cells at its start.
 * Sizes are set in twips and kept beside Qt's pixel sizes. The current cell and the selection
 * range are the grid's own state, changed through setSelection, while Qt's selection is switched
 * off. Changes that can affect merging end in refreshMerges, which rebuilds the spans. Once
 * scrolled, paintEvent draws the fixed cells again over the moved content, so hit testing,
 * scrolling and repainting must all allow for those bands.
 */
#include "platform/FlexGrid.h"

#include "platform/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace {

// At 96 dpi, with 15 twips to a pixel, 960 is 64 pixels and 240 is 16.
constexpr int kDefaultColTwips = 960;
constexpr int kDefaultRowTwips = 240;
// Holds the grid's alignment code, since Qt's own role holds only the flags translated from it.
constexpr int kAlignmentRole = Qt::UserRole + 1;

// Valid codes are 0 to 8: code / 3 picks left, centre or right, and code % 3 picks top, centre or
// bottom. Code 7 gives 2 and 1, so right and vertically centred. A code of 9 would read past the
// table.
Qt::Alignment qtAlignment(int code)
{
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

bool looksNumeric(const QString& text)
{
    bool ok = false;
    // The default locale is tried first, then plain C notation. Under a locale with a decimal
    // comma "1,5" passes here and "1.5" on the second try; empty text fails both.
    QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Paints the grid's own notions: fixed cells, the selection range, and general alignment.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    // Serves the normal painting and paintFixedCells alike, so a fixed cell looks the same in
    // both. A background or alignment set on the cell itself wins over the defaults chosen here.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        const int col = index.column();
        const bool fixed = m_grid->isFixed(row, col);
        if (m_grid->m_wrapFixedRows && row < m_grid->m_fixedRows)
            option->features |= QStyleOptionViewItem::WrapText;
        if (fixed && !index.data(Qt::BackgroundRole).isValid()) {
            const QColor fixedColor = m_grid->m_backColorFixed.isValid()
                ? m_grid->m_backColorFixed : m_grid->palette().color(QPalette::Button);
            option->backgroundBrush = fixedColor;
        }
        if (!index.data(Qt::TextAlignmentRole).isValid()) {
            // General alignment: numbers stand right, other text left.
            option->displayAlignment = Qt::AlignVCenter
                | (looksNumeric(index.data(Qt::DisplayRole).toString()) ? Qt::AlignRight : Qt::AlignLeft);
        }
        // Qt's selected state is dropped, so that only the grid's own range decides what is
        // highlighted.
        option->state &= ~QStyle::State_Selected;
        if (!fixed && m_grid->inSelection(row, col)) {
            // State_Active keeps the highlight in the active colour when the window loses the
            // focus.
            option->state |= QStyle::State_Selected | QStyle::State_Active;
            if (m_grid->m_backColorSel.isValid()) {
                option->palette.setColor(QPalette::Active, QPalette::Highlight, m_grid->m_backColorSel);
                option->palette.setColor(QPalette::Inactive, QPalette::Highlight, m_grid->m_backColorSel);
            }
        }
    }

private:
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this the style's minimum section size would widen narrow columns.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(TwipsToPixels(kDefaultColTwips));
    verticalHeader()->setDefaultSectionSize(defaultRowHeight());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid keeps its own range, so Qt must not select anything on its side.
    setSelectionMode(QAbstractItemView::NoSelection);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // Scrolling by pixels lets a row stop right below the fixed rows; code that moves the current
    // cell does not scroll, as the original grid did not.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    // Move events then arrive without a pressed button too, which the MouseMove signal relies on.
    setMouseTracking(true);
    setItemDelegate(new FlexGridDelegate(this));
}

int FlexGrid::Rows() const
{
    return rowCount();
}

void FlexGrid::SetRows(int rows)
{
    rows = std::max(0, rows);
    if (rows == rowCount())
        return;
    setRowCount(rows);
    // The list must stay as long as the table has rows. New rows get -1, the mark for the default
    // height, and removed rows lose theirs.
    m_rowTwips.resize(rows, -1);
    // Both calls read the new row count, so they come after the resize.
    normaliseCurrent();
    refreshMerges();
}

int FlexGrid::Cols() const
{
    return columnCount();
}

void FlexGrid::SetCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == columnCount())
        return;
    const int old = columnCount();
    setColumnCount(cols);
    m_colTwips.resize(cols, -1);
    // Only added columns are laid out; the others keep their present pixel width, even one set by
    // FitLastColumnToView.
    for (int c = old; c < cols; ++c)
        applyColWidth(c);
    normaliseCurrent();
    refreshMerges();
}

int FlexGrid::FixedRows() const
{
    // The member keeps the count asked for and the get limits it. Two fixed rows set on an empty
    // grid therefore take effect once the rows are added.
    return std::min(m_fixedRows, rowCount());
}

void FlexGrid::SetFixedRows(int rows)
{
    m_fixedRows = std::max(0, rows);
    normaliseCurrent();
    viewport()->update();
}

int FlexGrid::FixedCols() const
{
    return std::min(m_fixedCols, columnCount());
}

void FlexGrid::SetFixedCols(int cols)
{
    m_fixedCols = std::max(0, cols);
    normaliseCurrent();
    viewport()->update();
}

bool FlexGrid::IsValidCell(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    // A cell without an item reads as empty, as items are made only when needed.
    const QTableWidgetItem* it = IsValidCell(row, col) ? item(row, col) : nullptr;
    return it ? it->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    // The spans are rebuilt only if the text really changed in a merging row or column, because a
    // rebuild walks through all of those.
    if (storeText(row, col, text) && m_mergeCells != flexMergeNever && (MergeCol(col) || MergeRow(row)))
        refreshMerges();
}

bool FlexGrid::storeText(int row, int col, const QString& text)
{
    // The result is true only when the cell changed, which lets callers skip the merge and repaint
    // work. Empty text for a cell without an item creates none.
    if (!IsValidCell(row, col))
        return false;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        if (text.isEmpty())
            return false;
        // The text goes in before the item joins the grid: one notice instead of two.
        setItem(row, col, new QTableWidgetItem(text));
        return true;
    }
    if (it->text() == text)
        return false;
    it->setText(text);
    return true;
}

void FlexGrid::SetTextMatrixBlock(int row, int col, int rows, int cols, const std::function<QString(int, int)>& text)
{
    // The block is cut to the grid: with 10 rows, row = -2 and rows = 5 leave rows 0 to 2. The
    // text function gets grid positions, not offsets within the block.
    const int firstRow = std::max(row, 0), lastRow = std::min(row + rows, rowCount()) - 1;
    const int firstCol = std::max(col, 0), lastCol = std::min(col + cols, columnCount()) - 1;
    if (firstRow > lastRow || firstCol > lastCol)
        return;
    bool changed = false, merged = false;
    {
        // A sorted grid hears of every cell, so that it can place each one.
        const QSignalBlocker quiet(isSortingEnabled() ? nullptr : model());
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = firstCol; c <= lastCol; ++c) {
                if (storeText(r, c, text(r, c))) {
                    changed = true;
                    merged = merged || (m_mergeCells != flexMergeNever && (MergeCol(c) || MergeRow(r)));
                }
            }
        }
    }
    // The blocked model told the view nothing, so one report covers the whole block. A sorted grid
    // has already had its reports cell by cell.
    if (changed && !isSortingEnabled())
        emit model()->dataChanged(model()->index(firstRow, firstCol), model()->index(lastRow, lastCol));
    if (merged)
        refreshMerges();
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= m_colTwips.size())
        return 0;
    // This is the width asked for, which may be more than what FitLastColumnToView left on screen.
    return m_colTwips[col] < 0 ? kDefaultColTwips : m_colTwips[col];
}

void FlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= m_colTwips.size())
        return;
    // Any negative value becomes -1, the mark for the default width; 0 stays and hides the column.
    m_colTwips[col] = std::max(-1, twips);
    applyColWidth(col);
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= m_rowTwips.size())
        return 0;
    // The height the row has: a design height below the font's line was raised to it.
    if (m_rowTwips[row] == 0)
        return 0;
    // Rows at the default height get here as well, since the header knows their pixels.
    return PixelsToTwips(rowHeight(row));
}

void FlexGrid::SetRowHeight(int row, int twips)
{
    if (row < 0 || row >= m_rowTwips.size())
        return;
    m_rowTwips[row] = std::max(-1, twips);
    applyRowHeight(row);
}

void FlexGrid::applyColWidth(int col)
{
    // A width that rounds to 0 pixels hides the column, just as 0 twips does. A later positive
    // width shows it again.
    const int px = m_colTwips[col] < 0 ? TwipsToPixels(kDefaultColTwips) : TwipsToPixels(m_colTwips[col]);
    setColumnHidden(col, px == 0);
    if (px > 0)
        setColumnWidth(col, px);
}

int FlexGrid::minimumRowHeight() const
{
    return QFontMetrics(font()).height();
}

int FlexGrid::defaultRowHeight() const
{
    // The 2 extra pixels leave space around the text. With a 17 pixel font and 16 pixels from the
    // twips the result is 19.
    return std::max(TwipsToPixels(kDefaultRowTwips), minimumRowHeight() + 2);
}

void FlexGrid::applyRowHeight(int row)
{
    // A height of 0 hides the row. Any other height is raised to the font's line: 10 pixels become
    // 17 with a 17 pixel font.
    const int px = m_rowTwips[row] < 0 ? verticalHeader()->defaultSectionSize() : TwipsToPixels(m_rowTwips[row]);
    setRowHidden(row, px == 0);
    if (px > 0)
        setRowHeight(row, std::max(px, minimumRowHeight()));
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // Must come before the loop, because applyRowHeight takes this size for rows at the default.
    verticalHeader()->setDefaultSectionSize(defaultRowHeight());
    for (int r = 0; r < m_rowTwips.size(); ++r)
        applyRowHeight(r);
}

bool FlexGrid::SetRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // Moving the current cell shrinks the range to that cell, so SetRowSel and SetColSel have to
    // be called after SetRow and SetCol. Fixed cells are accepted here, unlike with mouse and
    // keys.
    setSelection(row, m_col, row, m_col);
    return true;
}

bool FlexGrid::SetCol(int col)
{
    if (col < 0 || col >= columnCount())
        return false;
    setSelection(m_row, col, m_row, col);
    return true;
}

bool FlexGrid::SetRowSel(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // The current cell stays as the anchor and only the far end of the range moves.
    setSelection(m_row, m_col, row, m_colSel);
    return true;
}

bool FlexGrid::SetColSel(int col)
{
    if (col < 0 || col >= columnCount())
        return false;
    setSelection(m_row, m_col, m_rowSel, col);
    return true;
}

int FlexGrid::TopRow() const
{
    // The first scrolling row is drawn right below the fixed ones, so it is looked up at their
    // total height. With no row at that height the first non-fixed index is returned.
    const int row = rowAt(fixedHeight());
    return row < 0 ? FixedRows() : row;
}

void FlexGrid::SetTopRow(int row)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    // The scroll range follows rows added just before.
    updateGeometries();
    const int top = std::max(row, FixedRows());
    // Section positions count from the top of the whole table. With one fixed row and all rows 20
    // pixels high, row 5 lies at 100; scrolling by 100 - 20 = 80 puts it at 20, right below the
    // fixed row. The bar limits the value, so rows near the end may not reach the top.
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(top) - fixedHeight());
}

int FlexGrid::fixedHeight() const
{
    int height = 0;
    for (int r = 0; r < FixedRows(); ++r)
        height += isRowHidden(r) ? 0 : rowHeight(r);
    return height;
}

int FlexGrid::fixedWidth() const
{
    int width = 0;
    for (int c = 0; c < FixedCols(); ++c)
        width += isColumnHidden(c) ? 0 : columnWidth(c);
    return width;
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem* it = IsValidCell(row, col) ? item(row, col) : nullptr;
    const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
    // An invalid colour means that the cell has none of its own.
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor& color)
{
    if (!IsValidCell(row, col))
        return;
    // An invalid colour empties the role, and a fixed cell then shows the fixed colour again.
    itemAt(row, col)->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem* it = IsValidCell(row, col) ? item(row, col) : nullptr;
    const QVariant v = it ? it->data(Qt::ForegroundRole) : QVariant();
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor& color)
{
    if (!IsValidCell(row, col))
        return;
    itemAt(row, col)->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    const QTableWidgetItem* it = IsValidCell(row, col) ? item(row, col) : nullptr;
    // Only a font set on the cell counts; a bold grid font does not make this true.
    return it && it->data(Qt::FontRole).isValid() && it->font().bold();
}

void FlexGrid::SetCellFontBold(int row, int col, bool bold)
{
    if (!IsValidCell(row, col))
        return;
    QTableWidgetItem* it = itemAt(row, col);
    // Starting from the font in use keeps family and size, so only the weight changes.
    QFont f = it->data(Qt::FontRole).isValid() ? it->font() : font();
    f.setBold(bold);
    it->setFont(f);
}

int FlexGrid::CellAlignment(int row, int col) const
{
    const QTableWidgetItem* it = IsValidCell(row, col) ? item(row, col) : nullptr;
    const QVariant v = it ? it->data(kAlignmentRole) : QVariant();
    return v.isValid() ? v.toInt() : flexAlignGeneral;
}

void FlexGrid::SetCellAlignment(int row, int col, int alignment)
{
    // The limits also keep codes outside the tables of qtAlignment away from it.
    if (!IsValidCell(row, col) || alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        return;
    QTableWidgetItem* it = itemAt(row, col);
    it->setData(kAlignmentRole, alignment);
    // General alignment leaves Qt's role empty, and the delegate then chooses the side from the
    // text at each painting.
    it->setData(Qt::TextAlignmentRole, alignment == flexAlignGeneral
                                           ? QVariant() : QVariant(int(qtAlignment(alignment))));
}

QPixmap FlexGrid::CellPicture(int row, int col) const
{
    const QTableWidgetItem* it = IsValidCell(row, col) ? item(row, col) : nullptr;
    return it ? it->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

void FlexGrid::SetCellPicture(int row, int col, const QPixmap& picture)
{
    if (!IsValidCell(row, col))
        return;
    itemAt(row, col)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}

int FlexGrid::CellLeft() const
{
    if (!IsValidCell(m_row, m_col))
        return 0;
    // Cell rectangles are relative to the viewport. Adding its position makes the result count
    // from the grid's own edge, so a control laid over the cell can use it.
    return PixelsToTwips(visualRect(model()->index(m_row, m_col)).left() + viewport()->x());
}

int FlexGrid::CellTop() const
{
    if (!IsValidCell(m_row, m_col))
        return 0;
    return PixelsToTwips(visualRect(model()->index(m_row, m_col)).top() + viewport()->y());
}

// The view's cell rectangle leaves out the grid line; the cell's size includes it.
int FlexGrid::CellWidth() const
{
    if (!IsValidCell(m_row, m_col))
        return 0;
    return PixelsToTwips(visualRect(model()->index(m_row, m_col)).width() + (showGrid() ? 1 : 0));
}

int FlexGrid::CellHeight() const
{
    if (!IsValidCell(m_row, m_col))
        return 0;
    return PixelsToTwips(visualRect(model()->index(m_row, m_col)).height() + (showGrid() ? 1 : 0));
}

void FlexGrid::SetMergeCells(int setting)
{
    if (setting < flexMergeNever || setting > flexMergeRestrictAll)
        return;
    m_mergeCells = setting;
    refreshMerges();
}

void FlexGrid::SetMergeCol(int col, bool merge)
{
    // Leaving when nothing changes keeps each column in the list once. An index beyond the last
    // column is accepted and takes effect when that column exists.
    if (col < 0 || merge == MergeCol(col))
        return;
    if (merge)
        m_mergeCols.append(col);
    else
        m_mergeCols.removeAll(col);
    refreshMerges();
}

void FlexGrid::SetMergeRow(int row, bool merge)
{
    if (row < 0 || merge == MergeRow(row))
        return;
    if (merge)
        m_mergeRows.append(row);
    else
        m_mergeRows.removeAll(row);
    refreshMerges();
}

void FlexGrid::SetBackColorSel(const QColor& color)
{
    m_backColorSel = color;
    viewport()->update();
}

void FlexGrid::SetBackColorFixed(const QColor& color)
{
    m_backColorFixed = color;
    viewport()->update();
}

void FlexGrid::Clear()
{
    // Texts go together with colours, fonts and pictures, in the fixed cells too; sizes and the
    // selection stay.
    clearContents();
    refreshMerges();
}

void FlexGrid::SetDataSource(const QStringList& fieldNames, const QList<QStringList>& rows)
{
    // Painting is held back until the table, its sizes and its spans fit together again.
    setUpdatesEnabled(false);
    clearContents();
    clearSpans();
    const int cols = int(fieldNames.size());
    const int oldCols = columnCount();
    // Row 0 takes the field names, so record r lands in grid row r + 1. The Qt calls are used
    // directly, which puts off the selection and merge work of SetRows and SetCols to the end.
    setRowCount(int(rows.size()) + 1);
    setColumnCount(cols);
    // Row heights go back to the default; only rows that had their own need touching.
    m_rowTwips.resize(rowCount(), -1);
    for (int r = 0; r < rowCount(); ++r) {
        if (m_rowTwips[r] >= 0) {
            m_rowTwips[r] = -1;
            applyRowHeight(r);
        }
    }
    m_colTwips.resize(cols, -1);
    for (int c = oldCols; c < cols; ++c)
        applyColWidth(c);
    {
        // One change report for the whole table: the view's work on a report per cell costs
        // more than the cells themselves.
        const QSignalBlocker quiet(isSortingEnabled() ? nullptr : model());
        for (int c = 0; c < cols; ++c)
            if (!fieldNames[c].isEmpty())
                setItem(0, c, new QTableWidgetItem(fieldNames[c]));
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList& record = rows[r];
            // A record may differ in length from the headings: missing values leave cells empty,
            // surplus ones are dropped.
            const int n = std::min(cols, int(record.size()));
            for (int c = 0; c < n; ++c)
                if (!record[c].isEmpty())
                    setItem(r + 1, c, new QTableWidgetItem(record[c]));
        }
    }
    // This makes up for the reports held back while the model was blocked.
    if (rowCount() > 0 && cols > 0)
        emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, cols - 1));
    refreshMerges();
    // Measures the texts and row heights, so both must be in place.
    FitLastColumnToView();
    setUpdatesEnabled(true);
    // Selects the first cell outside the fixed part. With one fixed row and no records this is
    // min(1, 0) = 0, the heading row. There is always a row but perhaps no column, hence the extra
    // max for the column.
    const int row = std::min(FixedRows(), rowCount() - 1);
    const int col = std::max(0, std::min(FixedCols(), columnCount() - 1));
    // SelChange is emitted only if this differs from the selection before, so new data alone does
    // not guarantee the signal.
    setSelection(row, col, row, col);
    // New rows start at the first column, whatever the rows before were scrolled to.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void FlexGrid::SetWrapFixedRows(bool wrap)
{
    m_wrapFixedRows = wrap;
    viewport()->update();
}

void FlexGrid::FitLastColumnToView()
{
    int last = -1;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            last = c;
    if (last < 0)
        return;
    // Going back to the set width first lets the column widen again when an earlier call had
    // narrowed it.
    applyColWidth(last);
    int total = 0;
    for (int c = 0; c <= last; ++c)
        total += isColumnHidden(c) ? 0 : columnWidth(c);
    int rows = 0;
    for (int r = 0; r < rowCount(); ++r)
        rows += isRowHidden(r) ? 0 : rowHeight(r);
    const int frame = 2 * frameWidth();
    // Whether the vertical scroll bar takes room is worked out from the row heights, without
    // relying on the bar's present state.
    const int scrollBar = rows > height() - frame ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    const int room = width() - frame - scrollBar;
    if (total <= room)
        return;
    // The item view's text margins each side and the cell's grid line.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    int need = 0;
    QSet<QString> seen;
    const QFontMetrics gridMetrics(font());
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem* it = item(r, last);
        if (!it)
            continue;
        const QString text = it->text();
        if (text.isEmpty())
            continue;
        // A cell with its own font, such as a bold one, is measured in that font and is not
        // covered by the repeat check below.
        if (it->data(Qt::FontRole).isValid()) {
            need = std::max(need, QFontMetrics(it->font()).horizontalAdvance(text) + margin);
            continue;
        }
        // A text repeated down the column in the grid's font is measured once.
        if (!seen.contains(text)) {
            seen.insert(text);
            need = std::max(need, gridMetrics.horizontalAdvance(text) + margin);
        }
    }
    // The column gives up the excess but never goes below its longest text. With a total of 520,
    // room for 480 and a last column of 200, a need of 120 gives max(120, 160) = 160; a need of
    // 190 gives 190, and some sideways scrolling remains.
    const int fitted = std::max(need, columnWidth(last) - (total - room));
    if (fitted < columnWidth(last))
        setColumnWidth(last, fitted);
}

QTableWidgetItem* FlexGrid::itemAt(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    // Lets a format be set on an empty cell. Callers check the position first, since the table
    // takes over only an item placed inside it.
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

bool FlexGrid::isFixed(int row, int col) const
{
    return row < FixedRows() || col < FixedCols();
}

bool FlexGrid::inSelection(int row, int col) const
{
    // A one-cell selection shows only the focus frame, as the original grid does.
    if (m_row == m_rowSel && m_col == m_colSel)
        return false;
    // The range may run up or left from the current cell, so the ends are put in order first.
    return row >= std::min(m_row, m_rowSel) && row <= std::max(m_row, m_rowSel)
        && col >= std::min(m_col, m_colSel) && col <= std::max(m_col, m_colSel);
}

// Nothing is checked here: callers pass positions that suit them, and an invalid current cell is
// stored without reaching Qt.
void FlexGrid::setSelection(int row, int col, int rowSel, int colSel)
{
    const bool changed = row != m_row || col != m_col || rowSel != m_rowSel || colSel != m_colSel;
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    // Qt's current index follows because moveCursor starts from it. NoUpdate keeps Qt's selection
    // out of it.
    if (IsValidCell(m_row, m_col))
        selectionModel()->setCurrentIndex(model()->index(m_row, m_col), QItemSelectionModel::NoUpdate);
    if (changed) {
        viewport()->update();
        // Emitted after all four members are set, so a slot already reads the new range.
        emit SelChange();
    }
}

void FlexGrid::normaliseCurrent()
{
    auto clamp = [](int value, int count, int fixed) {
        // With 5 rows and 1 fixed, 9 becomes 4 and 0 becomes 1. If every row is fixed the value
        // may stay inside the fixed part, as there is no other place.
        value = std::clamp(value, 0, std::max(0, count - 1));
        if (count > fixed && value < fixed)
            value = fixed;
        return value;
    };
    const int row = clamp(m_row, rowCount(), FixedRows());
    const int col = clamp(m_col, columnCount(), FixedCols());
    // A current cell that had to move takes the range with it. Otherwise only the far end is
    // pulled back into the grid.
    if (row != m_row || col != m_col)
        setSelection(row, col, row, col);
    else
        setSelection(row, col, std::clamp(m_rowSel, 0, std::max(0, rowCount() - 1)),
                     std::clamp(m_colSel, 0, std::max(0, columnCount() - 1)));
}

void FlexGrid::updateMouseCell(const QPoint& pos)
{
    // Over the fixed rows/columns the cell is the fixed one drawn there, not the one beneath.
    m_mouseRow = pos.y() >= 0 && pos.y() < fixedHeight() ? rowAt(pos.y() - verticalOffset()) : rowAt(pos.y());
    // The lookups add the scroll offset themselves, so it is taken off beforehand. Scrolled by 80,
    // a pointer at 10 is looked up at -70 and finds the cell laid out at 10. Outside the cells the
    // result is -1.
    m_mouseCol = pos.x() >= 0 && pos.x() < fixedWidth() ? columnAt(pos.x() - horizontalOffset()) : columnAt(pos.x());
}

void FlexGrid::refreshMerges()
{
    // All spans are dropped first, because a changed text can split, join or move any run.
    if (m_hasSpans) {
        clearSpans();
        m_hasSpans = false;
    }
    if (m_mergeCells == flexMergeNever)
        return;
    m_hasSpans = true;
    // Columns go first, and the rows then leave their cells alone; Qt's spans must not overlap.
    for (int col : std::as_const(m_mergeCols))
        refreshMergeCol(col);
    for (int row : std::as_const(m_mergeRows))
        refreshMergeRow(row);
}

// Equal adjacent texts of a column become one cell; empty cells never merge.
void FlexGrid::refreshMergeCol(int col)
{
    if (col >= columnCount())
        return;
    int start = 0;
    // The loop runs one step past the last row to close the final run. For A, A, B the step r = 2
    // joins rows 0 and 1, and r = 3 ends the single B, which needs no span.
    for (int r = 1; r <= rowCount(); ++r) {
        const QString first = TextMatrix(start, col);
        if (r < rowCount() && !first.isEmpty() && TextMatrix(r, col) == first)
            continue;
        if (r - start > 1)
            setSpan(start, col, r - start, 1);
        start = r;
    }
}

void FlexGrid::refreshMergeRow(int row)
{
    if (row >= rowCount())
        return;
    // A cell that is already part of a span or lies in a merging column ends the run, even when
    // its text is equal.
    auto free = [&](int c) { return rowSpan(row, c) == 1 && columnSpan(row, c) == 1 && !MergeCol(c); };
    int start = 0;
    for (int c = 1; c <= columnCount(); ++c) {
        const QString first = TextMatrix(row, start);
        if (c < columnCount() && !first.isEmpty() && free(start) && free(c) && TextMatrix(row, c) == first)
            continue;
        if (c - start > 1)
            setSpan(row, start, 1, c - start);
        start = c;
    }
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    updateMouseCell(event->position().toPoint());
    // The base handler is not called, so the focus has to be taken here.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    // The pressed cell is remembered even when it is fixed; a drag from there selects nothing, but
    // the release still gives a Click.
    m_pressRow = m_mouseRow;
    m_pressCol = m_mouseCol;
    if (IsValidCell(m_mouseRow, m_mouseCol) && !isFixed(m_mouseRow, m_mouseCol))
        setSelection(m_mouseRow, m_mouseCol, m_mouseRow, m_mouseCol);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    updateMouseCell(event->position().toPoint());
    // The range grows only when both the press and the pointer are on non-fixed cells, and the
    // current cell stays its anchor.
    if ((event->buttons() & Qt::LeftButton) && IsValidCell(m_pressRow, m_pressCol)
        && !isFixed(m_pressRow, m_pressCol) && IsValidCell(m_mouseRow, m_mouseCol)
        && !isFixed(m_mouseRow, m_mouseCol))
        setSelection(m_row, m_col, m_mouseRow, m_mouseCol);
    // Comes after the mouse cell is updated, so a slot reads the cell now under the pointer.
    emit MouseMove();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    updateMouseCell(event->position().toPoint());
    // A press outside the cells left -1 here and gives no Click. Neither does the release after a
    // double click, as the double-click handler records no press.
    if (event->button() != Qt::LeftButton || m_pressRow < 0 || m_pressCol < 0)
        return;
    m_pressRow = m_pressCol = -1;
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    updateMouseCell(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_Left: action = MoveLeft; break;
    case Qt::Key_Right: action = MoveRight; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    default:
        // Other keys are passed on to the parent widget.
        event->ignore();
        return;
    }
    const QModelIndex next = moveCursor(action, event->modifiers());
    // A move that would land on a fixed cell is dropped and the current cell stays.
    if (next.isValid() && !isFixed(next.row(), next.column())) {
        setSelection(next.row(), next.column(), next.row(), next.column());
        // Automatic scrolling is off, so the new cell has to be brought into view explicitly.
        scrollTo(next);
    }
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    // The grid's tooltip applies to every cell (the item view would look for per-cell tips).
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip(), this);
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    // The base class draws every cell at its scrolled place. The fixed cells then go on top, so
    // this order matters.
    QTableWidget::paintEvent(event);
    const int dy = verticalOffset();
    const int dx = horizontalOffset();
    // A direction that is not scrolled needs no second drawing, since its fixed cells are already
    // in place.
    const int band = dy > 0 ? fixedHeight() : 0;
    const int side = dx > 0 ? fixedWidth() : 0;
    if (band == 0 && side == 0)
        return;
    QPainter painter(viewport());
    const int w = viewport()->width();
    const int h = viewport()->height();
    const int lastRow = rowCount() - 1;
    const int lastCol = columnCount() - 1;
    auto visibleRows = [&](int& first, int& last) {
        // The lookup gives -1 where the rows end above the bottom edge; the last row is taken
        // then. Columns work the same way.
        first = std::max(0, rowAt(0));
        last = rowAt(h - 1) < 0 ? lastRow : rowAt(h - 1);
    };
    auto visibleCols = [&](int& first, int& last) {
        first = std::max(0, columnAt(0));
        last = columnAt(w - 1) < 0 ? lastCol : columnAt(w - 1);
    };
    int firstRow = 0, lastVisibleRow = lastRow, firstCol = 0, lastVisibleCol = lastCol;
    visibleRows(firstRow, lastVisibleRow);
    visibleCols(firstCol, lastVisibleCol);
    // The fixed rows as laid out unscrolled, their columns following the sideways scroll.
    if (band > 0)
        paintFixedCells(painter, QRect(0, 0, w, band), 0, FixedRows() - 1, firstCol, lastVisibleCol, QPoint(0, dy));
    if (side > 0)
        paintFixedCells(painter, QRect(0, 0, side, h), firstRow, lastVisibleRow, 0, FixedCols() - 1, QPoint(dx, 0));
    // The corner comes last because both bands run through it, each shifted in one direction only.
    const int corner = fixedHeight();
    if (side > 0 && corner > 0)
        paintFixedCells(painter, QRect(0, 0, side, corner), 0, FixedRows() - 1, 0, FixedCols() - 1, QPoint(dx, dy));
}

void FlexGrid::paintFixedCells(QPainter& painter, const QRect& area, int firstRow, int lastRow, int firstCol,
                               int lastCol, const QPoint& shift)
{
    painter.save();
    painter.setClipRect(area);
    // Clears the scrolled cells beneath, which would show through wherever a fixed cell paints no
    // background.
    painter.fillRect(area, palette().brush(QPalette::Base));
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    // Colour and pen style are taken from the view's settings, so these lines match the rest of
    // the grid.
    const int gridHint = style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this);
    const QPen gridPen(QColor::fromRgba(static_cast<QRgb>(gridHint)), 0, gridStyle());
    for (int r = firstRow; r <= lastRow; ++r) {
        if (isRowHidden(r))
            continue;
        for (int c = firstCol; c <= lastCol; ++c) {
            if (isColumnHidden(c))
                continue;
            const QModelIndex index = model()->index(r, c);
            const QRect cell = visualRect(index);
            // A merged cell is painted once, from its first cell.
            if (cell.topLeft() != QPoint(columnViewportPosition(c), rowViewportPosition(r)))
                continue;
            QStyleOptionViewItem option = base;
            // The rectangle is the scrolled one, and adding the scroll offset takes it back: row 0
            // at -80 plus 80 is drawn at 0.
            option.rect = cell.translated(shift);
            option.state |= QStyle::State_Enabled;
            itemDelegateForIndex(index)->paint(&painter, option, index);
            if (showGrid()) {
                painter.setPen(gridPen);
                // The rectangle leaves out the grid line, so the lines lie one pixel beyond its
                // bottom and right edges.
                painter.drawLine(option.rect.left(), option.rect.bottom() + 1, option.rect.right() + 1,
                                 option.rect.bottom() + 1);
                painter.drawLine(option.rect.right() + 1, option.rect.top(), option.rect.right() + 1,
                                 option.rect.bottom() + 1);
            }
        }
    }
    painter.restore();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // The moved pixels include the fixed cells drawn over the others: draw everything again.
    if (FixedRows() > 0 || FixedCols() > 0)
        viewport()->update();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int band = fixedHeight();
    const int side = fixedWidth();
    // Without fixed cells the whole viewport is room, which is the case the base class handles.
    if (band == 0 && side == 0) {
        QTableWidget::scrollTo(index, hint);
        return;
    }
    // The room for the other cells starts below and right of the fixed ones.
    auto scrollInto = [hint](QScrollBar* bar, int start, int size, int roomStart, int roomEnd) {
        const int room = roomEnd - roomStart;
        // With a band of 20 and a viewport of 200, a 20 pixel row at 190 ends at 210 and scrolls
        // by 10, while one at 5 scrolls by -15. A cell larger than the room is aligned at its
        // start.
        int delta = 0;
        if (hint == PositionAtTop || (hint == EnsureVisible && (start < roomStart || size > room)))
            delta = start - roomStart;
        else if (hint == PositionAtBottom || (hint == EnsureVisible && start + size > roomEnd))
            delta = start + size - roomEnd;
        else if (hint == PositionAtCenter)
            delta = start - roomStart - (room - size) / 2;
        // Both directions scroll by pixels, so the distance can be added to the bar as it is.
        if (delta != 0)
            bar->setValue(bar->value() + delta);
    };
    // A fixed row is always in view, so it causes no vertical scrolling; the same holds sideways
    // for fixed columns.
    if (index.row() >= FixedRows() && !isRowHidden(index.row()))
        scrollInto(verticalScrollBar(), rowViewportPosition(index.row()), rowHeight(index.row()), band,
                   viewport()->height());
    if (index.column() >= FixedCols() && !isColumnHidden(index.column()))
        scrollInto(horizontalScrollBar(), columnViewportPosition(index.column()), columnWidth(index.column()), side,
                   viewport()->width());
}

void FlexGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QTableWidget::dataChanged(topLeft, bottomRight, roles);
    // A fixed cell is drawn away from where the view repaints it.
    if ((verticalOffset() > 0 && topLeft.row() < FixedRows()) || (horizontalOffset() > 0 && topLeft.column() < FixedCols()))
        viewport()->update();
}
