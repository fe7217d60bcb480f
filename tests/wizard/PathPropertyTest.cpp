// The wizard's answers are a function of the final inputs alone: for a table of threads, many ways
// of arriving at the same inputs (unit switches, going back, another thread type or standard on the
// way, a restart, the report's Back, a hand-edited settings file, typing slips) must end with the
// same tree, the same passes and the same report as going straight through. Along every path, what
// a box shows is what is stored, in the unit its label says, and the frame shows the current step.
// And for every standard on every step, the display unit is only a display and the tooling unit
// changes only the tools.
#include "WizardFixture.h"

#include "catalogue/ToolLookups.h"
#include "core/modOptions.h"
#include "platform/Registry.h"
#include "report/modHTML.h"

#include <cmath>
#include <functional>

namespace {

struct ThreadCase {
    const char* name;
    int threadType;          // lstEI: 0 internal right hand, 2 external right hand
    const char* standard;
    const char* pitch;
    const char* designation;
    double lengthMm;         // typed length; 0 keeps the catalogue's. Whole hundredths of an inch,
    double extraDepthMm;     // so that inch and millimetre typing give the same value; 0: no extra depth
};

std::ostream& operator<<(std::ostream& os, const ThreadCase& c)
{
    return os << c.name;
}

const ThreadCase kThreads[] = {
    {"IsoExternal", 2, "ISO", "2.5", "M20x2.5", 25.4, 0.254},
    {"IsoInternal", 0, "ISO", "2.5", "M20x2.5", 25.4, 0},
    {"UnExternal", 2, "UN", "13", "1/2-13 UNC", 25.4, 0.254},
    {"UnInternal", 0, "UN", "13", "1/2-13 UNC", 25.4, 0},
    {"BspExternal", 2, "BSP", "14", "G 1/2", 25.4, 0.254},
    {"BspInternal", 0, "BSP", "14", "G 1/2", 25.4, 0},
    {"BsptExternal", 2, "BSPT", "14", "R 1/2", 0, 0.254},
    {"BsptInternal", 0, "BSPT", "14", "R 1/2", 0, 0},
    {"NptExternal", 2, "NPT", "14", "1/2-14 NPT", 0, 0.254},
    {"NptInternal", 0, "NPT", "14", "1/2-14 NPT", 0, 0},
    {"NptfExternal", 2, "NPTF", "14", "1/2-14 NPTF", 0, 0.254},
    {"NptfInternal", 0, "NPTF", "14", "1/2-14 NPTF", 0, 0},
    {"TrExternal", 2, "TR", "4", "Tr 20x4", 50.8, 0.254},
    {"TrInternal", 0, "TR", "4", "Tr 20x4", 25.4, 0},
    {"AcmeExternal", 2, "ACME", "5", "1-5 ACME", 50.8, 0.254},
    {"AcmeInternal", 0, "ACME", "5", "1-5 ACME", 50.8, 0},
    {"ApiExternal", 2, "API", "4", "NC50 (V-0.038R)", 0, 0.254},
    {"ApiInternal", 0, "API", "4", "NC50 (V-0.038R)", 0, 0},
};

// Everything the user gets out of a run: the tree, the passes grids, the report, and the boxes.
struct Outputs {
    QStringList tree;
    QStringList passes;
    QString report;
    QStringList inputs; // input boxes as shown (their form depends on the unit they were typed in)
    QStringList units;  // unit boxes
};

// What must hold after any action, whatever the path: a thread past its step is no thread of zero
// diameter, and on the passes step no pass lies below the axis or beyond the thread's root (by the
// extra depth and a typed total depth deeper than the profile, which the user asks for).
void ExpectPassesWithinTheThread(frmKZWizard* w)
{
    const int step = w->WizardStep();
    const QString standard = VariantText(gAppData->Standard());
    const bool tapered = IsTaperedStandard(standard);
    const bool userDefined = standard == QLatin1String("OtherC") || standard == QLatin1String("OtherP");
    const double h = WizardTest::Number(gThreadData->ProfileHeight());
    if (step >= 4 && step <= 8) {
        if (!userDefined) { // their profile is the typed tool's
            EXPECT_GT(h, 0.0) << "profile height of a complete thread";
        }
        if (tapered) {
            for (const QVariant& v : {gThreadData->MajorDiameterLarge(), gThreadData->MajorDiameterSmall(),
                                      gThreadData->MinorDiameterLarge(), gThreadData->MinorDiameterSmall()})
                EXPECT_GT(WizardTest::Number(v), 0.0) << "a diameter of a complete tapered thread";
        } else {
            EXPECT_GT(WizardTest::Number(gThreadData->NominalDiameter()), 0.0) << "major diameter of a complete thread";
            if (!userDefined) {
                EXPECT_GT(WizardTest::Number(gThreadData->EffectiveDiameter()), 0.0);
                EXPECT_GT(WizardTest::Number(gThreadData->MinorDiameter()), 0.0);
            }
        }
    }
    if (step != 8 || w->gridPasses->Rows() < 2 || w->IsPartialProfileInsert(VariantText(gToolsData->Insert())))
        return;
    const bool inch = gUnitIsInch == 1;
    const double toMm = inch ? 25.4 : 1.0;
    const double slack = inch ? 0.0013 : 0.0006;
    const double minor = WizardTest::Number(tapered ? gThreadData->MinorDiameterLarge() : gThreadData->MinorDiameter());
    const double major = std::max(WizardTest::Number(tapered ? gThreadData->MajorDiameterLarge() : gThreadData->NominalDiameter()),
                                  minor + 2 * h);
    const double extra = WizardTest::Number(gCuttingData->ExtraDepth());
    double beyond = extra;
    if (w->m_TotalDepthTyped)
        beyond += std::max(0.0, WizardTest::Number(VbTrim(w->txtTotalDepth->text())) * toMm - h - extra);
    for (int r = 1; r < w->gridPasses->Rows(); ++r) {
        bool ok = false;
        const double d = w->gridPasses->TextMatrix(r, 4).toDouble(&ok) * toMm;
        if (!ok)
            continue;
        EXPECT_GE(d, -slack) << "pass " << r << " below the axis";
        EXPECT_LE(d, major + 2 * beyond + 2 * slack) << "pass " << r << " beyond the root of " << major << " mm";
    }
}

// The tree's lines of the thread (those above the tools).
QStringList ThreadLines()
{
    QStringList texts = WizardTest::AllNodeTexts();
    const qsizetype tools = texts.indexOf(QStringLiteral("Tools"));
    return tools < 0 ? texts : texts.mid(0, tools);
}

int Decimals(const QString& text)
{
    const int sep = static_cast<int>(std::max(text.indexOf(QLatin1Char('.')), text.indexOf(QLatin1Char(','))));
    return sep < 0 ? 0 : static_cast<int>(text.size()) - sep - 1;
}

class PathProperty : public WizardTest, public ::testing::WithParamInterface<ThreadCase> {
public:
    PathProperty() { extendedMode_ = true; } // the total-depth box in sight, the user-defined standards listed

    void TearDown() override
    {
        SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyUnit, QStringLiteral("0"));
        SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyTooling, QStringLiteral("0"));
        WizardTest::TearDown();
    }

    const ThreadCase& c() const { return GetParam(); }

    // A length as the user types it in the display unit.
    static QString Typed(double mm)
    {
        const QString text = QString::number(gUnitIsInch == 1 ? mm / 25.4 : mm, 'g', 10);
        return GetDecimalSeparator() == QLatin1String(",") ? QString(text).replace(QLatin1Char('.'), QLatin1Char(',')) : text;
    }
    static double Read(const QString& text)
    {
        double v = 0;
        return TryCDbl(VbTrim(text), v) ? v : 0.0;
    }
    // A box's text (in the unit `inch` says) shows the stored millimetres to its own decimals.
    static void ExpectShows(const char* what, const QString& text, double storedMm, bool inch, double slack = 1e-9)
    {
        const double factor = inch ? 25.4 : 1.0;
        const double tolerance = 0.5 * std::pow(10.0, -Decimals(text)) * factor + slack;
        EXPECT_NEAR(Read(text) * factor, storedMm, tolerance) << what << " shows \"" << text.toStdString() << '"';
        const QString wrong = GetDecimalSeparator() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        EXPECT_FALSE(text.contains(wrong)) << what << " shows \"" << text.toStdString() << '"';
    }

    // ---- what must hold after every action of every path ----
    void Check()
    {
        SCOPED_TRACE(QStringLiteral("on step %1").arg(Step()).toStdString());
        const int step = Step();
        QString caption = QStringLiteral("KZWizard    -   Tab %1").arg(step);
        if (step != 0 && step != 9)
            caption += QStringLiteral(" of 7");
        EXPECT_EQ(wizard_->windowTitle(), caption);
        EXPECT_EQ(wizard_->lblStepName->text(), wizard_->m_StepNames.value(step));
        EXPECT_EQ(wizard_->cmdNext->text(), step == 8 ? gTextFinish : gTextNext);
        ExpectPassesWithinTheThread(wizard_);

        const bool inch = gUnitIsInch == 1;
        const QString unit = GetUnitText(GetUnitName());
        if (step == 3) {
            EXPECT_EQ(wizard_->txtNomDiaUnit->text(), unit);
            EXPECT_EQ(wizard_->txtThrLengthUnit->text(), unit);
            const QString standard = VariantText(gAppData->Standard());
            if (!IsTaperedStandard(standard)) {
                QComboBox* sizes = !wizard_->cmbNomDiam[1]->isHidden() ? wizard_->cmbNomDiam[1]
                                   : !wizard_->cmbNomDiam[0]->isHidden() ? wizard_->cmbNomDiam[0] : nullptr;
                const QString shown = sizes ? sizes->currentText() : wizard_->txtNomDiameter->text();
                if (VbTrim(shown).isEmpty()) {
                    EXPECT_EQ(Number(gAppData->NominalDiameter()), 0.0) << "no size shown";
                } else if (sizes && sizes->findText(shown) < 0) {
                    ExpectShows("the size box", shown, Number(gAppData->NominalDiameter()), inch);
                }
            }
            ExpectShows("the length box", wizard_->txtThreadLength->text(), Number(gAppData->threadLength()), inch);
            if (!wizard_->txtPitch->isHidden())
                ExpectShows("the free pitch box", wizard_->txtPitch->text(), Number(gAppData->pitch()),
                            wizard_->txtPitchUnit->text() == GetUnitText(gUnitInch));
            const QString starts = VbTrim(wizard_->txtNumStarts->text());
            if (gAppData->NumberStarts() > 0) {
                EXPECT_EQ(Read(starts), gAppData->NumberStarts());
            }
        }
        if (step == 8 && wizard_->gridPassesTotal->Rows() > 0) {
            const double extra = Number(gCuttingData->ExtraDepth());
            if (wizard_->chkExtraDepth->isChecked()) {
                EXPECT_FALSE(wizard_->txtExtraDepth->isHidden());
                ExpectShows("the extra depth box", wizard_->txtExtraDepth->text(), extra, inch);
            } else {
                EXPECT_EQ(extra, 0.0);
            }
            if (!wizard_->IsPartialProfileInsert(VariantText(gToolsData->Insert()))) {
                const double total = Read(wizard_->gridPassesTotal->TextMatrix(0, 1)) * (inch ? 25.4 : 1.0);
                EXPECT_NEAR(total, Number(gThreadData->ProfileHeight()) + extra, inch ? 0.0013 : 0.0006)
                    << "the passes cut the profile and the extra depth";
                // Shown with five decimals after its own rounding.
                if (!wizard_->txtTotalDepth->text().isEmpty())
                    ExpectShows("the total depth box", wizard_->txtTotalDepth->text(),
                                Number(gThreadData->ProfileHeight()) + extra, inch, 0.00002);
            }
        }
    }

    void NextChecked()
    {
        const int before = Step();
        Next();
        ASSERT_GT(Step(), before) << "Next refused on step " << before;
        Check();
    }
    void BackChecked()
    {
        Back();
        Check();
    }
    void ToStep(int step)
    {
        while (Step() < step)
            ASSERT_NO_FATAL_FAILURE(NextChecked());
    }

    // Steps 1 to 3 of the case; ends on step 3. `firstStandard` is picked on step 2 before the case's.
    void DefineThread(const char* firstStandard = nullptr)
    {
        wizard_->lstEI->setCurrentRow(c().threadType);
        Check();
        ASSERT_NO_FATAL_FAILURE(NextChecked());
        if (firstStandard) {
            PickStandard(QString::fromLatin1(firstStandard));
            Check();
        }
        PickStandard(QString::fromLatin1(c().standard));
        Check();
        ASSERT_NO_FATAL_FAILURE(NextChecked());
        ASSERT_NO_FATAL_FAILURE(EnterThreadParameters());
    }
    void EnterThreadParameters()
    {
        ASSERT_EQ(Step(), 3);
        PickCombo(wizard_->cmbPitch, QString::fromLatin1(c().pitch));
        Check();
        QComboBox* sizes = wizard_->cmbNomDiam[1]->isHidden() ? wizard_->cmbNomDiam[0] : wizard_->cmbNomDiam[1];
        ASSERT_NO_FATAL_FAILURE(PickCombo(sizes, QString::fromLatin1(c().designation)));
        Check();
        if (c().lengthMm != 0) {
            ClearAndType(wizard_->txtThreadLength, Typed(c().lengthMm));
            Check();
        }
    }
    void PassesInputs()
    {
        ASSERT_EQ(Step(), 8);
        if (c().extraDepthMm != 0) {
            wizard_->chkExtraDepth->setChecked(true);
            ClearAndType(wizard_->txtExtraDepth, Typed(c().extraDepthMm));
            Check();
        }
    }
    // From the thread parameters on to step 8 and its inputs.
    void OnToTheEnd()
    {
        ASSERT_NO_FATAL_FAILURE(ToStep(8));
        ASSERT_NO_FATAL_FAILURE(PassesInputs());
    }
    // From step 1 with the type already chosen: steps 2 and 3 again (the standard stays chosen).
    void ForwardAgain()
    {
        ASSERT_NO_FATAL_FAILURE(NextChecked());
        ASSERT_NO_FATAL_FAILURE(NextChecked());
        ASSERT_NO_FATAL_FAILURE(EnterThreadParameters());
        ASSERT_NO_FATAL_FAILURE(OnToTheEnd());
    }
    void BackToStepOne()
    {
        while (Step() > 1)
            BackChecked();
    }
    void ChooseType(int row)
    {
        wizard_->lstEI->setCurrentRow(row);
        Check();
    }
    void Straight()
    {
        ASSERT_NO_FATAL_FAILURE(DefineThread());
        ASSERT_NO_FATAL_FAILURE(OnToTheEnd());
    }
    void SwitchUnit(int inch)
    {
        SwitchDisplayUnit(inch);
        Check();
    }
    void SwitchTooling(int inch)
    {
        SwitchToolingUnit(inch);
        Check();
    }

    // The report of the run, read by Finish, which the report's Back answers.
    QString Finish()
    {
        QString html;
        WizardHooks().ShowReport = [&](const FlexGrid*) {
            html = SummaryReportHtml(KZWizard()->gridPasses);
            return -1;
        };
        Next();
        WizardHooks().ShowReport = nullptr;
        EXPECT_EQ(Step(), 8);
        Check();
        return html;
    }

    Outputs Collect()
    {
        Outputs out;
        out.tree = AllNodeTexts();
        for (FlexGrid* grid : {wizard_->gridPasses, wizard_->gridPassesTotal})
            for (int r = 0; r < grid->Rows(); ++r)
                for (int col = 0; col < grid->Cols(); ++col)
                    out.passes << grid->TextMatrix(r, col);
        for (QLineEdit* box : {wizard_->txtNomDiameter, wizard_->txtThreadLength, wizard_->txtNumStarts,
                               wizard_->txtNumPasses, wizard_->txtExtraDepth, wizard_->txtTotalDepth})
            out.inputs << box->text();
        for (QLineEdit* box : {wizard_->txtNomDiaUnit, wizard_->txtThrLengthUnit, wizard_->txtPitchUnit,
                               wizard_->txtExtraDepthUnit})
            out.units << box->text();
        out.report = Finish();
        return out;
    }

    // Back to a fresh wizard on step 1, as the fixture starts.
    void Fresh()
    {
        WizardHooks().ShowReport = [](const FlexGrid*) { return 0; };
        if (Step() == 8)
            Next(); // the report's Restart
        WizardHooks().ShowReport = nullptr;
        while (Step() > 1)
            Back();
        wizard_->ResetData();
        ResetWizardControls();
        SetDecimalSeparatorForTesting(QStringLiteral("."));
        if (gUnitIsInch != 0)
            SwitchDisplayUnit(0);
        if (gToolingIsInch != 0)
            SwitchToolingUnit(0);
        ASSERT_EQ(Step(), 1);
    }

    static void ExpectSameList(const char* what, const QStringList& got, const QStringList& straight)
    {
        EXPECT_EQ(got.size(), straight.size()) << what;
        for (qsizetype i = 0; i < std::min(got.size(), straight.size()); ++i)
            if (got[i] != straight[i]) {
                ADD_FAILURE() << what << " [" << i << "]: \"" << got[i].toStdString() << "\", straight through \""
                              << straight[i].toStdString() << '"';
                return;
            }
    }
    static void ExpectSame(const Outputs& got, const Outputs& straight, bool sameTyping)
    {
        ExpectSameList("tree", got.tree, straight.tree);
        ExpectSameList("passes", got.passes, straight.passes);
        ExpectSameList("unit boxes", got.units, straight.units);
        if (sameTyping)
            ExpectSameList("input boxes", got.inputs, straight.inputs);
        EXPECT_FALSE(got.report.isEmpty());
        if (got.report != straight.report) {
            qsizetype at = 0;
            while (at < std::min(got.report.size(), straight.report.size()) && got.report[at] == straight.report[at])
                ++at;
            ADD_FAILURE() << "report differs at " << at << ": \"" << got.report.mid(at - 80, 200).toStdString()
                          << "\", straight through \"" << straight.report.mid(at - 80, 200).toStdString() << '"';
        }
    }
};

struct Path {
    const char* name;
    bool sameTyping; // the inputs were typed in the same unit as straight through
    std::function<void(PathProperty&)> drive;
};

const std::vector<Path>& Paths()
{
    static const std::vector<Path> paths = {
        {"mm -> inch -> mm on step 3", true,
         [](PathProperty& t) {
             ASSERT_NO_FATAL_FAILURE(t.DefineThread());
             t.SwitchUnit(1);
             t.SwitchUnit(0);
             ASSERT_NO_FATAL_FAILURE(t.OnToTheEnd());
         }},
        {"mm -> inch -> mm on step 8", true,
         [](PathProperty& t) {
             ASSERT_NO_FATAL_FAILURE(t.Straight());
             t.SwitchUnit(1);
             t.SwitchUnit(0);
         }},
        {"tooling unit switched on steps 5 to 8", true,
         [](PathProperty& t) {
             ASSERT_NO_FATAL_FAILURE(t.DefineThread());
             for (int step = 5; step <= 8; ++step) {
                 ASSERT_NO_FATAL_FAILURE(t.ToStep(step));
                 t.SwitchTooling(1);
                 EXPECT_EQ(t.Step(), 5);
                 t.SwitchTooling(0);
             }
             ASSERT_NO_FATAL_FAILURE(t.OnToTheEnd());
         }},
        {"inch from the start, another standard first, mm on step 8", false,
         [](PathProperty& t) {
             t.SwitchUnit(1);
             const bool npt = QString::fromLatin1(t.c().standard).startsWith(QStringLiteral("NPT"));
             ASSERT_NO_FATAL_FAILURE(t.DefineThread(npt ? "BSPT" : "NPT"));
             ASSERT_NO_FATAL_FAILURE(t.OnToTheEnd());
             t.SwitchUnit(0);
         }},
        {"back to step 1 and forward again", true,
         [](PathProperty& t) {
             ASSERT_NO_FATAL_FAILURE(t.DefineThread());
             ASSERT_NO_FATAL_FAILURE(t.ToStep(6));
             t.BackToStepOne();
             ASSERT_NO_FATAL_FAILURE(t.ForwardAgain());
         }},
        {"thread type changed and back", true,
         [](PathProperty& t) {
             ASSERT_NO_FATAL_FAILURE(t.DefineThread());
             t.BackChecked();
             t.BackChecked();
             t.ChooseType(t.c().threadType == 2 ? 0 : 2);
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             t.Next(); // whatever the other type left behind is no complete thread
             t.Check();
             t.BackToStepOne();
             t.ChooseType(t.c().threadType);
             ASSERT_NO_FATAL_FAILURE(t.ForwardAgain());
         }},
        {"an earlier job, restart, redo", true,
         [](PathProperty& t) {
             // M20x1.5 external with an extra depth ticked and unticked again.
             t.wizard_->lstEI->setCurrentRow(2);
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             t.PickStandard(QStringLiteral("ISO"));
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             PathProperty::PickCombo(t.wizard_->cmbPitch, QStringLiteral("1.5"));
             PathProperty::PickCombo(t.wizard_->cmbNomDiam[0], QStringLiteral("M20x1.5"));
             PathProperty::ClearAndType(t.wizard_->txtThreadLength, QStringLiteral("30"));
             ASSERT_NO_FATAL_FAILURE(t.ToStep(8));
             t.wizard_->chkExtraDepth->setChecked(true);
             PathProperty::ClearAndType(t.wizard_->txtExtraDepth, QStringLiteral("0.3"));
             t.wizard_->chkExtraDepth->setChecked(false);
             t.Check();
             WizardHooks().ShowReport = [](const FlexGrid*) { return 0; };
             t.Next();
             WizardHooks().ShowReport = nullptr;
             ASSERT_EQ(t.Step(), 1);
             t.Check();
             ASSERT_NO_FATAL_FAILURE(t.Straight());
         }},
        {"report, Back, Finish", true,
         [](PathProperty& t) {
             ASSERT_NO_FATAL_FAILURE(t.Straight());
             t.Finish();
         }},
        {"a user-defined standard on the way", true,
         [](PathProperty& t) {
             t.wizard_->lstEI->setCurrentRow(t.c().threadType);
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             t.PickStandard(QStringLiteral("ISO"));
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             PathProperty::PickCombo(t.wizard_->cmbPitch, QStringLiteral("0.7"));
             t.BackChecked();
             t.PickStandard(QStringLiteral("OtherC"));
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             // A free pitch typed in a "," locale, emptied, typed in inches.
             SetDecimalSeparatorForTesting(QStringLiteral(","));
             PathProperty::ClearAndType(t.wizard_->txtPitch, QStringLiteral("2.5"));
             t.Check();
             SetDecimalSeparatorForTesting(QStringLiteral("."));
             PathProperty::ClearAndType(t.wizard_->txtPitch, QString());
             t.Check();
             PathProperty::ClearAndType(t.wizard_->txtPitch, QStringLiteral("4"));
             t.SwitchUnit(1);
             PathProperty::ClearAndType(t.wizard_->txtPitch, QStringLiteral("0.1"));
             t.Check();
             t.SwitchUnit(0);
             t.BackChecked();
             t.PickStandard(QString::fromLatin1(t.c().standard));
             ASSERT_NO_FATAL_FAILURE(t.NextChecked());
             ASSERT_NO_FATAL_FAILURE(t.EnterThreadParameters());
             ASSERT_NO_FATAL_FAILURE(t.OnToTheEnd());
         }},
        {"settings file with Unit and Tolling 2", true,
         [](PathProperty& t) {
             SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyUnit, QStringLiteral("2"));
             SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyTooling, QStringLiteral("2"));
             LoadOptions();
             gPrevUnitIsInch = gPrevToolingIsInch = 0;
             t.wizard_->SetUnits();
             ASSERT_NO_FATAL_FAILURE(t.Straight());
         }},
        {"typing slips corrected", true,
         [](PathProperty& t) {
             ASSERT_NO_FATAL_FAILURE(t.DefineThread());
             PathProperty::ClearAndType(t.wizard_->txtNumStarts, QStringLiteral("2.7"));
             t.Check();
             EXPECT_EQ(t.wizard_->txtNumStarts->text(), QStringLiteral("2.7")) << "the starts box shows what was typed";
             t.Next();
             EXPECT_EQ(t.Step(), 3) << "2.7 starts are no thread";
             while (t.Step() > 3)
                 t.Back();
             PathProperty::ClearAndType(t.wizard_->txtNumStarts, QStringLiteral("1"));
             t.Check();
             ASSERT_NO_FATAL_FAILURE(t.OnToTheEnd());
         }},
    };
    return paths;
}

TEST_P(PathProperty, EveryPathEndsWithTheAnswersOfTheStraightRun)
{
    ASSERT_NO_FATAL_FAILURE(Straight());
    const Outputs straight = Collect();
    ASSERT_FALSE(straight.passes.isEmpty());
    for (const Path& path : Paths()) {
        SCOPED_TRACE(path.name);
        ASSERT_NO_FATAL_FAILURE(Fresh());
        ASSERT_NO_FATAL_FAILURE(path.drive(*this));
        if (HasFatalFailure())
            return;
        ExpectSame(Collect(), straight, path.sameTyping);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, PathProperty, ::testing::ValuesIn(kThreads),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

// ---- every standard on every step: the display unit is only a display ----

const char* const kEveryStandard[] = {"ISO",    "UN",    "BSW",  "BSP", "BSPT", "NPT",  "NPTF", "PG",     "NPS",    "RD",
                                      "RD20400", "SAGE", "BBUT", "ABUT", "UNJ", "MJ",   "TR",   "ACME",   "STACME", "API",
                                      "APIRD",  "BUT",   "OTTM", "VAM",  "ELC", "H90",  "OtherC", "OtherP"};

// What a run holds: the stored values (millimetres, metres per minute) and what is shown.
struct Held {
    std::vector<double> thread;  // sizes, pitch, length, starts and the computed diameters
    std::vector<double> cutting; // speed, RPM, extra depth, passes and their depths in mm
    QStringList texts;           // grade, machining time
    QStringList shown;           // tree, boxes and grids as shown
};

class DisplayOnly : public WizardTest, public ::testing::WithParamInterface<const char*> {
public:
    DisplayOnly() { extendedMode_ = true; }
    MsgBoxRecorder messages_;

    static double Read(const QString& text)
    {
        double v = 0;
        return TryCDbl(VbTrim(text), v) ? v : std::nan("");
    }

    // An external (odd places in the list: internal) right-hand thread of the standard's first
    // pitch and size, to step 3.
    void DefineThread()
    {
        const QString standard = QString::fromLatin1(GetParam());
        const int index = int(std::find_if(std::begin(kEveryStandard), std::end(kEveryStandard),
                                           [&](const char* s) { return standard == QLatin1String(s); })
                              - std::begin(kEveryStandard));
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(index % 2 ? 0 : 2, standard));
        // Middle pitch and size of the lists: sizes the catalogue has tools for.
        if (!wizard_->txtPitch->isHidden()) {
            ClearAndType(wizard_->txtPitch, QStringLiteral("2"));
        } else {
            ASSERT_GT(wizard_->cmbPitch->count(), 0);
            wizard_->cmbPitch->setCurrentIndex(wizard_->cmbPitch->count() / 2);
        }
        if (!wizard_->cmbNomDiam[1]->isHidden()) {
            ASSERT_GT(wizard_->cmbNomDiam[1]->count(), 0);
            wizard_->cmbNomDiam[1]->setCurrentIndex(wizard_->cmbNomDiam[1]->count() / 2);
        } else if (!wizard_->cmbNomDiam[0]->isHidden()) {
            ASSERT_GT(wizard_->cmbNomDiam[0]->count(), 0);
            wizard_->cmbNomDiam[0]->setCurrentIndex(wizard_->cmbNomDiam[0]->count() / 2);
        } else {
            ClearAndType(wizard_->txtNomDiameter, QStringLiteral("50.8"));
        }
        if (Number(gAppData->threadLength()) == 0)
            ClearAndType(wizard_->txtThreadLength, QStringLiteral("25.4"));
    }

    static bool Tapered() { return IsTaperedStandard(VariantText(gAppData->Standard())); }
    static double SpeedDiameter()
    {
        if (Tapered())
            return (Number(gThreadData->MajorDiameterLarge()) + Number(gThreadData->MajorDiameterSmall())) / 2;
        return Number(gAppData->NominalDiameter());
    }

    Held Hold() const
    {
        Held h;
        for (const QVariant& v : {gAppData->NominalDiameter(), gAppData->pitch(), gAppData->threadLength()})
            h.thread.push_back(Number(v));
        h.thread.push_back(gAppData->NumberStarts());
        for (const QVariant& v : {gThreadData->NominalDiameter(), gThreadData->EffectiveDiameter(), gThreadData->MinorDiameter(),
                                  gThreadData->ProfileHeight(), QVariant(gThreadData->HelixAngle()),
                                  gThreadData->MajorDiameterLarge(), gThreadData->MajorDiameterSmall(),
                                  gThreadData->MinorDiameterLarge(), gThreadData->MinorDiameterSmall()})
            h.thread.push_back(Number(v));
        h.cutting = {Number(gCuttingData->CuttingSpeed()), Number(gCuttingData->RPM()), Number(gCuttingData->ExtraDepth()),
                     Number(gCuttingData->NumberPasses())};
        // The passes as their grids show them, in millimetres (the grids are built again in the
        // new unit on their own step only; they say their unit).
        const bool inchGrid = wizard_->gridPassesTotal->Rows() > 0 && wizard_->gridPassesTotal->Cols() > 2
                              && wizard_->gridPassesTotal->TextMatrix(0, 2) == GetLangText(1186);
        const double toMm = inchGrid ? 25.4 : 1.0;
        for (int r = 1; r < wizard_->gridPasses->Rows(); ++r)
            for (int c = 1; c < wizard_->gridPasses->Cols(); ++c)
                h.cutting.push_back(Read(wizard_->gridPasses->TextMatrix(r, c)) * toMm);
        if (wizard_->gridPassesTotal->Rows() > 0)
            h.cutting.push_back(Read(wizard_->gridPassesTotal->TextMatrix(0, 1)) * toMm);
        h.texts = QStringList{NodeText(QStringLiteral("Carbide")), NodeText(QStringLiteral("MachTime"))};
        h.shown = AllNodeTexts();
        for (QLineEdit* box : {wizard_->txtNomDiameter, wizard_->txtThreadLength, wizard_->txtPitch, wizard_->txtNumStarts,
                               wizard_->txtSpeed, wizard_->txtRPM, wizard_->txtNumPasses, wizard_->txtExtraDepth,
                               wizard_->txtTotalDepth, wizard_->cmbNomDiam[0]->lineEdit()})
            h.shown << box->text();
        for (FlexGrid* grid : {wizard_->gridCalculatedFields, wizard_->gridCarbides, wizard_->gridPasses, wizard_->gridPassesTotal})
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    h.shown << grid->TextMatrix(r, c);
        return h;
    }

    static void ExpectSameNumbers(const char* what, const std::vector<double>& got, const std::vector<double>& held,
                                  size_t exactUpTo, double slack)
    {
        ASSERT_EQ(got.size(), held.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            if (std::isnan(got[i]) && std::isnan(held[i]))
                continue;
            if (i < exactUpTo)
                EXPECT_DOUBLE_EQ(got[i], held[i]) << what << " [" << i << "]";
            else
                EXPECT_NEAR(got[i], held[i], slack) << what << " [" << i << "]";
        }
    }
    // The same stored values; the passes as the grid shows them to the rounding of its unit.
    static void ExpectSameValues(const Held& got, const Held& held)
    {
        ExpectSameNumbers("thread", got.thread, held.thread, got.thread.size(), 0);
        ExpectSameNumbers("cutting", got.cutting, held.cutting, 4, 0.003);
        EXPECT_EQ(got.texts, held.texts);
    }

    // The RPM of the chosen grade: its catalogue minimum speed (whole m/min) on the speed
    // diameter, a whole number, and the speed stored back from it.
    void ExpectRpmOfTheGrade()
    {
        const QString grade = NodeValue(QStringLiteral("Carbide"));
        if (grade.isEmpty() || grade == gTextUndefined)
            return;
        RecordsetPtr rs;
        ExecuteStoredQuery(QStringLiteral("GetCuttingSpeeds"), rs,
                           {{QStringLiteral("isMicro"), ado::adInteger, GetInsertKind(VariantText(gToolsData->Insert()))},
                            {QStringLiteral("MatID"), ado::adInteger, ReadMaterialID(VbTrim(VariantText(gCuttingData->Material())))},
                            {QStringLiteral("toolUnit"), ado::adBSTR, gToolingIsInch == 1 ? gUnitInch : gUnitMetric}});
        double v = -1;
        for (rs->MoveFirst(); rs && !rs->EOF_(); rs->MoveNext())
            if (VbTrim(rs->Fields(0).toString()).toUpper() == grade.toUpper())
                v = std::floor(rs->Fields(1).toDouble() + 0.5);
        ASSERT_GE(v, 0) << "grade " << grade.toStdString() << " not in the catalogue";
        const double D = SpeedDiameter();
        const double rpm = D > 0 ? std::floor(v * 1000 / (3.14159265358979 * D) + 0.5) : 0;
        EXPECT_NEAR(Number(gCuttingData->RPM()), rpm, 1e-6 * std::max(1.0, rpm)) << v << " m/min on " << D << " mm";
        if (rpm > 0) {
            EXPECT_NEAR(Number(gCuttingData->CuttingSpeed()), 3.14159265358979 * D * rpm / 1000, 1e-9 * v);
        }
    }

    // Both switches on the step the wizard stands on.
    void SwitchesOnThisStep(bool forward)
    {
        const int step = Step();
        SCOPED_TRACE(QStringLiteral("step %1").arg(step).toStdString());
        ExpectRpmOfTheGrade();
        const Held held = Hold();
        const QStringList unitBoxes{wizard_->txtNomDiaUnit->text(), wizard_->txtThrLengthUnit->text()};

        SwitchDisplayUnit(1);
        EXPECT_EQ(Step(), step);
        ExpectSameValues(Hold(), held);
        ExpectRpmOfTheGrade();
        SwitchDisplayUnit(0);
        const Held back = Hold();
        ExpectSameValues(back, held);
        EXPECT_EQ(back.shown, held.shown);

        // Another tool range: the thread stays, the tools are searched again on step 5.
        SwitchToolingUnit(1);
        EXPECT_EQ(Step(), std::min(step, 5));
        ExpectSameNumbers("thread", Hold().thread, held.thread, held.thread.size(), 0);
        SwitchToolingUnit(0);
        ExpectSameNumbers("thread", Hold().thread, held.thread, held.thread.size(), 0);
        if (forward && step > 5 && step < 8) {
            // Forward again with the metric tools: the same grade, speed and RPM as before.
            ASSERT_NO_FATAL_FAILURE(NextTo(step));
            ExpectSameValues(Hold(), held);
        }
        ASSERT_NO_FATAL_FAILURE(NextTo(step));
    }
};

TEST_P(DisplayOnly, UnitSwitchesChangeNoStoredValueOnAnyStep)
{
    ASSERT_NO_FATAL_FAILURE(DefineThread());
    for (int step = 3; step <= 8; ++step) {
        if (step == 6) {
            // Past the tools only with a tool: the user-defined standards need tools typed in, and
            // a few sizes have none in the catalogue. Their walk covers the steps up to 5.
            Next();
            if (Step() == 5)
                break;
        }
        ASSERT_NO_FATAL_FAILURE(NextTo(step));
        if (step == 4)
            continue; // passed through by Next
        if (step == 8 && !wizard_->chkExtraDepth->isHidden() && wizard_->chkExtraDepth->isEnabled()) {
            wizard_->chkExtraDepth->setChecked(true);
            ClearAndType(wizard_->txtExtraDepth, QStringLiteral("0.254"));
        }
        ASSERT_NO_FATAL_FAILURE(SwitchesOnThisStep(true));
    }
    while (Step() > 1) {
        Back();
        if (Step() != 4) {
            ASSERT_NO_FATAL_FAILURE(SwitchesOnThisStep(false));
        }
    }
    // What the program wrote into the boxes itself was never refused.
    for (const auto& message : messages_.messages())
        EXPECT_FALSE(message.prompt.contains(QStringLiteral(" <= "))) << message.prompt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Standards, DisplayOnly, ::testing::ValuesIn(kEveryStandard),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Depths typed for one thread, then another thread by going back to step 3: after every action the
// passes stay within the thread in use, and the tree ends as a fresh wizard given the last inputs
// straight away shows it.
TEST_P(DisplayOnly, DepthsAndTreeFollowTheLastThread)
{
    auto action = [this](const char* what) {
        SCOPED_TRACE(QStringLiteral("%1 on step %2").arg(QString::fromLatin1(what)).arg(Step()).toStdString());
        ExpectPassesWithinTheThread(wizard_);
    };
    // A length pasted in the display unit (key by key, its first digits could be refused).
    auto paste = [](QLineEdit* box, double mm) {
        box->selectAll();
        box->insert(QString::number(gUnitIsInch == 1 ? mm / 25.4 : mm, 'f', gUnitIsInch == 1 ? 4 : 3));
    };
    auto forward = [&] {
        while (Step() < 8) {
            const int before = Step();
            Next();
            action("Next");
            if (Step() == before)
                return false;
        }
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(DefineThread());
    action("thread defined");
    for (int round = 0; round < 2; ++round) {
        if (forward()) {
            // Deep extra and total depths, in range for this thread.
            const bool internal = gAppData->ei() == QStringLiteral("I");
            const bool tapered = Tapered();
            const double start = Number(internal ? (tapered ? gThreadData->MinorDiameterSmall() : gThreadData->MinorDiameter())
                                                 : (tapered ? gThreadData->MajorDiameterSmall() : gThreadData->NominalDiameter()));
            if (!wizard_->chkExtraDepth->isHidden() && wizard_->chkExtraDepth->isEnabled()) {
                wizard_->chkExtraDepth->setChecked(true);
                paste(wizard_->txtExtraDepth, 0.4 * start);
                action("extra depth");
            }
            paste(wizard_->txtTotalDepth, 0.4 * start + Number(gCuttingData->ExtraDepth()));
            action("total depth");
            SwitchDisplayUnit(round == 0 ? 1 : 0);
            action("unit switch");
        }
        while (Step() > 3) {
            Back();
            action("Back");
        }
        // Another, smaller thread of the same standard.
        if (!wizard_->txtPitch->isHidden()) {
            paste(wizard_->txtPitch, 1.5);
        } else {
            ASSERT_GT(wizard_->cmbPitch->count(), 0);
            wizard_->cmbPitch->setCurrentIndex(round == 0 ? 0 : wizard_->cmbPitch->count() - 1);
        }
        action("pitch");
        if (!wizard_->cmbNomDiam[1]->isHidden())
            wizard_->cmbNomDiam[1]->setCurrentIndex(0);
        else if (!wizard_->cmbNomDiam[0]->isHidden() && wizard_->cmbNomDiam[0]->count() > 0)
            wizard_->cmbNomDiam[0]->setCurrentIndex(0);
        else
            paste(wizard_->txtNomDiameter, round == 0 ? 30.0 : 60.0);
        action("size");
        paste(wizard_->txtThreadLength, 30);
        action("length");
    }
    forward();
    const int endStep = Step();

    // The same final inputs, straight away in a fresh wizard, in millimetres.
    const int type = wizard_->lstEI->currentRow();
    const QString standard = VariantText(gAppData->Standard());
    const QString pitch = !wizard_->txtPitch->isHidden() ? QString() : wizard_->cmbPitch->currentText();
    const int sizeBox = !wizard_->cmbNomDiam[1]->isHidden() ? 1 : !wizard_->cmbNomDiam[0]->isHidden() ? 0 : -1;
    const QString size = sizeBox >= 0 ? wizard_->cmbNomDiam[sizeBox]->currentText() : QString();
    const double diameter = Number(gAppData->NominalDiameter());
    const double freePitch = Number(gAppData->pitch());
    SwitchDisplayUnit(0);
    const QStringList lines = ThreadLines();

    while (Step() > 1)
        Back();
    wizard_->ResetData();
    ResetWizardControls();
    EnsureMaterial();
    ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(type, QString::fromLatin1(GetParam())));
    ASSERT_EQ(VariantText(gAppData->Standard()), standard);
    if (pitch.isEmpty())
        paste(wizard_->txtPitch, freePitch);
    else
        ASSERT_NO_FATAL_FAILURE(PickCombo(wizard_->cmbPitch, pitch));
    if (sizeBox >= 0)
        ASSERT_NO_FATAL_FAILURE(PickCombo(wizard_->cmbNomDiam[sizeBox], size));
    else
        paste(wizard_->txtNomDiameter, diameter);
    paste(wizard_->txtThreadLength, 30);
    while (Step() < endStep) {
        const int before = Step();
        Next();
        ASSERT_GT(Step(), before);
    }
    EXPECT_EQ(ThreadLines(), lines) << "IPF, ends and diameters as a fresh wizard gives them";
}

// The table above holds every standard the wizard lists.
TEST_F(WizardTest, DisplayOnlyCoversEveryListedStandard)
{
    gExtendedMode = true;
    wizard_->FillStandardsList();
    QStringList listed;
    for (int i = 0; i < wizard_->lstStandard->count(); ++i)
        listed << ReadStandardDesignation(wizard_->lstStandard->item(i)->data(Qt::UserRole).toInt());
    QStringList covered;
    for (const char* s : kEveryStandard)
        covered << QString::fromLatin1(s);
    EXPECT_EQ(listed, covered);
}

} // namespace
