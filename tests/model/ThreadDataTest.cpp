// The thread data object: node sets for parallel and tapered standards and thread types, length
// display in both units, and the gets of absent properties.
#include "ModelFixture.h"

namespace {

// Puts a clsThreadData into the global gThreadData before each test and checks which nodes it
// keeps under ThreadData. TaperStandard and NonTaperStandard choose the set of diameters, while
// the internal or external type decides whether the pre drill node exists. Values are written
// through setters and read back both from the getters and from the tree text. A property outside
// the current set drops its writes and reads as an invalid QVariant.
class ThreadDataTest : public ModelTest {
protected:
    // The constructor of clsThreadData already adds nodes to the tree, so the base set-up runs
    // first.
    void SetUp() override
    {
        ModelTest::SetUp();
        gThreadData = std::make_unique<clsThreadData>();
        td = gThreadData.get();
    }
    // A plain view of the object that gThreadData owns; it is valid only until that pointer is
    // reset.
    clsThreadData* td = nullptr;
};

TEST_F(ThreadDataTest, CreationMakesTheParallelNodes)
{
    EXPECT_EQ(td->Name(), QStringLiteral("Thread data"));
    EXPECT_EQ(ChildKeys(QStringLiteral("ThreadData")),
              (QStringList{"NomDiameter", "EffDia", "MinorDia", "ProfHeight", "PreDrillDiam", "Helix"}));
    EXPECT_EQ(ChildTexts(QStringLiteral("ThreadData")),
              (QStringList{"Major diameter", "Effective diameter", "Minor diameter", "Profile height",
                           "Pre drill hole diameter", "Helix angle"}));
    // This height has no node among the six and starts at zero.
    EXPECT_EQ(td->TrivaneThreadHeight(), 0.0);
}

TEST_F(ThreadDataTest, TaperedInternalThreadNodesAndRows)
{
    // The three parallel diameters give way to six, large and small, and IPF joins them. With
    // profile height, pre drill and helix that makes 6 + 1 + 3 = 10 nodes.
    td->TaperStandard(gTextInternal);
    NameValueRows rows;
    td->GetData(rows, true);
    const QStringList captions{"Major Large Diameter", "Effective Large Diameter", "Minor Large Diameter",
                               "Major Small Diameter", "Effective Small Diameter", "Minor Small Diameter",
                               "IPF", "Profile height", "Pre drill hole diameter", "Helix angle"};
    EXPECT_EQ(Column(rows, 0), captions);
    // No value has been written yet, so each text is the bare caption and the value column repeats
    // it.
    EXPECT_EQ(Column(rows, 1), captions);
    EXPECT_EQ(ChildKeys(QStringLiteral("ThreadData")),
              (QStringList{"NomDiameterLarge", "EffDiaLarge", "MinorDiaLarge", "NomDiameterSmall", "EffDiaSmall",
                           "MinorDiaSmall", "IPF", "ProfHeight", "PreDrillDiam", "Helix"}));

    // Under a tapered standard the parallel diameter has no node.
    td->SetNominalDiameter(20.0);
    td->SetMajorDiameterLarge(33.0);
    td->SetEffectiveDiameterSmall(30.0);
    EXPECT_EQ(td->NominalDiameter(), QVariant());
    EXPECT_EQ(td->MajorDiameterLarge(), QVariant(33.0));
    EXPECT_EQ(Text(QStringLiteral("EffDiaSmall")), QStringLiteral("Effective Small Diameter = 30.000 mm"));
    // IPF takes text and shows it as given, with neither a unit nor fixed decimals.
    td->SetIPF(QStringLiteral("0.75"));
    EXPECT_EQ(Text(QStringLiteral("IPF")), QStringLiteral("IPF = 0.75"));
    EXPECT_EQ(td->IPF(), QVariant(QStringLiteral("0.75")));
}

TEST_F(ThreadDataTest, NodeSetsFollowStandardAndThreadType)
{
    // Kept outside the tree, so it has to survive every change of the node set down to the last
    // check of this test.
    td->SetTrivaneThreadHeight(1.25);
    // Only an internal thread has the pre drill node. The undefined type leaves it out, as the
    // external one does, which gives five nodes.
    td->NonTaperStandard(gTextUndefined);
    EXPECT_EQ(ChildKeys(QStringLiteral("ThreadData")),
              (QStringList{"NomDiameter", "EffDia", "MinorDia", "ProfHeight", "Helix"}));
    td->SetIPF(0.0);
    EXPECT_EQ(td->IPF(), QVariant());
    // The node is absent here, so the write must pass without an error.
    td->SetPredrillHoleDiameter(5.0);

    td->NonTaperStandard(gTextInternal);
    EXPECT_EQ(ChildKeys(QStringLiteral("ThreadData")).size(), 6);
    // Each switch is called twice because the second call finds its work done: it must neither
    // remove an absent node nor add a key that is already in the tree.
    td->ExternalThread();
    td->ExternalThread();
    td->InternalThread();
    td->InternalThread();
    // Back at its place of a fresh internal layout, in the tree and in the rows.
    EXPECT_EQ(ChildKeys(QStringLiteral("ThreadData")),
              (QStringList{"NomDiameter", "EffDia", "MinorDia", "ProfHeight", "PreDrillDiam", "Helix"}));
    NameValueRows rows;
    td->GetData(rows);
    // Index 4 is the place between profile height and helix angle. A node put back at the end of
    // the list would show up at index 5.
    EXPECT_EQ(rows[4][0], QStringLiteral("Pre drill hole diameter"));
    td->TaperStandard(gTextExternal);
    // The ten tapered nodes less the pre drill node.
    EXPECT_EQ(ChildKeys(QStringLiteral("ThreadData")).size(), 9);
    EXPECT_EQ(td->TrivaneThreadHeight(), 1.25);
}

TEST_F(ThreadDataTest, LengthsAreStoredInMillimetresAndShownInTheDisplayUnit)
{
    gUnitIsInch = 1;
    // 12.7 mm / 25.4 = 0.5 inch, shown with four decimals. The getter still returns the
    // millimetres, so the unit flag touches the display alone.
    td->SetMinorDiameter(12.7);
    EXPECT_EQ(td->MinorDiameter(), QVariant(12.7));
    EXPECT_EQ(Text(QStringLiteral("MinorDia")), QStringLiteral("Minor diameter = 0.5000 inch"));
    gUnitIsInch = 0;
    // The not-set marker is kept as text and comes back unchanged rather than as a number.
    td->SetProfileHeight(gTextUndefined);
    EXPECT_EQ(td->ProfileHeight(), QVariant(QStringLiteral("Undefined")));
    td->SetEffectiveDiameter(18.376);
    EXPECT_EQ(Text(QStringLiteral("EffDia")), QStringLiteral("Effective diameter = 18.376 mm"));

    // A negative diameter is shown as zero and without a unit, while a small positive one such as
    // 0.1 keeps its value and its unit.
    td->SetPredrillHoleDiameter(-0.5);
    EXPECT_EQ(Text(QStringLiteral("PreDrillDiam")), QStringLiteral("Pre drill hole diameter = 0.000"));
    td->SetPredrillHoleDiameter(0.1);
    EXPECT_EQ(Text(QStringLiteral("PreDrillDiam")), QStringLiteral("Pre drill hole diameter = 0.100 mm"));
}

TEST_F(ThreadDataTest, HelixAngle)
{
    EXPECT_THROW(td->HelixAngle(), VbError); // a new node holds the empty text
    // An integer zero is a real value: it reads back as 0.0, whereas the unwritten node above
    // throws.
    td->SetHelixAngle(0);
    EXPECT_EQ(td->HelixAngle(), 0.0);
    td->SetHelixAngle(1.5);
    EXPECT_EQ(Text(QStringLiteral("Helix")), QStringLiteral("Helix angle = 1.500 deg"));
    EXPECT_EQ(td->HelixAngle(), 1.5);
    td->TaperStandard(gTextExternal);
    td->SetHelixAngle(2.0);
    td->ExternalThread();
    td->NonTaperStandard(gTextExternal);
    // The change of standard has made the helix node anew, so the 2.0 is gone and the read fails
    // as it did at the start.
    EXPECT_THROW(td->HelixAngle(), VbError);
}

} // namespace
