#include "platform/Registry.h"

#include "platform/IniFile.h"

#include <QDir>

namespace {

// Application names are file names here; a name that would leave the folder gets no file.
bool usableAppName(const QString& appName)
{
    return !appName.isEmpty() && !appName.contains(u'/') && appName != QStringLiteral(".") && appName != QStringLiteral("..");
}

} // namespace

QString SettingsFilePath(const QString& appName)
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/KZGenerator/") + appName + QStringLiteral(".ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    if (!usableAppName(appName))
        return defaultValue;
    kzini::Document doc;
    kzini::Read(SettingsFilePath(appName), doc);
    const QString* value = doc.value(section, key);
    return value ? *value : defaultValue;
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    if (!usableAppName(appName))
        return false;
    const QString path = SettingsFilePath(appName);
    kzini::Document doc;
    // A file we cannot read must not be replaced by one holding only this value.
    if (kzini::Read(path, doc) == kzini::ReadStatus::Unreadable)
        return false;
    const QString* old = doc.value(section, key);
    if (old && *old == value)
        return true;
    doc.setValue(section, key, value);
    return kzini::Write(path, doc);
}

bool DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    if (!usableAppName(appName))
        return false;
    const QString path = SettingsFilePath(appName);
    kzini::Document doc;
    const kzini::ReadStatus status = kzini::Read(path, doc);
    if (status == kzini::ReadStatus::Unreadable)
        return false;
    if (status != kzini::ReadStatus::Ok || !doc.remove(section, key))
        return true;
    return kzini::Write(path, doc);
}
