// The catalogue answers the search keeps between its candidates and from one search to the next:
// after a change of the catalogue through the program's connection each lookup gives what a
// freshly opened connection reads.
#include "support/BuiltCatalogue.h"

#include "catalogue/ThreadLookups.h"
#include "catalogue/ToolLookups.h"
#include "wizard/ToolSearch.h"

#include <functional>

namespace {

// Runs catalogue lookups around SQL changes made on gDbConnection and compares what they return as
// text. The first test takes a table of cases, each pairing a lookup with an update or delete that
// must alter its answer, and reads four times: twice before the change, once after it and once on
// a reopened database. The second test opens the anvil angles twice and checks that moving and
// filtering one recordset leaves the other at its first row.
class KeptAnswers : public BuiltCatalogueTest {};

// Joins both angles so that one string comparison notices a change in either.
QString Angles(double a1, double a2) { return QStringLiteral("%1/%2").arg(a1).arg(a2); }

ToolFitThread IsoExternalRight()
{
    ToolFitThread t;
    t.standard = QStringLiteral("ISO");
    t.ei = QStringLiteral("E");
    t.rl = QStringLiteral("R");
    t.pitch = 1.5;
    return t;
}

} // namespace

TEST_F(KeptAnswers, LookupsFollowEveryChangeOfTheCatalogue)
{
    struct Case {
        const char* what;
        std::function<QString()> read;
        const char* change;
    };
    // The cases run in order on one database and no change is undone, so a new entry must not
    // spoil the starting values of a later one. Two changes are relative: 1 - Coolant turns 0 into
    // 1 and 1 into 0, and RFCminInt + 1 differs from whatever number was stored.
    const Case cases[] = {
        {"insert style", [] { return ReadInsertStyle("16ER1.5ISO-6C"); },
         "UPDATE Inserts SET Style = 'Standard' WHERE InsertCode = '16ER1.5ISO-6C'"},
        {"holder coolant",
         [] { return QString::number(ReadHolderCoolant("KER1010-11")); },
         "UPDATE Holders SET Coolant = 1 - Coolant WHERE HolderCode = 'KER1010-11'"},
        {"QPX insert", [] { return QString::number(IsQPXInsert("16ER1.5ISOQ")); },
         "UPDATE Inserts SET QPX = 0 WHERE InsertCode = '16ER1.5ISOQ'"},
        {"anvil angles",
         [] {
             RecordsetPtr rs;
             OpenAnvilsAngles(rs);
             return QString::number(rs->RecordCount());
         },
         "DELETE FROM AnvilAngles WHERE Angle = 7.5"},
        {"pitch unit", [] { return ReadPitchUnit("ISO"); },
         "UPDATE Standards SET PitchUnit = 'tpi' WHERE Designation = 'ISO'"},
        {"flank angles",
         [] {
             // An output the lookup leaves unwritten shows up as -1 in the text.
             double a1 = -1, a2 = -1;
             ReadStandardFlankAngles("ISO", a1, a2);
             return Angles(a1, a2);
         },
         "UPDATE Standards SET FlankAngle1 = 29 WHERE Designation = 'ISO'"},
        {"minimum clearance", [] { return QString::number(ReadStandardRFCminimum("ISO", true)); },
         "UPDATE Standards SET RFCminInt = RFCminInt + 1 WHERE Designation = 'ISO'"},
        {"special anvil",
         [] { return CatalogueToolLookups().FindSpecialAnvil(IsoExternalRight(), "16ER1ISO-6C", "3/8", true); },
         "UPDATE SpecialAnvils SET AnvilCode = 'KA-NEW' WHERE AnvilCode = 'KA16RQ9' AND EI = 'E'"},
        {"anvil by angle",
         [] {
             return CatalogueToolLookups().FindAnvilByAngle("ER / IL", 1.5, "KER1010-11", "Standard", "ALL",
                                                             "11ER1.5ISO");
         },
         "UPDATE Anvils SET AnvilCode = 'KA-NEW' WHERE AnvilCode = 'KA11RP15'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = c.read();
        // The repeated read gives a kept answer the chance to be used before the change is made.
        EXPECT_EQ(c.read(), before) << "asked again";
        ASSERT_NO_THROW(gDbConnection->Execute(QString::fromLatin1(c.change)));
        const QString after = c.read();
        EXPECT_NE(after, before) << "the change is not seen";
        CloseDatabase();
        // Besides giving the comparison its fresh connection, this leaves the database open for
        // the next case.
        ASSERT_TRUE(OpenDatabase());
        EXPECT_EQ(c.read(), after) << "a fresh connection reads otherwise";
    }
}

TEST_F(KeptAnswers, EveryCallerOfTheAnvilAnglesHasItsOwnCursor)
{
    RecordsetPtr first, second;
    OpenAnvilsAngles(first);
    // With a single row MoveLast would not move the cursor, and the test would prove nothing.
    ASSERT_GE(first->RecordCount(), 2);
    const QVariant top = first->Fields(0);
    first->MoveLast();
    // Position and filter of the first recordset are both changed now. If the second shared them,
    // it would start on another row or count fewer rows.
    first->SetFilter(QStringLiteral("Angle > 100"));
    OpenAnvilsAngles(second);
    ASSERT_FALSE(second->EOF_());
    EXPECT_EQ(second->Fields(0), top);
    EXPECT_GE(second->RecordCount(), 2);
}
