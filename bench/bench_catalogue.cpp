// One-row stored-query lookup, as the calculator runs on every keystroke and the tool search
// runs hundreds of times. Target: median below 20 µs per lookup.
#include "app/Globals.h"
#include "catalogue/modDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

const QString kLookup = QStringLiteral("GetStandardName");

// True when the file is a catalogue that holds the looked-up query.
bool HasLookup(const QString& path)
{
    if (!QFile::exists(path))
        return false;
    try {
        DbConnection c;
        c.Open(path);
        c.StoredQuerySql(kLookup);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// A catalogue of the same shape as the built one, for a tree without it.
bool WriteFixture(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    const int rc = sqlite3_exec(db, R"SQL(
        CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY, Sql TEXT NOT NULL);
        CREATE TABLE Standards (ID INTEGER PRIMARY KEY, Designation TEXT, Name TEXT, ListOrder INTEGER);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
          INSERT INTO Standards SELECT i, 'STD' || i, 'Standard number ' || i, i FROM n;
        INSERT INTO StoredQueries VALUES
          ('GetStandardName', 'SELECT Name FROM Standards WHERE ID = ?1'),
          ('GetStandardsList', 'SELECT Designation, ID, Name FROM Standards ORDER BY ListOrder');
    )SQL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

void BM_StoredQueryOneRowLookup(benchmark::State& state)
{
    std::unique_ptr<QTemporaryDir> fixture;
    const QString built = QStringLiteral(KZ_BENCH_PROGRAM_DIR);
    if (HasLookup(built + u'/' + kCatalogueFileName)) {
        gAppPath = built;
    } else {
        fixture = std::make_unique<QTemporaryDir>();
        if (!WriteFixture(fixture->filePath(kCatalogueFileName))) {
            state.SkipWithError("could not write the fixture catalogue");
            return;
        }
        gAppPath = fixture->path();
    }
    gDbConnection = new DbConnection;
    gDbConnection->Open(gAppPath + u'/' + kCatalogueFileName);
    RecordsetPtr list;
    ExecuteStoredQuery(QStringLiteral("GetStandardsList"), list);
    if (list->EOF_()) {
        state.SkipWithError("the catalogue lists no standard");
        return;
    }
    const QVariant id = list->Fields(1);
    const std::vector<ParameterSpec> params{{QStringLiteral("stdID"), ado::adNumeric, id}};

    for (auto _ : state) {
        RecordsetPtr rs;
        ExecuteStoredQuery(kLookup, rs, params);
        benchmark::DoNotOptimize(rs->Fields(0));
    }
    state.SetLabel(fixture ? "fixture catalogue" : "built catalogue");

    delete gDbConnection;
    gDbConnection = nullptr;
}

} // namespace

BENCHMARK(BM_StoredQueryOneRowLookup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
