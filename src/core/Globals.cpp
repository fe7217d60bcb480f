/*
 * Defines the program-wide values with their start states and looks up interface texts; without a
 * language manager, one lookup gives an empty text and the other the caller's English words.
 */
#include "core/Globals.h"
#include "langmngr/IKZLanguageManager.h"

QString gAppPath;
int gUnitIsInch = 0;
int gToolingIsInch = 0;
bool gIsLocalLanguage = false;
bool gPrevIsLocalLanguage = false;
int gPrevUnitIsInch = 0;
int gPrevToolingIsInch = 0;
bool gExtendedMode = false;
bool gUserDefinedStandard = false;
int gMainWindowExtraHeight = 850;
IKZLanguageManager* gLanguageManager = nullptr;

QString GetLangText(int id)
{
    return gLanguageManager ? gLanguageManager->GetStringByID(id) : QString();
}

QString GetLangTextOr(int id, const char* english)
{
    const QString text = GetLangText(id);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}
