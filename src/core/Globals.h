#pragma once
// Program-wide values shared by many parts of the program.
#include <QString>

class IKZLanguageManager;

extern QString gAppPath;               // the program folder, no trailing separator
extern int gUnitIsInch;                // 0 or 1: inch display and input
extern int gToolingIsInch;             // 0 or 1: the catalogue's inch tools
extern bool gIsLocalLanguage;
extern bool gPrevIsLocalLanguage;      // gIsLocalLanguage when the settings dialog opened
extern int gPrevUnitIsInch;            // gUnitIsInch when the settings dialog opened (0 before)
extern int gPrevToolingIsInch;         // gToolingIsInch when the settings dialog opened (0 before)
extern bool gExtendedMode;
extern bool gUserDefinedStandard;
extern int gMainWindowExtraHeight;     // twips
extern IKZLanguageManager* gLanguageManager;

// Title of the program's message boxes.
inline const QString kProductName = QStringLiteral("KZ Generator");

// The interface text of an id from the language manager; empty before the manager exists.
QString GetLangText(int id);
// The pack's text, else the English words (no pack loaded, or one without the id).
QString GetLangTextOr(int id, const char* english);
