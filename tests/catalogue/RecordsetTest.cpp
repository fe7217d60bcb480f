// The client-side record set: cursor, fields, filter, sort and clone.
#include "catalogue/Recordset.h"
#include "catalogue/modDatabase.h"

#include <gtest/gtest.h>
#include <bit>

namespace {

// Rows shaped like the tool results: texts, numbers stored as text, integers, reals, Null.
RecordsetPtr Tools()
{
    // A default-constructed QVariant reports isNull(), so it stands for Null in the rows below.
    const QVariant null;
    // The order fixes the positions that other tests use, such as 6 for Inserts.RL and 7 for Anvil
    // RH. These two names hold a dot and a space, which the filter and sort parsers have to cope
    // with.
    QStringList names{"Holder", "Pitch", "QPX", "Coolant", "Standard", "HolderType", "Inserts.RL", "Anvil RH"};
    // The expected lists in the tests below depend on these cells. AB1 and D5 share Pitch 1.5 to
    // show how ties sort, "ISO" and "iso" differ only in case, as do "A1" and "a1", and the Null
    // cells sit in different columns so that each kind of comparison meets one.
    std::vector<std::vector<QVariant>> rows = {
        {QStringLiteral("AB1"), 1.5, QStringLiteral("0"), qint64(1), QStringLiteral("ISO"), QStringLiteral("X"), 0.5, QStringLiteral("A1")},
        {QStringLiteral("AB2"), 10.0, QStringLiteral("11"), qint64(0), QStringLiteral("ISO"), QStringLiteral("Y"), 0.75, null},
        {QStringLiteral("C3"), 9.0, QStringLiteral("4"), qint64(1), QStringLiteral("60"), QStringLiteral("X"), 0.5, QStringLiteral("A2")},
        {QStringLiteral("h'1"), 2.0, null, qint64(0), QStringLiteral("W"), QStringLiteral("Trivane+ Q"), null, QStringLiteral("a1")},
        {QStringLiteral("D5"), 1.5, QStringLiteral("3"), qint64(1), QStringLiteral("iso"), QStringLiteral("X"), 1.0, QStringLiteral("A1")},
    };
    // Each call builds a new record set, so a filter, sort or cursor move in one case cannot leak
    // into the next.
    return std::make_shared<Recordset>(names, rows);
}

// Lists the visible rows in view order by walking the cursor from the first row. It leaves the
// record set at its end, so check the position or current fields before calling it.
QStringList Holders(Recordset& rs)
{
    QStringList out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        out << rs.Fields(QStringLiteral("Holder")).toString();
    return out;
}

} // namespace

TEST(Recordset, EmptyRecordsetIsAtEofAndBof)
{
    // Covers both ways of having no rows: no fields at all, and one field without rows.
    for (const Recordset& rs : {Recordset(), Recordset({"A"}, {})}) {
        EXPECT_TRUE(rs.EOF_());
        EXPECT_TRUE(rs.BOF());
        EXPECT_EQ(rs.RecordCount(), 0);
        EXPECT_EQ(rs.AbsolutePosition(), -1);
        EXPECT_THROW(rs.Fields(0), DbError);
    }
    // The moves change the cursor, so they need a record set that is not const, unlike those in
    // the loop. On an empty set they must neither throw nor leave the end.
    Recordset none;
    none.MoveNext();
    none.MoveFirst();
    EXPECT_TRUE(none.EOF_());
    EXPECT_EQ(none.FieldCount(), 0);
    EXPECT_TRUE(none.FieldNames().isEmpty());
    EXPECT_EQ(none.Clone()->RecordCount(), 0);
}

TEST(Recordset, CursorWalksTheRowsAndStopsAtTheEnds)
{
    RecordsetPtr rs = Tools();
    EXPECT_FALSE(rs->EOF_());
    EXPECT_FALSE(rs->BOF());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    // Reading the holders runs the cursor off the last row, which is the state the next two checks
    // rely on.
    EXPECT_EQ(Holders(*rs), (QStringList{"AB1", "AB2", "C3", "h'1", "D5"}));
    EXPECT_TRUE(rs->EOF_());
    EXPECT_THROW(rs->Fields(0), DbError);
    rs->MoveNext(); // past the end stays at the end
    EXPECT_TRUE(rs->EOF_());
    // A move from the end must land on a row again. Positions count from zero, so the last of five
    // rows is 4.
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("D5"));
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    rs->MoveFirst();
    // One step back from the first row gives BOF without EOF. Only an empty set reports both, and
    // with no current row a field read throws.
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    EXPECT_FALSE(rs->EOF_());
    EXPECT_THROW(rs->Fields(0), DbError);
}

TEST(Recordset, FieldsByPositionAndByNameWithoutRegardToCase)
{
    RecordsetPtr rs = Tools();
    EXPECT_EQ(rs->FieldCount(), 8);
    EXPECT_EQ(rs->FieldName(6), QStringLiteral("Inserts.RL"));
    EXPECT_EQ(rs->FieldIndex(QStringLiteral("inserts.rl")), 6);
    EXPECT_EQ(rs->FieldIndex(QStringLiteral("ANVIL RH")), 7);
    EXPECT_EQ(rs->FieldIndex(QStringLiteral("RL")), -1); // the full name only
    EXPECT_EQ(rs->FieldIndex(QStringLiteral("Anvil")), -1);
    EXPECT_EQ(rs->Fields(QStringLiteral("holder")), QVariant(QStringLiteral("AB1")));
    // Values keep the type they were given: the qint64 cell comes back as LongLong and is not
    // turned into text or a real.
    EXPECT_EQ(rs->Fields(QStringLiteral("Coolant")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs->Fields(QStringLiteral("Pitch")).typeId(), QMetaType::Double);
    EXPECT_THROW(rs->Fields(QStringLiteral("Nope")), DbError);
    // With eight fields the valid positions are 0 to 7, so 8 is the first one refused.
    EXPECT_THROW(rs->Fields(8), DbError);
    EXPECT_THROW(rs->FieldName(-1), DbError);
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields(QStringLiteral("Anvil RH")).isNull());
}

TEST(Recordset, FilterGrammar)
{
    struct Case {
        const char* filter;
        QStringList holders;
    };
    // Numeric comparison shows in "QPX > 3": as text "11" sorts before "3" and AB2 would drop out,
    // but as the number 11 it stays. Precedence shows in "QPX='0' OR QPX='4' AND Coolant=0": the
    // AND ties QPX 4 to Coolant 0, C3 has Coolant 1, so only AB1 is left. In LIKE both * and % are
    // wildcards, and a pattern without one must match the whole text, so 'AB' finds nothing.
    const Case cases[] = {
        {"", {"AB1", "AB2", "C3", "h'1", "D5"}},
        {"QPX <> 11", {"AB1", "C3", "h'1", "D5"}},            // a Null QPX passes <>
        {"QPX = 11", {"AB2"}},                                  // text "11" compared as a number
        {"QPX='4'", {"C3"}},
        {"QPX = 4.0", {"C3"}},
        {"Coolant='1'", {"AB1", "C3", "D5"}},                   // an integer column against quoted text
        {"Coolant = 0", {"AB2", "h'1"}},
        {"Standard = 'ISO'", {"AB1", "AB2", "D5"}},             // texts compare without regard to case
        {"Standard = '60' and HolderType='X' and Coolant='1' and QPX='4'", {"C3"}},
        {"standard = 'ISO' AND qpx='0'", {"AB1"}},
        {"QPX='3' OR QPX='10'", {"D5"}},
        {"(HolderType='X' AND QPX='0') OR (HolderType='X' AND QPX='11')", {"AB1"}},
        {"(Standard = 'ISO' AND QPX='0') OR (Standard = 'ISO' AND QPX='11')", {"AB1", "AB2"}},
        {"QPX='0' OR QPX='4' AND Coolant=0", {"AB1"}},          // AND binds first
        {"(QPX='0' OR QPX='4') AND Coolant=1", {"AB1", "C3"}},
        {"Pitch >= 2", {"AB2", "C3", "h'1"}},
        {"Pitch > 2", {"AB2", "C3"}},
        {"Pitch < 2", {"AB1", "D5"}},
        {"Pitch <= 1.5", {"AB1", "D5"}},
        {"Pitch = 1.5", {"AB1", "D5"}},
        {"Pitch <> 1.5", {"AB2", "C3", "h'1"}},
        {"Pitch > -1", {"AB1", "AB2", "C3", "h'1", "D5"}},
        {"Holder = 'H''1'", {"h'1"}},                           // doubled quote, any case
        {"HolderType = 'Trivane+ Q'", {"h'1"}},
        {"Holder LIKE 'AB*'", {"AB1", "AB2"}},
        {"Holder LIKE '%3'", {"C3"}},
        {"Holder like '*b*'", {"AB1", "AB2"}},
        {"Holder LIKE 'AB'", {}},
        {"[Anvil RH] = 'a1'", {"AB1", "h'1", "D5"}},
        {"[Anvil RH] <> 'A1'", {"AB2", "C3"}},                   // Null differs from every value
        {"[Anvil RH] LIKE '*'", {"AB1", "C3", "h'1", "D5"}},    // Null never matches LIKE
        {"Inserts.RL = 0.5", {"AB1", "C3"}},
        {"Inserts.RL >= 0", {"AB1", "AB2", "C3", "D5"}},        // Null never matches a comparison
        {"QPX > 3", {"AB2", "C3"}},
        {"HolderType < 'Y'", {"AB1", "C3", "h'1", "D5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        RecordsetPtr rs = Tools();
        // Moves away from the first row beforehand. A new record set already stands there, so
        // otherwise the position check below could not tell whether SetFilter moves the cursor.
        rs->MoveLast();
        ASSERT_NO_THROW(rs->SetFilter(QString::fromUtf8(c.filter)));
        EXPECT_EQ(rs->Filter(), QString::fromUtf8(c.filter));
        // The count covers visible rows only. This and the EOF check come before Holders, which
        // moves the cursor to the end.
        EXPECT_EQ(rs->RecordCount(), c.holders.size());
        EXPECT_EQ(rs->EOF_(), c.holders.isEmpty()); // back at the first visible row
        EXPECT_EQ(Holders(*rs), c.holders);
    }
}

TEST(Recordset, FilterThatDoesNotParseIsRefusedAndTheOldOneStays)
{
    // Covers an unknown field, a missing value, operator or operand, unclosed quotes, parentheses
    // and brackets, unknown operators, text after a complete filter and a malformed number.
    const char* bad[] = {
        "Nope = 1", "QPX =", "QPX = 'abc", "(QPX = '1'", "QPX ~ 1", "QPX = '1' junk", "QPX '1'",
        "= 1", "QPX = '1' AND", "[Anvil RH = 'x'", "QPX ! 1", "QPX = 1.2.3",
    };
    RecordsetPtr rs = Tools();
    // Leaves AB1, C3 and D5 visible. The count of 3 in the loop therefore shows that the old
    // filter still applies, not just that its text was kept.
    rs->SetFilter(QStringLiteral("Coolant = 1"));
    for (const char* f : bad) {
        SCOPED_TRACE(f);
        EXPECT_THROW(rs->SetFilter(QString::fromUtf8(f)), DbError);
        EXPECT_EQ(rs->Filter(), QStringLiteral("Coolant = 1"));
        EXPECT_EQ(rs->RecordCount(), 3);
    }
    // A null string removes the filter, so all five rows are visible again.
    rs->SetFilter(QString());
    EXPECT_EQ(rs->RecordCount(), 5);
}

TEST(Recordset, FilterNestingHasALimit)
{
    RecordsetPtr rs = Tools();
    rs->SetFilter(QStringLiteral("Coolant = 1"));
    // Wraps a single comparison in n pairs of parentheses, so n is the nesting depth.
    auto parens = [](int n) { return QString(n, u'(') + QStringLiteral("Coolant = 0") + QString(n, u')'); };
    // Joins n further comparisons to the first, so chain(255, "AND") holds 256 comparisons. Long
    // chains without parentheses count against the limit too.
    auto chain = [](int n, const char* word) {
        QString f = QStringLiteral("Coolant = 0");
        for (int i = 0; i < n; ++i)
            f += QStringLiteral(" %1 Coolant = 0").arg(QLatin1String(word));
        return f;
    };
    // Deep enough to overflow the stack without the limit; refused like any other bad filter.
    for (const QString& f : {parens(100000), chain(100000, "AND"), chain(100000, "OR"), parens(257)}) {
        // Caught by hand because the message is checked as well as the type: a refusal for another
        // reason, such as a syntax error, must not pass.
        try {
            rs->SetFilter(f);
            ADD_FAILURE() << "accepted " << f.size() << " characters";
        } catch (const DbError& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos);
        }
        EXPECT_EQ(rs->Filter(), QStringLiteral("Coolant = 1"));
    }
    // Up to the limit a filter works as usual.
    for (const QString& f : {parens(256), chain(255, "AND"), chain(255, "or")}) {
        // The same comparison is repeated throughout, so AND, OR and parentheses all give the rows
        // with Coolant 0, and one expected list serves every case.
        rs->SetFilter(f);
        EXPECT_EQ(Holders(*rs), (QStringList{"AB2", "h'1"}));
    }
}

TEST(Recordset, SortComparesNumbersAsNumbersAndKeepsTheOrderOfEqualKeys)
{
    struct Case {
        const char* sort;
        QStringList holders;
    };
    // As text, Pitch 9 would come before 10 in descending order; as numbers AB2 with 10 leads. AB1
    // and D5 tie at 1.5 and keep their row order even under DESC, until "Holder DESC" as second
    // key puts D5 first. DESC also moves Null from the front to the back, and a name with a space
    // works with or without brackets.
    const Case cases[] = {
        {"Pitch DESC", {"AB2", "C3", "h'1", "AB1", "D5"}},
        {"Pitch", {"AB1", "D5", "h'1", "C3", "AB2"}},
        {"Pitch ASC, Holder DESC", {"D5", "AB1", "h'1", "C3", "AB2"}},
        {"HolderType, Pitch DESC", {"h'1", "C3", "AB1", "D5", "AB2"}},
        {"[Anvil RH]", {"AB2", "AB1", "h'1", "D5", "C3"}},          // Null first, then texts ignoring case
        {"Anvil RH DESC", {"C3", "AB1", "h'1", "D5", "AB2"}},
        {"inserts.rl desc", {"D5", "AB2", "AB1", "C3", "h'1"}},
        {"", {"AB1", "AB2", "C3", "h'1", "D5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        RecordsetPtr rs = Tools();
        rs->SetSort(QString::fromUtf8(c.sort));
        EXPECT_EQ(Holders(*rs), c.holders);
    }
    RecordsetPtr rs = Tools();
    rs->SetSort(QStringLiteral("Pitch DESC"));
    // A filter set after the sort must keep the sort order: the rows with Coolant 1 have Pitch 9,
    // 1.5 and 1.5.
    rs->SetFilter(QStringLiteral("Coolant = 1"));
    EXPECT_EQ(Holders(*rs), (QStringList{"C3", "AB1", "D5"}));
    // An unknown field is refused and the previous sort stays in force, as with filters.
    EXPECT_THROW(rs->SetSort(QStringLiteral("Nope DESC")), DbError);
    EXPECT_EQ(rs->Sort(), QStringLiteral("Pitch DESC"));
}

TEST(Recordset, CloneHasItsOwnPositionFilterAndSort)
{
    RecordsetPtr rs = Tools();
    rs->SetFilter(QStringLiteral("QPX <> 11"));
    // The filter hides AB2, so this step lands on C3. With the source off its first row, the
    // checks below can tell a clone's own starting position from a copied one.
    rs->MoveNext();
    RecordsetPtr clone = rs->Clone();
    EXPECT_EQ(clone->RecordCount(), 5); // starts unfiltered at its first row
    EXPECT_TRUE(clone->Filter().isEmpty());
    EXPECT_EQ(clone->Fields(0).toString(), QStringLiteral("AB1"));

    clone->SetFilter(QStringLiteral("Coolant = 0"));
    clone->SetSort(QStringLiteral("Pitch DESC"));
    EXPECT_EQ(Holders(*clone), (QStringList{"AB2", "h'1"}));
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("C3")); // the original kept its place
    EXPECT_TRUE(rs->Sort().isEmpty());

    // Cloning a clone that is filtered and sorted again gives all five rows. Both earlier record
    // sets are then released, so the second clone must keep the rows alive by itself.
    RecordsetPtr second = clone->Clone();
    rs.reset();
    clone.reset();
    EXPECT_EQ(second->RecordCount(), 5); // the rows outlive the record set they came from
}

TEST(Recordset, ViewRowsFollowFilterAndSort)
{
    RecordsetPtr rs = Tools();
    rs->SetFilter(QStringLiteral("Standard = 'ISO'"));
    rs->SetSort(QStringLiteral("Pitch DESC"));
    const auto rows = rs->ViewRows();
    // Stops the test on a wrong size, because the lines below index into the rows. "iso" matches
    // too, which makes three: AB2 with Pitch 10, then AB1 and D5 tied at 1.5.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("AB2"));
    EXPECT_EQ(rows[2][0].toString(), QStringLiteral("D5"));
    EXPECT_EQ(rows[0].size(), 8u);
}

TEST(Recordset, FieldLookUpFindsTheFirstFieldOfANameHoweverTheNameIsSpelled)
{
    // Many fields (the look-up table's collisions), a name given twice, dotted and blank names and
    // names outside ASCII, asked for as UTF-16, Latin-1 and UTF-8 text.
    QStringList names;
    // F0 to F39 take the indexes 0 to 39. The names added next follow from 40: the two spellings
    // of Holders.RL at 40 and 41, Min Bore Dia at 42 and the blank name at 43.
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("F%1").arg(i);
    names << "Holders.RL" << "holders.rl" << "Min Bore Dia" << "";
    const FieldSet ascii(names);
    QStringList wide = names;
    wide << QString::fromUtf8("Größe") << QString::fromUtf8("\u212A"); // the Kelvin sign folds to "k"
    // The same names plus two outside ASCII, at 44 and 45. The shared cases run against both sets,
    // since adding such names must not change how the others are found.
    const FieldSet mixed(wide);
    struct Case {
        QAnyStringView name;
        int index;
    };
    const Case cases[] = {
        {u"F0", 0},           {QLatin1String("f39"), 39}, {"F17", 17},      {u"HOLDERS.RL", 40},
        {"holders.rl", 40},   {u"min bore dia", 42},      {"Min Bore", -1}, {u"", 43},
        {u"F40", -1},         {"Holders_RL", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ascii.IndexOf(c.name), c.index) << c.name.toString().toStdString();
        EXPECT_EQ(mixed.IndexOf(c.name), c.index) << c.name.toString().toStdString();
    }
    EXPECT_EQ(ascii.IndexOf(u"Größe"), -1);
    EXPECT_EQ(mixed.IndexOf(u"GRÖSSE"), -1); // folding keeps the length: no "ß" to "ss"
    EXPECT_EQ(mixed.IndexOf(u"größe"), 44);
    EXPECT_EQ(mixed.IndexOf(QUtf8StringView("GRÖßE")), 44);
    EXPECT_EQ(mixed.IndexOf("k"), 45);
    EXPECT_EQ(FieldSet({}).IndexOf("A"), -1);
}

TEST(Recordset, RowsAreCutOrPaddedToTheFieldsAndCellsMustMakeWholeRows)
{
    // The first row is padded with a Null, the second loses its 4, and the empty one becomes a row
    // of two Nulls and is not dropped.
    Recordset rs({"A", "B"}, {{1}, {2, 3, 4}, {}});
    ASSERT_EQ(rs.RecordCount(), 3);
    const std::vector<std::vector<QVariant>> rows = rs.ViewRows();
    EXPECT_EQ(rows, (std::vector<std::vector<QVariant>>{{1, QVariant()}, {2, 3}, {QVariant(), QVariant()}}));

    // The flat cells are taken row by row: 1 and 2 form the first row, 3 and Null the second.
    const RecordsetPtr cells = Recordset::FromCells({"A", "B"}, {1, 2, 3, QVariant()});
    ASSERT_EQ(cells->RecordCount(), 2);
    cells->MoveLast();
    EXPECT_EQ(cells->Fields(QStringLiteral("a")), QVariant(3));
    EXPECT_TRUE(cells->Fields(QStringLiteral("B")).isNull());
    // Three cells over two fields leave half a row, and a cell without any field belongs to no
    // row. Both are refused, while no fields with no cells is a valid empty set.
    EXPECT_THROW(Recordset::FromCells({"A", "B"}, {1, 2, 3}), DbError);
    EXPECT_THROW(Recordset::FromCells({}, {1}), DbError);
    EXPECT_EQ(Recordset::FromCells({}, {})->RecordCount(), 0);
}

// Whatever a cell was given as, it reads back as the same value of the same type.
TEST(Recordset, EveryKindOfValueReadsBackAsItWasGiven)
{
    // The large negative integer is one beyond 2^53 in size, so a trip through a double would
    // change it. The byte array is given its length because it starts with a zero byte, and the
    // text "1.5" must stay text beside the real 1.5.
    const std::vector<QVariant> values{
        QVariant(),  QVariant(qint64(-9007199254740993LL)), QVariant(1.5), QVariant(-0.0),
        QVariant(7), QVariant(true), QVariant(QString()), QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("Ünï ч 中")), QVariant(QByteArray("\0b", 2)), QVariant(QByteArray()),
        QVariant(QStringLiteral("1.5")),
    };
    // With one field each value becomes its own row, so the loop below can step the cursor along
    // with the list.
    const RecordsetPtr rs = Recordset::FromCells({"V"}, values);
    ASSERT_EQ(rs->RecordCount(), static_cast<int>(values.size()));
    for (const QVariant& expected : values) {
        const QVariant got = rs->Fields(0);
        SCOPED_TRACE(expected.toString().toStdString());
        EXPECT_EQ(got.typeId(), expected.typeId());
        EXPECT_EQ(got.isNull(), expected.isNull());
        if (expected.typeId() == QMetaType::Double) {
            // Compares the bits, because -0.0 == 0.0 holds and a lost sign would pass an ordinary
            // comparison.
            EXPECT_EQ(std::bit_cast<quint64>(got.toDouble()), std::bit_cast<quint64>(expected.toDouble()));
        } else {
            EXPECT_EQ(got, expected);
        }
        if (expected.typeId() == QMetaType::QString) {
            // A null and an empty QString compare equal, so the difference needs its own check.
            EXPECT_EQ(got.toString().isNull(), expected.toString().isNull());
        }
        rs->MoveNext();
    }
    // Filters and sorts read the same values.
    rs->SetFilter(QStringLiteral("V = 1.5"));
    // Both the real 1.5 and the text "1.5" match, since the text is compared as a number.
    EXPECT_EQ(rs->RecordCount(), 2);
}
