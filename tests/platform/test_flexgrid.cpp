#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

class FlexGridTest : public ::testing::Test {
protected:
    FlexGridTest()
    {
        grid.resize(600, 400);
        grid.show();
    }

    void fill(int rows, int cols)
    {
        grid.SetRows(rows);
        grid.SetCols(cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid.SetTextMatrix(r, c, QString("r%1c%2").arg(r).arg(c));
    }

    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint pos = grid.visualRect(grid.model()->index(row, col)).center();
        const QPointF global = grid.viewport()->mapToGlobal(QPointF(pos));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, button, button, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QApplication::sendEvent(grid.viewport(), &release);
    }

    FlexGrid grid;
};

TEST_F(FlexGridTest, TextMatrixAddressesEveryCellIncludingRowZero)
{
    fill(3, 2);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 1), "r0c1");
    grid.SetTextMatrix(0, 1, "Holder");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Holder");
    EXPECT_EQ(grid.TextMatrix(2, 1), "r2c1");

    // Outside the grid: reads give "", writes change nothing.
    EXPECT_EQ(grid.TextMatrix(3, 0), "");
    EXPECT_EQ(grid.TextMatrix(0, -1), "");
    grid.SetTextMatrix(5, 5, "x");
    EXPECT_EQ(grid.Rows(), 3);

    grid.SetRows(2);
    grid.SetRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 1), "") << "a removed row comes back empty";
    grid.SetRows(0);
    grid.SetCols(0);
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
}

TEST_F(FlexGridTest, FixedRowsAcceptAnyOrderOfSetting)
{
    // FixedRows above the row count is kept and applies once the grid grows.
    grid.SetRows(0);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.SetCols(2);
    grid.SetRows(3);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Row(), 1) << "the current row leaves the fixed rows";

    grid.SetFixedRows(0);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    // Code may still put the current cell on a fixed row and format it.
    EXPECT_TRUE(grid.SetRow(0));
    grid.SetCellFontBold(true);
    EXPECT_TRUE(grid.CellFontBold(0, 0));
}

TEST_F(FlexGridTest, DataSourceWritesFieldNamesIntoRowZero)
{
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetCols(4);
    grid.SetColWidth(3, 0);
    grid.SetColWidth(0, 1700);
    grid.SetDataSource({"Holder", "Shank", "Insert", "QPX", "Extra"},
                       {{"H1", "25", "I1", "0", "e"}, {"H2", "", "I2", "1"}, {"H3", "32", "I3", "4", "x", "ignored"}});
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Holder");
    EXPECT_EQ(grid.TextMatrix(0, 4), "Extra");
    EXPECT_EQ(grid.TextMatrix(2, 2), "I2");
    EXPECT_EQ(grid.TextMatrix(2, 4), "");
    EXPECT_EQ(grid.TextMatrix(3, 4), "x");
    // Widths of existing columns survive re-binding; a hidden column still holds its data.
    EXPECT_EQ(grid.ColWidth(0), 1700);
    EXPECT_EQ(grid.ColWidth(3), 0);
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.TextMatrix(3, 3), "4");
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);

    // Re-binding drops old texts and formatting.
    grid.SetCellBackColor(1, 0, Qt::red);
    grid.SetDataSource({"A"}, {});
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "A");
    EXPECT_FALSE(grid.CellBackColor(0, 0).isValid());
}

TEST_F(FlexGridTest, BindingTellsTheModelsWatchersOfEveryCellAndMergesTheNewTexts)
{
    grid.SetMergeCells(FlexGrid::flexMergeFree);
    grid.SetMergeCol(0, true);
    std::set<std::pair<int, int>> told;
    const QMetaObject::Connection watch = QObject::connect(
        grid.model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
                for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
                    told.insert({r, c});
        });
    grid.SetDataSource({"Holder", "Insert"}, {{"H1", "I1"}, {"H1", "I2"}, {"H2", "I3"}});
    QObject::disconnect(watch);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            EXPECT_TRUE(told.count({r, c})) << r << "," << c;
    EXPECT_EQ(grid.rowSpan(1, 0), 2);
    EXPECT_EQ(grid.rowSpan(3, 0), 1);
    // The next binding's texts decide the merges.
    grid.SetDataSource({"Holder", "Insert"}, {{"H1", "I1"}, {"H2", "I2"}, {"H2", "I2"}});
    EXPECT_EQ(grid.rowSpan(1, 0), 1);
    EXPECT_EQ(grid.rowSpan(2, 0), 2);
}

TEST_F(FlexGridTest, ABlockOfTextsWritesWhatCellByCellWritesAndTellsTheWatchersOnce)
{
    // The same writes, cell by cell on one grid and as a block on the other: a block that runs
    // past the grid, empty texts over cells with and without items, unchanged texts and merges.
    FlexGrid byCell;
    for (FlexGrid* g : {&grid, &byCell}) {
        g->SetRows(5);
        g->SetCols(3);
        g->SetMergeCells(FlexGrid::flexMergeFree);
        g->SetMergeCol(1, true);
        g->SetTextMatrix(1, 0, "kept");
        g->SetTextMatrix(2, 1, "gone");
    }
    const auto text = [](int r, int c) {
        if (c == 0)
            return QString(r == 1 ? "kept" : "");
        if (c == 1)
            return QString(r < 4 ? "same" : "other");
        return QString("r%1c%2").arg(r).arg(c);
    };
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            byCell.SetTextMatrix(r, c, text(r, c));
    int notices = 0;
    int cellsTold = 0;
    const QMetaObject::Connection watch = QObject::connect(
        grid.model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            ++notices;
            cellsTold = (bottomRight.row() - topLeft.row() + 1) * (bottomRight.column() - topLeft.column() + 1);
        });
    grid.SetTextMatrixBlock(1, 0, 6, 4, text);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(cellsTold, 4 * 3) << "rows 1-4, all three columns";
    grid.SetTextMatrixBlock(1, 0, 6, 4, text);
    EXPECT_EQ(notices, 1) << "nothing changed, nothing told";
    QObject::disconnect(watch);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.TextMatrix(r, c), byCell.TextMatrix(r, c)) << r << "," << c;
            EXPECT_EQ(grid.item(r, c) != nullptr, byCell.item(r, c) != nullptr) << r << "," << c;
            EXPECT_EQ(grid.rowSpan(r, c), byCell.rowSpan(r, c)) << r << "," << c;
        }
    }
    EXPECT_EQ(grid.rowSpan(1, 1), 3);
    EXPECT_EQ(grid.Rows(), 5);
}

TEST_F(FlexGridTest, SizesAreKeptInTwips)
{
    fill(3, 3);
    grid.SetColWidth(0, 1700);
    grid.SetColWidth(1, 550);
    grid.SetColWidth(2, 1120);
    EXPECT_EQ(grid.ColWidth(0), 1700);
    EXPECT_EQ(grid.ColWidth(1), 550);
    EXPECT_EQ(grid.columnWidth(0), 113);
    EXPECT_EQ(grid.columnWidth(1), 37);
    EXPECT_GT(grid.ColWidth(5), -1);
    grid.SetRowHeight(1, 750);
    EXPECT_EQ(grid.RowHeight(1), 750);
    EXPECT_EQ(grid.rowHeight(1), 50);
    EXPECT_GT(grid.RowHeight(0), 0);

    // Geometry of the current cell, for editors laid over it.
    grid.SetRow(1);
    grid.SetCol(0);
    const int left0 = grid.CellLeft();
    grid.SetCol(1);
    EXPECT_EQ(grid.CellLeft() - left0, PixelsToTwips(113));
    EXPECT_EQ(grid.CellWidth(), PixelsToTwips(37));
    EXPECT_EQ(grid.CellHeight(), 750);
    const int top1 = grid.CellTop();
    grid.SetRow(2);
    EXPECT_EQ(grid.CellTop() - top1, 750);
}

// Rows are never lower than the font's line, after a new font too; hidden rows stay hidden.
TEST_F(FlexGridTest, RowsFollowTheFontsHeight)
{
    fill(4, 2);
    grid.SetRowHeight(1, 210); // 14 px
    grid.SetRowHeight(2, 750);
    grid.SetRowHeight(3, 0);
    QFont tall = grid.font();
    tall.setPixelSize(30);
    grid.setFont(tall);
    const int line = QFontMetrics(tall).height();
    ASSERT_GT(line, 30);
    for (int r : {0, 1})
        EXPECT_GE(grid.rowHeight(r), line) << r;
    EXPECT_EQ(grid.rowHeight(2), 50);
    EXPECT_TRUE(grid.isRowHidden(3));
    // The height read back is the one the row has, in twips.
    EXPECT_EQ(grid.RowHeight(1), PixelsToTwips(grid.rowHeight(1)));
    EXPECT_EQ(grid.RowHeight(3), 0);
    // Back to a small font, back to the design heights.
    QFont small = grid.font();
    small.setPixelSize(8);
    grid.setFont(small);
    EXPECT_EQ(grid.rowHeight(1), 14);
    EXPECT_EQ(grid.rowHeight(2), 50);
}

// The last column gives back blank room that only made the grid scroll sideways; new rows
// start at the first column.
TEST_F(FlexGridTest, BindingFitsTheLastColumnAndStartsAtTheFirstColumn)
{
    grid.resize(300, 200);
    grid.SetDataSource({QStringLiteral("A"), QStringLiteral("B")}, {{QStringLiteral("a"), QStringLiteral("b")}});
    grid.SetColWidth(0, 1500);  // 100 px
    grid.SetColWidth(1, 4500);  // 300 px, far past the view
    grid.FitLastColumnToView();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid.ColWidth(1), 4500); // the width asked for is kept
    // A text that needs the width keeps it.
    const QString wide(20, u'W'); // wider than the room left, narrower than asked for
    grid.SetDataSource({QStringLiteral("A"), QStringLiteral("B")}, {{QStringLiteral("a"), wide}});
    QCoreApplication::processEvents();
    ASSERT_GT(QFontMetrics(grid.font()).horizontalAdvance(wide), 200);
    EXPECT_GE(grid.columnWidth(1), QFontMetrics(grid.font()).horizontalAdvance(wide));
    EXPECT_LE(grid.columnWidth(1), 300);
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.SetDataSource({QStringLiteral("A"), QStringLiteral("B")}, {{QStringLiteral("c"), wide}});
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);

    // The same text in bold further down needs more room than in the grid's font, whichever comes first.
    for (const int boldRow : {1, 2}) {
        grid.SetDataSource({QStringLiteral("A"), QStringLiteral("B")},
                           {{QStringLiteral("a"), wide}, {QStringLiteral("b"), wide}});
        grid.SetColWidth(1, 4500);
        grid.SetCellFontBold(boldRow, 1, true);
        grid.FitLastColumnToView();
        QFont bold = grid.font();
        bold.setBold(true);
        EXPECT_GE(grid.columnWidth(1), QFontMetrics(bold).horizontalAdvance(wide)) << boldRow;
    }
}

TEST_F(FlexGridTest, CurrentCellAndSelection)
{
    fill(5, 3);
    grid.SetFixedRows(1);
    int sel = 0;
    QObject::connect(&grid, &FlexGrid::SelChange, [&] { ++sel; });
    int clicks = 0;
    QObject::connect(&grid, &FlexGrid::Click, [&] { ++clicks; });

    EXPECT_TRUE(grid.SetRow(3));
    EXPECT_TRUE(grid.SetCol(1));
    EXPECT_TRUE(grid.SetColSel(2));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_EQ(sel, 3);
    grid.SetRow(3);
    EXPECT_EQ(grid.ColSel(), 1) << "setting Row collapses the selection";
    grid.SetColSel(1);
    const int before = sel;
    grid.SetRow(3);
    EXPECT_EQ(sel, before) << "no change, no event";

    EXPECT_FALSE(grid.SetRow(5));
    EXPECT_FALSE(grid.SetCol(-1));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(clicks, 0) << "code never raises Click";

    grid.SetTopRow(2);
    EXPECT_GE(grid.TopRow(), 0);
}

TEST_F(FlexGridTest, UserClickMovesTheCurrentCellAndRaisesClick)
{
    fill(6, 3);
    grid.SetFixedRows(1);
    int clicks = 0;
    QObject::connect(&grid, &FlexGrid::Click, [&] { ++clicks; });
    int sel = 0;
    QObject::connect(&grid, &FlexGrid::SelChange, [&] { ++sel; });

    click(4, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.MouseRow(), 4);
    EXPECT_EQ(grid.MouseCol(), 2);
    EXPECT_GE(sel, 1);

    // A fixed cell raises Click but does not become current.
    click(0, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.MouseRow(), 0);
    EXPECT_EQ(grid.MouseCol(), 1);

    click(2, 0, Qt::RightButton);
    EXPECT_EQ(clicks, 2);

    // Keyboard moves the current cell without Click.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&grid, &down);
    EXPECT_EQ(grid.Row(), 5);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    for (int i = 0; i < 6; ++i)
        QApplication::sendEvent(&grid, &up);
    EXPECT_EQ(grid.Row(), 1) << "never onto a fixed row";
    EXPECT_EQ(clicks, 2);
}

TEST_F(FlexGridTest, CellFormattingAppliesToOneCell)
{
    fill(4, 3);
    grid.SetRow(2);
    grid.SetCol(2);
    grid.SetCellFontBold(true);
    grid.SetCellBackColor(QColor(55, 155, 255));
    grid.SetCellForeColor(Qt::blue);
    grid.SetCellAlignment(FlexGrid::flexAlignCenterCenter);
    EXPECT_TRUE(grid.CellFontBold());
    EXPECT_EQ(grid.CellBackColor(), QColor(55, 155, 255));
    EXPECT_EQ(grid.CellForeColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(grid.CellAlignment(), 4);
    EXPECT_EQ(grid.item(2, 2)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_FALSE(grid.CellFontBold(2, 1));
    EXPECT_FALSE(grid.CellBackColor(2, 1).isValid());
    EXPECT_EQ(grid.CellAlignment(2, 1), FlexGrid::flexAlignGeneral);
    EXPECT_EQ(grid.TextMatrix(2, 2), "r2c2") << "formatting keeps the text";

    grid.SetCellFontBold(false);
    EXPECT_FALSE(grid.CellFontBold());

    QPixmap pic(10, 8);
    pic.fill(Qt::green);
    grid.SetCellPicture(1, 1, pic);
    EXPECT_EQ(grid.CellPicture(1, 1).size(), QSize(10, 8));
    grid.SetCellPicture(1, 1, QPixmap());
    EXPECT_TRUE(grid.CellPicture(1, 1).isNull());

    // Clear drops texts and formats but keeps the shape and sizes.
    grid.SetColWidth(1, 300);
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ColWidth(1), 300);
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_FALSE(grid.CellFontBold(2, 2));
}

TEST_F(FlexGridTest, MergeColJoinsEqualAdjacentTexts)
{
    grid.SetRows(8);
    grid.SetCols(3);
    const char* letters[] = {"P", "P", "P", "M", "M", "K", "", ""};
    for (int r = 0; r < 8; ++r) {
        grid.SetTextMatrix(r, 0, letters[r]);
        grid.SetTextMatrix(r, 1, "same");
    }
    grid.SetMergeCol(0, true);
    EXPECT_EQ(grid.rowSpan(0, 0), 1) << "nothing merges while MergeCells is never";

    grid.SetMergeCells(FlexGrid::flexMergeFree);
    EXPECT_EQ(grid.rowSpan(0, 0), 3);
    EXPECT_EQ(grid.rowSpan(3, 0), 2);
    EXPECT_EQ(grid.rowSpan(5, 0), 1);
    EXPECT_EQ(grid.rowSpan(6, 0), 1) << "empty cells stay apart";
    EXPECT_EQ(grid.rowSpan(0, 1), 1) << "only the chosen column merges";
    EXPECT_EQ(grid.TextMatrix(1, 0), "P") << "merged cells keep their texts";

    grid.SetTextMatrix(1, 0, "S");
    EXPECT_EQ(grid.rowSpan(0, 0), 1);
    EXPECT_EQ(grid.rowSpan(3, 0), 2);

    grid.SetMergeRow(7, true);
    grid.SetTextMatrix(7, 0, "x");
    grid.SetTextMatrix(7, 1, "x");
    grid.SetTextMatrix(7, 2, "x");
    EXPECT_EQ(grid.columnSpan(7, 1), 2) << "rows merge across columns that do not merge down";

    grid.SetMergeCells(FlexGrid::flexMergeNever);
    EXPECT_EQ(grid.rowSpan(3, 0), 1);
}

// Fixed rows and columns stay in view while the other cells scroll beneath them, whichever way
// the grid is scrolled; the mouse over them finds the fixed cell.
TEST_F(FlexGridTest, FixedRowsAndColumnsStayInViewWhileTheRestScrolls)
{
    fill(60, 12);
    for (int c = 0; c < 12; ++c)
        grid.SetColWidth(c, 1500);
    const struct {
        int fixedRows, fixedCols;
    } layouts[] = {{1, 0}, {0, 1}, {1, 1}, {2, 2}};
    for (const auto& l : layouts) {
        grid.SetFixedRows(l.fixedRows);
        grid.SetFixedCols(l.fixedCols);
        QScrollBar* v = grid.verticalScrollBar();
        QScrollBar* h = grid.horizontalScrollBar();
        ASSERT_GT(v->maximum(), 0);
        ASSERT_GT(h->maximum(), 0);
        for (const QPoint& at : {QPoint(0, v->maximum()), QPoint(h->maximum(), 0), QPoint(h->maximum() / 2, v->maximum() / 3)}) {
            h->setValue(at.x());
            v->setValue(at.y());
            EXPECT_TRUE(FixedRowsInView(&grid)) << l.fixedRows << "/" << l.fixedCols << " at " << at.x() << "," << at.y();
            // The mouse over the top-left corner is over the first fixed cell.
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), grid.viewport()->mapToGlobal(QPointF(2, 2)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &move);
            EXPECT_EQ(grid.MouseRow(), l.fixedRows > 0 ? 0 : grid.rowAt(2));
            EXPECT_EQ(grid.MouseCol(), l.fixedCols > 0 ? 0 : grid.columnAt(2));
        }
        h->setValue(0);
        v->setValue(0);
    }
}

// TopRow is the first row below the fixed ones; setting it brings that row up to them.
TEST_F(FlexGridTest, TopRowStopsBelowTheFixedRows)
{
    fill(60, 3);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.TopRow(), 1);
    grid.SetTopRow(20);
    EXPECT_EQ(grid.TopRow(), 20);
    EXPECT_EQ(grid.rowViewportPosition(20), grid.rowHeight(0));
    EXPECT_TRUE(FixedRowsInView(&grid));
    grid.SetTopRow(1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    // Rows added just before are reachable at once.
    grid.SetRows(300);
    grid.SetTopRow(200);
    EXPECT_EQ(grid.TopRow(), 200);

    // Keys keep the current cell clear of the fixed rows.
    grid.SetTopRow(30);
    ASSERT_TRUE(grid.SetRow(30));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&grid, &up);
    EXPECT_EQ(grid.Row(), 29);
    EXPECT_GE(grid.rowViewportPosition(29), grid.rowHeight(0));
}

// Moving the current cell from code does not scroll: a grid wider than its view opens at its
// first column.
TEST_F(FlexGridTest, CodeMovingTheCurrentCellDoesNotScroll)
{
    fill(40, 3);
    grid.SetColWidth(0, 300);
    grid.SetColWidth(1, 300);
    grid.SetColWidth(2, PixelsToTwips(grid.viewport()->width()));
    QApplication::processEvents();
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    ASSERT_TRUE(grid.SetCol(2));
    ASSERT_TRUE(grid.SetRow(39));
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

} // namespace
