/*
 * Checks how the locale variables of the environment decide the numeric language identifier and
 * the decimal separator, and that a platform name is available. The language is looked up in
 * LC_ALL, LC_MESSAGES and LANG, the separator in LC_ALL, LC_NUMERIC and LANG, and the first one
 * that is not empty wins. The environment belongs to the whole process, so the fixture clears
 * these variables before each test and puts them back afterwards. Within a test the settings pile
 * up, so the order of the steps matters.
 */
#include "platform/Locale.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <functional>
#include <map>

namespace {

// Saves and restores the locale variables around each test.
class LocaleTest : public ::testing::Test {
protected:
    // Starting with all four unset keeps the results independent of the machine's own locale.
    void SetUp() override
    {
        for (const char* name : kNames) {
            if (qEnvironmentVariableIsSet(name))
                saved[name] = qgetenv(name);
            qunsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const char* name : kNames) {
            qunsetenv(name);
            // Only variables that were set are written back; the others stay unset, which differs
            // from being set to an empty value.
            if (saved.count(name))
                qputenv(name, saved[name]);
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"};
    std::map<std::string, QByteArray> saved;
};

TEST_F(LocaleTest, LocaleNamesMapToIdentifiers)
{
    // The encoding is usually ignored, but ko_KR.JOHAB differs from ko_KR.UTF-8, and
    // es_ES@traditional from es_ES. A bare language such as "de" gets the same identifier as
    // de_DE. Names without a mapping give 0x7FFFFFFF, while an empty name counts as "C".
    const std::pair<const char*, uint32_t> cases[] = {
        {"C", 1033}, {"POSIX", 1033}, {"C.UTF-8", 1033}, {"", 1033},
        {"en_US.UTF-8", 1033}, {"en_GB", 2057}, {"en_PH.utf8", 13321},
        {"de_DE.UTF-8", 1031}, {"de_AT@euro", 3079}, {"de", 1031},
        {"fr_CA.ISO-8859-1", 3084}, {"zh_TW.UTF-8", 1028}, {"zh_CN.GB18030", 2052},
        {"ko_KR.UTF-8", 1042}, {"ko_KR.JOHAB", 2066}, {"ru_RU.KOI8-R", 1049},
        {"es_ES.UTF-8", 3082}, {"es_ES@traditional", 1034}, {"es_MX", 2058}, {"es_US", 21514},
        {"it_CH", 2064}, {"pl_PL", 1045}, {"ja_JP.eucJP", 1041}, {"cs_CZ", 1029}, {"da_DK", 1030},
        {"nb_NO.UTF-8", 1044}, {"no_NO", 1044}, {"nn_NO", 2068}, {"sv_FI", 2077},
        {"pt_BR", 1046}, {"pt_PT", 2070},
        {"nl_NL.UTF-8", 0x7FFFFFFF}, {"tlh_QO", 0x7FFFFFFF}, {"sr_RS@latin", 0x7FFFFFFF},
    };
    for (const auto& [name, lcid] : cases)
        EXPECT_EQ(LcidFromLocaleName(name), lcid) << name;
}

TEST_F(LocaleTest, SystemLocaleFollowsAllThenMessagesThenLang)
{
    EXPECT_EQ(GetSystemDefaultLCID(), 1033u); // nothing set
    qputenv("LANG", "de_DE.UTF-8");
    EXPECT_EQ(GetSystemDefaultLCID(), 1031u);
    qputenv("LC_NUMERIC", "fr_FR.UTF-8"); // numbers only: no effect on the language
    EXPECT_EQ(GetSystemDefaultLCID(), 1031u);
    qputenv("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(GetSystemDefaultLCID(), 1041u);
    qputenv("LC_ALL", "");                  // set but empty counts as unset
    EXPECT_EQ(GetSystemDefaultLCID(), 1041u);
    // A name without a mapping still wins: the lookup does not move on to LC_MESSAGES, which would
    // give 1041.
    qputenv("LC_ALL", "nl_NL.UTF-8");
    EXPECT_EQ(GetSystemDefaultLCID(), 0x7FFFFFFFu);
}

TEST_F(LocaleTest, DecimalSeparatorIsAskedAfreshEachTime)
{
    EXPECT_EQ(GetUserDecimalSeparator(), ".");
    qputenv("LANG", "de_DE.UTF-8");
    EXPECT_EQ(GetUserDecimalSeparator(), ",");
    qputenv("LC_MESSAGES", "en_US.UTF-8"); // messages do not decide the number format
    EXPECT_EQ(GetUserDecimalSeparator(), ",");
    qputenv("LC_NUMERIC", "en_GB.UTF-8");
    EXPECT_EQ(GetUserDecimalSeparator(), ".");
    // LC_ALL overrides the en_GB in LC_NUMERIC, and the "@euro" modifier does not disturb the
    // lookup.
    qputenv("LC_ALL", "fr_FR@euro");
    EXPECT_EQ(GetUserDecimalSeparator(), ",");
    qputenv("LC_ALL", "POSIX");
    EXPECT_EQ(GetUserDecimalSeparator(), ".");
}

TEST_F(LocaleTest, DecimalSeparatorFollowsEveryKindOfChangeOfTheEnvironment)
{
    // Changes that keep the number of variables, put back an earlier value, or touch another
    // variable only.
    struct Change {
        const char* what;
        std::function<void()> change;
        const char* separator;
    };
    // Each step builds on the ones before it. Emptying LC_ALL, for example, uncovers en_GB in
    // LC_NUMERIC and gives "."; unsetting that uncovers de_DE in LANG and gives ",".
    const Change changes[] = {
        {"LANG set", [] { qputenv("LANG", "de_DE.UTF-8"); }, ","},
        {"another variable set", [] { qputenv("KZ_LOCALE_TEST_OTHER", "x"); }, ","},
        {"it unset and LC_NUMERIC set", [] { qunsetenv("KZ_LOCALE_TEST_OTHER"); qputenv("LC_NUMERIC", "en_GB.UTF-8"); }, "."},
        {"LC_NUMERIC changed", [] { qputenv("LC_NUMERIC", "fr_FR.UTF-8"); }, ","},
        {"LC_NUMERIC changed back", [] { qputenv("LC_NUMERIC", "en_GB.UTF-8"); }, "."},
        {"LC_ALL set over it", [] { qputenv("LC_ALL", "de_DE.UTF-8"); }, ","},
        {"LC_ALL emptied", [] { qputenv("LC_ALL", ""); }, "."},
        {"LC_NUMERIC unset", [] { qunsetenv("LC_NUMERIC"); }, ","},
        {"LANG unset", [] { qunsetenv("LANG"); }, "."},
    };
    for (const Change& c : changes) {
        c.change();
        EXPECT_EQ(GetUserDecimalSeparator(), QString::fromLatin1(c.separator)) << c.what;
        // Nothing changed since the first call, so the answer must be the same.
        EXPECT_EQ(GetUserDecimalSeparator(), QString::fromLatin1(c.separator)) << c.what << ", asked again";
    }
    // The fixture does not restore this name, as it is not in kNames.
    qunsetenv("KZ_LOCALE_TEST_OTHER");
}

TEST_F(LocaleTest, PlatformVersionNameComesFromTheSystem)
{
    const QString name = GetPlatformVersionName();
    // Trimming makes a name of nothing but spaces fail too.
    EXPECT_FALSE(name.trimmed().isEmpty());
    EXPECT_NE(name, "XP");
}

} // namespace
