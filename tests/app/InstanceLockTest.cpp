// Where the single-instance lock lives: apart from the settings, one lock per settings folder.
#include "StartupFixture.h"
#include "support/EnvScope.h"

#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <unistd.h>

// The lock is kept in the runtime folder, else in the cache folder, never in the settings folder;
// one settings folder gives one lock, another settings folder another.
TEST_F(StartupFixture, InstanceLockIsKeyedByTheSettingsFolderAndKeptApartFromIt)
{
    QTemporaryDir scratch;
    const QByteArray root = QFile::encodeName(scratch.path());
    EnvScope cache("XDG_CACHE_HOME", root + "/cache");
    for (bool runtime : {true, false}) {
        SCOPED_TRACE(runtime ? "runtime folder" : "no runtime folder");
        EnvScope run("XDG_RUNTIME_DIR", runtime ? (root + "/run").constData() : nullptr);
        QString paths[2];
        for (int i = 0; i < 2; ++i) {
            EnvScope config("XDG_CONFIG_HOME", root + (i == 0 ? "/config-a" : "/config-b"));
            paths[i] = DefaultInstanceLockPath();
            EXPECT_EQ(DefaultInstanceLockPath(), paths[i]);
            EXPECT_EQ(QFileInfo(paths[i]).absolutePath(), scratch.path() + (runtime ? "/run" : "/cache"));
            EXPECT_FALSE(paths[i].startsWith(QFileInfo(SettingsFilePath(kOptAppName)).absolutePath()));
        }
        EXPECT_NE(paths[0], paths[1]);
    }

    // A copy that runs with the same settings folder keeps the next one out.
    EnvScope run("XDG_RUNTIME_DIR", root + "/run");
    CopyCatalogue();
    QLockFile running(DefaultInstanceLockPath());
    ASSERT_TRUE(QDir().mkpath(scratch.path() + "/run"));
    ASSERT_TRUE(running.tryLock(0));
    StartupOptions options = Options();
    options.instanceLockPath.clear();
    EXPECT_EQ(Main(options), StartupStatus::SecondInstance);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].prompt, GetLangText(1114));
}

// A settings folder the user may only read: the program starts on the settings it holds.
TEST_F(StartupFixture, ReadOnlySettingsFolderStillStarts)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    QTemporaryDir scratch;
    const QByteArray root = QFile::encodeName(scratch.path());
    EnvScope run("XDG_RUNTIME_DIR", root + "/run");
    EnvScope config("XDG_CONFIG_HOME", root + "/config");
    ASSERT_TRUE(QDir().mkpath(scratch.path() + "/run"));
    CopyCatalogue();
    MarkAsStartedBefore();
    const QString folder = QFileInfo(SettingsFilePath(kOptAppName)).absolutePath();
    ASSERT_TRUE(folder.startsWith(scratch.path()));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    StartupOptions options = Options();
    options.instanceLockPath.clear();
    EXPECT_EQ(Main(options), StartupStatus::Running);
    EXPECT_NE(gMainForm, nullptr);
    TearDownForTesting();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
