// A search with the wizard on screen: the window is painted at most once a frame while it runs,
// and it is painted.
#include "wizard/WizardFixture.h"

#include <QEvent>
#include <QProgressBar>

namespace {

// The search's frame clock, under the test's hand: every look at it moves it on by a fixed step,
// so how often the search may paint follows from what it does, not from how fast the machine is.
struct SteppedClock {
    explicit SteppedClock(qint64 step) : step_(step)
    {
        frmKZWizard::SetSearchFrameClock([this] { return now += step_; });
    }
    ~SteppedClock() { frmKZWizard::SetSearchFrameClock({}); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    qint64 now = 0;

private:
    qint64 step_;
};

// When, on the stepped clock, a widget is painted.
class PaintTimes : public QObject {
public:
    PaintTimes(QWidget* widget, const SteppedClock& clock) : clock_(clock) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            times << clock_.now;
        return false;
    }
    QList<qint64> times;

private:
    const SteppedClock& clock_;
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

    // Steps shorter, as long as and longer than a frame (16 ms): the first lets a paint through
    // only every few looks, the last at every look once a frame has passed.
    for (qint64 step : {3, 16, 40}) {
        SCOPED_TRACE(step);
        SteppedClock clock(step);
        PaintTimes bar(wizard_->ProgressBar1, clock);
        PaintTimes label(wizard_->lblShape, clock);
        wizard_->FindTools();
        ASSERT_GT(wizard_->m_ToolResults->RecordCount(), 0);

        for (const PaintTimes* widget : {&bar, &label}) {
            const char* name = widget == &bar ? "bar" : "label";
            EXPECT_FALSE(widget->times.isEmpty()) << "the " << name << " was never painted during the search";
            // Paints at one reading of the clock belong to one turn of the events (a widget may be
            // painted twice in it); each turn must come a frame after the one before.
            qint64 last = 0;
            for (qint64 t : widget->times) {
                if (t == last)
                    continue;
                EXPECT_GE(t - last, 16) << name << " painted at " << t << " ms, the paint before at " << last << " ms";
                last = t;
            }
        }
        wizard_->removeEventFilter(&bar);
    }
    wizard_->hide();
}

} // namespace
