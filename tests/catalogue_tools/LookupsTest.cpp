// The typed tool lookups against the built catalogue: each result shape and the fixed values for
// no row and Null, the insert-kind classification and the code and profile rules.
#include "ToolCatalogueFixture.h"

#include "catalogue/ToolLookups.h"

// Takes the first insert code each condition finds and classifies it by code alone. It then
// changes rows so that two rules apply at once and checks which of them wins.
TEST_F(ToolCatalogue, InsertKindOfEveryLine)
{
    struct Case { const char* where; int kind; };
    // Each condition is put into the SELECT as it stands, so it must be complete SQL. In a LIKE
    // pattern the underscore takes exactly one character: '_H%' excludes codes whose second letter
    // is H.
    const Case cases[] = {
        {"Style = 'Standard' AND QPX = 0 AND InsertCode NOT LIKE '_H%'", InsertKind::None},
        {"Style = 'Micro'", InsertKind::Micro},
        {"Style = 'Mini-3'", InsertKind::Mini},
        {"QPX = 2", InsertKind::Cobalo},
        {"QPX = 1", InsertKind::QPX},
        {"Style = 'Q9'", InsertKind::Q9},
        {"Style = '63K'", InsertKind::K63},
        {"Style = 'Zelto'", InsertKind::Zelto},
        {"QPX = 11", InsertKind::HiddenLine},
        {"Style = 'T Style'", InsertKind::None},
    };
    for (const Case& c : cases) {
        const QString code = First(QString("SELECT InsertCode FROM Inserts WHERE %1 ORDER BY InsertCode").arg(c.where));
        // A family without a row must stop the test. An empty code would no longer test that
        // family, and could even pass in the cases that expect None.
        ASSERT_FALSE(code.isEmpty()) << c.where;
        EXPECT_EQ(GetInsertKind(code), c.kind) << code.toStdString();
    }
    // An unknown code gets the same kind as a plain insert, so None alone does not tell a caller
    // that the insert exists.
    EXPECT_EQ(GetInsertKind("NO SUCH INSERT"), InsertKind::None);

    // The rule order, on changed rows: IC "4.0" wins over the style; a Cobalo code wins over QPX.
    const QString micro = First("SELECT InsertCode FROM Inserts WHERE Style = 'Micro'");
    Sql("UPDATE Inserts SET IC = '4.0' WHERE InsertCode = '" + micro.toStdString() + "'");
    // The style of this row is still Micro, so this result can only come from the IC.
    EXPECT_EQ(GetInsertKind(micro), InsertKind::IC4);
    // In this file, each update that writes NULL comes after a Relax of the same table.
    Relax("Inserts");
    Sql("UPDATE Inserts SET IC = NULL WHERE InsertCode = '" + micro.toStdString() + "'");
    // The style is still Micro here as well: a Null IC ends in None instead of falling through to
    // the style.
    EXPECT_EQ(GetInsertKind(micro), InsertKind::None);
    // The Cobalo rows now carry the family number of the QPX line, which leaves the X as second
    // letter of the code to tell them apart.
    Sql("UPDATE Inserts SET QPX = 1 WHERE QPX = 2");
    EXPECT_EQ(GetInsertKind(First("SELECT InsertCode FROM Inserts WHERE InsertCode LIKE '_X%'")), InsertKind::Cobalo);
}

// Each lookup is tried with a row, without one and, for holders, with Null columns. The last two
// give the same plain value, 0 or an empty string, so callers need no Null check.
TEST_F(ToolCatalogue, ScalarLookups)
{
    const QString holder = First("SELECT HolderCode FROM Holders WHERE Coolant = 1 AND HolderType = 'Standard'");
    EXPECT_EQ(ReadHolderCoolant(holder), 1);
    EXPECT_EQ(ReadHolderType(holder), "Standard");
    EXPECT_EQ(ReadHolderCoolant("NO SUCH"), 0);
    EXPECT_EQ(ReadHolderType("NO SUCH"), "");
    EXPECT_EQ(ReadInsertStyle("16ER1.5ISO-6C"), "Q9");
    EXPECT_EQ(ReadInsertStyle("NO SUCH"), "");
    EXPECT_TRUE(IsQPXInsert("16ER1.5ISOQ"));
    EXPECT_FALSE(IsQPXInsert("16ER1.5ISO"));
    EXPECT_FALSE(IsQPXInsert("NO SUCH"));

    Relax("Holders");
    Sql("UPDATE Holders SET Coolant = NULL, HolderType = NULL WHERE HolderCode = '" + holder.toStdString() + "'");
    EXPECT_EQ(ReadHolderCoolant(holder), 0);
    EXPECT_EQ(ReadHolderType(holder), "");

    RecordsetPtr rs;
    // Unlike the mask lookups, this one hands out a recordset even when no row matches. Callers
    // have to test for the end of the rows, not for a null pointer.
    OpenInsertDetails("NO SUCH", rs);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->EOF_());
    OpenAnvilsAngles(rs);
    EXPECT_GE(rs->RecordCount(), 5);

    // The check against 0 has to accompany the comparison: 0 is the answer for an unknown
    // material, so two failed lookups would also be equal.
    EXPECT_NE(ReadMaterialID("Austenitic stainless steel"), 0);
    EXPECT_EQ(ReadMaterialID("Austenitic stainless steel"), ReadMaterialID("Austenitischer rostfreier Stahl"));
    EXPECT_NE(ReadMaterialID("Grey cast iron"), 0);
    // The lookup takes the material's code, here "9", as well as its name in a language of the
    // catalogue.
    EXPECT_EQ(ReadMaterialID("Grey cast iron"), ReadMaterialID("9"));
    EXPECT_EQ(ReadMaterialID("Undefined"), 0);
}

// The caller's recordset pointer is replaced only when a mask row is found. Comparing shared
// pointers compares identity, so equality with kept proves that the call left the variable alone.
TEST_F(ToolCatalogue, MasksAreHandedOutOnlyWithARow)
{
    RecordsetPtr kept = std::make_shared<Recordset>();
    RecordsetPtr rs = kept;
    OpenHolderTypeMask("NO SUCH TYPE", "E", rs);
    EXPECT_EQ(rs, kept);
    OpenHolderTypeMask("Standard", "E", rs);
    ASSERT_NE(rs, kept);
    EXPECT_FALSE(rs->EOF_());

    // The successful call above replaced rs, so it is set back before the next case without a row.
    rs = kept;
    // Standard with E and 1 does find a mask in QueriesTest, so it is the 7 that matches nothing
    // here.
    OpenInsertStyleMask("Standard", "E", rs, 7);
    EXPECT_EQ(rs, kept);
    OpenInsertStyleMask("Micro", "I", rs, 2);
    ASSERT_NE(rs, kept);
    EXPECT_FALSE(rs->EOF_());
}

// The return value is the position of the method, 1 to 4, and the name comes back through the
// reference. On 0 the name keeps what the caller had in it, which is why it is preset to "kept".
TEST_F(ToolCatalogue, RecommendedInfeed)
{
    QString name = "kept";
    EXPECT_EQ(ReadRecommendedInfeed("ISO", 1.5, name), 3);
    EXPECT_EQ(name, "Modified Flank");
    EXPECT_EQ(ReadRecommendedInfeed("ISO", 0.5, name), 1);
    EXPECT_EQ(name, "Radial");
    EXPECT_EQ(ReadRecommendedInfeed("TR", 6.0, name), 4);
    EXPECT_EQ(name, "Alternate Flank");

    name = "kept";
    EXPECT_EQ(ReadRecommendedInfeed("Undefined", 1.5, name), 0);
    EXPECT_EQ(name, "kept");
    // A Null name or a position that is not on the list counts as no recommendation.
    Relax("InfeedRecommendations");
    // The method is a valid name here and only the position is out of range. The name still stays
    // untouched, so the position has to be checked before the name is written.
    Sql("UPDATE InfeedRecommendations SET Method = 'Radial', Position = 7 WHERE Standard = 'UN'");
    EXPECT_EQ(ReadRecommendedInfeed("UN", 1.5, name), 0);
    EXPECT_EQ(name, "kept");
    Sql("UPDATE InfeedRecommendations SET Method = NULL WHERE Standard = 'ISO'");
    EXPECT_EQ(ReadRecommendedInfeed("ISO", 1.5, name), 0);
    EXPECT_EQ(name, "kept");
}

TEST_F(ToolCatalogue, NumberOfPasses)
{
    const QString zelto = First("SELECT InsertCode FROM Inserts WHERE Style = 'Zelto' ORDER BY InsertCode");
    // Three different texts, so that each result below shows which column it was read from.
    Sql("UPDATE PassesZelto SET ModVolume = '4-6', ConstVolume = '5-7', ConstDepth = ' 8' WHERE InsertCode = '" +
        zelto.toStdString() + "'");
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.0, zelto, "ModVolume"), "4-6");
    // A method without a column of its own, and an empty method, read the ModVolume column.
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.0, zelto, "TrivanePass"), "4-6");
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.0, zelto, ""), "4-6");
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.0, zelto, "ConstVolume"), "5-7");
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.0, zelto, "ConstDepth"), " 8");   // not trimmed
    Relax("PassesZelto");
    Sql("UPDATE PassesZelto SET ConstVolume = NULL WHERE InsertCode = '" + zelto.toStdString() + "'");
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.0, zelto, "ConstVolume"), "");

    // Single-point: by the pitch in its unit and the insert type.
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.5, "16ER1.5ISO", "ModVolume"), "6-10");
    // 16 threads per inch are 25.4 / 16 = 1.5875 mm, which falls into the same range of passes as
    // the 1.5 mm above.
    EXPECT_EQ(ReadNumberOfPasses("tpi", 16, "16ER16UN", "ModVolume"), "6-10");
    EXPECT_EQ(ReadNumberOfPasses("mm", 1.5, "16ER1.5ISOQ", "ModVolume"), "5-9");
    // A pitch of 0 threads per inch has no length in mm, so no row matches and the text is empty.
    EXPECT_EQ(ReadNumberOfPasses("tpi", 0, "16ER16UN", "ModVolume"), "");

    const QString multi = First("SELECT InsertCode FROM PassesMulti ORDER BY InsertCode");
    EXPECT_GT(ReadNumberOfPassesMulti(multi), 0);
    EXPECT_EQ(ReadNumberOfPassesMulti("NO SUCH"), 0);
}

// Writes known depths into one catalogue row and reads them back into arrays of different starting
// lengths, because the result depends on what the caller's array held before.
TEST_F(ToolCatalogue, DepthsOfMultiToothInserts)
{
    const std::string multi = First("SELECT InsertCode FROM PassesMulti ORDER BY InsertCode").toStdString();
    // The array is re-dimensioned to end at every non-zero column: it ends at the last one, keeps
    // what lay below the first one, holds 0 under a zero column between two, and is cut when it
    // was longer.
    struct Case {
        std::vector<double> columns;   // Depth1..Depth6
        std::vector<double> before;
        std::vector<double> after;
        // The sum of the columns, such as 0.3 + 0.2 + 0.1 = 0.6. Elements kept from before do not
        // count: the cases that keep 7.0 in front still give 0.25.
        double height;
    };
    // With eight nines and depths 0.3, 0.2, 0, 0.1 the array is cut to one element, grows to two,
    // skips the zero and grows to four. The third element is therefore a new 0 and not an old 9.
    // When Depth1 is 0 the array is never cut to one element, so the 7 in front survives.
    const Case cases[] = {
        {{0.3, 0.2, 0, 0.1, 0, 0}, {9.0}, {0.3, 0.2, 0.0, 0.1}, 0.6},
        {{0.3, 0.2, 0, 0.1, 0, 0}, {9, 9, 9, 9, 9, 9, 9, 9}, {0.3, 0.2, 0.0, 0.1}, 0.6},
        {{0, 0.25, 0, 0, 0, 0}, {7.0}, {7.0, 0.25}, 0.25},
        {{0, 0.25, 0, 0, 0, 0}, {7, 8, 9, 10}, {7.0, 0.25}, 0.25},
        {{0.3, 0, 0.1, 0, 0, 0}, {7, 8, 9, 10, 11}, {0.3, 0.0, 0.1}, 0.4},
        {{0.4, 0.3, 0.2, 0.1, 0.05, 0.05}, {}, {0.4, 0.3, 0.2, 0.1, 0.05, 0.05}, 1.1},
    };
    for (const Case& c : cases) {
        Sql("UPDATE PassesMulti SET Depth1 = " + std::to_string(c.columns[0]) + ", Depth2 = " +
            std::to_string(c.columns[1]) + ", Depth3 = " + std::to_string(c.columns[2]) +
            ", Depth4 = " + std::to_string(c.columns[3]) + ", Depth5 = " + std::to_string(c.columns[4]) +
            ", Depth6 = " + std::to_string(c.columns[5]) + " WHERE InsertCode = '" + multi + "'");
        std::vector<double> depths = c.before;
        // No sum of these depths is negative, so -1 shows whether the call wrote the height.
        double height = -1;
        ASSERT_TRUE(ReadDepthsMulti(depths, QString::fromStdString(multi), height));
        // The sizes must agree before the loop, which uses the indexes of depths on the expected
        // values too.
        ASSERT_EQ(depths.size(), c.after.size()) << c.before.size();
        for (size_t i = 0; i < depths.size(); ++i)
            EXPECT_DOUBLE_EQ(depths[i], c.after[i]) << i;
        EXPECT_NEAR(height, c.height, 1e-12);
    }

    // Every column 0: the array stays, the height becomes 0. No row changes nothing.
    Sql("UPDATE PassesMulti SET Depth1 = 0, Depth2 = 0, Depth3 = 0, Depth4 = 0, Depth5 = 0, Depth6 = 0 "
        "WHERE InsertCode = '" + multi + "'");
    std::vector<double> depths = {1, 2, 3};
    double height = -1;
    // True means that the row was found, not that it holds a depth.
    ASSERT_TRUE(ReadDepthsMulti(depths, QString::fromStdString(multi), height));
    EXPECT_EQ(depths, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(height, 0.0);
    height = -1;
    EXPECT_FALSE(ReadDepthsMulti(depths, "NO SUCH", height));
    EXPECT_EQ(height, -1);
    EXPECT_EQ(depths, (std::vector<double>{1, 2, 3}));
}

// Checks the rules that read a family from the spelling of the code, in mixed case and with codes
// too short for them. "X" alone is no Cobalo code, because the X has to be the second character.
TEST_F(ToolCatalogue, CodeAndStyleRules)
{
    struct Case { const char* code; bool trivane, cobalo, zelto, q9; };
    const Case cases[] = {
        {"16ER1.5ISO+3", true, false, false, false}, {"cx16er1.5iso", false, true, false, false},
        {"vR35L15-1ISO", false, false, true, false}, {"16er1.5iso-6c", false, false, false, true},
        {"16ER1.5ISO", false, false, false, false}, {"", false, false, false, false}, {"X", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTrivaneInsertCode(c.code), c.trivane) << c.code;
        EXPECT_EQ(IsCobaloInsertCode(c.code), c.cobalo) << c.code;
        EXPECT_EQ(IsZeltoInsertCode(c.code), c.zelto) << c.code;
        EXPECT_EQ(IsQ9InsertCode(c.code), c.q9) << c.code;
    }
    // This rule is wider than IsTrivaneInsertCode: it takes a code with a plus and also an insert
    // of the 63K style.
    EXPECT_TRUE(IsSelectedInsertTrivane("16ER1.5ISO+3"));
    EXPECT_TRUE(IsSelectedInsertTrivane(First("SELECT InsertCode FROM Inserts WHERE Style = '63K'")));
    EXPECT_FALSE(IsSelectedInsertTrivane("16ER1.5ISO"));
    EXPECT_EQ(GetSubStyle("U Style"), "U Style");
    EXPECT_EQ(GetSubStyle("T Style"), "RegularSubStyle");
    EXPECT_EQ(GetSubStyle(""), "RegularSubStyle");

    EXPECT_TRUE(IsSymmetricProfile("ISO"));
    EXPECT_FALSE(IsSymmetricProfile("SAGE"));
    EXPECT_FALSE(IsSymmetricProfile("NPT"));        // tapered, though its angles are equal
    EXPECT_TRUE(IsSymmetricProfile("NO SUCH"));     // no angles: symmetric
}

// Each query counts the rows where the two conditions disagree, so 0 proves the rule in both
// directions. A code with a plus and QPX 0 gives 1 <> 0 and is counted. A Null on either side
// would make the comparison Null, and that row would not be counted.
TEST_F(ToolCatalogue, CodeConventionsOfTheCatalogue)
{
    // The program reads families from codes; the catalogue keeps codes and families in step.
    EXPECT_EQ(First("SELECT count(*) FROM Inserts WHERE (instr(InsertCode, '+') > 0) <> (QPX IN (3, 10))"), "0");
    EXPECT_EQ(First("SELECT count(*) FROM Inserts WHERE (upper(substr(InsertCode, 2, 1)) = 'X') <> (QPX = 2)"), "0");
    EXPECT_EQ(First("SELECT count(*) FROM Inserts WHERE (upper(substr(InsertCode, 1, 1)) = 'V') <> (QPX = 9)"), "0");
    EXPECT_EQ(First("SELECT count(*) FROM Inserts WHERE (instr(upper(InsertCode), '-6C') > 0) <> (QPX = 4)"), "0");
    EXPECT_EQ(First("SELECT count(*) FROM Inserts WHERE (instr(InsertCode, '63K') > 0) <> (Style = '63K')"), "0");
    EXPECT_EQ(First("SELECT count(*) FROM Inserts WHERE (IsPartial = 1) <> (Standard IN ('60', '55'))"), "0");
    // A negative start makes substr count from the end, so this looks at the last character of the
    // holder code.
    EXPECT_EQ(First("SELECT count(*) FROM Holders WHERE (upper(substr(HolderCode, -1)) = 'X') <> (System = 'LDX')"), "0");
    EXPECT_EQ(First("SELECT count(*) FROM Holders WHERE upper(substr(HolderCode, 1, 1)) = 'N' OR instr(upper(HolderCode), 'V') > 0 "
                    "OR instr(HolderCode, 'D-') > 0"), "0");
}
