/*
 * Creates the manager and single packs through the component layer and supplies the two references
 * the pack tests compare against: the set of ids a pack must hold and the texts parsed from its
 * .tsv source. Each created object is handed to the caller in a unique_ptr. The parser is strict:
 * a malformed line or a repeated id raises an exception, while a file that cannot be opened gives
 * an empty optional that the caller must check.
 */
#include "LangTestSupport.h"
#include "langpacks/KZPackTable.h"
#include "platform/Component.h"
#include <QFile>
#include <stdexcept>

std::unique_ptr<IKZLanguageManager> CreateManager()
{
    return std::unique_ptr<IKZLanguageManager>(
        CreateObjectAs<IKZLanguageManager>(QString::fromLatin1(kLanguageManagerClsid), kLanguageManagerIid));
}

std::unique_ptr<IKZLanguagePack> CreatePack(const char* code)
{
    // An unknown code is refused here, before info is dereferenced for its class and interface
    // ids.
    const KZPackInfo* info = FindKZPack(code);
    if (!info)
        throw std::invalid_argument(std::string("no pack ") + code);
    return std::unique_ptr<IKZLanguagePack>(
        CreateObjectAs<IKZLanguagePack>(QString::fromLatin1(info->clsid), info->iid));
}

// The count covers only the first two ranges: 239 ids from 1001 to 1239 and 30 from 2001 to 2030
// make 269. The 24 ids from 3000 upward are added for each pack, so the set holds 293 ids for 269
// and 291 for 267.
std::set<int> ListedIds(int textCount)
{
    std::set<int> ids;
    for (int id = 1001; id <= 1239; ++id)
        ids.insert(id);
    for (int id = 2001; id <= 2030; ++id)
        ids.insert(id);
    for (int id = 3000; id <= 3003; ++id) // messages the program composes
        ids.insert(id);
    for (int id = 3100; id <= 3102; ++id) // settings-file messages
        ids.insert(id);
    // The catalogue-failure messages of the tool search and of the other user actions.
    for (int id = 3200; id <= 3203; ++id)
        ids.insert(id);
    ids.insert(3210);
    for (int id = 3300; id <= 3302; ++id) // a busy catalogue at start-up, the instance lock's folder
        ids.insert(id);
    // The report window's messages and the details of file and settings errors.
    for (int id = 3400; id <= 3408; ++id)
        ids.insert(id);
    if (textCount == 267) {
        ids.erase(1238);
        ids.erase(1239);
    }
    return ids;
}

namespace {

// Written independently of the build's generator so that a fault there shows.
QString Unescape(const QString& s, bool* ok)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\') {
            out += s[i];
            continue;
        }
        // A backslash at the very end of the text yields a null QChar, which matches no escape and
        // so marks the line as bad.
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (next == u'n')
            out += u'\n';
        else if (next == u'r')
            out += u'\r';
        else if (next == u't')
            out += u'\t';
        else if (next == u'\\')
            out += u'\\';
        else
            *ok = false;
        // Skips the escape's second character so that it is not read again: backslash, backslash,
        // n gives a backslash followed by the letter n, not a line break.
        ++i;
    }
    return out;
}

}  // namespace

std::optional<std::map<int, QString>> ReadTextFile(const char* code)
{
    QFile file(QStringLiteral(KZ_TEST_SOURCE_DIR "/src/langpacks/texts/%1.tsv").arg(QLatin1String(code)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString content = QString::fromUtf8(file.readAll());
    QStringList lines = content.split(u'\n');
    // The file's closing newline leaves one empty element after the split. Only that one is
    // dropped, so a further blank line is still reported as bad.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.first() != u"id\ttext")
        throw std::runtime_error(std::string(code) + ".tsv: bad header");
    std::map<int, QString> texts;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        // Splits at the first tab only. No tab (-1) or an empty id (0) makes the line bad.
        const qsizetype tab = lines[n].indexOf(u'\t');
        bool ok = tab > 0;
        const int id = ok ? lines[n].left(tab).toInt(&ok) : 0;
        const QString text = ok ? Unescape(lines[n].mid(tab + 1), &ok) : QString();
        // With n = 1 for the first text, just below the header, n + 1 is the line's number in the
        // file.
        if (!ok || texts.count(id))
            throw std::runtime_error(std::string(code) + ".tsv: bad line " + std::to_string(n + 1));
        texts[id] = text;
    }
    return texts;
}
