#include "platform/Shell.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ShellTest : public ::testing::Test {
protected:
    void TearDown() override { SetShellOpenerForTesting(QString()); }
};

TEST_F(ShellTest, WaitReportsTheOpenersExitCode)
{
    SetShellOpenerForTesting("/bin/true");
    ShellResult ok = ShellOpenAndWait("/tmp/some document.pdf");
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 0);

    SetShellOpenerForTesting("/bin/false");
    ShellResult failed = ShellOpenAndWait("whatever");
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 1);
}

TEST_F(ShellTest, MissingOpenerReturnsAtOnceWithTheError)
{
    SetShellOpenerForTesting("/nonexistent/kz-opener");
    const ShellResult r = ShellOpenAndWait("file.pdf");
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(ShellOpen("file.pdf"));
}

TEST_F(ShellTest, EventsRunWhileWaiting)
{
    // sleep gets the "document" as its argument: the opener runs for 0.3 s.
    SetShellOpenerForTesting("/bin/sleep");
    bool timerRan = false;
    QTimer::singleShot(20, [&] { timerRan = true; });
    const ShellResult r = ShellOpenAndWait("0.3");
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(timerRan);
}

TEST_F(ShellTest, ArgumentIsPassedAsOneWordWithoutAShell)
{
    // test(1) with one argument succeeds when it is non-empty; a shell would split or expand it.
    SetShellOpenerForTesting("/usr/bin/test");
    EXPECT_EQ(ShellOpenAndWait("a b; exit 3").exitCode, 0);
    EXPECT_EQ(ShellOpenAndWait("").exitCode, 1);
}

TEST_F(ShellTest, OpenWithoutWaitingStartsDetached)
{
    SetShellOpenerForTesting("/bin/true");
    EXPECT_TRUE(ShellOpen("https://example.invalid/"));
}

} // namespace
