#include "catalogue/modDatabase.h"

#include "core/Globals.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Locale.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

DbConnection* gDbConnection = nullptr;

namespace {

const QString kClosedConnectionText =
    QStringLiteral("Operation is not allowed when the object is closed.");

std::function<CompactionFault(CompactionStep)>& faultHook()
{
    static std::function<CompactionFault(CompactionStep)> hook;
    return hook;
}

CompactionFault faultAt(CompactionStep step)
{
    return faultHook() ? faultHook()(step) : CompactionFault::None;
}

quint64 nextGeneration()
{
    static quint64 last = 0;
    return ++last;
}

QString catalogueFilePath() { return gAppPath + u'/' + kCatalogueFileName; }

// How long a statement waits for another program's lock on the file before it fails.
constexpr int kBusyTimeoutMs = 1000;
int& busyTimeoutMs()
{
    static int ms = kBusyTimeoutMs;
    return ms;
}
constexpr int kOpenBusyTimeoutMs = 4000;

// Another program's lock that outlasted the wait: nothing is wrong with the file.
bool isBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// The file's first read, so that a file that is not a database fails here; then whether it is a
// catalogue. An empty file (a truncated copy, say) reads as an empty database: it is none.
// Throws DbError.
void checkCatalogue(sqlite3* db)
{
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(sqlite3_errmsg(db), sqlite3_errcode(db));
    bool isCatalogue = false;
    sqlite3_exec(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'StoredQueries' COLLATE NOCASE",
        [](void* found, int, char**, char**) {
            *static_cast<bool*>(found) = true;
            return 0;
        },
        &isCatalogue, nullptr);
    if (!isCatalogue)
        throw DbError("file is not a catalogue: it holds no stored queries", SQLITE_NOTADB);
}

[[noreturn]] void throwEngineError(sqlite3* db, const QString& context = QString())
{
    const int code = db ? sqlite3_errcode(db) : SQLITE_ERROR;
    QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("database error");
    if (!context.isEmpty())
        text = context + QStringLiteral(": ") + text;
    throw DbError(text.toStdString(), code);
}

// Resets a cached statement and drops its values when the use of it ends, however it ends. The
// texts bound to it live here until then, so the engine need not copy each one.
struct StatementUse {
    explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* stmt;
    std::vector<QByteArray> texts;
    ~StatementUse()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    int bindText(int position, const QString& text)
    {
        texts.push_back(text.toUtf8());
        const QByteArray& utf8 = texts.back();
        return sqlite3_bind_text(stmt, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    }
};

// --- values --------------------------------------------------------------------------------

[[noreturn]] void refuse(const ParameterSpec& p, int position, const QString& why)
{
    throw DbError(QStringLiteral("Parameter %1 (\"%2\", type %3): %4")
                      .arg(position)
                      .arg(p.Name)
                      .arg(p.Type)
                      .arg(why)
                      .toStdString());
}

// A number written in the user locale's form; the invariant "." is read too.
std::optional<double> parseLocaleNumber(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString sep = GetUserDecimalSeparator();
    if (!sep.isEmpty() && sep != QLatin1String("."))
        text.replace(sep, QLatin1String("."));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

bool isIntegerType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatType(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// The numeric value of a parameter; Booleans count as the platform counted them (True = -1).
double numericValue(const ParameterSpec& p, int position)
{
    const QVariant& v = p.Value;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isIntegerType(v))
        return static_cast<double>(v.toLongLong());
    if (isFloatType(v)) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            refuse(p, position, QStringLiteral("not a finite number"));
        return d;
    }
    if (v.typeId() == QMetaType::QString) {
        if (const auto d = parseLocaleNumber(v.toString()))
            return *d;
        refuse(p, position, QStringLiteral("\"%1\" is not a number").arg(v.toString()));
    }
    refuse(p, position, QStringLiteral("value of kind %1 is not a number").arg(QString::fromLatin1(v.typeName())));
}

void bindParameter(StatementUse& use, int position, const ParameterSpec& p)
{
    sqlite3_stmt* stmt = use.stmt;
    const QVariant& v = p.Value;
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt, position);
    } else {
        switch (p.Type) {
        case ado::adInteger: {
            qint64 n;
            if (isIntegerType(v)) {
                n = v.toLongLong();
            } else {
                // Halves go to the even neighbour, as the platform's conversion did.
                n = static_cast<qint64>(std::nearbyint(std::clamp(numericValue(p, position), -1e18, 1e18)));
            }
            if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                refuse(p, position, QStringLiteral("%1 does not fit a 32-bit integer").arg(n));
            rc = sqlite3_bind_int(stmt, position, static_cast<int>(n));
            break;
        }
        case ado::adDouble:
            rc = sqlite3_bind_double(stmt, position, numericValue(p, position));
            break;
        case ado::adNumeric: {
            if (isIntegerType(v)) {
                rc = sqlite3_bind_int64(stmt, position, v.toLongLong());
                break;
            }
            const double d = numericValue(p, position);
            if (d == std::trunc(d) && std::fabs(d) < 9e15)
                rc = sqlite3_bind_int64(stmt, position, static_cast<qint64>(d));
            else
                rc = sqlite3_bind_double(stmt, position, d);
            break;
        }
        case ado::adBoolean: {
            bool b;
            if (v.typeId() == QMetaType::QString) {
                const QString t = v.toString().trimmed();
                if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    b = true;
                else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    b = false;
                else
                    b = numericValue(p, position) != 0.0;
            } else if (v.typeId() == QMetaType::Bool) {
                b = v.toBool();
            } else {
                b = numericValue(p, position) != 0.0;
            }
            rc = sqlite3_bind_int(stmt, position, b ? 1 : 0);
            break;
        }
        case ado::adBSTR: {
            QString text;
            if (v.typeId() == QMetaType::Bool)
                text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            else if (isFloatType(v))
                text = QString::number(v.toDouble(), 'g', 15);
            else
                text = v.toString();
            rc = use.bindText(position, text);
            break;
        }
        default:
            refuse(p, position, QStringLiteral("unsupported type code"));
        }
    }
    if (rc != SQLITE_OK)
        throwEngineError(sqlite3_db_handle(stmt), QStringLiteral("Parameter %1").arg(position));
}

// Values of the program's own commands: bound as they are.
void bindValue(StatementUse& use, int position, const QVariant& v)
{
    sqlite3_stmt* stmt = use.stmt;
    int rc;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt, position);
    } else if (v.typeId() == QMetaType::Bool) {
        rc = sqlite3_bind_int(stmt, position, v.toBool() ? 1 : 0);
    } else if (isIntegerType(v)) {
        rc = sqlite3_bind_int64(stmt, position, v.toLongLong());
    } else if (isFloatType(v)) {
        rc = sqlite3_bind_double(stmt, position, v.toDouble());
    } else if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob(stmt, position, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    } else {
        rc = use.bindText(position, v.toString());
    }
    if (rc != SQLITE_OK)
        throwEngineError(sqlite3_db_handle(stmt), QStringLiteral("Value %1").arg(position));
}

// A stored query's parameters in order; their number must be the query's.
void bindParameters(StatementUse& use, const QString& name, const std::vector<ParameterSpec>& params)
{
    const int expected = sqlite3_bind_parameter_count(use.stmt);
    if (static_cast<int>(params.size()) != expected)
        throw DbError(QStringLiteral("Stored query \"%1\" takes %2 parameters, %3 given")
                          .arg(name)
                          .arg(expected)
                          .arg(params.size())
                          .toStdString());
    use.texts.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        bindParameter(use, static_cast<int>(i) + 1, params[i]);
}

// A command's or query's values in order; `what` names it in the message when the number is off.
void bindValues(StatementUse& use, const char* what, const std::vector<QVariant>& values)
{
    const int expected = sqlite3_bind_parameter_count(use.stmt);
    if (static_cast<int>(values.size()) != expected)
        throw DbError(QStringLiteral("%1 takes %2 values, %3 given")
                          .arg(QLatin1String(what))
                          .arg(expected)
                          .arg(values.size())
                          .toStdString());
    use.texts.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        bindValue(use, static_cast<int>(i) + 1, values[i]);
}

// Column names and declared types of a prepared statement; they never change, so a cached
// statement keeps them (the lookups run on every keystroke).
FieldSetPtr readHeader(sqlite3_stmt* stmt)
{
    const int n = sqlite3_column_count(stmt);
    QStringList names, types;
    names.reserve(n);
    types.reserve(n);
    for (int i = 0; i < n; ++i) {
        names.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        const char* decl = sqlite3_column_decltype(stmt, i);
        types.push_back(decl ? QString::fromUtf8(decl) : QString());
    }
    return std::make_shared<const FieldSet>(std::move(names), std::move(types));
}

// Appends one cell of the current row: integers, reals, texts (their UTF-8 bytes), blobs and Null
// as the engine gives them; rowWidth tells the cell above.
void appendCell(RecordsetCells& cells, sqlite3_stmt* stmt, int i, size_t rowWidth)
{
    // One look-up of the column's value; the value functions skip the per-call checks of the
    // column functions. The connection is used by one thread only.
    sqlite3_value* value = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        cells.AppendInteger(static_cast<qint64>(sqlite3_value_int64(value)));
        return;
    case SQLITE_FLOAT:
        cells.AppendReal(sqlite3_value_double(value));
        return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        cells.AppendText(text, static_cast<size_t>(sqlite3_value_bytes(value)), rowWidth);
        return;
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_value_blob(value));
        if (!blob) // a blob of no bytes reads as the null byte array, as it always has
            cells.AppendValue(QByteArray());
        else
            cells.AppendBlob(blob, static_cast<size_t>(sqlite3_value_bytes(value)));
        return;
    }
    default:
        cells.AppendNull();
    }
}

// Steps a bound statement to its end and copies its rows; throws DbError when a step fails.
RecordsetPtr snapshot(sqlite3_stmt* stmt, FieldSetPtr header = nullptr)
{
    if (!header)
        header = readHeader(stmt);
    const int n = header->Count();
    RecordsetCells cells;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throwEngineError(sqlite3_db_handle(stmt));
        // Most lookups give one row: the first row gets exactly its room, later rows double it.
        if (cells.Size() == 0)
            cells.Reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            appendCell(cells, stmt, i, static_cast<size_t>(n));
    }
    return Recordset::FromFieldSet(std::move(header), std::move(cells));
}

int stepToEnd(sqlite3_stmt* stmt)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throwEngineError(sqlite3_db_handle(stmt));
    return sqlite3_changes(sqlite3_db_handle(stmt));
}

} // namespace

// --- connection ------------------------------------------------------------------------------

struct DbConnection::Cache {
    sqlite3_stmt* lookup = nullptr;                            // the StoredQueries look-up
    std::unordered_map<QString, sqlite3_stmt*> stored;         // by lower-case query name
    std::unordered_map<QString, sqlite3_stmt*> byName;         // the same, by the name as asked
    std::unordered_map<QString, sqlite3_stmt*> commands;       // by SQL text
    std::unordered_map<sqlite3_stmt*, FieldSetPtr> headers;    // of the stored queries

    // What a prepared statement does to the file; a statement missing here only reads.
    enum class Kind : unsigned char { WritesScratch, WritesFile, ControlsTransaction };
    std::unordered_map<sqlite3_stmt*, Kind> kinds;
    sqlite3_stmt* dataVersion = nullptr;                       // PRAGMA data_version
    sqlite3_stmt* beginTurn = nullptr;
    sqlite3_stmt* endTurn = nullptr;

    // Tells, while a statement is prepared, whether it changes anything but the scratch table
    // and whether it begins or ends a transaction.
    static int watchWrites(void* cache, int action, const char* table, const char*, const char*, const char*)
    {
        Cache& c = *static_cast<Cache*>(cache);
        switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            if (!table || sqlite3_stricmp(table, "ResultTable") != 0)
                c.changesCatalogue = true;
            break;
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            c.controlsTransaction = true;
            break;
        case SQLITE_READ:
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
            break;
        default:
            c.changesCatalogue = true;
        }
        return SQLITE_OK;
    }

    // Set by watchWrites while a statement is prepared. The watcher stays installed for the
    // connection's life: setting an authorizer expires every prepared statement, which would make
    // each new statement cost a re-preparation of all the others.
    bool changesCatalogue = false;
    bool controlsTransaction = false;

    // Prepares (once) a statement of this connection; nullptr and the engine's error on failure.
    sqlite3_stmt* prepare(sqlite3* db, const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        changesCatalogue = false;
        controlsTransaction = false;
        const int rc = sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        if (controlsTransaction)
            kinds.emplace(stmt, Kind::ControlsTransaction);
        else if (!sqlite3_stmt_readonly(stmt))
            kinds.emplace(stmt, changesCatalogue ? Kind::WritesFile : Kind::WritesScratch);
        return stmt;
    }

    // The cached statement of a text command; throws DbError when it does not prepare.
    sqlite3_stmt* command(sqlite3* db, const QString& sql)
    {
        if (auto it = commands.find(sql); it != commands.end())
            return it->second;
        sqlite3_stmt* stmt = prepare(db, sql);
        if (!stmt)
            throwEngineError(db);
        commands.emplace(sql, stmt);
        return stmt;
    }

    ~Cache()
    {
        sqlite3_finalize(lookup);
        sqlite3_finalize(dataVersion);
        sqlite3_finalize(beginTurn);
        sqlite3_finalize(endTurn);
        for (auto& [k, s] : stored)
            sqlite3_finalize(s);
        for (auto& [k, s] : commands)
            sqlite3_finalize(s);
    }
};

DbConnection::~DbConnection() { Close(); }

void DbConnection::Open(const QString& path)
{
    Close();
    path_ = path; // also the file a failed opening names
    sqlite3* db = nullptr;
    // Read-write and never created: a missing catalogue is an error, not an empty new file.
    // The connection is used by one thread only: no lock around every call into the engine.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int code = db ? sqlite3_errcode(db) : rc;
        sqlite3_close(db);
        throw DbError(text, code);
    }
    // Others' locks are waited for a while instead of failing at once, from the first statement
    // on; the opening waits longer, as a program that has just started has nothing to show yet.
    // The connection takes the file's lock per statement (or per transaction) only: other
    // programs on the same catalogue read it at any time and may change it, which Generation()
    // notices.
    sqlite3_busy_timeout(db, std::max(kOpenBusyTimeoutMs, busyTimeoutMs()));
    try {
        checkCatalogue(db);
    } catch (const DbError&) {
        sqlite3_close(db);
        throw;
    }
    // The search's rows are this connection's alone and never reach a disk: a temporary table
    // of the file's ResultTable columns, kept in memory, which every unqualified "ResultTable"
    // (the search's INSERT, GetResults, the clean-up queries) names before the file's table. A
    // catalogue without the table opens all the same; its searches fail.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "CREATE TEMP TABLE ResultTable AS SELECT * FROM main.ResultTable WHERE 0", nullptr, nullptr,
                     nullptr) != SQLITE_OK &&
        isBusy(sqlite3_errcode(db))) {
        const DbError busy(sqlite3_errmsg(db), sqlite3_errcode(db));
        sqlite3_close(db);
        throw busy;
    }
    // The change count as it is now, read on its own: the opening holds no transaction, so
    // whatever waits after it (the splash's pause) locks nobody out.
    sqlite3_stmt* version = nullptr;
    qint64 dataVersion = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &version, nullptr) == SQLITE_OK &&
        sqlite3_step(version) == SQLITE_ROW)
        dataVersion = sqlite3_column_int64(version, 0);
    sqlite3_finalize(version);
    if (dataVersion < 0) {
        const DbError failed(sqlite3_errmsg(db), sqlite3_errcode(db));
        sqlite3_close(db);
        throw failed;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs());
    db_ = db;
    path_ = path;
    cache_ = new Cache;
    sqlite3_set_authorizer(db_, &Cache::watchWrites, cache_);
    generation_ = nextGeneration();
    dataVersion_ = dataVersion;
    openToken_ = std::make_shared<int>(0);
}

namespace {
qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void DbConnection::noteStatement(sqlite3_stmt* stmt)
{
    using Kind = Cache::Kind;
    const auto it = cache_->kinds.find(stmt);
    if (it != cache_->kinds.end()) {
        if (it->second == Kind::WritesFile)
            generation_ = nextGeneration();
        // A write of the file runs on its own, as before, so that it is on the disk when it
        // returns and never waits at the end of a turn; the caller's BEGIN or COMMIT must not
        // meet ours.
        if (it->second != Kind::WritesScratch) {
            EndTurn();
            return;
        }
    }
    if (turnOpen_ && sqlite3_get_autocommit(db_))
        turnOpen_ = false; // the engine ended it (an I/O error rolls a transaction back)
    if (turnOpen_) {
        // A long turn (a sweep that never returns to the event loop) lets others write now and
        // then, and sees what they wrote.
        if (turnAged()) {
            EndTurn();
            versionSeen_ = false;
            startTurn();
        }
    } else if (sqlite3_get_autocommit(db_)) {
        startTurn();
    }
}

// Only a turn that holds the read lock has something to give back (a read that waited for another
// program's lock in vain holds none, and must not wait again).
bool DbConnection::turnAged() const
{
    return nowMs() - turnStartedMs_ >= kTurnReadLimitMs && sqlite3_txn_state(db_, "main") != SQLITE_TXN_NONE;
}

void DbConnection::startTurn()
{
    // Only where an event loop will end it: on the thread of the application's loop.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread())
        return;
    if (!cache_->beginTurn)
        sqlite3_prepare_v3(db_, "BEGIN", -1, SQLITE_PREPARE_PERSISTENT, &cache_->beginTurn, nullptr);
    if (!cache_->beginTurn)
        return;
    // Deferred: the statement that follows takes the read lock (and may wait for it as always).
    turnOpen_ = sqlite3_step(cache_->beginTurn) == SQLITE_DONE;
    sqlite3_reset(cache_->beginTurn);
    if (turnOpen_) {
        turnStartedMs_ = nowMs();
        scheduleTurnEnd();
    }
}

void DbConnection::EndTurn()
{
    if (!turnOpen_)
        return;
    turnOpen_ = false;
    if (sqlite3_get_autocommit(db_))
        return;
    if (!cache_->endTurn)
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &cache_->endTurn, nullptr);
    // The transaction only read the file (and maybe wrote the scratch table): its end cannot
    // wait for anyone. Should it fail all the same, it is rolled back rather than left open.
    const bool ended = cache_->endTurn && sqlite3_step(cache_->endTurn) == SQLITE_DONE;
    if (cache_->endTurn)
        sqlite3_reset(cache_->endTurn);
    if (!ended && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void DbConnection::scheduleTurnEnd()
{
    if (turnEndPending_ || !QCoreApplication::instance())
        return;
    turnEndPending_ = true;
    // Runs in the next turn of whichever event loop comes first, a nested one too.
    QTimer::singleShot(0, QCoreApplication::instance(), [this, open = std::weak_ptr<void>(openToken_)] {
        if (open.expired())
            return;
        turnEndPending_ = false;
        versionSeen_ = false;
        EndTurn();
    });
}

void DbConnection::SetBusyTimeoutForTesting(int ms)
{
    busyTimeoutMs() = ms > 0 ? ms : kBusyTimeoutMs;
}

quint64 DbConnection::Generation()
{
    if (!db_)
        return 0;
    // The change count of the file as other connections commit to it (this connection's own
    // writes count in noteStatement). Outside a transaction a look costs taking the file's lock,
    // so it is looked at once per turn of the event loop: another program's change shows from
    // the next user action on.
    // A long turn looks again too: facts kept without any statement must not hold the lock.
    if (versionSeen_ && !(turnOpen_ && turnAged()))
        return generation_;
    if (!cache_->dataVersion)
        sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &cache_->dataVersion, nullptr);
    if (cache_->dataVersion) {
        noteStatement(cache_->dataVersion);
        if (QCoreApplication::instance()) {
            versionSeen_ = true;
            scheduleTurnEnd();
        }
        const qint64 version =
            sqlite3_step(cache_->dataVersion) == SQLITE_ROW ? sqlite3_column_int64(cache_->dataVersion, 0) : -1;
        sqlite3_reset(cache_->dataVersion);
        // An unreadable count keeps nothing: the next look asks the catalogue again.
        if (version != dataVersion_ || version < 0) {
            if (dataVersion_ != -1 || version < 0)
                generation_ = nextGeneration();
            dataVersion_ = version;
        }
    }
    return generation_;
}

void DbConnection::Close()
{
    if (db_)
        sqlite3_set_authorizer(db_, nullptr, nullptr);
    delete cache_;
    cache_ = nullptr;
    generation_ = 0;
    dataVersion_ = -1;
    versionSeen_ = false;
    turnOpen_ = false; // closing rolls it back
    turnEndPending_ = false;
    openToken_.reset();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

QString DbConnection::StoredQuerySql(const QString& name)
{
    if (!db_)
        throw DbError(kClosedConnectionText.toStdString());
    if (!cache_->lookup) {
        cache_->lookup = cache_->prepare(db_, QStringLiteral("SELECT Sql FROM StoredQueries WHERE Name = ?1 COLLATE NOCASE"));
        if (!cache_->lookup)
            throwEngineError(db_, QStringLiteral("Stored query \"%1\"").arg(name));
    }
    noteStatement(cache_->lookup);
    StatementUse use{cache_->lookup};
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(cache_->lookup, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(cache_->lookup);
    if (rc == SQLITE_ROW)
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cache_->lookup, 0)));
    if (rc == SQLITE_DONE)
        throw DbError(("The catalogue has no stored query \"" + name + "\".").toStdString());
    throwEngineError(db_, QStringLiteral("Stored query \"%1\"").arg(name));
}

void DbConnection::PrepareStoredQueries()
{
    if (!db_)
        return;
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT Name, Sql FROM StoredQueries", -1, &all, nullptr) != SQLITE_OK) {
        sqlite3_finalize(all);
        return;
    }
    std::vector<std::pair<QString, QString>> queries;
    while (sqlite3_step(all) == SQLITE_ROW) {
        if (sqlite3_column_type(all, 0) != SQLITE_TEXT || sqlite3_column_type(all, 1) != SQLITE_TEXT)
            continue;
        queries.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(all, 0))),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(all, 1))));
    }
    sqlite3_finalize(all);
    for (const auto& [name, sql] : queries) {
        // Names differing in case only: the first, as a look-up by name finds it.
        const QString key = name.toLower();
        if (cache_->stored.find(key) != cache_->stored.end())
            continue;
        if (sqlite3_stmt* stmt = cache_->prepare(db_, sql))
            cache_->stored.emplace(key, stmt);
    }
}

sqlite3_stmt* DbConnection::storedStatement(const QString& name)
{
    // The name as the program spells it first: no lower-case copy on every run.
    if (auto it = cache_->byName.find(name); it != cache_->byName.end())
        return it->second;
    const QString key = name.toLower();
    sqlite3_stmt* stmt = nullptr;
    if (auto it = cache_->stored.find(key); it != cache_->stored.end()) {
        stmt = it->second;
    } else {
        stmt = cache_->prepare(db_, StoredQuerySql(name));
        if (!stmt)
            return nullptr;
        cache_->stored.emplace(key, stmt);
    }
    cache_->byName.emplace(name, stmt);
    return stmt;
}

RecordsetPtr DbConnection::OpenStoredQuery(const QString& name, const std::vector<ParameterSpec>& params,
                                           QString& openError)
{
    if (!db_)
        throw DbError(kClosedConnectionText.toStdString());
    sqlite3_stmt* stmt = storedStatement(name);
    if (!stmt) {
        openError = QString::fromUtf8(sqlite3_errmsg(db_));
        return nullptr;
    }
    noteStatement(stmt);
    StatementUse use{stmt};
    bindParameters(use, name, params);
    auto header = cache_->headers.find(stmt);
    if (header == cache_->headers.end())
        header = cache_->headers.emplace(stmt, readHeader(stmt)).first;
    try {
        return snapshot(stmt, header->second);
    } catch (const DbError& e) {
        openError = QString::fromStdString(e.what());
        return nullptr;
    }
}

int DbConnection::ExecuteStored(const QString& name, const std::vector<ParameterSpec>& params)
{
    if (!db_)
        throw DbError(kClosedConnectionText.toStdString());
    sqlite3_stmt* stmt = storedStatement(name);
    if (!stmt)
        throwEngineError(db_, QStringLiteral("Stored query \"%1\"").arg(name));
    noteStatement(stmt);
    StatementUse use{stmt};
    bindParameters(use, name, params);
    return stepToEnd(stmt);
}

int DbConnection::Execute(const QString& sql, const std::vector<QVariant>& values)
{
    if (!db_)
        throw DbError(kClosedConnectionText.toStdString());
    sqlite3_stmt* stmt = cache_->command(db_, sql);
    noteStatement(stmt);
    StatementUse use{stmt};
    bindValues(use, "Command", values);
    return stepToEnd(stmt);
}

RecordsetPtr DbConnection::Query(const QString& sql, const std::vector<QVariant>& values)
{
    if (!db_)
        throw DbError(kClosedConnectionText.toStdString());
    sqlite3_stmt* stmt = cache_->command(db_, sql);
    noteStatement(stmt);
    StatementUse use{stmt};
    bindValues(use, "Query", values);
    return snapshot(stmt);
}

// --- the program's operations ----------------------------------------------------------------

namespace {
CatalogueFailures* activeFailures = nullptr;
}

CatalogueFailures::CatalogueFailures(int adviceText) : outer_(activeFailures), advice_(adviceText)
{
    activeFailures = this;
    if (outer_ && outer_->failed_) {
        failed_ = reported_ = true;
        detail_ = outer_->detail_;
    }
}
CatalogueFailures::~CatalogueFailures() { activeFailures = outer_; }
CatalogueFailures* CatalogueFailures::Active() { return activeFailures; }

void CatalogueFailures::Note(const QString& detail)
{
    if (failed_)
        return;
    failed_ = true;
    detail_ = detail.trimmed();
}

QString CatalogueFailures::Message() const
{
    const QString file = gDbConnection && !gDbConnection->Path().isEmpty() ? gDbConnection->Path() : catalogueFilePath();
    QString text = GetLangText(3200) + QStringLiteral("\r\n") + QDir::toNativeSeparators(file) +
                   QStringLiteral("\r\n\r\n") + GetLangText(advice_);
    if (!detail_.isEmpty())
        text += QStringLiteral("\r\n\r\n") + GetLangText(3202) + u' ' + detail_;
    return text;
}

void CatalogueFailures::Report()
{
    if (!failed_ || reported_)
        return;
    reported_ = true;
    if (outer_)
        outer_->Note(detail_);
    else
        MsgBox(Message(), vb::vbCritical, kProductName);
}

bool FileExists(const QString& path) { return FileExistsOnDisk(path); }

namespace {

// Opens the shared connection when it is closed; throws DbError.
void openShared()
{
    if (!gDbConnection)
        gDbConnection = new DbConnection;
    if (!gDbConnection->IsOpen())
        gDbConnection->Open(catalogueFilePath());
}

void reportOpenError(const DbError& e)
{
    const QString text = QString::fromStdString(e.what()) + QStringLiteral("\r\n") + QString::number(e.code());
    if (CatalogueFailures* failures = CatalogueFailures::Active())
        failures->Note(text);
    else
        MsgBox(text, vb::vbCritical, kProductName);
}

} // namespace

bool OpenDatabase()
{
    try {
        openShared();
    } catch (const DbError& e) {
        reportOpenError(e);
        return false;
    }
    return true;
}

bool CloseDatabase()
{
    if (gDbConnection)
        gDbConnection->Close();
    return true;
}

bool ConnectDatabase()
{
    const QString path = catalogueFilePath();
    QString message;
    if (FileExists(path)) {
        for (;;) {
            try {
                openShared();
                gDbConnection->PrepareStoredQueries();
                return true;
            } catch (const DbError& e) {
                if (!isBusy(e.code())) {
                    reportOpenError(e);
                    break;
                }
                // Busy is no fault: the user may try again at once, or start the program later.
                const QString busy = GetLangText(3300) + QStringLiteral("\r\n") + QDir::toNativeSeparators(path) +
                                     QStringLiteral("\r\n\r\n") + GetLangText(3301) + QStringLiteral("\r\n\r\n") +
                                     GetLangText(3202) + u' ' + QString::fromStdString(e.what());
                if (MsgBox(busy, vb::vbRetryCancel | vb::vbExclamation, kProductName) != vb::vbRetry)
                    return false;
            }
        }
        message = GetLangText(1035) + GetLangText(1075) + u'\r' + QStringLiteral("File: ") + path;
    } else {
        message = GetLangText(1036) + GetLangText(1075) + u'\r' + GetLangText(1037) + path;
    }
    MsgBox(message, vb::vbCritical, kProductName);
    return false;
}

RecordsetPtr OpenRecordset(const QString& queryName, const std::vector<ParameterSpec>& params)
{
    CatalogueFailures* failures = CatalogueFailures::Active();
    if (failures && failures->Failed())
        return std::make_shared<Recordset>();
    QString error;
    RecordsetPtr rs;
    if (!gDbConnection || !gDbConnection->IsOpen())
        error = kClosedConnectionText;
    else
        rs = gDbConnection->OpenStoredQuery(queryName, params, error);
    if (rs)
        return rs;
    if (failures)
        failures->Note(error);
    else
        MsgBox(error, vb::vbCritical, kProductName);
    // The callers read on; an empty record set reads as a query without rows.
    return std::make_shared<Recordset>();
}

void ExecuteStoredQuery(const QString& queryName, RecordsetPtr& recordset, const std::vector<ParameterSpec>& params)
{
    // Whatever happens, the caller never holds a missing record set.
    try {
        OpenDatabase();
        recordset = OpenRecordset(queryName, params);
    } catch (...) {
        recordset = std::make_shared<Recordset>();
        throw;
    }
}

RecordsetPtr RunStoredQuery(const QString& queryName, const std::vector<ParameterSpec>& params)
{
    RecordsetPtr rs;
    ExecuteStoredQuery(queryName, rs, params);
    return rs;
}

bool HasRow(const RecordsetPtr& rs)
{
    return rs && !rs->EOF_();
}

QString FirstText(const RecordsetPtr& rs, int column)
{
    if (!HasRow(rs) || column >= rs->FieldCount())
        return QString();
    const QVariant v = rs->Fields(column);
    return v.isNull() ? QString() : v.toString();
}

void ExecuteStoredAction(const QString& queryName, const std::vector<ParameterSpec>& params)
{
    OpenDatabase();
    if (!gDbConnection)
        throw DbError(kClosedConnectionText.toStdString());
    gDbConnection->ExecuteStored(queryName, params);
}

namespace {

// A failure goes to the active CatalogueFailures, if any.
bool runCommand(const QString& sql, const std::vector<QVariant>& values = {})
{
    QString failure = kClosedConnectionText;
    if (gDbConnection && gDbConnection->IsOpen()) {
        try {
            gDbConnection->Execute(sql, values);
            return true;
        } catch (const DbError& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    if (CatalogueFailures* failures = CatalogueFailures::Active())
        failures->Note(failure);
    return false;
}

} // namespace

bool ClearResultTable() { return runCommand(QStringLiteral("DELETE FROM ResultTable")); }

bool InsertResultRow(const std::vector<QVariant>& values)
{
    if (values.empty())
        return false;
    // The command's text for each number of values, written once.
    static std::vector<QString> texts;
    if (texts.size() < values.size())
        texts.resize(values.size());
    QString& sql = texts[values.size() - 1];
    if (sql.isEmpty()) {
        sql = QStringLiteral("INSERT INTO ResultTable VALUES (");
        for (size_t i = 0; i < values.size(); ++i) {
            if (i)
                sql += QStringLiteral(", ");
            sql += u'?' + QString::number(i + 1);
        }
        sql += u')';
    }
    return runCommand(sql, values);
}

bool BeginTransaction() { return runCommand(QStringLiteral("BEGIN")); }
bool CommitTransaction() { return runCommand(QStringLiteral("COMMIT")); }
bool RollbackTransaction() { return runCommand(QStringLiteral("ROLLBACK")); }

// --- compaction --------------------------------------------------------------------------------

void SetCompactionFaultHook(std::function<CompactionFault(CompactionStep)> hook) { faultHook() = std::move(hook); }

namespace {

// Flushes a file (or a folder's entries) to the disk.
bool syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

struct CompactionFailed {
    QString text;
};

// The compaction's target file, held locked while this compaction writes it: another program
// starting at the same moment skips its compaction, and a file left by a compaction that died
// (nobody holds its lock any more) is taken over and written afresh.
class CompactionTarget {
public:
    explicit CompactionTarget(const QString& path) : path_(path)
    {
        const QByteArray name = QFile::encodeName(path);
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0)
            throw CompactionFailed{QStringLiteral("Cannot create ") + path};
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
            throw CompactionFailed{QStringLiteral("Another compaction is writing ") + path};
        // The name must still be this file: a compaction that ended just before the lock was
        // taken has renamed it to the catalogue.
        struct stat held {}, named {};
        if (::fstat(fd_, &held) != 0 || ::stat(name.constData(), &named) != 0 || held.st_dev != named.st_dev ||
            held.st_ino != named.st_ino)
            throw CompactionFailed{QStringLiteral("Another compaction has used ") + path};
        owned_ = true;
        if (::ftruncate(fd_, 0) != 0)
            throw CompactionFailed{QStringLiteral("Cannot empty ") + path};
    }
    ~CompactionTarget()
    {
        if (owned_)
            ::unlink(QFile::encodeName(path_).constData());
        if (fd_ >= 0)
            ::close(fd_);
    }
    CompactionTarget(const CompactionTarget&) = delete;
    CompactionTarget& operator=(const CompactionTarget&) = delete;

    // The file has its final name (or a crash is simulated): it is no longer ours to remove.
    void Release() { owned_ = false; }
    bool Sync() { return ::fsync(fd_) == 0; }
    int Fd() const { return fd_; }

private:
    QString path_;
    int fd_ = -1;
    bool owned_ = false;
};

// Opens the catalogue and checks that it is one, before anything is written. The connection has
// no busy wait: a file another program holds locked is in use and is left alone.
sqlite3* openCatalogueToCompact(const QString& source)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw CompactionFailed{text + QStringLiteral(": ") + source};
    }
    try {
        checkCatalogue(db);
    } catch (const DbError& e) {
        sqlite3_close(db);
        throw CompactionFailed{QString::fromUtf8(e.what()) + QStringLiteral(": ") + source};
    }
    return db;
}

// Runs one statement of the compaction; its first column as a number, or a CompactionFailed.
qint64 compactionStep(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    qint64 value = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
    }
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK)
        throw CompactionFailed{text};
    return value;
}

// A catalogue in write-ahead mode keeps part of itself in files beside it that another program
// may be using: the header says so (format versions 2) without the engine opening those files.
bool isWriteAheadCatalogue(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && (header[18] == 2 || header[19] == 2);
}

// Copies the file's bytes into the (empty) open file.
bool copyInto(const QString& source, int fd)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray block;
    while (!(block = in.read(1 << 20)).isEmpty()) {
        const char* at = block.constData();
        qint64 left = block.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            at += n;
            left -= n;
        }
    }
    return in.error() == QFileDevice::NoError;
}

struct CloseDb {
    sqlite3* db;
    ~CloseDb() { sqlite3_close(db); }
};

} // namespace

bool CompactCatalogueDatabase(QString& errorText)
{
    const QString path = catalogueFilePath();
    const QString tmp = path + QStringLiteral(".tmp");
    const QString bak = path + QStringLiteral(".bak");
    try {
        DoEvents();

        // The catalogue is compacted in place, under the engine's own locks, so every other
        // connection to it reads on from the same file. What belongs to someone else's
        // arrangement stays as it is: a link to a catalogue elsewhere, a catalogue in write-ahead
        // mode, a catalogue the user made read-only.
        if (QFileInfo(path).isSymLink())
            throw CompactionFailed{QStringLiteral("The catalogue is a link: ") + path};
        if (isWriteAheadCatalogue(path))
            throw CompactionFailed{QStringLiteral("The catalogue is in write-ahead mode: ") + path};
        const CloseDb source{openCatalogueToCompact(path)};
        if (!QFileInfo(path).isWritable())
            throw CompactionFailed{QStringLiteral("The catalogue is read-only: ") + path};
        if (compactionStep(source.db, "PRAGMA freelist_count") == 0)
            throw CompactionFailed{QStringLiteral("The catalogue has nothing to reclaim: ") + path};

        // The backup is the file as it is under a read lock (no other program's commit can be half
        // in it), written under a name of ours and then given the backup's name. It is a
        // courtesy: a backup that fails leaves the old one and the compaction goes on.
        CompactionTarget target(tmp);
        compactionStep(source.db, "BEGIN");
        compactionStep(source.db, "SELECT count(*) FROM sqlite_master");
        bool copied = false;
        switch (faultAt(CompactionStep::Backup)) {
        case CompactionFault::Crash: target.Release(); return false;
        case CompactionFault::Fail: break;
        case CompactionFault::None: copied = copyInto(path, target.Fd()); break;
        }
        compactionStep(source.db, "COMMIT");
        switch (faultAt(CompactionStep::Sync)) {
        case CompactionFault::Crash: target.Release(); return false;
        case CompactionFault::Fail: copied = false; break;
        case CompactionFault::None: copied = copied && target.Sync(); break;
        }
        if (copied) {
            std::error_code ec;
            switch (faultAt(CompactionStep::Replace)) {
            case CompactionFault::Crash: target.Release(); return false;
            case CompactionFault::Fail: ec = std::make_error_code(std::errc::io_error); break;
            case CompactionFault::None:
                QFile::setPermissions(tmp, QFile::permissions(path));
                std::filesystem::rename(QFile::encodeName(tmp).toStdString(), QFile::encodeName(bak).toStdString(),
                                        ec);
                break;
            }
            if (!ec) {
                target.Release();
                syncPath(QFileInfo(path).absolutePath(), true);
            }
        }

        // The engine's journal makes the compaction whole or nothing. Without a busy wait it
        // fails at once while any other connection reads or writes the file: the file is in use.
        switch (faultAt(CompactionStep::Vacuum)) {
        case CompactionFault::Crash: return false;
        case CompactionFault::Fail: throw CompactionFailed{QStringLiteral("Compaction failed")};
        case CompactionFault::None: break;
        }
        compactionStep(source.db, "VACUUM");
        return true;
    } catch (const CompactionFailed& f) {
        SetScreenMousePointer(MousePointer::Default);
        errorText = f.text + QStringLiteral("\r\n");
        return false;
    }
}
