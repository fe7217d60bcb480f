// The interface-text cache, the language switch and the fonts of the language.
#include "support/FakeLanguageManager.h"
#include "core/Globals.h"
#include "core/modUIStrings.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The entry is held by pointer, so each check reads the global as the latest LoadUIStrings left
// it, not as it was when the table was built. The name is more than a label for failure messages:
// IsFixedKeyword decides from it which value is expected.
struct CacheEntry {
    const QString* entry;
    const char* name;
    const char* english;
};

// A cached text is checked by the first two tests only if it has a row here. The spelling counts
// to the last character: the two leading spaces of gTextFindingTools belong to the expected value,
// and gTextNoToolsContactDistributor is one entry made of two sentences joined by a carriage
// return and line feed.
const CacheEntry kCache[] = {
    {&gTextChuckToTail, "gTextChuckToTail", "Chuck to tail"},
    {&gTextTailToChuck, "gTextTailToChuck", "Tail to chuck"},
    {&gTextInfeedMethod, "gTextInfeedMethod", "Infeed method"},
    {&gTextRadial, "gTextRadial", "Radial"},
    {&gTextFlank, "gTextFlank", "Flank"},
    {&gTextModifiedFlank, "gTextModifiedFlank", "Modified Flank"},
    {&gTextAlternateFlank, "gTextAlternateFlank", "Alternate Flank"},
    {&gKeyHolder, "gKeyHolder", "Holder"},
    {&gKeyInsert, "gKeyInsert", "Insert"},
    {&gKeyAnvil, "gKeyAnvil", "Anvil"},
    {&gTextFinish, "gTextFinish", "Finish"},
    {&gTextNext, "gTextNext", "Next"},
    {&gTextRestart, "gTextRestart", "Restart"},
    {&gTextPicture, "gTextPicture", "Picture"},
    {&gTextDrawing, "gTextDrawing", "Drawing"},
    {&gTextNoToolsContactDistributor, "gTextNoToolsContactDistributor",
     "Sorry, but we haven't any Catalogue tools to turn this thread.\r\n"
     "Please, contact your Morlak distributor regarding special tooling."},
    {&gTextFindingTools, "gTextFindingTools", "  Finding suitable tools... Please wait."},
    {&gTextTools, "gTextTools", "Tools"},
    {&gTextSpareParts, "gTextSpareParts", "Spare parts"},
    {&gTextUnits, "gTextUnits", "Units"},
    {&gTextTooling, "gTextTooling", "Tooling"},
    {&gTextUndefined, "gTextUndefined", "Undefined"},
    {&gUnitMm, "gUnitMm", "mm"},
    {&gUnitInch, "gUnitInch", "Inch"},
    {&gUnitMetric, "gUnitMetric", "Metric"},
    {&gUnitTpi, "gUnitTpi", "tpi"},
    {&gTextDeg, "gTextDeg", "deg"},
    {&gUnitMin, "gUnitMin", "min"},
    {&gUnitMPerMin, "gUnitMPerMin", "m/min"},
    {&gUnitFeetPerMin, "gUnitFeetPerMin", "feet/min"},
    {&gTextInternal, "gTextInternal", "INTERNAL"},
    {&gTextExternal, "gTextExternal", "EXTERNAL"},
    {&gKeyStandard, "gKeyStandard", "Standard"},
    {&gTextHolderFamily, "gTextHolderFamily", "Holder family"},
    {&gTextInsertFamily, "gTextInsertFamily", "Insert family"},
    {&gTextCoolant, "gTextCoolant", "Coolant"},
    {&gTextYes, "gTextYes", "Yes"},
    {&gTextNo, "gTextNo", "No"},
    {&gTextHMin, "gTextHMin", "h Min."},
    {&gTextMinBoreDia, "gTextMinBoreDia", "Min.Bore Dia."},
    {&gTextHelix, "gTextHelix", "Helix"},
    {&gTextTeeth, "gTextTeeth", "Teeth"},
    {&gTextSleeve, "gTextSleeve", "Sleeve"},
    {&gTextRange, "gTextRange", "Range"},
    {&gTextFlankClearanceLeft, "gTextFlankClearanceLeft", "Flank Clearance Left"},
    {&gTextFlankClearanceRight, "gTextFlankClearanceRight", "Flank Clearance Right"},
};

// Entries that stay English in every language are told apart by the prefix of the variable name,
// case included. So gKeyHolder and gUnitMm must keep "Holder" and "mm", while gTextDeg counts as
// translatable although "deg" is a unit too. Renaming a row in kCache can therefore change what is
// expected of it.
bool IsFixedKeyword(const char* name)
{
    return QByteArray(name).startsWith("gKey") || QByteArray(name).startsWith("gUnit");
}

TEST(UIStrings, EnglishSystemFillsTheEnglishValues)
{
    ScopedLanguageManager lang;
    LoadUIStrings();
    for (const auto& e : kCache)
        EXPECT_EQ(*e.entry, QString::fromUtf8(e.english)) << e.name;
    // Two pieces after the split mean exactly one line break in the joined message.
    EXPECT_EQ(gTextNoToolsContactDistributor.split(QStringLiteral("\r\n")).size(), 2);
}

TEST(UIStrings, LocalLanguageFillsTranslatedTextsAndKeepsKeywords)
{
    ScopedLanguageManager lang;
    // The prefix marks what went through translation: "INTERNAL" comes back as "RU:INTERNAL", so a
    // translated text can't be mistaken for the English one.
    lang.manager.prefix = QStringLiteral("RU:");
    lang.manager.SetLocalLanguage(true);
    LoadUIStrings();
    for (const auto& e : kCache) {
        if (IsFixedKeyword(e.name)) {
            EXPECT_EQ(*e.entry, QString::fromUtf8(e.english)) << e.name;
        } else {
            EXPECT_TRUE(e.entry->startsWith(QStringLiteral("RU:"))) << e.name;
        }
    }
    EXPECT_EQ(gTextInternal, QStringLiteral("RU:INTERNAL"));
    // The cache holds its own strings, so switching the manager back shows in gTextInternal only
    // after another LoadUIStrings.
    lang.manager.SetLocalLanguage(false);
    LoadUIStrings();
    EXPECT_EQ(gTextInternal, QStringLiteral("INTERNAL"));
}

TEST(UIStrings, MissingTextsGiveEmptyEntries)
{
    ScopedLanguageManager lang;
    // The three withheld ids leave two plain entries empty and take the first sentence from the
    // joined message.
    lang.manager.missing = {1235, 1236, 1091};
    LoadUIStrings();
    EXPECT_EQ(gTextSleeve, QString());
    EXPECT_EQ(gTextRange, QString());
    // The line break stays even when the text before it is missing, so the entry begins with
    // "\r\n" instead of closing up to the second sentence.
    EXPECT_EQ(gTextNoToolsContactDistributor,
              QStringLiteral("\r\nPlease, contact your Morlak distributor regarding special tooling."));
    // The cached strings are globals shared by the whole test program, so they are filled again
    // before the next test reads them.
    lang.manager.missing.clear();
    LoadUIStrings();
}

// ---------------------------------------------------------------------------------------------

class LanguageSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The real steps are copied before any of them is overwritten, because LanguageSwitchHooks
        // gives access to the one shared set.
        saved = LanguageSwitchHooks();
        // Builds one recorder per step. The returned closure keeps its own copies of the fixture
        // pointer and the step name, so it stays usable after this local lambda is gone, but only
        // as long as the fixture lives.
        auto record = [this](const char* step) {
            return [this, step] {
                steps << QString::fromLatin1(step);
                // Every step after the cache reload sees the new language.
                internalSeen << gTextInternal;
            };
        };
        LanguageSwitchSteps& h = LanguageSwitchHooks();
        h.SetTreeUIStrings = record("tree texts");
        h.SetMainUIStrings = record("main texts");
        h.SetWizardUIStrings = record("wizard texts");
        h.RemoveAllTreeNodes = record("clear tree");
        h.InitializeTreeRoot = record("tree root");
        h.ReleaseDataObjects = record("release data");
        h.CreateDataObjects = record("create data");
        h.ResetWizardData = record("reset wizard");
        // Setting the prefix alone translates nothing: the local language is still off, so the
        // load below leaves the cache in English, and each test starts from there.
        lang.manager.prefix = QStringLiteral("RU:");
        LoadUIStrings();
    }
    // The recorders point into this fixture, so they must be out of the shared hooks before it is
    // destroyed; a later ApplyLanguage would otherwise write through a dangling pointer.
    void TearDown() override
    {
        LanguageSwitchHooks() = saved;
        gIsLocalLanguage = gPrevIsLocalLanguage = false;
        LoadUIStrings();
    }
    ScopedLanguageManager lang;
    LanguageSwitchSteps saved;
    QStringList steps;
    QStringList internalSeen;
};

TEST_F(LanguageSwitch, ReloadsTheCacheThenRebuildsInOrder)
{
    // The two flags differ, and that difference is what makes ApplyLanguage act.
    gPrevIsLocalLanguage = false;
    gIsLocalLanguage = true;
    lang.manager.SetLocalLanguage(true);
    ApplyLanguage();
    // The order matters where one step undoes what the next one builds: the tree is cleared before
    // its root is made, and the data objects are released before new ones are created.
    EXPECT_EQ(steps, (QStringList{"tree texts", "main texts", "wizard texts", "clear tree", "tree root",
                                  "release data", "create data", "reset wizard"}));
    for (const QString& seen : internalSeen)
        EXPECT_EQ(seen, QStringLiteral("RU:INTERNAL"));
}

TEST_F(LanguageSwitch, NoNetChangeRebuildsNothing)
{
    // Equal flags mean no net change, even though both are true and the manager is set to the
    // other language below. The decision comes from the flags, not from the manager.
    gPrevIsLocalLanguage = true;
    gIsLocalLanguage = true;
    lang.manager.SetLocalLanguage(false);
    ApplyLanguage();
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(gTextInternal, QStringLiteral("INTERNAL")); // cache untouched
}

TEST_F(LanguageSwitch, StepsNotYetProvidedAreSkipped)
{
    // Two steps are emptied; the other six must still run in their usual order. The flags go from
    // true to false here, so switching back to English rebuilds as well.
    LanguageSwitchHooks().SetWizardUIStrings = nullptr;
    LanguageSwitchHooks().ResetWizardData = nullptr;
    gPrevIsLocalLanguage = true;
    gIsLocalLanguage = false;
    ApplyLanguage();
    EXPECT_EQ(steps, (QStringList{"tree texts", "main texts", "clear tree", "tree root", "release data",
                                  "create data"}));
}

// ---------------------------------------------------------------------------------------------

// A window with a label, a frame, a button and a grid-like table.
struct Form {
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("label"));
    QGroupBox* frame = new QGroupBox(QStringLiteral("frame"));
    QPushButton* button = new QPushButton(QStringLiteral("button"));
    Form()
    {
        // The controls are created without a parent. Adding them to the window's layout makes the
        // window their parent, which then deletes them along with itself.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        layout->addWidget(frame);
        layout->addWidget(button);
        // QFont reports the family that was asked for, not the one drawn in its place, so a name
        // no system has shows whether SetFormFonts changed a control. It is set on each control
        // after the layout is filled, since findChildren finds nothing before that.
        const QFont design(QStringLiteral("DesignFontThatDoesNotExist"), 9);
        for (QWidget* w : window.findChildren<QWidget*>())
            w->setFont(design);
    }
};

TEST(FormFonts, CharacterSetIsHandedToEveryControlUnchanged)
{
    ScopedLanguageManager lang;
    lang.manager.languageName = QStringLiteral("Swedish");
    lang.manager.charset = 21;
    Form form;
    SetFormFonts(&form.window);
    for (QWidget* w : {static_cast<QWidget*>(form.label), static_cast<QWidget*>(form.frame),
                       static_cast<QWidget*>(form.button)}) {
        EXPECT_EQ(w->property(kCharsetProperty).toInt(), 21);
        EXPECT_EQ(w->font().family(), QStringLiteral("DesignFontThatDoesNotExist"));
    }
    // A null window must be accepted and simply do nothing visible.
    SetFormFonts(nullptr);
}

// One family for every control in Korean, taken back to the design family in a language of the
// Latin script; Traditional Chinese never in a Simplified family when a Traditional one exists.
TEST(FormFonts, EachLanguageDrawsEveryControlInItsFamily)
{
    ScopedLanguageManager lang;
    lang.manager.languageName = QStringLiteral("Korean");
    Form form;
    SetFormFonts(&form.window);
    const QStringList korean = FamiliesForLanguageScript(QStringLiteral("Korean"));
    for (QWidget* w : {static_cast<QWidget*>(form.label), static_cast<QWidget*>(form.frame),
                       static_cast<QWidget*>(form.button)}) {
        // Which fonts are installed depends on the machine, so the family is checked only when at
        // least one can show Korean.
        if (!korean.isEmpty()) {
            EXPECT_EQ(w->font().family(), LanguageFontFamily());
            EXPECT_TRUE(korean.contains(w->font().family()));
        }
    }
    if (korean.contains(QStringLiteral("Noto Sans CJK KR"))) {
        EXPECT_EQ(LanguageFontFamily(), QStringLiteral("Noto Sans CJK KR"));
    }
    // The same form is used again: its controls now carry the Korean family, so the design family
    // can return only if SetFormFonts remembered it from the first call.
    lang.manager.languageName = QStringLiteral("Swedish");
    SetFormFonts(&form.window);
    EXPECT_EQ(form.button->font().family(), QStringLiteral("DesignFontThatDoesNotExist"));

    lang.manager.languageName = QStringLiteral("Chinese");
    const QStringList chinese = FamiliesForLanguageScript(QStringLiteral("Chinese"));
    const bool traditional = chinese.contains(QStringLiteral("Noto Sans CJK TC"));
    if (traditional) {
        EXPECT_EQ(LanguageFontFamily(), QStringLiteral("Noto Sans CJK TC"));
    }
    // Fails only when a Traditional family is installed and a Simplified one was chosen all the
    // same.
    EXPECT_FALSE(LanguageFontFamily().contains(QStringLiteral(" SC")) && traditional);
    lang.manager.languageName = QStringLiteral("Japanese");
    if (FamiliesForLanguageScript(QStringLiteral("Japanese")).contains(QStringLiteral("Noto Sans CJK JP"))) {
        EXPECT_EQ(LanguageFontFamily(), QStringLiteral("Noto Sans CJK JP"));
    }
}

// Another region's variants of a CJK font come last among the families that show the script.
TEST(FormFonts, OtherRegionsFamiliesComeLast)
{
    const QStringList chinese = FamiliesForLanguageScript(QStringLiteral("Chinese"));
    const qsizetype sc = chinese.indexOf(QStringLiteral("Noto Sans CJK SC"));
    const qsizetype tc = chinese.indexOf(QStringLiteral("Noto Sans CJK TC"));
    // indexOf gives -1 for a family that isn't in the list, and the order can be compared only
    // when both are there.
    if (sc < 0 || tc < 0)
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    EXPECT_LT(tc, sc);
    // The one preferred family is not available, so the choice falls to the head of the list. This
    // is why the order of the list decides which region's glyphs the user sees.
    EXPECT_EQ(ChooseFontFamily({QStringLiteral("Not Installed")}, chinese), chinese.first());
    EXPECT_FALSE(chinese.first().contains(QStringLiteral(" SC")));
}

TEST(FormFonts, JapaneseChangesEveryControl)
{
    ScopedLanguageManager lang;
    lang.manager.languageName = QStringLiteral("Japanese");
    lang.manager.charset = 128;
    Form form;
    SetFormFonts(&form.window);
    const QStringList japanese = FamiliesForLanguageScript(QStringLiteral("Japanese"));
    for (QWidget* w : {static_cast<QWidget*>(form.label), static_cast<QWidget*>(form.button)}) {
        EXPECT_EQ(w->property(kCharsetProperty).toInt(), 128);
        if (!japanese.isEmpty()) {
            EXPECT_TRUE(japanese.contains(w->font().family()));
        }
    }
}

TEST(FormFonts, RussianGetsAFontWithCyrillicWhereTheDesignFontLacksIt)
{
    ScopedLanguageManager lang;
    lang.manager.languageName = QStringLiteral("Russian");
    lang.manager.charset = 204;
    Form form;
    SetFormFonts(&form.window);
    const QStringList cyrillic = FamiliesForLanguageScript(QStringLiteral("Russian"));
    EXPECT_EQ(form.button->property(kCharsetProperty).toInt(), 204);
    if (!cyrillic.isEmpty()) {
        EXPECT_TRUE(cyrillic.contains(form.button->font().family()));
        // A font that already shows the script is kept.
        const QString family = form.button->font().family();
        // The second call meets a control whose family already shows Cyrillic and must leave it
        // alone, so repeated calls don't move from one font to another.
        SetFormFonts(&form.window);
        EXPECT_EQ(form.button->font().family(), family);
    }
}

TEST(FormFonts, ChoosingAFamily)
{
    const QStringList available{"DejaVu Sans", "Noto Sans CJK KR", "UnDotum"};
    // Preference beats the order of the installed list: NanumGothic is absent, so UnDotum is taken
    // although it stands last. With no preferred family installed the first one, DejaVu Sans, is
    // used, and with nothing installed the result is empty.
    EXPECT_EQ(ChooseFontFamily({"NanumGothic", "UnDotum"}, available), QStringLiteral("UnDotum"));
    EXPECT_EQ(ChooseFontFamily({"NanumGothic"}, available), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ChooseFontFamily({"NanumGothic"}, {}), QString());
    EXPECT_TRUE(FamiliesForLanguageScript(QStringLiteral("German")).isEmpty());
}

} // namespace
