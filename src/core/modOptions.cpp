/*
 * Turns the program-wide option values into stored text and back. Loading goes from GetSetting
 * through text parsers that fall back to a default on unreadable input, then into the globals and
 * the language manager. Saving goes through one helper that hands the outcome of each write to a
 * message routine, which remembers in g_settingsMessages what the user has already been told.
 * CheckSettingsAtStartup clears that memory, so a later call lets the messages appear again.
 */
#include "core/modOptions.h"
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "langmngr/IKZLanguageManager.h"
#include "platform/MsgBox.h"
#include "platform/Registry.h"

#include <QDir>

QVariant gShowFirstStep = QStringLiteral("True");
QString gWindowMaximized = QStringLiteral("False");

namespace {

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Text of a value of any kind as the original runtime writes it (truth values as "True"/"False").
QString VariantText(const QVariant& value)
{
    // QVariant's own text for a truth value is lower case "true"/"false", so booleans are spelled
    // out here; a number stored by a check box passes on as "0" or "1".
    if (value.typeId() == QMetaType::Bool)
        return BoolText(value.toBool());
    return value.toString();
}

// "IsLocalLanguage": the empty text is false; a text that is no truth value keeps the default.
bool LocalLanguageFromText(const QString& text)
{
    if (text.isEmpty())
        return false;
    // "0" and "False" give false, "1" gives true, and a text such as "abc" gives true through the
    // ok flag.
    bool ok = false;
    const bool value = OptionTextToBool(text, &ok);
    return ok ? value : true;
}

// "Unit" and "Tolling": 1 means inch; anything else, a hand-edited 2, -1 or 1.5 included, is the
// millimetre/metric default, so that every reader agrees on one unit.
int32_t UnitOptionFromText(const QString& text)
{
    double number = 0;
    // Compared before any rounding: 1.2 gives 0 here, whereas OptionTextToInt would round it to 1.
    return TryCDbl(text, number) && number == 1 ? 1 : 0;
}

// Each kind of trouble with the settings file is told once per run.
struct SettingsMessagesShown {
    bool damaged = false;
    bool notSaved = false;
};
SettingsMessagesShown g_settingsMessages;

void TellSettingsTrouble(const SettingsReport& report)
{
    const QString file = QDir::toNativeSeparators(report.file);
    if (!report.keptCopy.isEmpty() && !g_settingsMessages.damaged) {
        // Set before the box opens, so a save that runs while it is still showing cannot bring up
        // the same message again.
        g_settingsMessages.damaged = true;
        MsgBox(GetLangText(3100).arg(file, QDir::toNativeSeparators(report.keptCopy)), vb::vbExclamation, kProductName);
    }
    // Failed reading and failed writing share this flag: after either one is told, the other stays
    // silent too.
    if (g_settingsMessages.notSaved)
        return;
    // An unreadable file is never written: one message says both.
    if (!report.notRead.isEmpty()) {
        g_settingsMessages.notSaved = true;
        MsgBox(GetLangText(3102).arg(file, report.notRead), vb::vbExclamation, kProductName);
    } else if (!report.notWritten.isEmpty()) {
        g_settingsMessages.notSaved = true;
        MsgBox(GetLangText(3101).arg(file, report.notWritten), vb::vbExclamation, kProductName);
    }
}

void Save(const QString& section, const QString& key, const QString& value)
{
    // A fresh report for each write, so trouble from an earlier save is not told as this one's.
    SettingsReport report;
    SaveSetting(kOptAppName, section, key, value, &report);
    TellSettingsTrouble(report);
}

} // namespace

void CheckSettingsAtStartup()
{
    g_settingsMessages = SettingsMessagesShown{};
    SettingsReport report;
    CheckSettingsFile(kOptAppName, &report);
    TellSettingsTrouble(report);
}

bool OptionTextToBool(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    double number = 0;
    // Numbers are read with the user locale's separators; whatever is not exactly zero counts as
    // true, 0.5 and -1 included.
    if (TryCDbl(text, number))
        return number != 0;
    if (ok)
        *ok = false;
    return false;
}

int32_t OptionTextToInt(const QString& text, int32_t fallback)
{
    double number = 0;
    if (!TryCDbl(text, number))
        return fallback;
    // CLng rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A number beyond 32
    // bits, such as 3000000000, makes it throw and ends in the fallback.
    try {
        return CLng(number);
    } catch (const VbError&) {
        return fallback;
    }
}

void LoadOptions()
{
    gShowFirstStep = GetSetting(kOptAppName, kOptSectionOptions, kOptKeyShow1stStep, QStringLiteral("True"));
    gWindowMaximized = GetSetting(kOptAppName, kOptSectionOptions, kOptKeyMaximized, QStringLiteral("False"));
    gUnitIsInch = UnitOptionFromText(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyUnit, QStringLiteral("0")));
    gToolingIsInch = UnitOptionFromText(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyTooling, QStringLiteral("0")));
    const bool isLocal = ReadIsLocalLanguageOption();
    if (gLanguageManager)
        gLanguageManager->SetLocalLanguage(isLocal);
    // Every run starts without the introduction step, whatever was stored.
    gShowFirstStep = QStringLiteral("False");
}

void SaveOptions()
{
    Save(kOptSectionOptions, kOptKeyShow1stStep, VariantText(gShowFirstStep));
    Save(kOptSectionOptions, kOptKeyMaximized, gWindowMaximized);
    Save(kOptSectionOptions, kOptKeyUnit, QString::number(gUnitIsInch));
    Save(kOptSectionOptions, kOptKeyTooling, QString::number(gToolingIsInch));
    // The language manager's state wins while there is one; the global flag only stands in without
    // it.
    const bool isLocal = gLanguageManager ? gLanguageManager->LocalLanguage() : gIsLocalLanguage;
    Save(kOptSectionGeneral, kOptKeyIsLocalLanguage, BoolText(isLocal));
}

bool ReadIsLocalLanguageOption()
{
    return LocalLanguageFromText(
        GetSetting(kOptAppName, kOptSectionGeneral, kOptKeyIsLocalLanguage, QStringLiteral("True")));
}

QString ReadAppPathOption()
{
    return GetSetting(kOptAppName, kOptSectionGeneral, kOptKeyAppPath);
}

void SaveAppPathOption(const QString& path)
{
    Save(kOptSectionGeneral, kOptKeyAppPath, path);
}

bool ReadWhatsNewOption()
{
    // The "True" default covers a missing key, the ok flag a text that is there but cannot be
    // read.
    bool ok = false;
    const bool show =
        OptionTextToBool(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew, QStringLiteral("True")), &ok);
    return ok ? show : true;
}

void SaveWhatsNewOption(bool dontShowAgain)
{
    Save(kOptSectionOptions, kOptKeyWhatsNew, dontShowAgain ? QStringLiteral("False") : QStringLiteral("true"));
}

bool ReadExtendedModeOption()
{
    // The value is rounded before the comparison, so 1.4 also switches the mode on, while "True"
    // is no number and leaves it off.
    return OptionTextToInt(GetSetting(kOptExtAppName, kOptSectionOptions, kOptKeyExtendedMode, QStringLiteral("0")), 0)
        == 1;
}
