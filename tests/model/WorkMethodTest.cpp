// The work-method object and the five data objects together under the top node.
#include "ModelFixture.h"

namespace {

using WorkMethodTest = ModelTest;

TEST_F(WorkMethodTest, FlankLineFollowsTheInfeedMethod)
{
    gModifiedFlankAngle = 30;
    clsWorkMethod wm;
    EXPECT_EQ(wm.Name(), QStringLiteral("Working method"));
    EXPECT_EQ(ChildKeys(QStringLiteral("WorkMethod")), (QStringList{"Method", "InfMethod", "Flank"}));
    EXPECT_EQ(ChildTexts(QStringLiteral("WorkMethod")),
              (QStringList{"Method", "Infeed method", "Modified Flank = 30 deg"}));
    EXPECT_EQ(wm.PictureFile(), QStringLiteral("Undefined"));
    EXPECT_EQ(wm.InfeedMethodPic(), QString());

    wm.SetInfeedMethod(QStringLiteral("Radial"));
    EXPECT_EQ(Text(QStringLiteral("Flank")), QString());
    NameValueRows rows;
    wm.GetData(rows);
    EXPECT_EQ(rows[2], (QStringList{"Modified Flank", ""}));

    gModifiedFlankAngle = 29;
    wm.SetInfeedMethod(QStringLiteral("Modified Flank"));
    EXPECT_EQ(Text(QStringLiteral("Flank")), QStringLiteral("Modified Flank = 29 deg"));
    gModifiedFlankAngle = 25; // alone it changes nothing
    EXPECT_EQ(Text(QStringLiteral("Flank")), QStringLiteral("Modified Flank = 29 deg"));
    wm.SetInfeedMethod(QStringLiteral("Modified Flank"));
    wm.GetData(rows);
    EXPECT_EQ(rows[2], (QStringList{"Modified Flank", "25 deg"}));

    wm.SetMethod(gTextChuckToTail);
    EXPECT_EQ(wm.Method(), QStringLiteral("Chuck to tail"));
    EXPECT_EQ(Text(QStringLiteral("Method")), QStringLiteral("Method = Chuck to tail"));
    wm.SetInfeedMethod(gTextUndefined);
    EXPECT_EQ(Text(QStringLiteral("InfMethod")), QStringLiteral("Infeed method = Undefined"));
    EXPECT_EQ(Text(QStringLiteral("Flank")), QString());
}

TEST_F(WorkMethodTest, FiveObjectsUnderTheTopNodeWithDistinctKeys)
{
    CreateDataObjects();
    EXPECT_EQ(ChildKeys(QStringLiteral("TellanKZ")),
              (QStringList{"Application", "ThreadData", "Tools", "CutData", "WorkMethod"}));
    EXPECT_EQ(Tree()->Count(), 1 + 5 + 9 + 6 + 4 + 9 + 3);
    EXPECT_EQ(gAppData->RootNode()->text(0), QStringLiteral("Application data"));

    // A language change clears the tree before the objects are released and made again.
    InitializeTree();
    EXPECT_EQ(gAppData->RootNode(), nullptr);
    EXPECT_NO_THROW(gAppData->SetThreadLength(1.0)); // the node has left the tree: nothing to show
    gWorkMethod.reset();
    gCuttingData.reset();
    gToolsData.reset();
    gThreadData.reset();
    gAppData.reset();
    CreateDataObjects();
    EXPECT_EQ(Tree()->Count(), 1 + 5 + 9 + 6 + 4 + 9 + 3);
}

} // namespace
