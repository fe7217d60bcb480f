// A search with the wizard on screen: the window is painted at most once a frame while it runs.
#include "wizard/WizardFixture.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>

namespace {

// When, from the start of the search, a widget is painted.
class PaintTimes : public QObject {
public:
    PaintTimes(QWidget* widget, const QElapsedTimer& clock) : clock_(clock) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            times << clock_.elapsed();
        return false;
    }
    QList<qint64> times;

private:
    const QElapsedTimer& clock_;
};

class ShownSearch : public WizardTest {};

TEST_F(ShownSearch, ThePaintsOfTheSearchAreAFrameApart)
{
    wizard_->show();
    wizard_->lstWorkingMethod->setCurrentRow(0);
    ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(2, QStringLiteral("ISO")));
    ASSERT_NO_FATAL_FAILURE(PickCombo(wizard_->cmbPitch, QStringLiteral("2.5")));
    ASSERT_NO_FATAL_FAILURE(PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5")));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
    Next();
    ASSERT_EQ(Step(), 5);
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    PaintTimes bar(wizard_->ProgressBar1, clock);
    PaintTimes label(wizard_->lblShape, clock);
    clock.start();
    wizard_->FindTools();
    ASSERT_GT(wizard_->m_ToolResults->RecordCount(), 0);

    // The frame is 16 ms; the clock counts whole milliseconds.
    for (const PaintTimes* widget : {&bar, &label}) {
        qint64 last = 0;
        for (qint64 t : widget->times) {
            EXPECT_GE(t - last, 15) << (widget == &bar ? "bar " : "label ") << "painted at " << t << " ms, the paint before at " << last << " ms";
            last = t;
        }
    }
    wizard_->hide();
}

} // namespace
