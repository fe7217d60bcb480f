// The settings files: any file content is read without harm, and whatever was read, set or
// removed is written and read back exactly the same; the per-application store returns what was
// saved, keeps the other values, and refuses application names that would leave its folder.
#include "FuzzSupport.h"

#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {

using kzfuzz::Show;

std::unique_ptr<QTemporaryDir> g_dir;

void Init()
{
    g_dir = std::make_unique<QTemporaryDir>(kzfuzz::ScratchTemplate());
    if (!g_dir->isValid())
        std::abort();
    setenv("XDG_CONFIG_HOME", QFile::encodeName(g_dir->path()).constData(), 1);
}

std::string Describe(const kzini::Document& doc)
{
    std::string out;
    for (const auto& s : doc.sections) {
        out += "[" + Show(s.name) + "]";
        for (const auto& e : s.entries)
            out += " " + Show(e.key) + "=" + Show(e.value);
        out += "; ";
    }
    return out;
}

bool Same(const kzini::Document& a, const kzini::Document& b)
{
    if (a.sections.size() != b.sections.size())
        return false;
    for (qsizetype i = 0; i < a.sections.size(); ++i) {
        const auto& x = a.sections[i];
        const auto& y = b.sections[i];
        if (x.name != y.name || x.entries.size() != y.entries.size())
            return false;
        for (qsizetype j = 0; j < x.entries.size(); ++j)
            if (x.entries[j].key != y.entries[j].key || x.entries[j].value != y.entries[j].value)
                return false;
    }
    return true;
}

// Names match without regard to case; full case mappings ("ß" -> "SS") are no simple case change.
QString FlipAsciiCase(QString text)
{
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        else if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return text;
}

// Names are unique without regard to case, and every entry is found by its own names.
void CheckLookups(const kzini::Document& doc, const std::string& what)
{
    for (qsizetype i = 0; i < doc.sections.size(); ++i) {
        const auto& s = doc.sections[i];
        for (qsizetype k = i + 1; k < doc.sections.size(); ++k)
            KZ_FUZZ_CHECK(s.name.compare(doc.sections[k].name, Qt::CaseInsensitive) != 0,
                          what + ": section twice: " + Describe(doc));
        for (qsizetype j = 0; j < s.entries.size(); ++j) {
            const auto& e = s.entries[j];
            for (qsizetype k = j + 1; k < s.entries.size(); ++k)
                KZ_FUZZ_CHECK(e.key.compare(s.entries[k].key, Qt::CaseInsensitive) != 0,
                              what + ": key twice: " + Describe(doc));
            const QString* v = doc.value(FlipAsciiCase(s.name), FlipAsciiCase(e.key));
            KZ_FUZZ_CHECK(v && *v == e.value, what + ": lookup of " + Show(e.key) + " in " + Describe(doc));
        }
    }
}

// Written and read again, the document is the same.
void CheckRoundTrip(const kzini::Document& doc, const QString& path, const std::string& what)
{
    KZ_FUZZ_CHECK(kzini::Write(path, doc), what + ": not written");
    kzini::Document again;
    const kzini::ReadStatus status = kzini::Read(path, again);
    KZ_FUZZ_CHECK(status == kzini::ReadStatus::Ok,
                  what + ": reads back with status " + std::to_string(int(status)) + ": " + Describe(doc));
    KZ_FUZZ_CHECK(Same(doc, again), what + ": wrote " + Describe(doc) + "\n  read " + Describe(again));
}

void Run(const uint8_t* data, size_t size)
{
    kzfuzz::Input in(data, size);
    const QString section = in.OneOf({QStringLiteral("Options"), QStringLiteral("General"), QStringLiteral("")}, 24);
    const QString key = in.OneOf({QStringLiteral("Unit"), QStringLiteral("Maximazed"), QStringLiteral("unit")}, 24);
    const QString value = in.Text(48);
    const QString app = in.OneOf({QStringLiteral("KZCNCGenerator"), QStringLiteral("000KZM000"), QString(),
                                  QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../x"),
                                  QStringLiteral("a/b")},
                                 16)
                            .remove(QChar(0)); // application names are the program's own constants, never NUL
    const QByteArray file = in.RestBytes();

    const QString dir = g_dir->path();
    const QString path = dir + QStringLiteral("/read.ini");
    const QString copy = dir + QStringLiteral("/copy.ini");

    // Any content reads; what was read writes and reads back the same.
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
            std::abort();
    }
    kzini::Document doc;
    const kzini::ReadStatus status = kzini::Read(path, doc);
    KZ_FUZZ_CHECK(status == kzini::ReadStatus::Ok || status == kzini::ReadStatus::Garbled,
                  "status " + std::to_string(int(status)));
    if (status == kzini::ReadStatus::Garbled)
        KZ_FUZZ_CHECK(doc.sections.isEmpty(), "a garbled file gave values");
    if (file.contains('\0'))
        KZ_FUZZ_CHECK(status == kzini::ReadStatus::Garbled, "a file with NUL bytes read as text");
    CheckLookups(doc, "read");
    CheckRoundTrip(doc, copy, "read");

    // A value set is found, and survives the file.
    doc.setValue(section, key, value);
    const QString* found = doc.value(section, key);
    KZ_FUZZ_CHECK(found && *found == value, "set " + Show(section) + "/" + Show(key));
    CheckLookups(doc, "set");
    CheckRoundTrip(doc, copy, "set " + Show(section) + "/" + Show(key) + "=" + Show(value));

    // A value removed is gone, a section left empty with it, and the rest survives the file.
    KZ_FUZZ_CHECK(doc.remove(section, key), "remove " + Show(section) + "/" + Show(key));
    KZ_FUZZ_CHECK(!doc.value(section, key), "removed, still found");
    for (const auto& s : doc.sections)
        KZ_FUZZ_CHECK(!s.entries.isEmpty() || s.name.compare(section, Qt::CaseInsensitive) != 0,
                      "an emptied section stays");
    CheckRoundTrip(doc, copy, "remove");

    // The store: saved values come back, other values stay, names outside the folder are refused.
    const QString folder = dir + QStringLiteral("/KZGenerator");
    QDir(folder).removeRecursively();
    const bool usable = !app.isEmpty() && !app.contains(u'/') && app != QLatin1String(".") && app != QLatin1String("..");
    const QString other = QStringLiteral("Other");
    const bool savedOther = SaveSetting(app, other, other, QStringLiteral("kept"));
    KZ_FUZZ_CHECK(savedOther == usable, "app " + Show(app));
    const bool saved = SaveSetting(app, section, key, value);
    KZ_FUZZ_CHECK(saved == usable, "app " + Show(app) + " save " + Show(value));
    const QString fallback = QStringLiteral("\x01no value");
    const QString back = GetSetting(app, section, key, fallback);
    KZ_FUZZ_CHECK(back == (usable ? value : fallback),
                  "saved " + Show(section) + "/" + Show(key) + "=" + Show(value) + ", read " + Show(back));
    if (usable) {
        const bool sameKey = section.compare(other, Qt::CaseInsensitive) == 0 && key.compare(other, Qt::CaseInsensitive) == 0;
        KZ_FUZZ_CHECK(sameKey || GetSetting(app, other, other) == QLatin1String("kept"),
                      "saving " + Show(section) + "/" + Show(key) + "=" + Show(value) + " lost another value");
        KZ_FUZZ_CHECK(DeleteSetting(app, section, key), "delete");
        KZ_FUZZ_CHECK(GetSetting(app, section, key, fallback) == fallback, "deleted, still there");
    }
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    KZ_FUZZ_CHECK(files.size() <= 1, "several files written for " + Show(app));
    KZ_FUZZ_CHECK(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() <= 3,
                  "a file left the settings folder for " + Show(app));
}

} // namespace

KZ_FUZZ_TARGET(settings_file, Init, Run);
