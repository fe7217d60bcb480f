// The settings files: any file content is read without harm, bytes that are no text count as
// damage and everything else is used; lookups give the last entry of a key; whatever was read, set
// or removed is written and read back the same, and every line that is no setting survives the
// rewrite; reading grows linearly with the size of the file. The per-application store returns what
// was saved, keeps the other values, and refuses application names that would leave its folder.
#include "FuzzSupport.h"

#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <ctime>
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
    for (const auto& e : doc.entries())
        out += "[" + Show(e.section) + "] " + Show(e.key) + "=" + Show(e.value) + "; ";
    return out;
}

bool Same(const QList<kzini::Document::Entry>& a, const QList<kzini::Document::Entry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.section == y.section && x.key == y.key && x.value == y.value;
    });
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

// Every entry's names find the value of the last entry with those names.
void CheckLookups(const kzini::Document& doc, const std::string& what)
{
    const auto entries = doc.entries();
    QHash<QString, QString> last;
    auto name = [](const kzini::Document::Entry& e) { return e.section.toCaseFolded() + QChar(0) + e.key.toCaseFolded(); };
    for (const auto& e : entries)
        last.insert(name(e), e.value);
    for (const auto& e : entries) {
        const QString* v = doc.value(FlipAsciiCase(e.section), FlipAsciiCase(e.key));
        KZ_FUZZ_CHECK(v && *v == last.value(name(e)), what + ": lookup of " + Show(e.key) + " in " + Describe(doc));
    }
}

// Written and read again, the document is the same, down to its bytes.
void CheckRoundTrip(const kzini::Document& doc, const QString& path, const std::string& what)
{
    QString error;
    KZ_FUZZ_CHECK(kzini::Write(path, doc, &error), what + ": not written: " + Show(error));
    kzini::Document again;
    const kzini::ReadStatus status = kzini::Read(path, again);
    KZ_FUZZ_CHECK(status == kzini::ReadStatus::Ok,
                  what + ": reads back with status " + std::to_string(int(status)) + ": " + Describe(doc));
    KZ_FUZZ_CHECK(Same(doc.entries(), again.entries()), what + ": wrote " + Describe(doc) + "\n  read " + Describe(again));
    KZ_FUZZ_CHECK(again.toBytes() == doc.toBytes(), what + ": the text changed on a second write");
}

// The lines of a text as a reader sees them: damage as U+FFFD, no line break, no CR before it.
// The lines of a file as a reading keeps them: a line that is not text (no UTF-8, or a NUL) is
// left out unless it is a section line.
QStringList LinesOf(const QByteArray& bytes)
{
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    QStringList lines;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const bool text = QByteArrayView(raw[i]).isValidUtf8() && !raw[i].contains('\0');
        QString line = QString::fromUtf8(raw[i]);
        line.replace(QChar(0), QChar(QChar::ReplacementCharacter));
        if (i == 0 && line.startsWith(QChar(0xfeff)))
            line.remove(0, 1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (text || (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')))
            lines.append(line);
    }
    return lines;
}

// Every line of the old text that cannot be the entry changed (it does not hold the key's name, nor
// a backslash that could spell it), is no header and not blank, stays in the new text, in order.
void CheckForeignLinesKept(const QByteArray& before, const QByteArray& after, const QString& key,
                           const std::string& what)
{
    const QStringList old = LinesOf(before);
    const QStringList now = LinesOf(after);
    qsizetype at = 0;
    for (const QString& line : old) {
        if (line.trimmed().isEmpty() || line.startsWith(u'[') || line.contains(u'\\')
            || (key.isEmpty() ? line.contains(u'=') : line.contains(key, Qt::CaseInsensitive)))
            continue;
        while (at < now.size() && now[at] != line)
            ++at;
        KZ_FUZZ_CHECK(at < now.size(), what + ": lost the line " + Show(line));
        ++at;
    }
}

// The text repeated `copies` times, the keys of each copy renamed so that a section's keys grow
// with the size (a lookup structure that degrades with the number of keys shows).
QByteArray Tiled(const QByteArray& file, int copies)
{
    const QList<QByteArray> lines = file.split('\n');
    QByteArray out;
    for (int c = 0; c < copies; ++c) {
        const QByteArray prefix = "k" + QByteArray::number(c) + "~";
        for (const QByteArray& line : lines) {
            const bool entry = line.contains('=') && !line.startsWith('[') && !line.startsWith(';') && !line.startsWith('#');
            out += (entry ? prefix + line : line) + '\n';
        }
    }
    return out;
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The time of one read: parse, then the text written back.
double ReadTime(const QByteArray& bytes)
{
    const double start = CpuSeconds();
    kzini::Document doc;
    kzini::Parse(bytes, doc);
    const QByteArray again = doc.toBytes();
    const double spent = CpuSeconds() - start;
    if (again.isEmpty() && !doc.isEmpty())
        std::abort();
    return spent;
}

// Twice the text takes about twice the time: a quadratic read takes four times as long, and on
// 64 KB that is far above the noise floor. The fastest of up to five interleaved reads of each
// counts, so a moment of load on the machine does not fail a linear read.
void CheckLinear(QByteArray file)
{
    if (file.isEmpty())
        file = "[S]\nk=v";
    const int copies = int(std::max<qsizetype>(1, (32 * 1024 + file.size() - 1) / file.size()));
    const QByteArray once = Tiled(file, copies);
    const QByteArray twice = Tiled(file, 2 * copies);
    double t1 = 1e9, t2 = 1e9;
    for (int attempt = 0; attempt < 5; ++attempt) {
        t1 = std::min(t1, ReadTime(once));
        t2 = std::min(t2, ReadTime(twice));
        if (t2 < 0.02 || t2 < 3.2 * t1)
            return;
    }
    KZ_FUZZ_CHECK(false, "reading " + std::to_string(twice.size()) + " bytes took " + std::to_string(t2) + " s, "
                             + std::to_string(once.size()) + " bytes " + std::to_string(t1) + " s");
}

void Run(const uint8_t* data, size_t size)
{
    kzfuzz::Input in(data, size);
    // One input in 32 also checks the time of a read: reads of 32 and 64 KB, slow under the
    // sanitizers. Only the fuzzer times; a replay in the test suite does not.
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += data[i];
    const bool timed = !kzfuzz::Replaying() && sum % 32 == 0;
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

    // Any content reads; only bytes that are no text make damage, and the rest is still used.
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
            std::abort();
    }
    kzini::Document doc;
    const kzini::ReadStatus status = kzini::Read(path, doc);
    const bool damaged = file.contains('\0') || !QByteArrayView(file).isValidUtf8();
    KZ_FUZZ_CHECK(status == (damaged ? kzini::ReadStatus::Damaged : kzini::ReadStatus::Ok),
                  "status " + std::to_string(int(status)));
    CheckLookups(doc, "read");
    CheckRoundTrip(doc, copy, "read");
    KZ_FUZZ_CHECK(LinesOf(doc.toBytes()) == LinesOf(file), "read: the lines changed on a write");

    // A value set is found, survives the file, and leaves the other lines alone.
    doc.setValue(section, key, value);
    const QString* found = doc.value(section, key);
    KZ_FUZZ_CHECK(found && *found == value, "set " + Show(section) + "/" + Show(key));
    CheckLookups(doc, "set");
    CheckRoundTrip(doc, copy, "set " + Show(section) + "/" + Show(key) + "=" + Show(value));
    CheckForeignLinesKept(file, doc.toBytes(), key, "set");

    // A value removed is gone, and the rest survives the file.
    KZ_FUZZ_CHECK(doc.remove(section, key), "remove " + Show(section) + "/" + Show(key));
    KZ_FUZZ_CHECK(!doc.value(section, key), "removed, still found");
    CheckRoundTrip(doc, copy, "remove");
    CheckForeignLinesKept(file, doc.toBytes(), key, "remove");

    if (timed)
        CheckLinear(file);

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
