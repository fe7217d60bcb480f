// The catalogue shared with another program: a real second process with its own connection reads
// and writes while this one starts, holds a write lock across a start, or keeps the file in
// write-ahead mode. Every step is ordered by replies over the child's pipes, never by a clock.
#include "CatalogueFixture.h"
#include "support/PatientConnections.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr const char* kPeerVariable = "KZ_SHARING_PEER_CATALOGUE";

// ---- the other program (this test binary run again with kPeerVariable set) -----------------

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr)
{
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok && error && error->empty())
        *error = std::string(sql) + ": " + (message ? message : "?");
    sqlite3_free(message);
    return ok;
}

qint64 Count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

void Reply(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Answers commands read from stdin, one a line, each with one reply line.
void RunPeer(const QString& catalogue)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(catalogue).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return Reply("failed open");
    // A generous wait, as any program sharing a file sets: it bounds a hang, it decides nothing.
    sqlite3_busy_timeout(db, 60000);
    std::atomic<bool> stop{false};
    qint64 commits = 0, failures = 0;
    std::string firstError;
    std::thread worker;
    Reply("ready");
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "run") {
            // Reads and writes as fast as it can; every commit leaves free pages behind.
            worker = std::thread([&] {
                while (!stop.load()) {
                    std::string error;
                    const std::string mark = "INSERT INTO Marks VALUES (" + std::to_string(commits + 1) + ")";
                    bool ok = Exec(db, "BEGIN IMMEDIATE", &error) && Exec(db, mark.c_str(), &error) &&
                              Exec(db, "INSERT INTO Junk SELECT randomblob(3000) FROM Standards", &error) &&
                              Exec(db, "DELETE FROM Junk", &error) && Exec(db, "COMMIT", &error);
                    if (ok)
                        ++commits;
                    else
                        Exec(db, "ROLLBACK");
                    ok = ok && Count(db, "SELECT count(*) FROM Marks WHERE n > 0") == commits &&
                         Count(db, "SELECT count(*) FROM Standards") == 3;
                    if (!ok) {
                        ++failures;
                        if (firstError.empty())
                            firstError = error.empty() ? std::string("a read failed or missed a commit") : error;
                    }
                    if (commits == 1 && ok)
                        Reply("running");
                    // Room between transactions, as a program doing other work leaves.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
        } else if (command == "stop") {
            stop = true;
            if (worker.joinable())
                worker.join();
            Reply("stopped " + std::to_string(commits) + " " + std::to_string(failures) + " " + firstError);
        } else if (command == "lock") {
            Reply(Exec(db, "BEGIN EXCLUSIVE") && Exec(db, "INSERT INTO Marks VALUES (-1)") ? "locked" : "failed lock");
        } else if (command == "commit") {
            Reply(Exec(db, "COMMIT") ? "committed" : "failed commit");
        } else if (command == "write-at-once") {
            // No wait at all: succeeds only while nobody holds a lock on the file.
            sqlite3_busy_timeout(db, 0);
            std::string error;
            const bool ok = Exec(db, "BEGIN IMMEDIATE", &error) && Exec(db, "INSERT INTO Marks VALUES (-3)", &error) &&
                            Exec(db, "COMMIT", &error);
            if (!ok)
                Exec(db, "ROLLBACK");
            sqlite3_busy_timeout(db, 60000);
            Reply(ok ? "written" : "failed " + error);
        } else if (command == "wal") {
            // Write-ahead mode with changes only in the log, and free pages to tempt a compaction.
            const bool ok = Exec(db, "PRAGMA journal_mode = WAL") && Exec(db, "PRAGMA wal_autocheckpoint = 0") &&
                            Exec(db, "INSERT INTO Junk SELECT randomblob(3000) FROM Standards") &&
                            Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)") && Exec(db, "DELETE FROM Junk") &&
                            Exec(db, "INSERT INTO Marks VALUES (-2)");
            Reply(ok ? "wal" : "failed wal");
        } else if (command == "marks") {
            Reply("marks " + std::to_string(Count(db, "SELECT count(*) FROM Marks")));
        } else if (command == "quit") {
            break;
        }
    }
    stop = true;
    if (worker.joinable())
        worker.join();
    sqlite3_close(db);
}

// ---- this side ------------------------------------------------------------------------------

class Peer {
public:
    Peer(const QString& catalogue, const char* testName)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPeerVariable), catalogue);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=SharingTest.") + QLatin1String(testName)});
        started_ = process_.waitForStarted(30000);
    }
    ~Peer()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.write("quit\n");
            process_.closeWriteChannel();
            if (!process_.waitForFinished(30000))
                process_.kill();
        }
    }

    // The next reply line (the bound only ends a hung child).
    QString Next()
    {
        while (!buffer_.contains('\n')) {
            if (!process_.waitForReadyRead(120000))
                return QStringLiteral("(no reply: ") + QString::fromUtf8(process_.readAllStandardError()) + u')';
            buffer_ += process_.readAllStandardOutput();
        }
        const qsizetype end = buffer_.indexOf('\n');
        const QString line = QString::fromUtf8(buffer_.left(end));
        buffer_.remove(0, end + 1);
        return line;
    }

    // Sends a command and returns its reply.
    QString Ask(const char* command)
    {
        process_.write(QByteArray(command) + '\n');
        return Next();
    }

    // The test framework's own lines come first.
    bool Started()
    {
        if (!started_)
            return false;
        for (QString line = Next();; line = Next()) {
            if (line == QStringLiteral("ready"))
                return true;
            if (line.startsWith(QStringLiteral("(no reply")) || line.startsWith(QStringLiteral("failed")))
                return false;
        }
    }

private:
    QProcess process_;
    QByteArray buffer_;
    bool started_ = false;
};

} // namespace

class SharingTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        const QString peer = qEnvironmentVariable(kPeerVariable);
        if (!peer.isEmpty()) {
            RunPeer(peer);
            GTEST_SKIP() << "the other program";
        }
        CatalogueTest::SetUp();
        RunSql(mdb, "CREATE TABLE Marks (n INTEGER); CREATE TABLE Junk (b BLOB);", false);
    }
    void TearDown() override
    {
        if (qEnvironmentVariable(kPeerVariable).isEmpty())
            CatalogueTest::TearDown();
    }

    // The catalogue's part of a start: compaction, connection, a first lookup; then the end.
    void StartAndEnd()
    {
        QString error;
        CompactCatalogueDatabase(error);
        ASSERT_TRUE(ConnectDatabase());
        RecordsetPtr rs;
        ExecuteStoredQuery(QStringLiteral("GetStandardName"), rs, {{"stdID", ado::adNumeric, 1}});
        EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("ISO metric"));
        QCoreApplication::processEvents();
        CloseDatabase();
    }

    qint64 CountInFile(const char* sql)
    {
        DbConnection c;
        c.Open(mdb);
        return c.Query(QString::fromLatin1(sql))->Fields(0).toLongLong();
    }
};

// Another program reads and writes all the time while this one starts three times: none of its
// statements fails, each of its commits is in the file, and the file stays sound.
TEST_F(SharingTest, OtherProgramReadsAndWritesWhileTheProgramStartsThreeTimes)
{
    PatientConnections patient;
    Peer peer(mdb, "OtherProgramReadsAndWritesWhileTheProgramStartsThreeTimes");
    ASSERT_TRUE(peer.Started());
    ASSERT_EQ(peer.Ask("run"), QStringLiteral("running"));
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    }
    const QStringList stopped = peer.Ask("stop").split(u' ');
    ASSERT_GE(stopped.size(), 3);
    EXPECT_EQ(stopped[0], QStringLiteral("stopped"));
    EXPECT_EQ(stopped[2], QStringLiteral("0")) << stopped.mid(3).join(u' ').toStdString();
    const qint64 commits = stopped[1].toLongLong();
    EXPECT_GT(commits, 0);
    EXPECT_EQ(CountInFile("SELECT count(*) FROM Marks WHERE n > 0"), commits);
    EXPECT_EQ(CountInFile("SELECT count(DISTINCT n) FROM Marks WHERE n > 0"), commits);
    DbConnection c;
    c.Open(mdb);
    EXPECT_EQ(c.Query(QStringLiteral("PRAGMA integrity_check"))->Fields(0).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(recorder.messages().empty());
}

// A write lock held across a start: the compaction leaves the file alone, the opening says the
// catalogue is busy (and nothing of a dealer); once the lock is gone the program starts and sees
// the other program's commit.
TEST_F(SharingTest, WriteLockHeldDuringTheStartThenReleased)
{
    AddFreePages();
    const QByteArray before = ReadAll(mdb);
    Peer peer(mdb, "WriteLockHeldDuringTheStartThenReleased");
    ASSERT_TRUE(peer.Started());
    ASSERT_EQ(peer.Ask("lock"), QStringLiteral("locked"));

    QString error;
    EXPECT_FALSE(CompactCatalogueDatabase(error));
    EXPECT_TRUE(error.contains(QLatin1String("locked"))) << error.toStdString();
    EXPECT_EQ(ReadAll(mdb), before);
    recorder.queueAnswer(vb::vbCancel);
    EXPECT_FALSE(ConnectDatabase());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].prompt.startsWith(GetLangText(3300)));
    EXPECT_FALSE(recorder.messages()[0].prompt.contains(GetLangText(1075)));
    recorder.clear();

    ASSERT_EQ(peer.Ask("commit"), QStringLiteral("committed"));
    ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(CountInFile("SELECT count(*) FROM Marks WHERE n = -1"), 1);
    EXPECT_EQ(peer.Ask("marks"), QStringLiteral("marks 1"));
}

// Right after the opening, before any event is processed (the splash's pause), another program
// writes without waiting: the opening holds no transaction.
TEST_F(SharingTest, OpenedCatalogueLetsAnotherProgramWriteAtOnce)
{
    Peer peer(mdb, "OpenedCatalogueLetsAnotherProgramWriteAtOnce");
    ASSERT_TRUE(peer.Started());
    ASSERT_TRUE(ConnectDatabase());
    EXPECT_EQ(peer.Ask("write-at-once"), QStringLiteral("written"));
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetStandardName"), rs, {{"stdID", ado::adNumeric, 2}});
    EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("Unified"));
    gDbConnection->EndTurn();
    EXPECT_EQ(peer.Ask("write-at-once"), QStringLiteral("written"));
    CloseDatabase();
    EXPECT_EQ(CountInFile("SELECT count(*) FROM Marks WHERE n = -3"), 2);
}

// A catalogue in write-ahead mode that another program holds open is never compacted: the file
// and its log stay as they are, and the program reads the other program's latest change.
TEST_F(SharingTest, WriteAheadCatalogueHeldOpenStaysAsItIs)
{
    Peer peer(mdb, "WriteAheadCatalogueHeldOpenStaysAsItIs");
    ASSERT_TRUE(peer.Started());
    ASSERT_EQ(peer.Ask("wal"), QStringLiteral("wal"));
    const QByteArray before = ReadAll(mdb);
    const QByteArray log = ReadAll(mdb + "-wal");
    ASSERT_FALSE(log.isEmpty());
    QString error;
    EXPECT_FALSE(CompactCatalogueDatabase(error));
    EXPECT_TRUE(error.contains(QLatin1String("write-ahead"))) << error.toStdString();
    EXPECT_EQ(ReadAll(mdb), before);
    EXPECT_EQ(ReadAll(mdb + "-wal"), log);
    EXPECT_FALSE(QFileInfo::exists(mdb + ".bak"));
    EXPECT_FALSE(QFileInfo::exists(mdb + ".tmp"));

    ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    for (int start = 0; start < 2; ++start)
        ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    EXPECT_EQ(CountInFile("SELECT count(*) FROM Marks WHERE n = -2"), 1);
    EXPECT_EQ(peer.Ask("marks"), QStringLiteral("marks 1"));
    DbConnection c;
    c.Open(mdb);
    EXPECT_EQ(c.Query(QStringLiteral("PRAGMA integrity_check"))->Fields(0).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(recorder.messages().empty());
}

// A catalogue reached through a link stays a link to the same, unchanged file.
TEST_F(SharingTest, LinkedCatalogueStaysALink)
{
    AddFreePages();
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("shared.mdb"));
    ASSERT_TRUE(QFile::rename(mdb, target));
    ASSERT_TRUE(QFile::link(target, mdb));
    const QByteArray before = ReadAll(target);
    for (int start = 0; start < 2; ++start)
        ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    EXPECT_TRUE(QFileInfo(mdb).isSymLink());
    EXPECT_EQ(QFileInfo(mdb).symLinkTarget(), target);
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_FALSE(QFileInfo::exists(mdb + ".bak"));
    EXPECT_TRUE(recorder.messages().empty());
}
