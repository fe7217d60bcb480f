#pragma once
// The built catalogue, copied into a temporary program folder so a test may change rows, with the
// program's connection pointed at it and a language manager whose language a test can set.
#include "app/Globals.h"
#include "app/modUIStrings.h"
#include "catalogue/modDatabase.h"
#include "langmngr/IKZLanguageManager.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

class TestLanguageManager : public IKZLanguageManager {
public:
    QString language = QStringLiteral("English");
    void SetLocalLanguage(bool) override {}
    bool LocalLanguage() const override { return false; }
    QString GetLanguageName() const override { return language; }
    int32_t GetLanguageID() const override { return 1033; }
    QString GetLocalLanguageName() const override { return language; }
    bool IsLocalizeble() const override { return false; }
    int32_t GetCharset() const override { return 0; }
    QString GetStringByID(int32_t) const override { return QString(); }
};

inline QString BuiltProgramDir() { return QStringLiteral(KZ_TEST_PROGRAM_DIR); }

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

class ThreadCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const QString built = BuiltProgramDir() + QStringLiteral("/KZCNCGen.mdb");
        ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
        ASSERT_TRUE(QFile::copy(built, dir_.path() + QStringLiteral("/KZCNCGen.mdb")));
        QFile(dir_.path() + QStringLiteral("/KZCNCGen.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        savedAppPath_ = gAppPath;
        savedManager_ = gLanguageManager;
        savedUndefined_ = gTextUndefined;
        gAppPath = dir_.path();
        gLanguageManager = &language_;
        gTextUndefined = QStringLiteral("Undefined");
        ASSERT_TRUE(OpenDatabase());
    }

    void TearDown() override
    {
        CloseDatabase();
        gAppPath = savedAppPath_;
        gLanguageManager = savedManager_;
        gTextUndefined = savedUndefined_;
    }

    // Changes the copied catalogue through a connection of its own.
    void Sql(const char* sql)
    {
        CloseDatabase();
        sqlite3* db = nullptr;
        const QByteArray path = QFile::encodeName(dir_.path() + QStringLiteral("/KZCNCGen.mdb"));
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
        ASSERT_TRUE(OpenDatabase());
    }

    static RecordsetPtr Run(const QString& query, const std::vector<ParameterSpec>& params = {})
    {
        RecordsetPtr rs;
        ExecuteStoredQuery(query, rs, params);
        return rs;
    }

    TestLanguageManager language_;

private:
    QTemporaryDir dir_;
    QString savedAppPath_;
    IKZLanguageManager* savedManager_ = nullptr;
    QString savedUndefined_;
};

inline ParameterSpec Text(const char* name, const QString& value) { return {QString::fromLatin1(name), ado::adBSTR, value}; }
inline ParameterSpec Dbl(const char* name, const QVariant& value) { return {QString::fromLatin1(name), ado::adDouble, value}; }
inline ParameterSpec Num(const char* name, int value) { return {QString::fromLatin1(name), ado::adNumeric, value}; }
