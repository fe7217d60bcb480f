#pragma once
// The user options kept between runs in the registry stand-in, and the program-wide values
// they fill. Values are stored as text; a default applies only when a key is missing.
#include <QString>
#include <QVariant>
#include <cstdint>

// Applications, sections and keys (spelled as stored, "Maximazed" and "Tolling" included).
inline const QString kOptAppName = QStringLiteral("KZCNCGenerator");
inline const QString kOptExtAppName = QStringLiteral("000KZM000");
inline const QString kOptSectionOptions = QStringLiteral("Options");
inline const QString kOptSectionGeneral = QStringLiteral("General");
inline const QString kOptKeyShow1stStep = QStringLiteral("Show1stStep");
inline const QString kOptKeyMaximized = QStringLiteral("Maximazed");
inline const QString kOptKeyUnit = QStringLiteral("Unit");
inline const QString kOptKeyTooling = QStringLiteral("Tolling");
inline const QString kOptKeyWhatsNew = QStringLiteral("WhatsNew");
inline const QString kOptKeyIsLocalLanguage = QStringLiteral("IsLocalLanguage");
inline const QString kOptKeyAppPath = QStringLiteral("AppPath");
// Set outside the program to switch the extended mode on ("1"); never written by the program.
inline const QString kOptKeyExtendedMode = QStringLiteral("ExtendedMode");

// Show the introduction step: the text read or written ("False", "True") or the number (0/1)
// a check box stored during the run; the wizard opens on step 0 only when it equals "1".
extern QVariant gShowFirstStep;
// "True" when the main window is to be / was maximised, else "False" (compared exactly).
extern QString gWindowMaximized;

// Reads the options into the program-wide values (gShowFirstStep, gWindowMaximized, gUnitIsInch,
// gToolingIsInch) and the language manager's LocalLanguage.
void LoadOptions();
// Writes them back as text.
void SaveOptions();

// Start-up, once this instance owns the settings: a damaged settings file is kept aside and
// rewritten with what it gave, an unreadable one is reported, and the messages about the
// settings file (each kind once per run, also for the saves below) start afresh.
void CheckSettingsAtStartup();

// Truth value of a stored text: "True"/"False" in any case, or a number (not 0 = true).
// *ok is false (and the result false) for a text that is neither.
bool OptionTextToBool(const QString& text, bool* ok = nullptr);
// Whole number of a stored text (rounded like the original's conversion); fallback when the text
// is not a number.
int32_t OptionTextToInt(const QString& text, int32_t fallback);

// Single values read or written at fixed moments by other parts of the program.
// "General"/"IsLocalLanguage", default True; the empty text reads as false.
bool ReadIsLocalLanguageOption();
// "General"/"AppPath"; empty on the first run.
QString ReadAppPathOption();
void SaveAppPathOption(const QString& path);
// "Options"/"WhatsNew", default "True"; an unreadable text shows the window.
bool ReadWhatsNewOption();
// Writes "False" when the user ticked "don't show again", else "true" (lower case, as stored).
void SaveWhatsNewOption(bool dontShowAgain);
// "000KZM000"/"Options"/ExtendedMode, default 0: on only when it reads as the integer 1.
bool ReadExtendedModeOption();
