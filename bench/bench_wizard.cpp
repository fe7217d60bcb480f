// One keystroke in the nominal-diameter box of step 3: the box's event, the thread-data
// calculation and the properties tree brought up to date. Target: median below 2 ms.
#include "WizardSession.h"
#include "model/clsThreadData.h"

#include <QKeyEvent>
#include <QLineEdit>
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
    if (session.error) {
        state.SkipWithError(session.error);
        return;
    }
    frmKZWizard* w = session.wizard;
    session.DefineIsoM20External();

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
