#pragma once
// The catalogue the build lays into the program folder: a writable copy of it, SQL run on a
// catalogue file through a connection of its own (not the program's), and a fixture with the
// program's connection on a private copy.
#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "catalogue/modDatabase.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

inline QString BuiltProgramDir() { return QStringLiteral(KZ_TEST_PROGRAM_DIR); }

// Copies the built catalogue to `target`, writable, so that a test may change rows.
inline void CopyBuiltCatalogue(const QString& target)
{
    const QString built = BuiltProgramDir() + QStringLiteral("/KZCNCGen.mdb");
    ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(built, target));
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

inline void RunSql(const QString& path, const char* sql, bool create = true)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The built catalogue copied into a temporary program folder (gAppPath) and opened there, with
// "Undefined" as the cached not-set text; both are put back afterwards.
class BuiltCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_NO_FATAL_FAILURE(CopyBuiltCatalogue(CataloguePath()));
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

    // Changes the copied catalogue; the program's connection is opened again afterwards.
    void Sql(const std::string& sql)
    {
        CloseDatabase();
        ASSERT_NO_FATAL_FAILURE(RunSql(CataloguePath(), sql.c_str(), false));
        ASSERT_TRUE(OpenDatabase());
    }

    static RecordsetPtr Run(const QString& query, const std::vector<ParameterSpec>& params = {})
    {
        RecordsetPtr rs;
        ExecuteStoredQuery(query, rs, params);
        return rs;
    }

private:
    QString CataloguePath() const { return dir_.path() + QStringLiteral("/KZCNCGen.mdb"); }

    QTemporaryDir dir_;
    QString savedAppPath_;
    QString savedUndefined_;
};

inline ParameterSpec Text(const char* name, const QString& value) { return {QString::fromLatin1(name), ado::adBSTR, value}; }
inline ParameterSpec Dbl(const char* name, const QVariant& value) { return {QString::fromLatin1(name), ado::adDouble, value}; }
