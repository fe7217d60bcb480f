// The cutting data object: cutting speed and spindle speed recomputing each other, the speed
// unit box, the machining time text and the pass rows.
#include "ModelFixture.h"

#include <QLineEdit>

namespace {

// Feeds a cutting data object with speeds, times and pass tables and compares the stored values
// with the lines the tree shows. Cutting speed and spindle speed recompute each other through the
// nominal diameter, so most speed tests set the diameter first and the order of the two sets
// decides which one is derived. Values stay metric in storage; the display unit changes the text
// and the unit box.
class CuttingDataTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Names other than the speed unit box get null, so the object also has to work without the
        // boxes it does not find.
        SetWizardUnitBoxProvider([this](const QString& name) {
            return name == QLatin1String("txtSpeedUnit") ? &speedUnit : nullptr;
        });
        cut = std::make_unique<clsCuttingData>();
    }
    void TearDown() override
    {
        cut.reset();
        ModelTest::TearDown();
    }
    QLineEdit speedUnit;
    std::unique_ptr<clsCuttingData> cut;
};

TEST_F(CuttingDataTest, CreationMakesNineNodes)
{
    EXPECT_EQ(cut->Name(), QStringLiteral("Cutting data"));
    EXPECT_EQ(cut->ZeroCut(), 0.0);
    // The type of pass held here is separate from the "Type of passes" node: the reset test sets
    // the node to the marker and still reads "ConstVolume" from this one.
    EXPECT_EQ(cut->TypeOfPass(), QString());
    EXPECT_EQ(ChildKeys(QStringLiteral("CutData")),
              (QStringList{"Material", "Carbide", "CutSpeed", "RPM", "Passes", "Accumulate", "TypeOfPasses",
                           "MachTime", "ExtraDepth"}));
    EXPECT_EQ(ChildTexts(QStringLiteral("CutData")),
              (QStringList{"Material", "Grade", "Cutting speed", "RPM", "No. of passes", "Accumulated. Z",
                           "Type of passes", "Machining time", "Extra Depth"}));
}

TEST_F(CuttingDataTest, SpeedGivesSpindleSpeedAndBack)
{
    cut->SetNominalDiameter(20);
    cut->SetCuttingSpeed(120.0);
    // Spindle speed = speed x 1000 / (pi x diameter): 120000 / (3.14159 x 20) = 1909.86. It is
    // stored unrounded and shown as 1910.
    EXPECT_NEAR(VariantToDouble(cut->RPM()), 1909.86, 0.01);
    EXPECT_EQ(Text(QStringLiteral("RPM")), QStringLiteral("RPM = 1910"));
    EXPECT_EQ(Text(QStringLiteral("CutSpeed")), QStringLiteral("Cutting speed = 120 m/min"));
    EXPECT_EQ(speedUnit.text(), QStringLiteral("m/min"));

    cut->SetRPM(1000.0);
    // The same relation reversed: pi x 20 x 1000 / 1000 = 62.83 m/min, shown as 63.
    EXPECT_NEAR(VariantToDouble(cut->CuttingSpeed()), 62.83, 0.01);
    EXPECT_EQ(Text(QStringLiteral("CutSpeed")), QStringLiteral("Cutting speed = 63 m/min"));
    EXPECT_EQ(Text(QStringLiteral("RPM")), QStringLiteral("RPM = 1000"));

    // Without a diameter the speed keeps the spindle speed as it is, and a spindle speed gives 0.
    cut->SetNominalDiameter(0);
    cut->SetCuttingSpeed(150.0);
    EXPECT_EQ(cut->RPM(), QVariant(1000.0));
    cut->SetRPM(800.0);
    EXPECT_EQ(cut->CuttingSpeed(), QVariant(0.0));
}

TEST_F(CuttingDataTest, MarkerAsSpindleSpeedKeepsTheCuttingSpeed)
{
    cut->SetNominalDiameter(20);
    cut->SetCuttingSpeed(120.0);
    // The marker is not a number, so nothing is derived from it: the speed of 120 stays and no
    // conversion error comes out.
    EXPECT_NO_THROW(cut->SetRPM(gTextUndefined));
    EXPECT_EQ(Text(QStringLiteral("RPM")), QStringLiteral("RPM = Undefined"));
    EXPECT_EQ(cut->CuttingSpeed(), QVariant(120.0));
    // The two gets treat the marker differently: RPM returns its text, CuttingSpeed returns 0.0,
    // as the last line of this test shows.
    EXPECT_EQ(cut->RPM(), QVariant(QStringLiteral("Undefined")));
    // The marker is stored first; the spindle speed cannot follow it while a diameter is set.
    EXPECT_THROW(cut->SetCuttingSpeed(gTextUndefined), VbError);
    EXPECT_EQ(Text(QStringLiteral("CutSpeed")), QStringLiteral("Cutting speed = Undefined"));
    EXPECT_EQ(cut->CuttingSpeed(), QVariant(0.0));
}

TEST_F(CuttingDataTest, InchDisplayShowsFeetPerMinuteButStoresMetres)
{
    gUnitIsInch = 1;
    cut->SetNominalDiameter(20);
    cut->SetCuttingSpeed(120.0);
    EXPECT_EQ(cut->CuttingSpeed(), QVariant(120.0));
    // 120 m/min x 3.28084 = 393.7, shown as 394, while the get above still returns 120. Below, the
    // derived 62.83 m/min shows as 206 feet/min.
    EXPECT_EQ(Text(QStringLiteral("CutSpeed")), QStringLiteral("Cutting speed = 394 feet/min"));
    EXPECT_EQ(speedUnit.text(), QStringLiteral("feet/min"));
    // The spindle speed's recomputation keeps the unit of the last speed set.
    cut->SetRPM(1000.0);
    EXPECT_EQ(Text(QStringLiteral("CutSpeed")), QStringLiteral("Cutting speed = 206 feet/min"));
}

TEST_F(CuttingDataTest, MachiningTimeText)
{
    // The time is in minutes and its fraction becomes seconds: 2.5 gives 2 and 0.5 x 60 = 30. A
    // half second rounds to the even neighbour: 0.375 x 60 = 22.5 gives 22, 0.125 x 60 = 7.5 gives
    // 8. A numeric text is accepted like a number.
    struct Case {
        QVariant time;
        const char* text;
    } cases[] = {
        {2.5, "2 ' 30 ''"},   {0.0, "0 ' 0 ''"},  {1.9999, "1 ' 60 ''"},
        {2.375, "2 ' 22 ''"}, {0.125, "0 ' 8 ''"}, {QStringLiteral("3.5"), "3 ' 30 ''"},
    };
    for (const Case& c : cases) {
        cut->SetMachiningTime(c.time);
        EXPECT_EQ(Text(QStringLiteral("MachTime")), QStringLiteral("Machining time = ") + QString::fromUtf8(c.text))
            << c.text;
    }
    // A negative time is ignored, so the line still shows the last case of the loop, "3.5".
    cut->SetMachiningTime(-1.0);
    EXPECT_EQ(Text(QStringLiteral("MachTime")), QStringLiteral("Machining time = 3 ' 30 ''"));
    cut->SetMachiningTime(gTextUndefined);
    EXPECT_EQ(Text(QStringLiteral("MachTime")), QStringLiteral("Machining time = Undefined"));
    // 32768 is one above the largest signed 16-bit number; the set throws rather than wrapping
    // round.
    EXPECT_THROW(cut->SetMachiningTime(32768.0), VbError);
}

TEST_F(CuttingDataTest, PassesAndAccumulatedShiftRows)
{
    // The table is addressed column first, then row. Columns 0 and 1 hold the name and depth for
    // the pass rows, columns 3 and 4 the name and shift for the accumulated rows.
    PassesTable table(7, 3);
    for (int r = 0; r < 3; ++r) {
        const QString n = QString::number(r + 1);
        const QStringList cells{n + "P", "0.300", "0.900", n + "Z", "0.170", n + "D", "19.100"};
        for (int c = 0; c < 7; ++c)
            table(c, r) = cells[c];
    }
    const QVariant pair = MakeValueWithDetails(QVariant::fromValue<short>(3), table);
    cut->SetNumberPasses(pair);
    // Raised just before the store it is meant for: it makes the next pair take the shift columns,
    // and that store lowers it again. The same pair serves both nodes.
    gAccumulatedDetails = true;
    cut->SetNumberAcc(pair);
    EXPECT_FALSE(gAccumulatedDetails);
    EXPECT_EQ(cut->NumberPasses(), QVariant::fromValue<short>(3));
    EXPECT_EQ(ChildTexts(QStringLiteral("Passes")), (QStringList{"1P = 0.300 mm", "2P = 0.300 mm", "3P = 0.300 mm"}));
    EXPECT_EQ(ChildTexts(QStringLiteral("Accumulate")),
              (QStringList{"1Z = 0.170 mm", "2Z = 0.170 mm", "3Z = 0.170 mm"}));
    NameValueRows rows;
    cut->GetData(rows);
    EXPECT_EQ(rows[4], (QStringList{"No. of passes", "3"}));

    // The marker removes the child rows of its own node and leaves those of the accumulated node
    // alone.
    cut->SetNumberPasses(gTextUndefined);
    EXPECT_TRUE(ChildKeys(QStringLiteral("Passes")).isEmpty());
    EXPECT_EQ(ChildKeys(QStringLiteral("Accumulate")).size(), 3);
}

TEST_F(CuttingDataTest, ResetLeavesSpeedZeroAndTheRestNotSet)
{
    cut->SetNominalDiameter(20);
    cut->SetTypeOfPass(QStringLiteral("ConstVolume"));
    cut->SetExtraDepth(QStringLiteral("0.05"));
    // The order matters. The zero spindle speed stores a speed of 0.0, and the marker stored as
    // spindle speed further down leaves that speed as it is, so the row ends up blank instead of
    // "Undefined".
    cut->SetCuttingSpeed(0);
    cut->SetRPM(0);
    cut->SetMachiningTime(gTextUndefined);
    cut->SetNumberPasses(gTextUndefined);
    cut->SetRPM(gTextUndefined);
    cut->SetTypePasses(gTextUndefined);
    cut->SetZeroCut(0);
    EXPECT_EQ(cut->CuttingSpeed(), QVariant(0.0));
    cut->SetNumberAcc(gTextUndefined);
    cut->SetMaterial(gTextUndefined);
    NameValueRows rows;
    cut->GetData(rows);
    // The spindle speed 0 stores a speed of 0.0, which shows as nothing.
    EXPECT_EQ(Column(rows, 1), (QStringList{"Undefined", "Grade", "", "Undefined", "Undefined", "Undefined",
                                            "Undefined", "Undefined", "0.05 mm"}));
    EXPECT_EQ(cut->TypeOfPass(), QStringLiteral("ConstVolume"));
    // The extra depth was given as text and comes back as text, although its row shows it with the
    // length unit.
    EXPECT_EQ(cut->ExtraDepth(), QVariant(QStringLiteral("0.05")));
    cut->SetCarbide(QStringLiteral("VKX"));
    EXPECT_EQ(Text(QStringLiteral("Carbide")), QStringLiteral("Grade = VKX"));
}

} // namespace
