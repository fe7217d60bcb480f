// Unit names, tree texts, tool codes and the program's identity.
#include "support/FakeLanguageManager.h"
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modUIStrings.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the lookup of unit texts, the splitting of tree node texts into name and value rows, the
// tool code test and the program's titles and system names. The unit tests share this fixture: its
// fake language manager is built before SetUp runs, so LoadUIStrings can fill the cached texts
// from it. A test that changes the manager afterwards has to call LoadUIStrings again before it
// looks at a text. The unit setting is a global, set back to 0 before and after each test so that
// inch mode can't leak into the next one. The other tests need no language manager and use plain
// TEST.
class Units : public ::testing::Test {
protected:
    void SetUp() override
    {
        gUnitIsInch = 0;
        LoadUIStrings();
    }
    void TearDown() override { gUnitIsInch = 0; }
    ScopedLanguageManager lang;
};

// The match is exact and case-sensitive: "Inch" gives "inch", while "inch", "in" and "MM" give an
// empty text, as does a word that names a system rather than a unit, such as "Metric". "Undefined"
// is a keyword of its own and comes back unchanged.
TEST_F(Units, UnitTextOfEveryKeyword)
{
    const std::pair<const char*, const char*> cases[] = {
        {"mm", "mm"},       {"Inch", "inch"},         {"tpi", "tpi"},   {"deg", "deg"},
        {"min", "min"},     {"m/min", "m/min"},       {"feet/min", "feet/min"},
        {"Undefined", "Undefined"},
        {"Metric", ""},     {"", ""},                 {"inch", ""},     {"in", ""}, {"MM", ""},
    };
    for (const auto& [keyword, text] : cases)
        EXPECT_EQ(GetUnitText(QString::fromUtf8(keyword)), QString::fromUtf8(text)) << keyword;
}

// The degree keyword is compared with the cached text and not with a fixed word. After the reload
// that text is "RU:deg", so "RU:deg" is found and plain "deg" no longer is. "Inch" stays a fixed
// keyword, and just its result is translated.
TEST_F(Units, UnitTextsFollowTheLanguage)
{
    lang.manager.prefix = QStringLiteral("RU:");
    lang.manager.SetLocalLanguage(true);
    // Without this second call the cached texts would still be those loaded in SetUp, before the
    // prefix was set.
    LoadUIStrings();
    EXPECT_EQ(GetUnitText(QStringLiteral("Inch")), QStringLiteral("RU:inch"));
    EXPECT_EQ(GetUnitText(QStringLiteral("RU:deg")), QStringLiteral("RU:deg")); // the cached degree text
    EXPECT_EQ(GetUnitText(QStringLiteral("deg")), QString());
}

// With the two ids missing, the cached degree text is empty and equals an empty keyword. The
// lookup must still answer with an empty text.
TEST_F(Units, EmptyKeywordStaysEmptyWhenACachedUnitTextIsMissing)
{
    lang.manager.missing = {1189, 1183};
    LoadUIStrings();
    EXPECT_EQ(gTextDeg, QString());
    EXPECT_EQ(GetUnitText(QString()), QString());
}

// The name is the keyword that GetUnitText accepts, the caption is the text to show. In inch mode
// they differ by one capital, "Inch" against "inch", and GetUnitText finds nothing for the second,
// so the two can't be swapped.
TEST_F(Units, UnitNameAndCaptionFollowTheUnitSetting)
{
    EXPECT_EQ(GetUnitName(), QStringLiteral("mm"));
    EXPECT_EQ(GetUnitCaption(), QStringLiteral("mm"));
    gUnitIsInch = 1;
    EXPECT_EQ(GetUnitName(), QStringLiteral("Inch"));
    EXPECT_EQ(GetUnitCaption(), QStringLiteral("inch"));
}

// Has just the two methods SetNodeUnitText needs. The function accepts this local type because it
// is a template, so no real tree node is required.
struct FakeNode {
    QString unit;
    QString unitText;
    QString Unit() const { return unit; }
    void SetUnitText(const QString& text) { unitText = text; }
};

TEST_F(Units, SetNodeUnitText)
{
    // Starting from "old" shows that the text is replaced in both cases, also by an empty one when
    // the unit is unknown.
    FakeNode node{QStringLiteral("feet/min"), QStringLiteral("old")};
    SetNodeUnitText(&node);
    EXPECT_EQ(node.unitText, QStringLiteral("feet/min"));
    node.unit = QStringLiteral("Metric");
    SetNodeUnitText(&node);
    EXPECT_EQ(node.unitText, QString());
    // A null node must be accepted without a call on it. The cast gives the template a type to
    // deduce, which a bare nullptr would not.
    SetNodeUnitText(static_cast<FakeNode*>(nullptr));
}

TEST(UnitsWithoutManager, NoManagerGivesEmptyTexts)
{
    // The global pointer is put back at the end for later tests. The checks between are EXPECT,
    // which carry on after a failure; an ASSERT would return before the pointer is restored.
    IKZLanguageManager* saved = gLanguageManager;
    gLanguageManager = nullptr;
    EXPECT_EQ(GetUnitText(QStringLiteral("mm")), QString());
    EXPECT_EQ(GetUnitCaption(), QString());
    gLanguageManager = saved;
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<QTreeWidgetItem> NodeWithChildren(const QStringList& texts)
{
    auto parent = std::make_unique<QTreeWidgetItem>(QStringList{QStringLiteral("Holder = X")});
    // Each new item attaches itself to the parent, which deletes it later, so the caller has to
    // hold just the parent.
    for (const QString& t : texts)
        new QTreeWidgetItem(parent.get(), QStringList{t});
    return parent;
}

// The split is at the first equals sign and both halves are trimmed: " Teeth=3 " gives "Teeth" and
// "3", and "Range = a = b" keeps "a = b" as its value.
TEST(ChildNodesData, RowsOfTheChildren)
{
    auto node = NodeWithChildren({QStringLiteral("Helix = 1.5 deg"), QStringLiteral(" Teeth=3 "),
                                  QStringLiteral("Range = a = b")});
    NameValueRows rows;
    GetChildNodesData(node.get(), rows);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("Helix"), QStringLiteral("1.5 deg")}));
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("Teeth"), QStringLiteral("3")}));
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("Range"), QStringLiteral("a = b")}));
}

// Neither a childless node nor a null one clears the table, so rows from an earlier call stay in
// it.
TEST(ChildNodesData, NoChildrenLeavesTheTable)
{
    auto node = NodeWithChildren({});
    NameValueRows rows{{QStringLiteral("keep"), QStringLiteral("me")}};
    GetChildNodesData(node.get(), rows);
    EXPECT_EQ(rows, (NameValueRows{{QStringLiteral("keep"), QStringLiteral("me")}}));
    GetChildNodesData(nullptr, rows);
    EXPECT_EQ(rows.size(), 1);
}

// The end is found by comparing texts, not positions. The last text here is "a = 1", which the
// first child already has, so the walk ends after row 0. The table was sized for three children
// beforehand, which leaves rows 1 and 2 as pairs of empty texts.
TEST(ChildNodesData, WalkStopsAtTheFirstTextEqualToTheLast)
{
    auto node = NodeWithChildren({QStringLiteral("a = 1"), QStringLiteral("b = 2"), QStringLiteral("a = 1")});
    NameValueRows rows;
    GetChildNodesData(node.get(), rows);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("a"), QStringLiteral("1")}));
    EXPECT_EQ(rows[1], (QStringList{QString(), QString()}));
    EXPECT_EQ(rows[2], (QStringList{QString(), QString()}));
}

// The whole trimmed text becomes the name, and the value is emptied: the "x" put in beforehand
// must be gone.
TEST(SplitNameValue, WithoutEqualsSign)
{
    QString name, value = QStringLiteral("x");
    SplitNameValue(QStringLiteral(" plain "), name, value);
    EXPECT_EQ(name, QStringLiteral("plain"));
    EXPECT_EQ(value, QString());
}

// Three digits have to stand directly before the slash: "1234/567" passes with 234, "AB/123" is
// too short. What follows may be shorter than three characters or missing, but "4X" fails. The
// digits 206 are an exception that gives false.
TEST(ToolCodes, FractionSize)
{
    const std::pair<const char*, bool> cases[] = {
        {"ABC123/456", true},  {"ABC206/456", false}, {"AB/123", false},   {"A/123456", false},
        {"ABC12X/456", false}, {"ABC123/", true},      {"ABC123/45", true}, {"ABC123/4X", false},
        {"ABC123", false},     {"", false},            {"/", false},        {"1234/567", true},
        {"ABC123/456/7", true},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(HasFractionSize(QString::fromUtf8(code)), expected) << code;
    // An empty text counts as all digits, in keeping with "ABC123/" being accepted above.
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("١٢٣"))); // digits of another script are not 0-9
}

TEST(Identity, Titles)
{
    EXPECT_EQ(GetAppTitle(), QStringLiteral(" KZ (Thread Turning) Tellan Zadid Oderizoze. V-5.0.7"));
    EXPECT_EQ(GetAppShortTitle(), QStringLiteral(" KZ Gen. V-5.0.7"));
}

// A failed query gives "Unknown" whatever the numbers say. For Windows9x the minor number decides,
// with "9?" for one not in the list, such as 4.3. NT from 6.0 on, Win32s and other platforms give
// an empty name.
TEST(Identity, WindowsVersionNames)
{
    using P = VersionPlatform;
    struct Case {
        bool queried;
        P platform;
        int major, minor;
        const char* name;
    };
    const Case cases[] = {
        {true, P::WindowsNT, 3, 51, "NT"}, {true, P::WindowsNT, 4, 0, "2000"}, {true, P::WindowsNT, 5, 1, "XP"},
        {true, P::WindowsNT, 6, 0, ""},    {true, P::WindowsNT, 10, 0, ""},    {true, P::Windows9x, 4, 0, "95"},
        {true, P::Windows9x, 4, 10, "98"}, {true, P::Windows9x, 4, 90, "Millenium"},
        {true, P::Windows9x, 4, 3, "9?"},  {true, P::Win32s, 1, 0, ""},        {true, P::Other, 5, 0, ""},
        {false, P::WindowsNT, 5, 1, "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetWindowsVersionName(c.queried, c.platform, c.major, c.minor), QString::fromUtf8(c.name))
            << c.major << "." << c.minor;
    EXPECT_NE(GetWindowsVersion(), QStringLiteral("XP"));
}

} // namespace
