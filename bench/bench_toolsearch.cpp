// One whole tool search (FindTools) for ISO M20x2.5 external: the candidate runs with every fit
// check, the scratch table written, the clean-up queries, the result bound to the grid and the
// filters set up. Target: median at most 1.3x the raw replay of the search's own statements
// (BM_FindToolsM20ExternalRawReplay, the floor), in one run.
#include "WizardSession.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

void BM_FindToolsM20External(benchmark::State& state)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::SearchStepOrSkip(session, state);
    if (!w)
        return;

    for (auto _ : state)
        w->FindTools();
    // Shows that the searches found tools.
    state.counters["Combinations"] = w->m_ToolResults ? w->m_ToolResults->RecordCount() : 0;
}

// The same search as the first one after start: the connection opened again before each search
// as the program opens it at start (its stored queries prepared; not timed), so no catalogue
// answer is kept yet.
void BM_FindToolsM20ExternalFirstAfterOpening(benchmark::State& state)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::SearchStepOrSkip(session, state);
    if (!w)
        return;
    const QString path = gDbConnection->Path();
    for (auto _ : state) {
        state.PauseTiming();
        gDbConnection->Close();
        gDbConnection->Open(path);
        gDbConnection->PrepareStoredQueries();
        state.ResumeTiming();
        w->FindTools();
    }
    state.counters["Combinations"] = w->m_ToolResults ? w->m_ToolResults->RecordCount() : 0;
}

// The floor of the search: every statement one warm search runs on the catalogue, captured with
// its bound values, replayed in the same order as prepared statements on the same connection,
// each stepped through all its rows with every column read.
int CaptureStatement(unsigned, void* context, void* statement, void*)
{
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

void BM_FindToolsM20ExternalRawReplay(benchmark::State& state)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::SearchStepOrSkip(session, state);
    if (!w)
        return;
    sqlite3* db = gDbConnection->handle();
    std::vector<std::string> statements;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CaptureStatement, &statements);
    w->FindTools();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);

    std::vector<sqlite3_stmt*> prepared;
    for (const std::string& sql : statements) {
        // A trigger's or a nested statement's text comes as "-- ..."; only whole statements run.
        if (sql.rfind("--", 0) == 0)
            continue;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        prepared.push_back(stmt);
    }
    int64_t cells = 0;
    for (auto _ : state) {
        for (sqlite3_stmt* stmt : prepared) {
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                    ++cells;
                }
            }
            sqlite3_reset(stmt);
        }
    }
    for (sqlite3_stmt* stmt : prepared)
        sqlite3_finalize(stmt);
    state.counters["Statements"] = static_cast<double>(prepared.size());
    state.counters["CellsPerSearch"] = benchmark::Counter(static_cast<double>(cells),
                                                          benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_FindToolsM20ExternalRawReplay)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FindToolsM20External)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindToolsM20ExternalFirstAfterOpening)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
