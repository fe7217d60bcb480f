#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved); }

    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir config;
    QByteArray saved;
};

TEST_F(RegistryTest, FileLivesUnderTheConfigurationFolderPerApplication)
{
    EXPECT_EQ(SettingsFilePath("KZCNCGenerator"), config.path() + "/KZGenerator/KZCNCGenerator.ini");
    ASSERT_TRUE(SaveSetting("KZCNCGenerator", "Options", "Unit", "1"));
    ASSERT_TRUE(SaveSetting("000KZM000", "Options", "Unit", "7"));
    EXPECT_EQ(GetSetting("KZCNCGenerator", "Options", "Unit"), "1");
    EXPECT_EQ(GetSetting("000KZM000", "Options", "Unit"), "7");
    EXPECT_TRUE(QFile::exists(SettingsFilePath("000KZM000")));

    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFilePath("X"), QDir::homePath() + "/.config/KZGenerator/X.ini");
}

TEST_F(RegistryTest, ValuesRoundTripExactly)
{
    struct Case {
        const char* section;
        const char* key;
        QString value;
    };
    const Case cases[] = {
        {"General", "IsLocalLanguage", "True"},
        {"General", "AppPath", "/opt/kz gen/bin"},
        {"Options", "Maximazed", "False"},
        {"Options", "a/b", "slash in the key"},
        {"Odd]Section", "key=with=equals", "value=with=equals"},
        {"Options", "[looks like a section]", "; not a comment"},
        {"Options", "Multi", "line 1\r\nline 2\\n"},
        {"Options", "Spaces", "  padded  "},
        {"Options", "Empty", ""},
        {"Options", "Unicode", QString::fromUtf8("Zürich – 東京")},
        // A NUL would make the whole file read as garbled, losing every other value.
        {"Options", "Nul", QString::fromUtf8("a\0b\\0", 5)},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(SaveSetting("App", c.section, c.key, c.value)) << c.key;
    for (const Case& c : cases)
        EXPECT_EQ(GetSetting("App", c.section, c.key, "default"), c.value) << c.key;

    // "General" is a section like any other in the file.
    EXPECT_TRUE(fileBytes(SettingsFilePath("App")).contains("[General]\nIsLocalLanguage=True\n"));
}

TEST_F(RegistryTest, DefaultOnlyForMissingKeysAndNamesIgnoreCase)
{
    EXPECT_EQ(GetSetting("App", "Options", "Unit", "0"), "0");
    EXPECT_EQ(GetSetting("App", "Options", "Unit"), "");
    ASSERT_TRUE(SaveSetting("App", "Options", "Unit", ""));
    EXPECT_EQ(GetSetting("App", "Options", "Unit", "0"), ""); // an empty text is a value

    ASSERT_TRUE(SaveSetting("App", "Options", "Tolling", "1"));
    EXPECT_EQ(GetSetting("App", "OPTIONS", "tolling"), "1");
    ASSERT_TRUE(SaveSetting("App", "options", "TOLLING", "0"));
    EXPECT_EQ(GetSetting("App", "Options", "Tolling"), "0");
    // The first spelling stays in the file.
    EXPECT_TRUE(fileBytes(SettingsFilePath("App")).contains("Tolling=0"));
}

TEST_F(RegistryTest, DeleteSettingRemovesOneKey)
{
    ASSERT_TRUE(SaveSetting("App", "Options", "A", "1"));
    ASSERT_TRUE(SaveSetting("App", "Options", "B", "2"));
    EXPECT_TRUE(DeleteSetting("App", "Options", "A"));
    EXPECT_EQ(GetSetting("App", "Options", "A", "gone"), "gone");
    EXPECT_EQ(GetSetting("App", "Options", "B"), "2");
    EXPECT_TRUE(DeleteSetting("App", "Options", "NeverThere"));
    EXPECT_TRUE(DeleteSetting("NoSuchApp", "Options", "A"));
}

TEST_F(RegistryTest, GarbledFileReadsAsDefaultsAndIsReplacedOnWrite)
{
    const QString path = SettingsFilePath("App");
    static const char binary[] = "[Options]\nUnit=1\n\0\xff\xfe binary";
    for (const QByteArray& junk : {QByteArray(binary, sizeof binary - 1),
                                   QByteArray("[Options]\nUnit=1\n\xc3\x28 not utf-8\n")}) {
        writeFile(path, junk);
        EXPECT_EQ(GetSetting("App", "Options", "Unit", "d"), "d");
        ASSERT_TRUE(SaveSetting("App", "Options", "Tolling", "1"));
        EXPECT_EQ(GetSetting("App", "Options", "Tolling"), "1");
    }
    // Lines that are not settings are skipped; the rest still reads.
    writeFile(path, "Unit=9\nnonsense line\n[Options]\n=\nUnit=1\r\n");
    EXPECT_EQ(GetSetting("App", "Options", "Unit"), "1");
}

TEST_F(RegistryTest, UnreadableFileReadsAsDefaultsAndIsNotReplaced)
{
    // A folder where the file should be cannot be read (nor replaced).
    const QString path = SettingsFilePath("App");
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(GetSetting("App", "Options", "Unit", "d"), "d");
    EXPECT_FALSE(SaveSetting("App", "Options", "Unit", "1"));
    EXPECT_FALSE(DeleteSetting("App", "Options", "Unit"));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(RegistryTest, FailedWriteLeavesTheOldFileIntact)
{
    ASSERT_TRUE(SaveSetting("App", "Options", "Unit", "1"));
    const QByteArray before = fileBytes(SettingsFilePath("App"));

    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveSetting("App", "Options", "Big", QString(100000, u'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(fileBytes(SettingsFilePath("App")), before);
    EXPECT_EQ(GetSetting("App", "Options", "Unit"), "1");
    EXPECT_EQ(QDir(QFileInfo(SettingsFilePath("App")).absolutePath()).entryList(QDir::Files).size(), 1)
        << "no temporary file may stay behind";
}

} // namespace
