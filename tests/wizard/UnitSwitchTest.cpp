// The display unit is a display only: switching it changes no stored value and no result. Typed
// input is never replaced by a value the user cannot see, and speeds and lengths keep to what a
// lathe does and a box can show.
#include "WizardFixture.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

class UnitSwitch : public WizardTest {
public:
    UnitSwitch() { extendedMode_ = true; } // the user-defined standards listed
    // Steps 1 to 3 of an external right-hand thread of this standard with its first pitch and
    // size; a tapered standard without sizes gets the diameter typed. Ends on step 3.
    void DefineFirstSize(const QString& standard, const QString& pitch, const QString& typedDiameter = QString())
    {
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(2, standard));
        PickCombo(wizard_->cmbPitch, pitch);
        QComboBox* sizes = wizard_->cmbNomDiam[1]->isHidden() ? wizard_->cmbNomDiam[0] : wizard_->cmbNomDiam[1];
        if (!typedDiameter.isEmpty()) {
            ClearAndType(sizes->isHidden() ? wizard_->txtNomDiameter : sizes->lineEdit(), typedDiameter);
        } else {
            ASSERT_GT(sizes->count(), 0);
            sizes->setCurrentIndex(0);
        }
        if (Number(gAppData->threadLength()) == 0)
            ClearAndType(wizard_->txtThreadLength, QStringLiteral("25.4"));
    }
    // The diameter that couples cutting speed and RPM: the mean major diameter of a tapered thread.
    static double SpeedDiameter()
    {
        if (IsTaperedStandard(VariantText(gAppData->Standard())))
            return (Number(gThreadData->MajorDiameterLarge()) + Number(gThreadData->MajorDiameterSmall())) / 2;
        return Number(gAppData->NominalDiameter());
    }
};

// A tapered thread's RPM comes from its mean major diameter in either unit and after a switch on
// the grade or the passes step.
TEST_F(UnitSwitch, TaperedRpmFromTheMeanMajorDiameterAfterASwitch)
{
    const struct {
        const char* standard;
        const char* pitch;
    } cases[] = {{"ELC", "6"}, {"API", "4"}, {"OTTM", "5.08"}, {"NPT", "14"}};
    for (const auto& c : cases) {
        for (int step : {7, 8}) {
            SCOPED_TRACE(std::string(c.standard) + " step " + std::to_string(step));
            while (Step() > 1)
                Back();
            ASSERT_NO_FATAL_FAILURE(DefineFirstSize(QString::fromLatin1(c.standard), QString::fromLatin1(c.pitch)));
            ASSERT_NO_FATAL_FAILURE(NextTo(step));
            const double D = SpeedDiameter();
            ASSERT_GT(D, 0);
            const double rpm = Number(gCuttingData->RPM());
            const double speed = Number(gCuttingData->CuttingSpeed());
            EXPECT_NEAR(rpm, std::round(speed * 1000 / kPi / D), 0.5);
            const QString time = NodeText(QStringLiteral("MachTime"));
            for (int inch : {1, 0}) {
                SwitchDisplayUnit(inch);
                EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), rpm);
                EXPECT_DOUBLE_EQ(Number(gCuttingData->CuttingSpeed()), speed);
                EXPECT_EQ(NodeText(QStringLiteral("MachTime")), time);
                EXPECT_EQ(wizard_->txtRPM->text(), QString::number(rpm));
            }
        }
    }
}

// A size typed for an earlier standard stays in no box, hidden or seen: a unit switch after another
// standard converts the diameter typed for that one, and the typed value stays stored.
TEST_F(UnitSwitch, NoSizeOfAnEarlierStandardComesBack)
{
    for (const char* later : {"OtherC", "H90"}) {
        SCOPED_TRACE(later);
        while (Step() > 1)
            Back();
        if (gUnitIsInch != 0)
            SwitchDisplayUnit(0);
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(2, QStringLiteral("ISO")));
        PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
        ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("100"));
        Back();
        PickStandard(QString::fromLatin1(later));
        for (QComboBox* sizes : wizard_->cmbNomDiam)
            EXPECT_TRUE(sizes->currentText().isEmpty()) << "a hidden size box keeps " << sizes->currentText().toStdString();
        Next();
        ASSERT_EQ(Step(), 3);
        ASSERT_FALSE(wizard_->txtNomDiameter->isHidden());
        ClearAndType(wizard_->txtNomDiameter, QStringLiteral("30"));
        const double stored = Number(gAppData->NominalDiameter());
        const QStringList tree = AllNodeTexts();
        SwitchDisplayUnit(1);
        EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("1.1811"));
        EXPECT_DOUBLE_EQ(Number(gAppData->NominalDiameter()), stored);
        SwitchDisplayUnit(0);
        EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("30"));
        EXPECT_EQ(AllNodeTexts(), tree);
    }
}

// A box of another step is not checked while the user is elsewhere: no message about a box out of
// sight. Its check runs when its step is shown.
TEST_F(UnitSwitch, ACheckWaitsForTheStepOfItsBox)
{
    DefineIsoM20();
    ASSERT_NO_FATAL_FAILURE(NextTo(8));
    wizard_->chkExtraDepth->setChecked(true);
    ClearAndType(wizard_->txtExtraDepth, QStringLiteral("0.2"));
    for (int i = 0; i < 4; ++i)
        Back();
    ASSERT_EQ(Step(), 3);
    MsgBoxRecorder messages;
    // A size that is no thread leaves the passes step nothing to hold a depth in.
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("abc"));
    for (int inch : {1, 0})
        SwitchDisplayUnit(inch);
    // The thread input cleared the depth chosen for the thread before.
    EXPECT_EQ(Number(gCuttingData->ExtraDepth()), 0.0);
    wizard_->txtExtraDepth->setText(QStringLiteral("20000")); // deeper than any lathe turns
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().prompt.toStdString();
    EXPECT_EQ(wizard_->txtExtraDepth->text(), QStringLiteral("20000"));
    EXPECT_EQ(Number(gCuttingData->ExtraDepth()), 0.0) << "an unchecked depth is stored";

    // A thread again: the unchecked text is checked on its step.
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    wizard_->txtExtraDepth->setText(QStringLiteral("20000"));
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_NO_FATAL_FAILURE(NextTo(8));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().prompt, QStringLiteral(" 0.01 <= Extra Depth <= 4990 mm"));
}

} // namespace
