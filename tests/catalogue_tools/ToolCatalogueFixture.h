#pragma once
// The built catalogue, copied into a temporary program folder so a test may change rows, with the
// program's connection pointed at it.
#include "support/BuiltCatalogue.h"

#include <QStringList>

class ToolCatalogue : public BuiltCatalogueTest {
protected:
    // Copies a table into one without constraints, so a test can store Nulls and odd values.
    void Relax(const std::string& table)
    {
        Sql("PRAGMA legacy_alter_table = ON; CREATE TABLE relaxed AS SELECT * FROM " + table + "; DROP TABLE " + table +
            "; ALTER TABLE relaxed RENAME TO " + table + ";");
    }

    // Column 0 of every row of a plain SQL text.
    static QStringList Column(const QString& sql)
    {
        QStringList out;
        const RecordsetPtr rs = gDbConnection->Query(sql);
        for (; !rs->EOF_(); rs->MoveNext())
            out << rs->Fields(0).toString();
        return out;
    }

    static QString First(const QString& sql)
    {
        const QStringList c = Column(sql);
        return c.isEmpty() ? QString() : c.first();
    }
};

inline ParameterSpec Int(const char* name, int value) { return {QString::fromLatin1(name), ado::adInteger, value}; }
inline ParameterSpec Bool(const char* name, bool value) { return {QString::fromLatin1(name), ado::adBoolean, value}; }
