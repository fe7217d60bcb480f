// The summary document of a whole selection: sections in order with the right rows and formats,
// the file as one line, and selections with nothing chosen.
#include "report/ReportFixture.h"
#include "support/FakeLanguageManager.h"

namespace {

// The end of a value cell's opening markup, from the alignment to the two spaces before the text.
// The width is left out so that it fits cells of 40% as well as 70%.
const QString kBlueRight = QStringLiteral("ALIGN='RIGHT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#0000FF'>  ");

QString SubTitle(const QString& title)
{
    // The whole markup of a section title. Searching for it and not for the bare words avoids hits
    // in data or in other text, where a word like Tools could also occur.
    return QStringLiteral("<!-- Sub Title--><FONT FACE='ARIAL' SIZE='3'><b>") + title + QStringLiteral("</b></FONT><BR>");
}

// The table markup that directly follows a section title ("" when the title stands alone).
QString SectionTable(const QString& html, const QString& title)
{
    // Gives three distinct answers: a marker text when the title is absent, an empty string when
    // no table follows it, and otherwise the table with its closing tag. Tests can therefore tell
    // a missing section from an empty one.
    const int at = html.indexOf(SubTitle(title));
    if (at < 0)
        return QStringLiteral("<missing section>");
    const QString rest = html.mid(at + SubTitle(title).size());
    if (!rest.startsWith(QStringLiteral("<TABLE WIDTH=' 95%'")))
        return QString();
    // The 8 is the length of the closing tag, which is kept. The cut is made at the first closing
    // tag, so this works for tables without another table inside.
    return rest.left(rest.indexOf(QStringLiteral("</TABLE>")) + 8);
}

} // namespace

TEST_F(ReportTest, SectionsInDocumentOrder)
{
    FillSelection();
    const QString html = SummaryReportHtml(KZWizard()->gridPasses);
    const QStringList titles{QStringLiteral("Application data"), QStringLiteral("Thread data"),
                             QStringLiteral("Working method"), QStringLiteral("Tools"),
                             QStringLiteral("Spare parts"), QStringLiteral("Holder details"),
                             QStringLiteral("Insert details"), QStringLiteral("Cutting data"),
                             QStringLiteral("Passes details")};
    // Starts at -1 so that a title at any position passes the first comparison. A title that is
    // not found also gives -1, which is not greater than last, so one check catches both a missing
    // title and a wrong order.
    int last = -1;
    for (const QString& title : titles) {
        const int at = html.indexOf(SubTitle(title));
        ASSERT_GT(at, last) << title.toStdString();
        last = at;
    }
    EXPECT_TRUE(html.startsWith(QStringLiteral("<HTML><BODY BGCOLOR='#FFFFFF' TEXT='#000000' LINK='#0000FF' VLINK='#0099FF'>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</FONT></BODY></HTML>")));
    // The logos travel inside the document, at their own size.
    for (const QString& logo : {QStringLiteral("misc/Logo Tellan.jpg"), QStringLiteral("misc/Logo-M.JPG")}) {
        const QString source = EmbeddedPictureSource(Img(logo));
        // Checked before the search below, since an empty source would make it look for an image
        // without any data.
        EXPECT_TRUE(source.startsWith(QStringLiteral("data:image/jpeg;base64,"))) << logo.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<IMG SRC='") + source + QStringLiteral("'>"))) << logo.toStdString();
    }
    // The program's folder must not appear in the document: pictures are embedded, so the file can
    // be moved or mailed without them getting lost.
    EXPECT_FALSE(html.contains(gAppPath));
    // The text stops right before the version number, so a new version does not break the test.
    EXPECT_TRUE(html.contains(QStringLiteral("Thread Turning Summary Report</FONT></CENTER><CENTER><FONT FACE='MICROSOFT SANS SERIF' SIZE='1'> KZ Gen. V-")));
    EXPECT_TRUE(html.contains(QStringLiteral("<HR><FONT FACE=' MICROSOFT SANS SERIF' SIZE='1' COLOR='#000000'><TABLE WIDTH='100%'")));
}

TEST_F(ReportTest, RowsOfTheDataObjectsAreShownWithTheirFormats)
{
    FillSelection();
    const QString html = SummaryReportHtml(KZWizard()->gridPasses);

    // Application data: the rows of GetData, values right-aligned and blue.
    NameValueRows app;
    gAppData->GetData(app);
    const QString appTable = SectionTable(html, gAppData->Name());
    // One table row for each data row. The space after the tag name is part of the search because
    // the rows of these tables carry attributes.
    EXPECT_EQ(appTable.count(QStringLiteral("<TR ")), app.size());
    for (const QStringList& row : app) {
        // The expected texts are escaped with the same HtmlText as the report, so names and values
        // holding markup characters still match.
        EXPECT_TRUE(appTable.contains(QStringLiteral("<TD WIDTH='60%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  ") +
                                      HtmlText(row[0]) + QStringLiteral("</FONT></TD><TD WIDTH='40%' ") + kBlueRight +
                                      HtmlText(row[1]) + QStringLiteral("</FONT>")))
            << row.join(QStringLiteral(" | ")).toStdString();
    }
    // The loop above compares the report with whatever GetData returns, and would also pass
    // without rows. This fixed value ties the table to the sample thread.
    EXPECT_TRUE(appTable.contains(kBlueRight + QStringLiteral("M20x2.5</FONT>"))) << appTable.toStdString();

    // Thread data: every row, the summary flag clear.
    NameValueRows thread;
    gThreadData->GetData(thread, false);
    EXPECT_EQ(SectionTable(html, gThreadData->Name()).count(QStringLiteral("<TR ")), thread.size());

    // Tools: bold values.
    const QString tools = SectionTable(html, QStringLiteral("Tools"));
    EXPECT_TRUE(tools.contains(kBlueRight + QStringLiteral("<b>SER 2020 K16</b>")));
    EXPECT_TRUE(tools.contains(kBlueRight + QStringLiteral("<b>16ER 2.5 ISO</b>")));
    EXPECT_TRUE(tools.contains(kBlueRight + QStringLiteral("<b>AE 16 -1.5</b>")));
    // As many bold tags as rows: together with the three values above it shows that the bold
    // format belongs to the whole table and not to single entries.
    EXPECT_EQ(tools.count(QStringLiteral("<b>")), tools.count(QStringLiteral("<TR ")));

    // Holder and insert details from the dimension tables.
    const QString holder = SectionTable(html, QStringLiteral("Holder details"));
    // The row counts catch extra or lost dimensions, which the searches for single values would
    // not notice.
    EXPECT_EQ(holder.count(QStringLiteral("<TR ")), 3);
    EXPECT_TRUE(holder.contains(QStringLiteral("  h1</FONT></TD><TD WIDTH='40%' ") + kBlueRight + QStringLiteral("20 mm</FONT>")));
    EXPECT_TRUE(holder.contains(kBlueRight + QStringLiteral("125 mm</FONT>")));
    const QString insert = SectionTable(html, QStringLiteral("Insert details"));
    EXPECT_EQ(insert.count(QStringLiteral("<TR ")), 2);
    EXPECT_TRUE(insert.contains(kBlueRight + QStringLiteral("9.525 mm</FONT>")));

    // Cutting data: 30/70, the grade's value bold in English.
    const QString cutting = SectionTable(html, QStringLiteral("Cutting data"));
    EXPECT_TRUE(cutting.contains(QStringLiteral("<TD WIDTH='30%' ALIGN='LEFT'")));
    EXPECT_TRUE(cutting.contains(QStringLiteral("  Grade</FONT></TD><TD WIDTH='70%' ") + kBlueRight + QStringLiteral("<b>KT20</b>")))
        << cutting.toStdString();
    // Only the grade is bold here, in contrast to the tools table, where the number of bold tags
    // equals the number of rows.
    EXPECT_EQ(cutting.count(QStringLiteral("<b>")), 1);
    // The section sits in the 70% cell of an outer table. Its title must follow the cell's opening
    // tag directly.
    EXPECT_TRUE(html.contains(QStringLiteral("<TABLE BORDER='0' CELLSPACING='0' CELLPADDING='0'><TR ALIGN='LEFT' VALIGN='TOP'><TD WIDTH=' 70%' ALIGN='LEFT' VALIGN='TOP'>") +
                              SubTitle(QStringLiteral("Cutting data"))));
}

TEST_F(ReportTest, ToolsCellHoldsToolsThenSparePartsAndTheListSkipsTheLastSlot)
{
    FillSelection();
    const QString html = SummaryReportHtml(KZWizard()->gridPasses);
    const QString tools = SectionTable(html, QStringLiteral("Tools"));
    // Title, table and next title are joined into one text, so the spare parts must follow the
    // tools at once within the same 33% cell. Anything between them, such as a cell border, fails
    // the check.
    EXPECT_TRUE(html.contains(QStringLiteral("<TD WIDTH=' 33%' ALIGN='LEFT' VALIGN='TOP'>") + SubTitle(QStringLiteral("Tools")) + tools +
                              SubTitle(QStringLiteral("Spare parts"))));

    const QString spare = SectionTable(html, QStringLiteral("Spare parts"));
    EXPECT_EQ(spare.count(QStringLiteral("<TR ")), 2);
    // A complete row: name, picture and code in cells of 30, 40 and 30 percent. Unlike the tables
    // of values, the last cell is left-aligned and black.
    EXPECT_TRUE(spare.contains(QStringLiteral("<TD WIDTH='30%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  Anvil screw</FONT></TD>"
                                              "<TD WIDTH='40%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  <IMG SRC='") +
                               EmbeddedPictureSource(Img(QStringLiteral("spare/pic/anvil_screw.jpg"))) +
                               QStringLiteral("' WIDTH=' 37' HEIGHT=' 25'></FONT></TD>"
                                              "<TD WIDTH='30%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  SA-16</FONT></TD>")))
        << spare.toStdString();
    EXPECT_TRUE(spare.contains(QStringLiteral("  SI-16</FONT>")));
    // Both pictures are given the same fixed size, whatever the size of their files.
    EXPECT_EQ(spare.count(QStringLiteral("WIDTH=' 37' HEIGHT=' 25'")), 2);
}

TEST_F(ReportTest, OneListedSparePartIsShown)
{
    FillSelection();
    // Takes out the second part, so SA-16 is the one left to list. A single part is the smallest
    // list that still has to produce a table.
    gSpareParts.entries.erase(gSpareParts.entries.begin() + 1);
    const QString spare = SectionTable(SummaryReportHtml(KZWizard()->gridPasses), QStringLiteral("Spare parts"));
    EXPECT_EQ(spare.count(QStringLiteral("<TR ")), 1);
    EXPECT_TRUE(spare.contains(QStringLiteral("  SA-16</FONT>")));
}

TEST_F(ReportTest, WorkingMethodRowsAndPictures)
{
    FillSelection();
    // Modified flank: three rows, the third without a picture.
    QString work = SectionTable(SummaryReportHtml(KZWizard()->gridPasses), QStringLiteral("Working method"));
    // With a modified flank the method, the infeed and the flank setting each have a row; the
    // radial case below drops the last of them.
    EXPECT_EQ(work.count(QStringLiteral("<TR ")), 3);
    EXPECT_TRUE(work.contains(QStringLiteral("<TD WIDTH='30%' ALIGN='LEFT' VALIGN='CENTER'>")));
    EXPECT_TRUE(work.contains(QStringLiteral("<TD WIDTH='40%' ALIGN='LEFT' VALIGN='CENTER'><FONT FACE='MICROSOFT SANS SERIF' SIZE=' 1' COLOR='#000000'>  ") +
                              gTextChuckToTail + QStringLiteral("</FONT>")));
    // The method picture (320 x 220) and the infeed picture (132 x 122) keep their proportions.
    EXPECT_TRUE(work.contains(QStringLiteral("<IMG SRC='") + EmbeddedPictureSource(Img(QStringLiteral("misc/2.jpg"))) +
                              QStringLiteral("' WIDTH=' 64' HEIGHT=' 44'>")));
    // 320 x 220 shrinks by five to exactly 64 x 44. For 132 x 122 a height of 58 gives a width of
    // 132 * 58 / 122 = 62.75, which is written as 62: the fraction is dropped, not rounded.
    EXPECT_TRUE(work.contains(QStringLiteral("<IMG SRC='") + EmbeddedPictureSource(Img(QStringLiteral("misc/flank_infeed_m.jpg"))) +
                              QStringLiteral("' WIDTH=' 62' HEIGHT=' 58'>")));
    EXPECT_TRUE(work.contains(QStringLiteral("25 ")));
    // The empty picture cell holds a no-break space.
    EXPECT_TRUE(work.endsWith(QStringLiteral("COLOR='#000000'>  &nbsp;</FONT></TD></TR></TABLE>"))) << work.toStdString();
    // The values of this section are black, not blue as in the application data and tools tables.
    EXPECT_FALSE(work.contains(QStringLiteral("#0000FF")));

    // Radial: the empty flank row is left out.
    gWorkMethod->SetInfeedMethod(gTextRadial);
    // The earlier string is a finished copy, so the report has to be built again to see the new
    // infeed method.
    work = SectionTable(SummaryReportHtml(KZWizard()->gridPasses), QStringLiteral("Working method"));
    EXPECT_EQ(work.count(QStringLiteral("<TR ")), 2);
    // Two rows and two pictures: the row that went away is the one that had no picture.
    EXPECT_EQ(work.count(QStringLiteral("<IMG ")), 2);
}

TEST_F(ReportTest, DrawingsRowAndPassesGrid)
{
    FillSelection();
    const QString html = SummaryReportHtml(KZWizard()->gridPasses);
    // Matched as one piece so that the order is fixed as well: rule, holder drawing, note, insert
    // drawing, rule. The note belongs to the holder's cell alone.
    EXPECT_TRUE(html.contains(QStringLiteral("<HR><TABLE WIDTH=' 95%' BORDER=' 0' CELLSPACING=' 0' CELLPADDING=' 1'><TR ALIGN='LEFT' VALIGN='TOP'>"
                                             "<TD WIDTH=' 50%' ALIGN='LEFT' VALIGN='TOP'><IMG SRC='") +
                              EmbeddedPictureSource(gHolderDrawingPath) +
                              QStringLiteral("' WIDTH=' 264' HEIGHT=' 176'><BR><FONT SIZE='2'>*Note: Right hand toolholder and insert are shown.</FONT></TD>"
                                             "<TD WIDTH=' 50%' ALIGN='LEFT' VALIGN='TOP'><IMG SRC='") +
                              EmbeddedPictureSource(gInsertDrawingPath) + QStringLiteral("' WIDTH=' 264' HEIGHT=' 176'></TD></TR></TABLE><HR>")));

    // The grid has its own lower-case markup with a bold head row. The sample figures agree with
    // each other: depths of 0.30 and 0.25 add up to 0.55, and because depth is on the radius, a 20
    // mm thread is cut to 20 - 2 * 0.30 = 19.40 and then 20 - 2 * 0.55 = 18.90.
    const QString passes =
        QStringLiteral("<table border=1 cellpadding=1 cellspacing=0 style='font-size:8pt; font-family:MICROSOFT SANS SERIF'>"
                       "<thead><tr><td style='font-weight:bold;'>Pass</td><td style='font-weight:bold;'>Depth</td><td style='font-weight:bold;'>Acc.</td>"
                       "<td style='font-weight:bold;'>Shift</td><td style='font-weight:bold;'>Dia.</td></tr></thead>"
                       "<tr><td>1</td><td>0.30</td><td>0.30</td><td>0.17</td><td>19.40</td></tr>"
                       "<tr><td>2</td><td>0.25</td><td>0.55</td><td>0.32</td><td>18.90</td></tr>"
                       "</table><br><FONT SIZE='2'>*Note: Passes depth values are on Radius.</FONT><br>");
    // The closing tags are part of the text, which makes the passes the last thing in the
    // document.
    EXPECT_TRUE(html.contains(SubTitle(QStringLiteral("Passes details")) +
                              QStringLiteral("<TABLE align='left' BORDER='0' CELLSPACING='0' CELLPADDING='0'><TR><TD WIDTH=' 100%' ALIGN='LEFT' VALIGN='TOP'>") +
                              passes + QStringLiteral("</TD></TR></TABLE></FONT></BODY></HTML>")))
        << html.toStdString();

    // A header row alone gives one bold row.
    wizard_->gridPasses->SetRows(1);
    // The grid's row 0 is its heading, so a row count of 1 means that there are no passes. The
    // five bold cells are its five columns.
    const QString header = BuildPassesGridTable(KZWizard()->gridPasses, kReportFont);
    EXPECT_EQ(header.count(QStringLiteral("<tr>")), 1);
    EXPECT_EQ(header.count(QStringLiteral("font-weight:bold;")), 5);
}

TEST_F(ReportTest, MarkupCharactersInDataAreEscaped)
{
    // The anvil name holds the four characters that matter in this markup. The apostrophe is among
    // them because the report's attributes are written in single quotes.
    FillSelection(QStringLiteral("AE<16>&'1"));
    gSpareParts.entries[0].Code = QStringLiteral("S&S");
    // Row 0 is the heading, so this changes the first pass.
    wizard_->gridPasses->SetTextMatrix(1, 0, QStringLiteral("<1>"));
    const QString html = SummaryReportHtml(KZWizard()->gridPasses);
    // The ampersand must not be escaped a second time: replacing it after the angle brackets would
    // turn their own escapes into visible text.
    EXPECT_TRUE(html.contains(QStringLiteral("<b>AE&lt;16&gt;&amp;&#39;1</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("  S&amp;S</FONT>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;1&gt;</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("AE<16")));
}

TEST_F(ReportTest, FileHoldsOneLineEndingInCrLf)
{
    FillSelection();
    ASSERT_TRUE(CreateSummaryReport(SummaryPath(), KZWizard()->gridPasses));
    const QByteArray bytes = ReadBytes(SummaryPath());
    ASSERT_TRUE(bytes.endsWith("</BODY></HTML>\r\n"));
    // Together with the CR LF checked at the end, a count of one for each character proves that
    // there is no line break inside the document.
    EXPECT_EQ(bytes.count('\n'), 1);
    EXPECT_EQ(bytes.count('\r'), 1);
    EXPECT_TRUE(bytes.startsWith("<HTML>"));
    // The file is exactly the generated text in UTF-8 plus the line end, with nothing added in
    // front such as a byte order mark.
    EXPECT_EQ(QString::fromUtf8(bytes), SummaryReportHtml(KZWizard()->gridPasses) + QStringLiteral("\r\n"));

    // Rebuilt and replaced at every call.
    gToolsData->SetAnvil(QStringLiteral("AE 16 +1.5"));
    ASSERT_TRUE(CreateSummaryReport(SummaryPath(), KZWizard()->gridPasses));
    EXPECT_TRUE(ReadBytes(SummaryPath()).contains("AE 16 +1.5"));
}

TEST_F(ReportTest, UnwritablePathFailsAndLeavesNoFile)
{
    const QString path = gAppPath + QStringLiteral("/no such folder/summary.html");
    // A missing folder is not created; the call reports the failure through its result.
    EXPECT_FALSE(CreateSummaryReport(path, KZWizard()->gridPasses));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportTest, EmptySelectionGivesTitlesWithoutTables)
{
    // Nothing chosen: no tool details, no spare parts, an empty passes grid.
    wizard_->gridPasses->SetRows(0);
    ASSERT_TRUE(CreateSummaryReport(SummaryPath(), KZWizard()->gridPasses));
    const QString html = SummaryReportHtml(KZWizard()->gridPasses);
    // An empty string means that the title is there without a table. A section left out altogether
    // would give the marker text and fail.
    EXPECT_EQ(SectionTable(html, QStringLiteral("Holder details")), QString());
    EXPECT_EQ(SectionTable(html, QStringLiteral("Insert details")), QString());
    EXPECT_EQ(SectionTable(html, QStringLiteral("Spare parts")), QString());
    // Without any rows the grid has no heading either, so its closing tag follows the opening one
    // directly.
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:MICROSOFT SANS SERIF'></table><br>")));
    // The tools table is kept even when nothing has been chosen, unlike the three sections above.
    EXPECT_NE(SectionTable(html, QStringLiteral("Tools")), QString());
}

TEST_F(ReportTest, NoDataObjectsAndNoWizardDoNotCrash)
{
    ReleaseDataObjects();
    UnloadKZWizard();
    // The pointer would refer to the window just unloaded, so it is cleared before anything can
    // use it.
    wizard_ = nullptr;
    // KZWizard() is dereferenced right after the unloading, so it has to supply a window again.
    // The report must then cope with the missing data objects.
    const QString html = SummaryReportHtml(KZWizard()->gridPasses);
    EXPECT_TRUE(html.endsWith(QStringLiteral("</BODY></HTML>")));
    EXPECT_TRUE(CreateSummaryReport(SummaryPath(), KZWizard()->gridPasses));
}

TEST_F(ReportTest, JapaneseInterfaceWritesShiftJis)
{
    FillSelection(QString::fromUtf8("\xe3\x82\xa2\xe3\x83\xb3\xe3\x83\x93\xe3\x83\xab")); // katakana "anvil"
    ScopedLanguageManager language;
    language.manager.languageName = QStringLiteral("Japanese");
    // The flag is global. It is put back directly after the call and before the ASSERT, which
    // would leave the test on failure and pass the changed flag on to other tests.
    const bool savedLocal = gIsLocalLanguage;
    gIsLocalLanguage = true;
    const bool written = CreateSummaryReport(SummaryPath(), KZWizard()->gridPasses);
    gIsLocalLanguage = savedLocal;
    ASSERT_TRUE(written);

    const QByteArray bytes = ReadBytes(SummaryPath());
    // The declaration has to agree with the bytes that follow, as a browser picks its decoding by
    // it.
    EXPECT_TRUE(bytes.contains("charset=shift_jis"));
    EXPECT_TRUE(bytes.contains("\x83\x41\x83\x93\x83\x72\x83\x8b")); // the same word in Shift_JIS
    // These are the UTF-8 bytes of the word's first character; finding them would mean that the
    // file mixes two encodings.
    EXPECT_FALSE(bytes.contains("\xe3\x82\xa2"));
    // Reading back must undo the encoding, so the word comes out as the same Unicode text that
    // went in.
    EXPECT_TRUE(ReadSummaryReport(SummaryPath()).contains(QString::fromUtf8("<b>\xe3\x82\xa2\xe3\x83\xb3\xe3\x83\x93\xe3\x83\xab</b>")));

    // English on the same system: no declaration, UTF-8.
    ASSERT_TRUE(CreateSummaryReport(SummaryPath(), KZWizard()->gridPasses));
    // The manager still names Japanese here and only the flag has gone back, so the flag is needed
    // for Shift_JIS; the language name alone does not bring it about.
    EXPECT_FALSE(ReadBytes(SummaryPath()).contains("shift_jis"));
    EXPECT_TRUE(ReadBytes(SummaryPath()).contains("\xe3\x82\xa2"));
}
