#pragma once
// The built catalogue, copied into a temporary program folder so a test may change rows, with the
// program's connection pointed at it.
#include "app/Globals.h"
#include "app/modUIStrings.h"
#include "catalogue/modDatabase.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

inline QString BuiltProgramDir() { return QStringLiteral(KZ_TEST_PROGRAM_DIR); }

class ToolCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const QString built = BuiltProgramDir() + QStringLiteral("/KZCNCGen.mdb");
        ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
        ASSERT_TRUE(QFile::copy(built, dir_.path() + QStringLiteral("/KZCNCGen.mdb")));
        QFile(dir_.path() + QStringLiteral("/KZCNCGen.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        savedAppPath_ = gAppPath;
        savedUndefined_ = gTextUndefined;
        gAppPath = dir_.path();
        gTextUndefined = QStringLiteral("Undefined");
        ASSERT_TRUE(OpenDatabase());
    }

    void TearDown() override
    {
        CloseDatabase();
        gAppPath = savedAppPath_;
        gTextUndefined = savedUndefined_;
    }

    // Changes the copied catalogue through a connection of its own.
    void Sql(const std::string& sql)
    {
        CloseDatabase();
        sqlite3* db = nullptr;
        const QByteArray path = QFile::encodeName(dir_.path() + QStringLiteral("/KZCNCGen.mdb"));
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
        ASSERT_TRUE(OpenDatabase());
    }

    // Copies a table into one without constraints, so a test can store Nulls and odd values.
    void Relax(const std::string& table)
    {
        Sql("PRAGMA legacy_alter_table = ON; CREATE TABLE relaxed AS SELECT * FROM " + table + "; DROP TABLE " + table +
            "; ALTER TABLE relaxed RENAME TO " + table + ";");
    }

    static RecordsetPtr Run(const QString& query, const std::vector<ParameterSpec>& params = {})
    {
        RecordsetPtr rs;
        ExecuteStoredQuery(query, rs, params);
        return rs;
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

private:
    QTemporaryDir dir_;
    QString savedAppPath_;
    QString savedUndefined_;
};

inline ParameterSpec Text(const char* name, const QString& value) { return {QString::fromLatin1(name), ado::adBSTR, value}; }
inline ParameterSpec Dbl(const char* name, const QVariant& value) { return {QString::fromLatin1(name), ado::adDouble, value}; }
inline ParameterSpec Int(const char* name, int value) { return {QString::fromLatin1(name), ado::adInteger, value}; }
inline ParameterSpec Bool(const char* name, bool value) { return {QString::fromLatin1(name), ado::adBoolean, value}; }
