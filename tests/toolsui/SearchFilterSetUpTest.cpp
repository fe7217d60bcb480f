// The search binds the tools grid once, after its filter set-up, instead of at every filter event
// of that set-up. What the user sees afterwards must be exactly what binding at every event gives:
// the same runs of searches and filter clicks are played with the set-up binding at every event
// (the reference) and binding once, and every state after each of them is compared.
#include "ToolsUiFixture.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

struct Thread {
    int side; // row of lstEI: 2 external, 0 internal
    const char* standard;
    double pitch;
    const char* designation;
};

const Thread kIsoM20External{2, "ISO", 2.5, "M20x2.5"};
const Thread kIsoM20Internal{0, "ISO", 2.5, "M20x2.5"};
// No coolant holder, no partial profile, neither QPX nor Cobalo.
const Thread kIsoM1External{2, "ISO", 0.2, "M1x0.2"};
// Coolant and dry holders, no partial profile.
const Thread kIsoM33External{2, "ISO", 3.5, "M33x3.5"};
// Only coolant holders: the set-up's "without coolant" state is empty.
const Thread kAcmeAllCoolant{2, "ACME", 2, "4 1/2-2 ACME"};

// One step of a run: a search for a thread, or a user's action on the tooling step.
struct RunStep {
    const char* what;
    const Thread* thread = nullptr;
    std::function<void(frmKZWizard*)> act;
};

} // namespace

class SearchFilterSetUp : public ToolsUiTest {
protected:
    // Steps 1-3 for the thread and Next: the search runs as the step opens.
    void Search(const Thread& t)
    {
        // Back to the thread type, as the user goes.
        while (Step() > 1) {
            const int before = Step();
            Back();
            ASSERT_LT(Step(), before);
        }
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(t.side, QString::fromLatin1(t.standard)));
        bool pitch = false;
        for (int i = 0; i < wizard_->cmbPitch->count() && !pitch; ++i) {
            if (std::fabs(wizard_->cmbPitch->itemText(i).toDouble() - t.pitch) < 0.0005) {
                wizard_->cmbPitch->setCurrentIndex(i);
                pitch = true;
            }
        }
        ASSERT_TRUE(pitch) << t.designation;
        const int size = wizard_->cmbNomDiam[0]->findText(QString::fromLatin1(t.designation));
        ASSERT_GE(size, 0) << t.designation;
        wizard_->cmbNomDiam[0]->setCurrentIndex(size);
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
        Next();
        ASSERT_EQ(Step(), 5) << t.designation;
        ASSERT_FALSE(wizard_->m_ToolSearchRunning);
    }

    // Everything the tooling step shows or keeps for the next steps, one line per fact.
    QStringList State(const MsgBoxRecorder& messages) const
    {
        frmKZWizard* w = wizard_;
        QStringList s;
        auto add = [&](const QString& key, const QString& value) { s << key + QStringLiteral(" = ") + value; };
        auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        add("filter", w->m_ToolFilter);
        const std::vector<std::pair<const char*, QRadioButton*>> options = {
            {"optAll", w->optAll},           {"optRegular", w->optRegular},   {"optQPX", w->optQPX},
            {"OptQ9", w->OptQ9},             {"optCobalo", w->optCobalo},     {"optZelto", w->optZelto},
            {"optTrivane", w->optTrivane},   {"optAllCool", w->optAllCool},   {"optWithCool", w->optWithCool},
            {"optWithoutCool", w->optWithoutCool}, {"optProfile0", w->optProfile[0]},
            {"optProfile1", w->optProfile[1]}, {"optProfile2", w->optProfile[2]}};
        for (const auto& [name, o] : options)
            add(name, flag(o->isChecked()) + flag(o->isEnabled()));
        add("profiles", QStringLiteral("%1 %2").arg(w->m_FullProfiles).arg(w->m_PartialProfiles));
        QStringList families;
        for (int i = 0; i < w->cmbFamily->count(); ++i)
            families << w->cmbFamily->itemText(i);
        add("families", families.join(QLatin1Char('|')));
        add("family", QString::number(w->cmbFamily->currentIndex()));
        add("combinations", w->lblCombinations->text());
        add("next", flag(w->cmdNext->isEnabled()));
        add("filtered", w->m_FilteredTools ? QString::number(w->m_FilteredTools->RecordCount()) + QLatin1Char(' ') +
                                                 w->m_FilteredTools->Filter()
                                           : QStringLiteral("none"));
        add("pending", flag(w->m_ToolSelectionPending));
        for (const auto& [name, grid] : std::vector<std::pair<const char*, FlexGrid*>>{
                 {"tools", w->gridTools}, {"holder", w->gridHolderDetails}, {"insert", w->gridInsertDetails},
                 {"spare", w->gridSpareParts}}) {
            const QString g = QString::fromLatin1(name);
            add(g + QStringLiteral(" size"), QStringLiteral("%1x%2 fixed %3").arg(grid->Rows()).arg(grid->Cols()).arg(grid->FixedRows()));
            add(g + QStringLiteral(" cursor"), QStringLiteral("%1,%2 to %3,%4 top %5")
                                                   .arg(grid->Row()).arg(grid->Col()).arg(grid->RowSel()).arg(grid->ColSel())
                                                   .arg(grid->TopRow()));
            QStringList widths;
            for (int c = 0; c < grid->Cols(); ++c)
                widths << QString::number(grid->ColWidth(c));
            add(g + QStringLiteral(" widths"), widths.join(QLatin1Char(' ')));
            for (int r = 0; r < grid->Rows(); ++r)
                add(g + QStringLiteral(" row ") + QString::number(r), GridRow(grid, r).join(QLatin1Char('|')));
        }
        for (const auto& [name, widget] : std::vector<std::pair<const char*, QWidget*>>{
                 {"gridTools", w->gridTools}, {"frameTools", w->frameTools}, {"imgHolder", w->imgHolder},
                 {"imgInsert", w->imgInsert}, {"gridHolderDetails", w->gridHolderDetails},
                 {"gridInsertDetails", w->gridInsertDetails}, {"lblToolDesc", w->lblToolDesc}, {"lblShape", w->lblShape}})
            add(QString::fromLatin1(name) + QStringLiteral(" hidden"), flag(widget->isHidden()));
        add("description", w->lblToolDesc->text());
        add("tool", VariantText(gToolsData->Holder()) + QLatin1Char(' ') + VariantText(gToolsData->Insert()) +
                        QLatin1Char(' ') + gToolsData->Anvil() + QLatin1Char(' ') + gToolsData->InsertStyle());
        add("pictures", QStringList{gHolderDrawingPath, gHolderPicturePath, gInsertDrawingPath, gInsertPicturePath}.join(
                            QLatin1Char('|')));
        add("passes", gCuttingData->TypeOfPass());
        for (const MsgBoxRecorder::Entry& m : messages.messages())
            add("message", m.prompt);
        return s;
    }

    // The states after each step of the run, on a wizard set up afresh.
    std::vector<QStringList> Play(const std::vector<RunStep>& steps, bool bindOnce)
    {
        TearDown();
        SetUp();
        wizard_->m_DeferSearchToolsGrid = bindOnce;
        std::vector<QStringList> states;
        for (const RunStep& step : steps) {
            MsgBoxRecorder messages;
            if (step.thread)
                Search(*step.thread);
            if (step.act)
                step.act(wizard_);
            states.push_back(State(messages));
        }
        return states;
    }

    void ExpectSameAsBindingAtEveryEvent(const std::vector<RunStep>& steps)
    {
        const std::vector<QStringList> reference = Play(steps, false);
        if (HasFatalFailure())
            return;
        const std::vector<QStringList> once = Play(steps, true);
        if (HasFatalFailure())
            return;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].what);
            ASSERT_EQ(once[i].size(), reference[i].size());
            for (qsizetype k = 0; k < reference[i].size(); ++k)
                EXPECT_EQ(once[i][k], reference[i][k]);
        }
    }
};

TEST_F(SearchFilterSetUp, SearchesShowWhatBindingAtEveryFilterEventShows)
{
    ExpectSameAsBindingAtEveryEvent({
        {"external M20", &kIsoM20External, {}},
        {"internal M20", &kIsoM20Internal, {}},
        {"no coolant, no partial profile, no QPX or Cobalo", &kIsoM1External, {}},
        {"coolant and dry holders, full profile only", &kIsoM33External, {}},
        {"coolant holders only", &kAcmeAllCoolant, {}},
        {"external M20 again", &kIsoM20External, {}},
    });
}

TEST_F(SearchFilterSetUp, FiltersLeftByTheUserAreSetUpAsBindingAtEveryEventDoes)
{
    // A search starts from the filters the user left: some of its set-up states have no row.
    ExpectSameAsBindingAtEveryEvent({
        {"internal M20", &kIsoM20Internal, {}},
        {"user picks Zelto, which this size has not", nullptr, [](frmKZWizard* w) { w->optZelto->setChecked(true); }},
        {"external M20, which has no Zelto", &kIsoM20External, {}},
        {"user picks Q9 and dry holders",
         nullptr, [](frmKZWizard* w) { w->OptQ9->setChecked(true); w->optWithoutCool->setChecked(true); }},
        {"coolant holders only, Q9 and dry left chosen", &kAcmeAllCoolant, {}},
        {"user picks partial profile on M20", &kIsoM20External,
         [](frmKZWizard* w) { w->optProfile[1]->setChecked(true); }},
        {"no partial profile on M33", &kIsoM33External, {}},
    });
}

TEST_F(SearchFilterSetUp, AnyRunOfFilterEventsEndsAsBindingAtEachEventDoes)
{
    SearchIsoM20();
    frmKZWizard* w = wizard_;
    // Runs of filters, some with no row: the grid keeps the last rows that were there.
    const std::vector<QStringList> runs = {
        {"QPX='1'"},
        {"QPX='77'"},
        {"QPX='1'", "QPX='77'"},
        {"QPX='77'", "Coolant='1'", "QPX='77'"},
        {"Coolant='1'", "Standard = '60'", "Coolant='0' and QPX='4'", "Coolant='1' and QPX='77'"},
    };
    for (const QStringList& run : runs) {
        SCOPED_TRACE(run.join(QStringLiteral(", ")).toStdString());
        std::vector<QStringList> states;
        for (bool bindOnce : {false, true}) {
            // From the whole result, with the tool shown, as the search leaves it.
            w->m_ToolFilter.clear();
            w->ApplyToolsFilter(w->m_ToolResults);
            MsgBoxRecorder messages;
            w->m_ToolSearchRunning = true;
            {
                std::optional<frmKZWizard::ToolsGridDeferral> deferral;
                if (bindOnce)
                    deferral.emplace(w);
                for (const QString& filter : run) {
                    w->m_ToolFilter = filter;
                    w->ApplyToolsFilter(w->m_ToolResults);
                    w->FormatToolsGrid(w->gridTools);
                }
            }
            w->m_ToolSearchRunning = false;
            states.push_back(State(messages));
        }
        ASSERT_EQ(states[1].size(), states[0].size());
        for (qsizetype k = 0; k < states[0].size(); ++k)
            EXPECT_EQ(states[1][k], states[0][k]);
    }
}
