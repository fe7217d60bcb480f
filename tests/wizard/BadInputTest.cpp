// Typed boxes take anything a user can type: no crash, and never a NaN, an infinity or a negative
// number in the properties tree.
#include "WizardFixture.h"

namespace {

// The texts cover letters, nothing at all, lone separators and signs, a negative, zero, extremes,
// words that C number parsing accepts (nan, inf) and numbers with rubbish behind them. 1e308 still
// fits a double, but times 25.4 it does not; 99999999999999999999 is beyond any 64-bit integer.
const char* const kBadTexts[] = {"abc", "", ",", ".", "-", "-5", "0", "1e308", "1e-300", "99999999999999999999",
                                 "nan", "inf", "12abc", "1,2,3"};

// The value part of every node must be a plain non-negative number, a text, or empty.
void ExpectSaneTree()
{
    for (const QString& text : WizardTest::AllNodeTexts()) {
        const int eq = text.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString value = text.mid(eq + 1).trimmed();
        // Matched anywhere in the value and in any case, so a form with a sign or a unit around
        // it, such as "-INF mm", is caught too.
        EXPECT_FALSE(value.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(value.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << text.toStdString();
        // Only a leading minus counts, so a hyphen inside a text value is fine.
        EXPECT_FALSE(value.startsWith(QLatin1Char('-'))) << text.toStdString();
    }
}

struct BoxCase {
    const char* name;
    std::function<QLineEdit*(WizardTest&)> box;
};

class BadInput : public WizardTest {
protected:
    // Types every bad text into each box in turn and checks the tree and the step after each one.
    // The wizard has to be on step 3 already. Each box ends with 20, so the next one starts from a
    // usable thread and callers can rely on that value.
    void RunCases(const std::vector<BoxCase>& boxes)
    {
        for (const auto& b : boxes) {
            for (const char* text : kBadTexts) {
                SCOPED_TRACE(std::string(b.name) + " <- \"" + text + "\"");
                ClearAndType(b.box(*this), QString::fromLatin1(text));
                ExpectSaneTree();
                EXPECT_EQ(Step(), 3);
            }
            // Good input afterwards still computes.
            ClearAndType(b.box(*this), QStringLiteral("20"));
            ExpectSaneTree();
        }
    }
};

TEST_F(BadInput, ParallelStandardBoxes)
{
    DefineIsoM20();
    RunCases({
        {"diameter", [](WizardTest& t) { return t.wizard_->cmbNomDiam[0]->lineEdit(); }},
        {"nominal diameter box", [](WizardTest& t) { return t.wizard_->txtNomDiameter; }},
        {"length", [](WizardTest& t) { return t.wizard_->txtThreadLength; }},
        {"starts", [](WizardTest& t) { return t.wizard_->txtNumStarts; }},
    });
    EXPECT_GE(gAppData->NumberStarts(), 0);
}

TEST_F(BadInput, InchDisplayHugeValues)
{
    DefineIsoM20();
    // SetUnits works from the previous and the current unit, so both are set before the call. From
    // here typed numbers are inches and are stored as millimetres, and 1e308 * 25.4 would overflow
    // to infinity unless it is stopped first.
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    RunCases({
        {"diameter", [](WizardTest& t) { return t.wizard_->cmbNomDiam[0]->lineEdit(); }},
        {"length", [](WizardTest& t) { return t.wizard_->txtThreadLength; }},
    });
}

TEST_F(BadInput, TaperedStandardBoxes)
{
    DefineUpToStep3(2, QStringLiteral("NPT"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("14"));
    RunCases({
        {"diameter", [](WizardTest& t) { return t.wizard_->txtNomDiameter; }},
        {"length", [](WizardTest& t) { return t.wizard_->txtThreadLength; }},
    });
    // The IPF comes from the catalogue: its box shows it and takes no typing.
    EXPECT_TRUE(wizard_->txtIPF->isHidden() || !wizard_->txtIPF->isEnabled());
}

TEST_F(BadInput, SmallDiameterWithCoarsePitchGivesNoNegativeDiameters)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("6"));
    // At pitch 6 the profile is more than 3.6 mm high, so taking it off both sides of a 1 mm
    // diameter would give less than 1 - 2 * 3.6 = -6.2. The tree has to show 0 instead.
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("1"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("5"));
    ExpectSaneTree();
    EXPECT_EQ(NodeNumber(QStringLiteral("MinorDia")), 0.0);
}

// A paste of the most a box takes, a number followed by letters, is cleaned in one change.
TEST_F(BadInput, ALongPasteLeavesACleanBoxAtOnce)
{
    DefineIsoM20();
    // 1 + 32766 characters make 32767, the default maximum length of a QLineEdit. Stripping one
    // letter per change would nest thousands of textChanged calls, hence the demand for one
    // change.
    const QString paste = QStringLiteral("1") + QString(32766, QLatin1Char('x'));
    for (QLineEdit* box : {wizard_->txtThreadLength, wizard_->txtNumStarts, wizard_->txtNomDiameter,
                           wizard_->cmbNomDiam[0]->lineEdit()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->selectAll();
        box->insert(paste);
        EXPECT_EQ(box->text(), QStringLiteral("1"));
        ExpectSaneTree();
    }
    EXPECT_EQ(gAppData->NumberStarts(), 1);
}

// Sizes no lathe can turn and negative counts are refused, typed or pasted, with the range.
TEST_F(BadInput, ThreadSizesBeyondAnyLatheAreRefused)
{
    DefineIsoM20();
    MsgBoxRecorder messages;
    // A refused text costs one message and empties the box; an accepted one stays as typed without
    // a message. The order matters: the last accepted entries, 24, 30 and 2, are the values read
    // back after the loop.
    struct Case {
        QLineEdit* box;
        const char* text;
        bool refused;
    } cases[] = {
        {wizard_->txtNomDiameter, "1e60", true},           {wizard_->txtNomDiameter, "-5", true},
        {wizard_->txtNomDiameter, "10001", true},          {wizard_->txtNomDiameter, "10000", false},
        {wizard_->cmbNomDiam[0]->lineEdit(), "1e60", true}, {wizard_->cmbNomDiam[0]->lineEdit(), "24", false},
        {wizard_->txtThreadLength, "-5", true},            {wizard_->txtThreadLength, "1e400", true},
        {wizard_->txtThreadLength, "100001", true},        {wizard_->txtThreadLength, "30", false},
        {wizard_->txtNumStarts, "-5", true},               {wizard_->txtNumStarts, "2", false},
        // Below what the box shows (0.01 mm) but not 0, which is no size given yet.
        {wizard_->txtThreadLength, "1e-320", true},        {wizard_->txtThreadLength, "0.009", true},
        {wizard_->txtNomDiameter, "1e-320", true},         {wizard_->cmbNomDiam[0]->lineEdit(), "0.001", true},
        {wizard_->txtThreadLength, "0", false},            {wizard_->txtThreadLength, "0.01", false},
        {wizard_->txtThreadLength, "30", false},           {wizard_->cmbNomDiam[0]->lineEdit(), "24", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " <- " + c.text);
        // The recorder keeps counting over the loop, so only the difference is checked. Enter
        // after the insert must not raise a second message for the same text.
        const size_t before = messages.messages().size();
        c.box->selectAll();
        c.box->insert(QString::fromLatin1(c.text)); // as a paste
        PressEnter(c.box);
        EXPECT_EQ(messages.messages().size(), before + (c.refused ? 1 : 0));
        EXPECT_EQ(c.box->text(), c.refused ? QString() : QString::fromLatin1(c.text));
        ExpectSaneTree();
    }
    EXPECT_DOUBLE_EQ(Number(gAppData->NominalDiameter()), 24.0);
    EXPECT_DOUBLE_EQ(Number(gAppData->threadLength()), 30.0);
    EXPECT_EQ(gAppData->NumberStarts(), 2);
    wizard_->txtThreadLength->setText(QStringLiteral("100001"));
    EXPECT_EQ(messages.messages().back().prompt, QStringLiteral(" 0.01 <= Thread Length <= 100000 mm"));

    // In inches the bound is the same length: after the switch the box shows no impossible size.
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    const size_t before = messages.messages().size();
    // 100000 / 25.4 = 3937.008, so 3938 inches (100025.2 mm) is refused while 3937 inches (99999.8
    // mm) still fits.
    wizard_->txtThreadLength->setText(QStringLiteral("3938"));
    EXPECT_EQ(messages.messages().size(), before + 1);
    wizard_->txtThreadLength->setText(QStringLiteral("3937"));
    EXPECT_EQ(messages.messages().size(), before + 1);
    EXPECT_NEAR(Number(gAppData->threadLength()), 3937 * 25.4, 1e-6);
}

// A profile deeper than the radius would take the passes below the axis: Next refuses such a
// thread with both sizes, and a diameter that holds the profile goes on.
TEST_F(BadInput, ProfileDeeperThanTheRadiusIsRefused)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("6"));
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("5"));
    MsgBoxRecorder messages;
    // Half of 7.3 is 3.65 and half of 7.4 is 3.7; the profile height lies between them, so these
    // two diameters mark the boundary from either side.
    for (const char* diameter : {"1", "4", "7.3"}) {
        SCOPED_TRACE(diameter);
        ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QString::fromLatin1(diameter));
        // Cleared after typing, so that only what Next reports is counted.
        messages.clear();
        Next();
        EXPECT_EQ(Step(), 3);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_TRUE(messages.messages()[0].prompt.startsWith(QStringLiteral("Profile height = 3.")))
            << messages.messages()[0].prompt.toStdString();
        EXPECT_TRUE(messages.messages()[0].prompt.contains(QStringLiteral("Nominal diameter / 2 = ")));
    }
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("7.4"));
    messages.clear();
    Next();
    EXPECT_GT(Step(), 3);
    EXPECT_TRUE(messages.messages().empty());
}

class BadInputExtended : public BadInput {
protected:
    void SetUp() override
    {
        // Set ahead of the base set-up, so that the set-up already runs with the extended mode
        // chosen.
        extendedMode_ = true;
        BadInput::SetUp();
    }
};

TEST_F(BadInputExtended, FreePitchOfAUserDefinedStandard)
{
    DefineUpToStep3(2, QStringLiteral("OtherC"));
    ASSERT_FALSE(wizard_->txtPitch->isHidden());
    ASSERT_TRUE(wizard_->cmbPitch->isHidden());
    ClearAndType(wizard_->txtNomDiameter, QStringLiteral("20"));
    RunCases({
        {"pitch", [](WizardTest& t) { return t.wizard_->txtPitch; }},
    });
    // RunCases leaves 20 in the box. The part after the equals sign is trimmed and cut to two
    // characters, so a text like "Pitch = 20.00" gives "20" whatever decimals or unit follow.
    EXPECT_EQ(NodeText(QStringLiteral("Pitch")).section(QLatin1Char('='), 1).trimmed().left(2), QStringLiteral("20"));
    // User-defined standards have no effective or minor diameter.
    EXPECT_EQ(NodeNumber(QStringLiteral("EffDia")), 0.0);
    EXPECT_EQ(NodeNumber(QStringLiteral("MinorDia")), 0.0);
}

TEST_F(BadInputExtended, FreePitchOutsideWhatALatheCutsIsRefused)
{
    DefineUpToStep3(2, QStringLiteral("OtherC"));
    MsgBoxRecorder messages;
    // A good pitch goes in first, so the 0 after the first refusal shows that a refused entry also
    // drops the stored value rather than leaving the 3.
    ClearAndType(wizard_->txtPitch, QStringLiteral("3"));
    for (const char* text : {"-5", "1e60", "100001"}) {
        SCOPED_TRACE(text);
        wizard_->txtPitch->selectAll();
        wizard_->txtPitch->insert(QString::fromLatin1(text));
        EXPECT_TRUE(wizard_->txtPitch->text().isEmpty());
        EXPECT_EQ(Number(gAppData->pitch()), 0.0);
    }
    EXPECT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.messages().back().prompt, QStringLiteral(" 0.01 <= Pitch <= 100000 mm"));
}

TEST_F(BadInputExtended, FreePitchTypedInInchesIsStoredInMillimetres)
{
    DefineUpToStep3(2, QStringLiteral("OtherP"));
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    ClearAndType(wizard_->txtPitch, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Number(gAppData->pitch()), 25.4);
}

TEST_F(BadInput, FlankAngleBox)
{
    DefineIsoM20();
    Next();
    Next();
    ASSERT_EQ(Step(), 6);
    // Set once step 6 is reached, so that the moves there cannot overwrite them. The second angle
    // bounds a tail-to-chuck feed; 7 is a valid angle to start from.
    gStandardFlankAngle2 = 30;
    gModifiedFlankAngle = 7;
    MsgBoxRecorder messages;
    for (const char* text : kBadTexts) {
        SCOPED_TRACE(text);
        ClearAndType(wizard_->FlankAngle, QString::fromLatin1(text));
        Next();
        // An accepted text such as 0 leads to step 7, so Back restores the starting point for the
        // next text; a refused one never left step 6.
        if (Step() == 7) {
            // Only a number from 0 to the bound passes.
            EXPECT_GE(gModifiedFlankAngle, 0);
            EXPECT_LE(gModifiedFlankAngle, 30);
            Back();
        }
        ASSERT_EQ(Step(), 6);
        // Checked for refused texts too: -5 must not reach the stored angle even though the step
        // did not change.
        EXPECT_GE(gModifiedFlankAngle, 0);
        EXPECT_LE(gModifiedFlankAngle, 30);
    }
}

} // namespace
