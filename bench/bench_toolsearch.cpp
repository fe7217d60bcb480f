// One whole tool search (FindTools) for ISO M20x2.5 external: the candidate runs with every fit
// check, the scratch table written, the clean-up queries, the result bound to the grid and the
// filters set up. Target: median at most 10 ms.
#include "WizardSession.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FindToolsM20External(benchmark::State& state)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::DefineIsoM20ExternalOrSkip(session, state);
    if (!w)
        return;
    w->cmdNext_Click(); // step 5: the first search

    for (auto _ : state)
        w->FindTools();
    // Shows that the searches found tools.
    state.counters["Combinations"] = w->m_ToolResults ? w->m_ToolResults->RecordCount() : 0;
}

// The same search as the first one after start: the connection opened again before each search
// (not timed), so no statement is prepared and no catalogue answer is kept yet.
void BM_FindToolsM20ExternalFirstAfterOpening(benchmark::State& state)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::DefineIsoM20ExternalOrSkip(session, state);
    if (!w)
        return;
    w->cmdNext_Click();
    const QString path = gDbConnection->Path();
    for (auto _ : state) {
        state.PauseTiming();
        gDbConnection->Close();
        gDbConnection->Open(path);
        state.ResumeTiming();
        w->FindTools();
    }
    state.counters["Combinations"] = w->m_ToolResults ? w->m_ToolResults->RecordCount() : 0;
}

} // namespace

BENCHMARK(BM_FindToolsM20External)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindToolsM20ExternalFirstAfterOpening)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
