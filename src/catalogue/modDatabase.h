#pragma once
// The catalogue connection (one shared connection to "KZCNCGen.mdb" in the program folder),
// compaction at start, and the execution of stored queries by name.
#include "Recordset.h"
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

struct sqlite3;

// A database error that passes to the caller (unknown query name, bad parameter, failed command).
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
    // Opens the file read-write without ever creating it; throws DbError on failure.
    void Open(const QString& path);
    void Close();
    sqlite3* handle() const { return db_; }
    QString Path() const { return path_; }

    // Runs one SQL text command with positional values bound in order (?1 ... ?n).
    // Returns the number of changed rows; throws DbError on failure.
    int Execute(const QString& sql, const std::vector<QVariant>& values = {});
    // Runs a query text and returns its rows as a record set; throws DbError on failure.
    RecordsetPtr Query(const QString& sql, const std::vector<QVariant>& values = {});
    // The body of a stored query; throws DbError for an unknown name.
    QString StoredQuerySql(const QString& name);

private:
    sqlite3* db_ = nullptr;
    QString path_;
    struct Cache;
    Cache* cache_ = nullptr; // prepared statements per stored query
};

// The one connection of the program (created closed by Main after the compaction).
extern DbConnection* gDbConnection;

// Name of the catalogue file in the program folder.
inline const QString kCatalogueFileName = QStringLiteral("KZCNCGen.mdb");

bool FileExists(const QString& path);
bool OpenDatabase();
bool CloseDatabase();
bool ConnectDatabase();
// A failed query shows its message and gives an empty record set (never nullptr).
RecordsetPtr OpenRecordset(const QString& queryName, const std::vector<ParameterSpec>& params);
bool CompactCatalogueDatabase(QString& errorText);

// Runs a stored query by name, binding the values in array order converted to their types.
// An unknown query name or a refused value throws DbError; a query that fails while its rows are
// read shows the message and gives an empty record set.
void ExecuteStoredQuery(const QString& queryName, RecordsetPtr& recordset,
                        const std::vector<ParameterSpec>& params = {});
// Runs a stored action query (no parameters) or stored query without reading rows.
void ExecuteStoredAction(const QString& queryName, const std::vector<ParameterSpec>& params = {});
