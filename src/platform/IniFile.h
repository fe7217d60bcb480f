#pragma once
// A small INI reader/writer shared by the settings store and the component registrations.
// Section and key names are kept exactly as written (no reserved names, '/' allowed) and matched
// without regard to case, as the registry does. Values are text; backslash, CR, LF and NUL are escaped.
// A document keeps every line it read, in order: a rewrite changes only the entries that were set
// or removed, so comments and lines that are no setting survive it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace kzini {

enum class ReadStatus;

class Document {
public:
    // The value the file gives: the last entry of that key in any block of that section.
    const QString* value(const QString& section, const QString& key) const;
    // Changes the entry a lookup finds, else adds one at the end of the section's last block,
    // else adds the section at the end.
    void setValue(const QString& section, const QString& key, const QString& value);
    // Removes every entry of the key in the section; true when something was removed. A block
    // left with nothing but blank lines is dropped with its header.
    bool remove(const QString& section, const QString& key);
    // Removes a whole section (every block of that name, with its lines); true when it existed.
    bool removeSection(const QString& section);

    bool isEmpty() const;
    // The file's text: every line as read (line breaks made LF), with the changes since.
    QByteArray toBytes() const;

    // Every entry line in file order, shadowed duplicates included (for checks and tests).
    struct Entry {
        QString section, key, value;
    };
    QList<Entry> entries() const;

private:
    friend ReadStatus Parse(const QByteArray& bytes, Document& doc);
// How many texts Parse has read in this process (tests check that lookups do not parse again).
quint64 ParseCount();
    struct Line {
        QString raw; // as read (a trailing CR kept) or as made by setValue
        QString key; // entries only, unescaped
        QString value;
        bool entry = false;
    };
    struct Block {
        QString name; // unescaped; the lines before the first header have none
        bool header = false;
        QString headerRaw;
        QList<Line> lines;
        QHash<QString, qsizetype> keys; // folded key -> index of its last entry line
    };
    void rebuildKeys(Block& block);
    void rebuildSections();
    Line* find(const QString& section, const QString& key);

    QList<Block> blocks_;
    QHash<QString, QList<qsizetype>> sections_; // folded name -> its blocks, in file order
};

enum class ReadStatus {
    Ok,         // read (possibly empty)
    Missing,    // no file: an empty document
    Damaged,    // bytes that are no text (NUL, invalid UTF-8) read as U+FFFD; everything else is used
    Unreadable  // exists but cannot be opened: an empty document, and must not be overwritten
};

// Reads a file's bytes; Ok, Missing or Unreadable (error says why).
ReadStatus ReadBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
// Parses the text of a file: Ok, or Damaged when some bytes were no text. Linear in the size.
ReadStatus Parse(const QByteArray& bytes, Document& doc);
// How many texts Parse has read in this process (tests check that lookups do not parse again).
quint64 ParseCount();
ReadStatus Read(const QString& path, Document& doc, QString* error = nullptr);

// Writes bytes through a temporary file in the same folder that replaces the old file only once
// everything is written and synced; creates the folder. A symbolic link is followed: its target is
// replaced and the link stays. Refuses to replace anything but an ordinary file. False on any
// failure (error says why); the old file then stays as it was and no temporary file is left.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
bool Write(const QString& path, const Document& doc, QString* error = nullptr);

// The call that writes the bytes of WriteFileAtomically (::write by default); tests put in one
// that fails, as a full disk does. nullptr restores ::write.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetWriteCallForTesting(WriteCall call);

// The interface language's text of a detail these functions give (the program's language packs sit
// above this layer and hand their lookup down); the English words while none is set or it has
// no text for the id.
using TextLookup = std::function<QString(int id)>;
void SetTextLookup(TextLookup lookup);
QString DetailText(int id, const char* english);

} // namespace kzini
