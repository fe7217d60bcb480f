// Each built pack library against its text file and the pack table.
#include "LangTestSupport.h"
#include "langpacks/KZPackTable.h"
#include <gtest/gtest.h>
#include <climits>
#include <ostream>

namespace {

// The values each pack must give, written out here rather than taken from the build's table.
struct Expected {
    const char* code;
    // Empty for English, which matches the empty name the manager reports under an English locale.
    const char* languageName;
    int32_t languageId;
    int32_t charSet;
    int textCount;
    const char* ownName;  // text 1229; nullptr: the language's own name, any non-empty text
};

// The PackTest suite takes its parameters from this array, so a new pack needs a row here or none
// of those checks run for it.
const Expected kExpected[] = {
    {"eng", "", 0, 0, 269, "English"},
    {"spa", "Spanish", 1034, 238, 267, "Español"},
    {"cze", "Czech", 1029, 238, 269, nullptr},
    {"swe", "Swedish", 1053, 21, 269, nullptr},
    {"kor", "Korean", 1042, 0, 267, "한국어"},
    {"nor", "Norwegian", 1044, 18, 269, nullptr},
    {"fre", "French", 1036, 238, 267, "Français"},
    {"rus", "Russian", 1049, 204, 267, "Русский"},
    {"ita", "Italian", 1040, 238, 267, "Italiano"},
    {"pol", "Polish", 1045, 238, 267, "Polski"},
    {"ger", "German", 1031, 238, 267, "Deutsch"},
    {"jap", "Japanese", 1041, 128, 267, "日本語"},
    {"por", "Portuguese", 2070, 238, 269, "Português"},
    {"cht", "Chinese", 2052, 134, 267, "漢語"},
    {"dan", "Danish", 1030, 9, 269, nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Expected. Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os)
{
    *os << e.code;
}

class PackTest : public ::testing::TestWithParam<Expected> {};

TEST_P(PackTest, GivesItsConstants)
{
    const Expected& e = GetParam();
    auto pack = CreatePack(e.code);
    EXPECT_EQ(pack->GetLanguageName(), QString::fromUtf8(e.languageName));
    EXPECT_EQ(pack->GetLanguageID(), e.languageId);
    EXPECT_EQ(pack->GetCharSet(), e.charSet);
    // The text count comes from the pack table, not from the library, so this line checks the
    // table itself.
    EXPECT_EQ(FindKZPack(e.code)->textCount, e.textCount);
}

TEST_P(PackTest, NamesItsLanguageInText1229)
{
    const Expected& e = GetParam();
    auto pack = CreatePack(e.code);
    // A row without an own name accepts any text that is more than blanks.
    if (e.ownName)
        EXPECT_EQ(pack->GetStringByID(1229), QString::fromUtf8(e.ownName));
    else
        EXPECT_FALSE(pack->GetStringByID(1229).trimmed().isEmpty());
}

TEST_P(PackTest, TextFileHoldsExactlyTheListedIds)
{
    const Expected& e = GetParam();
    const auto texts = ReadTextFile(e.code);
    // ASSERT ends the test here, because the loop below dereferences the optional.
    ASSERT_TRUE(texts) << "texts/" << e.code << ".tsv is missing";
    std::set<int> ids;
    for (const auto& [id, text] : *texts)
        ids.insert(id);
    // The two sets are compared in both directions, so a lacking id and a surplus one are each
    // reported by number.
    const std::set<int> listed = ListedIds(e.textCount);
    for (int id : listed)
        EXPECT_TRUE(ids.count(id)) << e.code << " lacks " << id;
    for (int id : ids)
        EXPECT_TRUE(listed.count(id)) << e.code << " holds " << id << ", which it must not";
}

// The library serves exactly what the text file says (escapes, blanks and non-Latin letters
// intact) and the empty text for every other id, without error.
TEST_P(PackTest, ServesItsTextFileAndEmptyOtherwise)
{
    const Expected& e = GetParam();
    auto pack = CreatePack(e.code);
    const std::map<int, QString> texts = ReadTextFile(e.code).value_or(std::map<int, QString>{});
    // The loop runs through the gaps as well, such as 1240-2000 and 2031-2999, where the map has
    // no entry and the pack must give the empty text.
    for (int id = -1; id <= 3100; ++id) {
        const auto it = texts.find(id);
        const QString want = it == texts.end() ? QString() : it->second;
        // ASSERT stops at the first difference; a pack whose texts were shifted would otherwise
        // report over a thousand failures.
        ASSERT_EQ(pack->GetStringByID(id), want) << e.code << " id " << id;
    }
    // The extreme values check that looking up an id far outside the ranges does no harm, for
    // instance through an overflowing offset.
    for (int id : {0, 1000, 1240, 2000, 2031, INT_MIN, INT_MAX})
        EXPECT_TRUE(pack->GetStringByID(id).isEmpty()) << id;
}

TEST_P(PackTest, HasTextWhereEnglishHasOne)
{
    const Expected& e = GetParam();
    auto pack = CreatePack(e.code);
    auto english = CreatePack("eng");
    int missing = 0;
    // The ids follow this pack's own count, so a 267-text pack is not blamed for lacking 1238 and
    // 1239.
    for (int id : ListedIds(e.textCount)) {
        if (!english->GetStringByID(id).isEmpty() && pack->GetStringByID(id).isEmpty()) {
            ++missing;
            ADD_FAILURE() << e.code << " has no text for " << id;
            // Ten reports are enough to show a broken pack; the loop then ends, and the last
            // message says the list may be incomplete.
            if (missing >= 10) {
                ADD_FAILURE() << "... and maybe more";
                break;
            }
        }
    }
}

// The licence window shows the section headings as "<n>.  <topic>" and the grants lettered.
TEST_P(PackTest, LicenceSectionsAreNumbered)
{
    const Expected& e = GetParam();
    auto pack = CreatePack(e.code);
    const int headings[] = {2004, 2006, 2010, 2012, 2014, 2016, 2018, 2020};
    // The heading's position gives its number: n = 1 takes 2004, which must start with "1.  ", and
    // n = 8 takes 2020 with "8.  ". Both blanks after the point are part of the check.
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(pack->GetStringByID(headings[n - 1]).startsWith(QStringLiteral("%1.  ").arg(n)))
            << e.code << " " << headings[n - 1] << ": " << pack->GetStringByID(headings[n - 1]).toStdString();
    EXPECT_TRUE(pack->GetStringByID(2008).startsWith(u"a.")) << e.code;
    EXPECT_TRUE(pack->GetStringByID(2009).startsWith(u"b.")) << e.code;
}

// The messages the program composes itself read in the pack's language and keep their places
// for the folder, file and error they name.
TEST_P(PackTest, CarriesTheProgramsOwnMessages)
{
    const Expected& e = GetParam();
    auto pack = CreatePack(e.code);
    auto english = CreatePack("eng");
    const struct {
        // The number of placeholders the text must hold, counted from %1: 3003 needs %1 and %2,
        // 3001 only %1, and 3300 none.
        int id;
        int places;
    } messages[] = {{3000, 1}, {3001, 1}, {3002, 1}, {3003, 2}, {3300, 0}, {3301, 0}, {3302, 1}};
    for (const auto& m : messages) {
        const QString text = pack->GetStringByID(m.id);
        // arg() replaces the %1 inside "%%1" and leaves the first percent sign, so place 2
        // searches for "%2". Comparing with place <= m.places makes a surplus placeholder fail
        // just as a lost one does.
        for (int place = 1; place <= 2; ++place)
            EXPECT_EQ(text.contains(QStringLiteral("%%1").arg(place)), place <= m.places) << e.code << " " << m.id;
        // English is left out because it would be compared with itself.
        if (QLatin1String(e.code) != QLatin1String("eng")) {
            EXPECT_NE(text, english->GetStringByID(m.id)) << e.code << " " << m.id << " is English";
        }
    }
}

// Words that once read wrong: the chuck in Norwegian, right-hand tools in Portuguese.
TEST(PackWords, ReadAsTheTradeSaysThem)
{
    const struct {
        const char* code;
        int id;
        // A fragment rather than the whole text, so "kjoks" also accepts the inflected "kjoksen".
        const char* contains;
    } cases[] = {
        {"nor", 1138, "kjoks"},    {"nor", 1139, "kjoks"},           {"nor", 1181, "kjoksen"},
        {"nor", 1182, "kjoksen"},  {"por", 1207, "de mão direita"},
    };
    for (const auto& c : cases) {
        auto pack = CreatePack(c.code);
        EXPECT_TRUE(pack->GetStringByID(c.id).contains(QString::fromUtf8(c.contains)))
            << c.code << " " << c.id << ": " << pack->GetStringByID(c.id).toStdString();
    }
    auto norwegian = CreatePack("nor");
    // The table above looks at four Norwegian texts; this loop makes sure the wrong stem appears
    // in none of the listed ones.
    for (int id : ListedIds(FindKZPack("nor")->textCount))
        EXPECT_FALSE(norwegian->GetStringByID(id).contains(QStringLiteral("kjoke"))) << id;
    EXPECT_FALSE(CreatePack("por")->GetStringByID(1207).contains(QStringLiteral("à direita")));
}

// The last argument names each instance by its pack code, so a failure reads as
// AllPacks/PackTest.GivesItsConstants/rus instead of ending in an index. GoogleTest requires these
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllPacks, PackTest, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& info) { return std::string(info.param.code); });

// HasTextWhereEnglishHasOne skips ids for which English is empty, so it covers a pack fully only
// while this test holds. The exact comparisons keep leading and trailing blanks from being trimmed
// on the way from the text file.
TEST(EnglishPack, HoldsEveryTextWithItsBlanks)
{
    auto eng = CreatePack("eng");
    for (int id : ListedIds(269))
        EXPECT_FALSE(eng->GetStringByID(id).isEmpty()) << id;
    EXPECT_EQ(eng->GetStringByID(1183), u"Undefined");
    EXPECT_EQ(eng->GetStringByID(1001), u"  Finding suitable tools... Please wait.");
    EXPECT_EQ(eng->GetStringByID(1002), u" combinations.");
    EXPECT_EQ(eng->GetStringByID(1038), u"Filtered:     ");
    EXPECT_EQ(eng->GetStringByID(1043), u"Found:      ");
    EXPECT_EQ(eng->GetStringByID(1176), u"Defined by: ");
    // The ampersand that marks the menu shortcut must come through as written.
    EXPECT_EQ(eng->GetStringByID(1033), u"E&xit");
}

}  // namespace
