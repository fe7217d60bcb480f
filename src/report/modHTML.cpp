/*
 * Turns the application's shared selection objects into one HTML string, saves that string and
 * reads it back. The section builders fetch name and value rows from the global objects, escape
 * them and pass them to BuildHtmlTable; SummaryReportHtml then sets the finished fragments into
 * borderless layout tables between head and foot. Plain text is escaped once, at the point where
 * it enters the markup, and from there on fragments are joined as they stand. The charset
 * declaration that HtmlHead may add decides the file's encoding, both when CreateSummaryReport
 * writes and when ReadSummaryReport reads.
 */
#include "report/modHTML.h"

#include "core/Globals.h"
#include "core/modHelpers.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/clsAppData.h"
#include "model/clsCuttingData.h"
#include "model/clsThreadData.h"
#include "model/clsToolsData.h"
#include "model/clsWorkMethod.h"
#include "platform/FlexGrid.h"
#include "wizard/ToolingGlobals.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <iconv.h>

namespace {

// HtmlHead writes this exact text, and the writer and the reader search for it to pick the
// encoding. Changing even one blank means that files saved earlier are no longer recognised as
// Shift_JIS when read back.
const QString kDeclarationShiftJis =
    QStringLiteral("<META HTTP-EQUIV='CONTENT-TYPE' CONTENT = 'text/html; charset=shift_jis'>");

// The width comes as text because callers pass the result of NumberText, blank included: 33 gives
// WIDTH=' 33%'.
QString CellStart(const QString& width)
{
    return QStringLiteral("<TD WIDTH='") + width + QStringLiteral("%' ALIGN='LEFT' VALIGN='TOP'>");
}

const QString kLayoutTableStart = QStringLiteral("<TABLE WIDTH='100%' BORDER='0' CELLSPACING='0' CELLPADDING='0'>");
const QString kLayoutRowStart = QStringLiteral("<TR ALIGN='LEFT' VALIGN='TOP'>");

// The attributes are written in another order than the fields of TableStyle, whose initialisers
// run width, cell spacing, cell padding, border.
QString TableStart(const TableStyle& style)
{
    return QStringLiteral("<TABLE WIDTH='") + NumberText(style.Width) + QStringLiteral("%' ") +
           QStringLiteral("BORDER='") + NumberText(style.Border) + QStringLiteral("' ") +
           QStringLiteral("CELLSPACING='") + NumberText(style.CellSpacing) + QStringLiteral("' ") +
           QStringLiteral("CELLPADDING='") + NumberText(style.CellPadding) + QStringLiteral("'>");
}

// Width 95 percent, no spacing, padding 1 and a border of 1; the drawings' style below differs
// only in having no border.
constexpr TableStyle kStandardStyle{95, 0, 1, 1};
constexpr TableStyle kDrawingsStyle{95, 0, 1, 0};

QString Text(int id)
{
    return HtmlText(GetLangText(id));
}

// The data object's rows with their texts made safe for the markup.
CellTable EscapedRows(const NameValueRows& rows)
{
    // BuildHtmlTable inserts cell texts unchanged so that a cell can also hold an IMG tag, so
    // plain texts have to be escaped before they get there. Escaping twice would show: "&" would
    // become "&amp;amp;" and print as "&amp;".
    CellTable cells = rows;
    for (QStringList& row : cells)
        for (QString& cell : row)
            cell = HtmlText(cell);
    return cells;
}

// Makes one column per size given, so the number of sizes must equal the number of cells in a row;
// BuildHtmlTable returns nothing when they differ.
ColumnList ReportColumns(const QString& fontName, std::initializer_list<int16_t> sizes)
{
    ColumnList columns(sizes.size());
    size_t i = 0;
    for (int16_t size : sizes) {
        columns[i].SetFontName(fontName);
        columns[i].SetFontSize(1);
        columns[i].SetSize(size);
        ++i;
    }
    return columns;
}

// A section of two columns, description and value; the value right-aligned and blue.
QString TwoColumnSection(const QString& title, const NameValueRows& rows, const QString& fontName,
                         int16_t size0, int16_t size1, bool boldValues)
{
    // Rows must have exactly two cells to match these two columns. With no rows the table is an
    // empty string and the section consists of its heading alone.
    ColumnList columns = ReportColumns(fontName, {size0, size1});
    columns[1].SetAlignmentHorizontal(QStringLiteral("RIGHT"));
    columns[1].SetColor(QStringLiteral("#0000FF"));
    if (boldValues)
        columns[1].SetFontBold(true);
    return HtmlSubTitle(HtmlText(title)) + BuildHtmlTable(EscapedRows(rows), kStandardStyle, columns);
}

bool DeclaresShiftJis(const QString& document)
{
    return document.contains(kDeclarationShiftJis);
}

// Text converted with iconv between UTF-8 and another character set; empty on failure.
QByteArray IconvConvert(const QByteArray& input, const char* to, const char* from, bool& ok)
{
    // The flag tells a failed conversion from a successful one of empty input, since both return
    // an empty array.
    ok = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // Conversion is done in one call, so the buffer must hold the whole result. Text can grow: a
    // one-byte half-width katakana in Shift_JIS takes three bytes in UTF-8, which four times the
    // input length covers. A full buffer would count as a failure.
    QByteArray out(input.size() * 4 + 16, '\0');
    // iconv takes a pointer to non-const input but only reads through it, so the caller's array
    // stays unchanged.
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Closed before the result is checked, so that the failure path releases the descriptor too.
    iconv_close(cd);
    // Invalid or cut-off input ends here and the part already converted is dropped. A positive
    // result only counts characters converted irreversibly and is accepted.
    if (rc == static_cast<size_t>(-1))
        return {};
    // iconv has lowered outLeft by the bytes it wrote. For 10 input bytes the buffer has 56; with
    // 44 left, the result is cut to 12.
    out.resize(out.size() - static_cast<int>(outLeft));
    ok = true;
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString NumberText(int16_t value)
{
    // The blank stands where a minus sign would, so zero gets one as well: " 0".
    return value >= 0 ? QStringLiteral(" ") + QString::number(value) : QString::number(value);
}

QString TrimmedNumberText(int16_t value)
{
    return QString::number(value);
}

QString HtmlText(const QString& text)
{
    QString out = text.toHtmlEscaped(); // <, >, &, "
    // Attributes here are delimited by apostrophes, so a raw one in a text would end the attribute
    // early. This must follow toHtmlEscaped: "it's" becomes "it&#39;s", while the reverse order
    // would escape the new ampersand and give "it&amp;#39;s".
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return out;
}

QString BuildHtmlTable(const CellTable& cells, const TableStyle& style, const ColumnList& columns)
{
    // The first row sets the number of columns for the whole table, so it must exist before
    // first() is called on the list.
    if (cells.isEmpty() || cells.first().isEmpty())
        return QString();
    const int lastRow = static_cast<int>(cells.size()) - 1;
    const int lastCol = static_cast<int>(cells.first().size()) - 1;
    if (static_cast<int>(columns.size()) - 1 != lastCol)
        return QString();

    // The opening cell tag depends only on the column, so it is built once per column and reused
    // for each row.
    QStringList cellStarts;
    for (const clsColumn& column : columns) {
        cellStarts << QStringLiteral("<TD WIDTH='") + TrimmedNumberText(column.Size()) + QStringLiteral("%") +
                          QStringLiteral("' ALIGN='") + column.AlignmentHorizontal() + QStringLiteral("' VALIGN='") +
                          column.AlignmentVertical() + QStringLiteral("'>");
    }

    QString html = TableStart(style);
    for (int i = 0; i <= lastRow; ++i) {
        const QStringList& row = cells[i];
        // In a row whose first cell is exactly "Grade", the cells to its right are bold even if
        // their column is not; the label itself follows the column's own setting.
        const bool gradeRow = row.value(0) == QLatin1String("Grade");
        html += QStringLiteral("<TR ALIGN='CENTER' VALIGN='TOP'>");
        for (int j = 0; j <= lastCol; ++j) {
            const clsColumn& column = columns[static_cast<size_t>(j)];
            // A row shorter than the first yields empty texts for its missing cells, and cells
            // beyond the first row's length are not written.
            const QString text = row.value(j);
            html += cellStarts[j];
            html += QStringLiteral("<FONT FACE='") + column.FontName() + QStringLiteral("' SIZE='") +
                    NumberText(column.FontSize()) + QStringLiteral("' COLOR='") + column.Color() + QStringLiteral("'>");
            html += QStringLiteral("  ");
            // An empty cell holds a no-break space: a table ending in an empty cell would let the
            // next block (a rule) stand beside the table, past the right edge of the page.
            if (text.trimmed().isEmpty())
                html += QStringLiteral("&nbsp;");
            else if (column.FontBold() || (j != 0 && gradeRow))
                html += QStringLiteral("<b>") + text + QStringLiteral("</b>");
            else
                html += text;
            html += QStringLiteral("</FONT>") + QStringLiteral("</TD>");
        }
        html += QStringLiteral("</TR>");
    }
    html += QStringLiteral("</TABLE>");
    return html;
}

QString ImageTag(const QString& source, int16_t width, int16_t height)
{
    // The source is escaped here, so callers pass it raw. Base64 data contains none of the escaped
    // characters and passes through unchanged.
    return QStringLiteral("<IMG SRC='") + HtmlText(source) + QStringLiteral("' WIDTH='") + NumberText(width) +
           QStringLiteral("' HEIGHT='") + NumberText(height) + QStringLiteral("'>");
}

QSize FittedPictureSize(const QSize& pictureSize, int16_t boxWidth, int16_t boxHeight)
{
    if (pictureSize.isEmpty() || boxWidth <= 0 || boxHeight <= 0)
        return QSize(boxWidth, boxHeight);
    // Small pictures are enlarged as well as large ones reduced. An 800 x 600 picture in the 264 x
    // 176 box becomes 234 x 176. A 1000 x 2 picture in a 64 x 64 box would come out with height 0,
    // which expandedTo raises to 1 so that the picture keeps a visible line.
    return pictureSize.scaled(boxWidth, boxHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QString EmbeddedPictureSource(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QFileInfo(path).fileName();
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    // The format is taken from the content, not from the file extension, so a PNG named .jpg is
    // still labelled image/png. An empty format means that no installed image plug-in recognises
    // the bytes.
    const QByteArray format = QImageReader(&buffer).format().toLower();
    if (format.isEmpty())
        return QFileInfo(path).fileName();
    return QStringLiteral("data:image/") + QString::fromLatin1(format) + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

QString PictureTag(const QString& path, int16_t boxWidth, int16_t boxHeight)
{
    // An empty path or an unreadable picture has no valid size, so its tag takes the full box and
    // the layout keeps its shape. The casts below lose nothing, because the fitted size never
    // exceeds the box.
    const QSize size = FittedPictureSize(path.isEmpty() ? QSize() : QImageReader(path).size(), boxWidth, boxHeight);
    return ImageTag(EmbeddedPictureSource(path), static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height()));
}

QString LogoHeader(const QString& left, const QString& right)
{
    return kLayoutTableStart + kLayoutRowStart + QStringLiteral("<TD WIDTH='50%' ALIGN='LEFT' VALIGN='TOP'>") + left +
           QStringLiteral("</TD>") + QStringLiteral("<TD WIDTH='50%' ALIGN='RIGHT' VALIGN='TOP'>") + right +
           QStringLiteral("</TD>") + QStringLiteral("</TR>") + QStringLiteral("</TABLE>");
}

// The three fragments must be finished markup, since they are inserted without escaping. Each one
// may hold whole tables of its own, which is how the report sections come to stand side by side.
QString ThreeCellRow(const QString& first, const QString& second, const QString& third, int16_t width1,
                     int16_t width2, int16_t width3)
{
    return kLayoutTableStart + kLayoutRowStart + CellStart(NumberText(width1)) + first + QStringLiteral("</TD>") +
           CellStart(NumberText(width2)) + second + QStringLiteral("</TD>") + CellStart(NumberText(width3)) + third +
           QStringLiteral("</TD>") + QStringLiteral("</TR>") + QStringLiteral("</TABLE>");
}

QString TwoCellRow(const QString& first, const QString& second, int16_t width1, int16_t width2,
                   const TableStyle& style)
{
    return TableStart(style) + kLayoutRowStart + CellStart(NumberText(width1)) + first + QStringLiteral("</TD>") +
           CellStart(NumberText(width2)) + second + QStringLiteral("</TD>") + QStringLiteral("</TR>") +
           QStringLiteral("</TABLE>");
}

QString WrapInTable(const QString& fragment, int16_t width)
{
    // The second row, 10 pixels high and without text, keeps a gap between the fragment and
    // whatever follows.
    return QStringLiteral("<TABLE BORDER='0' CELLSPACING='0' CELLPADDING='0'>") + kLayoutRowStart +
           CellStart(NumberText(width)) + fragment + QStringLiteral("</TD></tr><tr><td height=10></td></tr>") +
           QStringLiteral("</TABLE>");
}

QString WrapInLeftTable(const QString& fragment, int16_t width)
{
    // align='left' lets later content flow beside the table. SummaryReportHtml places it last,
    // with only closing tags after it.
    return QStringLiteral("<TABLE align='left' BORDER='0' CELLSPACING='0' CELLPADDING='0'>") + QStringLiteral("<TR>") +
           CellStart(NumberText(width)) + fragment + QStringLiteral("</TD></TR>") + QStringLiteral("</TABLE>");
}

QString HtmlHead()
{
    QString html = QStringLiteral("<HTML>") +
                   QStringLiteral("<BODY BGCOLOR='#FFFFFF' TEXT='#000000' LINK='#0000FF' VLINK='#0099FF'>");
    // The manager is tested before it is used, so a missing one simply leaves the declaration out.
    // Adding it here also switches the saved file to Shift_JIS, because CreateSummaryReport looks
    // for it in the finished text. It follows the BODY tag, so ReportBodyHtml keeps it in its
    // result.
    if (gLanguageManager && gLanguageManager->GetLanguageName() == QLatin1String("Japanese") && gIsLocalLanguage)
        html += kDeclarationShiftJis;
    return html;
}

QString HtmlFoot()
{
    return QStringLiteral("</BODY></HTML>");
}

QString HtmlTitle()
{
    return QStringLiteral("<!-- Title-->") + QStringLiteral("<CENTER><FONT FACE='ARIAL' SIZE='5'>") + Text(1209) +
           QStringLiteral("</FONT></CENTER>");
}

QString HtmlSubTitle(const QString& text)
{
    // The text goes in as markup: callers escape it first, through Text for language texts or
    // HtmlText for the objects' names.
    return QStringLiteral("<!-- Sub Title-->") + QStringLiteral("<FONT FACE='ARIAL' SIZE='3'>") + QStringLiteral("<b>") +
           text + QStringLiteral("</b>") + QStringLiteral("</FONT><BR>");
}

QString VersionLine()
{
    return QStringLiteral("<CENTER><FONT FACE='MICROSOFT SANS SERIF' SIZE='1'>") + HtmlText(GetAppShortTitle()) +
           QStringLiteral("</FONT></CENTER>");
}

QString FontOpenTag(const QString& face)
{
    return QStringLiteral("<FONT FACE=' ") + face + QStringLiteral("' SIZE='1' COLOR='#000000'>");
}

QString FontCloseTag()
{
    return QStringLiteral("</FONT>");
}

// ---------------------------------------------------------------------------------------------
// Sections

QString BuildAppDataTable(const QString& fontName)
{
    // Like the other sections built from a data object, this one tolerates a missing object: rows
    // and title stay empty, and an empty heading is written without a table.
    NameValueRows rows;
    QString title;
    if (gAppData) {
        gAppData->GetData(rows);
        title = gAppData->Name();
    }
    return TwoColumnSection(title, rows, fontName, 60, 40, false);
}

QString BuildThreadDataTable(const QString& fontName)
{
    NameValueRows rows;
    QString title;
    if (gThreadData) {
        gThreadData->GetData(rows, false);
        title = gThreadData->Name();
    }
    return TwoColumnSection(title, rows, fontName, 60, 40, false);
}

QString BuildWorkMethodTable(const QString& fontName)
{
    NameValueRows rows;
    QString title;
    if (gWorkMethod) {
        gWorkMethod->GetData(rows);
        title = gWorkMethod->Name();
    }
    // The last row (the modified-flank angle) is left out while it has no value.
    int count = static_cast<int>(rows.size());
    if (count > 0 && rows.last().value(1).isEmpty())
        --count;

    // The third column is for pictures: the method's in the first row, the infeed method's in the
    // second. In later rows it stays empty and BuildHtmlTable fills it with a no-break space.
    CellTable cells(count, QStringList{QString(), QString(), QString()});
    for (int i = 0; i < count; ++i) {
        cells[i][0] = HtmlText(rows[i].value(0));
        cells[i][1] = HtmlText(rows[i].value(1));
    }
    // A count above zero also proves that gWorkMethod exists, since only that object can have
    // supplied rows; the pointer is therefore not tested again here or below.
    if (count > 0)
        cells[0][2] = PictureTag(gWorkMethod->PictureFile(), kMethodBoxWidth, kMethodBoxHeight);
    if (count > 1)
        cells[1][2] = PictureTag(gWorkMethod->InfeedMethodPic(), kInfeedBoxWidth, kInfeedBoxHeight);

    ColumnList columns = ReportColumns(fontName, {30, 40, 40});
    columns[1].SetAlignmentHorizontal(QStringLiteral("LEFT"));
    return HtmlSubTitle(HtmlText(title)) + BuildHtmlTable(cells, kStandardStyle, columns);
}

QString BuildToolsTable(const QString& fontName)
{
    NameValueRows rows;
    QString title;
    if (gToolsData) {
        gToolsData->GetData(rows);
        title = gToolsData->Name();
    }
    return TwoColumnSection(title, rows, fontName, 60, 40, true);
}

QString BuildSparePartsTable(const QString& fontName)
{
    // The entry at the upper bound lists nothing.
    const int n = gSpareParts.UpperBound();
    CellTable cells;
    // With an upper bound of 3, entries 0 to 2 are listed. A bound of 0 gives no rows and leaves
    // only the heading.
    for (int i = 0; i < n; ++i) {
        const SparePartEntry& part = gSpareParts.entries[static_cast<size_t>(i)];
        // Name and code are escaped one by one, while the picture's tag is left as markup; passing
        // the whole row through EscapedRows would print the tag as text.
        cells << QStringList{HtmlText(part.Name), PictureTag(part.PicturePath, kSparePartBoxWidth, kSparePartBoxHeight), HtmlText(part.Code)};
    }
    const ColumnList columns = ReportColumns(fontName, {30, 40, 30});
    return HtmlSubTitle(Text(1202)) + BuildHtmlTable(cells, kStandardStyle, columns);
}

QString BuildHolderDetailsTable(const QString& fontName)
{
    NameValueRows rows;
    if (gToolsData)
        gToolsData->GetHolderDetails(rows);
    return TwoColumnSection(GetLangText(1206), rows, fontName, 60, 40, false);
}

QString BuildInsertDetailsTable(const QString& fontName)
{
    NameValueRows rows;
    if (gToolsData)
        gToolsData->GetInsertDetails(rows);
    return TwoColumnSection(GetLangText(1205), rows, fontName, 60, 40, false);
}

QString BuildCuttingDataTable(const QString& fontName)
{
    NameValueRows rows;
    QString title;
    if (gCuttingData) {
        gCuttingData->GetData(rows);
        title = gCuttingData->Name();
    }
    return TwoColumnSection(title, rows, fontName, 30, 70, false);
}

QString BuildPassesGridTable(const FlexGrid* grid, const QString& fontName)
{
    QString html = QStringLiteral("<table border=1 cellpadding=1 cellspacing=0 style='font-size:8pt; font-family:") +
                   fontName + QStringLiteral("'>");
    // Without a grid the last index is -1, so the loop never runs and the null pointer is never
    // used; the note below the table is still written. A grid of 5 rows gives 4.
    const int16_t last = grid ? static_cast<int16_t>(grid->Rows() - 1) : int16_t(-1);
    for (int i = 0; i <= last; ++i) {
        const QString b = i == 0 ? QStringLiteral(" style='font-weight:bold;'") : QString();
        // The header row as the table's head: printed again at the top of each page the rows go on to.
        if (i == 0)
            html += QStringLiteral("<thead>");
        html += QStringLiteral("<tr>");
        // Exactly columns 0 to 4 are copied, so a further grid column would appear in the report
        // only after this bound is raised.
        for (int c = 0; c <= 4; ++c)
            html += QStringLiteral("<td") + b + QStringLiteral(">") + HtmlText(grid->TextMatrix(i, c)) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
        if (i == 0)
            html += QStringLiteral("</thead>");
    }
    html += QStringLiteral("</table><br>");
    html += QStringLiteral("<FONT SIZE='2'>") + Text(1208) + QStringLiteral("</FONT>");
    html += QStringLiteral("<br>");
    return html;
}

// ---------------------------------------------------------------------------------------------
// The document

QString SummaryReportHtml(const FlexGrid* passesGrid)
{
    const QString font = kReportFont;
    // The pieces are computed in this order; none has side effects.
    const QString appData = BuildAppDataTable(font);
    const QString threadData = BuildThreadDataTable(font);
    const QString workMethod = BuildWorkMethodTable(font);
    const QString spareParts = BuildSparePartsTable(font);
    const QString holderDetails = BuildHolderDetailsTable(font);
    const QString insertDetails = BuildInsertDetailsTable(font);
    const QString tools = BuildToolsTable(font);
    const QString cuttingData = BuildCuttingDataTable(font);
    const QString passes = BuildPassesGridTable(passesGrid, font);

    const QString misc = gAppPath + QStringLiteral("/img/misc");
    // Logos carry no width or height and show at their natural size, unlike the fitted pictures
    // from PictureTag. HtmlText matters when the file cannot be read and its bare name becomes the
    // source.
    const QString logoLeft = QStringLiteral("<IMG SRC='") + HtmlText(EmbeddedPictureSource(misc + QStringLiteral("/Logo Tellan.jpg"))) + QStringLiteral("'>");
    const QString logoRight = QStringLiteral("<IMG SRC='") + HtmlText(EmbeddedPictureSource(misc + QStringLiteral("/Logo-M.JPG"))) + QStringLiteral("'>");

    QString html = HtmlHead();
    html += LogoHeader(logoLeft, logoRight);
    html += HtmlTitle() + VersionLine() + QStringLiteral("<HR>");
    // This font stays open across all the sections that follow and is closed just before the foot,
    // so the two calls have to stay paired.
    html += FontOpenTag(font);
    html += ThreeCellRow(appData, threadData, workMethod, 33, 33, 33) + QStringLiteral("<HR>");
    // Tools and spare parts share the first cell, one below the other, which keeps the row at
    // three cells like the one above it.
    html += ThreeCellRow(tools + spareParts, holderDetails, insertDetails, 33, 33, 33) + QStringLiteral("<HR>");
    const QString drawingHolder = PictureTag(gHolderDrawingPath, kDrawingBoxWidth, kDrawingBoxHeight) + QStringLiteral("<BR>") +
                                  QStringLiteral("<FONT SIZE='2'>") + Text(1207) + QStringLiteral("</FONT>");
    const QString drawingInsert = PictureTag(gInsertDrawingPath, kDrawingBoxWidth, kDrawingBoxHeight);
    html += TwoCellRow(drawingHolder, drawingInsert, 50, 50, kDrawingsStyle) + QStringLiteral("<HR>");
    html += WrapInTable(cuttingData, 70);
    html += HtmlSubTitle(Text(1204)) + WrapInLeftTable(passes, 100);
    html += FontCloseTag() + HtmlFoot();
    return html;
}

bool CreateSummaryReport(const QString& path, const FlexGrid* passesGrid)
{
    const QString document = VbTrim(SummaryReportHtml(passesGrid)) + QStringLiteral("\r\n");
    QByteArray bytes;
    if (DeclaresShiftJis(document)) {
        bool ok = false;
        // TRANSLIT makes iconv put an approximation where Shift_JIS lacks a character, so that one
        // unusual character does not fail the whole conversion.
        bytes = IconvConvert(document.toUtf8(), "SHIFT_JIS//TRANSLIT", "UTF-8", ok);
        if (!ok)
            bytes = document.toUtf8();
    } else {
        bytes = document.toUtf8();
    }
    // Written whole or not at all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        // After a short write the temporary file is discarded, and the report already at path
        // stays in place.
        file.cancelWriting();
        return false;
    }
    // Only commit moves the new content to path. Its result has to be returned, because a write
    // error may show up only at this point.
    return file.commit();
}

QString ReadSummaryReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The file is read as raw bytes because its encoding is known only once the declaration has
    // been looked for.
    const QByteArray bytes = file.readAll();
    // The declaration is plain ASCII in either encoding.
    if (bytes.contains(kDeclarationShiftJis.toLatin1())) {
        bool ok = false;
        // No transliteration is asked for here, so bytes that are not valid Shift_JIS make the
        // conversion fail, and the text is then read as UTF-8 below.
        const QByteArray utf8 = IconvConvert(bytes, "UTF-8", "SHIFT_JIS", ok);
        if (ok)
            return QString::fromUtf8(utf8);
    }
    return QString::fromUtf8(bytes);
}

QString ReportBodyHtml(const QString& document)
{
    // The tag is searched for without its ">", because HtmlHead writes attributes into it; the
    // next ">" then marks where the content starts.
    const int body = document.indexOf(QLatin1String("<BODY"), 0, Qt::CaseInsensitive);
    if (body < 0)
        return QString();
    const int start = document.indexOf(QLatin1Char('>'), body);
    if (start < 0)
        return QString();
    // Searching from the end finds the document's own closing tag even if the same characters
    // occur earlier. If there is none, -1 lies before start and everything up to the end of the
    // text is taken.
    int end = document.lastIndexOf(QLatin1String("</BODY>"), -1, Qt::CaseInsensitive);
    if (end < start)
        end = static_cast<int>(document.size());
    // Both tags are left out. For "<BODY X>ab</BODY>" start is 7 and end is 10, so two characters
    // from position 8 are returned: "ab".
    return document.mid(start + 1, end - start - 1);
}
