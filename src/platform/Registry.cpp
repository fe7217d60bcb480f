#include "platform/Registry.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <ctime>
#include <sys/stat.h>

namespace {

// Application names are file names here; a name that would leave the folder gets no file.
bool usableAppName(const QString& appName)
{
    return !appName.isEmpty() && !appName.contains(u'/') && appName != QStringLiteral(".") && appName != QStringLiteral("..");
}

// What stat tells about a file: any write changes it, unless it falls in the same tick of the
// file system's clock with the same size (see Cached::racy).
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtime = 0; // ns
    int64_t ctime = 0;
    mode_t mode = 0;

    bool operator==(const Stamp&) const = default;
};

int64_t nanoseconds(const timespec& t)
{
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Stamp stampOf(const QString& path)
{
    struct stat st {};
    Stamp s;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s = Stamp{true, st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim), st.st_mode};
    return s;
}

int64_t nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

struct Cached {
    Stamp stamp;
    kzini::ReadStatus status = kzini::ReadStatus::Missing;
    kzini::Document doc;
    QString error;    // Unreadable: why
    QByteArray bytes; // kept while racy, and while damaged (for the copy kept before a rewrite)
    // Changed within two seconds of being read: a later change in the same clock tick and of the
    // same size would keep the stamp, so the bytes are compared until the file is older.
    bool racy = false;
};

constexpr int64_t kRacyNs = 2'000'000'000;

QMutex g_mutex;
QHash<QString, Cached>& cache()
{
    static QHash<QString, Cached> files;
    return files;
}

void keepBytesIfNeeded(Cached& c, const QByteArray& bytes, int64_t readAt)
{
    c.racy = c.stamp.exists && c.stamp.mtime + kRacyNs > readAt;
    c.bytes = c.racy || c.status == kzini::ReadStatus::Damaged ? bytes : QByteArray();
}

// The file's content, parsed again only when it changed since the last look.
Cached& load(const QString& path)
{
    const Stamp stamp = stampOf(path);
    auto it = cache().find(path);
    if (it != cache().end() && it->stamp == stamp) {
        if (!it->racy)
            return *it;
        QByteArray bytes;
        const int64_t readAt = nowNs();
        if (kzini::ReadBytes(path, bytes) == kzini::ReadStatus::Ok && bytes == it->bytes) {
            keepBytesIfNeeded(*it, bytes, readAt);
            return *it;
        }
    }
    Cached c;
    c.stamp = stamp;
    const int64_t readAt = nowNs();
    QByteArray bytes;
    c.status = kzini::ReadBytes(path, bytes, &c.error);
    if (c.status == kzini::ReadStatus::Ok)
        c.status = kzini::Parse(bytes, c.doc);
    keepBytesIfNeeded(c, bytes, readAt);
    // The program has two files; a caller with ever new names must not grow this without end.
    if (cache().size() >= 16 && !cache().contains(path))
        cache().clear();
    return *cache().insert(path, std::move(c));
}

// Beside the file, under the first name that is free or already holds the same bytes.
bool keepDamagedCopy(const QString& path, const QByteArray& bytes, QString& copy, QString& error)
{
    for (int n = 1; n < 100; ++n) {
        copy = path + QStringLiteral(".bad") + (n == 1 ? QString() : QString::number(n));
        QByteArray existing;
        const kzini::ReadStatus status = kzini::ReadBytes(copy, existing);
        if (status == kzini::ReadStatus::Ok && existing == bytes)
            return true;
        if (status == kzini::ReadStatus::Missing)
            return kzini::WriteFileAtomically(copy, bytes, &error);
    }
    error = kzini::DetailText(3407, "no free name for a copy of the damaged file");
    return false;
}

// Writes doc as the new content of the file c was read from.
bool store(const QString& path, Cached& c, const kzini::Document& doc, SettingsReport* report)
{
    QString error;
    QString copy;
    if (c.status == kzini::ReadStatus::Damaged && !keepDamagedCopy(path, c.bytes, copy, error)) {
        if (report)
            report->notWritten = error;
        return false;
    }
    if (report)
        report->keptCopy = copy;
    const QByteArray bytes = doc.toBytes();
    if (!kzini::WriteFileAtomically(path, bytes, &error)) {
        if (report)
            report->notWritten = error;
        return false;
    }
    const int64_t writtenAt = nowNs();
    c.doc = doc;
    c.status = kzini::ReadStatus::Ok;
    c.error.clear();
    c.stamp = stampOf(path);
    keepBytesIfNeeded(c, bytes, writtenAt);
    return true;
}

// Opens the file of an application for a change; null when it must not be written.
Cached* forChange(const QString& appName, SettingsReport* report)
{
    if (report)
        *report = SettingsReport{};
    if (!usableAppName(appName)) {
        if (report)
            report->notWritten = kzini::DetailText(3408, "no usable application name");
        return nullptr;
    }
    const QString path = SettingsFilePath(appName);
    if (report)
        report->file = path;
    Cached& c = load(path);
    // A file we cannot read must not be replaced by one holding only this value.
    if (c.status == kzini::ReadStatus::Unreadable) {
        if (report)
            report->notRead = c.error;
        return nullptr;
    }
    return &c;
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
    QMutexLocker lock(&g_mutex);
    const QString* value = load(SettingsFilePath(appName)).doc.value(section, key);
    return value ? *value : defaultValue;
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value,
                 SettingsReport* report)
{
    QMutexLocker lock(&g_mutex);
    Cached* c = forChange(appName, report);
    if (!c)
        return false;
    const QString* old = c->doc.value(section, key);
    if (old && *old == value)
        return true;
    kzini::Document doc = c->doc;
    doc.setValue(section, key, value);
    return store(SettingsFilePath(appName), *c, doc, report);
}

bool DeleteSetting(const QString& appName, const QString& section, const QString& key, SettingsReport* report)
{
    QMutexLocker lock(&g_mutex);
    Cached* c = forChange(appName, report);
    if (!c)
        return false;
    kzini::Document doc = c->doc;
    if (!doc.remove(section, key))
        return true;
    return store(SettingsFilePath(appName), *c, doc, report);
}

bool CheckSettingsFile(const QString& appName, SettingsReport* report)
{
    QMutexLocker lock(&g_mutex);
    Cached* c = forChange(appName, report);
    if (!c)
        return false;
    // Temporary files of a write that a crash cut short; the caller owns the settings now.
    const QFileInfo file(SettingsFilePath(appName));
    QDir folder = file.absoluteDir();
    for (const QString& stale : folder.entryList({file.fileName() + QStringLiteral(".tmp-*")}, QDir::Files | QDir::Hidden))
        folder.remove(stale);
    if (c->status != kzini::ReadStatus::Damaged)
        return true;
    const kzini::Document doc = c->doc;
    return store(SettingsFilePath(appName), *c, doc, report);
}
