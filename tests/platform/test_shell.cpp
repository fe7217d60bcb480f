#include "platform/Shell.h"

#include <QFile>
#include <QTemporaryDir>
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
    // The opener ends only once a timer of the waiting program has run and left a file behind
    // (or, should events never run, after two minutes with a failure).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString opener = dir.filePath(QStringLiteral("opener.sh"));
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nn=0\nwhile [ ! -e \"$1\" ]; do\n  n=$((n + 1))\n  [ $n -gt 12000 ] && exit 3\n"
                 "  sleep 0.01\ndone\nexit 0\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    SetShellOpenerForTesting(opener);

    const QString mark = dir.filePath(QStringLiteral("timer ran"));
    QTimer::singleShot(20, [&] {
        QFile file(mark);
        file.open(QIODevice::WriteOnly);
    });
    const ShellResult r = ShellOpenAndWait(mark);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(QFile::exists(mark));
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
