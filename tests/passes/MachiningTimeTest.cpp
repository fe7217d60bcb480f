// The machining time from speed, passes and thread, and bad input in every typed box of the
// grade and passes steps.
#include "passes/PassesFixture.h"

namespace {

// The thread of the machining-time example: metric pitch 2, one start, D 20, 30 mm long.
void SetExampleThread(double length = 30)
{
    PassesTest::SetStandardKey(QStringLiteral("ISO"));
    gAppData->SetPitch(2.0);
    gAppData->SetNumberStarts(1);
    gAppData->SetNominalDiameter(20.0);
    gAppData->SetThreadLength(length);
    gCuttingData->SetNominalDiameter(20);
}

} // namespace

TEST_F(PassesTest, MachiningTimeOfTheExample)
{
    SetExampleThread();
    gCuttingData->SetCuttingSpeed(150.0);

    // Passes not set yet: no time.
    gCuttingData->SetNumberPasses(gTextUndefined);
    wizard_->UpdateMachiningTime();
    EXPECT_EQ(NodeValue(QStringLiteral("MachTime")), QStringLiteral("0 ' 0 ''"));

    // 30 turns of 0.0628637 m, 10 passes at 150 m/min: 0.12573 min.
    gCuttingData->SetNumberPasses(10);
    wizard_->UpdateMachiningTime();
    EXPECT_EQ(NodeValue(QStringLiteral("MachTime")), QStringLiteral("0 ' 8 ''"));

    // No cutting speed: no time.
    gCuttingData->SetCuttingSpeed(0.0);
    wizard_->UpdateMachiningTime();
    EXPECT_EQ(NodeValue(QStringLiteral("MachTime")), QStringLiteral("0 ' 0 ''"));
}

// A time too long for minutes and seconds does not end the program; no stale time stays.
TEST_F(PassesTest, MachiningTimeTooLongToShow)
{
    SetExampleThread(1e9);
    gCuttingData->SetCuttingSpeed(1.0);
    gCuttingData->SetNumberPasses(100);
    EXPECT_NO_THROW(wizard_->UpdateMachiningTime());
    EXPECT_EQ(NodeValue(QStringLiteral("MachTime")), gTextUndefined);
}

// The passes step keeps the time up to date with the passes.
TEST_F(PassesTest, MachiningTimeFollowsThePasses)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    SetPasses(5);
    const QString five = NodeValue(QStringLiteral("MachTime"));
    SetPasses(20);
    const QString twenty = NodeValue(QStringLiteral("MachTime"));
    EXPECT_NE(five, twenty);
    EXPECT_NE(five, QStringLiteral("0 ' 0 ''"));
    EXPECT_NE(five, gTextUndefined);
}

// Letters, nothing, negative, huge: no box of the grade and passes steps ends the program or
// shows a broken number, and the passes grid never loses its header row.
TEST_F(PassesTest, BadInputInEveryBox)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    wizard_->chkZeroCut->setChecked(true);
    wizard_->chkExtraDepth->setChecked(true);
    MsgBoxRecorder recorder;
    const char* texts[] = {"abc", "", "-5", "-0.0001", "1e300", "99999999999999999999", "1,2.3", " 7 ", "0"};
    QLineEdit* boxes[] = {wizard_->txtSpeed,    wizard_->txtRPM,        wizard_->txtZeroCut,
                          wizard_->txtExtraDepth, wizard_->txtTotalDepth, wizard_->txtNumPasses};
    for (QLineEdit* box : boxes) {
        for (const char* text : texts) {
            SCOPED_TRACE(box->objectName().toStdString() + " <" + text + ">");
            for (bool rpmFocus : {false, true}) {
                wizard_->m_RPMHasFocus = rpmFocus;
                EXPECT_NO_THROW(box->setText(QString::fromLatin1(text)));
                EXPECT_NO_THROW(wizard_->UpdateMachiningTime());
                ExpectNoBrokenNumbers();
                EXPECT_GE(gCuttingData->ZeroCut(), 0.0);
                if (wizard_->gridPasses->Rows() > 0) {
                    EXPECT_EQ(wizard_->gridPasses->TextMatrix(0, 0), QStringLiteral("PassNo"));
                }
            }
        }
        box->setText(QString());
    }
    // The step still works afterwards.
    wizard_->txtTotalDepth->setText(QString());
    wizard_->txtExtraDepth->setText(QStringLiteral("0"));
    wizard_->txtZeroCut->setText(QString());
    SetPasses(5);
    EXPECT_EQ(GridPasses(), 5);
}

// A paste of the most a box takes, a number followed by letters, is cleaned in one change.
TEST_F(PassesTest, ALongPasteLeavesACleanPassesBoxAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    wizard_->chkZeroCut->setChecked(true);
    wizard_->chkExtraDepth->setChecked(true);
    const QString paste = QStringLiteral("1") + QString(32766, QLatin1Char('x'));
    for (QLineEdit* box : {wizard_->txtSpeed, wizard_->txtRPM, wizard_->txtZeroCut, wizard_->txtExtraDepth,
                           wizard_->txtTotalDepth, wizard_->txtNumPasses}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->selectAll();
        box->insert(paste);
        EXPECT_EQ(box->text(), QStringLiteral("1"));
        ExpectNoBrokenNumbers();
    }
}

// The pass-count box ignores what is no count of at least one pass; 2.5 gives two passes.
TEST_F(PassesTest, PassCountBoxIgnoresWhatIsNoCount)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    SetPasses(6);
    ASSERT_EQ(GridPasses(), 6);
    for (const char* text : {"abc", "", "0", "-3", "99999", "1e300"}) {
        SCOPED_TRACE(text);
        wizard_->txtNumPasses->setText(QString::fromLatin1(text));
        EXPECT_EQ(GridPasses(), 6);
        EXPECT_EQ(NodeValue(QStringLiteral("Passes")), QStringLiteral("6"));
    }
    wizard_->txtNumPasses->setText(QStringLiteral("2.5"));
    EXPECT_EQ(GridPasses(), 2);
    EXPECT_EQ(NodeValue(QStringLiteral("Passes")), QStringLiteral("2"));
}

// A negative super-finish depth is taken as none.
TEST_F(PassesTest, NegativeSuperFinishIsNone)
{
    ASSERT_NO_FATAL_FAILURE(GoToPassesStep());
    const double h = ProfileHeight();
    wizard_->optConstDepth->setChecked(true);
    wizard_->chkZeroCut->setChecked(true);
    SetPasses(5);
    wizard_->txtZeroCut->setText(QStringLiteral("-0.5"));
    EXPECT_EQ(gCuttingData->ZeroCut(), 0.0);
    ASSERT_EQ(GridPasses(), 5);
    for (int r = 1; r <= 5; ++r)
        EXPECT_GE(GridCell(r, 1), 0.0);
    EXPECT_NEAR(GridCell(5, 2), h, 0.0006);
}
