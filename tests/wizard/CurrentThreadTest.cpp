// What the wizard shows and computes follows the thread the user has now, not one defined earlier
// in the same run: each case below once left a value of an earlier thread in use.
#include "WizardFixture.h"

#include <QApplication>

namespace {

class CurrentThread : public WizardTest {
public:
    // Every diameter of the passes grid, in millimetres.
    std::vector<double> PassDiameters() const
    {
        std::vector<double> out;
        for (int r = 1; r < wizard_->gridPasses->Rows(); ++r)
            out.push_back(Number(wizard_->gridPasses->TextMatrix(r, 4)));
        return out;
    }
    void TypeSize(const QString& text)
    {
        QLineEdit* box = !wizard_->cmbNomDiam[0]->isHidden() ? wizard_->cmbNomDiam[0]->lineEdit() : wizard_->txtNomDiameter;
        ClearAndType(box, text);
    }
    void EmptySize() { TypeSize(QString()); }
};

} // namespace

// An extra depth or a typed total depth chosen for a large thread is no depth of a small one
// defined afterwards: the new thread's passes stay between the axis and its own diameters.
TEST_F(CurrentThread, DepthsOfAnEarlierThreadAreNotCutIntoTheNext)
{
    for (const bool total : {false, true}) {
        SCOPED_TRACE(total ? "typed total depth" : "extra depth");
        gExtendedMode = total;
        while (Step() > 1)
            Back();
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(0, QStringLiteral("ISO")));
        PickCombo(wizard_->cmbPitch, QStringLiteral("6"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M130x6"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
        ASSERT_NO_FATAL_FAILURE(NextTo(8));
        if (total) {
            ClearAndType(wizard_->txtTotalDepth, QStringLiteral("20"));
        } else {
            wizard_->chkExtraDepth->setChecked(true);
            ClearAndType(wizard_->txtExtraDepth, QStringLiteral("12.7"));
            ASSERT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 12.7);
        }

        while (Step() > 3)
            Back();
        PickCombo(wizard_->cmbPitch, QStringLiteral("1.75"));
        TypeSize(QStringLiteral("19.05"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
        ASSERT_NO_FATAL_FAILURE(NextTo(8));

        EXPECT_EQ(Number(gCuttingData->ExtraDepth()), 0.0);
        EXPECT_EQ(Number(wizard_->txtExtraDepth->text()), 0.0);
        // The nut's root: its minor diameter and two profile heights.
        const double major = Number(gThreadData->MinorDiameter()) + 2 * Number(gThreadData->ProfileHeight());
        ASSERT_GT(major, 19.05);
        const std::vector<double> diameters = PassDiameters();
        ASSERT_FALSE(diameters.empty());
        for (double d : diameters) {
            EXPECT_GE(d, 0.0);
            EXPECT_LE(d, major + 0.001);
        }
        EXPECT_NEAR(diameters.back(), major, 0.0011) << "the last pass cuts the profile of this thread";
    }
}

// A size typed for a tapered standard does not lock the sizes of a parallel one chosen after it.
TEST_F(CurrentThread, SizeTypedForATaperedStandardLeavesTheNextStandardFree)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(2, QStringLiteral("VAM")));
    TypeSize(QStringLiteral("100"));
    Back();
    PickStandard(QStringLiteral("ISO"));
    Next();
    ASSERT_EQ(Step(), 3);
    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
    EXPECT_EQ(NodeValue(QStringLiteral("NomDiameter")).section(QLatin1Char(' '), 0, 0), QStringLiteral("20.000"));
    EXPECT_EQ(Number(gAppData->NominalDiameter()), 20.0);
    // A typed size too.
    TypeSize(QStringLiteral("24"));
    EXPECT_EQ(Number(gAppData->NominalDiameter()), 24.0);
    Next();
    EXPECT_EQ(Step(), 5);
}

// A tapered thread without a size is no thread: step 3 keeps it, as it keeps a parallel one.
TEST_F(CurrentThread, TaperedThreadWithoutASizeIsNotComplete)
{
    for (const char* standard : {"VAM", "H90"}) {
        SCOPED_TRACE(standard);
        while (Step() > 1)
            Back();
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(2, QString::fromLatin1(standard)));
        ASSERT_GT(wizard_->cmbPitch->count(), 0);
        wizard_->cmbPitch->setCurrentIndex(0);
        EmptySize();
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("50"));
        EXPECT_FALSE(wizard_->IsThreadDataComplete());
        Next();
        EXPECT_EQ(Step(), 3);
    }
}

// The IPF of a tapered standard is its own, whatever pitch the standard before had.
TEST_F(CurrentThread, IpfDoesNotDependOnTheStandardBefore)
{
    const struct {
        const char* standard;
        const char* pitch;
        const char* ipf;
    } cases[] = {{"H90", "3", "2"}, {"VAM", "5", "0.75"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        for (const char* before : {"", "ISO", "H90", "VAM"}) {
            SCOPED_TRACE(before);
            while (Step() > 1)
                Back();
            ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(0, QString::fromLatin1(*before ? before : c.standard)));
            if (*before) {
                wizard_->cmbPitch->setCurrentIndex(wizard_->cmbPitch->count() - 1);
                Back();
                PickStandard(QString::fromLatin1(c.standard));
                Next();
            }
            PickCombo(wizard_->cmbPitch, QString::fromLatin1(c.pitch));
            EXPECT_EQ(wizard_->txtIPF->text(), QString::fromLatin1(c.ipf));
            EXPECT_EQ(NodeValue(QStringLiteral("IPF")), QString::fromLatin1(c.ipf));
        }
    }
}

// Typing an RPM updates the speed box also after a unit switch made while the RPM box had the focus.
TEST_F(CurrentThread, RpmTypedAfterAUnitSwitchUpdatesTheSpeed)
{
    wizard_->show();
    QApplication::setActiveWindow(wizard_);
    ASSERT_NO_FATAL_FAILURE(DefineIsoM20());
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    wizard_->txtRPM->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(wizard_->m_RPMHasFocus);
    SwitchDisplayUnit(1);
    SwitchDisplayUnit(0);
    ClearAndType(wizard_->txtRPM, QStringLiteral("1000"));
    // 62.83 m/min on 20 mm, in whole metres per minute.
    EXPECT_EQ(wizard_->txtSpeed->text(), QStringLiteral("63"));
    EXPECT_EQ(Number(gCuttingData->CuttingSpeed()), 63.0);
}

// The small end of a tapered thread is worked out from the length in the box, also after an edit
// of another input.
TEST_F(CurrentThread, TaperedSmallEndKeepsTheTypedLength)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(0, QStringLiteral("APIRD")));
    PickCombo(wizard_->cmbPitch, QStringLiteral("10"));
    QComboBox* sizes = wizard_->cmbNomDiam[1]->isHidden() ? wizard_->cmbNomDiam[0] : wizard_->cmbNomDiam[1];
    PickCombo(sizes, QStringLiteral("1.050 NUE"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("100"));
    const QStringList before = AllNodeTexts();
    const double small = Number(gThreadData->MajorDiameterSmall());
    ClearAndType(wizard_->txtNumStarts, QStringLiteral("2"));
    ClearAndType(wizard_->txtNumStarts, QStringLiteral("1"));
    EXPECT_EQ(wizard_->txtThreadLength->text(), QStringLiteral("100"));
    EXPECT_EQ(Number(gAppData->threadLength()), 100.0);
    EXPECT_EQ(Number(gThreadData->MajorDiameterSmall()), small);
    EXPECT_EQ(AllNodeTexts(), before);
}
