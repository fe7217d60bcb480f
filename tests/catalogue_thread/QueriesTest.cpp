// Every thread-side stored query exists, takes the program's parameters, and answers with the
// columns the program reads (by position or by name), for the values the program really sends.
#include "ThreadCatalogueFixture.h"

#include <QDir>
#include <QStringList>
#include <set>

namespace {

// Runs the stored queries that feed the thread side and checks the recordsets they return. The
// first test is driven by a table of QueryCase entries, each holding one call and the columns to
// be read from its answer. The tests after it play the queries against each other: ids from the
// standards list are looked up again, and pitches from one query are passed on to the query for
// sizes. The last test leaves the fixture aside, opens the database file directly and compares its
// picture names with the files on disk.
struct QueryCase {
    const char* query;
    std::vector<ParameterSpec> params;
    // A lower bound, so a query may return more columns; 0 marks a case that is read by name only.
    int minColumns;          // columns read by position
    QStringList namedColumns; // columns read by name
};

} // namespace

// Each case must return at least one row, so its values have to match a real catalogue entry. A
// failed ASSERT ends the whole test and the later cases do not run, while a failed EXPECT lets the
// loop go on.
TEST_F(ThreadCatalogue, EveryQueryAnswersWithTheColumnsTheProgramReads)
{
    // Looked up instead of hard-coded, because ids belong to the data. IdOf gives -1 for a key
    // that is not listed, and the check below stops before that value is sent as stdID.
    const int iso = IdOf(QStringLiteral("ISO"));
    ASSERT_GT(iso, 0);
    const QString inter = QStringLiteral("INTERNAL");
    // Spelling and type are part of each case. The side parameter is EI, EIval or EIVal depending
    // on the query, and its value is either a letter or a whole word. The pitch goes as a double
    // to the diameter and length queries but as text to the queries read by name, where "3,5" and
    // "11,5" carry a decimal comma.
    const std::vector<QueryCase> cases = {
        {"GetStandardsList", {}, 5, {}},
        {"GetStandardName", {Num("stdID", iso)}, 1, {}},
        {"GetStandardDescription", {Num("stdID", iso)}, 2, {}},
        {"GetStandardDesignation", {Num("stdID", iso)}, 1, {}},
        {"GetStandardTolerance", {Num("stdID", iso)}, 1, {}},
        {"GetPitchUnit", {Text("std", "W")}, 1, {}},
        {"GetStandardPicture", {Text("std", "ISO")}, 1, {}},
        {"IsStandardTaper", {Text("std", "NPT")}, 1, {}},
        {"IsDiametersInList", {Text("std", "BSP")}, 1, {}},
        {"IsNomDiaFromTable", {Text("std", "ISO")}, 1, {}},
        {"IsPitchRanged", {Text("std", "OtherC")}, 1, {}},
        {"GetStandardFlankAngels", {Text("std", "SAGE")}, 2, {}},
        {"GetStandardRFCminimum", {Text("std", "ISO")}, 2, {}},
        {"GetPitches", {Text("std", "W"), Text("EI", "E")}, 2, {"Pitch"}},
        {"GetPitchesEx", {Text("std", "BSP"), Text("EI", "I")}, 2, {}},
        {"GetNominalDiameters", {Text("std", "ISO"), Dbl("pitchVal", 1.5), Text("EIval", "E")}, 1, {}},
        {"GetNominalDiameter", {Text("std", "BSP"), Text("EIVal", inter), Dbl("pitchVal", 14.0), Text("thread", "G 1/2")}, 1, {}},
        {"GetEffectiveDiameter", {Text("std", "BSP"), Text("EIVal", inter), Dbl("pitchVal", 14.0), Text("thread", "G 1/2")}, 1, {}},
        {"GetMinorDiameter", {Text("std", "PG"), Text("EIVal", "E"), Dbl("pitchVal", 1.41), Text("thread", "Pg 16")}, 1, {}},
        {"GetProfileHight", {Text("std", "PG"), Text("EIVal", "I"), Dbl("pitchVal", 1.41), Text("thread", "Pg 16")}, 1, {}},
        {"GetThreadLength", {Text("std", "NPT"), Text("EIVal", "E"), Dbl("pitchVal", 14.0), Text("thread", "1/2-14 NPT")}, 1, {}},
        {"GetIPF", {Text("std", "VAM"), Text("EIVal", "E"), Dbl("pitchVal", 5.0), Text("thread", "VAM")}, 1, {}},
        {"GetAPIRDdata", {Text("std", "APIRD"), Text("EIVal", inter), Text("pitchVal", "8"), Text("thread", "5 1/2 LTC")}, 0,
         {"HightProfile", "HeightNotTrunc", "CrestTruncation", "ApiRDE1", "IPF", "ApiRDL1", "ApiRDJ", "ApiRDL2"}},
        {"GetAPIdata", {Text("std", "API"), Text("EIVal", inter), Text("pitchVal", "4"), Text("thread", "NC50 (V-0.038R)")}, 0,
         {"ApiC", "HeightNotTrunc", "IPF", "ApiColarIN", "ApiLPC", "ApiLBT", "CrestTruncation", "RootTruncation", "HightProfile"}},
        {"GetBUTdata", {Text("std", "BUT"), Text("EIVal", inter), Text("pitchVal", "5"), Text("thread", "7 BC")}, 0,
         {"BUTE7", "HightProfile", "IPF", "BUTL7", "BUTJh", "BUTJ", "BUTg", "BUTA"}},
        {"GetVAMdata", {Text("std", "VAM"), Text("EIVal", inter), Text("pitchVal", "5"), Text("thread", "")}, 0,
         {"HightProfile", "IPF"}},
        {"GetELCdata", {Text("std", "ELC"), Text("EIVal", inter), Text("pitchVal", "6"), Text("thread", "7 ELC")}, 0,
         {"IPF", "ELCthreadHightEX", "ELCthreadHightIN", "ELCH", "ELCI", "ELCMinor2PitchEX", "ELCMinor2PitchIN"}},
        {"GetH90data", {Text("std", "H90"), Text("EIVal", inter), Text("pitchVal", "3,5"), Text("thread", "")}, 0,
         {"IPF", "H90threadHeightEX", "H90threadHeightIN", "H90MajorToPitchEX", "H90MajorToPitchIN"}},
        {"GetBSPTdata", {Text("std", "BSPT"), Text("EIVal", inter), Text("pitchVal", "14"), Text("thread", "R 1/2")}, 0,
         {"Do", "Length", "FitAllowance"}},
        {"GetNPTdata", {Text("std", "NPTF"), Text("EIVal", inter), Text("pitchVal", "11,5"), Text("thread", "1-11.5 NPTF")}, 0,
         {"NPTMajDia", "NPTEffDia", "NPMinDia", "NPTHandEng", "NPTL3", "NPTeffLen", "HightProfile"}},
    };
    for (const auto& c : cases) {
        // The assertions are shared by all cases, so the trace is what names the failing query.
        SCOPED_TRACE(c.query);
        RecordsetPtr rs = Run(QString::fromLatin1(c.query), c.params);
        ASSERT_TRUE(rs);
        // Must stop here: the null checks below read the current row, and an empty recordset has
        // none.
        ASSERT_FALSE(rs->EOF_()) << "no row";
        EXPECT_GE(rs->FieldCount(), c.minColumns);
        for (const QString& name : c.namedColumns) {
            // The exact spelling, as the program writes it.
            EXPECT_TRUE(rs->FieldNames().contains(name)) << name.toStdString();
            EXPECT_FALSE(rs->Fields(name).isNull()) << name.toStdString();
        }
    }
}

// An unmatched key must give an empty recordset, not a default row. The eight queries are those in
// the table above that take std as their sole parameter.
TEST_F(ThreadCatalogue, KeyQueriesFindNothingForUnknownOrNotSetKeys)
{
    for (const char* q : {"GetPitchUnit", "GetStandardPicture", "IsStandardTaper", "IsDiametersInList",
                          "IsNomDiaFromTable", "IsPitchRanged", "GetStandardFlankAngels", "GetStandardRFCminimum"}) {
        // The lower-case key pins case-sensitive matching: "ISO" finds a row in
        // GetStandardPicture, "iso" must not.
        for (const QString& key : {QString(), QStringLiteral("Undefined"), QStringLiteral("iso")}) {
            SCOPED_TRACE(std::string(q) + " / '" + key.toStdString() + "'");
            EXPECT_TRUE(Run(QString::fromLatin1(q), {Text("std", key)})->EOF_());
        }
    }
}

TEST_F(ThreadCatalogue, StandardsListHoldsEveryCalculatorKeyInListOrder)
{
    RecordsetPtr rs = Run(QStringLiteral("GetStandardsList"));
    QStringList keys;
    // Drops duplicates while keys keeps them, so comparing the two sizes after the loop reveals a
    // shared id: two rows with the same id would give two keys but one id.
    std::set<int> ids;
    for (; !rs->EOF_(); rs->MoveNext()) {
        // The list is read by position: 0 is the key, 1 the id, 2 the display name. Columns 3 and
        // 4 only have to be filled. Reordering the query's columns would break these reads.
        const QString key = rs->Fields(0).toString();
        const int id = rs->Fields(1).toInt();
        keys << key;
        ids.insert(id);
        // The id leads back to the same key; the key never holds "@" (the tree splits at it).
        RecordsetPtr d = Run(QStringLiteral("GetStandardDesignation"), {Num("stdID", id)});
        ASSERT_FALSE(d->EOF_());
        EXPECT_EQ(d->Fields(0).toString(), key);
        EXPECT_FALSE(key.contains(u'@'));
        const QString name = rs->Fields(2).toString();
        // Comparing two booleans tests both directions: OtherC and OtherP must carry the words,
        // and no other listed standard may.
        EXPECT_EQ(name.contains(QStringLiteral("USER DEFINED")), key == "OtherC" || key == "OtherP") << key.toStdString();
        EXPECT_FALSE(rs->Fields(3).isNull());
        EXPECT_FALSE(rs->Fields(4).isNull());
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(keys.size()));
    // These keys must be present, but the list may hold others too.
    const QStringList calculatorKeys = {"ISO", "UN", "BSW", "BSP", "BSPT", "NPT", "NPTF", "PG", "NPS", "RD",
                                        "RD20400", "SAGE", "BBUT", "ABUT", "UNJ", "MJ", "TR", "ACME", "STACME",
                                        "API", "APIRD", "BUT", "OTTM", "VAM", "ELC", "H90"};
    for (const QString& k : calculatorKeys)
        EXPECT_TRUE(keys.contains(k)) << k.toStdString();
    // "W" still works as a parameter of GetPitchUnit and GetPitches; it just must not appear as an
    // entry.
    EXPECT_FALSE(keys.contains("W")) << "the 55-degree family key is not a standard of its own";
    EXPECT_EQ(keys.first(), "ISO");
}

// Follows each standard through the chain of queries: list, pitches for a side, then sizes for
// each pitch.
TEST_F(ThreadCatalogue, EveryTableStandardHasPitchesAndSizesOnBothSides)
{
    RecordsetPtr rs = Run(QStringLiteral("GetStandardsList"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString key = rs->Fields(0).toString();
        RecordsetPtr ranged = Run(QStringLiteral("IsPitchRanged"), {Text("std", key)});
        // Ranged standards are left out because the checks below require GetPitches to return
        // rows.
        if (ranged->Fields(0).toBool())
            continue;
        // Three lookups, not always under one key. For BSW, pitches and unit are asked as "W" but
        // sizes as "BSW"; for BSP, only the unit is asked as "W". Other standards use their own
        // key throughout.
        const QString asked = key == "BSW" ? QStringLiteral("W") : key;
        RecordsetPtr unit = Run(QStringLiteral("GetPitchUnit"), {Text("std", key == "BSP" || key == "BSW" ? "W" : key)});
        for (const char* ei : {"E", "I"}) {
            SCOPED_TRACE(key.toStdString() + " " + ei);
            RecordsetPtr pitches = Run(QStringLiteral("GetPitches"), {Text("std", asked), Text("EI", ei)});
            ASSERT_FALSE(pitches->EOF_());
            // The list's unit agrees with the unit the stored pitch is read in.
            EXPECT_EQ(pitches->Fields(1).toString(), unit->Fields(0).toString());
            const bool table = Run(QStringLiteral("IsNomDiaFromTable"), {Text("std", key)})->Fields(0).toBool();
            // Restarts for each side, below any real pitch so that the first row passes. The
            // comparison further down is strict, so a repeated pitch fails as well as a falling
            // one.
            double previous = -1;
            for (; !pitches->EOF_(); pitches->MoveNext()) {
                // Scaled by 1000 the pitch must be whole: 1.41 gives 1410 and passes, 1.4111 gives
                // 1411.1 and misses by 0.1. The slack of 1e-6 only absorbs binary rounding.
                const double p = pitches->Fields("Pitch").toDouble();
                // Three decimals at most: the wizard re-reads the pitch from a three-decimal text.
                EXPECT_NEAR(p * 1000, std::round(p * 1000), 1e-6) << p;
                EXPECT_GT(p, previous) << "mm lists are shown in query order, finest first";
                previous = p;
                // Sizes are demanded just for standards whose diameters come from the table; for
                // them a pitch without a size on this side is an error.
                if (table) {
                    RecordsetPtr sizes = Run(QStringLiteral("GetNominalDiameters"),
                                             {Text("std", key), Dbl("pitchVal", p), Text("EIval", ei)});
                    EXPECT_FALSE(sizes->EOF_()) << "no size for pitch " << p;
                }
            }
        }
    }
}

TEST_F(ThreadCatalogue, PitchesAreMatchedWhateverFormTheyArriveIn)
{
    // Pitch as a double, as the double of a locale text, and as locale text (taper queries).
    RecordsetPtr a = Run(QStringLiteral("GetNominalDiameters"), {Text("std", "NPT"), Dbl("pitchVal", 11.5), Text("EIval", "I")});
    RecordsetPtr b = Run(QStringLiteral("GetNPTdata"), {Text("std", "NPT"), Text("EIVal", "INTERNAL"), Text("pitchVal", "11,5"), Text("thread", "1-11.5 NPT")});
    // Differs from the query above in both the separator and the side, so the equality below shows
    // that neither changes the effective diameter.
    RecordsetPtr c = Run(QStringLiteral("GetNPTdata"), {Text("std", "NPT"), Text("EIVal", "EXTERNAL"), Text("pitchVal", "11.5"), Text("thread", "1-11.5 NPT")});
    ASSERT_FALSE(a->EOF_());
    EXPECT_EQ(a->Fields(0).toString(), "1-11.5 NPT");
    ASSERT_FALSE(b->EOF_());
    ASSERT_FALSE(c->EOF_());
    EXPECT_EQ(b->Fields("NPTEffDia").toDouble(), c->Fields("NPTEffDia").toDouble());
    // A stale designation of another pitch finds nothing rather than the wrong thread.
    EXPECT_TRUE(Run(QStringLiteral("GetNPTdata"), {Text("std", "NPT"), Text("EIVal", "E"), Text("pitchVal", "14"), Text("thread", "1-11.5 NPT")})->EOF_());
    // A pitch list in mm keeps the query's order; the sizes of one pitch come by diameter.
    RecordsetPtr iso = Run(QStringLiteral("GetNominalDiameters"), {Text("std", "ISO"), Dbl("pitchVal", 1.5), Text("EIval", "E")});
    // Collected in query order without sorting, since the order is what is tested. Sorted as text,
    // a name like "M100x1.5" would come before "M11x1.5".
    QStringList names;
    for (; !iso->EOF_(); iso->MoveNext())
        names << iso->Fields(0).toString();
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names.mid(0, 3), (QStringList{"M10x1.5", "M11x1.5", "M12x1.5"}));
}

TEST_F(ThreadCatalogue, SideDecidesOnlyTheThreadLength)
{
    // Only the side varies between calls; standard, pitch and designation stay fixed, so a
    // difference in length can come from nothing else.
    const auto length = [&](const char* ei) {
        RecordsetPtr rs = Run(QStringLiteral("GetThreadLength"),
                              {Text("std", "NPT"), Text("EIVal", ei), Dbl("pitchVal", 14.0), Text("thread", "1/2-14 NPT")});
        return rs->Fields(0).toDouble();
    };
    EXPECT_NEAR(length("E"), 13.556, 0.0005);          // L2
    // The sum is 13.571, just 0.015 above the external length. The two tolerances add up to 0.002,
    // so one side's value cannot pass for the other's.
    EXPECT_NEAR(length("I"), 8.128 + 5.443, 0.0015);  // L1 + L3
    // BSW lengths are asked as BSP, which holds no BSW size: none is proposed.
    EXPECT_TRUE(Run(QStringLiteral("GetThreadLength"),
                    {Text("std", "BSP"), Text("EIVal", "E"), Dbl("pitchVal", 12.0), Text("thread", "1/2 BSW")})->EOF_());
}

TEST(ThreadPictures, EveryPictureTheCatalogueOrTheStepsNameExists)
{
    const QString dir = BuiltProgramDir();
    sqlite3* db = nullptr;
    // Read-only mode also means that a missing file fails here; SQLite would not create an empty
    // database in its place.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dir + "/KZCNCGen.mdb").constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Designation, Picture FROM Standards WHERE ListOrder IS NOT NULL", -1, &st, nullptr), SQLITE_OK);
    int n = 0;
    // Any result other than a row ends the loop, an error included. The minimum count after it
    // catches a read that stopped too early.
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const char* pic = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // SQLite returns a null pointer for a NULL column, so this has to come before the name is
        // used to build a path.
        ASSERT_TRUE(pic) << key << " has no picture";
        EXPECT_TRUE(QFile::exists(dir + "/img/standards/" + QString::fromUtf8(pic))) << pic;
        ++n;
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_GE(n, 28);
    // These names are fixed here and do not come from the database. The mixed case of the
    // extensions matters on a case-sensitive file system.
    for (const char* f : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.jpg",
                          "EX_PAR.JPG", "EX_CONE.JPG", "IN_PAR.JPG", "IN_CONE.JPG"})
        EXPECT_TRUE(QFile::exists(dir + "/img/misc/" + f)) << f;
}
