/*
 * Checks the settings functions against real files in a temporary folder: SaveSetting and
 * DeleteSetting rewrite an application's .ini file, GetSetting looks values up in it, and
 * CheckSettingsFile tidies it. The fixture points XDG_CONFIG_HOME at that folder, so
 * SettingsFilePath leads there. Tests put raw bytes in place with writeFile and compare them with
 * fileBytes, since comments, line endings and order have to survive as well as the values. A
 * SettingsReport tells why a call failed or where a damaged file was copied. Parsed content is
 * kept between calls, so one test also checks that it follows a change made directly to the file.
 */
#include "platform/Registry.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUtf8StringView>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Googletest builds a new fixture object for every test, so each starts with an empty
// configuration folder and can use the name "App" without meeting another test's file.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved); }

    // Gives empty bytes when the file cannot be opened, so a missing file and an empty one look
    // alike here.
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Creates the folder too, as a test may write before any SaveSetting has made it. The QFile
    // destructor closes the file, so the bytes are in place on return.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not
        // the calling test.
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

    // Without the variable the path falls back to .config in the home folder. Just the path is
    // asked for here, so nothing is written there; TearDown sets the variable again.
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
    // The cases put the file's own syntax into names and values: "=" and "/" in a key, "]" in a
    // section name, a key that looks like a section line, a value that looks like a comment, line
    // breaks and outer blanks. The length 5 in the last case counts a, NUL, b, backslash and 0;
    // the final two characters must come back as they are, not as an escaped NUL.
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
    // Everything is saved before anything is read back, so a later rewrite that spoils an earlier
    // entry shows up.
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
    // Another spelling must change the existing entry, not add a second one beside it.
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
    // Removing what is not there counts as success, whether the key or the whole file is missing.
    EXPECT_TRUE(DeleteSetting("App", "Options", "NeverThere"));
    EXPECT_TRUE(DeleteSetting("NoSuchApp", "Options", "A"));
}

// Bytes that are no text damage only the lines they are in; everything else still reads, the file
// as it was is kept beside it before anything rewrites it, and the rewrite leaves the damaged
// lines out.
TEST_F(RegistryTest, DamagedFileIsUsedAsFarAsItReadsAndKeptBeforeARewrite)
{
    const QString path = SettingsFilePath("App");
    const QByteArray good = "[General]\nAppPath=/opt/kz\n[Options]\nUnit=1\n";
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The lengths 14 and 11 are given because a plain literal would end at its NUL. The byte E6
    // opens a three-byte UTF-8 sequence, which is cut here after two.
    const Case cases[] = {
        {"NUL in a comment", QByteArray("; note \0 here\n", 14) + good},
        {"invalid UTF-8 in a key", good + "Tol\xffling=1\n"},
        {"UTF-8 sequence cut at the end", good + "Comment=\xe6\x9d"},
        {"binary tail", good + QByteArray("\0\xff\xfe\x01 binary", 11)},
        {"junk line between entries", "[General]\nAppPath=/opt/kz\n\x9c\xfe junk \xc3\n[Options]\nUnit=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the copy of the previous case would still hold the name, and the next one
        // would go to ".bad2".
        QFile::remove(path + ".bad");
        writeFile(path, c.bytes);
        EXPECT_EQ(GetSetting("App", "General", "AppPath"), "/opt/kz");
        EXPECT_EQ(GetSetting("App", "Options", "Unit"), "1");

        SettingsReport report;
        ASSERT_TRUE(SaveSetting("App", "Options", "Maximazed", "True", &report));
        EXPECT_EQ(report.keptCopy, path + ".bad");
        EXPECT_EQ(fileBytes(path + ".bad"), c.bytes);
        const QByteArray now = fileBytes(path);
        EXPECT_TRUE(QUtf8StringView(now).isValidUtf8() && !now.contains('\0')) << now.toStdString();
        EXPECT_TRUE(now.startsWith(good)) << now.toStdString();
        // EF BF BD is the UTF-8 form of U+FFFD, the mark a decoder puts in place of bytes it
        // cannot read; it must not end up in the file.
        EXPECT_FALSE(now.contains("\xef\xbf\xbd")) << now.toStdString();
        // The sizeof counts the literal's closing NUL, which the 1 takes off again: the file has
        // grown by the 15 bytes of the new line and by nothing else.
        EXPECT_EQ(now.size(), good.size() + qsizetype(sizeof("Maximazed=True\n")) - 1) << now.toStdString();
        EXPECT_EQ(GetSetting("App", "Options", "Maximazed"), "True");
        EXPECT_EQ(GetSetting("App", "General", "AppPath"), "/opt/kz");
    }

    // A later damage with other bytes does not overwrite the first copy; the same bytes reuse it.
    writeFile(path, good + "\xff");
    SettingsReport report;
    ASSERT_TRUE(CheckSettingsFile("App", &report));
    EXPECT_EQ(report.keptCopy, path + ".bad2");
    // The loop removed the copy before each case, so ".bad" holds the bytes of the last one.
    EXPECT_EQ(fileBytes(path + ".bad"), cases[4].bytes);
    writeFile(path, good + "\xff");
    ASSERT_TRUE(CheckSettingsFile("App", &report));
    EXPECT_EQ(report.keptCopy, path + ".bad2");
    // Nothing was written since the check before, so that check must itself have taken the damage
    // out. The report is reused, so the call also has to clear the old copy name.
    ASSERT_TRUE(CheckSettingsFile("App", &report));
    EXPECT_EQ(report.keptCopy, "") << "a clean file needs no copy";
}

TEST_F(RegistryTest, CheckRemovesTheTemporaryFileOfAnInterruptedWrite)
{
    const QString path = SettingsFilePath("App");
    writeFile(path, "[Options]\nUnit=1\n");
    writeFile(path + ".tmp-123-456", "[Options]\nUn");
    // The name starts with another application's file name, so checking "App" has to leave it
    // alone.
    writeFile(SettingsFilePath("Other") + ".tmp-123-456", "not ours");
    ASSERT_TRUE(CheckSettingsFile("App"));
    EXPECT_FALSE(QFile::exists(path + ".tmp-123-456"));
    EXPECT_TRUE(QFile::exists(SettingsFilePath("Other") + ".tmp-123-456"));
    EXPECT_EQ(fileBytes(path), "[Options]\nUnit=1\n");
}

// A rewrite changes the entries it sets or removes and nothing else.
TEST_F(RegistryTest, RewriteKeepsWhatItDoesNotUnderstand)
{
    const QString path = SettingsFilePath("App");
    // The section occurs twice in different spelling and counts as one. LF and CR LF are mixed,
    // and the last line has no line end, so adding text behind it needs one first.
    writeFile(path, "; written by hand\r\n"
                    "Orphan=before any section\n"
                    "[Options]\n"
                    "Unit=0\n"
                    "# a comment in the section\n"
                    "not a setting\n"
                    "Old=1\n"
                    "\n"
                    "[Someone Else's]\n"
                    "Their=Value\r\n"
                    "\n"
                    "[options]\n"
                    "Unit=1\n"
                    "; trailing comment");
    EXPECT_EQ(GetSetting("App", "Options", "Unit"), "1") << "the last entry counts";
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    // The first Unit line reads 0 already; the last one, which counts for lookups, goes from 1 to
    // 0. Tolling is new and lands behind the last entry of the second block, before the trailing
    // comment. Old disappears with its line, but the blank line after it stays. General does not
    // exist yet, so it is added at the end after a blank line.
    ASSERT_TRUE(SaveSetting("App", "Options", "Unit", "0"));
    ASSERT_TRUE(SaveSetting("App", "Options", "Tolling", "1"));
    ASSERT_TRUE(DeleteSetting("App", "Options", "Old"));
    ASSERT_TRUE(SaveSetting("App", "General", "AppPath", "/opt/kz"));
    EXPECT_EQ(fileBytes(path), "; written by hand\r\n"
                               "Orphan=before any section\n"
                               "[Options]\n"
                               "Unit=0\n"
                               "# a comment in the section\n"
                               "not a setting\n"
                               "\n"
                               "[Someone Else's]\n"
                               "Their=Value\r\n"
                               "\n"
                               "[options]\n"
                               "Unit=0\n"
                               "Tolling=1\n"
                               "; trailing comment\n"
                               "\n"
                               "[General]\n"
                               "AppPath=/opt/kz\n");
    EXPECT_EQ(GetSetting("App", "Options", "Unit"), "0");
    // The mask drops Qt's separate owner bits and leaves those for user, group and others, which
    // match the 0640 set above.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup)
        << "the rewritten file keeps its permissions";
}

// Through a link the target is rewritten in place of its old content, its other lines kept, and
// the link stays a link.
TEST_F(RegistryTest, LinkedFileIsWrittenThroughTheLink)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/shared.ini";
    writeFile(target, "# shared with another program\n[Options]\nUnit=1\n[Shared]\nOther=program\n");
    const QString path = SettingsFilePath("App");
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(QFile::link(target, path));

    EXPECT_EQ(GetSetting("App", "Options", "Unit"), "1");
    // Moving a new file over the link's own path would turn the link into an ordinary file and
    // leave the target at Unit=1.
    ASSERT_TRUE(SaveSetting("App", "Options", "Unit", "0"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(fileBytes(target), "# shared with another program\n[Options]\nUnit=0\n[Shared]\nOther=program\n");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files).size(), 1) << "no temporary file may stay behind";
}

// A folder or a FIFO where the file should be cannot be read, nor is it replaced; the report
// says why.
TEST_F(RegistryTest, WhatIsNoFileIsNeverReplaced)
{
    const QString path = SettingsFilePath("App");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Functions are used because both kinds need the same path: each is made at the start of its
    // round and removed at the end.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"folder", [&] { return QDir().mkpath(path); }},
        {"FIFO", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(make());
        // This call has to return. A plain blocking open of a FIFO for reading would wait until
        // some program opens it for writing.
        EXPECT_EQ(GetSetting("App", "Options", "Unit", "d"), "d");
        SettingsReport report;
        EXPECT_FALSE(SaveSetting("App", "Options", "Unit", "1", &report));
        EXPECT_EQ(report.file, path);
        EXPECT_EQ(report.notRead, "not an ordinary file");
        EXPECT_FALSE(DeleteSetting("App", "Options", "Unit"));
        EXPECT_FALSE(CheckSettingsFile("App"));
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        // One of these two calls fails in each round: rmdir does not remove a FIFO, and remove
        // does not remove a folder.
        QDir().rmdir(path);
        QFile::remove(path);
    }
}

// A disk that fills up part way (a write call that stops with ENOSPC) leaves the old file whole.
TEST_F(RegistryTest, FullDiskLeavesTheOldFileWhole)
{
    ASSERT_TRUE(SaveSetting("App", "Options", "Unit", "1"));
    ASSERT_TRUE(SaveSetting("App", "General", "AppPath", "/opt/kz"));
    const QByteArray before = fileBytes(SettingsFilePath("App"));
    // Static, so that the lambda can use it without a capture. It counts the bytes that still fit
    // on the pretended disk.
    static size_t room = 0;
    kzini::SetWriteCallForTesting([](int fd, const void* data, size_t size) -> ssize_t {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        // Writes what still fits and returns the short count, as the system call may. With room
        // for 10 bytes the first call succeeds partly, and the error comes with the next one.
        const ssize_t n = ::write(fd, data, std::min(size, room));
        room -= size_t(n);
        return n;
    });
    // The three sizes stop the write at the first byte, early on, and near the end: the new line
    // needs 15 bytes more than the old content, and 5 are granted.
    for (size_t space : {size_t(0), size_t(10), size_t(before.size()) + 5}) {
        room = space;
        SettingsReport report;
        EXPECT_FALSE(SaveSetting("App", "Options", "Maximazed", "True", &report)) << space;
        EXPECT_EQ(report.notWritten, qt_error_string(ENOSPC)) << space;
        EXPECT_EQ(fileBytes(SettingsFilePath("App")), before) << space;
        EXPECT_EQ(GetSetting("App", "Options", "Maximazed", "missing"), "missing");
    }
    // The call is one setting for the whole program, so it is put back before the last save and
    // for later tests.
    kzini::SetWriteCallForTesting(nullptr);
    EXPECT_EQ(QDir(QFileInfo(SettingsFilePath("App")).absolutePath()).entryList(QDir::Files).size(), 1)
        << "no temporary file may stay behind";
    EXPECT_TRUE(SaveSetting("App", "Options", "Maximazed", "True"));
}

// The file is parsed once per change, however often it is looked up; a change of the same size
// in the same instant is still seen.
TEST_F(RegistryTest, FileIsParsedOncePerChange)
{
    const QString path = SettingsFilePath("App");
    QByteArray text = "[Options]\n";
    for (int i = 0; i < 500; ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    writeFile(path, text);
    // Other tests parse files too, so the difference from here on is compared, not the count
    // itself.
    const quint64 before = kzini::ParseCount();
    for (int i = 0; i < 500; i += 7)
        EXPECT_EQ(GetSetting("App", "Options", "Key" + QString::number(i)), QString::number(i));
    EXPECT_EQ(kzini::ParseCount() - before, 1u);

    ASSERT_TRUE(SaveSetting("App", "Options", "Key1", "one"));
    EXPECT_EQ(GetSetting("App", "Options", "Key1"), "one");
    EXPECT_EQ(GetSetting("App", "Options", "Key2"), "2");
    EXPECT_EQ(kzini::ParseCount() - before, 1u) << "its own write needs no new parse";

    // The text still holds Key1=1, so writing it also takes back the "one" saved above.
    text.replace("Key2=2\n", "Key2=X\n"); // same size, written in place at once
    writeFile(path, text);
    EXPECT_EQ(GetSetting("App", "Options", "Key2"), "X");
    EXPECT_EQ(GetSetting("App", "Options", "Key1"), "1");
}

TEST_F(RegistryTest, FailedWriteLeavesTheOldFileIntact)
{
    ASSERT_TRUE(SaveSetting("App", "Options", "Unit", "1"));
    const QByteArray before = fileBytes(SettingsFilePath("App"));

    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write beyond the limit returns
    // an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit alone is lowered, so the process may raise it again afterwards. The 100000
    // characters go far beyond 4096 bytes.
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveSetting("App", "Options", "Big", QString(100000, u'x'));
    // Limit and handler are put back before the checks, because a failing check may itself write
    // output to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(fileBytes(SettingsFilePath("App")), before);
    EXPECT_EQ(GetSetting("App", "Options", "Unit"), "1");
    EXPECT_EQ(QDir(QFileInfo(SettingsFilePath("App")).absolutePath()).entryList(QDir::Files).size(), 1)
        << "no temporary file may stay behind";
}

} // namespace
