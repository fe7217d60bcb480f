// The thread calculator runs on every keystroke of the thread step and on every change of the
// passes step. Targets (median): CalcDiameters of a parallel standard below 5 µs, of a tapered
// standard with its catalogue lookups below 100 µs, a 30-pass depth table below 5 µs.
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/modDatabase.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Points the shared connection at the built catalogue; false when it is not there.
bool OpenCatalogue()
{
    const QString path = QDir(QStringLiteral(KZ_BENCH_PROGRAM_DIR)).filePath(kCatalogueFileName);
    if (!QFile::exists(path))
        return false;
    if (!gDbConnection)
        gDbConnection = new DbConnection;
    if (!gDbConnection->IsOpen() || gDbConnection->Path() != path)
        gDbConnection->Open(path);
    gTextInternal = QStringLiteral("INTERNAL");
    gTextExternal = QStringLiteral("EXTERNAL");
    return true;
}

struct Thread {
    bool typed = false;
    double length = 0;
    QString tei, standard, nts;
    double major = 0;
    QString pitch, unit;
    int16_t starts = 1;
};

void RunCalcDiameters(benchmark::State& state, const Thread& t)
{
    if (!OpenCatalogue()) {
        state.SkipWithError("the built catalogue is not in the program folder");
        return;
    }
    clsCalculator calc;
    calc.ApplicationThreadLength = [&t] { return t.length; };
    double out[13] = {};
    for (auto _ : state) {
        bool typed = t.typed;
        double length = t.length, major = t.major;
        QString tei = t.tei, standard = t.standard, nts = t.nts, pitch = t.pitch, unit = t.unit;
        int16_t starts = t.starts;
        calc.CalcDiameters(typed, length, tei, standard, nts, major, pitch, unit, starts, out[0], out[1], out[2],
                           out[3], out[4], out[5], out[6], out[7], out[8], out[9], out[10], out[11], out[12]);
        benchmark::DoNotOptimize(out);
    }
}

void BM_CalcDiametersParallelISO(benchmark::State& state)
{
    RunCalcDiameters(state, {false, 30, "EXTERNAL", "ISO", "M10x1.5", 10, "1.5", "mm", 1});
}
BENCHMARK(BM_CalcDiametersParallelISO);

void BM_CalcDiametersTaperedBSPT(benchmark::State& state)
{
    RunCalcDiameters(state, {false, 13.2, "EXTERNAL", "BSPT", "R 1/2", 0, "14", "tpi", 1});
}
BENCHMARK(BM_CalcDiametersTaperedBSPT);

void BM_CalcDiametersTaperedAPI(benchmark::State& state)
{
    RunCalcDiameters(state, {true, 114.3, "EXTERNAL", "API", "NC50 (V-0.038R)", 0, "4", "tpi", 1});
}
BENCHMARK(BM_CalcDiametersTaperedAPI);

void BM_DepthTable30Passes(benchmark::State& state)
{
    clsCalculator calc;
    std::vector<double> depths;
    double major = 20;
    const int32_t n = 30;
    for (auto _ : state) {
        calc.CalculateDepthsModifiedVolume(n, major, 1.8, depths);
        benchmark::DoNotOptimize(depths.data());
    }
}
BENCHMARK(BM_DepthTable30Passes);

} // namespace
