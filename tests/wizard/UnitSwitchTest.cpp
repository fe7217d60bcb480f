// The display unit is a display only: switching it changes no stored value and no result. Typed
// input is never replaced by a value the user cannot see, and speeds and lengths keep to what a
// lathe does and a box can show.
#include "WizardFixture.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

class UnitSwitch : public WizardTest {
public:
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
    void NextTo(int step)
    {
        while (Step() < step) {
            const int before = Step();
            Next();
            ASSERT_GT(Step(), before) << "Next refused on step " << before;
        }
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

} // namespace
