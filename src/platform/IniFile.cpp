/*
 * Keeps INI text as an ordered list of blocks, each a header with its lines, and finds entries
 * through two hash indexes. Data goes from ReadBytes through Parse into a Document, is edited
 * there, and leaves through toBytes and WriteFileAtomically. The indexes hold list positions, not
 * pointers, so an edit that shifts lines or blocks must rebuild the index it affects before the
 * next lookup. Names are folded for the indexes alone; the blocks and lines keep the spelling they
 * were given. The write hook, the parse counter and the text lookup are shared by the whole
 * process.
 */
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kzini {
namespace {

WriteCall g_writeCall = nullptr;
std::atomic<quint64> g_parses{0};

// Index keys and lookups must both pass through here; a name stored unfolded would not be found
// when its case differs.
QString fold(const QString& name)
{
    return name.toCaseFolded();
}

// The inverse of unescape. A raw LF would split the line, and Parse would drop a CR at its end as
// part of the line break. Keys need more: '=' would end them early, and a leading '[', ';' or '#'
// could turn the entry into a header or a comment. Key "a=b" with value "c\d" is written as
// a\=b=c\\d.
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
        else if (c == QChar(0)) // a NUL byte would read as damage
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
    // Steps over the character after each backslash: in a\=b=c the '=' at index 2 is skipped and 4
    // is returned.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'\\')
            ++i;
        else if (line.at(i) == u'=')
            return i;
    }
    return -1;
}

// Also true for a raw line that holds only the CR of a CR LF break.
bool isBlank(const QString& raw)
{
    return raw.trimmed().isEmpty();
}

// Takes the code as an argument because cleanup calls made before the report may change errno.
QString systemError(int code)
{
    return qt_error_string(code);
}

// Returns false so that a bool function can report and leave in one statement; the error pointer
// may be null.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

void SetWriteCallForTesting(WriteCall call)
{
    g_writeCall = call;
}

// ---- Document -------------------------------------------------------------------------------

void Document::rebuildKeys(Block& block)
{
    // insert overwrites, so of two lines with the same folded key the later index remains, and
    // that is the entry a lookup must give.
    block.keys.clear();
    for (qsizetype i = 0; i < block.lines.size(); ++i)
        if (block.lines[i].entry)
            block.keys.insert(fold(block.lines[i].key), i);
}

// Needed after blocks are removed, since later positions shift. Blocks without a header are left
// out, so no section name reaches them, not even an empty one.
void Document::rebuildSections()
{
    sections_.clear();
    for (qsizetype b = 0; b < blocks_.size(); ++b)
        if (blocks_[b].header)
            sections_[fold(blocks_[b].name)].append(b);
}

// Searches the section's blocks from last to first, and each block's index already points to its
// last duplicate, so the first hit is the latest entry in the file. The pointer leads into a list
// and holds only until the document changes.
Document::Line* Document::find(const QString& section, const QString& key)
{
    const auto it = sections_.constFind(fold(section));
    if (it == sections_.constEnd())
        return nullptr;
    const QString k = fold(key);
    for (qsizetype i = it->size() - 1; i >= 0; --i) {
        Block& block = blocks_[it->at(i)];
        const auto line = block.keys.constFind(k);
        if (line != block.keys.constEnd())
            return &block.lines[*line];
    }
    return nullptr;
}

// Null means there is no such entry, while "key=" gives a pointer to an empty string. Don't keep
// the pointer across a change to the document.
const QString* Document::value(const QString& section, const QString& key) const
{
    const Line* line = const_cast<Document*>(this)->find(section, key);
    return line ? &line->value : nullptr;
}

void Document::setValue(const QString& section, const QString& key, const QString& value)
{
    if (Line* line = find(section, key)) {
        line->value = value;
        // Built from the key stored in the line, so the file's spelling survives a call that uses
        // another case. The index needs no update because neither the key nor the position
        // changes.
        line->raw = escape(line->key, true) + u'=' + escape(value, false);
        return;
    }
    const Line entry{escape(key, true) + u'=' + escape(value, false), key, value, true};
    const auto it = sections_.constFind(fold(section));
    if (it != sections_.constEnd()) {
        // After the last entry of the section's last block, so its trailing comments and blank
        // lines stay where they are.
        Block& block = blocks_[it->last()];
        // Stays 0 in a block without entries, so the new line goes directly under the header,
        // ahead of any comments.
        qsizetype at = 0;
        for (qsizetype i = 0; i < block.lines.size(); ++i)
            if (block.lines[i].entry)
                at = i + 1;
        block.lines.insert(at, entry);
        rebuildKeys(block);
        return;
    }
    // A Document that was never parsed has no blocks; the headerless one Parse always starts with
    // is added here.
    if (blocks_.isEmpty())
        blocks_.append(Block{});
    // A blank line before a new section, unless the text is empty or already ends in one.
    Block& last = blocks_.last();
    // With no lines in the last block, the text ends in its header or is empty, so the header flag
    // decides: after a bare [a] a blank line is added, in an empty document none.
    if (!last.lines.isEmpty() ? !isBlank(last.lines.last().raw) : last.header)
        last.lines.append(Line{});
    Block block{section, true, u'[' + escape(section, false) + u']', {entry}, {}};
    rebuildKeys(block);
    blocks_.append(std::move(block));
    sections_[fold(section)].append(blocks_.size() - 1);
}

bool Document::remove(const QString& section, const QString& key)
{
    const auto it = sections_.constFind(fold(section));
    if (it == sections_.constEnd())
        return false;
    const QString k = fold(key);
    bool removed = false;
    QList<qsizetype> emptied;
    // Goes through all blocks of the section; removing only the last entry would bring an earlier
    // duplicate back into force.
    for (qsizetype b : *it) {
        Block& block = blocks_[b];
        if (!block.keys.contains(k))
            continue;
        block.lines.removeIf([&](const Line& line) { return line.entry && fold(line.key) == k; });
        rebuildKeys(block);
        removed = true;
        // A comment counts as content here, so a block that still has one keeps its header.
        if (std::all_of(block.lines.cbegin(), block.lines.cend(), [](const Line& l) { return isBlank(l.raw); }))
            emptied.append(b);
    }
    // The positions were collected in ascending order, so removing from the back leaves the
    // remaining ones valid: with 1 and 3, block 3 goes first and 1 still fits.
    for (qsizetype i = emptied.size() - 1; i >= 0; --i)
        blocks_.removeAt(emptied[i]);
    if (!emptied.isEmpty())
        rebuildSections();
    return removed;
}

bool Document::removeSection(const QString& section)
{
    const auto it = sections_.constFind(fold(section));
    if (it == sections_.constEnd())
        return false;
    const QList<qsizetype> blocks = *it;
    // From the back, for the same reason as in remove.
    for (qsizetype i = blocks.size() - 1; i >= 0; --i)
        blocks_.removeAt(blocks[i]);
    rebuildSections();
    return true;
}

bool Document::isEmpty() const
{
    // A header alone makes the document non-empty, as does a single blank line.
    return std::all_of(blocks_.cbegin(), blocks_.cend(), [](const Block& b) { return !b.header && b.lines.isEmpty(); });
}

QByteArray Document::toBytes() const
{
    QString text;
    for (const Block& block : blocks_) {
        if (block.header)
            text += block.headerRaw + u'\n';
        for (const Line& line : block.lines)
            text += line.raw + u'\n';
    }
    return text.toUtf8();
}

QList<Document::Entry> Document::entries() const
{
    QList<Entry> out;
    for (const Block& block : blocks_)
        for (const Line& line : block.lines)
            if (line.entry)
                out.append(Entry{block.name, line.key, line.value});
    return out;
}

// ---- Reading --------------------------------------------------------------------------------

ReadStatus ReadBytes(const QString& path, QByteArray& bytes, QString* error)
{
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return ReadStatus::Missing;
    // A folder, a FIFO or a device is no settings file; opening a FIFO would block.
    if (!info.isFile()) {
        fail(error, DetailText(3405, "not an ordinary file"));
        return ReadStatus::Unreadable;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return ReadStatus::Unreadable;
    }
    bytes = file.readAll();
    // A read that fails midway leaves partial data, which is cleared so that it can't pass for the
    // whole file.
    if (file.error() != QFileDevice::NoError) {
        fail(error, file.errorString());
        bytes.clear();
        return ReadStatus::Unreadable;
    }
    return ReadStatus::Ok;
}

quint64 ParseCount()
{
    return g_parses.load();
}

ReadStatus Parse(const QByteArray& bytes, Document& doc)
{
    ++g_parses;
    doc = Document{};
    doc.blocks_.append(Document::Block{});
    // Stateless: a sequence cut off at the end is damage too, not something to wait for. A byte
    // order mark counts only at the start of the file.
    QStringDecoder first(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // This decoder keeps a byte order mark as a character, while the first one drops it so that a
    // '[' behind it is still seen as the start of a header.
    QStringDecoder later(QStringDecoder::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    bool damaged = false;

    Document::Block* current = &doc.blocks_.last();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // The last line may lack its LF. start then becomes size + 1 and ends the loop; text that
        // does end in LF yields no extra empty line.
        if (end < 0)
            end = bytes.size();
        const QByteArrayView rawBytes(bytes.constData() + start, end - start);
        QStringDecoder& decoder = start == 0 ? first : later;
        start = end + 1;
        // A line that is not text (bytes that are no UTF-8, a NUL) is damage: the file as it was
        // is kept elsewhere, and a rewrite must not carry it on widened to replacement marks. A
        // damaged section line is kept all the same, so its entries stay in their section.
        decoder.resetState();
        QString text = decoder.decode(rawBytes);
        const bool notText = decoder.hasError() || text.contains(QChar(0));
        damaged = damaged || notText;
        text.replace(QChar(0), QChar(QChar::ReplacementCharacter));
        const QStringView raw(text);
        QStringView line = raw;
        if (line.endsWith(u'\r'))
            line.chop(1);

        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            doc.blocks_.append(Document::Block{unescape(line.mid(1, line.size() - 2)), true, raw.toString(), {}, {}});
            // Taken anew after each append, because a growing list may move its blocks.
            current = &doc.blocks_.last();
            doc.sections_[fold(current->name)].append(doc.blocks_.size() - 1);
            continue;
        }
        if (notText)
            continue;
        // Blank lines and comments skip the search, so a '=' inside a comment doesn't make an
        // entry.
        const qsizetype eq = line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ? -1 : separatorOf(line);
        if (eq < 0 || !current->header) { // not a key line, or a key outside any section: kept as it is
            current->lines.append(Document::Line{raw.toString(), {}, {}, false});
            continue;
        }
        Document::Line entry{raw.toString(), unescape(line.left(eq)), unescape(line.mid(eq + 1)), true};
        // The index is the position the line gets in the append below, so this must come first,
        // and before entry is moved from.
        current->keys.insert(fold(entry.key), current->lines.size());
        current->lines.append(std::move(entry));
    }
    return damaged ? ReadStatus::Damaged : ReadStatus::Ok;
}

ReadStatus Read(const QString& path, Document& doc, QString* error)
{
    doc = Document{};
    QByteArray bytes;
    const ReadStatus status = ReadBytes(path, bytes, error);
    if (status != ReadStatus::Ok)
        return status;
    return Parse(bytes, doc);
}

// ---- Writing --------------------------------------------------------------------------------

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    // Through a link to its target, so the link and whatever else points there stay as they are.
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    // Follows a chain of links one step at a time; the bound turns a link cycle into an error
    // instead of an endless loop.
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == 40)
            return fail(error, systemError(ELOOP));
        info.setFile(info.symLinkTarget());
    }
    const QString target = info.absoluteFilePath();
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, DetailText(3405, "not an ordinary file"));
    if (!QDir().mkpath(info.absolutePath()))
        return fail(error, DetailText(3406, "the folder %1 cannot be created").arg(QDir::toNativeSeparators(info.absolutePath())));

    // Created with the mode of a new file (the umask applies); a file it replaces lends its own.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Placed beside the target because rename can't cross file systems. O_EXCL refuses a name
        // already in use, and only that case is worth another random number.
        temp = QFile::encodeName(target) + ".tmp-" + QByteArray::number(::getpid()) + "-"
            + QByteArray::number(QRandomGenerator::global()->generate());
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(error, systemError(errno));
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.constData());
        // code was copied when abandon was called, so close and unlink can't change what is
        // reported.
        return fail(error, systemError(code));
    };
    // fchmod ignores the umask, so the old permission bits carry over exactly.
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(errno);
    const WriteCall write = g_writeCall ? g_writeCall : static_cast<WriteCall>(::write);
    const char* p = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 would repeat forever, so it is treated as a full disk. A short write just
        // moves on: 4 of 10 bytes written leaves 6 for the next round.
        if (n <= 0)
            return abandon(n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A full disk may show only here; the old file must not be replaced by a short one.
    if (::fsync(fd) != 0)
        return abandon(errno);
    // abandon isn't used from here on, since it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, systemError(code));
    }
    // Replaces the old file in one step, so a reader opening the path gets either the old content
    // or the new.
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, systemError(code));
    }
    // Syncs the folder so that the rename itself reaches the disk. The new file is already in
    // place, so a failure here isn't reported.
    const int dir = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Write(const QString& path, const Document& doc, QString* error)
{
    return WriteFileAtomically(path, doc.toBytes(), error);
}

static TextLookup& textLookup()
{
    // Created on first use, so it can be set or read during static initialisation of other files.
    static TextLookup lookup;
    return lookup;
}

void SetTextLookup(TextLookup lookup)
{
    textLookup() = std::move(lookup);
}

// Placeholders are filled in by the caller afterwards, so a translated text must keep the %1 of
// the English one.
QString DetailText(int id, const char* english)
{
    const QString text = textLookup() ? textLookup()(id) : QString();
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

} // namespace kzini
