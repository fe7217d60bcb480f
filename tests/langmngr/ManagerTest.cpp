// The language manager as the program creates it, with the system locale set through LC_ALL.
#include "LangTestSupport.h"
#include <gtest/gtest.h>

namespace {

// All tests share one manager and one English pack, created once for the suite. This works because
// the manager answers by the locale in force at each call; the language switch is the state that
// carries over between tests, so SetUp resets it.
class ManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // release() hands ownership to the raw static pointers, and TearDownTestSuite must delete
        // both.
        s_manager = CreateManager().release();
        s_english = CreatePack("eng").release();
    }
    static void TearDownTestSuite()
    {
        delete s_manager;
        delete s_english;
    }
    // Several tests end with the switch off, and without this reset the next one would get English
    // texts under a foreign locale.
    void SetUp() override { s_manager->SetLocalLanguage(true); }

    // Texts of an id spread over the ranges, including the blanks-only differences.
    static constexpr int kSampleIds[] = {1001, 1017, 1038, 1063, 1138, 1183, 1193, 1229, 2001, 2026, 2030};

    static IKZLanguageManager* s_manager;
    static IKZLanguagePack* s_english;
};

IKZLanguageManager* ManagerTest::s_manager = nullptr;
IKZLanguagePack* ManagerTest::s_english = nullptr;

TEST_F(ManagerTest, StartsWithTheLocalLanguageOn)
{
    // The shared manager has already had its switch set by SetUp, so only a new one can show the
    // initial value.
    auto fresh = CreateManager();
    EXPECT_TRUE(fresh->LocalLanguage());
    fresh->SetLocalLanguage(false);
    EXPECT_FALSE(fresh->LocalLanguage());
}

// Under an English locale the switch changes nothing: the name is empty and the id and charset are
// 0, yet GetLocalLanguageName still gives "English". That last value sets this case apart from a
// locale without a pack, where it is empty.
TEST_F(ManagerTest, EnglishLocalesServeEnglishWhateverTheSwitch)
{
    for (const char* locale : {"en_US.UTF-8", "en_GB.UTF-8", "en_PH", "C", "POSIX"}) {
        SCOPED_TRACE(locale);
        // Declared inside the loop, so the earlier LC_ALL is restored before the next locale is
        // set.
        LocaleScope scope(locale);
        for (bool local : {true, false}) {
            s_manager->SetLocalLanguage(local);
            EXPECT_FALSE(s_manager->IsLocalizeble());
            EXPECT_EQ(s_manager->GetLanguageName(), QString());
            EXPECT_EQ(s_manager->GetLanguageID(), 0);
            EXPECT_EQ(s_manager->GetLocalLanguageName(), u"English");
            EXPECT_EQ(s_manager->GetCharset(), 0);
            EXPECT_EQ(s_manager->GetStringByID(1183), u"Undefined");
            EXPECT_EQ(s_manager->GetStringByID(1001), u"  Finding suitable tools... Please wait.");
        }
    }
}

TEST_F(ManagerTest, RussianLocaleServesTheRussianPackWhenLocal)
{
    // A pack created directly serves as the reference, so the expected texts do not come through
    // the manager under test.
    auto russian = CreatePack("rus");
    LocaleScope scope("ru_RU.UTF-8");

    s_manager->SetLocalLanguage(true);
    EXPECT_TRUE(s_manager->IsLocalizeble());
    EXPECT_EQ(s_manager->GetLanguageName(), u"Russian");
    EXPECT_EQ(s_manager->GetLanguageID(), 1049);
    EXPECT_EQ(s_manager->GetCharset(), 204);
    // The local name is the pack's own text 1229, whereas GetLanguageName gives the English word
    // "Russian".
    EXPECT_EQ(s_manager->GetLocalLanguageName(), russian->GetStringByID(1229));
    for (int id : kSampleIds)
        EXPECT_EQ(s_manager->GetStringByID(id), russian->GetStringByID(id)) << id;

    // English texts, but the language is still described as Russian.
    s_manager->SetLocalLanguage(false);
    EXPECT_TRUE(s_manager->IsLocalizeble());
    EXPECT_EQ(s_manager->GetLanguageName(), u"Russian");
    EXPECT_EQ(s_manager->GetLanguageID(), 1049);
    EXPECT_EQ(s_manager->GetCharset(), 204);
    EXPECT_EQ(s_manager->GetLocalLanguageName(), russian->GetStringByID(1229));
    for (int id : kSampleIds)
        EXPECT_EQ(s_manager->GetStringByID(id), s_english->GetStringByID(id)) << id;
}

// One manager lives through three locales, each scope ending before the next begins. A manager
// that remembered the locale from its creation or first call would fail here.
TEST_F(ManagerTest, FollowsALocaleChangeWhileRunning)
{
    {
        LocaleScope scope("de_DE.UTF-8");
        EXPECT_EQ(s_manager->GetLanguageName(), u"German");
        EXPECT_EQ(s_manager->GetStringByID(1229), CreatePack("ger")->GetStringByID(1229));
    }
    {
        LocaleScope scope("ja_JP.UTF-8");
        EXPECT_EQ(s_manager->GetLanguageName(), u"Japanese");
        EXPECT_EQ(s_manager->GetCharset(), 128);
    }
    {
        LocaleScope scope("en_US.UTF-8");
        EXPECT_EQ(s_manager->GetLanguageName(), QString());
        EXPECT_EQ(s_manager->GetStringByID(1229), u"English");
    }
}

// Covers real languages that have no pack as well as a made-up one. The texts are English in
// either switch position, but nothing describes the language as English: both names are empty.
TEST_F(ManagerTest, LocaleWithoutPackServesEnglish)
{
    for (const char* locale : {"nl_NL.UTF-8", "fi_FI", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(locale);
        LocaleScope scope(locale);
        for (bool local : {true, false}) {
            s_manager->SetLocalLanguage(local);
            EXPECT_FALSE(s_manager->IsLocalizeble());
            EXPECT_EQ(s_manager->GetLanguageName(), QString());
            EXPECT_EQ(s_manager->GetLanguageID(), 0);
            EXPECT_EQ(s_manager->GetLocalLanguageName(), QString());
            EXPECT_EQ(s_manager->GetCharset(), 0);
            for (int id : kSampleIds)
                EXPECT_EQ(s_manager->GetStringByID(id), s_english->GetStringByID(id)) << id;
        }
    }
}

// Different regions of one language lead to one pack, among them the area code es_419 and the
// modifier in es_ES@traditional. Charsets and texts are compared with the pack itself, so the
// table needs only the code and the name.
TEST_F(ManagerTest, IdentifierRangesSelectTheirPack)
{
    const struct {
        const char* locale;
        const char* code;
        const char* name;
    } cases[] = {
        {"nb_NO.UTF-8", "nor", "Norwegian"},   {"nn_NO.UTF-8", "nor", "Norwegian"},
        {"no_NO", "nor", "Norwegian"},         {"es_ES.UTF-8", "spa", "Spanish"},
        {"es_ES@traditional", "spa", "Spanish"}, {"es_MX.UTF-8", "spa", "Spanish"},
        {"es_419", "spa", "Spanish"},           {"es_AR.UTF-8", "spa", "Spanish"},
        {"zh_TW.UTF-8", "cht", "Chinese"},      {"fr_CA.UTF-8", "fre", "French"},
        {"pt_BR.UTF-8", "por", "Portuguese"},   {"sv_FI.UTF-8", "swe", "Swedish"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        auto pack = CreatePack(c.code);
        LocaleScope scope(c.locale);
        EXPECT_TRUE(s_manager->IsLocalizeble());
        EXPECT_EQ(s_manager->GetLanguageName(), QString::fromLatin1(c.name));
        EXPECT_EQ(s_manager->GetCharset(), pack->GetCharSet());
        for (int id : kSampleIds)
            EXPECT_EQ(s_manager->GetStringByID(id), pack->GetStringByID(id)) << id;
    }
}

// No per-id fallback: what the picked pack lacks comes back empty, though English has it.
TEST_F(ManagerTest, MissingIdsGiveTheEmptyText)
{
    {
        LocaleScope scope("es_ES.UTF-8");
        // Spanish is one of the 267-text packs, which lack 1238 and 1239.
        EXPECT_TRUE(s_manager->GetStringByID(1238).isEmpty());
        EXPECT_TRUE(s_manager->GetStringByID(1239).isEmpty());
        // With the switch off the same two ids come from the English pack, which has them.
        s_manager->SetLocalLanguage(false);
        EXPECT_FALSE(s_manager->GetStringByID(1238).isEmpty());
        // Switched back on so that the loop below asks the Russian and Danish packs, not the
        // English one.
        s_manager->SetLocalLanguage(true);
    }
    for (const char* locale : {"en_US.UTF-8", "ru_RU.UTF-8", "da_DK.UTF-8"}) {
        LocaleScope scope(locale);
        // Mostly the ids bordering the two ranges: 1000 and 1240 around 1001-1239, 2000 and 2031
        // around 2001-2030. The rest lie further outside or in the gap.
        for (int id : {-1, 0, 1000, 1240, 2000, 2031, 2500})
            EXPECT_TRUE(s_manager->GetStringByID(id).isEmpty()) << locale << " " << id;
    }
}

}  // namespace
