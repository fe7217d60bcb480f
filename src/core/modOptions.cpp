#include "core/modOptions.h"
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "langmngr/IKZLanguageManager.h"
#include "platform/Registry.h"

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
    if (value.typeId() == QMetaType::Bool)
        return BoolText(value.toBool());
    return value.toString();
}

// "IsLocalLanguage": the empty text is false; a text that is no truth value keeps the default.
bool LocalLanguageFromText(const QString& text)
{
    if (text.isEmpty())
        return false;
    bool ok = false;
    const bool value = OptionTextToBool(text, &ok);
    return ok ? value : true;
}

// "Unit" and "Tolling": 1 means inch; anything else, a hand-edited 2, -1 or 1.5 included, is the
// millimetre/metric default, so that every reader agrees on one unit.
int32_t UnitOptionFromText(const QString& text)
{
    double number = 0;
    return TryCDbl(text, number) && number == 1 ? 1 : 0;
}

} // namespace

bool OptionTextToBool(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    double number = 0;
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
    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyShow1stStep, VariantText(gShowFirstStep));
    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyMaximized, gWindowMaximized);
    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyUnit, QString::number(gUnitIsInch));
    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyTooling, QString::number(gToolingIsInch));
    const bool isLocal = gLanguageManager ? gLanguageManager->LocalLanguage() : gIsLocalLanguage;
    SaveSetting(kOptAppName, kOptSectionGeneral, kOptKeyIsLocalLanguage, BoolText(isLocal));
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
    SaveSetting(kOptAppName, kOptSectionGeneral, kOptKeyAppPath, path);
}

bool ReadWhatsNewOption()
{
    bool ok = false;
    const bool show =
        OptionTextToBool(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew, QStringLiteral("True")), &ok);
    return ok ? show : true;
}

void SaveWhatsNewOption(bool dontShowAgain)
{
    SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew,
                dontShowAgain ? QStringLiteral("False") : QStringLiteral("true"));
}

bool ReadExtendedModeOption()
{
    return OptionTextToInt(GetSetting(kOptExtAppName, kOptSectionOptions, kOptKeyExtendedMode, QStringLiteral("0")), 0)
        == 1;
}
