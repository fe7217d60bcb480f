// One keystroke in the nominal-diameter box of step 3: the box's event, the thread-data
// calculation and the properties tree brought up to date. Target: median below 2 ms.
#include "WizardSession.h"
#include "model/clsThreadData.h"
#include "platform/FlexGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

void Key(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

void BM_WizardDiameterKeystroke(benchmark::State& state)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::DefineIsoM20ExternalOrSkip(session, state);
    if (!w)
        return;

    // The diameter typed over the designation.
    QLineEdit* box = w->cmbNomDiam[0]->lineEdit();
    box->selectAll();
    Key(box, Qt::Key_Delete, QString());
    Key(box, Qt::Key_2, QStringLiteral("2"));
    Key(box, Qt::Key_0, QStringLiteral("0"));
    bool typeDigit = true;
    for (auto _ : state) {
        // 20 -> 201 -> 20 -> 201 ...
        if (typeDigit)
            Key(box, Qt::Key_1, QStringLiteral("1"));
        else
            Key(box, Qt::Key_Backspace, QString());
        typeDigit = !typeDigit;
    }
    // Shows that the keystrokes computed: the effective diameter of M20x2.5 or M201x2.5.
    state.counters["EffDia"] = VariantToDouble(gThreadData->EffectiveDiameter());
}

} // namespace

BENCHMARK(BM_WizardDiameterKeystroke)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

namespace {

// One rebuild of the passes table for N passes (the number typed into its box): the depths, the
// grid, the two detail lists of the properties tree and the machining time. Target: linear, the
// time per pass at 4,000 passes at most 1.5x the time per pass at 500; at most 3x the plain grid
// fill of the same number of passes below (BM_PassesPlainGridFill), in one run.
void BM_PassesTableRebuild(benchmark::State& state)
{
    bench::WizardSession session;
    frmKZWizard* w = bench::DefineIsoM20ExternalOrSkip(session, state);
    if (!w)
        return;
    if (!session.GoToPassesStep()) {
        state.SkipWithError("the wizard did not reach the passes step");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    // N and N - 1 in turn, so that every iteration changes the box's text.
    bool full = false;
    for (auto _ : state) {
        full = !full;
        w->txtNumPasses->setText(QString::number(full ? n : n - 1));
    }
    state.counters["Passes"] = w->gridPasses->Rows() - 1;
    state.counters["PerPass"] = bench::PerItem(n);
}

} // namespace

BENCHMARK(BM_PassesTableRebuild)->Unit(benchmark::kMillisecond)->Arg(500)->Arg(4000)->Arg(32767)->Repetitions(3)
    ->ReportAggregatesOnly(true);

namespace {

// The floor of the rebuild: a plain QTableWidget, hidden like the wizard in the benchmark above,
// filled with N rows of 8 columns of texts made from numbers, no widths fitted (the pass label, depth,
// accumulated depth, shift label, shift, diameter label, diameter and the pass number).
void BM_PassesPlainGridFill(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a widget application");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    QTableWidget grid;
    bool full = false;
    for (auto _ : state) {
        full = !full;
        const int rows = full ? n : n - 1;
        grid.clear();
        grid.setColumnCount(8);
        grid.setRowCount(rows + 1);
        double acc = 0;
        for (int r = 1; r <= rows; ++r) {
            const double depth = 1.5 / rows;
            acc += depth;
            const QString k = QString::number(r);
            const QString texts[8] = {k + u'P', QString::number(depth, 'f', 3), QString::number(acc, 'f', 3),
                                      k + u'Z', QString::number(acc * 0.577, 'f', 3), k + u'D',
                                      QString::number(20 - 2 * acc, 'f', 3), k};
            for (int c = 0; c < 8; ++c)
                grid.setItem(r, c, new QTableWidgetItem(texts[c]));
        }
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.counters["PerPass"] = bench::PerItem(n);
}

} // namespace

BENCHMARK(BM_PassesPlainGridFill)->Unit(benchmark::kMillisecond)->Arg(500)->Arg(4000)->Arg(32767)->Repetitions(3)
    ->ReportAggregatesOnly(true);
