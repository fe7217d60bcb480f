// The standard and thread-dimension lookups against the built catalogue: each result shape, the
// fixed values for no row and Null, the key substitutions and the pitch-text conversion.
#include "ThreadCatalogueFixture.h"

#include "catalogue/ThreadLookups.h"

namespace {

// Asks the lookup functions about standards and thread sizes in the built catalogue and, where the
// catalogue lacks a case such as a Null column, changes rows through Sql() first. Most lookups
// turn a missing row or a Null into a fixed value: an empty text, "Undefined", 0 or false.
// ReadStandardFlankAngles and OpenStandardData answer through reference arguments instead and
// leave them untouched when there is nothing to deliver. The dimension lookups also take the pitch
// by reference and rewrite its text, which is why the tests pass a variable and set it again
// before a new case.
constexpr int kNoSuchId = 99999;

} // namespace

TEST_F(ThreadCatalogue, StandardDataById)
{
    // Ids are looked up by designation, so the test does not depend on the order in which the
    // catalogue was filled.
    const int iso = IdOf("ISO");
    EXPECT_EQ(ReadStandardName(iso), "ISO metric");
    EXPECT_EQ(ReadStandardDesignation(iso), "ISO");
    EXPECT_EQ(ReadStandardTolerance(iso), "6g / 6H");
    // Only the beginning is compared, which leaves the rest of the description free to change.
    EXPECT_TRUE(ReadStandardDescription(iso).startsWith("ISO 68-1"));

    // No row: empty texts, and the not-set text for the tolerance.
    EXPECT_EQ(ReadStandardName(kNoSuchId), "");
    EXPECT_EQ(ReadStandardDesignation(kNoSuchId), "");
    EXPECT_EQ(ReadStandardDescription(kNoSuchId), "");
    EXPECT_EQ(ReadStandardTolerance(kNoSuchId), "Undefined");
    // A standard without a tolerance class (a proprietary one) shows the not-set text too.
    EXPECT_EQ(ReadStandardTolerance(IdOf("VAM")), "Undefined");
}

// The language is read at each call, so changing languageName between two calls with the same Id
// is enough to change the text.
TEST_F(ThreadCatalogue, DescriptionFollowsTheLanguageManagersLanguage)
{
    const int iso = IdOf("ISO");
    const QString english = ReadStandardDescription(iso);
    language_.languageName = QStringLiteral("Russian");
    const QString russian = ReadStandardDescription(iso);
    EXPECT_NE(english, russian);
    EXPECT_TRUE(russian.contains(QStringLiteral("ГОСТ")));
    // For German the lookup falls back to the English description instead of giving nothing.
    language_.languageName = QStringLiteral("German");
    EXPECT_EQ(ReadStandardDescription(iso), english);
}

TEST_F(ThreadCatalogue, NullTextColumnsGiveEmptyTexts)
{
    // Designation stays as it is because IdOf and the picture lookup still need it to find the
    // row.
    Sql("UPDATE Standards SET Name = NULL, Description = NULL, PitchUnit = 'mm', Picture = NULL WHERE Designation = 'TR'");
    const int tr = IdOf("TR");
    EXPECT_EQ(ReadStandardName(tr), "");
    EXPECT_EQ(ReadStandardDescription(tr), "");
    // A Null picture must give no path at all, not the bare folder name.
    EXPECT_EQ(ReadStandardPicturePath("TR"), "");
}

TEST_F(ThreadCatalogue, PitchUnitAsksTheFiftyFiveDegreeFamilyForBspAndBsw)
{
    // Give BSP and BSW units of their own so that only the substitution can give "tpi".
    Sql("UPDATE Standards SET PitchUnit = 'mm' WHERE Designation IN ('BSP', 'BSW')");
    // The rows for BSP and BSW now say "mm", so "tpi" proves that another standard's row was read.
    // ISO and UN below are looked up under their own keys.
    EXPECT_EQ(ReadPitchUnit("BSP"), "tpi");
    EXPECT_EQ(ReadPitchUnit("BSW"), "tpi");
    EXPECT_EQ(ReadPitchUnit("ISO"), "mm");
    EXPECT_EQ(ReadPitchUnit("UN"), "tpi");
    EXPECT_EQ(ReadPitchUnit(""), "");
    EXPECT_EQ(ReadPitchUnit("Undefined"), "");
}

TEST_F(ThreadCatalogue, PicturePathIsTheTrimmedNameInTheStandardsFolder)
{
    EXPECT_EQ(ReadStandardPicturePath("ISO"), "img/standards/ISO.jpg");
    // Without a row the folder is not put in front, so callers can test for an empty path.
    EXPECT_EQ(ReadStandardPicturePath("nosuch"), "");
    // The blanks go before the folder is added: "  UN.jpg " becomes "img/standards/UN.jpg".
    Sql("UPDATE Standards SET Picture = '  UN.jpg ' WHERE Designation = 'UN'");
    EXPECT_EQ(ReadStandardPicturePath("UN"), "img/standards/UN.jpg");
}

TEST_F(ThreadCatalogue, StandardFlags)
{
    // Expected answers for one key: taper for IsTaperedStandard, table for IsDiameterTableStandard
    // and closed for IsDiameterListStandard.
    struct Row {
        const char* key;
        bool taper, table, closed;
    };
    // The flags do not follow from one another: PG is parallel with a closed list, VAM is tapered
    // with a table but no closed list, and H90 is tapered with neither. Keys are case-sensitive,
    // so "iso" finds nothing although "ISO" does.
    const Row rows[] = {
        {"ISO", false, true, false}, {"UN", false, true, false},  {"BSW", false, true, false},
        {"BSP", false, true, true},  {"PG", false, true, true},   {"TR", false, true, false},
        {"BSPT", true, true, true},  {"NPT", true, true, true},   {"NPTF", true, true, true},
        {"API", true, true, true},   {"APIRD", true, true, true}, {"BUT", true, true, true},
        {"OTTM", true, true, true},  {"ELC", true, true, true},   {"VAM", true, true, false},
        {"H90", true, false, false}, {"OtherC", false, false, false},
        {"", false, false, false},   {"Undefined", false, false, false}, {"iso", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(IsTaperedStandard(r.key), r.taper);
        EXPECT_EQ(IsDiameterTableStandard(r.key), r.table);
        EXPECT_EQ(IsDiameterListStandard(r.key), r.closed);
    }
    // The flags are never Null in our catalogue; a Null answer is made by replacing the bodies.
    Sql("UPDATE StoredQueries SET Sql = 'SELECT NULL WHERE ?1 IS NOT NULL'"
        " WHERE Name IN ('IsStandardTaper', 'IsDiametersInList', 'IsNomDiaFromTable')");
    // The replaced bodies still contain ?1, so passing one key remains valid and yields one row
    // holding Null. NPT answered true to all three above, so false can only come from that Null.
    EXPECT_FALSE(IsTaperedStandard("NPT"));
    EXPECT_FALSE(IsDiameterListStandard("NPT"));
    EXPECT_FALSE(IsDiameterTableStandard("NPT"));
}

TEST_F(ThreadCatalogue, FlankAnglesAreWrittenOnlyWhenBothAreThere)
{
    // No flank angle is -1, so a value that is still -1 was not written.
    double a1 = -1, a2 = -1;
    // SAGE has two different angles, which would show up a swap of the two outputs. With BSW it
    // could not be seen.
    ReadStandardFlankAngles("SAGE", a1, a2);
    EXPECT_DOUBLE_EQ(a1, 3);
    EXPECT_DOUBLE_EQ(a2, 30);
    ReadStandardFlankAngles("BSW", a1, a2);
    EXPECT_DOUBLE_EQ(a1, 27.5);
    EXPECT_DOUBLE_EQ(a2, 27.5);

    a1 = a2 = -1;
    ReadStandardFlankAngles("nosuch", a1, a2);
    EXPECT_EQ(a1, -1);
    EXPECT_EQ(a2, -1);
    // Only the second angle is removed. Writing the first one anyway would leave the caller with
    // half a pair.
    Sql("UPDATE Standards SET FlankAngle2 = NULL WHERE Designation = 'TR'");
    ReadStandardFlankAngles("TR", a1, a2);
    EXPECT_EQ(a1, -1) << "one Null column leaves both unchanged";
    EXPECT_EQ(a2, -1);
}

TEST_F(ThreadCatalogue, MinimumFlankClearance)
{
    // Gives each standard one case: ISO has both values, UN lacks the external one and TR the
    // internal one.
    Sql("UPDATE Standards SET RFCminExt = 1.5, RFCminInt = 2.5 WHERE Designation = 'ISO';"
        "UPDATE Standards SET RFCminExt = NULL, RFCminInt = 2.5 WHERE Designation = 'UN';"
        "UPDATE Standards SET RFCminExt = 1.5, RFCminInt = NULL WHERE Designation = 'TR';");
    // The second argument selects the column: false reads RFCminExt and true reads RFCminInt.
    EXPECT_DOUBLE_EQ(ReadStandardRFCminimum("ISO", false), 1.5);
    EXPECT_DOUBLE_EQ(ReadStandardRFCminimum("ISO", true), 2.5);
    EXPECT_DOUBLE_EQ(ReadStandardRFCminimum("nosuch", true), 0);
    EXPECT_DOUBLE_EQ(ReadStandardRFCminimum("UN", true), 0) << "Null external column gives 0 for both";
    // Here the requested column itself is Null. The external value of the same row is still
    // delivered below.
    EXPECT_DOUBLE_EQ(ReadStandardRFCminimum("TR", true), 0);
    EXPECT_DOUBLE_EQ(ReadStandardRFCminimum("TR", false), 1.5);
}

TEST_F(ThreadCatalogue, ThreadDimensionsOfTheCatalogueBranchIgnoreTheSideWord)
{
    // The calculator sends the interface language's word, the parameter step "E"/"I".
    for (const QString& side : {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("INTERNAL"),
                               QStringLiteral("ВНУТРЕННЯЯ")}) {
        SCOPED_TRACE(side.toStdString());
        QString pitch = QStringLiteral("14");
        // The four results fit together: 20.955 - 1.162 = 19.793, and 19.793 - 1.162 = 18.631.
        EXPECT_DOUBLE_EQ(ReadNominalDiameter("BSP", side, pitch, "G 1/2"), 20.955);
        EXPECT_DOUBLE_EQ(ReadEffectiveDiameter("BSP", side, pitch, "G 1/2"), 19.793);
        EXPECT_DOUBLE_EQ(ReadMinorDiameter("BSP", side, pitch, "G 1/2"), 18.631);
        EXPECT_DOUBLE_EQ(ReadProfileHeight("BSP", side, pitch, "G 1/2"), 1.162);
    }
    QString pitch = QStringLiteral("14");
    EXPECT_EQ(ReadNominalDiameter("BSP", "E", pitch, "G 9"), 0) << "no row";
    // The pitch is still 14, which does not belong to M10x1.5. Pitch and designation must both
    // match for a row to be found.
    EXPECT_EQ(ReadEffectiveDiameter("ISO", "E", pitch, "M10x1.5"), 0) << "no row";
    pitch = QStringLiteral("1.5");
    EXPECT_EQ(ReadEffectiveDiameter("ISO", "E", pitch, "M10x1.5"), 0) << "Null column";
    // Shows that the row exists, so the 0 just before came from a Null column and not from a
    // failed search.
    EXPECT_EQ(ReadNominalDiameter("ISO", "E", pitch, "M10x1.5"), 10);
    // The other arguments would find a row, so the unknown kind alone leads to 0.
    EXPECT_EQ(ReadThreadDimension("nosuch kind", "ISO", "E", pitch, "M10x1.5"), 0);
}

// The text is trimmed and its decimal separator adapted to the locale before the search, and the
// caller's variable keeps the new form.
TEST_F(ThreadCatalogue, PitchTextIsConvertedToTheLocaleFormAndHandedBack)
{
    {
        EnvScope lc("LC_ALL", "de_DE.UTF-8");
        // The point is foreign to this locale and still has to be understood as 1.41.
        QString pitch = QStringLiteral(" 1.41 ");
        EXPECT_DOUBLE_EQ(ReadMinorDiameter("PG", "E", pitch, "Pg 16"), 21.16);
        EXPECT_EQ(pitch, "1,41");
    }
    {
        EnvScope lc("LC_ALL", "en_US.UTF-8");
        QString pitch = QStringLiteral(" 1.41 ");
        EXPECT_DOUBLE_EQ(ReadMinorDiameter("PG", "I", pitch, "Pg 16"), 21.16);
        // The separator already fits here, so only the blanks disappear.
        EXPECT_EQ(pitch, "1.41");
    }
}

TEST_F(ThreadCatalogue, LengthAndTaperLookups)
{
    QString pitch = QStringLiteral("14");
    // The length is a sum, 8.2 + 5.0 = 13.2, so it is compared with a small allowance for floating
    // point.
    EXPECT_NEAR(ReadThreadLength("BSPT", "E", pitch, "R 1/2"), 13.2, 1e-9);
    EXPECT_DOUBLE_EQ(ReadIPF("BSPT", "E", pitch, "R 1/2"), 0.75);
    pitch = QStringLiteral("4");
    EXPECT_DOUBLE_EQ(ReadIPF("API", "E", pitch, "NC50 (V-0.038R)"), 2);
    // The result is in millimetres: 4.5 in * 25.4 = 114.3.
    EXPECT_NEAR(ReadThreadLength("API", "E", pitch, "NC50 (V-0.038R)"), 114.3, 1e-9);
    // VAM and H90 are asked by family name instead of size.
    pitch = QStringLiteral("5");
    EXPECT_DOUBLE_EQ(ReadIPF("VAM", "E", pitch, "VAM"), 0.75);
    pitch = QStringLiteral("3");
    EXPECT_DOUBLE_EQ(ReadIPF("H90", "I", pitch, "H90"), 2);
    pitch = QStringLiteral("3.5");
    EXPECT_DOUBLE_EQ(ReadIPF("H90", "I", pitch, "H90"), 0) << "the user picks the taper at 3.5 tpi";
    // Parallel standards have no taper.
    pitch = QStringLiteral("1.5");
    EXPECT_DOUBLE_EQ(ReadIPF("ISO", "E", pitch, "M10x1.5"), 0);
    // ELC: the taper length goes by the exact pitch text "5"/"6", so those pitches must be whole.
    pitch = QStringLiteral("6");
    // "6" has no decimal separator, so the conversion to the locale form leaves it alone and the
    // text still matches.
    EXPECT_DOUBLE_EQ(ReadThreadLength("ELC", "E", pitch, "7 ELC"), 85.05);
    pitch = QStringLiteral("5");
    EXPECT_DOUBLE_EQ(ReadThreadLength("ELC", "I", pitch, "9 5/8 ELC"), 107.1499);
}

TEST_F(ThreadCatalogue, TaperDataGoesToTheFamilysQuery)
{
    // One call of OpenStandardData, with a column of the family's query and the value it must
    // hold.
    struct Row {
        const char* key;
        const char* pitch;
        const char* thread;
        const char* column;
        double value;
    };
    // Pitches such as "5,08" and "3,5" use a decimal comma and must still find their rows. For H90
    // the thread text is no size at all, which shows that it is not used in the search.
    const Row rows[] = {
        {"BSPT", "14", "R 1/2", "Do", 20.955},
        {"NPT", "14", "1/2-14 NPT", "NPTEffDia", 19.264},
        {"NPTF", "14", "1/2-14 NPTF", "NPTEffDia", 19.264},
        {"API", "4", "NC50 (V-0.038R)", "ApiColarIN", 15.875},
        {"APIRD", "8", "5 1/2 LTC", "IPF", 0.75},
        {"BUT", "5", "7 BC", "HightProfile", 1.575},
        {"OTTM", "5,08", "OTTM 168", "HightProfile", 1.6},
        {"VAM", "5", "", "HightProfile", 1.575},
        {"ELC", "6", "7 ELC", "IPF", 1.5},
        {"H90", "3,5", "stale text", "IPF", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        RecordsetPtr rs;
        // The side is passed as a German word, and rows are found for each family all the same.
        OpenStandardData(rs, r.key, QStringLiteral("INNENGEWINDE"), r.pitch, r.thread);
        ASSERT_TRUE(rs);
        ASSERT_FALSE(rs->EOF_());
        EXPECT_NEAR(rs->Fields(QString::fromLatin1(r.column)).toDouble(), r.value, 1e-9);
    }
    // Any other key runs nothing and leaves the caller's record set alone.
    RecordsetPtr mine = std::make_shared<Recordset>();
    // Keeps the address so that the check below can tell an untouched record set from a new empty
    // one.
    const Recordset* before = mine.get();
    OpenStandardData(mine, "ISO", "E", "1.5", "M10x1.5");
    EXPECT_EQ(mine.get(), before);
    RecordsetPtr none;
    OpenStandardData(none, "UN", "E", "13", "1/2-13 UNC");
    // A null pointer stays null, so callers with a parallel standard must not read from it without
    // a test.
    EXPECT_FALSE(none);
}
