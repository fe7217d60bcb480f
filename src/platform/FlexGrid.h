#pragma once
// The program's grid control: a table with the members the windows use of the original flex grid.
// Rows and columns include the fixed (header-like) ones; row 0 is always a real cell row that
// TextMatrix reads and writes. Sizes are in twips. Out-of-range cells read as "" and writes to
// them are ignored.
#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <functional>

class QPainter;

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    // Merge modes of MergeCells. Every mode but Never merges equal adjacent non-empty texts of
    // the rows/columns switched on with MergeRow/MergeCol.
    enum MergeSetting { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2,
                        flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };
    // Cell alignment codes (4 = centred both ways).
    enum Alignment { flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
                     flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
                     flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
                     flexAlignGeneral = 9 };

    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    // Fixed rows/columns are styled like headers and cannot become current. A request above the
    // number of rows/columns is kept and takes effect when the grid grows.
    int FixedRows() const;
    void SetFixedRows(int rows);
    int FixedCols() const;
    void SetFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // SetTextMatrix for every cell of the block of rows x cols from (row, col), text(r, c) giving
    // each cell's text; the grid's model announces the change once for the block, not per cell.
    void SetTextMatrixBlock(int row, int col, int rows, int cols, const std::function<QString(int, int)>& text);
    bool IsValidCell(int row, int col) const;

    // Sizes in twips. A width of 0 hides the column; its cells still hold their texts.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    // Current cell and selection. Setting Row or Col moves the current cell and collapses the
    // selection onto it; RowSel/ColSel then stretch it. A fixed or missing row/column is refused
    // (false, nothing changes).
    int Row() const { return m_row; }
    bool SetRow(int row);
    int Col() const { return m_col; }
    bool SetCol(int col);
    int RowSel() const { return m_rowSel; }
    bool SetRowSel(int row);
    int ColSel() const { return m_colSel; }
    bool SetColSel(int col);
    // First row below the fixed rows; setting it scrolls that row up to the fixed rows.
    int TopRow() const;
    void SetTopRow(int row);
    // Cell under the mouse at the last mouse event; -1 outside the cells.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // Formatting of the current cell.
    QColor CellBackColor() const { return CellBackColor(m_row, m_col); }
    void SetCellBackColor(const QColor& color) { SetCellBackColor(m_row, m_col, color); }
    QColor CellForeColor() const { return CellForeColor(m_row, m_col); }
    void SetCellForeColor(const QColor& color) { SetCellForeColor(m_row, m_col, color); }
    bool CellFontBold() const { return CellFontBold(m_row, m_col); }
    void SetCellFontBold(bool bold) { SetCellFontBold(m_row, m_col, bold); }
    int CellAlignment() const { return CellAlignment(m_row, m_col); }
    void SetCellAlignment(int alignment) { SetCellAlignment(m_row, m_col, alignment); }
    QPixmap CellPicture() const { return CellPicture(m_row, m_col); }
    void SetCellPicture(const QPixmap& picture) { SetCellPicture(m_row, m_col, picture); }
    // The same for an explicit cell. An invalid colour means "the grid's default".
    QColor CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, const QColor& color);
    QColor CellForeColor(int row, int col) const;
    void SetCellForeColor(int row, int col, const QColor& color);
    bool CellFontBold(int row, int col) const;
    void SetCellFontBold(int row, int col, bool bold);
    int CellAlignment(int row, int col) const;
    void SetCellAlignment(int row, int col, int alignment);
    QPixmap CellPicture(int row, int col) const;
    void SetCellPicture(int row, int col, const QPixmap& picture);
    // Place and size of the current cell relative to the grid's top-left corner, in twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    int MergeCells() const { return m_mergeCells; }
    void SetMergeCells(int setting);
    bool MergeCol(int col) const { return m_mergeCols.contains(col); }
    void SetMergeCol(int col, bool merge);
    bool MergeRow(int row) const { return m_mergeRows.contains(row); }
    void SetMergeRow(int row, bool merge);

    // Colour of the selected cells; invalid = the style's highlight colour.
    QColor BackColorSel() const { return m_backColorSel; }
    void SetBackColorSel(const QColor& color);
    // Background of the fixed cells.
    QColor BackColorFixed() const { return m_backColorFixed; }
    void SetBackColorFixed(const QColor& color);

    // Clears the text and formatting of every cell; rows, columns and sizes stay.
    void Clear();
    // Binds a table: row 0 = the field names, then one row per record (cells as given). Rows and
    // Cols follow the table; fixed rows/cols, column widths of existing columns and the merge
    // settings stay; earlier cell formatting is dropped; the current cell moves to the first
    // non-fixed cell.
    void SetDataSource(const QStringList& fieldNames, const QList<QStringList>& rows);
    // Columns that reach past the view only with blank room of the last column: that column
    // gives the room back (never below its widest text), so the grid does not scroll sideways
    // with nothing to show. Widths set by SetColWidth stay as they were set.
    void FitLastColumnToView();
    // Texts of the fixed rows break between words (headers over narrow columns of numbers).
    void SetWrapFixedRows(bool wrap);
    bool WrapFixedRows() const { return m_wrapFixedRows; }

signals:
    // Raised by the user only (mouse release on the cell that was pressed).
    void Click();
    void DblClick();
    // The current cell or the selection changed (user or code).
    void SelChange();
    // Mouse moved over the cells; MouseRow/MouseCol are up to date.
    void MouseMove();

protected:
    // A new font (the interface language's) sets the rows' heights anew.
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Fixed rows and columns stay in view: the cells scroll beneath them.
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    friend class FlexGridDelegate;
    QTableWidgetItem* itemAt(int row, int col);
    // Writes a cell's text as SetTextMatrix does, without the merges; true when it changed.
    bool storeText(int row, int col, const QString& text);
    bool isFixed(int row, int col) const;
    bool inSelection(int row, int col) const;
    void setSelection(int row, int col, int rowSel, int colSel);
    void normaliseCurrent();
    void applyColWidth(int col);
    void applyRowHeight(int row);
    // Rows are never lower than the font's line: design heights suit the design font, not every
    // script's (CJK fonts need a pixel or more).
    int defaultRowHeight() const;
    int minimumRowHeight() const;
    void updateMouseCell(const QPoint& pos);
    // Height of the fixed rows and width of the fixed columns, in pixels.
    int fixedHeight() const;
    int fixedWidth() const;
    // Paints cells of the given rows and columns shifted by the offset, clipped to the area.
    void paintFixedCells(QPainter& painter, const QRect& area, int firstRow, int lastRow, int firstCol,
                         int lastCol, const QPoint& shift);
    void refreshMerges();
    void refreshMergeCol(int col);
    void refreshMergeRow(int row);

    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_pressRow = -1;
    int m_pressCol = -1;
    int m_mergeCells = flexMergeNever;
    QList<int> m_mergeCols;
    QList<int> m_mergeRows;
    QVector<int> m_colTwips; // -1: default width
    QVector<int> m_rowTwips; // -1: default height
    QColor m_backColorSel;
    QColor m_backColorFixed;
    bool m_wrapFixedRows = false;
    bool m_hasSpans = false; // spans were set and must be cleared before the next merge
};
