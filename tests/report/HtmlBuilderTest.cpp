// The report's building blocks: number text, the table builder's column formats and the fixed
// fragments, character for character.
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "report/modHTML.h"
#include "support/FakeLanguageManager.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order is width in percent, cell spacing, cell padding, border, which differs from the order
// of the attributes in the tag. This one gives WIDTH=' 95%' BORDER=' 1' CELLSPACING=' 0'
// CELLPADDING=' 1'.
const TableStyle kStandard{95, 0, 1, 1};

// Gives every column the report font and size 1 and leaves the rest at the clsColumn defaults, so
// a test sets just the property it is about. The count has to match the cells of a row, or
// BuildHtmlTable returns nothing.
ColumnList Columns(int count, const QString& font = kReportFont)
{
    ColumnList columns(static_cast<size_t>(count));
    for (clsColumn& c : columns) {
        c.SetFontName(font);
        c.SetFontSize(1);
    }
    return columns;
}

// Builds the cell expected from BuildHtmlTable. The font face is fixed, so it fits columns made
// with the default font of Columns. The width comes without a leading blank, the font size with
// one, and two blanks stand before the text.
QString Cell(const QString& width, const QString& align, const QString& color, const QString& text,
             const QString& valign = QStringLiteral("CENTER"), const QString& size = QStringLiteral(" 1"))
{
    // One arg call with six strings fills the places in a single pass, so a "%1" inside the text
    // would not be replaced again. The arguments follow the places in the markup, not the order of
    // the parameters.
    return QStringLiteral("<TD WIDTH='%1%' ALIGN='%2' VALIGN='%3'><FONT FACE='MICROSOFT SANS SERIF' SIZE='%4' COLOR='%5'>  %6</FONT></TD>")
        .arg(width, align, valign, size, color, text);
}

} // namespace

// The place of the sign is kept for numbers from 0 up, which is where the blank in markup such as
// WIDTH=' 95%' comes from. The cases include both ends of int16_t; the amount of -32768 does not
// fit that type as a positive number.
TEST(NumberText, BlankBeforeNonNegativeMinusBeforeNegative)
{
    struct Case {
        int16_t value;
        const char* text;
        const char* trimmed;
    } cases[] = {
        {462, " 462", "462"}, {0, " 0", "0"}, {95, " 95", "95"}, {-5, "-5", "-5"},
        {32767, " 32767", "32767"}, {-32768, "-32768", "-32768"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(TrimmedNumberText(c.value), QString::fromLatin1(c.trimmed)) << c.value;
    }
}

// These values show up in the expected cells of other tests wherever a column property is not set,
// for example WIDTH='1%' and VALIGN='CENTER'. The font is the exception, as Columns replaces
// Arial.
TEST(ClsColumn, Defaults)
{
    const clsColumn c;
    EXPECT_EQ(c.Size(), 1);
    EXPECT_EQ(c.FontSize(), 1);
    EXPECT_EQ(c.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(c.Color(), QStringLiteral("#000000"));
    EXPECT_EQ(c.AlignmentVertical(), QStringLiteral("CENTER"));
    EXPECT_EQ(c.AlignmentHorizontal(), QStringLiteral("LEFT"));
    EXPECT_FALSE(c.FontBold());
}

// The whole string is compared, so a change of a blank, a quote or an attribute's place fails.
// Both rows must carry the same column formats; the first row is not treated as a heading.
TEST(BuildHtmlTable, TwoByTwoTableWithTheStandardStyle)
{
    ColumnList columns = Columns(2);
    columns[0].SetSize(60);
    columns[1].SetSize(40);
    columns[1].SetAlignmentHorizontal(QStringLiteral("RIGHT"));
    columns[1].SetColor(QStringLiteral("#0000FF"));
    const CellTable cells{{QStringLiteral("Standard"), QStringLiteral("ISO")},
                          {QStringLiteral("Pitch"), QStringLiteral("2.50 mm")}};

    const QString expected =
        QStringLiteral("<TABLE WIDTH=' 95%' BORDER=' 1' CELLSPACING=' 0' CELLPADDING=' 1'>") +
        QStringLiteral("<TR ALIGN='CENTER' VALIGN='TOP'>") + Cell("60", "LEFT", "#000000", "Standard") +
        Cell("40", "RIGHT", "#0000FF", "ISO") + QStringLiteral("</TR>") +
        QStringLiteral("<TR ALIGN='CENTER' VALIGN='TOP'>") + Cell("60", "LEFT", "#000000", "Pitch") +
        Cell("40", "RIGHT", "#0000FF", "2.50 mm") + QStringLiteral("</TR>") + QStringLiteral("</TABLE>");
    EXPECT_EQ(BuildHtmlTable(cells, kStandard, columns), expected);
}

// Four different numbers make a mix-up of two attributes visible. The border -1 also shows that
// the minus takes the place of the leading blank.
TEST(BuildHtmlTable, StyleNumbersInStartTagOrderWidthBorderSpacingPadding)
{
    const CellTable cells{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}};
    const QString html = BuildHtmlTable(cells, TableStyle{100, 3, 7, -1}, Columns(2));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<TABLE WIDTH=' 100%' BORDER='-1' CELLSPACING=' 3' CELLPADDING=' 7'>")))
        << html.toStdString();
}

TEST(BuildHtmlTable, ColumnFormatsInEveryCell)
{
    struct Case {
        const char* what;
        std::function<void(clsColumn&)> set;
        const char* cell; // expected second cell of the first row
    } cases[] = {
        {"size without blank", [](clsColumn& c) { c.SetSize(60); },
         "<TD WIDTH='60%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  v</FONT></TD>"},
        {"negative size", [](clsColumn& c) { c.SetSize(-5); },
         "<TD WIDTH='-5%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  v</FONT></TD>"},
        {"right, top", [](clsColumn& c) { c.SetAlignmentHorizontal("RIGHT"); c.SetAlignmentVertical("TOP"); },
         "<TD WIDTH='1%' ALIGN='RIGHT' VALIGN='TOP'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  v</FONT></TD>"},
        {"colour", [](clsColumn& c) { c.SetColor("#0000FF"); },
         "<TD WIDTH='1%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#0000FF'>  v</FONT></TD>"},
        {"font size and face", [](clsColumn& c) { c.SetFontSize(3); c.SetFontName("ARIAL"); },
         "<TD WIDTH='1%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='ARIAL' SIZE=' 3' COLOR='#000000'>  v</FONT></TD>"},
        {"bold", [](clsColumn& c) { c.SetFontBold(true); },
         "<TD WIDTH='1%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  <b>v</b></FONT></TD>"},
    };
    for (const Case& c : cases) {
        // New columns for each case, so that a format set by one case cannot reach the next.
        ColumnList columns = Columns(2);
        c.set(columns[1]);
        const CellTable cells{{QStringLiteral("n"), QStringLiteral("v")}, {QStringLiteral("n2"), QStringLiteral("v2")}};
        // Just the one cell is looked for, since the table around it is compared in full by the
        // test of the standard style.
        EXPECT_TRUE(BuildHtmlTable(cells, kStandard, columns).contains(QString::fromLatin1(c.cell))) << c.what;
    }
}

TEST(BuildHtmlTable, BoldColumnIncludesTheFirstRow)
{
    ColumnList columns = Columns(2);
    columns[1].SetFontBold(true);
    const CellTable cells{{QStringLiteral("Holder"), QStringLiteral("H1")}, {QStringLiteral("Insert"), QStringLiteral("I1")}};
    const QString html = BuildHtmlTable(cells, kStandard, columns);
    EXPECT_TRUE(html.contains(QStringLiteral("  <b>H1</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("  <b>I1</b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Holder</b>")));
}

// A row whose first cell is exactly "Grade" gets bold text in its other cells, although no column
// is set to bold. Case counts, and so does a trailing blank: "Grade " leaves the row plain.
TEST(BuildHtmlTable, GradeRowHasBoldValuesOnlyForTheExactCaption)
{
    struct Case {
        const char* first;
        bool bold;
    } cases[] = {{"Grade", true}, {"grade", false}, {"GRADE", false}, {"Grade ", false}, {"Grades", false}};
    for (const Case& c : cases) {
        // The third column shows that the bold text reaches every value after the caption, not
        // just the next cell. The row above must stay as it is.
        const CellTable cells{{QStringLiteral("Material"), QStringLiteral("Steel"), QStringLiteral("x")},
                              {QString::fromLatin1(c.first), QStringLiteral("KT20"), QStringLiteral("y")}};
        const QString html = BuildHtmlTable(cells, kStandard, Columns(3));
        EXPECT_EQ(html.contains(QStringLiteral("<b>KT20</b>")), c.bold) << c.first;
        EXPECT_EQ(html.contains(QStringLiteral("<b>y</b>")), c.bold) << c.first;
        EXPECT_FALSE(html.contains(QStringLiteral("<b>") + QString::fromLatin1(c.first))) << c.first;
        EXPECT_FALSE(html.contains(QStringLiteral("<b>Steel</b>"))) << c.first;
    }
}

// The column list must have as many entries as a row has cells; otherwise the result is an empty
// text and not a partly formatted table. A caller that appends the result then adds nothing to its
// page.
TEST(BuildHtmlTable, EmptyWhenTheTableOrTheColumnListDoesNotFit)
{
    const CellTable twoByTwo{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}};
    EXPECT_EQ(BuildHtmlTable(CellTable(), kStandard, Columns(2)), QString()) << "never sized";
    // Here the table has two rows but no cells in them, so the counts agree at 0 and there is
    // still nothing to draw.
    EXPECT_EQ(BuildHtmlTable(CellTable{QStringList(), QStringList()}, kStandard, Columns(0)), QString()) << "no columns";
    EXPECT_EQ(BuildHtmlTable(twoByTwo, kStandard, Columns(3)), QString()) << "one column more";
    EXPECT_EQ(BuildHtmlTable(twoByTwo, kStandard, Columns(1)), QString()) << "one column fewer";
    EXPECT_EQ(BuildHtmlTable(twoByTwo, kStandard, ColumnList()), QString()) << "no column list";
}

TEST(BuildHtmlTable, SingleRowIsDrawn)
{
    // One listed spare part or one detail row must not vanish from the report.
    const CellTable one{{QStringLiteral("Insert screw"), QStringLiteral("S-1")}};
    const QString html = BuildHtmlTable(one, kStandard, Columns(2));
    // The blank in the pattern limits the count to opening tags with attributes; a closing "</TR>"
    // has a slash and does not match.
    EXPECT_EQ(html.count(QStringLiteral("<TR ")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("  S-1</FONT>")));
}

TEST(BuildHtmlTable, EmptyCellHoldsANoBreakSpace)
{
    // A table ending in an empty cell would let a rule after it stand beside it, off the page.
    const CellTable cells{{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QStringLiteral(" ")}};
    // A null text and a single blank are both treated as empty. The column is bold to check that
    // the no-break space is put in without bold tags.
    ColumnList columns = Columns(2);
    columns[1].SetFontBold(true);
    const QString html = BuildHtmlTable(cells, kStandard, columns);
    // The pattern runs to the end of the row, so it matches the last cell of each of the two rows
    // and not the filled first one.
    EXPECT_EQ(html.count(QStringLiteral("COLOR='#000000'>  &nbsp;</FONT></TD></TR>")), 2) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

// The size is scaled by the smaller of the two ratios of box to picture. For 360x240 in 462x132
// the height limits: 132/240 is 0.55, which gives 198x132. Fractions are cut off: 132x122 at a
// height of 58 would be 62.75 wide and is shown as 62. For 1000x1 in 64x64 the height would be
// 0.064, so it is raised to 1. QSize() is invalid, with -1 on both sides, and must not enter the
// calculation.
TEST(Pictures, FittedIntoTheirBoxKeepingTheirProportions)
{
    const struct {
        QSize picture;
        int16_t boxWidth, boxHeight;
        QSize shown;
    } cases[] = {
        {{360, 240}, kDrawingBoxWidth, kDrawingBoxHeight, {264, 176}}, // holder and insert drawings
        {{360, 240}, 462, 132, {198, 132}},                             // a wide box: the height limits
        {{320, 220}, kMethodBoxWidth, kMethodBoxHeight, {64, 44}},      // working method
        {{132, 122}, kInfeedBoxWidth, kInfeedBoxHeight, {62, 58}},      // infeed
        {{360, 240}, kSparePartBoxWidth, kSparePartBoxHeight, {37, 25}},
        {{20, 10}, 100, 100, {100, 50}},                                // small pictures grow to the box
        {{QSize()}, 64, 58, {64, 58}},                                  // no picture: the box
        {{1000, 1}, 64, 64, {64, 1}},                                   // never thinner than a pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedPictureSize(c.picture, c.boxWidth, c.boxHeight), c.shown)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.boxWidth << "x" << c.boxHeight;
}

TEST(Pictures, EmbeddedAsDataOrNamedByFileName)
{
    QTemporaryDir dir;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The apostrophe matters because the tags put their attributes in single quotes. An embedded
    // picture is named nowhere in its source, and Base64 has no such character.
    const QString png = dir.filePath(QStringLiteral("it's.png"));
    ASSERT_TRUE(image.save(png));
    const QString source = EmbeddedPictureSource(png);
    ASSERT_TRUE(source.startsWith(QStringLiteral("data:image/png;base64,")));
    // Everything after the first comma is the Base64 part. PNG keeps every pixel, so the decoded
    // picture can be compared directly with the one that was saved.
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(source.mid(source.indexOf(u',') + 1).toLatin1())), image);
    // The 30x20 picture is enlarged to the 60x60 box by the factor 2, which gives 60x40.
    EXPECT_EQ(PictureTag(png, 60, 60), QStringLiteral("<IMG SRC='") + source + QStringLiteral("' WIDTH=' 60' HEIGHT=' 40'>"));

    // A file that is missing or no picture: its bare name, escaped, in the box.
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_EQ(EmbeddedPictureSource(text.fileName()), QStringLiteral("notes.txt"));
    // The size of a missing picture is unknown, so the tag takes the full box of 64x58. The folder
    // is dropped from the name.
    EXPECT_EQ(PictureTag(dir.filePath(QStringLiteral("gone's.jpg")), 64, 58),
              QStringLiteral("<IMG SRC='gone&#39;s.jpg' WIDTH=' 64' HEIGHT=' 58'>"));
}

// The apostrophe is escaped as well as the usual characters, since the report's attributes stand
// in single quotes. An "&" has to be handled before the others; otherwise the one in "&lt;" would
// be escaped again.
TEST(HtmlText, MarkupCharactersBecomeEntities)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"M20x2.5", "M20x2.5"},
        {"A<B", "A&lt;B"},
        {"R&D", "R&amp;D"},
        {"it's", "it&#39;s"},
        {"\"q\" > p", "&quot;q&quot; &gt; p"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(Fragments, ExactMarkup)
{
    // Width 95, spacing 0, padding 1, border 0: like the standard style but without lines around
    // the cells.
    const TableStyle drawings{95, 0, 1, 0};
    // Numbers passed as arguments appear with the sign place of NumberText, as in WIDTH=' 33%',
    // while numbers that belong to the fixed markup have none, as in WIDTH='100%'. The comparison
    // is exact, so the lower-case tags in the WrapInTable text and the blank before the face in
    // FontOpenTag count too.
    struct Case {
        const char* what;
        QString got;
        const char* expected;
    } cases[] = {
        {"ImageTag", ImageTag(QStringLiteral("/p/a.jpg"), 462, 132), "<IMG SRC='/p/a.jpg' WIDTH=' 462' HEIGHT=' 132'>"},
        {"ImageTag negative", ImageTag(QStringLiteral("x"), -1, 0), "<IMG SRC='x' WIDTH='-1' HEIGHT=' 0'>"},
        {"ImageTag apostrophe in path", ImageTag(QStringLiteral("/p/o'k.jpg"), 38, 25),
         "<IMG SRC='/p/o&#39;k.jpg' WIDTH=' 38' HEIGHT=' 25'>"},
        {"LogoHeader", LogoHeader(QStringLiteral("L"), QStringLiteral("R")),
         "<TABLE WIDTH='100%' BORDER='0' CELLSPACING='0' CELLPADDING='0'><TR ALIGN='LEFT' VALIGN='TOP'>"
         "<TD WIDTH='50%' ALIGN='LEFT' VALIGN='TOP'>L</TD><TD WIDTH='50%' ALIGN='RIGHT' VALIGN='TOP'>R</TD></TR></TABLE>"},
        {"ThreeCellRow", ThreeCellRow(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 33, 33, 33),
         "<TABLE WIDTH='100%' BORDER='0' CELLSPACING='0' CELLPADDING='0'><TR ALIGN='LEFT' VALIGN='TOP'>"
         "<TD WIDTH=' 33%' ALIGN='LEFT' VALIGN='TOP'>a</TD><TD WIDTH=' 33%' ALIGN='LEFT' VALIGN='TOP'>b</TD>"
         "<TD WIDTH=' 33%' ALIGN='LEFT' VALIGN='TOP'>c</TD></TR></TABLE>"},
        {"TwoCellRow", TwoCellRow(QStringLiteral("a"), QStringLiteral("b"), 50, 50, drawings),
         "<TABLE WIDTH=' 95%' BORDER=' 0' CELLSPACING=' 0' CELLPADDING=' 1'><TR ALIGN='LEFT' VALIGN='TOP'>"
         "<TD WIDTH=' 50%' ALIGN='LEFT' VALIGN='TOP'>a</TD><TD WIDTH=' 50%' ALIGN='LEFT' VALIGN='TOP'>b</TD></TR></TABLE>"},
        {"WrapInTable", WrapInTable(QStringLiteral("f"), 70),
         "<TABLE BORDER='0' CELLSPACING='0' CELLPADDING='0'><TR ALIGN='LEFT' VALIGN='TOP'>"
         "<TD WIDTH=' 70%' ALIGN='LEFT' VALIGN='TOP'>f</TD></tr><tr><td height=10></td></tr></TABLE>"},
        {"WrapInLeftTable", WrapInLeftTable(QStringLiteral("f"), 100),
         "<TABLE align='left' BORDER='0' CELLSPACING='0' CELLPADDING='0'><TR>"
         "<TD WIDTH=' 100%' ALIGN='LEFT' VALIGN='TOP'>f</TD></TR></TABLE>"},
        {"HtmlFoot", HtmlFoot(), "</BODY></HTML>"},
        {"HtmlSubTitle", HtmlSubTitle(QStringLiteral("Tools")),
         "<!-- Sub Title--><FONT FACE='ARIAL' SIZE='3'><b>Tools</b></FONT><BR>"},
        {"FontOpenTag", FontOpenTag(kReportFont), "<FONT FACE=' MICROSOFT SANS SERIF' SIZE='1' COLOR='#000000'>"},
        {"FontCloseTag", FontCloseTag(), "</FONT>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromLatin1(c.expected)) << c.what;
}

TEST(Fragments, TitleAndVersionLine)
{
    ScopedLanguageManager language;
    EXPECT_EQ(HtmlTitle(), QStringLiteral("<!-- Title--><CENTER><FONT FACE='ARIAL' SIZE='5'>Thread Turning Summary Report</FONT></CENTER>"));
    EXPECT_EQ(VersionLine(), QStringLiteral("<CENTER><FONT FACE='MICROSOFT SANS SERIF' SIZE='1'>") + GetAppShortTitle() +
                                 QStringLiteral("</FONT></CENTER>"));
    // Just the beginning is compared, so that a new version number does not break the test. The
    // blank in front belongs to the text.
    EXPECT_TRUE(GetAppShortTitle().startsWith(QStringLiteral(" KZ Gen. V-")));
}

TEST(Fragments, HeadDeclaresShiftJisOnlyForTheLocalJapaneseLanguage)
{
    const QString body = QStringLiteral("<HTML><BODY BGCOLOR='#FFFFFF' TEXT='#000000' LINK='#0000FF' VLINK='#0099FF'>");
    const QString declaration = QStringLiteral("<META HTTP-EQUIV='CONTENT-TYPE' CONTENT = 'text/html; charset=shift_jis'>");
    // Both conditions must hold: Japanese without the local language gets no declaration, nor does
    // another language with it, nor an empty language name.
    struct Case {
        const char* language;
        bool local;
        bool declared;
    } cases[] = {{"Japanese", true, true}, {"Japanese", false, false}, {"German", true, false}, {"", true, false}};
    ScopedLanguageManager language;
    // The flag is global, so its value is put back at the end. The loop uses EXPECT_EQ, which goes
    // on after a failure, so that line is still reached.
    const bool savedLocal = gIsLocalLanguage;
    for (const Case& c : cases) {
        language.manager.languageName = QString::fromLatin1(c.language);
        gIsLocalLanguage = c.local;
        // When it is present, the declaration comes after the opening BODY tag.
        EXPECT_EQ(HtmlHead(), c.declared ? body + declaration : body) << c.language << " " << c.local;
    }
    gIsLocalLanguage = savedLocal;
}

TEST(Fragments, BodyMarkupOfADocument)
{
    // The result starts after the end of the BODY tag, whatever attributes it has, and stops
    // before the closing one. Tags inside are kept; the line break after the document is dropped.
    EXPECT_EQ(ReportBodyHtml(QStringLiteral("<HTML><BODY BGCOLOR='#FFFFFF'>inner <b>x</b></BODY></HTML>\r\n")),
              QStringLiteral("inner <b>x</b>"));
    // Text without a BODY tag gives an empty result, not the text itself.
    EXPECT_EQ(ReportBodyHtml(QStringLiteral("no body")), QString());
}
