// One-row stored-query lookup, as the calculator runs on every keystroke and the tool search
// runs hundreds of times. Target: median at most 3x the floor, the same SQL as a raw prepared
// statement on the same file with the file's read lock held (BM_FloorPreparedOneRowLookup): the
// program holds it for one turn of the event loop, and the loop below is one long turn (ended
// every DbConnection::kTurnReadLimitMs). The floor that takes the lock per statement
// (BM_FloorPreparedOneRowLookupLockPerStatement) shows what a lock per statement would cost. Also
// the tool search's largest candidate runs, read whole.
#include "core/Globals.h"
#include "catalogue/modDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "ScratchFolder.h"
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

// Points gAppPath at the built catalogue, or at a fixture written into `fixture` when the tree
// has none; false when neither is there.
bool UseLookupCatalogue(std::unique_ptr<QTemporaryDir>& fixture)
{
    const QString built = QStringLiteral(KZ_BENCH_PROGRAM_DIR);
    if (HasLookup(built + u'/' + kCatalogueFileName)) {
        gAppPath = built;
        return true;
    }
    fixture = bench::ScratchFolder();
    if (!WriteFixture(fixture->filePath(kCatalogueFileName)))
        return false;
    gAppPath = fixture->path();
    return true;
}

// The floor: the lookup's SQL prepared once, then bound, stepped, read and reset, on a
// connection that holds the file's lock for its whole life or takes it per statement.
void floorLookup(benchmark::State& state, bool holdLock)
{
    std::unique_ptr<QTemporaryDir> fixture;
    if (!UseLookupCatalogue(fixture)) {
        state.SkipWithError("could not write the fixture catalogue");
        return;
    }
    QString sql;
    {
        DbConnection c;
        c.Open(gAppPath + u'/' + kCatalogueFileName);
        sql = c.StoredQuerySql(kLookup);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(gAppPath + u'/' + kCatalogueFileName).constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    if (holdLock)
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, "SELECT ID FROM Standards WHERE ListOrder IS NOT NULL ORDER BY ListOrder", -1, &list, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK
        || sqlite3_step(list) != SQLITE_ROW) {
        state.SkipWithError("the lookup does not prepare");
    } else {
        const sqlite3_int64 id = sqlite3_column_int64(list, 0);
        sqlite3_reset(list); // an open statement would hold the lock
        for (auto _ : state) {
            sqlite3_bind_int64(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            sqlite3_reset(stmt);
        }
    }
    state.SetLabel(fixture ? "fixture catalogue" : "built catalogue");
    sqlite3_finalize(list);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_FloorPreparedOneRowLookup(benchmark::State& state) { floorLookup(state, true); }
void BM_FloorPreparedOneRowLookupLockPerStatement(benchmark::State& state) { floorLookup(state, false); }

void BM_StoredQueryOneRowLookup(benchmark::State& state)
{
    std::unique_ptr<QTemporaryDir> fixture;
    if (!UseLookupCatalogue(fixture)) {
        state.SkipWithError("could not write the fixture catalogue");
        return;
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

// The candidate rows of the M20x2.5 external search's two largest runs, read into record sets: the
// full-profile run of the standard family and the partial-profile run (every column of every row).
void BM_StoredQueryToolCandidatesM20External(benchmark::State& state)
{
    const QString built = QStringLiteral(KZ_BENCH_PROGRAM_DIR) + u'/' + kCatalogueFileName;
    gDbConnection = new DbConnection;
    try {
        gDbConnection->Open(built);
        gDbConnection->StoredQuerySql(QStringLiteral("qsGetTools_External"));
    } catch (const DbError&) {
        state.SkipWithError("the built catalogue has no tool candidates");
        delete gDbConnection;
        gDbConnection = nullptr;
        return;
    }
    const std::vector<ParameterSpec> full{{QStringLiteral("std"), ado::adBSTR, QStringLiteral("ISO")},
                                          {QStringLiteral("pitchPar"), ado::adBSTR, QStringLiteral("2.5")},
                                          {QStringLiteral("unit"), ado::adBSTR, QStringLiteral("Metric")},
                                          {QStringLiteral("qpxPar"), ado::adInteger, 0}};
    const std::vector<ParameterSpec> partial{{QStringLiteral("unit"), ado::adBSTR, QStringLiteral("Metric")},
                                             {QStringLiteral("std"), ado::adBSTR, QStringLiteral("60")}};
    int rows = 0;
    for (auto _ : state) {
        RecordsetPtr a, b;
        ExecuteStoredQuery(QStringLiteral("qsGetTools_External"), a, full);
        ExecuteStoredQuery(QStringLiteral("qsGetTools_ExternalPartial"), b, partial);
        rows = a->RecordCount() + b->RecordCount();
    }
    state.counters["Rows"] = rows;
    delete gDbConnection;
    gDbConnection = nullptr;
}

} // namespace

BENCHMARK(BM_FloorPreparedOneRowLookup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_FloorPreparedOneRowLookupLockPerStatement)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_StoredQueryOneRowLookup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_StoredQueryToolCandidatesM20External)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->DisplayAggregatesOnly(true);
