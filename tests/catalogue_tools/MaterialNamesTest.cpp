// The material names of the catalogue as a machinist of each language reads them.
#include "ToolCatalogueFixture.h"
#include "support/HanScript.h"

TEST_F(ToolCatalogue, ChineseMaterialNamesAreInTraditionalCharacters)
{
    // The Chinese pack is written in Traditional characters; its language id is 2052.
    const QStringList names = Column("SELECT Description FROM MaterialNames WHERE LngID = 2052");
    ASSERT_EQ(names.size(), Column("SELECT Description FROM MaterialNames WHERE LngID = 0").size());
    for (const QString& name : names)
        EXPECT_TRUE(SimplifiedCharactersIn(name).isEmpty())
            << name.toStdString() << ": " << SimplifiedCharactersIn(name).toStdString();
}

TEST_F(ToolCatalogue, MaterialNamesSayWhatTheEnglishSays)
{
    // contains / lacks: case-insensitive
    struct Case { int lng; const char* code; const char* contains; const char* lacks; };
    const Case cases[] = {
        {1031, "2", "Kohlenstoffarm", "Baustahl"},   // low carbon, not any structural steel
        {1031, "8", "rostfrei", "Edelstahl"},        // one word for stainless in the list
        {1036, "5", "trempé et revenu", "traité"},   // hardened and tempered, not just treated
        {2052, "6", "不鏽鋼", "不锈钢"},
        {2052, "7", "沃斯田鐵", "奥氏体"},
    };
    for (const Case& c : cases) {
        const QString name = First(QStringLiteral("SELECT n.Description FROM MaterialNames n JOIN Materials m "
                                                  "ON m.MatID = n.MatID WHERE n.LngID = %1 AND m.Code = '%2'")
                                       .arg(c.lng)
                                       .arg(QLatin1String(c.code)));
        EXPECT_TRUE(name.contains(QString::fromUtf8(c.contains), Qt::CaseInsensitive))
            << c.lng << " " << name.toStdString();
        EXPECT_FALSE(name.contains(QString::fromUtf8(c.lacks), Qt::CaseInsensitive))
            << c.lng << " " << name.toStdString();
    }
}
