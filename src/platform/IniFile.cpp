#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace kzini {
namespace {

Section* findSection(QList<Section>& sections, const QString& name)
{
    for (Section& s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString escape(const QString& text, bool isKey)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == QChar(0)) // a NUL byte would make the file read as garbled
            out += QStringLiteral("\\0");
        else if (isKey && c == u'=')
            out += QStringLiteral("\\=");
        else if (isKey && i == 0 && (c == u'[' || c == u';' || c == u'#'))
            out += QString(u'\\') + c;
        else
            out += c;
    }
    return out;
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text.at(++i);
            c = n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n == u'0' ? QChar(0) : n;
        }
        out += c;
    }
    return out;
}

// Position of the first '=' that is not escaped, -1 when none.
qsizetype separatorOf(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'\\')
            ++i;
        else if (line.at(i) == u'=')
            return i;
    }
    return -1;
}

} // namespace

const QString* Document::value(const QString& section, const QString& key) const
{
    for (const Section& s : sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Entry& e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return &e.value;
    }
    return nullptr;
}

void Document::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(sections, section);
    if (!s) {
        sections.append(Section{section, {}});
        s = &sections.last();
    }
    for (Entry& e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    s->entries.append(Entry{key, value});
}

bool Document::remove(const QString& section, const QString& key)
{
    bool removed = false;
    for (qsizetype i = sections.size() - 1; i >= 0; --i) {
        Section& s = sections[i];
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        removed |= s.entries.removeIf([&](const Entry& e) {
            return e.key.compare(key, Qt::CaseInsensitive) == 0;
        }) > 0;
        if (s.entries.isEmpty())
            sections.removeAt(i);
    }
    return removed;
}

bool Document::removeSection(const QString& section)
{
    return sections.removeIf([&](const Section& s) {
        return s.name.compare(section, Qt::CaseInsensitive) == 0;
    }) > 0;
}

ReadStatus Read(const QString& path, Document& doc)
{
    doc = Document{};
    QFile file(path);
    if (!file.exists())
        return ReadStatus::Missing;
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return ReadStatus::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadStatus::Unreadable;
    if (bytes.contains('\0'))
        return ReadStatus::Garbled;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return ReadStatus::Garbled;

    Section* current = nullptr;
    const auto lines = QStringView(text).split(u'\n');
    for (QStringView line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            const QString name = unescape(line.mid(1, line.size() - 2));
            current = findSection(doc.sections, name);
            if (!current) {
                doc.sections.append(Section{name, {}});
                current = &doc.sections.last();
            }
            continue;
        }
        const qsizetype eq = separatorOf(line);
        if (eq < 0 || !current)
            continue; // not a key line, or a key outside any section
        const QString key = unescape(line.left(eq));
        const QString value = unescape(line.mid(eq + 1));
        bool replaced = false;
        for (Entry& e : current->entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->entries.append(Entry{key, value});
    }
    return ReadStatus::Ok;
}

bool Write(const QString& path, const Document& doc)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QString text;
    for (const Section& s : doc.sections) {
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + escape(s.name, false) + QStringLiteral("]\n");
        for (const Entry& e : s.entries)
            text += escape(e.key, true) + u'=' + escape(e.value, false) + u'\n';
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kzini
