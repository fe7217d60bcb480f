// Values no machining can have are refused in the boxes of the grade and passes steps, whether
// typed or pasted, and no pass ever goes below the axis or beyond what a lathe turns.
#include "PassesFixture.h"

#include <functional>

namespace {

enum class Entry { Typed, Pasted };

struct RangeCase {
    QLineEdit* frmKZWizard::*box;
    const char* text;
    bool refused;
    Entry how = Entry::Typed;
};

class PassRanges : public PassesTest {
protected:
    void SetUp() override
    {
        extendedMode_ = true; // the total depth box is shown
        PassesTest::SetUp();
    }

    // Enters a text into a box, typed key by key or pasted whole, then Enter (the user is done
    // with it); true when it was refused: one message, the box emptied.
    bool Refused(QLineEdit* box, const QString& text, Entry how = Entry::Typed)
    {
        const size_t before = recorder.messages().size();
        if (how == Entry::Typed) {
            ClearAndType(box, text);
        } else {
            box->selectAll();
            box->insert(text);
        }
        PressEnter(box);
        const bool refused = recorder.messages().size() > before;
        if (refused) {
            EXPECT_EQ(recorder.messages().size(), before + 1);
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_EQ(recorder.messages().back().buttons, vb::vbExclamation);
        }
        return refused;
    }

    void ExpectPassesBetweenAxisAndLathe()
    {
        ASSERT_GT(GridPasses(), 0);
        for (int r = 1; r <= GridPasses(); ++r) {
            EXPECT_GE(GridCell(r, 4), 0.0) << "pass " << r;
            EXPECT_LE(GridCell(r, 4), kLargestDiameterMm) << "pass " << r;
        }
    }

    // Each text entered into its box; whenTaken runs after each one the box keeps.
    void ExpectRanges(const std::vector<RangeCase>& cases, const std::function<void()>& whenTaken)
    {
        int n = 0;
        for (const RangeCase& c : cases) {
            SCOPED_TRACE("case " + std::to_string(n++) + " <- " + c.text);
            QLineEdit* box = wizard_->*c.box;
            EXPECT_EQ(Refused(box, QString::fromLatin1(c.text), c.how), c.refused);
            if (!c.refused) {
                EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
                whenTaken();
            }
        }
    }

    MsgBoxRecorder recorder;
};

} // namespace

TEST_F(PassRanges, ExternalThread)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    // M20x2.5: speeds from 1 to 10000 m/min and RPMs from 0.01 to 10,000,000, each as far as the
    // other stays in its range at 20 mm (RPM 15.92 to 159155); 0 is no speed.
    using W = frmKZWizard;
    constexpr Entry P = Entry::Pasted;
    ExpectRanges({
        {&W::txtSpeed, "-70", true, P}, {&W::txtSpeed, "-0.5", true, P}, {&W::txtSpeed, "1e400", true, P},
        {&W::txtSpeed, "0.5", true},    {&W::txtSpeed, "10001", true},   {&W::txtSpeed, "1e308", true, P},
        {&W::txtSpeed, "10000", false}, {&W::txtSpeed, "0", false},      {&W::txtSpeed, "70", false},
        {&W::txtRPM, "-5", true, P},    {&W::txtRPM, "1e308", true, P},  {&W::txtRPM, "159160", true},
        {&W::txtRPM, "15", true},       {&W::txtRPM, "1e-320", true, P}, {&W::txtRPM, "159154", false},
        {&W::txtRPM, "16", false},      {&W::txtRPM, "15", true, P},     {&W::txtRPM, "500", false},
    }, [] {
        const double rpm = Number(gCuttingData->RPM());
        EXPECT_TRUE(rpm == 0 || (rpm >= kSlowestRPM && rpm <= kFastestRPM)) << rpm;
    });
    EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), 500);
    EXPECT_EQ(recorder.messages().back().prompt, QStringLiteral(" 15.916 <= RPM <= 159154.943"));
    ASSERT_NO_FATAL_FAILURE(NextTo(8));

    wizard_->optConstDepth->setChecked(true);
    SetPasses(5);
    wizard_->chkExtraDepth->setChecked(true);
    wizard_->chkZeroCut->setChecked(true);
    // External M20x2.5: the last pass ends at the minor diameter whatever the extra depth; the
    // total depth may reach the axis from the first pass (radius 10 + the extra depth).
    ExpectRanges({
        {&W::txtExtraDepth, "-5", true, P},     {&W::txtExtraDepth, "4991", true},  {&W::txtExtraDepth, "1e60", true, P},
        {&W::txtExtraDepth, "1e-320", true, P}, {&W::txtExtraDepth, "0.009", true}, {&W::txtExtraDepth, "0.01", false},
        {&W::txtExtraDepth, "4990", false},     {&W::txtExtraDepth, "0.5", false},  {&W::txtTotalDepth, "-1", true, P},
        {&W::txtTotalDepth, "10.6", true},      {&W::txtTotalDepth, "10.5", false}, {&W::txtTotalDepth, "2", false},
        {&W::txtZeroCut, "1e-320", true, P},    {&W::txtZeroCut, "0.009", true},    {&W::txtZeroCut, "0.01", false},
    }, [this] { ExpectPassesBetweenAxisAndLathe(); });
    EXPECT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 0.5);
    EXPECT_GE(Number(gCuttingData->RPM()), 0.0);
    EXPECT_GE(Number(gCuttingData->CuttingSpeed()), 0.0);
    // The message names the quantity and its range.
    Refused(wizard_->txtExtraDepth, QStringLiteral("-5"), Entry::Pasted);
    EXPECT_EQ(recorder.messages().back().prompt, QStringLiteral(" 0.01 <= Extra Depth <= 4990 mm"));
}

// The speeds the program works out itself stay inside the bounds of the boxes: every catalogue
// speed, on any diameter a size box takes, gives an RPM the RPM box takes.
TEST_F(PassesTest, CatalogueSpeedsGiveRpmsInsideTheBounds)
{
    RecordsetPtr rs = gDbConnection->Query(QStringLiteral("SELECT MIN(VcMin), MAX(VcMin) FROM CuttingSpeeds"));
    ASSERT_TRUE(rs && !rs->EOF_());
    const double slowest = std::floor(rs->Fields(0).toDouble() + 0.5);
    const double fastest = std::floor(rs->Fields(1).toDouble() + 0.5);
    EXPECT_GE(slowest, kSlowestCuttingSpeed);
    EXPECT_LE(fastest, kFastestCuttingSpeed);
    EXPECT_LE(fastest * 1000 / (3.14159265358979 * kSmallestLengthMm), kFastestRPM);
    EXPECT_GE(slowest * 1000 / (3.14159265358979 * kLargestDiameterMm), kSlowestRPM);
}

TEST_F(PassRanges, InternalThreadKeepsEveryPassAboveTheAxis)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(QStringLiteral("16IR2.5ISO"), QStringLiteral("Standard"), QStringLiteral("I")));
    ASSERT_NO_FATAL_FAILURE(NextTo(8));
    const double minor = Number(gThreadData->MinorDiameter());
    wizard_->optConstDepth->setChecked(true);
    SetPasses(4);
    wizard_->chkExtraDepth->setChecked(true);
    // The first pass starts the extra depth inside the minor diameter: at most its radius.
    EXPECT_TRUE(Refused(wizard_->txtExtraDepth, QStringLiteral("20")));
    EXPECT_TRUE(Refused(wizard_->txtExtraDepth, QString::number(minor / 2 + 0.001), Entry::Pasted));
    for (const char* extra : {"0", "1", "4", "8", "8.64"}) {
        for (const char* total : {"", "2", "5", "20"}) {
            SCOPED_TRACE(std::string("extra ") + extra + " total " + total);
            EXPECT_FALSE(Refused(wizard_->txtExtraDepth, QString::fromLatin1(extra)));
            EXPECT_FALSE(Refused(wizard_->txtTotalDepth, QString::fromLatin1(total)));
            ExpectPassesBetweenAxisAndLathe();
        }
    }
}

TEST_F(PassRanges, InchBoxesShowTheRangeInInches)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    wizard_->chkExtraDepth->setChecked(true);
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    EXPECT_TRUE(Refused(wizard_->txtExtraDepth, QStringLiteral("197")));
    EXPECT_EQ(recorder.messages().back().prompt, QStringLiteral(" 0.0004 <= Extra Depth <= 196.4566 inch"));
    EXPECT_FALSE(Refused(wizard_->txtExtraDepth, QStringLiteral("196.4566")));
}

// A pitch so coarse that the proposed number of passes leaves 16 bits proposes no count.
TEST_F(PassesTest, NoProposalForAPitchBeyondTheFormula)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    gDbConnection->Execute(QStringLiteral("DELETE FROM PassesSingle")); // the formula proposes
    for (const char* pitch : {"600", "5000"}) {
        SCOPED_TRACE(pitch);
        gAppData->SetPitch(QString::fromLatin1(pitch).toDouble());
        wizard_->CalculateThreadData(false);
        ASSERT_EQ(gCalculator->PitchMm(), QString::fromLatin1(pitch).toDouble());
        wizard_->txtNumPasses->setText(QStringLiteral("6"));
        EXPECT_NO_THROW(wizard_->SetupPassesStep());
        EXPECT_EQ(wizard_->txtNumPasses->text(), QString());
    }
}

// Ordinary speeds and RPMs typed key by key, in either display unit: each is kept as typed,
// with no message. Every plausible RPM begins with a digit below the floor ("1" of "1200").
TEST_F(PassRanges, OrdinarySpeedsAndRpmsAreKeptAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    const double D = 20; // M20x2.5
    struct Case {
        int inch;
        bool rpm;
        const char* typed;
    } cases[] = {
        {0, true, "1200"}, {0, true, "800"}, {0, true, "2500"}, {0, true, "200"},
        {1, true, "1200"}, {1, true, "800"}, {1, true, "2500"}, {1, true, "200"},
        {0, false, "150"}, {0, false, "60"}, {1, false, "350"}, {1, false, "150"}, {1, false, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rpm ? "RPM " : "speed ") + c.typed + (c.inch ? " inch" : " mm"));
        if (gUnitIsInch != c.inch)
            SwitchDisplayUnit(c.inch);
        QLineEdit* box = c.rpm ? wizard_->txtRPM : wizard_->txtSpeed;
        EXPECT_FALSE(Refused(box, QString::fromLatin1(c.typed)));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        const double typed = QString::fromLatin1(c.typed).toDouble();
        if (c.rpm) {
            EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), typed);
        } else {
            // The speed is stored back through the whole-number RPM it gives: within half an RPM.
            const double metres = c.inch ? typed * 0.3048 : typed;
            EXPECT_NEAR(Number(gCuttingData->CuttingSpeed()), metres, 3.14159265358979 * D * 0.5 / 1000);
        }
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// A value below the floor is refused once when the user is done with the box, by Enter or by
// Next; until then it is not stored, and Next does not leave the step.
TEST_F(PassRanges, ValueBelowTheFloorIsRefusedWhenTheUserIsDone)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    ClearAndType(wizard_->txtRPM, QStringLiteral("1000"));
    PressEnter(wizard_->txtRPM);
    for (const int inch : {0, 1}) {
        SCOPED_TRACE(inch);
        SwitchDisplayUnit(inch);
        ClearAndType(wizard_->txtRPM, QStringLiteral("1000"));
        PressEnter(wizard_->txtRPM);
        const size_t before = recorder.messages().size();
        ClearAndType(wizard_->txtRPM, QStringLiteral("9"));
        EXPECT_EQ(recorder.messages().size(), before); // still typing
        EXPECT_EQ(wizard_->txtRPM->text(), QStringLiteral("9"));
        EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), 1000); // not stored
        Next();
        EXPECT_EQ(Step(), 7);
        ASSERT_EQ(recorder.messages().size(), before + 1);
        EXPECT_TRUE(recorder.messages().back().prompt.endsWith(QStringLiteral(" <= RPM <= 159154.943")));
        EXPECT_TRUE(wizard_->txtRPM->text().isEmpty());
        EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), 1000);
        // A ceiling passed is refused at the key: no more typing mends it.
        ClearAndType(wizard_->txtRPM, QStringLiteral("160000"));
        EXPECT_EQ(recorder.messages().size(), before + 2);
        EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), 16000); // the last number in range on the way
    }
}

// Texts that are not one number are refused whole with the box's message; full-width digits and
// separators, as an East Asian input method types them, are read as their ASCII forms.
TEST_F(PassRanges, PastesThatAreNotOneNumberAndFullWidthTyping)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    ClearAndType(wizard_->txtRPM, QStringLiteral("500"));
    for (const char* paste : {"1.2.3", "0x14", "20\n30", "1.500,5", "1,500.5", "12abc5"}) {
        SCOPED_TRACE(paste);
        EXPECT_TRUE(Refused(wizard_->txtRPM, QString::fromUtf8(paste), Entry::Pasted));
        EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), 500);
    }
    EXPECT_EQ(recorder.messages().back().prompt, QStringLiteral(" 15.916 <= RPM <= 159154.943"));
    for (const int inch : {0, 1}) {
        SwitchDisplayUnit(inch);
        EXPECT_FALSE(Refused(wizard_->txtRPM, QStringLiteral("\uFF11\uFF12\uFF10\uFF10")));
        EXPECT_EQ(wizard_->txtRPM->text(), QStringLiteral("1200"));
        EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), 1200);
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(8));
    wizard_->chkExtraDepth->setChecked(true);
    SwitchDisplayUnit(0);
    EXPECT_FALSE(Refused(wizard_->txtExtraDepth, QStringLiteral("\uFF10\uFF0E\uFF15")));
    EXPECT_EQ(wizard_->txtExtraDepth->text(), QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(Number(gCuttingData->ExtraDepth()), 0.5);
}
