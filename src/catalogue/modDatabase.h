#pragma once
// The catalogue connection (one shared connection to "KZCNCGen.mdb" in the program folder),
// compaction at start, and the execution of stored queries by name.
#include "Recordset.h"
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A database error that passes to the caller (unknown query name, bad parameter, failed command).
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    DbError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
    // The database engine's result code, 0 when the error did not come from the engine.
    int code() const { return code_; }

private:
    int code_ = 0;
};

// ADO data-type codes the program hands with its parameters.
namespace ado {
constexpr int adInteger = 3;
constexpr int adDouble = 5;
constexpr int adBSTR = 8;
constexpr int adBoolean = 11;
constexpr int adNumeric = 131;
}

struct ParameterSpec {
    QString Name;
    int Type = ado::adBSTR;
    QVariant Value;
};

// The shared connection.
class DbConnection {
public:
    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // Opens the file read-write (read-only when the file is write-protected) without ever
    // creating it; throws DbError on failure, also for a file that is no catalogue (not a
    // database, or without the table StoredQueries). The search's scratch table ResultTable is
    // the connection's own: a temporary table of the same columns, held in memory, which hides
    // the file's table of that name, so a search never writes the file and programs sharing the
    // file never see each other's rows.
    void Open(const QString& path);
    void Close();
    sqlite3* handle() const { return db_; }
    // Changes with every opening, after every statement that may write anything but the
    // search's scratch table ResultTable, and when another connection (another program) has
    // changed the file (seen once per turn of the event loop); 0 while closed. A fact read from
    // the catalogue may be kept as long as the number stays the same.
    //
    // Reads outside the caller's own transaction share one read transaction per turn of the event
    // loop (taking the file's read lock once, not per statement). It opens with the first
    // statement of a turn and ends when control returns to an event loop, before a statement
    // that writes the file or controls a transaction, and after kTurnReadLimitMs within one long
    // turn, so another program's write waits less than its busy timeout.
    quint64 Generation();
    // Ends the turn's read transaction now (the next statement opens a new one).
    void EndTurn();
    static constexpr int kTurnReadLimitMs = 250;
    // How long connections opened from now on wait for another program's lock; 0 restores the
    // program's own. Tests whose other program holds the lock only for a moment wait as long as
    // a busy machine may take to give it back.
    static void SetBusyTimeoutForTesting(int ms);
    // The file of the connection, or of the last attempt to open one.
    QString Path() const { return path_; }

    // Runs one SQL text command with positional values bound in order (?1 ... ?n).
    // Returns the number of changed rows; throws DbError on failure.
    int Execute(const QString& sql, const std::vector<QVariant>& values = {});
    // Runs a query text and returns its rows as a record set; throws DbError on failure.
    RecordsetPtr Query(const QString& sql, const std::vector<QVariant>& values = {});
    // The body of a stored query; throws DbError for an unknown name.
    QString StoredQuerySql(const QString& name);
    // Prepares every stored query now (the program does it while its splash shows), so that the
    // first search does not wait for it. A query that does not prepare is left to fail when run.
    void PrepareStoredQueries();

    // Runs a stored query by name with the values bound in order, converted to their types.
    // Throws DbError for an unknown name, a parameter count that differs from the query's, or a
    // value its type refuses. When the query cannot run (its SQL fails, a read fails) it returns
    // nullptr and sets openError to the engine's description.
    RecordsetPtr OpenStoredQuery(const QString& name, const std::vector<ParameterSpec>& params,
                                 QString& openError);
    // Runs a stored query without reading rows; returns the number of changed rows; throws DbError.
    int ExecuteStored(const QString& name, const std::vector<ParameterSpec>& params = {});

private:
    // The prepared statement of a stored query (cached by name); nullptr when its SQL does not
    // prepare (the engine's error is the connection's); throws DbError for an unknown name.
    sqlite3_stmt* storedStatement(const QString& name);

    // Called before every statement runs: marks one that may write anything but the scratch
    // table, and opens or ends the turn's read transaction as the statement needs.
    void noteStatement(sqlite3_stmt* stmt);
    void startTurn();
    bool turnAged() const;
    // Runs the hook of the next turn of the event loop once.
    void scheduleTurnEnd();

    sqlite3* db_ = nullptr;
    QString path_;
    quint64 generation_ = 0;
    qint64 dataVersion_ = -1; // the file's change count as others' commits move it
    bool versionSeen_ = false; // dataVersion_ was looked at in this turn of the event loop
    bool turnOpen_ = false;    // the turn's read transaction (ours, not the caller's) is open
    bool turnEndPending_ = false;
    qint64 turnStartedMs_ = 0;
    unsigned turnStatements_ = 0;
    std::shared_ptr<void> openToken_; // lives while the connection is open
    struct Cache;
    Cache* cache_ = nullptr; // prepared statements per stored query
};

// The one connection of the program (created closed by Main after the compaction).
extern DbConnection* gDbConnection;

// Name of the catalogue file in the program folder.
inline const QString kCatalogueFileName = QStringLiteral("KZCNCGen.mdb");

bool FileExists(const QString& path);
// Opens the shared connection when it is closed (creating the object when Main has not yet);
// a failure shows the engine's description, CR LF and its result code.
bool OpenDatabase();
bool CloseDatabase();
bool ConnectDatabase();
// Runs a stored query on the shared connection as it is (no reopening). An unknown name or a
// refused value throws DbError; a query that cannot run (the connection closed, its SQL failing)
// shows its message and gives an empty record set (never nullptr).
RecordsetPtr OpenRecordset(const QString& queryName, const std::vector<ParameterSpec>& params);
// Compacts "KZCNCGen.mdb" in place when it has free pages to give back, after copying it (under a
// read lock, through "KZCNCGen.mdb.tmp") to "KZCNCGen.mdb.bak". The file is never replaced, so
// other programs that have it open read on. Skipped (False): a file that is not a catalogue, a
// link, a catalogue in write-ahead mode or read-only, one with nothing to reclaim, and one that
// another connection holds locked at that moment. A ".tmp" that another program is writing skips
// the compaction, one left by a run that died is taken over. On failure the error text is the
// description followed by CR LF.
bool CompactCatalogueDatabase(QString& errorText);

// Test seam: called before each step of the compaction. Fail makes the step fail as a real
// failure would; Crash stops the compaction on the spot without any clean-up, as a process
// that died there would leave the files.
enum class CompactionStep { Backup, Sync, Replace, Vacuum }; // in this order
enum class CompactionFault { None, Fail, Crash };
void SetCompactionFaultHook(std::function<CompactionFault(CompactionStep)> hook);

// While one lives, a catalogue failure that would show its own message (a query that cannot run,
// a connection that cannot be opened again) is kept here instead, so that an action
// meeting many of them tells the user once; after the first one the action's further lookups are
// not run (they would fail or wait out a lock again) and read as empty. They nest; the innermost
// keeps, and one opened inside a failed action starts failed.
class CatalogueFailures {
public:
    // adviceText: the text that tells the user what to do.
    explicit CatalogueFailures(int adviceText = kAdviceSearchAgain);
    static constexpr int kAdviceSearchAgain = 3201;
    static constexpr int kAdviceTryAgain = 3210;
    ~CatalogueFailures();
    CatalogueFailures(const CatalogueFailures&) = delete;
    CatalogueFailures& operator=(const CatalogueFailures&) = delete;

    static CatalogueFailures* Active();
    // Keeps the first failure's text (the engine's words).
    void Note(const QString& detail);
    bool Failed() const { return failed_; }
    const QString& Detail() const { return detail_; }
    // The one message for the user, in the interface language: what failed, the catalogue file,
    // what to do, then the engine's text.
    QString Message() const;
    // Tells the user of a failure once: the enclosing action does when there is one, else the
    // message shows now.
    void Report();

private:
    CatalogueFailures* outer_;
    int advice_;
    bool failed_ = false;
    bool reported_ = false;
    QString detail_;
};

// Runs one user action (a step change, say): whatever catalogue failures it meets end in one
// message when it ends. A missing stored query (DbError) that nobody below handles ends the
// action there, with the same one message.
template <class F>
void RunCatalogueAction(F&& action)
{
    CatalogueFailures failures(CatalogueFailures::kAdviceTryAgain);
    try {
        action();
    } catch (const DbError& e) {
        failures.Note(QString::fromUtf8(e.what()));
    }
    failures.Report();
}

// Calls a handler with the signal's values when it takes them, else with none.
template <class F, class... A>
void CallHandler(const F& handler, const A&... values)
{
    if constexpr (std::is_invocable_v<const F&, const A&...>)
        handler(values...);
    else
        handler();
}

// A control's handler run as one such action: connect(box, signal, this, CatalogueAction([this] {...})).
// The handler takes the signal's values or none.
template <class F>
auto CatalogueAction(F handler)
{
    // Constrained, so that the signal's connect can probe how many values the handler takes.
    return [handler = std::move(handler)](const auto&... args)
               requires(std::is_invocable_v<const F&, decltype(args)...> || std::is_invocable_v<const F&>)
    {
        RunCatalogueAction([&] { CallHandler(handler, args...); });
    };
}

// Runs a stored query by name, binding the values in array order converted to their types.
// An unknown query name or a refused value throws DbError; a query that fails while its rows are
// read shows the message and gives an empty record set.
void ExecuteStoredQuery(const QString& queryName, RecordsetPtr& recordset,
                        const std::vector<ParameterSpec>& params = {});
// ExecuteStoredQuery with the record set as the result.
RecordsetPtr RunStoredQuery(const QString& queryName, const std::vector<ParameterSpec>& params = {});
// Whether the record set has a current row.
bool HasRow(const RecordsetPtr& rs);
// A column of the current row as text; "" for no row, no such column or Null.
QString FirstText(const RecordsetPtr& rs, int column = 0);
// Runs a stored action query (no parameters) or stored query without reading rows.
// Throws DbError on any failure.
void ExecuteStoredAction(const QString& queryName, const std::vector<ParameterSpec>& params = {});

// The scratch table "ResultTable" of the tool search, on the shared connection. The values of a
// row are bound as parameters in the table's column order. False on any failure (the connection
// closed, a refused row).
bool ClearResultTable();
bool InsertResultRow(const std::vector<QVariant>& values);
// One transaction around the search: its reads see one state of the file, its scratch rows
// replace the last search's as a whole.
bool BeginTransaction();
bool CommitTransaction();
bool RollbackTransaction();
