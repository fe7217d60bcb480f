#pragma once
// A small catalogue in a temporary program folder, the connection pointed at it, and English
// texts for the connection messages.
#include "core/Globals.h"
#include "catalogue/modDatabase.h"
#include "platform/MsgBox.h"
#include "support/BuiltCatalogue.h"
#include "support/FakeLanguageManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline constexpr const char* kFixtureSql = R"SQL(
CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY, Sql TEXT NOT NULL);
CREATE TABLE Standards (Id INTEGER PRIMARY KEY, Code TEXT, Name TEXT, Flag INTEGER);
INSERT INTO Standards VALUES (1, 'ISO', 'ISO metric', 1), (2, 'UN', 'Unified', 1), (3, 'W', NULL, 1);
CREATE TABLE Pitches (Code TEXT, Pitch REAL);
INSERT INTO Pitches VALUES ('UN', 9), ('UN', 10), ('UN', 1.5), ('ISO', 2);
CREATE TABLE ResultTable (Holder TEXT, Shank REAL, Insert_ TEXT, Coolant INTEGER, Reserved1 INTEGER);
INSERT INTO ResultTable VALUES ('old', 1, 'old', 0, 0);
INSERT INTO StoredQueries VALUES
  ('GetStandardName', 'SELECT Name FROM Standards WHERE Id = ?1'),
  ('GetStandardsList', 'SELECT Code, Id, Name FROM Standards ORDER BY Id'),
  ('GetPitches', 'SELECT Pitch, ''tpi'' AS Unit FROM Pitches WHERE Code = ?1 ORDER BY rowid'),
  ('Echo', 'SELECT ?1 AS Value, typeof(?1) AS Kind'),
  ('EchoTwo', 'SELECT ?1 AS First, ?2 AS Second'),
  ('BrokenQuery', 'SELECT * FROM NoSuchTable'),
  ('FailsWhileReading', 'SELECT abs(-9223372036854775807 - 1)'),
  ('qryClearFlags', 'UPDATE Standards SET Flag = 0');
)SQL";

// A temporary program folder holding "KZCNCGen.mdb"; gAppPath, the language texts and a fresh
// message recorder are set for the test and put back afterwards.
class CatalogueTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString mdb;
    MsgBoxRecorder recorder;
    FakeLanguageManager texts;
    QString savedAppPath;
    IKZLanguageManager* savedManager = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedAppPath = gAppPath;
        savedManager = gLanguageManager;
        gAppPath = dir.path();
        gLanguageManager = &texts;
        mdb = dir.filePath(kCatalogueFileName);
        CreateCatalogue();
    }

    void TearDown() override
    {
        SetCompactionFaultHook({});
        delete gDbConnection;
        gDbConnection = nullptr;
        gAppPath = savedAppPath;
        gLanguageManager = savedManager;
    }

    void CreateCatalogue() { RunSql(mdb, kFixtureSql); }

    // Pages that a compaction gives back (a catalogue without any is not compacted).
    void AddFreePages()
    {
        RunSql(mdb, "CREATE TABLE Bulk (x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                    "WHERE i < 2000) INSERT INTO Bulk SELECT hex(randomblob(64)) FROM n; DROP TABLE Bulk;",
               false);
    }

    void Connect()
    {
        ASSERT_TRUE(ConnectDatabase());
        ASSERT_TRUE(recorder.messages().empty());
    }
};
