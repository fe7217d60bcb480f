#pragma once
// A small INI reader/writer shared by the settings store and the component registrations.
// Section and key names are kept exactly as written (no reserved names, '/' allowed) and matched
// without regard to case, as the registry does. Values are text; backslash, CR, LF and NUL are escaped.
#include <QList>
#include <QString>

namespace kzini {

struct Entry {
    QString key;
    QString value;
};

struct Section {
    QString name;
    QList<Entry> entries;
};

struct Document {
    QList<Section> sections;

    const QString* value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // True when something was removed. A section left empty is dropped.
    bool remove(const QString& section, const QString& key);
    // Removes a whole section; true when it existed.
    bool removeSection(const QString& section);
};

enum class ReadStatus {
    Ok,         // read (possibly empty)
    Missing,    // no file: an empty document
    Garbled,    // not text (NUL bytes or invalid UTF-8): an empty document
    Unreadable  // exists but cannot be opened: an empty document, and must not be overwritten
};

ReadStatus Read(const QString& path, Document& doc);
// Writes the whole document through a temporary file that replaces the old one only when
// everything was written; creates the folder. False on any failure (the old file stays).
bool Write(const QString& path, const Document& doc);

} // namespace kzini
