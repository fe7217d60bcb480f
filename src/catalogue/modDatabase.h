#pragma once
// The catalogue connection (one shared connection to "KZCNCGen.mdb" in the program folder),
// compaction at start, and the execution of stored queries by name.
#include "Recordset.h"
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <string>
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
    // Opens the file read-write without ever creating it; throws DbError on failure, also for a
    // file that is no catalogue (not a database, or without the table StoredQueries).
    void Open(const QString& path);
    void Close();
    sqlite3* handle() const { return db_; }
    // Changes with every opening and after every statement that may write anything but the
    // search's scratch table ResultTable, and is 0 while closed: a fact read from the catalogue
    // may be kept as long as the number stays the same.
    quint64 Generation() const { return generation_; }
    QString Path() const { return path_; }

    // Runs one SQL text command with positional values bound in order (?1 ... ?n).
    // Returns the number of changed rows; throws DbError on failure.
    int Execute(const QString& sql, const std::vector<QVariant>& values = {});
    // Runs a query text and returns its rows as a record set; throws DbError on failure.
    RecordsetPtr Query(const QString& sql, const std::vector<QVariant>& values = {});
    // The body of a stored query; throws DbError for an unknown name.
    QString StoredQuerySql(const QString& name);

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

    // Marks a statement that may write; gives the write lock back after the statement's reset,
    // once no transaction is open.
    void noteStatement(sqlite3_stmt* stmt);
    void releaseWriteLock();
    struct WriteEnd {
        DbConnection* c;
        ~WriteEnd() { c->releaseWriteLock(); }
    };

    sqlite3* db_ = nullptr;
    QString path_;
    bool wrote_ = false; // a statement wrote since the write lock was last given back
    quint64 generation_ = 0;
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
// Compacts "KZCNCGen.mdb" into "KZCNCGen.mdb.tmp" (refused when that file exists), copies the
// old file to "KZCNCGen.mdb.bak" and then renames the new file over the catalogue, so the
// catalogue is at every moment either the old file or the complete new one. On failure the
// error text is the description followed by CR LF.
bool CompactCatalogueDatabase(QString& errorText);

// Test seam: called before each step of the compaction. Fail makes the step fail as a real
// failure would; Crash stops the compaction on the spot without any clean-up, as a process
// that died there would leave the files.
enum class CompactionStep { Vacuum, Backup, Sync, Replace };
enum class CompactionFault { None, Fail, Crash };
void SetCompactionFaultHook(std::function<CompactionFault(CompactionStep)> hook);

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
// One transaction around the search, so its many writes are committed once.
bool BeginTransaction();
bool CommitTransaction();
bool RollbackTransaction();
