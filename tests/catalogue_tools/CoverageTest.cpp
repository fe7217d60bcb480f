// Every standard, at two typical sizes, external and internal, in both tooling catalogues: the
// candidate runs of the tool search offer combinations to check.
#include "NoToolSizes.h"
#include "ToolCatalogueFixture.h"

#include <set>

namespace {

struct Thread {
    QString standard;
    QString designation;
    double pitch;
};

// The candidate runs in the search's order, counting the rows the search would evaluate. Every
// combination comes from one run only: the search writes what each run accepts, and only the Q9
// rows are cleaned up afterwards, so a combination offered twice would be listed twice.
int CountCandidates(const Thread& t, const QString& ei, const QString& unit)
{
    std::set<QString> offered;
    const QString std = (t.standard == "BSP" || t.standard == "BSW") ? QStringLiteral("W") : t.standard;
    const QString profile = (std == "UN" || std == "ISO") ? QStringLiteral("60") : std == "W" ? QStringLiteral("55") : QString();
    const QString pitch = QString::number(t.pitch, 'g', 10);
    const QString side = ei == "E" ? QStringLiteral("External") : QStringLiteral("Internal");
    int rows = 0;
    auto add = [&](const QString& query, const std::vector<ParameterSpec>& params) {
        RecordsetPtr rs;
        ExecuteStoredQuery(query, rs, params);
        for (; !rs->EOF_(); rs->MoveNext())
            EXPECT_TRUE(offered.insert(rs->Fields("HolderCode").toString() + "|" + rs->Fields("InsertCode").toString()).second)
                << query.toStdString() << " offers again " << rs->Fields("HolderCode").toString().toStdString() << " "
                << rs->Fields("InsertCode").toString().toStdString() << " (" << t.standard.toStdString() << " " << t.pitch
                << " " << ei.toStdString() << ")";
        rs->SetFilter(QStringLiteral("QPX <> 11"));
        rows += rs->RecordCount();
    };
    auto full = [&](const QString& s, int qpx) {
        return std::vector<ParameterSpec>{Text("std", s), Text("pitchPar", pitch), Text("unit", unit), Int("qpxPar", qpx)};
    };
    add("qsGetTools_" + side, full(std, 0));
    add("qsGetTools_" + side + "_API_58", full("API", 0));
    for (int qpx : {1, 11, 2, 3, 10, 9, 4})
        add("qsGetTools_" + side, full(std, qpx));
    if (!profile.isEmpty())
        add("qsGetTools_" + side + "Partial", {Text("unit", unit), Text("std", profile)});
    for (int qpx : {0, 1, 2})
        add("qsGetTools_EI", full(std, qpx));
    if (!profile.isEmpty())
        add("qsGetTools_EI_Partial", {Text("unit", unit), Text("std", profile)});
    for (int qpx : {0, 1, 2, 3}) {
        auto p = full(std, qpx);
        p.push_back(Text("EI", ei));
        add("qsGetTools_SpecialCases", p);
    }
    if (!profile.isEmpty()) {
        auto p = full(profile, 0);
        p.push_back(Text("EI", ei));
        add("qsGetTools_SpecialCases", p);
    }
    return rows;
}

} // namespace

TEST_F(ToolCatalogue, EveryStandardHasCandidatesAtTypicalSizes)
{
    const QStringList keys = Column("SELECT Designation FROM Standards WHERE ListOrder IS NOT NULL "
                                    "AND Designation NOT IN ('OtherC', 'OtherP') ORDER BY ListOrder");
    ASSERT_GE(keys.size(), 25);
    for (const QString& key : keys) {
        // Two sizes from the middle of the size table (first and third quarter of it); a family
        // without sizes (its size is typed) takes its pitches.
        std::vector<Thread> threads;
        const RecordsetPtr sizes = gDbConnection->Query(
            "SELECT Designation, Pitch FROM ThreadSizes WHERE Standard = ?1 ORDER BY NomDia, Pitch", {key});
        const int n = sizes->RecordCount();
        for (int i = 0; !sizes->EOF_(); sizes->MoveNext(), ++i)
            if (i == n / 4 || i == (3 * n) / 4)
                threads.push_back({key, sizes->Fields(0).toString(), sizes->Fields(1).toDouble()});
        if (threads.empty())
            for (const QString& p : Column("SELECT DISTINCT Pitch FROM Pitches WHERE Standard = '" + key + "'"))
                threads.push_back({key, QString(), p.toDouble()});
        ASSERT_FALSE(threads.empty()) << key.toStdString();
        for (const Thread& t : threads)
            for (const char* ei : {"E", "I"})
                for (const char* unit : {"Metric", "Inch"})
                    EXPECT_GT(CountCandidates(t, ei, unit), 0)
                        << key.toStdString() << " " << t.designation.toStdString() << " pitch " << t.pitch << " " << ei
                        << " " << unit;
    }
}

TEST_F(ToolCatalogue, EveryCataloguePitchHasAnInsert)
{
    // The pitch lists the wizard offers, against the full-profile inserts of each profile. A pitch
    // whose profile no insert carries is allowed only when the data list every size of it, on
    // both sides, as one that finds no tool.
    const QHash<QString, QString> noTool = NoToolSizes();
    const RecordsetPtr rs = gDbConnection->Query(
        "SELECT DISTINCT p.Standard, p.Pitch, p.Unit FROM Pitches p "
        "WHERE NOT EXISTS (SELECT 1 FROM Inserts i WHERE i.Standard = CASE WHEN p.Standard IN ('BSP', 'BSW') THEN 'W' "
        "ELSE p.Standard END AND i.IsPartial = 0 AND abs(i.Pitch - p.Pitch) < 0.0005)");
    QStringList missing;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString standard = rs->Fields(0).toString();
        const RecordsetPtr sizes = gDbConnection->Query(
            "SELECT Designation FROM ThreadSizes WHERE Standard = ?1 AND abs(Pitch - ?2) < 0.0005",
            {standard, rs->Fields(1)});
        bool listed = true;
        for (; !sizes->EOF_(); sizes->MoveNext())
            for (const char* side : {"E", "I"})
                for (bool inch : {false, true})
                    listed = listed && noTool.contains(NoToolKey(standard, sizes->Fields(0).toString(), side, inch));
        if (!listed)
            missing << standard + " " + rs->Fields(1).toString() + " " + rs->Fields(2).toString();
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}
