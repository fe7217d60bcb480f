// Stored queries by name with typed parameters, action queries and the scratch-table commands.
#include "CatalogueFixture.h"
#include "support/EnvScope.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Runs queries that the database stores by name and checks the rows, messages and exceptions that
// come back. After Connect() has opened gDbConnection, most tests go through this helper, which
// hands ExecuteStoredQuery an empty pointer and returns the recordset it was given. Two kinds of
// failure are kept apart: an unknown name, a wrong parameter count or an unconvertible value
// throws DbError, while SQL that fails in SQLite leaves a message in recorder and gives a
// recordset without rows. ExecuteStoredAction and the text commands on gDbConnection throw in both
// cases. The tests also cover the statements cached on the connection and the transactions around
// ResultTable.
RecordsetPtr Query(const QString& name, const std::vector<ParameterSpec>& params = {})
{
    RecordsetPtr rs;
    ExecuteStoredQuery(name, rs, params);
    return rs;
}

} // namespace

// Takes three result shapes in turn: one row, several rows with a Null among them, and no row. The
// last check on recorder shows that an empty result does not count as a failure.
TEST_F(CatalogueTest, StoredQueryReturnsRowsAndColumns)
{
    Connect();
    RecordsetPtr rs = Query(QStringLiteral("GetStandardName"), {{"stdID", ado::adNumeric, 2}});
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("Unified"));
    // The stored SQL selects Name, so the lower-case key also shows that field names match without
    // regard to case.
    EXPECT_EQ(rs->Fields(QStringLiteral("name")).toString(), QStringLiteral("Unified"));

    // No parameters; column types and Null come through.
    rs = Query(QStringLiteral("GetStandardsList"));
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->FieldNames(), (QStringList{"Code", "Id", "Name"}));
    // SQLite integers have 64 bits, so the Id column has to arrive as LongLong and not as int.
    EXPECT_EQ(rs->Fields(1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs->FieldDeclaredType(1), QStringLiteral("INTEGER"));
    // The last row is the one whose Name is Null, so the cursor has to be moved there before the
    // check.
    rs->MoveLast();
    EXPECT_TRUE(rs->Fields(QStringLiteral("Name")).isNull());

    // No row: EOF at once.
    rs = Query(QStringLiteral("GetStandardName"), {{"stdID", ado::adNumeric, 99}});
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(recorder.messages().empty());
}

// The Ids run 1, 2, 1, 3, so going back to 1 after 2 would expose a value left bound from the call
// before. Id 2 asks with a lower-case name and must still find the same query.
TEST_F(CatalogueTest, QueryNamesMatchWithoutRegardToCaseAndCachedStatementsRebind)
{
    Connect();
    for (int id : {1, 2, 1, 3}) {
        RecordsetPtr rs = Query(id == 2 ? QStringLiteral("getstandardname") : QStringLiteral("GetStandardName"),
                              {{"stdID", ado::adNumeric, id}});
        ASSERT_EQ(rs->RecordCount(), 1) << id;
        // Standard 3 has a row whose Name is Null. With the row count of 1 checked above, the
        // empty QVariant means a Null column and not a missing row.
        EXPECT_EQ(rs->Fields(0), (id == 1 ? QVariant(QStringLiteral("ISO metric"))
                                  : id == 2 ? QVariant(QStringLiteral("Unified")) : QVariant()));
    }
}

// Runs three reading queries and one action, then repeats the first query and adds up SQLite's own
// count of recompilations.
TEST_F(CatalogueTest, QueriesPreparedLaterLeaveTheEarlierStatementsPrepared)
{
    // Watching a statement's writes must not make the connection's other statements compile anew.
    Connect();
    const std::vector<ParameterSpec> iso{{"stdID", ado::adNumeric, 1}};
    ASSERT_EQ(Query(QStringLiteral("GetStandardName"), iso)->RecordCount(), 1);
    ASSERT_EQ(Query(QStringLiteral("GetStandardsList"))->RecordCount(), 3);
    ExecuteStoredAction(QStringLiteral("qryClearFlags"));
    ASSERT_EQ(Query(QStringLiteral("GetPitches"), {{"std", ado::adBSTR, QStringLiteral("UN")}})->RecordCount(), 3);
    // The repeat matters: SQLite recompiles an expired statement when it is next stepped, so a
    // statement that is not run again could be expired and still count 0.
    ASSERT_EQ(Query(QStringLiteral("GetStandardName"), iso)->Fields(0), QVariant(QStringLiteral("ISO metric")));
    int statements = 0, reprepared = 0;
    // Passing nullptr yields the connection's first statement and passing a statement yields the
    // one after it, until nullptr ends the walk. The statements belong to the connection and must
    // not be finalized here.
    for (sqlite3_stmt* s = sqlite3_next_stmt(gDbConnection->handle(), nullptr); s;
         s = sqlite3_next_stmt(gDbConnection->handle(), s)) {
        ++statements;
        // The last argument 0 reads the counter without resetting it.
        reprepared += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    }
    // Four different queries have run, so at least four statements must still exist. Without this
    // bound the sum below would also be 0 if nothing had been cached at all.
    EXPECT_GE(statements, 4);
    EXPECT_EQ(reprepared, 0);
}

// The program connects while its splash shows; its first search must not compile queries.
TEST_F(CatalogueTest, ConnectingPreparesTheStoredQueriesAndBrokenOnesStillFailWhenRun)
{
    Connect();
    // Lists the SQL text of each statement the connection holds at the moment of the call.
    // sqlite3_sql gives the text as it was prepared, with ?1 in place of bound values, so the
    // lists can be compared as plain strings.
    auto prepared = [] {
        QStringList texts;
        for (sqlite3_stmt* s = sqlite3_next_stmt(gDbConnection->handle(), nullptr); s;
             s = sqlite3_next_stmt(gDbConnection->handle(), s))
            texts << QString::fromUtf8(sqlite3_sql(s));
        return texts;
    };
    // Taken before any query runs, so whatever is in this list was prepared by Connect() itself.
    const QStringList atConnect = prepared();
    EXPECT_TRUE(atConnect.contains(QStringLiteral("SELECT Name FROM Standards WHERE Id = ?1")));
    EXPECT_TRUE(atConnect.contains(QStringLiteral("UPDATE Standards SET Flag = 0")));
    // A lower-case name must lead to the statement already prepared and not to a second one.
    EXPECT_EQ(Query(QStringLiteral("getstandardname"), {{"stdID", ado::adNumeric, 2}})->Fields(0),
              QVariant(QStringLiteral("Unified")));
    EXPECT_EQ(Query(QStringLiteral("GetPitches"), {{"std", ado::adBSTR, QStringLiteral("UN")}})->RecordCount(), 3);
    ExecuteStoredAction(QStringLiteral("qryClearFlags"));
    // No query was looked up by its name and compiled again.
    for (const QString& sql : prepared())
        EXPECT_TRUE(atConnect.contains(sql) || !sql.contains(QStringLiteral("StoredQueries"))) << sql.toStdString();
    // GetPitches has run by now, so a count of 1 means the run used the statement from Connect().
    // A second copy would make it 2.
    EXPECT_EQ(prepared().filter(QStringLiteral("FROM Pitches")).size(), 1);
    // BrokenQuery is already stored while connecting, so this also shows that a query which cannot
    // be prepared is passed over silently at that point.
    EXPECT_TRUE(recorder.messages().empty());

    // Its SQL names a table that does not exist. The error comes up when the query is run, as one
    // message and a recordset without rows.
    RecordsetPtr rs = Query(QStringLiteral("BrokenQuery"));
    EXPECT_TRUE(rs->EOF_());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].prompt.contains(QStringLiteral("NoSuchTable")));
}

// Sends each value through Echo, which gives back what SQLite received as Value and its storage
// class as Kind.
TEST_F(CatalogueTest, ParameterValuesAreConvertedToTheirTypes)
{
    Connect();
    // One conversion: the declared parameter type, the value handed in, and the storage class and
    // value that must reach SQLite.
    struct Case {
        int type;
        QVariant value;
        const char* kind;
        QVariant expected;
    };
    // The declared type decides the result, not the type of the QVariant. True becomes -1 as
    // adInteger but 1 as adBoolean, and -1 as adBoolean becomes 1. adNumeric keeps whole numbers
    // as integers, so 12.0 gives 12, and passes 2.5 on as a real. A Null stays Null whatever the
    // type.
    const Case cases[] = {
        {ado::adInteger, 7, "integer", qint64(7)},
        {ado::adInteger, 2.5, "integer", qint64(2)}, // halves go to the even neighbour
        {ado::adInteger, 3.5, "integer", qint64(4)},
        {ado::adInteger, -2.5, "integer", qint64(-2)},
        {ado::adInteger, 2.7, "integer", qint64(3)},
        {ado::adInteger, QStringLiteral(" 12 "), "integer", qint64(12)},
        {ado::adInteger, true, "integer", qint64(-1)},
        {ado::adInteger, -1, "integer", qint64(-1)},
        {ado::adDouble, 2, "real", 2.0},
        {ado::adDouble, 1.25, "real", 1.25},
        {ado::adDouble, QStringLiteral("1.5"), "real", 1.5},
        {ado::adBSTR, QStringLiteral("x'y\"; DROP TABLE Standards; --"), "text", QStringLiteral("x'y\"; DROP TABLE Standards; --")},
        {ado::adBSTR, 1.5, "text", QStringLiteral("1.5")},
        {ado::adBSTR, QStringLiteral(""), "text", QStringLiteral("")},
        {ado::adBoolean, true, "integer", qint64(1)},
        {ado::adBoolean, false, "integer", qint64(0)},
        {ado::adBoolean, QStringLiteral("True"), "integer", qint64(1)},
        {ado::adBoolean, -1, "integer", qint64(1)},
        {ado::adBoolean, 0, "integer", qint64(0)},
        {ado::adNumeric, 12, "integer", qint64(12)},
        {ado::adNumeric, 12.0, "integer", qint64(12)},
        {ado::adNumeric, 2.5, "real", 2.5},
        {ado::adNumeric, QStringLiteral("3"), "integer", qint64(3)},
        {ado::adDouble, QVariant(), "null", QVariant()},
        {ado::adBSTR, QVariant(), "null", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value.toString().toStdString());
        RecordsetPtr rs = Query(QStringLiteral("Echo"), {{"p", c.type, c.value}});
        ASSERT_EQ(rs->RecordCount(), 1);
        // QVariant may call an integer and a double of the same value equal, so the kind is what
        // tells 12 stored as an integer from 12.0 stored as a real.
        EXPECT_EQ(rs->Fields(QStringLiteral("Kind")).toString(), QString::fromLatin1(c.kind));
        EXPECT_EQ(rs->Fields(QStringLiteral("Value")), c.expected);
    }
    EXPECT_TRUE(recorder.messages().empty());
    // The catalogue was not touched by the text that looks like SQL.
    EXPECT_EQ(Query(QStringLiteral("GetStandardsList"))->RecordCount(), 3);
}

// A value that does not fit its type throws DbError before any row is produced, and the caller's
// exception is the sole report.
TEST_F(CatalogueTest, RefusedParameterValuesReachTheCaller)
{
    Connect();
    // The first value is 1099511627776, too large for a 32-bit integer. The last entry has a
    // harmless value, so there it is the type code 99 that is refused.
    const ParameterSpec refused[] = {
        {"p", ado::adInteger, qint64(1) << 40},
        {"p", ado::adInteger, QStringLiteral("abc")},
        {"p", ado::adDouble, QStringLiteral("")},
        {"p", ado::adDouble, QStringLiteral("1,5")}, // "," is no decimal separator in this locale
        {"p", ado::adBoolean, QStringLiteral("maybe")},
        {"p", 99, 1},
    };
    // Pins the locale for the loop. Under a locale with a decimal comma "1,5" would be accepted as
    // 1.5 and its case would fail.
    EnvScope numeric("LC_ALL", "C");
    for (const ParameterSpec& p : refused) {
        SCOPED_TRACE(p.Value.toString().toStdString());
        RecordsetPtr rs;
        EXPECT_THROW(ExecuteStoredQuery(QStringLiteral("Echo"), rs, {p}), DbError);
    }
    // The cached statement is clean afterwards.
    EXPECT_EQ(Query(QStringLiteral("Echo"), {{"p", ado::adInteger, 5}})->Fields(0), QVariant(qint64(5)));
    EXPECT_TRUE(recorder.messages().empty());
}

// Connect() runs before any locale is set and one connection serves all the blocks, so the locale
// has to be looked up when a value is converted, not when the database is opened.
TEST_F(CatalogueTest, DoubleGivenAsTextIsReadInTheUserLocale)
{
    Connect();
    {
        EnvScope numeric("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(Query(QStringLiteral("Echo"), {{"pitchVal", ado::adDouble, QStringLiteral("1,5")}})->Fields(0), QVariant(1.5));
        EXPECT_EQ(Query(QStringLiteral("Echo"), {{"pitchVal", ado::adDouble, QStringLiteral("0,75")}})->Fields(0), QVariant(0.75));
        // Text for an integer takes the same route: "2,5" is read as 2.5 and then rounded to the
        // even neighbour, 2.
        EXPECT_EQ(Query(QStringLiteral("Echo"), {{"id", ado::adInteger, QStringLiteral("2,5")}})->Fields(0), QVariant(qint64(2)));
    }
    {
        EnvScope all("LC_ALL", "");
        // Under POSIX rules LC_ALL outranks LC_NUMERIC, so LC_ALL has to be out of the way before
        // this setting can decide.
        EnvScope numeric("LC_NUMERIC", "fr_FR.UTF-8");
        EXPECT_EQ(Query(QStringLiteral("Echo"), {{"pitchVal", ado::adDouble, QStringLiteral("1,5")}})->Fields(0), QVariant(1.5));
    }
    {
        EnvScope numeric("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(Query(QStringLiteral("Echo"), {{"pitchVal", ado::adDouble, QStringLiteral("1.5")}})->Fields(0), QVariant(1.5));
    }
}

// Both parameters carry one name, so binding by name would give both placeholders the same value.
// The second call swaps the types to show that neither position is tied to a type.
TEST_F(CatalogueTest, ParametersBindInArrayOrderEvenWithTheSameName)
{
    Connect();
    RecordsetPtr rs = Query(QStringLiteral("EchoTwo"), {{"pitchValue", ado::adDouble, 1.5},
                                                       {"pitchValue", ado::adBSTR, QStringLiteral("ISO")}});
    EXPECT_EQ(rs->Fields(0), QVariant(1.5));
    EXPECT_EQ(rs->Fields(1), QVariant(QStringLiteral("ISO")));
    rs = Query(QStringLiteral("EchoTwo"), {{"stylepar", ado::adBSTR, QStringLiteral("B")},
                                         {"stylepar", ado::adDouble, 2}});
    EXPECT_EQ(rs->Fields(0), QVariant(QStringLiteral("B")));
    EXPECT_EQ(rs->Fields(1), QVariant(2.0));
}

TEST_F(CatalogueTest, UnknownQueryOrWrongParameterCountReachesTheCaller)
{
    Connect();
    RecordsetPtr rs;
    EXPECT_THROW(ExecuteStoredQuery(QStringLiteral("NoSuchQuery"), rs), DbError);
    // The stored text has one placeholder, ?1, and no value is given. The next call is the
    // opposite case, one value for a query without placeholders.
    EXPECT_THROW(ExecuteStoredQuery(QStringLiteral("GetStandardName"), rs), DbError);
    EXPECT_THROW(ExecuteStoredQuery(QStringLiteral("GetStandardsList"), rs, {{"x", ado::adInteger, 1}}), DbError);
    EXPECT_THROW(gDbConnection->StoredQuerySql(QStringLiteral("NoSuchQuery")), DbError);
    EXPECT_EQ(gDbConnection->StoredQuerySql(QStringLiteral("GetStandardName")),
              QStringLiteral("SELECT Name FROM Standards WHERE Id = ?1"));
    EXPECT_TRUE(recorder.messages().empty());
}

// Covers two moments of failure: BrokenQuery cannot be prepared because its table is missing, and
// FailsWhileReading breaks off while its rows are fetched. Both must look the same to the caller.
TEST_F(CatalogueTest, QueryThatFailsShowsItsMessageAndGivesAnEmptyRecordset)
{
    Connect();
    for (const char* name : {"BrokenQuery", "FailsWhileReading"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass so that the count of one message holds for each query by itself.
        recorder.clear();
        RecordsetPtr rs = Query(QString::fromLatin1(name));
        ASSERT_TRUE(rs);
        EXPECT_TRUE(rs->EOF_());
        EXPECT_EQ(rs->RecordCount(), 0);
        // Not even the column names are kept, so callers must test EOF_() before they read a
        // field.
        EXPECT_EQ(rs->FieldCount(), 0);
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages()[0].buttons, vb::vbCritical);
        EXPECT_EQ(recorder.messages()[0].title, kProductName);
        EXPECT_FALSE(recorder.messages()[0].prompt.isEmpty());
    }
    // The recorder was cleared at the start of the last pass, so this message belongs to
    // FailsWhileReading.
    EXPECT_TRUE(recorder.messages()[0].prompt.contains(QStringLiteral("integer overflow")));
    // The connection still serves other queries.
    EXPECT_EQ(Query(QStringLiteral("GetStandardsList"))->RecordCount(), 3);
}

// ExecuteStoredQuery opens a closed connection again by itself. The second half removes the file
// to see what happens when that fails.
TEST_F(CatalogueTest, ClosedConnectionIsReopenedBeforeAQuery)
{
    Connect();
    CloseDatabase();
    EXPECT_EQ(Query(QStringLiteral("GetStandardsList"))->RecordCount(), 3);
    EXPECT_TRUE(gDbConnection->IsOpen());

    // When it cannot be reopened: the open message, then the query's, and no rows.
    CloseDatabase();
    ASSERT_TRUE(QFile::remove(mdb));
    RecordsetPtr rs = Query(QStringLiteral("GetStandardsList"));
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->EOF_());
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_TRUE(recorder.messages()[0].prompt.endsWith(QStringLiteral("\r\n14")));
    // SQLite can create a missing database when it opens one. The failed attempt must not leave an
    // empty file where the catalogue was.
    EXPECT_FALSE(QFileInfo::exists(mdb));
}

// Unlike ExecuteStoredQuery, OpenRecordset leaves a closed connection closed and reports the
// failed query.
TEST_F(CatalogueTest, OpenRecordsetRunsOnTheOpenConnectionWithoutReopening)
{
    Connect();
    // Other tests call this parameter std. Values bind by position, so the name makes no
    // difference.
    RecordsetPtr rs = OpenRecordset(QStringLiteral("GetPitches"), {{"insertOC", ado::adBSTR, QStringLiteral("UN")}});
    EXPECT_EQ(rs->RecordCount(), 3);
    CloseDatabase();
    rs = OpenRecordset(QStringLiteral("GetPitches"), {{"insertOC", ado::adBSTR, QStringLiteral("UN")}});
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->EOF_());
    // One message and not two, because no attempt to open the database comes before the query's
    // own error.
    EXPECT_EQ(recorder.messages().size(), 1u);
    EXPECT_FALSE(gDbConnection->IsOpen());
}

TEST_F(CatalogueTest, ActionQueriesAndTextCommandsRunOnTheSharedConnection)
{
    Connect();
    ExecuteStoredAction(QStringLiteral("qryClearFlags"));
    EXPECT_EQ(gDbConnection->Query(QStringLiteral("SELECT sum(Flag) FROM Standards"))->Fields(0), QVariant(qint64(0)));
    EXPECT_THROW(ExecuteStoredAction(QStringLiteral("NoSuchAction")), DbError);
    // The same query run through ExecuteStoredQuery would show a message and return. As an action
    // it throws.
    EXPECT_THROW(ExecuteStoredAction(QStringLiteral("BrokenQuery")), DbError);

    // Execute returns the number of rows changed. ?1 takes 5 and ?2 takes UN, which matches one
    // row.
    EXPECT_EQ(gDbConnection->Execute(QStringLiteral("UPDATE Standards SET Flag = ?1 WHERE Code = ?2"),
                                     {5, QStringLiteral("UN")}), 1);
    // All flags added up to 0 before the update, so UN must be the one row with Flag 5.
    RecordsetPtr rs = gDbConnection->Query(QStringLiteral("SELECT Code FROM Standards WHERE Flag = ?1"), {5});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("UN"));
    EXPECT_THROW(gDbConnection->Execute(QStringLiteral("UPDATE NoSuchTable SET x = 1")), DbError);
    EXPECT_THROW(gDbConnection->Execute(QStringLiteral("UPDATE Standards SET Flag = ?1"), {}), DbError);
    CloseDatabase();
    // The gDbConnection object outlives CloseDatabase(), and a text command on it throws instead
    // of opening the database again.
    EXPECT_THROW(gDbConnection->Query(QStringLiteral("SELECT 1")), DbError);
}

TEST_F(CatalogueTest, ResultTableRowsAreBoundNotWrittenIntoTheSql)
{
    EXPECT_FALSE(ClearResultTable()); // no connection yet
    Connect();
    ASSERT_TRUE(BeginTransaction());
    ASSERT_TRUE(ClearResultTable());
    // If this text were pasted into the INSERT, its quote would end the value and the rest would
    // run as SQL. Bound as a parameter it is stored character by character.
    const QString holder = QStringLiteral("H'1'); DROP TABLE Standards; --");
    EXPECT_TRUE(InsertResultRow({holder, 0.5, QStringLiteral("I1"), 1, false}));
    EXPECT_TRUE(InsertResultRow({QStringLiteral("H2"), 1e-5, QStringLiteral(""), 0, false}));
    EXPECT_FALSE(InsertResultRow({QStringLiteral("too few")})); // refused; the search goes on
    EXPECT_FALSE(InsertResultRow({}));
    // Follows two refused rows on purpose: a refusal must neither end the transaction nor block
    // later rows.
    EXPECT_TRUE(InsertResultRow({QStringLiteral("H3"), 25, QStringLiteral("I3"), 1, false}));
    ASSERT_TRUE(CommitTransaction());

    // The committed rows, exactly as written.
    RecordsetPtr rs = gDbConnection->Query(QStringLiteral("SELECT * FROM ResultTable ORDER BY rowid"));
    // Five inserts were tried and two refused, which leaves three.
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Fields(QStringLiteral("Holder")).toString(), holder);
    EXPECT_EQ(rs->Fields(QStringLiteral("Shank")), QVariant(0.5));
    EXPECT_EQ(rs->Fields(QStringLiteral("Reserved1")), QVariant(qint64(0)));
    rs->MoveNext();
    // Such a small number must come back exactly, with no loss from being written out as decimal
    // text.
    EXPECT_EQ(rs->Fields(QStringLiteral("Shank")), QVariant(1e-5));
    EXPECT_EQ(rs->Fields(QStringLiteral("Insert_")).toString(), QString());
    EXPECT_EQ(gDbConnection->Query(QStringLiteral("SELECT count(*) FROM Standards"))->Fields(0), QVariant(qint64(3)));

    // A rolled-back search leaves the previous result.
    ASSERT_TRUE(BeginTransaction());
    // The clearing succeeds inside the transaction, so the three rows counted below can only be
    // there because the rollback undid it.
    EXPECT_TRUE(ClearResultTable());
    EXPECT_TRUE(RollbackTransaction());
    EXPECT_EQ(gDbConnection->Query(QStringLiteral("SELECT count(*) FROM ResultTable"))->Fields(0), QVariant(qint64(3)));
    EXPECT_FALSE(CommitTransaction()); // none open
}
