// Opening, closing and compacting the catalogue file.
#include "CatalogueFixture.h"
#include "support/PatientConnections.h"

#include "catalogue/CatalogueMemo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// The catalogue at the path is complete: it opens and holds every fixture row.
void ExpectCompleteCatalogue(const QString& path)
{
    DbConnection c;
    ASSERT_NO_THROW(c.Open(path));
    EXPECT_EQ(c.Query(QStringLiteral("PRAGMA integrity_check"))->Fields(0).toString(), QStringLiteral("ok"));
    EXPECT_EQ(c.Query(QStringLiteral("SELECT count(*) FROM Standards"))->Fields(0).toInt(), 3);
    EXPECT_EQ(c.Query(QStringLiteral("SELECT count(*) FROM StoredQueries"))->Fields(0).toInt(), 8);
}

} // namespace

TEST_F(CatalogueTest, ConnectOpensAnExistingCatalogueOnce)
{
    Connect();
    ASSERT_TRUE(gDbConnection && gDbConnection->IsOpen());
    DbConnection* first = gDbConnection;
    EXPECT_TRUE(OpenDatabase());
    EXPECT_EQ(gDbConnection, first);
    EXPECT_TRUE(gDbConnection->IsOpen());
    EXPECT_TRUE(CloseDatabase());
    EXPECT_FALSE(gDbConnection->IsOpen());
    EXPECT_TRUE(CloseDatabase());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CatalogueTest, MissingFileShowsTheMissingFileMessageAndCreatesNothing)
{
    ASSERT_TRUE(QFile::remove(mdb));
    EXPECT_FALSE(ConnectDatabase());
    ASSERT_EQ(recorder.messages().size(), 1u);
    const auto& m = recorder.messages()[0];
    EXPECT_EQ(m.prompt, QStringLiteral("Fatal error. Database file doesn't exist. Please contact your dealer.\rFile: ") + mdb);
    EXPECT_EQ(m.buttons, vb::vbCritical);
    EXPECT_EQ(m.title, kProductName);
    EXPECT_FALSE(QFileInfo::exists(mdb));

    // Opening directly never creates the file either.
    recorder.clear();
    EXPECT_FALSE(OpenDatabase());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].prompt.endsWith(QStringLiteral("\r\n14"))) << recorder.messages()[0].prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(mdb));
}

TEST_F(CatalogueTest, FileThatIsNotADatabaseGivesBothMessagesAndStaysIntact)
{
    ASSERT_TRUE(QFile::remove(mdb));
    {
        QFile f(mdb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = ReadAll(mdb);
    EXPECT_FALSE(ConnectDatabase());
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].prompt, QStringLiteral("file is not a database\r\n26"));
    EXPECT_EQ(recorder.messages()[0].buttons, vb::vbCritical);
    EXPECT_EQ(recorder.messages()[0].title, kProductName);
    EXPECT_EQ(recorder.messages()[1].prompt,
              QStringLiteral("Fatal error. Connection error. Please contact your dealer.\rFile: ") + mdb);
    EXPECT_EQ(recorder.messages()[1].buttons, vb::vbCritical);
    EXPECT_FALSE(gDbConnection->IsOpen());
    EXPECT_EQ(ReadAll(mdb), before);
}

TEST_F(CatalogueTest, EmptyFileOrDatabaseWithoutStoredQueriesIsNoCatalogue)
{
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty file" : "other database");
        recorder.clear();
        ASSERT_TRUE(QFile::remove(mdb));
        if (empty) {
            QFile f(mdb);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            RunSql(mdb, "CREATE TABLE Other (x);");
        }
        const QByteArray before = ReadAll(mdb);
        EXPECT_FALSE(ConnectDatabase());
        ASSERT_EQ(recorder.messages().size(), 2u);
        EXPECT_TRUE(recorder.messages()[0].prompt.endsWith(QStringLiteral("\r\n26")));
        EXPECT_TRUE(recorder.messages()[1].prompt.startsWith(QStringLiteral("Fatal error. Connection error. ")));
        EXPECT_EQ(ReadAll(mdb), before);
    }
}

// A lock that outlasts the wait is no fault of the file: the user is told that the catalogue is
// busy, in the interface language with the engine's words as detail, and may try again.
TEST_F(CatalogueTest, LockedFileSaysTheCatalogueIsBusyAndOpensOnRetry)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(mdb).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Standards SET Flag = 2;", nullptr, nullptr, nullptr), SQLITE_OK);
    recorder.queueAnswer(vb::vbRetry);
    recorder.queueAnswer(vb::vbCancel);
    EXPECT_FALSE(ConnectDatabase());
    ASSERT_EQ(recorder.messages().size(), 2u);
    for (const auto& m : recorder.messages()) {
        EXPECT_TRUE(m.prompt.startsWith(GetLangText(3300))) << m.prompt.toStdString();
        EXPECT_TRUE(m.prompt.contains(GetLangText(3301)));
        EXPECT_TRUE(m.prompt.endsWith(GetLangText(3202) + QStringLiteral(" database is locked")));
        EXPECT_FALSE(m.prompt.contains(GetLangText(1075)));
        EXPECT_EQ(m.buttons, vb::vbRetryCancel | vb::vbExclamation);
    }
    EXPECT_FALSE(gDbConnection->IsOpen());

    recorder.clear();
    recorder.queueAnswer(vb::vbCancel);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(ConnectDatabase());
    EXPECT_TRUE(recorder.messages().empty());
}

// A catalogue the user may not write is read in place: compaction leaves it (and writes no
// backup), searches work.
TEST_F(CatalogueTest, ReadOnlyFileServesSearchesAndIsNotReplacedByCompaction)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    ASSERT_TRUE(QFile::setPermissions(mdb, QFile::ReadOwner | QFile::ReadUser));
    const QByteArray before = ReadAll(mdb);
    QString error;
    EXPECT_FALSE(CompactCatalogueDatabase(error));
    EXPECT_EQ(ReadAll(mdb), before);
    EXPECT_FALSE(QFileInfo::exists(mdb + ".tmp"));
    EXPECT_FALSE(QFileInfo::exists(mdb + ".bak"));
    Connect();
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetStandardName"), rs, {{"stdID", ado::adNumeric, 1}});
    EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("ISO metric"));
    ASSERT_TRUE(BeginTransaction());
    EXPECT_TRUE(ClearResultTable());
    EXPECT_TRUE(InsertResultRow({QStringLiteral("H"), 1, QStringLiteral("I"), 0, 0}));
    EXPECT_TRUE(CommitTransaction());
    EXPECT_EQ(gDbConnection->Query(QStringLiteral("SELECT Holder FROM ResultTable"))->Fields(0).toString(),
              QStringLiteral("H"));
    EXPECT_TRUE(recorder.messages().empty());
    CloseDatabase();
    EXPECT_EQ(ReadAll(mdb), before);
}

TEST_F(CatalogueTest, CompactionKeepsTheOldFileAsBackupAndLeavesNoTemporaryFile)
{
    AddFreePages();
    const QByteArray before = ReadAll(mdb);
    QString error;
    EXPECT_TRUE(CompactCatalogueDatabase(error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(mdb + ".tmp"));
    EXPECT_EQ(ReadAll(mdb + ".bak"), before);
    EXPECT_LT(QFileInfo(mdb).size(), before.size());
    ExpectCompleteCatalogue(mdb);
    EXPECT_TRUE(recorder.messages().empty());

    // With nothing to reclaim the file and its backup stay as they are; a later run overwrites the
    // backup.
    const QByteArray compacted = ReadAll(mdb);
    EXPECT_FALSE(CompactCatalogueDatabase(error));
    EXPECT_TRUE(error.contains(QLatin1String("nothing to reclaim"))) << error.toStdString();
    EXPECT_EQ(ReadAll(mdb), compacted);
    EXPECT_EQ(ReadAll(mdb + ".bak"), before);
    AddFreePages();
    const QByteArray grown = ReadAll(mdb);
    EXPECT_TRUE(CompactCatalogueDatabase(error));
    EXPECT_EQ(ReadAll(mdb + ".bak"), grown);
}

// A ".tmp" that a compaction is writing (another program starting at the same moment) is left
// alone; once nobody holds it, it is what a compaction that died left behind, and the next
// compaction writes it afresh.
TEST_F(CatalogueTest, TemporaryFileIsLeftToItsCompactionAndTakenOverWhenItDied)
{
    AddFreePages();
    const QString tmp = mdb + ".tmp";
    RunSql(tmp, "CREATE TABLE Leftover (x);");
    const QByteArray before = ReadAll(mdb);
    const QByteArray leftover = ReadAll(tmp);
    const int held = ::open(QFile::encodeName(tmp).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QString error;
    EXPECT_FALSE(CompactCatalogueDatabase(error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(error.contains(tmp));
    EXPECT_EQ(ReadAll(mdb), before);
    EXPECT_EQ(ReadAll(tmp), leftover);
    EXPECT_FALSE(QFileInfo::exists(mdb + ".bak"));
    ::close(held);

    error.clear();
    EXPECT_TRUE(CompactCatalogueDatabase(error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp));
    EXPECT_EQ(ReadAll(mdb + ".bak"), before);
    ExpectCompleteCatalogue(mdb);
    EXPECT_TRUE(recorder.messages().empty());
}

// Only a catalogue is compacted: anything else is left as it is, with no backup and no
// temporary file.
TEST_F(CatalogueTest, CompactionOfAMissingOrForeignFileWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> make; // writes the file in place of the catalogue, or none
        const char* error;
    };
    const Case cases[] = {
        {"missing", [] {}, "unable to open"},
        {"not a database", [this] {
             QFile f(mdb);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(2048, 'x'));
         }, "not a database"},
        {"empty", [this] {
             QFile f(mdb);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }, "not a catalogue"},
        {"foreign database", [this] { RunSql(mdb, "CREATE TABLE Other (x); INSERT INTO Other VALUES (1);"); },
         "not a catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(mdb);
        ASSERT_NO_FATAL_FAILURE(c.make());
        const bool exists = QFileInfo::exists(mdb);
        const QByteArray before = ReadAll(mdb);
        QString error;
        EXPECT_FALSE(CompactCatalogueDatabase(error));
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        EXPECT_EQ(QFileInfo::exists(mdb), exists);
        EXPECT_EQ(ReadAll(mdb), before);
        EXPECT_FALSE(QFileInfo::exists(mdb + ".tmp"));
        EXPECT_FALSE(QFileInfo::exists(mdb + ".bak"));
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// A failure or a crash at any step of the compaction leaves a complete catalogue.
TEST_F(CatalogueTest, CompactionFaultAtAnyStepLeavesACompleteCatalogue)
{
    struct Case {
        CompactionStep step;
        CompactionFault fault;
        bool result;
        bool tmpLeft;
    };
    const Case cases[] = {
        {CompactionStep::Backup, CompactionFault::Fail, true, false}, // a failed backup is ignored
        {CompactionStep::Backup, CompactionFault::Crash, false, true}, // died while writing .tmp
        {CompactionStep::Sync, CompactionFault::Fail, true, false},
        {CompactionStep::Sync, CompactionFault::Crash, false, true},
        {CompactionStep::Replace, CompactionFault::Fail, true, false},
        {CompactionStep::Replace, CompactionFault::Crash, false, true},
        {CompactionStep::Vacuum, CompactionFault::Fail, false, false},
        {CompactionStep::Vacuum, CompactionFault::Crash, false, false},
    };
    const QString tmp = mdb + ".tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " fault " << int(c.fault));
        QFile::remove(tmp);
        QFile::remove(mdb + ".bak");
        AddFreePages();
        const QByteArray before = ReadAll(mdb);
        SetCompactionFaultHook([&](CompactionStep step) {
            if (step != c.step)
                return CompactionFault::None;
            if (step == CompactionStep::Backup && c.fault == CompactionFault::Crash) {
                QFile half(tmp); // what a write cut short leaves behind
                if (half.open(QIODevice::WriteOnly))
                    half.write(before.left(before.size() / 2));
            }
            return c.fault;
        });
        QString error;
        EXPECT_EQ(CompactCatalogueDatabase(error), c.result);
        SetCompactionFaultHook({});
        EXPECT_EQ(QFileInfo::exists(tmp), c.tmpLeft);
        if (!c.result) {
            EXPECT_EQ(ReadAll(mdb), before);
        }
        ExpectCompleteCatalogue(mdb);

        // The next start compacts again, over whatever .tmp the fault left.
        if (c.result)
            AddFreePages();
        error.clear();
        EXPECT_TRUE(CompactCatalogueDatabase(error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(tmp));
        ExpectCompleteCatalogue(mdb);
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// The open connection holds at most the file's read lock between statements; after each of its
// writes (a stored action, a committed or rolled-back search) others read and compact the file
// again, and no journal stays behind.
TEST_F(CatalogueTest, OpenConnectionLetsOthersReadAndCompactAfterItsWrites)
{
    Connect();
    const std::function<void()> writes[] = {
        [] { ExecuteStoredAction(QStringLiteral("qryClearFlags")); },
        [] {
            ASSERT_TRUE(BeginTransaction());
            ASSERT_TRUE(InsertResultRow({QStringLiteral("H"), 1, QStringLiteral("I"), 0, 0}));
            ASSERT_TRUE(CommitTransaction());
        },
        [] {
            ASSERT_TRUE(BeginTransaction());
            ASSERT_TRUE(ClearResultTable());
            ASSERT_TRUE(RollbackTransaction());
        },
    };
    int step = 0;
    for (const auto& write : writes) {
        SCOPED_TRACE(step++);
        RecordsetPtr rs;
        ExecuteStoredQuery(QStringLiteral("GetStandardName"), rs, {{"stdID", ado::adNumeric, 1}});
        EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("ISO metric"));
        ASSERT_NO_FATAL_FAILURE(write());
        EXPECT_FALSE(QFileInfo::exists(mdb + "-journal"));

        DbConnection other;
        ASSERT_NO_THROW(other.Open(mdb));
        EXPECT_EQ(other.Query(QStringLiteral("SELECT count(*) FROM Standards"))->Fields(0), QVariant(qint64(3)));
        other.Close();
        AddFreePages();
        QString error;
        EXPECT_TRUE(CompactCatalogueDatabase(error)) << error.toStdString();
        // The program's connection reads on (from the file it opened); it writes again on the
        // compacted file once it has opened that.
        ExecuteStoredQuery(QStringLiteral("GetStandardName"), rs, {{"stdID", ado::adNumeric, 2}});
        EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("Unified"));
        CloseDatabase();
        ASSERT_NO_FATAL_FAILURE(Connect());
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// Facts read from the catalogue may be kept while Generation() stays: it changes with every
// opening and every change of the catalogue, but not with the search's scratch-table writes.
TEST_F(CatalogueTest, GenerationFollowsCatalogueChangesButNotTheScratchTable)
{
    Connect();
    const quint64 opened = gDbConnection->Generation();
    EXPECT_NE(opened, 0u);
    ASSERT_TRUE(BeginTransaction());
    ASSERT_TRUE(ClearResultTable());
    ASSERT_TRUE(InsertResultRow({QStringLiteral("H"), 1, QStringLiteral("I"), 0, 0}));
    ASSERT_TRUE(CommitTransaction());
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetStandardName"), rs, {{"stdID", ado::adNumeric, 1}});
    EXPECT_EQ(gDbConnection->Generation(), opened);

    ExecuteStoredAction(QStringLiteral("qryClearFlags"));
    const quint64 afterAction = gDbConnection->Generation();
    EXPECT_NE(afterAction, opened);
    gDbConnection->Execute(QStringLiteral("UPDATE Standards SET Name = 'x' WHERE Id = 3"));
    EXPECT_NE(gDbConnection->Generation(), afterAction);

    const quint64 beforeClose = gDbConnection->Generation();
    CloseDatabase();
    EXPECT_EQ(gDbConnection->Generation(), 0u);
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_NE(gDbConnection->Generation(), beforeClose);
}

// A search's rows belong to the connection that made them: two programs searching at the same
// moment each keep their own, the file's ResultTable is not touched, and the file is not written.
TEST_F(CatalogueTest, ScratchRowsStayWithTheirConnectionAndOutOfTheFile)
{
    Connect();
    DbConnection other;
    ASSERT_NO_THROW(other.Open(mdb));
    const QByteArray before = ReadAll(mdb);
    auto holders = [](DbConnection& c) {
        QStringList list;
        for (RecordsetPtr rs = c.Query(QStringLiteral("SELECT Holder FROM ResultTable ORDER BY rowid")); !rs->EOF_();
             rs->MoveNext())
            list << rs->Fields(0).toString();
        return list;
    };
    EXPECT_TRUE(holders(*gDbConnection).isEmpty()); // not the file's old row

    ASSERT_TRUE(BeginTransaction());
    ASSERT_TRUE(ClearResultTable());
    ASSERT_TRUE(InsertResultRow({QStringLiteral("mine"), 1, QStringLiteral("I"), 0, 0}));
    ASSERT_NO_THROW(other.Execute(QStringLiteral("BEGIN")));
    ASSERT_NO_THROW(other.Execute(QStringLiteral("DELETE FROM ResultTable")));
    ASSERT_NO_THROW(other.Execute(QStringLiteral("INSERT INTO ResultTable VALUES ('theirs', 2, 'J', 0, 0)")));
    ASSERT_NO_THROW(other.Execute(QStringLiteral("COMMIT")));
    ASSERT_TRUE(CommitTransaction());
    EXPECT_EQ(holders(*gDbConnection), QStringList{QStringLiteral("mine")});
    EXPECT_EQ(holders(other), QStringList{QStringLiteral("theirs")});
    EXPECT_EQ(other.Query(QStringLiteral("SELECT Holder FROM main.ResultTable"))->Fields(0).toString(),
              QStringLiteral("old"));

    other.Close();
    CloseDatabase();
    EXPECT_EQ(ReadAll(mdb), before);
    EXPECT_TRUE(recorder.messages().empty());
}

// Facts kept from the catalogue are read again once another program has changed the file (from
// the next turn of the event loop, that is the next user action, on); a change that holds the
// file's lock for a moment is waited for.
TEST_F(CatalogueTest, KeptFactsFollowAnotherProgramsChanges)
{
    PatientConnections patient;
    Connect();
    CatalogueMemo<QString, int> names;
    int reads = 0;
    auto name = [&](int id) {
        return names.get(id, [&](RecordsetPtr& rs) {
            ++reads;
            rs = RunStoredQuery(QStringLiteral("GetStandardName"), {{"stdID", ado::adNumeric, id}});
            return FirstText(rs);
        });
    };
    EXPECT_EQ(name(1), QStringLiteral("ISO metric"));
    EXPECT_EQ(name(1), QStringLiteral("ISO metric"));
    EXPECT_EQ(reads, 1);

    QCoreApplication::processEvents(); // the user's action ends: the file is free to write
    ASSERT_NO_FATAL_FAILURE(RunSql(mdb, "UPDATE Standards SET Name = 'changed' WHERE Id = 1", false));
    EXPECT_EQ(name(1), QStringLiteral("changed"));
    EXPECT_EQ(reads, 2);

    QCoreApplication::processEvents();
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(mdb).constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; UPDATE Standards SET Name = 'later' WHERE Id = 1;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    QCoreApplication::processEvents();
    std::thread commit([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(name(1), QStringLiteral("later"));
    commit.join();
    sqlite3_close(writer);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CatalogueTest, RowsReadFromAStatementKeepEveryCellWhenTextsRepeatDownAColumn)
{
    DbConnection c;
    ASSERT_NO_THROW(c.Open(mdb));
    // A text repeated from the row above, one that differs, a number, a Null, an empty text and
    // blobs (an empty one too) in the same column, in every order.
    const RecordsetPtr rs = c.Query(QStringLiteral(
        "SELECT * FROM (VALUES ('ISO', 'x'), ('ISO', 'x'), ('Iso', 'x'), ('ISO', 1), (NULL, 1.5), "
        "('ISO', ''), ('ISO', ''), ('ISO', NULL), ('ä', x'41'), ('ä', 'A'), ('ä', x''), ('ä', x'00ff'))"));
    const std::vector<std::pair<QVariant, QVariant>> expected{
        {QStringLiteral("ISO"), QStringLiteral("x")}, {QStringLiteral("ISO"), QStringLiteral("x")},
        {QStringLiteral("Iso"), QStringLiteral("x")}, {QStringLiteral("ISO"), qint64(1)},
        {QVariant(), 1.5},                            {QStringLiteral("ISO"), QStringLiteral("")},
        {QStringLiteral("ISO"), QStringLiteral("")},     {QStringLiteral("ISO"), QVariant()},
        {QStringLiteral("ä"), QByteArray("A")},       {QStringLiteral("ä"), QStringLiteral("A")},
        {QStringLiteral("ä"), QByteArray()},          {QStringLiteral("ä"), QByteArray("\0\xff", 2)}};
    ASSERT_EQ(rs->RecordCount(), static_cast<int>(expected.size()));
    for (const auto& [first, second] : expected) {
        SCOPED_TRACE(rs->AbsolutePosition());
        EXPECT_EQ(rs->Fields(0).typeId(), first.typeId());
        EXPECT_EQ(rs->Fields(0), first);
        EXPECT_EQ(rs->Fields(1).typeId(), second.typeId());
        EXPECT_EQ(rs->Fields(1), second);
        EXPECT_EQ(rs->Fields(1).isNull(), second.isNull());
        if (second.typeId() == QMetaType::QString || second.typeId() == QMetaType::QByteArray) {
            EXPECT_EQ(rs->Fields(1).toString().isNull(), second.toString().isNull());
            EXPECT_EQ(rs->Fields(1).toByteArray().isNull(), second.toByteArray().isNull());
        }
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->EOF_());
}

namespace {

// Whether another program could take the file for writing at this moment (without waiting).
bool OthersCanWrite(const QString& path)
{
    sqlite3* other = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &other);
    const bool free = sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return free;
}

} // namespace

// The reads of one turn of the event loop share one read lock, which every way out of the turn
// gives back: the return to the event loop (a nested one too), a write of the file, the caller's
// own transaction. The caller's transaction is never ended by it.
TEST_F(CatalogueTest, ReadsOfOneTurnHoldTheReadLockUntilTheTurnEnds)
{
    Connect();
    auto lookup = [] {
        return FirstText(RunStoredQuery(QStringLiteral("GetStandardName"), {{"stdID", ado::adNumeric, 1}}));
    };
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"back in the event loop", [] { QCoreApplication::processEvents(); }},
        {"a write of the file", [] { ExecuteStoredAction(QStringLiteral("qryClearFlags")); }},
        {"a search's transaction", [] {
             ASSERT_TRUE(BeginTransaction());
             ASSERT_TRUE(CommitTransaction());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::processEvents();
        EXPECT_TRUE(OthersCanWrite(mdb));
        EXPECT_EQ(lookup(), QStringLiteral("ISO metric"));
        EXPECT_EQ(lookup(), QStringLiteral("ISO metric"));
        EXPECT_FALSE(OthersCanWrite(mdb));
        ASSERT_NO_FATAL_FAILURE(c.leave());
        EXPECT_TRUE(OthersCanWrite(mdb));
    }

    // A search reads, writes its scratch rows and lets a nested event loop run inside its own
    // transaction, which stays open until it commits.
    QCoreApplication::processEvents();
    EXPECT_EQ(lookup(), QStringLiteral("ISO metric"));
    ASSERT_TRUE(BeginTransaction());
    EXPECT_EQ(lookup(), QStringLiteral("ISO metric"));
    ASSERT_TRUE(ClearResultTable());
    QCoreApplication::processEvents();
    ASSERT_TRUE(InsertResultRow({QStringLiteral("H"), 1, QStringLiteral("I"), 0, 0}));
    EXPECT_FALSE(OthersCanWrite(mdb));
    ASSERT_TRUE(CommitTransaction());
    EXPECT_TRUE(OthersCanWrite(mdb));
    EXPECT_EQ(gDbConnection->Query(QStringLiteral("SELECT Holder FROM ResultTable"))->Fields(0).toString(),
              QStringLiteral("H"));
    // Scratch rows written within a turn are kept when the turn ends.
    ASSERT_TRUE(ClearResultTable());
    ASSERT_TRUE(InsertResultRow({QStringLiteral("J"), 1, QStringLiteral("I"), 0, 0}));
    QCoreApplication::processEvents();
    EXPECT_EQ(gDbConnection->Query(QStringLiteral("SELECT Holder FROM ResultTable"))->Fields(0).toString(),
              QStringLiteral("J"));
    EXPECT_TRUE(recorder.messages().empty());
}

// A turn that never returns to the event loop (a sweep) lets another program's write through
// within that program's busy timeout, and the facts it keeps follow the change.
TEST_F(CatalogueTest, LongTurnLetsAnotherProgramWriteAndSeesTheChange)
{
    PatientConnections patient;
    Connect();
    CatalogueMemo<QString, int> names;
    auto name = [&] {
        return names.get(1, [&](RecordsetPtr& rs) {
            rs = RunStoredQuery(QStringLiteral("GetStandardName"), {{"stdID", ado::adNumeric, 1}});
            return FirstText(rs);
        });
    };
    EXPECT_EQ(name(), QStringLiteral("ISO metric"));
    std::atomic<int> writerResult{-1};
    std::thread writer([path = QFile::encodeName(mdb), &writerResult] {
        sqlite3* db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_busy_timeout(db, 120000);
        writerResult = sqlite3_exec(db, "UPDATE Standards SET Name = 'written' WHERE Id = 1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    QString last;
    // Bounds how long the test runs should the write never get through.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (last != QStringLiteral("written") && std::chrono::steady_clock::now() < giveUp)
        last = name();
    writer.join();
    EXPECT_EQ(writerResult, SQLITE_OK);
    EXPECT_EQ(last, QStringLiteral("written"));
    EXPECT_TRUE(recorder.messages().empty());
}
