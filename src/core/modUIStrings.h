#pragma once
// The interface-text cache, the language switch and the fonts of the language.
//
// gText... entries hold language texts asked from the language manager when LoadUIStrings ran;
// gKey... and gUnit... entries hold fixed keywords that are the same in every language (they
// hold their values from the start, so the unit helpers work before the cache is filled).
// Data objects store some cached texts as property values, so the cache and the stored values
// must always be in the same language: a language switch rebuilds the data objects.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

extern QString gTextChuckToTail;              // 1138 "Chuck to tail"
extern QString gTextTailToChuck;              // 1139 "Tail to chuck"
extern QString gTextInfeedMethod;             // 1161 "Infeed method"
extern QString gTextRadial;                   // 1081 "Radial"
extern QString gTextFlank;                    // 1040 "Flank"
extern QString gTextModifiedFlank;            // 1061 "Modified Flank"
extern QString gTextAlternateFlank;           // 1015 "Alternate Flank"
extern QString gKeyHolder;                    // "Holder"
extern QString gKeyInsert;                    // "Insert"
extern QString gKeyAnvil;                     // "Anvil"
extern QString gTextFinish;                   // 1039 "Finish"
extern QString gTextNext;                     // 1063 "Next"
extern QString gTextRestart;                  // 1082 "Restart"
extern QString gTextPicture;                  // 1073 "Picture"
extern QString gTextDrawing;                  // 1140 "Drawing"
extern QString gTextNoToolsContactDistributor; // 1091 CR LF 1077
extern QString gTextFindingTools;             // 1001 "  Finding suitable tools... Please wait."
extern QString gTextTools;                    // 1112 "Tools"
extern QString gTextSpareParts;               // 1092 "Spare parts"
extern QString gTextUnits;                    // 1119 "Units"
extern QString gTextTooling;                  // 1110 "Tooling"
extern QString gTextUndefined;                // 1183 "Undefined": the not-set marker
extern QString gUnitMm;                       // "mm"
extern QString gUnitInch;                     // "Inch"
extern QString gUnitMetric;                   // "Metric"
extern QString gUnitTpi;                      // "tpi"
extern QString gTextDeg;                      // 1189 "deg"
extern QString gUnitMin;                      // "min"
extern QString gUnitMPerMin;                  // "m/min"
extern QString gUnitFeetPerMin;               // "feet/min"
extern QString gTextInternal;                 // 1193 "INTERNAL"
extern QString gTextExternal;                 // 1194 "EXTERNAL"
extern QString gKeyStandard;                  // "Standard"
extern QString gTextHolderFamily;             // 1050 "Holder family"
extern QString gTextInsertFamily;             // 1054 "Insert family"
extern QString gTextCoolant;                  // 1026 "Coolant"
extern QString gTextYes;                      // 1225 "Yes"
extern QString gTextNo;                       // 1226 "No"
extern QString gTextHMin;                     // 1232 "h Min."
extern QString gTextMinBoreDia;               // 1233 "Min.Bore Dia."
extern QString gTextHelix;                    // 1048 "Helix"
extern QString gTextTeeth;                    // 1101 "Teeth"
extern QString gTextSleeve;                   // 1235 "Sleeve"
extern QString gTextRange;                    // 1236 "Range"
extern QString gTextFlankClearanceLeft;       // 1041 "Flank Clearance Left"
extern QString gTextFlankClearanceRight;      // 1042 "Flank Clearance Right"

// Fills every entry of the cache from the language manager (texts of the language the manager
// serves now). A text the pack lacks gives the empty text.
void LoadUIStrings();

// What a language switch re-runs, in this order, after the cache has been reloaded. The windows
// and the data model fill these in when they are built; an empty hook is skipped.
struct LanguageSwitchSteps {
    std::function<void()> SetTreeUIStrings;     // properties tree window's SetUIStrings
    std::function<void()> SetMainUIStrings;     // main window's SetUIStrings
    std::function<void()> SetWizardUIStrings;   // wizard's SetUIStrings
    std::function<void()> RemoveAllTreeNodes;   // empty the properties tree
    std::function<void()> InitializeTreeRoot;   // the top node again
    std::function<void()> ReleaseDataObjects;   // gAppData, gThreadData, gToolsData, gCuttingData, gWorkMethod
    std::function<void()> CreateDataObjects;    // anew, same order
    std::function<void()> ResetWizardData;      // wizard's ResetData
};
LanguageSwitchSteps& LanguageSwitchHooks();

// Switches the interface to the language chosen in the settings dialog; does nothing when
// gIsLocalLanguage equals gPrevIsLocalLanguage. Everything chosen or computed is lost.
void ApplyLanguage();

// Gives every control of a window the language's font character set (kept as the dynamic
// property kCharsetProperty; grids also kFixedCharsetProperty) and fonts that can show the
// language's script: Korean labels, frames and grid fixed cells, every control in Japanese,
// and any control whose font lacks the script of a Chinese or Russian pack.
void SetFormFonts(QWidget* form);
// The font family the interface language draws in: empty where the desktop's font shows it.
QString LanguageFontFamily();
// Sets the application's font to the interface language's family (message boxes, Qt's dialogs,
// menus); called whenever the language's texts are loaded.
void ApplyLanguageFont();
inline constexpr const char* kDesignFamilyProperty = "kzDesignFontFamily";
inline constexpr const char* kCharsetProperty = "kzFontCharset";
inline constexpr const char* kFixedCharsetProperty = "kzFixedFontCharset";
inline constexpr const char* kFixedFontFamilyProperty = "kzFixedFontFamily";

// The first of the preferred families that is available, else the first available family, else
// the empty text (keep the design font).
QString ChooseFontFamily(const QStringList& preferred, const QStringList& available);
// Installed font families that can show the script of a language name ("Korean", "Japanese",
// "Chinese", "Russian"); empty for a Latin-script language.
QStringList FamiliesForLanguageScript(const QString& languageName);
