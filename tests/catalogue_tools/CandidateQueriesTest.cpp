// The candidate queries against their plain filters: for every profile, pitch and family of the
// catalogue's inserts, both units and both sides, each stored query returns exactly the pairs, in
// the same order, that the filter written without the index helpers gives.
#include "ToolCatalogueFixture.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

// Checks the stored tool queries by running a plainly written filter next to each one and
// comparing the results in order. For full profiles, the pitches come from the Inserts table, the
// plain filter runs without a pitch condition, and the test applies the tolerance itself before
// comparing holder and insert codes. For partial profiles no pitch is involved, and whole rows are
// compared. Both tests also demand that enough results hold rows, because two empty results would
// agree without proving anything.
struct Pair {
    QString holder, insert;
    double pitch;
};

// The plain filters without the pitch test, which the test applies to their rows. Parameters:
// std, unit, qpx, and the side for the special pairs.
struct Candidate {
    const char* query;
    QString plain;
    const char* side; // the special pairs' side parameter, or nullptr
};

std::vector<Candidate> FullProfileRuns()
{
    // %1 becomes the holder side, %2 either NOT or nothing, so one text yields both the general
    // filter and its API counterpart. A row whose HolderType is NULL matches neither, as SQL
    // evaluates both IN and NOT IN to NULL for it.
    const QString side = QStringLiteral(
        "SELECT HolderCode, InsertCode, Pitch FROM ToolCandidates WHERE HolderEI = '%1' AND Special = 0 AND Unit = ?2 "
        "AND Standard = ?1 AND IsPartial = 0 AND QPX = ?3 AND HolderType %2 IN ('API', 'Standard for API') "
        "ORDER BY HolderCode, InsertCode");
    // ?4 appears three times but is bound once. The insert must match the side exactly, while a
    // holder marked 'EI' serves either side.
    const QString special = QStringLiteral(
        "SELECT HolderCode, InsertCode, Pitch FROM SpecialCandidates WHERE InsertEI = ?4 AND (HolderEI = ?4 OR "
        "HolderEI = 'EI') AND Unit = ?2 AND Standard = ?1 AND IsPartial = 0 AND QPX = ?3 ORDER BY HolderCode, InsertCode");
    return {
        {"qsGetTools_External", side.arg("E", "NOT"), nullptr},
        {"qsGetTools_Internal", side.arg("I", "NOT"), nullptr},
        {"qsGetTools_External_API_58", side.arg("E", ""), nullptr},
        {"qsGetTools_Internal_API_58", side.arg("I", ""), nullptr},
        {"qsGetTools_EI",
         QStringLiteral("SELECT HolderCode, InsertCode, Pitch FROM ToolCandidates WHERE HolderEI = 'EI' AND Special = 0 "
                        "AND Unit = ?2 AND Standard = ?1 AND IsPartial = 0 AND QPX = ?3 ORDER BY HolderCode, InsertCode"),
         nullptr},
        {"qsGetTools_SpecialCases", special, "E"},
        {"qsGetTools_SpecialCases", special, "I"},
    };
}

// Rewinds first, so the result does not depend on where the cursor stood, and leaves the cursor at
// the end.
std::vector<Pair> Pairs(const RecordsetPtr& rs)
{
    std::vector<Pair> out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        out.push_back({rs->Fields("HolderCode").toString(), rs->Fields("InsertCode").toString(),
                       rs->Fields("Pitch").toDouble()});
    return out;
}

// Pitch is left out: it serves to select the expected rows, and the two codes identify a pair.
// Comparing vectors with this also checks length and order.
bool operator==(const Pair& a, const Pair& b) { return a.holder == b.holder && a.insert == b.insert; }

} // namespace

TEST_F(ToolCatalogue, CandidateQueriesReturnTheRowsOfTheirPlainFilters)
{
    // Every pitch of each profile and family, as the program sends it: with either separator and
    // just inside the tolerance.
    std::map<std::pair<QString, int>, std::vector<double>> pitches;
    // Distinct rows give each profile and family its pitches once.
    const RecordsetPtr runs = gDbConnection->Query(
        QStringLiteral("SELECT DISTINCT Standard, QPX, Pitch FROM Inserts WHERE IsPartial = 0 ORDER BY 1, 2, 3"));
    for (; !runs->EOF_(); runs->MoveNext())
        pitches[{runs->Fields(0).toString(), runs->Fields(1).toInt()}].push_back(runs->Fields(2).toDouble());
    ASSERT_GT(pitches.size(), 20u);
    // LIMIT 0 fetches the column names without rows. Every stored query here, the special one
    // included, must return these names in this order.
    const QStringList columns = gDbConnection->Query(QStringLiteral("SELECT * FROM ToolCandidates LIMIT 0"))->FieldNames();

    int nonEmpty = 0;
    for (const auto& [key, values] : pitches) {
        const auto& [std, qpx] = key;
        for (const char* unit : {"Metric", "Inch"}) {
            for (const Candidate& c : FullProfileRuns()) {
                // The order must match the placeholders: ?1 std, ?2 unit, ?3 qpx, and ?4 for the
                // side where there is one.
                std::vector<QVariant> plainValues{std, QString::fromLatin1(unit), qpx};
                if (c.side)
                    plainValues.push_back(QString::fromLatin1(c.side));
                // Run once for all pitches of the profile, since the pitch test is done in memory
                // below.
                const std::vector<Pair> all = Pairs(gDbConnection->Query(c.plain, plainValues));
                for (const double pitch : values) {
                    QString comma = QString::number(pitch, 'g', 15);
                    comma.replace(u'.', u',');
                    // A pitch of 1.5 is sent as "1.5", "1,5" and "1.5004". A whole pitch has no
                    // separator, so its first two texts are the same.
                    for (const QString& text : {QString::number(pitch, 'g', 15), comma,
                                                QString::number(pitch + 0.0004, 'g', 15)}) {
                        const double asked = QString(text).replace(u',', u'.').toDouble();
                        std::vector<Pair> want;
                        // With 1.5004 asked, a row at 1.5 is off by 0.0004 and kept; one at 1.501
                        // is off by 0.0006 and dropped. Filtering keeps the order of the plain
                        // query.
                        for (const Pair& p : all)
                            if (std::abs(p.pitch - asked) < 0.0005)
                                want.push_back(p);
                        std::vector<ParameterSpec> params = {Text("std", std), Text("pitchPar", text),
                                                             Text("unit", QString::fromLatin1(unit)), Int("qpxPar", qpx)};
                        if (c.side)
                            params.push_back(Text("EI", QString::fromLatin1(c.side)));
                        RecordsetPtr stored;
                        ExecuteStoredQuery(QString::fromLatin1(c.query), stored, params);
                        ASSERT_EQ(stored->FieldNames(), columns) << c.query;
                        ASSERT_TRUE(Pairs(stored) == want) << c.query << " " << std.toStdString() << " "
                                                           << text.toStdString() << " " << unit << " " << qpx;
                        nonEmpty += want.empty() ? 0 : 1;
                    }
                }
            }
        }
    }
    // Counts comparisons that had rows to compare, so the test cannot pass on empty results alone.
    EXPECT_GT(nonEmpty, 500);
}

TEST_F(ToolCatalogue, PartialProfileQueriesReturnTheRowsOfTheirPlainFilters)
{
    // Here ?1 is the unit and ?2 the standard, the reverse of the full-profile filters.
    const QString plain = QStringLiteral("SELECT * FROM ToolCandidates WHERE HolderEI = '%1' AND Special = 0 AND Unit = ?1 "
                                         "AND Standard = ?2 AND IsPartial = 1 ORDER BY HolderCode, InsertCode");
    const std::pair<const char*, const char*> queries[] = {
        {"qsGetTools_ExternalPartial", "E"}, {"qsGetTools_InternalPartial", "I"}, {"qsGetTools_EI_Partial", "EI"}};
    for (const char* profile : {"60", "55"}) {
        for (const char* unit : {"Metric", "Inch"}) {
            for (const auto& [query, side] : queries) {
                RecordsetPtr stored;
                ExecuteStoredQuery(QString::fromLatin1(query), stored,
                                   {Text("unit", QString::fromLatin1(unit)), Text("std", QString::fromLatin1(profile))});
                const RecordsetPtr want = gDbConnection->Query(
                    plain.arg(QLatin1String(side)), {QString::fromLatin1(unit), QString::fromLatin1(profile)});
                EXPECT_EQ(stored->FieldNames(), want->FieldNames()) << query;
                // Compares every column of every row in order, not just the codes.
                EXPECT_EQ(stored->ViewRows(), want->ViewRows()) << query << " " << profile << " " << unit;
                // Each of the twelve combinations of profile, unit and side needs rows of its own.
                EXPECT_GT(want->RecordCount(), 0) << query << " " << profile << " " << unit;
            }
        }
    }
}
