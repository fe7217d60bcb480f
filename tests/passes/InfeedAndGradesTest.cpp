// The material grid, the infeed-method step with its catalogue recommendation and Modified Flank
// angle, and the grade step with the coupling of cutting speed and spindle speed.
#include "passes/PassesFixture.h"

#include <map>

namespace {
constexpr double kPi = 3.14159265358979;
}

// ---- material grid ----

// Group letters colour whole rows; the fifth material is the default and is bold; a click on the
// letter column stores the column-1 text of that row, a click on the description stores it.
TEST_F(PassesTest, MaterialGridColoursAndChoice)
{
    FlexGrid* grid = wizard_->gridMaterials;
    ASSERT_GE(grid->Rows(), 8);
    ASSERT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("P"));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid->CellBackColor(0, c), QColor(55, 155, 255));
    EXPECT_EQ(grid->TextMatrix(5, 0), QStringLiteral("M"));
    EXPECT_EQ(grid->CellBackColor(5, 2), QColor(255, 255, 128));
    EXPECT_EQ(wizard_->m_MaterialRow, 4);
    EXPECT_TRUE(grid->CellFontBold(4, 2));
    EXPECT_EQ(VariantText(gCuttingData->Material()), VbTrim(grid->TextMatrix(4, 2)));

    grid->SetRow(7);
    grid->SetCol(0);
    wizard_->gridMaterials_Click();
    EXPECT_EQ(wizard_->m_MaterialRow, 7);
    EXPECT_EQ(VariantText(gCuttingData->Material()), VbTrim(grid->TextMatrix(7, 1)));
    EXPECT_TRUE(grid->CellFontBold(7, 1));

    grid->SetRow(7);
    grid->SetCol(2);
    wizard_->gridMaterials_Click();
    EXPECT_EQ(VariantText(gCuttingData->Material()), VbTrim(grid->TextMatrix(7, 2)));
}

// ---- infeed method ----

// M20x2.5: the catalogue recommends Modified Flank; the angle comes from the material (row 4).
TEST_F(PassesTest, InfeedStepPreselectsTheRecommendation)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(6));
    EXPECT_EQ(wizard_->lstInfeed->currentRow(), 2);
    EXPECT_EQ(wizard_->m_RecommendedInfeed, 2);
    EXPECT_EQ(gInfeedMethodName, QStringLiteral("Modified Flank"));
    EXPECT_FALSE(wizard_->lblRecMethod->isHidden());
    EXPECT_FALSE(wizard_->FlankAngle->isHidden());
    EXPECT_FALSE(wizard_->Label2[6]->isHidden());
    EXPECT_EQ(gModifiedFlankAngle, 4);
    EXPECT_EQ(wizard_->FlankAngle->text(), QStringLiteral("4"));
    EXPECT_TRUE(gWorkMethod->InfeedMethodPic().endsWith(QStringLiteral("/img/misc/flank_infeed_m.jpg")));
    EXPECT_TRUE(NodeValue(QStringLiteral("InfMethod")).startsWith(gTextModifiedFlank));

    // Flank by its picture: note and angle widgets hidden, the English key and picture stored.
    wizard_->imgInfeed_Click(1);
    EXPECT_EQ(wizard_->lstInfeed->currentRow(), 1);
    EXPECT_EQ(gInfeedMethodName, QStringLiteral("Flank"));
    EXPECT_TRUE(wizard_->lblRecMethod->isHidden());
    EXPECT_TRUE(wizard_->FlankAngle->isHidden());
    EXPECT_TRUE(gWorkMethod->InfeedMethodPic().endsWith(QStringLiteral("/flank_infeed.jpg")));
    EXPECT_EQ(wizard_->Shape1->geometry(), wizard_->imgInfeed[1]->geometry());
    EXPECT_FALSE(wizard_->Shape1->isHidden());

    // Back to the recommendation: the note shows again.
    wizard_->lstInfeed->setCurrentRow(2);
    EXPECT_FALSE(wizard_->lblRecMethod->isHidden());
    EXPECT_FALSE(wizard_->FlankAngle->isHidden());

    // Clicking the chosen picture again changes nothing.
    wizard_->imgInfeed_Click(2);
    EXPECT_EQ(gInfeedMethodName, QStringLiteral("Modified Flank"));
    EXPECT_FALSE(wizard_->lblRecMethod->isHidden());
    EXPECT_EQ(wizard_->FlankAngle->text(), QStringLiteral("4"));

    // Back to step 5 and Next again: the recommendation replaces the user's choice.
    wizard_->lstInfeed->setCurrentRow(3);
    wizard_->cmdPreviews_Click();
    ASSERT_EQ(Step(), 5);
    wizard_->cmdNext_Click();
    EXPECT_EQ(wizard_->lstInfeed->currentRow(), 2);
}

// The recommendation by standard and pitch; no recommendation selects nothing.
TEST_F(PassesTest, RecommendedInfeedByPitch)
{
    struct Case {
        const char* standard;
        double pitch;
        int index;
        const char* name;
    } cases[] = {
        {"ISO", 0.75, 0, "Radial"},
        {"ISO", 2.5, 2, "Modified Flank"},
        {"ISO", 6.0, 3, "Alternate Flank"},
        {"NO-SUCH", 2.0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        SetStandardKey(QString::fromLatin1(c.standard));
        gAppData->SetPitch(c.pitch);
        wizard_->SelectRecommendedInfeed();
        EXPECT_EQ(wizard_->lstInfeed->currentRow(), c.index);
        EXPECT_EQ(wizard_->m_RecommendedInfeed, c.index);
        EXPECT_EQ(gInfeedMethodName, QString::fromLatin1(c.name));
        EXPECT_FALSE(wizard_->lblRecMethod->isHidden());
    }
}

// The material's angle, rounded halves to even; the first material never asks the catalogue.
TEST_F(PassesTest, ModifiedFlankAngleOfTheMaterial)
{
    gDbConnection->Execute(QStringLiteral("UPDATE Materials SET FlankAngle = 29.5 WHERE ListOrder = 6"));
    gDbConnection->Execute(QStringLiteral("UPDATE Materials SET FlankAngle = 30.5 WHERE ListOrder = 7"));
    struct Case {
        int row;
        int before;
        int after;
    } cases[] = {{0, 7, 7}, {5, 0, 3}, {6, 0, 30}, {7, 0, 30}, {999, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        gModifiedFlankAngle = c.before;
        wizard_->m_MaterialRow = c.row;
        wizard_->LoadModifiedFlankAngle();
        EXPECT_EQ(gModifiedFlankAngle, c.after);
    }
}

// ---- grades, cutting speed and spindle speed ----

// Material row 4 (MatID 104) with a standard insert: KT25 is the default, 70 to 110 m/min.
TEST_F(PassesTest, GradeStepCouplesSpeedAndRpm)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    FlexGrid* grid = wizard_->gridCarbides;
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("Grade:"));
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Minimum recommended speed\nm/min"));
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Maximum recommended speed\nm/min"));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->ColSel(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("KT25"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("70"));
    EXPECT_EQ(wizard_->txtCarbide->text(), QStringLiteral("KT25"));
    EXPECT_EQ(NodeValue(QStringLiteral("Carbide")), QStringLiteral("KT25"));
    EXPECT_EQ(wizard_->txtSpeed->text(), QStringLiteral("70"));
    const double rpm = std::round(70 * 1000 / kPi / 20);
    EXPECT_EQ(wizard_->txtRPM->text(), QString::number(rpm));
    EXPECT_NEAR(Number(gCuttingData->RPM()), rpm, 1e-6);
    EXPECT_NEAR(Number(gCuttingData->CuttingSpeed()), 20 * kPi * rpm / 1000, 1e-6);
    EXPECT_EQ(wizard_->txtSpeedUnit->text(), QStringLiteral("m/min"));

    // A typed speed (focus elsewhere) gives the RPM box.
    wizard_->m_RPMHasFocus = false;
    wizard_->txtSpeed->setText(QStringLiteral("150"));
    EXPECT_EQ(wizard_->txtRPM->text(), QStringLiteral("2387"));
    EXPECT_NEAR(Number(gCuttingData->RPM()), 2387, 1e-6);
    EXPECT_NEAR(Number(gCuttingData->CuttingSpeed()), 149.98, 0.005);

    // A typed RPM (focus in the RPM box) gives the speed box; the RPM box keeps the typed value.
    wizard_->m_RPMHasFocus = true;
    wizard_->txtRPM->setText(QStringLiteral("1000"));
    EXPECT_EQ(wizard_->txtSpeed->text(), QStringLiteral("63"));
    EXPECT_EQ(wizard_->txtRPM->text(), QStringLiteral("1000"));
    EXPECT_NEAR(Number(gCuttingData->CuttingSpeed()), 63, 1e-9);
    EXPECT_NEAR(Number(gCuttingData->RPM()), 1002.68, 0.005);
    wizard_->m_RPMHasFocus = false;

    // Another grade.
    grid->SetRow(2);
    wizard_->gridCarbides_Click();
    EXPECT_EQ(wizard_->txtCarbide->text(), grid->TextMatrix(2, 0));
    EXPECT_EQ(wizard_->txtSpeed->text(), grid->TextMatrix(2, 1));

    // The default grade is found without regard to case and blanks; an unknown one gives row 1.
    EXPECT_EQ(wizard_->FindGradeRow(QStringLiteral(" kt15 ")), 2);
    EXPECT_EQ(wizard_->FindGradeRow(QStringLiteral("XX")), 1);
}

// Inch display: the grid and the speed box in feet per minute, converted from the whole metric
// number. The display unit is only a display: every grade gives the same stored speed and RPM in
// either unit, chosen before or after a switch, and the speed columns say their unit.
TEST_F(PassesTest, GradeStepInFeetPerMinute)
{
    gDbConnection->Execute(QStringLiteral("UPDATE CuttingSpeeds SET VcMin = 150.6 WHERE MatID = 104 AND Grade = 'KT15'"));
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    FlexGrid* grid = wizard_->gridCarbides;
    ASSERT_GE(grid->Rows(), 3);
    auto choose = [&](int row) {
        grid->SetRow(row);
        wizard_->gridCarbides_Click();
        return std::pair(Number(gCuttingData->CuttingSpeed()), Number(gCuttingData->RPM()));
    };
    std::vector<std::pair<double, double>> metric;
    for (int r = 1; r < grid->Rows(); ++r)
        metric.push_back(choose(r));
    EXPECT_DOUBLE_EQ(metric[0].second, 1114); // 70 m/min on 20 mm
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Minimum recommended speed\nm/min"));
    const auto chosen = choose(1);

    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    // The switch keeps the grade, its speed and its RPM.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_DOUBLE_EQ(Number(gCuttingData->CuttingSpeed()), chosen.first);
    EXPECT_DOUBLE_EQ(Number(gCuttingData->RPM()), chosen.second);
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Minimum recommended speed\nfeet/min"));
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Maximum recommended speed\nfeet/min"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("230")); // 70 / 0.3048 = 229.7
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("495")); // 151 / 0.3048, not 150.6 / 0.3048
    EXPECT_EQ(wizard_->txtSpeed->text(), QStringLiteral("230"));
    EXPECT_EQ(wizard_->txtRPM->text(), QStringLiteral("1114"));
    EXPECT_EQ(wizard_->txtSpeedUnit->text(), QStringLiteral("feet/min"));
    for (int r = 1; r < grid->Rows(); ++r) {
        SCOPED_TRACE(grid->TextMatrix(r, 0).toStdString());
        const auto inch = choose(r);
        EXPECT_DOUBLE_EQ(inch.first, metric[r - 1].first);
        EXPECT_DOUBLE_EQ(inch.second, metric[r - 1].second);
    }
    // A typed RPM gives the same stored speed in either unit: its whole metres per minute.
    wizard_->m_RPMHasFocus = true;
    wizard_->txtRPM->setText(QStringLiteral("1000"));
    EXPECT_EQ(wizard_->txtSpeed->text(), QStringLiteral("207")); // 63 m/min
    EXPECT_NEAR(Number(gCuttingData->CuttingSpeed()), 63, 1e-9);
    wizard_->m_RPMHasFocus = false;
}

// Every grade of every material: the same stored speed and RPM in millimetres and in inches, the
// RPM from the grade's whole catalogue speed on the 20 mm diameter.
TEST_F(PassesTest, EveryGradeGivesTheSameSpeedAndRpmInEitherUnit)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    FlexGrid* materials = wizard_->gridMaterials;
    FlexGrid* grades = wizard_->gridCarbides;
    std::map<QString, std::pair<double, double>> byUnit[2];
    for (int inch : {0, 1}) {
        gPrevUnitIsInch = gUnitIsInch;
        gUnitIsInch = inch;
        wizard_->SetUnits();
        for (int m = 0; m < materials->Rows(); ++m) {
            gCuttingData->SetMaterial(VbTrim(materials->TextMatrix(m, 2)));
            wizard_->LoadGrades();
            for (int r = 1; r < grades->Rows(); ++r) {
                grades->SetRow(r);
                wizard_->gridCarbides_Click();
                const QString key = materials->TextMatrix(m, 2) + QStringLiteral(" / ") + grades->TextMatrix(r, 0);
                byUnit[inch][key] = {Number(gCuttingData->CuttingSpeed()), Number(gCuttingData->RPM())};
            }
        }
    }
    ASSERT_GT(byUnit[0].size(), 10u);
    EXPECT_EQ(byUnit[0].size(), byUnit[1].size());
    for (const auto& [key, metric] : byUnit[0]) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_EQ(byUnit[1].count(key), 1u);
        EXPECT_DOUBLE_EQ(byUnit[1][key].first, metric.first);
        EXPECT_DOUBLE_EQ(byUnit[1][key].second, metric.second);
        EXPECT_NEAR(metric.second, std::round(metric.second), 1e-6) << "a whole RPM";
        EXPECT_NEAR(metric.first, 20 * kPi * metric.second / 1000, 1e-9);
    }
}

// No grades for the material: the step keeps what it showed.
TEST_F(PassesTest, NoGradesKeepTheStep)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    const int rows = wizard_->gridCarbides->Rows();
    const QString speed = wizard_->txtSpeed->text();
    gCuttingData->SetMaterial(QStringLiteral("no such material"));
    wizard_->LoadGrades();
    EXPECT_EQ(wizard_->gridCarbides->Rows(), rows);
    EXPECT_EQ(wizard_->txtSpeed->text(), speed);
    EXPECT_EQ(wizard_->txtCarbide->text(), QStringLiteral("KT25"));
}

// Speed cells are whole numbers with halves away from zero; zero shows as an empty cell.
TEST_F(PassesTest, SpeedCellsRoundHalvesAwayFromZero)
{
    ASSERT_NO_FATAL_FAILURE(DefineUpToTools(kRegularInsert));
    ASSERT_NO_FATAL_FAILURE(NextTo(7));
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {{"72.5", "73"}, {"2.5", "3"}, {"73.5", "74"}, {"72.49", "72"}, {"0", ""}, {"0.4", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        gDbConnection->Execute(QStringLiteral("UPDATE CuttingSpeeds SET VcMax = %1 WHERE MatID = 104 AND Grade = 'KT15'")
                                   .arg(QString::fromLatin1(c.stored)));
        wizard_->LoadGrades();
        ASSERT_EQ(wizard_->gridCarbides->TextMatrix(2, 0), QStringLiteral("KT15"));
        EXPECT_EQ(wizard_->gridCarbides->TextMatrix(2, 2), QString::fromLatin1(c.shown));
    }
}
