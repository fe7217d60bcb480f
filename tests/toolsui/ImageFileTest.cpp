// Which picture and drawing files the catalogue's rows name, and what the holder queries are asked.
#include "ToolsUiFixture.h"

namespace {

void DefineQuery(const QString& name, const QString& sql)
{
    gDbConnection->Execute(QStringLiteral("INSERT OR REPLACE INTO StoredQueries (Name, Sql) VALUES (?1, ?2)"), {name, sql});
}

// A query that names the given files, in this order.
void NameFiles(const QString& name, const QStringList& files)
{
    QStringList values;
    for (const QString& f : files)
        values << QStringLiteral("('") + f + QStringLiteral("')");
    DefineQuery(name, QStringLiteral("SELECT column1 FROM (VALUES ") + values.join(QLatin1Char(',')) +
                          QStringLiteral(") WHERE ?1 IS NOT NULL"));
}

} // namespace

TEST_F(ToolsUiTest, StandardVariantsOfAFile)
{
    struct Case {
        QStringList files;
        const char* standard;
        const char* expected;
    };
    const Case cases[] = {
        {{"A.jpg", "A$ISO.jpg", "A$un.jpg"}, "UN", "img/x/A$un.jpg"},
        {{"A.jpg", "A$ISO.jpg", "A$un.jpg"}, "BSP", "img/x/A.jpg"},
        {{"A$ISO.jpg"}, "UN", "img/x/"},
        {{"A.jpg", "B.jpg"}, "UN", "img/x/B.jpg"},
        {{"A$UN.jpg", "B.jpg", "C$UN.jpg"}, "UN", "img/x/A$UN.jpg"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(QLatin1Char(' ')).toStdString() + " " + c.standard);
        // A new name each time: the connection keeps each query's first text.
        const QString query = QStringLiteral("TestImages%1").arg(++n);
        NameFiles(query, c.files);
        gAppData->SetStandard(QString::fromLatin1(c.standard) + QStringLiteral("@name"));
        EXPECT_EQ(wizard_->GetImageFile(query, QStringLiteral("code"), QStringLiteral("X"), QString(), false, QStringLiteral("img/x")),
                  QString::fromLatin1(c.expected));
    }
    // No row: no file at all.
    DefineQuery(QStringLiteral("TestNoImage"), QStringLiteral("SELECT 'A.jpg' WHERE ?1 = 'never'"));
    EXPECT_EQ(wizard_->GetImageFile(QStringLiteral("TestNoImage"), QStringLiteral("code"), QStringLiteral("X"), QString(), false,
                                    QStringLiteral("img/x")),
              QString());
}

TEST_F(ToolsUiTest, HolderImageQueriesGetTheInsertLineAndTheAnvilFlag)
{
    // The holder queries answer with what they were asked.
    for (const char* q : {"GetHolderDrawing", "GetHolderPicture"})
        DefineQuery(QString::fromLatin1(q), QStringLiteral("SELECT ?2 || '|' || ?3 WHERE ?1 IS NOT NULL"));
    struct Case {
        const char* insert;
        bool anvil;
        const char* drawing;
        const char* picture;
    };
    const Case cases[] = {
        {"22ER2.5ISO-6C", true, "Q9|1", "Q9|1"},
        {"22ER2.5ISO-6C", false, "Q9|0", "Q9|0"},
        {"27ER6.0BUT63K", false, "63K|1", "63K|1"},
        {"22ER2.5ISO", true, "Default|1", "Default|0"},
        {"22ER2.5ISO", false, "Default|0", "Default|0"},
        {"22ER2.5ISO-6c", true, "Default|1", "Default|0"},
    };
    gToolsData->SetHolder(QStringLiteral("KER3232-22"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        gToolsData->SetInsert(QString::fromLatin1(c.insert));
        gToolsData->SetAnvil(c.anvil ? QStringLiteral("KA22RP25") : gTextUndefined);
        EXPECT_EQ(wizard_->GetHolderDrawingFile(), QStringLiteral("img/holders/drw/") + QString::fromLatin1(c.drawing));
        EXPECT_EQ(wizard_->GetHolderPictureFile(), QStringLiteral("img/holders/pic/") + QString::fromLatin1(c.picture));
    }
}

TEST_F(ToolsUiTest, HolderWithoutAnvilCountsAsOneWithAnAnvilFlag)
{
    // The holder queries answer with what they were asked (defined before their first run).
    for (const char* q : {"GetHolderDrawing", "GetHolderPicture"})
        DefineQuery(QString::fromLatin1(q), QStringLiteral("SELECT ?2 || '|' || ?3 WHERE ?1 IS NOT NULL"));
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    const int row = 1;
    const QString insert = Cell(row, 2);
    ASSERT_FALSE(insert.contains(QStringLiteral("-6C")) || insert.contains(QStringLiteral("63K")));
    // The row's anvil cell empty: a holder that takes none.
    w->gridTools->SetTextMatrix(row, 3, QString());
    w->gridTools->SetRow(row);
    w->gridTools_Click();
    EXPECT_EQ(gToolsData->Anvil(), gTextUndefined); // as the tools data shows it
    EXPECT_TRUE(gHolderDrawingPath.endsWith(QStringLiteral("/img/holders/drw/Default|1"))) << gHolderDrawingPath.toStdString();
    EXPECT_TRUE(gHolderPicturePath.endsWith(QStringLiteral("/img/holders/pic/Default|0"))) << gHolderPicturePath.toStdString();

    // A Q9 insert without anvil: the flag is set for both.
    w->gridTools->SetTextMatrix(row, 2, insert + QStringLiteral("-6C"));
    w->gridTools_Click();
    EXPECT_TRUE(gHolderDrawingPath.endsWith(QStringLiteral("/img/holders/drw/Q9|1"))) << gHolderDrawingPath.toStdString();
    EXPECT_TRUE(gHolderPicturePath.endsWith(QStringLiteral("/img/holders/pic/Q9|1"))) << gHolderPicturePath.toStdString();

    // An anvil the tools data holds as not set (after a reset) is no anvil.
    gToolsData->SetAnvil(gTextUndefined);
    gToolsData->SetHolder(QStringLiteral("OTHER"));
    EXPECT_EQ(w->GetHolderDrawingFile(), QStringLiteral("img/holders/drw/Q9|0"));
}
