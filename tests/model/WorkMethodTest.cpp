// The work-method object and the five data objects together under the top node.
#include "ModelFixture.h"

#include <functional>

namespace {

using WorkMethodTest = ModelTest;

// Covers clsWorkMethod alone and then all five data objects together in one tree. The first test
// follows the flank line, whose text depends on the infeed method and on the global angle. The
// second builds the objects, clears the tree under them and builds them again. The third runs a
// table of getters and setters through two states: never written, and set to the not-set marker.
TEST_F(WorkMethodTest, FlankLineFollowsTheInfeedMethod)
{
    // Set before construction, because the constructor already writes the flank line with the
    // current angle.
    gModifiedFlankAngle = 30;
    clsWorkMethod wm;
    EXPECT_EQ(wm.Name(), QStringLiteral("Working method"));
    EXPECT_EQ(ChildKeys(QStringLiteral("WorkMethod")), (QStringList{"Method", "InfMethod", "Flank"}));
    EXPECT_EQ(ChildTexts(QStringLiteral("WorkMethod")),
              (QStringList{"Method", "Infeed method", "Modified Flank = 30 deg"}));
    // The two picture properties start differently: this one holds the marker, the infeed picture
    // an empty text.
    EXPECT_EQ(wm.PictureFile(), QStringLiteral("Undefined"));
    EXPECT_EQ(wm.InfeedMethodPic(), QString());

    wm.SetInfeedMethod(QStringLiteral("Radial"));
    // Another infeed method blanks the line but keeps its node, so the number and order of the
    // rows do not change.
    EXPECT_EQ(Text(QStringLiteral("Flank")), QString());
    NameValueRows rows;
    wm.GetData(rows);
    // The caption comes from the property, since the tree text is empty at this point; the value
    // is empty as well.
    EXPECT_EQ(rows[2], (QStringList{"Modified Flank", ""}));

    gModifiedFlankAngle = 29;
    wm.SetInfeedMethod(QStringLiteral("Modified Flank"));
    EXPECT_EQ(Text(QStringLiteral("Flank")), QStringLiteral("Modified Flank = 29 deg"));
    gModifiedFlankAngle = 25; // alone it changes nothing
    EXPECT_EQ(Text(QStringLiteral("Flank")), QStringLiteral("Modified Flank = 29 deg"));
    // Choosing the same method again is not skipped: it rewrites the line and so picks up the
    // angle of 25.
    wm.SetInfeedMethod(QStringLiteral("Modified Flank"));
    // The list still holds the earlier rows. GetData starts it afresh; had it appended, index 2
    // would still be the empty flank row.
    wm.GetData(rows);
    EXPECT_EQ(rows[2], (QStringList{"Modified Flank", "25 deg"}));

    wm.SetMethod(gTextChuckToTail);
    EXPECT_EQ(wm.Method(), QStringLiteral("Chuck to tail"));
    EXPECT_EQ(Text(QStringLiteral("Method")), QStringLiteral("Method = Chuck to tail"));
    wm.SetInfeedMethod(gTextUndefined);
    EXPECT_EQ(Text(QStringLiteral("InfMethod")), QStringLiteral("Infeed method = Undefined"));
    // The marker counts as a method other than modified flank, so the line is blanked again.
    EXPECT_EQ(Text(QStringLiteral("Flank")), QString());
}

TEST_F(WorkMethodTest, FiveObjectsUnderTheTopNodeWithDistinctKeys)
{
    CreateDataObjects();
    EXPECT_EQ(ChildKeys(QStringLiteral("TellanKZ")),
              (QStringList{"Application", "ThreadData", "Tools", "CutData", "WorkMethod"}));
    // The top node, the five object nodes, then the children of each object in the order listed
    // above: 37 in all. A key used by two objects would have thrown during creation.
    EXPECT_EQ(Tree()->Count(), 1 + 5 + 9 + 6 + 4 + 9 + 3);
    EXPECT_EQ(gAppData->RootNode()->text(0), QStringLiteral("Application data"));

    // A language change clears the tree before the objects are released and made again.
    InitializeTree();
    // Once its node has left the tree the object reports null rather than a stale pointer, which
    // lets the setter after it run without a node.
    EXPECT_EQ(gAppData->RootNode(), nullptr);
    EXPECT_NO_THROW(gAppData->SetThreadLength(1.0)); // the node has left the tree: nothing to show
    // The objects are released after their nodes are gone, so their clean-up must cope with an
    // already emptied tree.
    gWorkMethod.reset();
    gCuttingData.reset();
    gToolsData.reset();
    gThreadData.reset();
    gAppData.reset();
    CreateDataObjects();
    // The same total shows that the first round left no node or key behind.
    EXPECT_EQ(Tree()->Count(), 1 + 5 + 9 + 6 + 4 + 9 + 3);
}

// Every read before the first write gives the empty text; after the not-set marker, only the
// reads used in arithmetic give 0, the others the marker itself.
TEST_F(WorkMethodTest, ReadsBeforeTheFirstWriteAndAfterTheMarker)
{
    CreateDataObjects();
    // Answers mm whatever text it is asked about, so the pitch case works with a fixed unit.
    gAppData->PitchUnitSource = [](const QString&) { return QStringLiteral("mm"); };
    const QVariant marker(QStringLiteral("Undefined"));
    // Getters of different types are brought to QVariant so that one loop can compare them all.
    // The setter takes text because the marker is text.
    struct Case {
        const char* name;
        std::function<QVariant()> get;
        std::function<void(const QString&)> set;
        QVariant afterMarker;
    };
    // The expected value belongs to the property and not to its name: the nominal diameter of the
    // application data gives 0 after the marker, that of the thread data gives the marker.
    const Case cases[] = {
        {"threadLength", [] { return gAppData->threadLength(); },
         [](const QString& v) { gAppData->SetThreadLength(v); }, 0.0},
        {"app NominalDiameter", [] { return gAppData->NominalDiameter(); },
         [](const QString& v) { gAppData->SetNominalDiameter(v); }, 0.0},
        {"pitch", [] { return gAppData->pitch(); }, [](const QString& v) { gAppData->SetPitch(v); }, marker},
        {"Standard", [] { return gAppData->Standard(); }, [](const QString& v) { gAppData->SetStandard(v); },
         marker},
        {"ThreadDesignation", [] { return gAppData->ThreadDesignation(); },
         [](const QString& v) { gAppData->SetThreadDesignation(v); }, marker},
        {"RightLeft", [] { return QVariant(gAppData->RightLeft()); },
         [](const QString& v) { gAppData->SetRightLeft(v); }, marker},
        {"ExternalInternal", [] { return QVariant(gAppData->ExternalInternal()); },
         [](const QString& v) { gAppData->SetExternalInternal(v); }, marker},
        {"ProfileHeight", [] { return gThreadData->ProfileHeight(); },
         [](const QString& v) { gThreadData->SetProfileHeight(v); }, marker},
        {"thread NominalDiameter", [] { return gThreadData->NominalDiameter(); },
         [](const QString& v) { gThreadData->SetNominalDiameter(v); }, marker},
        {"Holder", [] { return gToolsData->Holder(); }, [](const QString& v) { gToolsData->SetHolder(v); }, marker},
        {"Anvil", [] { return QVariant(gToolsData->Anvil()); }, [](const QString& v) { gToolsData->SetAnvil(v); },
         marker},
        {"CuttingSpeed", [] { return gCuttingData->CuttingSpeed(); },
         [](const QString& v) { gCuttingData->SetCuttingSpeed(v); }, 0.0},
        {"RPM", [] { return gCuttingData->RPM(); }, [](const QString& v) { gCuttingData->SetRPM(v); }, marker},
        {"NumberPasses", [] { return gCuttingData->NumberPasses(); },
         [](const QString& v) { gCuttingData->SetNumberPasses(v); }, marker},
        {"Material", [] { return gCuttingData->Material(); },
         [](const QString& v) { gCuttingData->SetMaterial(v); }, marker},
        {"ExtraDepth", [] { return gCuttingData->ExtraDepth(); },
         [](const QString& v) { gCuttingData->SetExtraDepth(v); }, marker},
        {"Method", [] { return QVariant(gWorkMethod->Method()); },
         [](const QString& v) { gWorkMethod->SetMethod(v); }, marker},
    };
    // threadLength alone turns the empty text into 0 as well.
    for (const Case& c : cases)
        EXPECT_EQ(c.get(), std::string(c.name) == "threadLength" ? QVariant(0.0) : QVariant(QString())) << c.name;
    for (const Case& c : cases) {
        // Each property is written and read straight away, so the result is checked before the
        // later setters run.
        c.set(gTextUndefined);
        EXPECT_EQ(c.get(), c.afterMarker) << c.name;
    }
    // Left out of the table because it is never written here: it reads as plain 0, not as an empty
    // text.
    EXPECT_EQ(gAppData->NumberStarts(), 0);
}

} // namespace
