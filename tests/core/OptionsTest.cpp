// Options through the registry stand-in (a private configuration folder per test run).
#include "support/FakeLanguageManager.h"
#include "LocaleScope.h"
#include "core/Globals.h"
#include "core/modOptions.h"
#include "platform/IniFile.h"
#include "platform/MsgBox.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(SettingsFilePath(kOptAppName));
        QFile::remove(SettingsFilePath(kOptExtAppName));
        gUnitIsInch = 0;
        gToolingIsInch = 0;
        gShowFirstStep = QStringLiteral("True");
        gWindowMaximized = QStringLiteral("False");
        lang.manager.SetLocalLanguage(false);
    }
    void TearDown() override
    {
        gUnitIsInch = 0;
        gToolingIsInch = 0;
    }
    static QString Stored(const QString& section, const QString& key)
    {
        return GetSetting(kOptAppName, section, key, QStringLiteral("<missing>"));
    }
    static void Store(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(SaveSetting(kOptAppName, section, key, value));
    }
    ScopedLanguageManager lang;
    LocaleScope locale{kDotLocale.name}; // stored numbers are read in the user locale
};

TEST_F(Options, FirstRunGivesTheDefaults)
{
    gUnitIsInch = 1;
    gToolingIsInch = 1;
    LoadOptions();
    EXPECT_EQ(gUnitIsInch, 0);
    EXPECT_EQ(gToolingIsInch, 0);
    EXPECT_EQ(gWindowMaximized, QStringLiteral("False"));
    EXPECT_EQ(gShowFirstStep.toString(), QStringLiteral("False"));
    EXPECT_TRUE(lang.manager.LocalLanguage());
    EXPECT_TRUE(ReadWhatsNewOption());
    EXPECT_TRUE(ReadIsLocalLanguageOption());
    EXPECT_EQ(ReadAppPathOption(), QString());
    EXPECT_FALSE(ReadExtendedModeOption());
}

TEST_F(Options, SavedOptionsReadBack)
{
    gUnitIsInch = 1;
    gToolingIsInch = 1;
    gWindowMaximized = QStringLiteral("True");
    gShowFirstStep = 1; // a check box stored its value during the run
    lang.manager.SetLocalLanguage(false);
    SaveOptions();

    // Keys as spelled by the program, values as text.
    EXPECT_EQ(Stored(kOptSectionOptions, QStringLiteral("Unit")), QStringLiteral("1"));
    EXPECT_EQ(Stored(kOptSectionOptions, QStringLiteral("Tolling")), QStringLiteral("1"));
    EXPECT_EQ(Stored(kOptSectionOptions, QStringLiteral("Maximazed")), QStringLiteral("True"));
    EXPECT_EQ(Stored(kOptSectionOptions, QStringLiteral("Show1stStep")), QStringLiteral("1"));
    EXPECT_EQ(Stored(kOptSectionGeneral, QStringLiteral("IsLocalLanguage")), QStringLiteral("False"));

    gUnitIsInch = 0;
    gToolingIsInch = 0;
    gWindowMaximized = QString();
    lang.manager.SetLocalLanguage(true);
    LoadOptions();
    EXPECT_EQ(gUnitIsInch, 1);
    EXPECT_EQ(gToolingIsInch, 1);
    EXPECT_EQ(gWindowMaximized, QStringLiteral("True"));
    EXPECT_FALSE(lang.manager.LocalLanguage());
}

TEST_F(Options, IntroductionStepIsAlwaysOffAfterLoading)
{
    Store(kOptSectionOptions, kOptKeyShow1stStep, QStringLiteral("True"));
    LoadOptions();
    EXPECT_EQ(gShowFirstStep.toString(), QStringLiteral("False"));
    SaveOptions();
    EXPECT_EQ(Stored(kOptSectionOptions, kOptKeyShow1stStep), QStringLiteral("False"));
    gShowFirstStep = true; // a truth value is written as the runtime writes it
    SaveOptions();
    EXPECT_EQ(Stored(kOptSectionOptions, kOptKeyShow1stStep), QStringLiteral("True"));
}

TEST_F(Options, StoredTextsAreKeptAsText)
{
    Store(kOptSectionOptions, kOptKeyMaximized, QStringLiteral("true"));
    LoadOptions();
    EXPECT_EQ(gWindowMaximized, QStringLiteral("true")); // the main window compares with "True" exactly
}

TEST_F(Options, LocalLanguageSwitch)
{
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"true", true}, {"FALSE", false}, {"False", false}, {"", false},
        {"0", false},   {"1", true},    {"-1", true},     {"maybe", true},
    };
    for (const auto& [text, expected] : cases) {
        Store(kOptSectionGeneral, kOptKeyIsLocalLanguage, QString::fromUtf8(text));
        lang.manager.SetLocalLanguage(!expected);
        LoadOptions();
        EXPECT_EQ(lang.manager.LocalLanguage(), expected) << text;
        EXPECT_EQ(ReadIsLocalLanguageOption(), expected) << text;
    }
    // LoadOptions leaves gIsLocalLanguage to start-up.
    gIsLocalLanguage = false;
    Store(kOptSectionGeneral, kOptKeyIsLocalLanguage, QStringLiteral("True"));
    LoadOptions();
    EXPECT_FALSE(gIsLocalLanguage);
}

// Only 1 is inch: a hand-edited 2, -1 or 1.5 is the default, so every reader agrees on one unit.
TEST_F(Options, UnitsOtherThanZeroOrOneGiveMillimetres)
{
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"1", 1}, {" 1 ", 1}, {"", 0}, {"abc", 0}, {"1e99", 0}, {"0.5", 0}, {"1.5", 0}, {"2", 0}, {"-1", 0},
    };
    for (const auto& [text, expected] : cases) {
        Store(kOptSectionOptions, kOptKeyUnit, QString::fromUtf8(text));
        Store(kOptSectionOptions, kOptKeyTooling, QString::fromUtf8(text));
        LoadOptions();
        EXPECT_EQ(gUnitIsInch, expected) << text;
        EXPECT_EQ(gToolingIsInch, expected) << text;
    }
}

TEST_F(Options, WhatsNewAppPathAndExtendedMode)
{
    SaveWhatsNewOption(false);
    EXPECT_EQ(Stored(kOptSectionOptions, kOptKeyWhatsNew), QStringLiteral("true"));
    EXPECT_TRUE(ReadWhatsNewOption());
    SaveWhatsNewOption(true);
    EXPECT_EQ(Stored(kOptSectionOptions, kOptKeyWhatsNew), QStringLiteral("False"));
    EXPECT_FALSE(ReadWhatsNewOption());

    SaveAppPathOption(QStringLiteral("/opt/kz"));
    EXPECT_EQ(ReadAppPathOption(), QStringLiteral("/opt/kz"));

    const std::pair<const char*, bool> ext[] = {{"1", true}, {"0", false}, {"2", false}, {"", false}, {"yes", false}};
    for (const auto& [text, on] : ext) {
        ASSERT_TRUE(SaveSetting(kOptExtAppName, kOptSectionOptions, kOptKeyExtendedMode, QString::fromUtf8(text)));
        EXPECT_EQ(ReadExtendedModeOption(), on) << text;
    }
}

TEST_F(Options, WithoutALanguageManagerTheGlobalSwitchIsSaved)
{
    gLanguageManager = nullptr;
    gIsLocalLanguage = true;
    SaveOptions();
    EXPECT_EQ(Stored(kOptSectionGeneral, kOptKeyIsLocalLanguage), QStringLiteral("True"));
    LoadOptions(); // no manager to tell: nothing happens
    gIsLocalLanguage = false;
}

// The English text of an id as the fake manager serves it, up to its first placeholder.
QString TextBefore(const FakeLanguageManager& manager, int id)
{
    const QString text = manager.english.value(id);
    return text.left(text.indexOf(QLatin1String("%1")));
}

// A settings file that cannot take the options is told once per run, in the user's language,
// naming the file and the reason; a new run tells again.
TEST_F(Options, SettingsThatCannotBeSavedAreToldOncePerRun)
{
    lang.manager.prefix = QStringLiteral("[tr] ");
    lang.manager.SetLocalLanguage(true);
    const QString path = SettingsFilePath(kOptAppName);
    MsgBoxRecorder boxes;

    // A disk that is full.
    kzini::SetWriteCallForTesting([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    CheckSettingsAtStartup();
    EXPECT_TRUE(boxes.messages().empty()) << "no file yet is no trouble";
    gUnitIsInch = 1;
    SaveOptions();
    SaveAppPathOption(QStringLiteral("/opt/kz"));
    SaveWhatsNewOption(true);
    kzini::SetWriteCallForTesting(nullptr);
    ASSERT_EQ(boxes.messages().size(), 1u);
    const QString told = boxes.messages()[0].prompt;
    EXPECT_TRUE(told.startsWith(QStringLiteral("[tr] ") + TextBefore(lang.manager, 3101))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
    EXPECT_TRUE(told.contains(qt_error_string(ENOSPC))) << told.toStdString();
    EXPECT_EQ(boxes.messages()[0].buttons, int(vb::vbExclamation));
    EXPECT_FALSE(QFile::exists(path));

    // A folder in the way: told at start-up, and the saves that then fail say nothing more.
    boxes.clear();
    ASSERT_TRUE(QDir().mkpath(path));
    CheckSettingsAtStartup();
    SaveOptions();
    SaveAppPathOption(QStringLiteral("/opt/kz"));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.messages()[0].prompt.startsWith(QStringLiteral("[tr] ") + TextBefore(lang.manager, 3102)));
    EXPECT_TRUE(boxes.messages()[0].prompt.contains(QDir::toNativeSeparators(path)));
    QDir().rmdir(path);
}

// A damaged settings file: what it holds is used, the file as it was is kept aside at start-up and
// the user is told once; the rewritten file needs nothing more on the next start.
TEST_F(Options, DamagedSettingsFileIsKeptAsideAtStartUp)
{
    const QString path = SettingsFilePath(kOptAppName);
    QFile::remove(path + QStringLiteral(".bad"));
    const QByteArray damaged("[General]\nAppPath=/opt/kz\n[Options]\nUnit=1\n\xff\0\n", 45);
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    MsgBoxRecorder boxes;
    EXPECT_EQ(ReadAppPathOption(), QStringLiteral("/opt/kz")) << "no licence again";
    CheckSettingsAtStartup();
    ASSERT_EQ(boxes.messages().size(), 1u);
    const QString told = boxes.messages()[0].prompt;
    EXPECT_TRUE(told.startsWith(TextBefore(lang.manager, 3100))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path + QStringLiteral(".bad")))) << told.toStdString();
    QFile kept(path + QStringLiteral(".bad"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);

    LoadOptions();
    EXPECT_EQ(gUnitIsInch, 1);
    EXPECT_EQ(ReadAppPathOption(), QStringLiteral("/opt/kz"));
    SaveOptions();
    CheckSettingsAtStartup();
    EXPECT_EQ(boxes.messages().size(), 1u);
}

} // namespace
