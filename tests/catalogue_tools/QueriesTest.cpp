// The tool-side stored queries against the built catalogue: each one exists, takes its parameters
// in the program's order and returns the columns the program reads, by name or at the positions
// it reads them.
#include "ToolCatalogueFixture.h"

#include <sqlite3.h>

#include <cmath>
#include <set>

namespace {

// The fields the tool search reads by name from every candidate row.
const QStringList kCandidateFields = {
    "HolderCode", "holderCode", "InsertCode", "HolderType", "Style", "Standard", "QPX", "Coolant", "IC",
    "Inserts.RL", "Holders.RL", "InsertEI", "PitchRangeMM", "PitchRangeTPI", "Anvil RH", "Anvil LH", "IRH", "FRA",
    "D", "H", "A", "Taper", "Thread", "RakeAngle", "Helix", "Inserts.Minbore", "Holders.MinBore", "Inserts.F",
    "Holders.F", "F1", "X", "D1", "dMicro", "T", "Inserts.L1", "Holders.L1", "L1_Range"};

// Builds the four parameters of a full-profile run in the order the queries take them. The pitch
// is passed as text, so a test can send "1,5" or a word that is no number.
std::vector<ParameterSpec> FullRun(const QString& std, const QString& pitch, const QString& unit, int qpx)
{
    return {Text("std", std), Text("pitchPar", pitch), Text("unit", unit), Int("qpxPar", qpx)};
}

// Looks for the columns once and then walks all rows for Nulls, which leaves the recordset at its
// end. A failed ASSERT leaves only this helper, so the calling test goes on with its next query.
void ExpectCandidateFields(const RecordsetPtr& rs, const QString& query)
{
    // Without a row the Null check below would have nothing to look at and would pass.
    ASSERT_FALSE(rs->EOF_()) << query.toStdString();
    for (const QString& f : kCandidateFields)
        EXPECT_GE(rs->FieldIndex(f), 0) << query.toStdString() << " lacks " << f.toStdString();
    // Fields used at the point of use are never Null.
    for (; !rs->EOF_(); rs->MoveNext())
        for (const char* f : {"HolderCode", "InsertCode", "HolderType", "Standard", "QPX", "Coolant", "Taper", "Thread",
                              "Holders.L1", "RakeAngle", "Inserts.Minbore", "Anvil RH", "Anvil LH", "D", "H", "A",
                              "D1", "dMicro", "Inserts.F", "Holders.F", "F1", "X", "IRH", "FRA", "Helix"})
            ASSERT_FALSE(rs->Fields(QString::fromLatin1(f)).isNull()) << query.toStdString() << " " << f;
}

} // namespace

// Runs a table of queries with one fitting parameter array each. The arguments have to name things
// the catalogue holds, because each query must also return at least one row.
TEST_F(ToolCatalogue, EveryToolSideQueryTakesTheProgramsParameters)
{
    // Each query under its exact name (case included), with the parameter array the program builds:
    // the count must match (a different count is refused), and every value converts to its type.
    // The columns read by position must be there; `field` is a column read by name.
    struct Case {
        const char* name;
        std::vector<ParameterSpec> params;
        // A lower limit only: extra columns at the end do no harm, while too few would break a
        // read by position.
        int minColumns;
        const char* field;
    };
    const std::vector<ParameterSpec> full = {Text("std", "ISO"), Text("pitchPar", "1.5"), Text("unit", "Metric"),
                                             Int("qpxPar", 0)};
    const std::vector<ParameterSpec> api = {Text("std", "API"), Text("pitchPar", "4"), Text("unit", "Metric"),
                                            Int("qpxPar", 0)};
    // The partial queries take the unit first and the standard second, the reverse of the full
    // run. Both are text, so a swapped pair would pass the count check and merely find nothing.
    const std::vector<ParameterSpec> partial = {Text("unit", "Metric"), Text("std", "60")};
    auto special = full;
    special.push_back(Text("EI", "I"));
    // The six parameters shared by the two anvil-by-angle queries. Only the holder and the insert
    // style differ between their cases.
    auto byAngle = [](const QString& holder, const char* style) {
        return std::vector<ParameterSpec>{Text("holdApplication", "ER / IL"), Text("holderName", holder),
                                          Dbl("AnvilAngle", 1.5), Text("insStyle", style), Text("std", "ALL"),
                                          Text("insertOC", "x")};
    };
    const QString k63 = First("SELECT HolderCode FROM Holders WHERE HolderType = '63K' AND RL = 'R'");
    const QString coarseHolder = First("SELECT HolderCode FROM CoarsePitchPairs");
    // The insert is read for the holder chosen just above, because the list query needs a pair
    // that belongs together.
    const QString coarseInsert = First("SELECT InsertCode FROM CoarsePitchPairs WHERE HolderCode = '" + coarseHolder + "'");
    const std::vector<ParameterSpec> grade = {Int("isMicro", 0), Int("MatID", 100), Text("toolUnit", "Metric")};
    const std::vector<ParameterSpec> holderImage = {Text("holderOC", "KER2020-16"), Text("InsertStyle", "Default"),
                                                    Bool("AnvilYesNo", true)};
    // GetAnvilSpecial gets the name stylepar twice and GetInfeedMethod gets pitchValue twice, each
    // time with different values. The order of the entries therefore matters, not just their
    // names.
    const Case cases[] = {
        {"qsGetTools_External", full, 1, "HolderCode"},
        {"qsGetTools_Internal", full, 1, "HolderCode"},
        {"qsGetTools_External_API_58", api, 1, "HolderCode"},
        {"qsGetTools_Internal_API_58", api, 1, "HolderCode"},
        {"qsGetTools_ExternalPartial", partial, 1, "HolderCode"},
        {"qsGetTools_InternalPartial", partial, 1, "HolderCode"},
        {"qsGetTools_EI", full, 1, "HolderCode"},
        {"qsGetTools_EI_Partial", partial, 1, "HolderCode"},
        {"qsGetTools_SpecialCases", special, 1, "HolderCode"},
        {"IsInCoarsePitchList", {Text("insertOC", coarseInsert), Text("holderOC", coarseHolder)}, 1, nullptr},
        {"GetHoldersWithZeroL1", {}, 1, "HolderType"},
        {"GetAnvilsAngles", {}, 1, nullptr},
        {"GetAnvilByAngle", byAngle("KER2020-16", "Standard"), 1, nullptr},
        {"GetAnvilByAngle63K", byAngle(k63, "63K"), 1, nullptr},
        {"GetAnvilSpecial", {Text("std", "ISO"), Text("stylepar", "Q9"), Dbl("stylepar", 1.5), Text("icpar", "3/8"),
                             Int("chukpar", -1), Text("exin", "I"), Text("rightleft", "R"), Text("insertOC", "16IR1.5ISO-6C")},
         1, nullptr},
        {"getInsertHelix", {Text("InsertOC", "16ER1.5ISO")}, 1, "Helix"},
        {"GetResults", {}, 11, "Shank"},
        {"GetFamiliesFromResults", {}, 1, nullptr},
        {"GetInsertDetails", {Text("InsertOC", "16ER1.5ISO")}, 2, "SingleDouble"},
        {"GetInsertStyle", {Text("InsertOC", "16ER1.5ISO")}, 1, nullptr},
        {"GetHolderCoolant", {Text("holderOC", "KER2020-16")}, 1, nullptr},
        {"GetHolderType", {Text("holderOC", "KER2020-16")}, 1, nullptr},
        {"GetHolderTypeMask", {Text("HoldType", "Standard"), Text("ExIn", "E")}, 1, nullptr},
        {"GetInsertStyleMask", {Text("InsertStyle", "Standard"), Text("ExIn", "E"), Int("single-double", 1)}, 1, nullptr},
        {"GetHolderDetails", {Text("HolderOC", "KER2020-16"), Dbl("L1dim", 16.0)}, 1, nullptr},
        {"GetInsertQPX", {Text("insertOC", "16ER1.5ISO")}, 1, nullptr},
        {"IsInsertPartial", {Text("insertOC", "16ER1.5ISO")}, 1, nullptr},
        {"GetProfileRadius", {Text("insertOC", "16ERAG60")}, 1, nullptr},
        {"GetHolderDrawing", holderImage, 1, nullptr},
        {"GetHolderPicture", holderImage, 1, nullptr},
        {"GetInsertStyleDrawing", {Text("insertOC", "16ER1.5ISO")}, 1, nullptr},
        {"GetInsertStylePicture", {Text("insertOC", "16ER1.5ISO")}, 1, nullptr},
        {"GetAnvilPicture", {Text("anvilOC", "KA16RP15")}, 1, nullptr},
        {"GetHolderSpareParts", {Text("holderOC", "KER2020-16")}, 1, nullptr},
        {"GetSparePartPicture", {Text("spareOC", "KS-IS16")}, 1, "Picture"},
        {"IsInsertDoubleEnded", {Text("insertOC", "16ER1.5ISO")}, 1, nullptr},
        {"GetL1byInsert", {Text("insertOC", "16ER1.5ISO")}, 1, nullptr},
        {"GetHoldersTypes", {Text("EIpar", "E")}, 1, nullptr},
        {"GetInsertStyleByHolderType", {Text("holdType", "Standard")}, 1, nullptr},
        {"GetMaterialsList", {Int("lngID", 0)}, 3, nullptr},
        {"GetMaterialID", {Text("matDesc", "Grey cast iron")}, 1, nullptr},
        {"getFlankAngle", {Int("CurRow", 4)}, 1, nullptr},
        {"GetInfeedMethod", {Dbl("pitchValue", 1.5), Text("pitchValue", "ISO")}, 2, nullptr},
        {"GetCuttingSpeeds", grade, 3, nullptr},
        {"GetDefaultGrade", grade, 1, nullptr},
        {"GetNumberOfPassesSingle", {Dbl("ptch", 1.5), Text("ptchUN", "mm"), Text("InsertType", "Regular")}, 1, nullptr},
        {"GetNumberOfPassesZelto", {Text("InsertOC", "VR55L15-1ISO")}, 3, nullptr},
        {"GetNumberOfPassesMulti", {Text("insertOC", "16ER1.5ISO+3")}, 1, nullptr},
        {"GetDepthsMulti", {Text("insertOC", "16ER1.5ISO+3")}, 1, nullptr},
    };
    // GetResults and GetFamiliesFromResults read the scratch table, so it needs a row before the
    // loop, which rejects an empty result. Clearing it first makes the count at the end of the
    // test exact.
    ASSERT_TRUE(ClearResultTable());
    ASSERT_TRUE(InsertResultRow({"KER2020-16", 20.0, "16ER1.5ISO", "KA16RP15", 5.8, 5.8, "Standard", "ISO", "0", 0.0, 0, 0, 0}));
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // A count of exactly 1 rules out a missing name as well as a second query under the same
        // name.
        EXPECT_EQ(First("SELECT count(*) FROM StoredQueries WHERE Name = '" + name + "'"), "1") << c.name;
        RecordsetPtr rs;
        // The assignment sits inside the macro, so rs is declared before it and stays usable
        // afterwards. An array that the query refuses shows up here as an exception.
        ASSERT_NO_THROW(rs = Run(name, c.params)) << c.name;
        ASSERT_FALSE(rs->EOF_()) << c.name;
        EXPECT_GE(rs->FieldCount(), c.minColumns) << c.name;
        // Cases whose result is read purely by position carry a null pointer and skip the check by
        // name.
        if (c.field) {
            EXPECT_GE(rs->FieldIndex(QString::fromLatin1(c.field)), 0) << c.name << " " << c.field;
        }
    }
    // The action queries, under their exact names, run without parameters.
    for (const char* q : {"qryFixUpdateInsertQ9_02_1", "qryFixRemoveBadQ9_02", "qryFixRemoveBadQ9_04",
                          "qryFixRemoveBadQ9_05", "qryFixRemoveBadQ9_06", "qryFixRemoveBadQ9_07",
                          "qryFixRemoveBadQ9_08"}) {
        EXPECT_EQ(First(QString("SELECT count(*) FROM StoredQueries WHERE Name = '%1'").arg(q)), "1") << q;
        EXPECT_NO_THROW(ExecuteStoredAction(QString::fromLatin1(q))) << q;
    }
    // The row inserted above has QPX "0", so the seven Q9 actions must leave it alone.
    EXPECT_EQ(First("SELECT count(*) FROM ResultTable"), "1");
}

// Lets SQLite compile each stored body without running it and looks at the text that is left over.
// Compiling also fails when a body names a table or column that does not exist.
TEST_F(ToolCatalogue, EveryStoredQueryIsOneStatement)
{
    // The connection prepares a body and ignores what follows its first statement, so a second
    // statement would never run.
    for (const QString& name : Column("SELECT Name FROM StoredQueries")) {
        // The bytes stay in a named variable because tail points into them and is read after the
        // statement is finalized.
        const QByteArray sql = gDbConnection->StoredQuerySql(name).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(gDbConnection->handle(), sql.constData(), -1, &stmt, &tail), SQLITE_OK)
            << name.toStdString();
        sqlite3_finalize(stmt);
        // A closing semicolon belongs to the first statement, so it leaves nothing behind. Text
        // after it, even just an SQL comment, makes the test fail.
        EXPECT_TRUE(QByteArray(tail).trimmed().isEmpty()) << name.toStdString() << ": " << tail;
    }
}

// Sends each candidate query through the field check. The helper rejects an empty result, so
// standard, pitch and unit are picked per query to suit what the catalogue holds.
TEST_F(ToolCatalogue, CandidateQueriesDeliverEveryFieldByName)
{
    ExpectCandidateFields(Run("qsGetTools_External", FullRun("ISO", "1.5", "Metric", 0)), "External");
    // A comma as decimal separator must find rows just as a point does, because the pitch arrives
    // as text.
    ExpectCandidateFields(Run("qsGetTools_Internal", FullRun("ISO", "1,5", "Metric", 0)), "Internal (locale comma)");
    ExpectCandidateFields(Run("qsGetTools_External_API_58", FullRun("API", "4", "Metric", 0)), "API_58 E");
    ExpectCandidateFields(Run("qsGetTools_Internal_API_58", FullRun("API", "5", "Inch", 0)), "API_58 I");
    ExpectCandidateFields(Run("qsGetTools_ExternalPartial", {Text("unit", "Metric"), Text("std", "60")}), "Partial E");
    ExpectCandidateFields(Run("qsGetTools_InternalPartial", {Text("unit", "Inch"), Text("std", "55")}), "Partial I");
    ExpectCandidateFields(Run("qsGetTools_EI", FullRun("UN", "13", "Inch", 0)), "EI");
    ExpectCandidateFields(Run("qsGetTools_EI_Partial", {Text("unit", "Metric"), Text("std", "60")}), "EI partial");
    auto special = FullRun("ISO", "1", "Metric", 0);
    // The side goes in as the fifth parameter, after the four of the full run.
    special.push_back(Text("EI", "I"));
    ExpectCandidateFields(Run("qsGetTools_SpecialCases", special), "SpecialCases");
}

// Checks what the rows of each run have in common, and which parameter values must find nothing.
TEST_F(ToolCatalogue, CandidateRunsSelectTheirRows)
{
    // Full-profile rows carry the std value sent; partial rows the profile code with both ranges.
    RecordsetPtr rs = Run("qsGetTools_External", FullRun("W", "11", "Metric", 0));
    // CoverageTest sends W for both BSP and BSW, and the rows carry that W, not the name of the
    // standard.
    for (; !rs->EOF_(); rs->MoveNext()) {
        EXPECT_EQ(rs->Fields("Standard").toString(), "W");
        EXPECT_EQ(rs->Fields("InsertEI").toString(), "E");
        EXPECT_NE(rs->Fields("HolderType").toString(), "API");
    }
    rs = Run("qsGetTools_InternalPartial", {Text("unit", "Metric"), Text("std", "60")});
    for (; !rs->EOF_(); rs->MoveNext()) {
        EXPECT_EQ(rs->Fields("Standard").toString(), "60");
        // Partial-profile inserts cover a span of pitches, so both columns hold a range with a
        // hyphen, whatever unit the run asks for.
        EXPECT_TRUE(rs->Fields("PitchRangeMM").toString().contains('-'));
        EXPECT_TRUE(rs->Fields("PitchRangeTPI").toString().contains('-'));
    }
    // The family parameter picks one line; the hidden line only with its own code.
    rs = Run("qsGetTools_External", FullRun("ISO", "1.5", "Metric", 11));
    // Makes sure that the hidden line is in the catalogue at all, as the loop below would accept
    // an empty result.
    ASSERT_FALSE(rs->EOF_());
    for (; !rs->EOF_(); rs->MoveNext())
        EXPECT_EQ(rs->Fields("QPX").toInt(), 11);
    // API holders come only through the API_58 run; the API_58 run offers nothing but them.
    EXPECT_TRUE(Run("qsGetTools_External", FullRun("API", "4", "Metric", 0))->EOF_());
    // The same four parameters that found nothing in the plain external run, now sent to the API
    // query.
    rs = Run("qsGetTools_External_API_58", FullRun("API", "4", "Metric", 0));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString t = rs->Fields("HolderType").toString();
        EXPECT_TRUE(t == "API" || t == "Standard for API") << t.toStdString();
    }
    // Special cases with a profile code return nothing (no pitch unit to match a range with).
    EXPECT_TRUE(Run("qsGetTools_SpecialCases",
                    {Text("std", "60"), Text("pitchPar", "1.5"), Text("unit", "Metric"), Int("qpxPar", 0),
                     Text("EI", "I")})
                    ->EOF_());
    // A pitch that is no number finds nothing.
    EXPECT_TRUE(Run("qsGetTools_External", FullRun("ISO", "Undefined", "Metric", 0))->EOF_());
}

// Inserts two rows that differ in each value the checks rely on and reads them back, so a shifted
// column shows up as a wrong value.
TEST_F(ToolCatalogue, ResultQueriesReadTheScratchTableAtTheirPositions)
{
    ASSERT_TRUE(ClearResultTable());
    // The apostrophe in the holder code has to be stored as plain data; inside a quoted SQL text
    // it would end the literal. The four decimals of 5.8128 show that the number is not rounded on
    // its way through the table.
    ASSERT_TRUE(InsertResultRow({"H'1", 25.0, "I1", "", 5.8128, 5.8128, "Standard", "ISO", "0", 12.5, 1, 0, 0}));
    ASSERT_TRUE(InsertResultRow({"H2", 32.0, "I2", "A1", 1.0, 2.0, "Micro", "60", "4", 0.0, 0, 0, 0}));
    const RecordsetPtr rs = Run("GetResults");
    ASSERT_EQ(rs->RecordCount(), 2);
    const QStringList names = {"Holder", "Shank", "Insert", "Anvil"};
    // These four columns are checked by name at their exact index. For the fields in the next loop
    // it is enough that they can be found by name.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rs->FieldName(i), names[i]);
    for (const char* f : {"HolderType", "Standard", "QPX", "Coolant", "Shank"})
        EXPECT_GE(rs->FieldIndex(QString::fromLatin1(f)), 0) << f;
    // Largest shank first.
    EXPECT_EQ(rs->Fields(0).toString(), "H2");
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(0).toString(), "H'1");
    EXPECT_EQ(rs->Fields(4).toDouble(), 5.8128);
    EXPECT_EQ(rs->Fields(7).toString(), "ISO");
    EXPECT_EQ(rs->Fields(8).toInt(), 0);
    // The bore is the tenth value of the inserted row but comes back at index 10, the eleventh
    // column. The order for writing a row and the order for reading it are not the same.
    EXPECT_EQ(rs->Fields(10).toDouble(), 12.5);  // the minimum bore
    EXPECT_EQ(rs->Fields("Coolant").toInt(), 1);

    const RecordsetPtr families = Run("GetFamiliesFromResults");
    // One row for each holder type in the table. Standard was inserted first and Micro still
    // leads, so the order does not follow the insertion.
    ASSERT_EQ(families->RecordCount(), 2);
    EXPECT_EQ(families->Fields(0).toString(), "Micro");
}

// Fills the scratch table with one row per situation, runs the seven actions in sequence and
// compares what is left. Each row carries its own expected outcome, so a new situation needs just
// one more entry.
TEST_F(ToolCatalogue, ActionQueriesCleanTheQ9Rows)
{
    // Real holders of the catalogue: a Q9 pocket with anvils, a second one made to take no anvils,
    // a holder without the Q9 seat and a coarse-pitch holder.
    const QString q9Holder = First("SELECT HolderCode FROM Holders WHERE Q9 = 1 AND EI = 'I' AND RL = 'R' AND Unit = 'Metric' ORDER BY HolderCode");
    // This holder has the same IC as the first one, so the same Q9 inserts fit it. Its removed row
    // then cannot be put down to a wrong insert size.
    const QString bareQ9Holder = First("SELECT HolderCode FROM Holders WHERE Q9 = 1 AND EI = 'I' AND RL = 'R' AND Unit = 'Inch' "
                                       "AND IC = (SELECT IC FROM Holders WHERE HolderCode = '" + q9Holder + "') ORDER BY HolderCode");
    const QString plainHolder = First("SELECT HolderCode FROM Holders WHERE Q9 = 0 AND AnvilRH <> '-' ORDER BY HolderCode");
    const QString coarse = First("SELECT HolderCode FROM Holders WHERE HolderType = 'Standard for Coarse Pitch'");
    const QString q9Insert = First("SELECT InsertCode FROM Inserts WHERE Style = 'Q9' AND EI = 'I' AND IC = "
                                   "(SELECT IC FROM Holders WHERE HolderCode = '" + q9Holder + "')");
    // A second insert of the same IC keeps the two rows of the holder without anvils apart. With
    // one insert for both, the removed row could be taken for a duplicate of the kept one.
    const QString q9Insert2 = First("SELECT InsertCode FROM Inserts WHERE Style = 'Q9' AND EI = 'I' AND IC = "
                                    "(SELECT IC FROM Inserts WHERE InsertCode = '" + q9Insert + "') AND InsertCode <> '" +
                                    q9Insert + "'");
    // The limit is read from the insert, so the rows can sit exactly on it and 1.0 below it. A
    // bore equal to the minimum is still accepted.
    const double q9MinBore = First("SELECT Minbore FROM Inserts WHERE InsertCode = '" + q9Insert + "'").toDouble();
    // The holder is internal and right-hand, so its anvil is looked up under the application 'EL /
    // IR'.
    const QString q9Anvil = First("SELECT a.AnvilCode FROM Holders h JOIN Anvils a ON a.System = h.System AND a.IC = h.IC AND a.Q9 = 1 "
                                  "AND a.Application = 'EL / IR' WHERE h.HolderCode = '" + q9Holder + "'");
    ASSERT_FALSE(q9Holder.isEmpty());
    ASSERT_FALSE(bareQ9Holder.isEmpty());
    ASSERT_FALSE(q9Insert.isEmpty());
    ASSERT_FALSE(q9Insert2.isEmpty());
    ASSERT_FALSE(q9Anvil.isEmpty());
    // A dash in both columns marks a holder that takes no anvils. The change has to come before
    // the snapshot of the holders further down, or it would count as damage done by the actions.
    Sql("UPDATE Holders SET AnvilRH = '-', AnvilLH = '-' WHERE HolderCode = '" + bareQ9Holder.toStdString() + "'");

    struct Row {
        QString holder, insert, anvil, type, qpx;
        double bore;
        QString kept;   // the row as it stays ("holder|insert|anvil"), empty when removed
    };
    const QString plainInsert = "16IR1.5ISO";
    // The first two rows differ only in their anvil. Once the first gets the Q9 anvil they are
    // equal, and one of them has to go, so a repeat can be recognised only after the correction.
    // The bare holder with KA16LP15 is removed instead of corrected, while its row with the Q9
    // anvil stays.
    const Row rows[] = {
        {q9Holder, q9Insert, "KA16LP15", "Standard", "4", q9MinBore, q9Holder + "|" + q9Insert + "|" + q9Anvil},  // anvil fixed
        {q9Holder, q9Insert, q9Anvil, "Standard", "4", q9MinBore, ""},                 // found twice
        {plainHolder, q9Insert, q9Anvil, "Standard", "4", q9MinBore, ""},              // no Q9 seat
        {q9Holder, q9Insert, q9Anvil, "Standard", "4", q9MinBore - 1.0, ""},           // bore too small
        {coarse, q9Insert, "", "Standard for Coarse Pitch", "4", 0.0, ""},             // coarse holder
        {bareQ9Holder, q9Insert, "KA16LP15", "Standard", "4", q9MinBore, ""},          // not on its own anvil
        {bareQ9Holder, q9Insert2, q9Anvil, "Standard", "4", q9MinBore, bareQ9Holder + "|" + q9Insert2 + "|" + q9Anvil},
        // Other rows are never touched, even a repeated one.
        {q9Holder, plainInsert, "KA16LP15", "Standard", "0", 14.0, q9Holder + "|" + plainInsert + "|KA16LP15"},
        {q9Holder, plainInsert, "KA16LP15", "Standard", "0", 14.0, q9Holder + "|" + plainInsert + "|KA16LP15"},
        {q9Holder, plainInsert, "", "Standard", "0", 14.0, q9Holder + "|" + plainInsert + "|"},
    };
    ASSERT_TRUE(ClearResultTable());
    QStringList expected;
    for (const Row& r : rows) {
        // The rows go in as listed, and expected collects the kept ones in the same order, which
        // the comparison by rowid depends on.
        ASSERT_TRUE(InsertResultRow({r.holder, 20.0, r.insert, r.anvil, 1.0, 1.0, r.type, "ISO", r.qpx, r.bore, 0, 0, 0}));
        if (!r.kept.isEmpty())
            expected << r.kept;
    }
    // Joins the columns the actions might touch into one text per table, so a single comparison
    // covers all holders.
    const QString holders = Column("SELECT group_concat(HolderCode || AnvilRH || AnvilLH || Q9) FROM Holders").join("");
    for (const char* q : {"qryFixUpdateInsertQ9_02_1", "qryFixRemoveBadQ9_02", "qryFixRemoveBadQ9_04",
                          "qryFixRemoveBadQ9_05", "qryFixRemoveBadQ9_06", "qryFixRemoveBadQ9_07",
                          "qryFixRemoveBadQ9_08"})
        ASSERT_NO_THROW(ExecuteStoredAction(QString::fromLatin1(q))) << q;

    // Insert is an SQL keyword, so the column name needs its double quotes. Sorting by rowid
    // restores the order of insertion.
    EXPECT_EQ(Column("SELECT Holder || '|' || \"Insert\" || '|' || Anvil FROM ResultTable ORDER BY rowid"), expected);
    // Nothing but the scratch table changed.
    EXPECT_EQ(Column("SELECT group_concat(HolderCode || AnvilRH || AnvilLH || Q9) FROM Holders").join(""), holders);
}

// Follows the choice of an anvil from the list of angles through the general, the family and the
// Q9 lookups. An empty string from the helpers stands for no row, which is a valid answer in
// several cases.
TEST_F(ToolCatalogue, AnvilQueries)
{
    const RecordsetPtr angles = Run("GetAnvilsAngles");
    ASSERT_GE(angles->RecordCount(), 5);
    // The set serves two purposes: a failed insert reveals an angle listed twice, and its content
    // drives the loop over all steps below.
    std::set<double> seen;
    for (; !angles->EOF_(); angles->MoveNext())
        EXPECT_TRUE(seen.insert(angles->Fields(0).toDouble()).second);
    // Looking up doubles by equality works here because 1.5 and 4.5 have exact binary values.
    EXPECT_TRUE(seen.count(1.5) && seen.count(-1.5) && seen.count(4.5) && seen.count(-4.5));

    // A laydown holder and a coarse-pitch holder find an anvil at every step, in both applications.
    const QString holder = First("SELECT HolderCode FROM Holders WHERE AnvilRH <> '-' AND System = 'LD' AND IC = '5/8'");
    const QString coarse = First("SELECT HolderCode FROM Holders WHERE HolderType = 'Standard for Coarse Pitch'");
    // At least five angles, two applications and two holders make 20 lookups or more, and each
    // must find an anvil.
    for (double a : seen)
        for (const char* app : {"ER / IL", "EL / IR"})
            for (const QString& h : {holder, coarse}) {
                const RecordsetPtr rs = Run("GetAnvilByAngle", {Text("holdApplication", app), Text("holderName", h),
                                                                Dbl("AnvilAngle", a), Text("insStyle", "Standard"),
                                                                Text("std", "ALL"), Text("insertOC", "27ER6ISO")});
                EXPECT_FALSE(rs->EOF_()) << a << app << h.toStdString();
            }
    // A family code of its own wins over the general anvil; an unknown one falls back to it.
    auto byAngle = [&](const char* query, const QString& h, const char* std) {
        // Takes the first row only, so where several anvils fit, the order of the rows decides.
        const RecordsetPtr rs = Run(query, {Text("holdApplication", "ER / IL"), Text("holderName", h),
                                            Dbl("AnvilAngle", 1.5), Text("insStyle", "63K"), Text("std", std),
                                            Text("insertOC", "x")});
        return rs->EOF_() ? QString() : rs->Fields(0).toString();
    };
    // The family shows as a suffix of the anvil code, so the test needs no full code.
    EXPECT_TRUE(byAngle("GetAnvilByAngle", holder, "H90").endsWith("H90"));
    EXPECT_EQ(byAngle("GetAnvilByAngle", holder, "OTTM"), byAngle("GetAnvilByAngle", holder, "ALL"));
    const QString k63 = First("SELECT HolderCode FROM Holders WHERE HolderType = '63K' AND RL = 'R'");
    EXPECT_TRUE(byAngle("GetAnvilByAngle63K", k63, "BUT").endsWith("BUT"));
    EXPECT_EQ(byAngle("GetAnvilByAngle63K", holder, "ALL"), "");   // not a 63K pocket
    // Holders without anvils find none.
    const QString none = First("SELECT HolderCode FROM Holders WHERE AnvilRH = '-' AND AnvilLH = '-'");
    EXPECT_EQ(byAngle("GetAnvilByAngle", none, "ALL"), "");

    // The Q9 anvil fits the pocket of the holder the hand rule allows.
    auto special = [&](const char* ei, const char* rl, int chuck, const char* ic, const char* style) {
        // The insert code stays the same even for the internal and the 1/2 calls, so the anvil has
        // to follow from the other parameters.
        const RecordsetPtr rs = Run("GetAnvilSpecial",
                                    {Text("std", "ISO"), Text("stylepar", style), Dbl("stylepar", 1.5),
                                     Text("icpar", ic), Int("chukpar", chuck), Text("exin", ei),
                                     Text("rightleft", rl), Text("insertOC", "16ER1.5ISO-6C")});
        return rs->EOF_() ? QString() : rs->Fields(0).toString();
    };
    // An external right-hand case with 1 gives an R anvil. Changing to -1 or to internal turns it
    // to L, and internal with L turns it back to R. The IC selects the size: 3/8 gives KA16 and
    // 1/2 gives KA22.
    EXPECT_EQ(special("E", "R", 1, "3/8", "Q9"), "KA16RQ9");   // right-hand holder, external
    EXPECT_EQ(special("E", "R", -1, "3/8", "Q9"), "KA16LQ9");  // left-hand holder
    EXPECT_EQ(special("I", "R", 1, "3/8", "Q9"), "KA16LQ9");
    EXPECT_EQ(special("I", "L", 1, "1/2", "Q9"), "KA22RQ9");
    // With a style other than Q9 the query finds nothing, even though the other values match the
    // first case.
    EXPECT_EQ(special("E", "R", 1, "3/8", "Standard"), "");
    // The pitch may arrive empty when it does not convert.
    EXPECT_NO_THROW(Run("GetAnvilSpecial", {Text("std", "ISO"), Text("stylepar", "Q9"), Dbl("stylepar", QVariant()),
                                            Text("icpar", "3/8"), Int("chukpar", 1), Text("exin", "E"),
                                            Text("rightleft", "R"), Text("insertOC", "x")}));
}

// Membership in the coarse-pitch list is told by the presence of a row, so the test checks one
// pair that belongs together and one that does not.
TEST_F(ToolCatalogue, CoarsePitchPairsAndZeroL1Families)
{
    const QString holder = First("SELECT HolderCode FROM Holders WHERE HolderType = 'Standard for Coarse Pitch' AND EI = 'E'");
    // The slash comes from the fraction size in the code. The count further down checks the other
    // direction, that no other holder type has one.
    ASSERT_TRUE(holder.contains("/"));
    const QString insert = First("SELECT InsertCode FROM Inserts WHERE System = 'CP' AND EI = 'E'");
    RecordsetPtr rs = Run("IsInCoarsePitchList", {Text("insertOC", insert), Text("holderOC", holder)});
    ASSERT_FALSE(rs->EOF_());
    EXPECT_FALSE(rs->Fields(0).isNull());
    EXPECT_TRUE(Run("IsInCoarsePitchList", {Text("insertOC", "16ER1.5ISO"), Text("holderOC", holder)})->EOF_());
    // Only the coarse-pitch holders carry a fraction size in their code.
    EXPECT_EQ(First("SELECT count(*) FROM Holders WHERE HolderCode LIKE '%/%' AND HolderType <> 'Standard for Coarse Pitch'"), "0");

    // The result is a list of holder types, not of holders. The test asks for two known entries
    // and leaves room for others.
    rs = Run("GetHoldersWithZeroL1");
    QStringList got;
    for (; !rs->EOF_(); rs->MoveNext())
        got << rs->Fields("HolderType").toString();
    EXPECT_TRUE(got.contains("Standard"));
    EXPECT_TRUE(got.contains("Carbide shank"));
}

// A mask has one column per dimension, and its column names are used to find the values in the
// details row. Renaming a column in one of the two queries without the other breaks that link.
TEST_F(ToolCatalogue, MaskAndDetailQueriesAgree)
{
    // Every mask column is a row number or Null, and every named dimension is in the details row.
    for (const char* type : {"Standard", "Micro", "Zelto-MicroStyle", "Mini-3", "Standard for Coarse Pitch"}) {
        const QString holder = First(QString("SELECT HolderCode FROM Holders WHERE HolderType = '%1'").arg(type));
        // The side is read from the chosen holder, so that mask and details describe the same kind
        // of tool.
        const QString ei = First(QString("SELECT EI FROM Holders WHERE HolderCode = '%1'").arg(holder));
        const RecordsetPtr mask = Run("GetHolderTypeMask", {Text("HoldType", type), Text("ExIn", ei)});
        ASSERT_FALSE(mask->EOF_()) << type;
        const RecordsetPtr details = Run("GetHolderDetails", {Text("HolderOC", holder), Dbl("L1dim", 16.0)});
        ASSERT_FALSE(details->EOF_()) << type;
        for (int i = 0; i < mask->FieldCount(); ++i) {
            const QVariant v = mask->Fields(i);
            // A Null means that this holder type does not show the dimension, so there is no field
            // to look for.
            if (v.isNull())
                continue;
            EXPECT_EQ(v.typeId() == QMetaType::QString, false) << type << " " << mask->FieldName(i).toStdString();
            EXPECT_GE(details->FieldIndex(mask->FieldName(i)), 0) << mask->FieldName(i).toStdString();
        }
    }
    for (const char* style : {"Standard", "T Style", "Q9", "Micro", "Mini-3", "Zelto", "63K"}) {
        const QString insert = First(QString("SELECT InsertCode FROM Inserts WHERE Style = '%1'").arg(style));
        const RecordsetPtr details = Run("GetInsertDetails", {Text("InsertOC", insert)});
        ASSERT_FALSE(details->EOF_()) << style;
        ASSERT_GE(details->FieldIndex("IC"), 0);
        ASSERT_GE(details->FieldIndex("SingleDouble"), 0);
        // The details have to be read before the mask, because their SingleDouble value is one of
        // the three keys that select the mask row.
        const int single = details->Fields("SingleDouble").toInt();
        const QString ei = First(QString("SELECT EI FROM Inserts WHERE InsertCode = '%1'").arg(insert));
        const RecordsetPtr mask = Run("GetInsertStyleMask", {Text("InsertStyle", style), Text("ExIn", ei),
                                                             Int("single-double", single)});
        ASSERT_FALSE(mask->EOF_()) << style;
        for (int i = 0; i < mask->FieldCount(); ++i) {
            if (!mask->Fields(i).isNull()) {
                EXPECT_GE(details->FieldIndex(mask->FieldName(i)), 0) << style << mask->FieldName(i).toStdString();
            }
        }
    }
}

// The columns of this row are the kinds of spare part and the values are part codes, with a dash
// for none. Code that walks all columns would take any other column for a part.
TEST_F(ToolCatalogue, SparePartsRowHoldsOnlyKinds)
{
    const QString micro = First("SELECT HolderCode FROM Holders WHERE HolderType = 'Micro'");
    const RecordsetPtr rs = Run("GetHolderSpareParts", {Text("holderOC", micro)});
    ASSERT_FALSE(rs->EOF_());
    for (int i = 0; i < rs->FieldCount(); ++i) {
        // compare gives 0 for equal names, so this demands that no column is called HolderCode in
        // any spelling of its letters.
        EXPECT_NE(rs->FieldName(i).compare("HolderCode", Qt::CaseInsensitive), 0);
        const QString code = rs->Fields(i).toString();
        ASSERT_FALSE(rs->Fields(i).isNull());
        if (code == "-")
            continue;
        // Each code in the row must lead to a spare part with a picture, so a mistyped code in the
        // data is caught here.
        const RecordsetPtr pic = Run("GetSparePartPicture", {Text("spareOC", code)});
        ASSERT_FALSE(pic->EOF_()) << code.toStdString();
        EXPECT_EQ(pic->FieldName(0), "Picture");
    }
    EXPECT_GE(rs->FieldIndex("LocationScrewDblMedium"), 0);
    EXPECT_NE(rs->Fields("LocationScrewDblMedium").toString(), "-");
    // Every holder has its row.
    EXPECT_EQ(First("SELECT count(*) FROM Holders h LEFT JOIN HolderSpareParts s USING (HolderCode) WHERE s.HolderCode IS NULL"), "0");
}

// First compares the file names in the catalogue with the files on disk, then checks which drawing
// is chosen for given holders and inserts.
TEST_F(ToolCatalogue, PictureQueriesNameExistingFiles)
{
    // Every file the catalogue names lies in its folder of the program folder.
    struct Folder { const char* sql; const char* folder; };
    const Folder folders[] = {
        {"SELECT FileName FROM HolderImages WHERE Kind = 'drw'", "img/holders/drw"},
        {"SELECT FileName FROM HolderImages WHERE Kind = 'pic'", "img/holders/pic"},
        {"SELECT FileName FROM InsertImages WHERE Kind = 'drw'", "img/inserts/drw"},
        {"SELECT FileName FROM InsertImages WHERE Kind = 'pic'", "img/inserts/pic"},
        {"SELECT DISTINCT Picture FROM Anvils", "img/Anvils/pic"},
        {"SELECT DISTINCT Picture FROM SpareParts", "img/spare/pic"},
    };
    // The name is appended to the folder unchanged, so spelling counts wherever the file system
    // tells upper from lower case.
    for (const Folder& f : folders)
        for (const QString& name : Column(f.sql))
            EXPECT_TRUE(QFile::exists(BuiltProgramDir() + "/" + f.folder + "/" + name)) << f.folder << "/" << name.toStdString();

    // Holder drawings: a general file for every holder, the anvil variant when the flag is set.
    for (const QString& holder : Column("SELECT HolderCode FROM Holders")) {
        // Holders that take no anvil are asked with the flag set too, and must still get a
        // drawing.
        for (bool anvil : {false, true}) {
            const RecordsetPtr rs = Run("GetHolderDrawing", {Text("holderOC", holder), Text("InsertStyle", "Default"),
                                                             Bool("AnvilYesNo", anvil)});
            ASSERT_FALSE(rs->EOF_()) << holder.toStdString();
        }
    }
    const QString std16 = First("SELECT HolderCode FROM Holders WHERE HolderType = 'Standard' AND EI = 'E' AND Q9 = 1");
    // Returns the last row, because the expected names show that the more specific drawing comes
    // after the general one. With Q9 and an anvil the last file is standard_e_q9_anvil.png.
    auto last = [&](const char* style, bool anvil) {
        RecordsetPtr rs = Run("GetHolderDrawing", {Text("holderOC", std16), Text("InsertStyle", style), Bool("AnvilYesNo", anvil)});
        QString name;
        for (; !rs->EOF_(); rs->MoveNext())
            name = rs->Fields(0).toString();
        return name;
    };
    EXPECT_EQ(last("Default", false), "standard_e.png");
    EXPECT_EQ(last("Default", true), "standard_e_anvil.png");
    EXPECT_EQ(last("Q9", true), "standard_e_q9_anvil.png");
    // Insert drawings: the general file and the variants of the profile's standard keys.
    const RecordsetPtr ins = Run("GetInsertStyleDrawing", {Text("insertOC", "16ER11W")});
    // Collects all rows, since one W insert serves both BSW and BSP. The part of the file name
    // after the dollar sign tells which standard a variant is for.
    QStringList names;
    for (; !ins->EOF_(); ins->MoveNext())
        names << ins->Fields(0).toString();
    EXPECT_TRUE(names.contains("ld_e.png"));
    EXPECT_TRUE(names.contains("ld_e$BSW.png"));
    EXPECT_TRUE(names.contains("ld_e$BSP.png"));
}

// Walks the list of each language next to the English one. A material is found by its name in any
// of these languages, by its code, and by its row number for the flank angle.
TEST_F(ToolCatalogue, MaterialsInEveryLanguage)
{
    const int ids[] = {0, 1031, 1036, 2052, 1042, 1049, 1040, 1034, 1045, 1041, 1029, 1030, 1044, 1053, 2070};
    const RecordsetPtr english = Run("GetMaterialsList", {Int("lngID", 0)});
    ASSERT_GE(english->RecordCount(), 5);
    ASSERT_EQ(english->FieldCount(), 3);
    const QStringList groups = {"P", "M", "K", "N", "S", "H"};
    for (int lng : ids) {
        const RecordsetPtr rs = Run("GetMaterialsList", {Int("lngID", lng)});
        // Equal lengths are asserted first, because the loop moves both recordsets but tests only
        // one of them for the end.
        ASSERT_EQ(rs->RecordCount(), english->RecordCount()) << lng;
        // One English recordset serves all languages, and the previous pass left it at its end.
        english->MoveFirst();
        for (int row = 0; !rs->EOF_(); rs->MoveNext(), english->MoveNext(), ++row) {
            // Same order in every language: the same material number and group per row.
            EXPECT_EQ(rs->Fields(1).toString(), english->Fields(1).toString());
            EXPECT_TRUE(groups.contains(rs->Fields(2).toString()));
            const int id = [&] {
                // The spaces around the name are deliberate: the query has to ignore them.
                const RecordsetPtr m = Run("GetMaterialID", {Text("matDesc", " " + rs->Fields(0).toString() + " ")});
                return m->EOF_() ? 0 : m->Fields(0).toInt();
            }();
            const RecordsetPtr byCode = Run("GetMaterialID", {Text("matDesc", rs->Fields(1).toString())});
            ASSERT_FALSE(byCode->EOF_());
            // The name and the code have to lead to the same material. A name that is not found
            // gives 0 and fails against the number found through the code.
            EXPECT_EQ(id, byCode->Fields(0).toInt()) << lng << " row " << row;
            // The flank angle is looked up by the position in the list. As the order is the same
            // in each language, checking the English rows is enough; row 0 is left out.
            if (lng == 0 && row > 0) {
                const RecordsetPtr angle = Run("getFlankAngle", {Int("CurRow", row)});
                ASSERT_FALSE(angle->EOF_());
                EXPECT_GT(angle->Fields(0).toDouble(), 0.0);
                EXPECT_LE(angle->Fields(0).toDouble(), 10.0);
            }
        }
    }
    EXPECT_TRUE(Run("GetMaterialID", {Text("matDesc", "Undefined")})->EOF_());
}

// Tries each listed insert kind with each material in both units, so a gap in the cutting data
// shows up with the kind and material that lack it.
TEST_F(ToolCatalogue, GradesForEveryKindAndMaterial)
{
    const QStringList materials = Column("SELECT MatID FROM Materials");
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11})
        for (const QString& mat : materials)
            for (const char* unit : {"Metric", "Inch"}) {
                const std::vector<ParameterSpec> p = {Int("isMicro", kind), Int("MatID", mat.toInt()), Text("toolUnit", unit)};
                const RecordsetPtr rs = Run("GetCuttingSpeeds", p);
                ASSERT_FALSE(rs->EOF_()) << kind << " " << mat.toStdString();
                ASSERT_EQ(rs->FieldCount(), 3);
                QStringList grades;
                for (; !rs->EOF_(); rs->MoveNext()) {
                    // Trimmed and in capitals, so that padding or letter case does not count as a
                    // difference when the default grade is compared.
                    grades << rs->Fields(0).toString().trimmed().toUpper();
                    EXPECT_GT(rs->Fields(1).toDouble(), 0.0);
                    // The second speed is the upper end of the range and may equal the lower one.
                    EXPECT_GE(rs->Fields(2).toDouble(), rs->Fields(1).toDouble());
                }
                // Uses the same parameters as the speeds, because the default has to be one of the
                // grades offered for exactly this combination.
                const RecordsetPtr def = Run("GetDefaultGrade", p);
                ASSERT_FALSE(def->EOF_());
                EXPECT_TRUE(grades.contains(def->Fields(0).toString().trimmed().toUpper()));
            }
}

// Covers the three sources of pass numbers: by pitch for single-point inserts, and by insert code
// for Zelto and for multi-tooth inserts.
TEST_F(ToolCatalogue, PassQueries)
{
    // Single-point counts: a range "a-b" for every pitch of every insert type, in mm or tpi.
    for (const char* type : {"Regular", "QPX", "M", "Q9"})
        for (double mm : {0.2, 0.5, 1.0, 1.5, 2.5, 4.0, 6.0, 12.0, 28.0}) {
            // The pitches run from 0.2 to 28 mm, so that gaps between the ranges or beyond their
            // ends would show as an empty result.
            const RecordsetPtr rs = Run("GetNumberOfPassesSingle", {Dbl("ptch", mm), Text("ptchUN", "mm"), Text("InsertType", type)});
            ASSERT_FALSE(rs->EOF_()) << type << mm;
            EXPECT_TRUE(rs->Fields(0).toString().contains('-'));
        }
    const auto text = [&](double p, const char* unit) {
        const RecordsetPtr rs = Run("GetNumberOfPassesSingle", {Dbl("ptch", p), Text("ptchUN", unit), Text("InsertType", "Regular")});
        return rs->EOF_() ? QString() : rs->Fields(0).toString();
    };
    // Both sides are 25.4 / 16 = 1.5875 mm, so the unit must make no difference to the range that
    // is found.
    EXPECT_EQ(text(16, "tpi"), text(25.4 / 16, "mm"));
    // A pitch of 0 cannot be converted to mm and has to end without a row, not with an error.
    EXPECT_EQ(text(0, "tpi"), "");

    const QString zelto = First("SELECT InsertCode FROM Inserts WHERE Style = 'Zelto'");
    const RecordsetPtr z = Run("GetNumberOfPassesZelto", {Text("InsertOC", zelto)});
    ASSERT_FALSE(z->EOF_());
    ASSERT_EQ(z->FieldCount(), 3);

    // Multi-tooth inserts: as many non-zero depths as passes, and only depth columns.
    for (const QString& insert : Column("SELECT InsertCode FROM Inserts WHERE Style IN ('T Style', '63K')")) {
        const RecordsetPtr n = Run("GetNumberOfPassesMulti", {Text("insertOC", insert)});
        ASSERT_FALSE(n->EOF_()) << insert.toStdString();
        const RecordsetPtr d = Run("GetDepthsMulti", {Text("insertOC", insert)});
        ASSERT_FALSE(d->EOF_());
        int nonZero = 0;
        // Counts over all columns, so an additional numeric column in the query would be taken for
        // another pass. Depths of 0.3, 0.2 and 0.1 with zeros after them have to go with three
        // passes.
        for (int i = 0; i < d->FieldCount(); ++i)
            if (d->Fields(i).toDouble() != 0.0)
                ++nonZero;
        EXPECT_EQ(nonZero, n->Fields(0).toInt()) << insert.toStdString();
    }
}

// Asks for the infeed of each listed standard at four pitches, from fine to coarse, and checks
// that name and position agree.
TEST_F(ToolCatalogue, InfeedForEveryStandard)
{
    // The order is part of the test: position 1 is Radial and position 4 is Alternate Flank, so
    // the list must keep this sequence.
    const QStringList methods = {"Radial", "Flank", "Modified Flank", "Alternate Flank"};
    for (const QString& key : Column("SELECT Designation FROM Standards WHERE ListOrder IS NOT NULL"))
        for (double mm : {0.5, 1.5, 3.0, 6.0}) {
            const RecordsetPtr rs = Run("GetInfeedMethod", {Dbl("pitchValue", mm), Text("pitchValue", key)});
            ASSERT_FALSE(rs->EOF_()) << key.toStdString() << " " << mm;
            const int position = rs->Fields(1).toInt();
            // Both limits are asserted before the position is used as an index. A Null would read
            // as 0 and point in front of the list.
            ASSERT_GE(position, 1);
            ASSERT_LE(position, 4);
            EXPECT_EQ(rs->Fields(0).toString(), methods[position - 1]);
        }
    // An unknown standard has no row, which ReadRecommendedInfeed reports as 0 in LookupsTest.
    EXPECT_TRUE(Run("GetInfeedMethod", {Dbl("pitchValue", 1.5), Text("pitchValue", "Undefined")})->EOF_());
}
