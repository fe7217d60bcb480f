#pragma once
// Stand-in for the registry's per-application settings: one INI file per application name under
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), in the folder "KZGenerator".
// Values are stored as text. An unreadable or garbled file reads as missing values; a failed write
// leaves the old file intact.
#include <QString>

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Returns false when the value could not be stored.
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// Removes one key; returns false when the file could not be written.
bool DeleteSetting(const QString& appName, const QString& section, const QString& key);
// The file that holds an application's settings (for tests and messages).
QString SettingsFilePath(const QString& appName);
