#pragma once
// Stand-in for the registry's per-application settings: one INI file per application name under
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), in the folder "KZGenerator".
// Values are stored as text. A file is parsed once per change (a lookup only checks that it is
// unchanged). Bytes that are no text read as U+FFFD and everything else is used; before such a
// file is rewritten its bytes are kept beside it ("<name>.ini.bad"). An unreadable file reads as
// missing values and is never replaced; a failed write leaves the old file whole. A file that is a
// symbolic link is written through the link: the target is replaced, the link stays.
#include <QString>

// What happened to the file on a write or a check, for the caller's message.
struct SettingsReport {
    QString file;       // the settings file
    QString notRead;    // why the file cannot be read (it is then never written); empty when it can
    QString notWritten; // why a write failed; empty when it did not
    QString keptCopy;   // where the bytes of a damaged file were kept before it was rewritten
};

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Returns false when the value could not be stored.
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value,
                 SettingsReport* report = nullptr);
// Removes one key; returns false when the file could not be written.
bool DeleteSetting(const QString& appName, const QString& section, const QString& key,
                   SettingsReport* report = nullptr);
// For the one instance that owns the settings, at start-up: removes the temporary files of a write
// that a crash cut short; a damaged file is kept aside and rewritten with what it gave; an
// unreadable one is reported.
// Returns false when the file cannot be read or the rewrite failed.
bool CheckSettingsFile(const QString& appName, SettingsReport* report = nullptr);
// The file that holds an application's settings (for tests and messages).
QString SettingsFilePath(const QString& appName);
