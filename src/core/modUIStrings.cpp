/*
 * Holds the user interface texts shared across the program and switches them, together with the
 * fonts, when the language changes. ApplyLanguage reloads the texts, which also sets the
 * application font, and then runs the registered hooks that rebuild windows, tree and data. The
 * font side picks a family by language name: installed families that show the script are
 * collected, ranked against a preference list, and the result goes to the application font or to
 * the controls of a form. The family in use before the first language change is remembered, so
 * that a language without special needs can return to it.
 */
#include "core/modUIStrings.h"
#include "core/Globals.h"
#include "langmngr/IKZLanguageManager.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

QString gTextChuckToTail;
QString gTextTailToChuck;
QString gTextInfeedMethod;
QString gTextRadial;
QString gTextFlank;
QString gTextModifiedFlank;
QString gTextAlternateFlank;
// Keys and most unit names have their fixed value from the start, while the translated texts stay
// empty until LoadUIStrings has run.
QString gKeyHolder = QStringLiteral("Holder");
QString gKeyInsert = QStringLiteral("Insert");
QString gKeyAnvil = QStringLiteral("Anvil");
QString gTextFinish;
QString gTextNext;
QString gTextRestart;
QString gTextPicture;
QString gTextDrawing;
QString gTextNoToolsContactDistributor;
QString gTextFindingTools;
QString gTextTools;
QString gTextSpareParts;
QString gTextUnits;
QString gTextTooling;
QString gTextUndefined;
QString gUnitMm = QStringLiteral("mm");
QString gUnitInch = QStringLiteral("Inch");
QString gUnitMetric = QStringLiteral("Metric");
QString gUnitTpi = QStringLiteral("tpi");
QString gTextDeg;
QString gUnitMin = QStringLiteral("min");
QString gUnitMPerMin = QStringLiteral("m/min");
QString gUnitFeetPerMin = QStringLiteral("feet/min");
QString gTextInternal;
QString gTextExternal;
QString gKeyStandard = QStringLiteral("Standard");
QString gTextHolderFamily;
QString gTextInsertFamily;
QString gTextCoolant;
QString gTextYes;
QString gTextNo;
QString gTextHMin;
QString gTextMinBoreDia;
QString gTextHelix;
QString gTextTeeth;
QString gTextSleeve;
QString gTextRange;
QString gTextFlankClearanceLeft;
QString gTextFlankClearanceRight;

// Run again at every language switch. The globals are overwritten in place, so a copy taken from
// them earlier keeps the previous language until it is fetched anew. Literals assigned here are
// the same in every language.
void LoadUIStrings()
{
    gTextChuckToTail = GetLangText(1138);
    gTextTailToChuck = GetLangText(1139);
    gTextInfeedMethod = GetLangText(1161);
    gTextRadial = GetLangText(1081);
    gTextFlank = GetLangText(1040);
    gTextModifiedFlank = GetLangText(1061);
    gTextAlternateFlank = GetLangText(1015);
    gKeyHolder = QStringLiteral("Holder");
    gKeyInsert = QStringLiteral("Insert");
    gKeyAnvil = QStringLiteral("Anvil");
    gTextFinish = GetLangText(1039);
    gTextNext = GetLangText(1063);
    gTextRestart = GetLangText(1082);
    gTextPicture = GetLangText(1073);
    gTextDrawing = GetLangText(1140);
    // Two language texts shown as one message on separate lines.
    gTextNoToolsContactDistributor = GetLangText(1091) + QStringLiteral("\r\n") + GetLangText(1077);
    gTextFindingTools = GetLangText(1001);
    gTextTools = GetLangText(1112);
    gTextSpareParts = GetLangText(1092);
    gTextUnits = GetLangText(1119);
    gTextTooling = GetLangText(1110);
    gTextUndefined = GetLangText(1183);
    gUnitMm = QStringLiteral("mm");
    gUnitInch = QStringLiteral("Inch");
    gUnitMetric = QStringLiteral("Metric");
    gUnitTpi = QStringLiteral("tpi");
    gTextDeg = GetLangText(1189);
    gUnitMin = QStringLiteral("min");
    gUnitMPerMin = QStringLiteral("m/min");
    gUnitFeetPerMin = QStringLiteral("feet/min");
    gTextInternal = GetLangText(1193);
    gTextExternal = GetLangText(1194);
    gKeyStandard = QStringLiteral("Standard");
    gTextHolderFamily = GetLangText(1050);
    gTextInsertFamily = GetLangText(1054);
    gTextCoolant = GetLangText(1026);
    gTextYes = GetLangText(1225);
    gTextNo = GetLangText(1226);
    gTextHMin = GetLangText(1232);
    gTextMinBoreDia = GetLangText(1233);
    gTextHelix = GetLangText(1048);
    gTextTeeth = GetLangText(1101);
    gTextSleeve = GetLangText(1235);
    gTextRange = GetLangText(1236);
    gTextFlankClearanceLeft = GetLangText(1041);
    gTextFlankClearanceRight = GetLangText(1042);
    // Done within the load, so the hooks that ApplyLanguage runs afterwards already find the new
    // application font in place.
    ApplyLanguageFont();
}

// ---------------------------------------------------------------------------------------------

LanguageSwitchSteps& LanguageSwitchHooks()
{
    // Built on the first call and shared from then on; the returned reference lets callers fill in
    // or replace single steps.
    static LanguageSwitchSteps steps;
    return steps;
}

void ApplyLanguage()
{
    // Neither flag is written in this function, so keeping the previous one up to date is up to
    // the code around it.
    if (gIsLocalLanguage == gPrevIsLocalLanguage)
        return;
    LoadUIStrings();
    // Copy first: a step may replace the hooks (a window re-created while it runs).
    const LanguageSwitchSteps steps = LanguageSwitchHooks();
    // The order matters: captions change first, the tree is emptied before its root is set up
    // again, and the old data objects are released before new ones are created. The wizard is
    // reset last, when the new data is there. A step that nobody has set is skipped.
    for (const auto* step : {&steps.SetTreeUIStrings, &steps.SetMainUIStrings, &steps.SetWizardUIStrings,
                             &steps.RemoveAllTreeNodes, &steps.InitializeTreeRoot, &steps.ReleaseDataObjects,
                             &steps.CreateDataObjects, &steps.ResetWizardData}) {
        if (*step)
            (*step)();
    }
}

// ---------------------------------------------------------------------------------------------

QString ChooseFontFamily(const QStringList& preferred, const QStringList& available)
{
    // The order of the preference list decides, not that of the installed families. The match
    // ignores case and returns the spelling of the preference list.
    for (const QString& family : preferred)
        if (available.contains(family, Qt::CaseInsensitive))
            return family;
    // With no preferred family installed the first available one is taken, which is why
    // FamiliesForLanguageScript puts other regions' variants at the end. An empty result means
    // that no family was found.
    return available.isEmpty() ? QString() : available.first();
}

namespace {

// An empty list marks a language that needs no font of its own, and LanguageFontFamily stops
// there. A new language therefore needs an entry here before its entries in PreferredFamilies and
// OtherRegionMarks have an effect.
QList<QFontDatabase::WritingSystem> ScriptsOfLanguage(const QString& languageName)
{
    if (languageName == QLatin1String("Korean"))
        return {QFontDatabase::Korean};
    if (languageName == QLatin1String("Japanese"))
        return {QFontDatabase::Japanese};
    if (languageName == QLatin1String("Chinese"))
        return {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese};
    if (languageName == QLatin1String("Russian"))
        return {QFontDatabase::Cyrillic};
    return {};
}

// Families we prefer for a script when several are installed (the design fonts' look-alikes first).
// The Chinese pack is Traditional Chinese: its families come first, and the Simplified ones,
// whose glyph shapes differ, only where nothing else is installed.
QStringList PreferredFamilies(const QString& languageName)
{
    if (languageName == QLatin1String("Korean"))
        return {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Sans KR"), QStringLiteral("NanumGothic"),
                QStringLiteral("UnDotum"), QStringLiteral("Baekmuk Gulim")};
    if (languageName == QLatin1String("Japanese"))
        return {QStringLiteral("Arial Unicode MS"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("TakaoPGothic"),
                QStringLiteral("VL PGothic")};
    if (languageName == QLatin1String("Chinese"))
        return {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans TC"), QStringLiteral("Noto Sans CJK HK"),
                QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UKai TW"), QStringLiteral("AR PL UMing HK"),
                QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei")};
    if (languageName == QLatin1String("Russian"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")};
    return {};
}

// Families drawn for another region's conventions (a CJK font's regional variants share the
// writing systems): taken only when nothing else shows the script.
QStringList OtherRegionMarks(const QString& languageName)
{
    // The marks are matched as parts of family names, without regard to case. The leading blank
    // ties a region code to the start of a word, as in "Noto Sans CJK TC".
    if (languageName == QLatin1String("Korean"))
        return {QStringLiteral(" SC"), QStringLiteral(" TC"), QStringLiteral(" HK"), QStringLiteral(" JP"),
                QStringLiteral(" CN"), QStringLiteral(" TW")};
    if (languageName == QLatin1String("Japanese"))
        return {QStringLiteral(" SC"), QStringLiteral(" TC"), QStringLiteral(" HK"), QStringLiteral(" KR"),
                QStringLiteral(" CN"), QStringLiteral(" TW"), QStringLiteral("WenQuanYi")};
    // " TC", " HK" and " TW" are left out on purpose of the ranking: those families stay among the
    // ordinary choices for Traditional Chinese.
    if (languageName == QLatin1String("Chinese"))
        return {QStringLiteral(" SC"), QStringLiteral(" JP"), QStringLiteral(" KR"), QStringLiteral(" CN")};
    return {};
}

bool FamilySupports(const QString& family, const QList<QFontDatabase::WritingSystem>& scripts)
{
    const auto systems = QFontDatabase::writingSystems(family);
    // One shared writing system is enough, so a family with only one of the two Chinese scripts
    // passes. An empty script list gives false.
    for (auto ws : scripts)
        if (systems.contains(ws))
            return true;
    return false;
}

// The family the application's font had before any language changed it.
QString& BaseFamily()
{
    // Stays empty until ApplyLanguageFont fills it, once per run; callers must be ready for the
    // empty text.
    static QString family;
    return family;
}

} // namespace

QStringList FamiliesForLanguageScript(const QString& languageName)
{
    QStringList families;
    for (auto ws : ScriptsOfLanguage(languageName))
        for (const QString& f : QFontDatabase::families(ws))
            if (!families.contains(f))
                families << f;
    // Another region's variants go last.
    QStringList others;
    // Marked families are gathered first and removed afterwards, because the list must not change
    // while it is walked. For Korean, "Noto Sans CJK JP" followed by "NanumGothic" comes out as
    // "NanumGothic", "Noto Sans CJK JP".
    for (const QString& mark : OtherRegionMarks(languageName))
        for (const QString& f : std::as_const(families))
            if (f.contains(mark, Qt::CaseInsensitive) && !others.contains(f))
                others << f;
    for (const QString& f : std::as_const(others))
        families.removeAll(f);
    return families + others;
}

// The empty text means "no special family": callers then go back to the base or design family. It
// results without a language manager, for a language without a script entry, and when no installed
// family shows the script.
QString LanguageFontFamily()
{
    if (!gLanguageManager)
        return QString();
    const QString language = gLanguageManager->GetLanguageName();
    if (ScriptsOfLanguage(language).isEmpty())
        return QString();
    const QStringList available = FamiliesForLanguageScript(language);
    // Russian keeps the desktop's font when that one shows Cyrillic.
    if (language == QLatin1String("Russian") && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The remembered family is preferred, since the application font may still be the one set
        // for the previous language.
        const QString base = BaseFamily().isEmpty() ? QApplication::font().family() : BaseFamily();
        if (FamilySupports(base, ScriptsOfLanguage(language)))
            return base;
    }
    return ChooseFontFamily(PreferredFamilies(language), available);
}

void ApplyLanguageFont()
{
    // Fonts need a QApplication; with a plain QCoreApplication, or none at all, the texts still
    // load and the font step is left out.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Must come before the first setFont below. Read any later, it would record a language's
    // family as the desktop's own, and the way back would be lost.
    if (BaseFamily().isEmpty())
        BaseFamily() = QApplication::font().family();
    const QString family = LanguageFontFamily();
    // Message boxes, Qt's dialogs, menus and every control without a family of its own draw
    // in the application's font.
    QFont font = QApplication::font();
    // Only the family changes; size, weight and the other attributes carry over from the current
    // application font.
    font.setFamilies({family.isEmpty() ? BaseFamily() : family});
    QApplication::setFont(font);
}

void SetFormFonts(QWidget* form)
{
    if (!form || !gLanguageManager)
        return;
    const int charset = gLanguageManager->GetCharset();
    // Qt fonts are Unicode and have no character set: the number is kept on the control. The
    // family is the language's on every control that names a family of its own (the others
    // follow the application's font); a control goes back to its design family in a language
    // that needs none.
    const QString family = LanguageFontFamily();
    // Reaches nested controls at every depth but not the form itself.
    const auto controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        control->setProperty(kCharsetProperty, charset);
        // Only the program's grid has fixed cells with a font of their own.
        const bool grid = control->inherits("FlexGrid");
        if (grid) {
            control->setProperty(kFixedCharsetProperty, charset);
            // Without a language family an invalid QVariant is passed, which removes a dynamic
            // property instead of storing an empty name.
            control->setProperty(kFixedFontFamilyProperty, family.isEmpty() ? QVariant() : QVariant(family));
        }
        // The resolve mask tells which attributes were set on the control itself, as opposed to
        // inherited ones. Controls without a family of their own are skipped, as setting one here
        // would cut them off from later changes of the application font.
        const bool ownFamily = control->font().resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved);
        if (!ownFamily && !control->property(kDesignFamilyProperty).isValid())
            continue;
        // Recorded once, before the first change. On later calls the control's font already
        // carries a language's family, and recording that would lose the design family.
        if (!control->property(kDesignFamilyProperty).isValid())
            control->setProperty(kDesignFamilyProperty, control->font().family());
        // Starting from a copy of the current font keeps the control's size and style.
        QFont f = control->font();
        f.setFamilies({family.isEmpty() ? control->property(kDesignFamilyProperty).toString() : family});
        control->setFont(f);
    }
}
