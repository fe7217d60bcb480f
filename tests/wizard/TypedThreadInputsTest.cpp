// The thread parameter boxes typed key by key, in millimetres and inches: ordinary values are
// kept as typed, values out of range are refused once with one message and never stored, and a
// box whose check waits gives no value to the thread calculation.
#include "WizardFixture.h"

#include <functional>

namespace {

struct TypedCase {
    QLineEdit* frmKZWizard::*box;
    const char* typed;
    bool refused;
};

double StoredMm(const QLineEdit* box, const frmKZWizard* w)
{
    if (box == w->txtNomDiameter)
        return WizardTest::Number(gAppData->NominalDiameter());
    if (box == w->txtPitch)
        return WizardTest::Number(gAppData->pitch());
    if (box == w->txtThreadLength)
        return WizardTest::Number(gAppData->threadLength());
    return gAppData->NumberStarts();
}

// The user-defined standards, with a free pitch and diameter, are offered in extended mode.
class TypedThreadInputs : public WizardTest {
protected:
    void SetUp() override
    {
        extendedMode_ = true;
        WizardTest::SetUp();
    }
};

} // namespace

TEST_F(TypedThreadInputs, KeptAsTypedOrRefusedOnceInBothUnits)
{
    DefineUpToStep3(2, QStringLiteral("OtherC"));
    MsgBoxRecorder messages;
    using W = frmKZWizard;
    // Per unit: kept values, and texts refused at the ceiling (at the key) or below the floor (at
    // Enter).
    const std::vector<TypedCase> mm = {
        {&W::txtNomDiameter, "20", false},   {&W::txtNomDiameter, "12000", true},   {&W::txtNomDiameter, "0.001", true},
        {&W::txtNomDiameter, "0.75", false}, {&W::txtPitch, "2.5", false},          {&W::txtPitch, "100001", true},
        {&W::txtPitch, "0.005", true},       {&W::txtPitch, "0.125", false},        {&W::txtThreadLength, "30", false},
        {&W::txtThreadLength, "0.009", true}, {&W::txtThreadLength, "100001", true}, {&W::txtThreadLength, "1.25", false},
        {&W::txtNumStarts, "2", false},      {&W::txtNumStarts, "1", false},
    };
    const std::vector<TypedCase> inch = {
        {&W::txtNomDiameter, "0.75", false}, {&W::txtNomDiameter, "394", true},    {&W::txtNomDiameter, "0.0003", true},
        {&W::txtNomDiameter, "2", false},    {&W::txtPitch, "0.125", false},       {&W::txtPitch, "3938", true},
        {&W::txtPitch, "0.0002", true},      {&W::txtPitch, "0.1", false},         {&W::txtThreadLength, "1.25", false},
        {&W::txtThreadLength, "3938", true}, {&W::txtThreadLength, "0.0003", true}, {&W::txtThreadLength, "2", false},
        {&W::txtNumStarts, "3", false},      {&W::txtNumStarts, "1", false},
    };
    for (const int unit : {0, 1}) {
        SwitchDisplayUnit(unit);
        const double f = unit == 1 ? 25.4 : 1.0;
        for (const TypedCase& c : unit == 1 ? inch : mm) {
            QLineEdit* box = wizard_->*c.box;
            SCOPED_TRACE(box->objectName().toStdString() + " <- " + c.typed + (unit ? " inch" : " mm"));
            const size_t before = messages.messages().size();
            ClearAndType(box, QString::fromLatin1(c.typed));
            PressEnter(box);
            const bool starts = box == wizard_->txtNumStarts;
            if (c.refused) {
                EXPECT_EQ(messages.messages().size(), before + 1);
                EXPECT_TRUE(box->text().isEmpty());
                // What is stored is a number on the way that was in range ("1200" of "12000"),
                // or none; never the refused one.
                const double stored = StoredMm(box, wizard_);
                const double ceiling = box == wizard_->txtNomDiameter ? kLargestDiameterMm : kLongestThreadMm;
                EXPECT_NE(stored, QString::fromLatin1(c.typed).toDouble() * f);
                EXPECT_TRUE(stored == 0 || (stored >= kSmallestLengthMm - 1e-12 && stored <= ceiling)) << stored;
            } else {
                EXPECT_EQ(messages.messages().size(), before);
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
                EXPECT_NEAR(StoredMm(box, wizard_), QString::fromLatin1(c.typed).toDouble() * (starts ? 1.0 : f), 1e-9);
            }
        }
    }
}

// A box changed while its step is out of sight waits for that step; meanwhile the thread
// calculation does not see its number (H90 takes its diameters from the typed diameter).
TEST_F(WizardTest, ACheckThatWaitsKeepsItsNumberFromTheCalculation)
{
    DefineUpToStep3(2, QStringLiteral("H90"));
    ASSERT_GT(wizard_->cmbPitch->count(), 0);
    wizard_->cmbPitch->setCurrentIndex(0);
    QLineEdit* diameter = wizard_->txtNomDiameter;
    ClearAndType(diameter, QStringLiteral("20"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
    MsgBoxRecorder messages;
    Next();
    ASSERT_GT(Step(), 3);
    // As a paste that arrives after Next has moved on.
    diameter->selectAll();
    diameter->insert(QStringLiteral("99999"));
    wizard_->CalculateThreadData(false);
    for (const QVariant& v : {gThreadData->MajorDiameterLarge(), gThreadData->MajorDiameterSmall(),
                              gThreadData->NominalDiameter(), gAppData->NominalDiameter()})
        EXPECT_LT(Number(v), kLargestDiameterMm);
    EXPECT_TRUE(messages.messages().empty());
    while (Step() > 3)
        Back();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(diameter->text().isEmpty());
}
