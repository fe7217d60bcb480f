// The tool search for ISO M20x2.5 external with the wizard on screen against the same search with
// the wizard hidden: what the progress display and the event processing during the search cost.
// Each search starts from a painted window (the events of the search before are processed outside
// the timing). Target: the shown search's median at most 1.3 times the hidden one's. The third
// case also times the painting of the result that follows the shown search.
#include "WizardSession.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

enum class Window { Hidden, Shown, ShownAndPainted };

void FindToolsM20External(benchmark::State& state, Window window)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::DefineIsoM20ExternalOrSkip(session, state);
    if (!w)
        return;
    if (window != Window::Hidden)
        w->show();
    w->cmdNext_Click(); // step 5: the first search
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w->FindTools();
        if (window == Window::ShownAndPainted)
            QCoreApplication::processEvents();
    }
    state.counters["Combinations"] = w->m_ToolResults ? w->m_ToolResults->RecordCount() : 0;
    w->hide();
}

void BM_FindToolsM20ExternalHidden(benchmark::State& state) { FindToolsM20External(state, Window::Hidden); }
void BM_FindToolsM20ExternalShown(benchmark::State& state) { FindToolsM20External(state, Window::Shown); }
void BM_FindToolsM20ExternalShownAndPainted(benchmark::State& state)
{
    FindToolsM20External(state, Window::ShownAndPainted);
}

} // namespace

BENCHMARK(BM_FindToolsM20ExternalHidden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindToolsM20ExternalShown)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindToolsM20ExternalShownAndPainted)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
