#pragma once
// The summary report: one HTML document of the whole selection, built by string concatenation
// from nested tables and FONT tags. The exact characters, blanks and letter case of every block
// are part of the report format.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <vector>

class FlexGrid;

// A table of cell texts indexed (row, column), both from 0. An empty table is one never sized.
using CellTable = QVector<QStringList>;

// Width (percent), cell spacing, cell padding and border of a table.
struct TableStyle {
    int16_t Width = 0;
    int16_t CellSpacing = 0;
    int16_t CellPadding = 0;
    int16_t Border = 0;
};

// The format of one table column.
class clsColumn {
public:
    int16_t Size() const { return m_Size; }
    void SetSize(int16_t sz) { m_Size = sz; }
    int16_t FontSize() const { return m_FontSize; }
    void SetFontSize(int16_t sz) { m_FontSize = sz; }
    QString AlignmentVertical() const { return m_AlignmentVertical; }
    void SetAlignmentVertical(const QString& alignv) { m_AlignmentVertical = alignv; }
    QString AlignmentHorizontal() const { return m_AlignmentHorizontal; }
    void SetAlignmentHorizontal(const QString& alignh) { m_AlignmentHorizontal = alignh; }
    QString FontName() const { return m_FontName; }
    void SetFontName(const QString& font) { m_FontName = font; }
    QString Color() const { return m_Color; }
    void SetColor(const QString& colr) { m_Color = colr; }
    bool FontBold() const { return m_FontBold; }
    void SetFontBold(bool fb) { m_FontBold = fb; }

private:
    int16_t m_Size = 1;
    int16_t m_FontSize = 1;
    QString m_FontName = QStringLiteral("Arial");
    QString m_Color = QStringLiteral("#000000");
    QString m_AlignmentVertical = QStringLiteral("CENTER");
    QString m_AlignmentHorizontal = QStringLiteral("LEFT");
    bool m_FontBold = false;
};

using ColumnList = std::vector<clsColumn>;

// The face of every report table.
inline const QString kReportFont = QStringLiteral("MICROSOFT SANS SERIF");

// " 95" for 95, "-5" for -5.
QString NumberText(int16_t value);
// The same without the leading blank.
QString TrimmedNumberText(int16_t value);
// Text made safe to stand in HTML markup ("<", ">", "&", apostrophe and quote as entities).
QString HtmlText(const QString& text);

// --- Building blocks ---

// The table of the cells with one format per column; empty for a table without rows or
// columns, or when the column list does not match the table's columns.
QString BuildHtmlTable(const CellTable& cells, const TableStyle& style, const ColumnList& columns);
QString ImageTag(const QString& source, int16_t width, int16_t height);
// The size a picture of pictureSize takes in a box, its proportions kept; the box itself when the
// picture has no size.
QSize FittedPictureSize(const QSize& pictureSize, int16_t boxWidth, int16_t boxHeight);
// The picture file's bytes as a data: URI, so the report shows it wherever the document goes;
// the bare file name (a link that finds nothing) when the file cannot be read as a picture.
QString EmbeddedPictureSource(const QString& path);
// The picture file embedded and fitted into the box.
QString PictureTag(const QString& path, int16_t boxWidth, int16_t boxHeight);
QString LogoHeader(const QString& left, const QString& right);
QString ThreeCellRow(const QString& first, const QString& second, const QString& third, int16_t width1,
                     int16_t width2, int16_t width3);
QString TwoCellRow(const QString& first, const QString& second, int16_t width1, int16_t width2,
                   const TableStyle& style);
QString WrapInTable(const QString& fragment, int16_t width);
QString WrapInLeftTable(const QString& fragment, int16_t width);
QString HtmlHead();
QString HtmlFoot();
QString HtmlTitle();
QString HtmlSubTitle(const QString& text);
QString VersionLine();
QString FontOpenTag(const QString& face);
QString FontCloseTag();

// --- Sections (each reads the shared state and changes nothing) ---

QString BuildAppDataTable(const QString& fontName);
QString BuildThreadDataTable(const QString& fontName);
QString BuildWorkMethodTable(const QString& fontName);
QString BuildToolsTable(const QString& fontName);
QString BuildSparePartsTable(const QString& fontName);
QString BuildHolderDetailsTable(const QString& fontName);
QString BuildInsertDetailsTable(const QString& fontName);
QString BuildCuttingDataTable(const QString& fontName);
// The wizard's passes grid (none: an empty table) and the note under it.
QString BuildPassesGridTable(const FlexGrid* grid, const QString& fontName);

// --- The document ---

// The boxes the pictures are fitted into (width, height in pixels). The drawings' box fits their
// half of the page when printed on A4.
constexpr int16_t kDrawingBoxWidth = 264;
constexpr int16_t kDrawingBoxHeight = 176;
constexpr int16_t kMethodBoxWidth = 64;
constexpr int16_t kMethodBoxHeight = 64;
constexpr int16_t kInfeedBoxWidth = 64;
constexpr int16_t kInfeedBoxHeight = 58;
constexpr int16_t kSparePartBoxWidth = 38;
constexpr int16_t kSparePartBoxHeight = 25;

// The whole document as one line; passesGrid is the wizard's passes grid (nullptr: none).
QString SummaryReportHtml(const FlexGrid* passesGrid);
// Writes the document to path (replacing the file) in the encoding its head declares:
// Shift_JIS under the shift_jis declaration, UTF-8 otherwise. False when the file could not be
// written; an existing file is then left as it was.
bool CreateSummaryReport(const QString& path, const FlexGrid* passesGrid);
// Reads a report file back in the encoding it was written in.
QString ReadSummaryReport(const QString& path);
// The body markup of a report document: what stands between its BODY tag and "</BODY>".
QString ReportBodyHtml(const QString& document);
