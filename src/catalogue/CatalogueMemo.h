#pragma once
// Answers of catalogue lookups kept while the connection's data stay the same (see
// DbConnection::Generation, which also moves when another program changes the file): a lookup
// asked again and again (on every keystroke, for every candidate of a search) runs its query once. Only the answer of a query that ran is kept; a
// query that failed, or a closed connection, keeps nothing.
//
// A key other than a text needs qHash and ==.
#include "catalogue/modDatabase.h"

#include <QHash>
#include <QString>

template <class T, class Key = QString>
class CatalogueMemo {
public:
    // The answer for the key; `read(rs)` runs the lookup into rs and returns its answer.
    template <class Read>
    T get(const Key& key, Read&& read)
    {
        const quint64 now = gDbConnection ? gDbConnection->Generation() : 0;
        if (now != generation_) {
            values_.clear();
            generation_ = now;
        }
        if (now != 0) {
            if (const auto it = values_.constFind(key); it != values_.constEnd())
                return *it;
        }
        RecordsetPtr rs;
        const T value = read(rs);
        if (now != 0 && gDbConnection->Generation() == now && rs && rs->FieldCount() > 0) {
            // A long session asks about most of the catalogue: the memo starts again rather
            // than grow without end.
            if (values_.size() >= kMaxEntries)
                values_.clear();
            values_.insert(key, value);
        }
        return value;
    }

private:
    static constexpr qsizetype kMaxEntries = 100000;
    quint64 generation_ = 0;
    QHash<Key, T> values_;
};
