#pragma once
// The whole wizard with the real catalogue, driven up to the infeed, grade and passes steps for
// an ISO M20x2.5 external thread, 30 mm long, with a tool chosen from the catalogue.
#include "wizard/WizardFixture.h"

#include "model/ModelTypes.h"

#include <QRegularExpression>
#include <cmath>

class PassesTest : public WizardTest {
public:
    // Standard inserts of the catalogue for ISO 2.5 mm, external.
    static inline const QString kRegularInsert = QStringLiteral("16ER2.5ISO");
    static inline const QString kQPXInsert = QStringLiteral("16ER2.5ISOQ");
    static inline const QString kMultiToothInsert = QStringLiteral("16ER2.5ISO+2"); // catalogue depths 0.682, 0.511, 0.34
    static inline const QString kPartialInsert = QStringLiteral("16ERA60");        // nose radius 0.05

    // Row of the feed-direction list giving this working method.
    int WorkingMethodRow(const QString& method) const
    {
        for (int i = 0; i < wizard_->lstWorkingMethod->count(); ++i) {
            wizard_->lstWorkingMethod->setCurrentRow(i);
            if (gWorkMethod->Method() == method)
                return i;
        }
        return -1;
    }
    // The application data's standard as the standards step stores it.
    static void SetStandardKey(const QString& key) { gAppData->SetStandard(key + QStringLiteral("@") + key); }
    // Row of the thread-type list giving ei ("E"/"I").
    int ThreadTypeRow(const QString& ei) const
    {
        for (int i = 0; i < wizard_->lstEI->count(); ++i) {
            wizard_->lstEI->setCurrentRow(i);
            if (gAppData->ei() == ei)
                return i;
        }
        return -1;
    }

    // Steps 1 to 3 for M20x2.5, 30 mm, then step 5; ends on step 5 with the given insert chosen.
    void DefineUpToTools(const QString& insert, const QString& insertStyle = QStringLiteral("Standard"),
                         const QString& ei = QStringLiteral("E"), bool chuckToTail = true)
    {
        const int typeRow = ThreadTypeRow(ei);
        ASSERT_GE(typeRow, 0);
        wizard_->lstEI->setCurrentRow(typeRow);
        const int methodRow = WorkingMethodRow(chuckToTail ? gTextChuckToTail : gTextTailToChuck);
        ASSERT_GE(methodRow, 0);
        wizard_->lstWorkingMethod->setCurrentRow(methodRow);
        wizard_->cmdNext_Click();
        ASSERT_EQ(Step(), 2);
        PickStandard(QStringLiteral("ISO"));
        wizard_->cmdNext_Click();
        ASSERT_EQ(Step(), 3);
        PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
        wizard_->cmdNext_Click();
        ASSERT_EQ(Step(), 5);
        ChooseTool(insert, insertStyle);
    }

    // What the tooling step leaves behind for the later steps.
    static void ChooseTool(const QString& insert, const QString& insertStyle)
    {
        gToolsData->SetHolder(QStringLiteral("SER2020K16"));
        gToolsData->SetInsert(insert);
        gToolsData->SetInsertStyle(insertStyle);
        gStandardFlankAngle1 = 30;
        gStandardFlankAngle2 = 30;
    }

    void GoToPassesStep(const QString& insert = kRegularInsert,
                        const QString& insertStyle = QStringLiteral("Standard"))
    {
        ASSERT_NO_FATAL_FAILURE(DefineUpToTools(insert, insertStyle));
        ASSERT_NO_FATAL_FAILURE(NextTo(8));
    }

    double ProfileHeight() const { return Number(gThreadData->ProfileHeight()); }

    // A grid cell or table text read as a number ("." is the test locale's separator).
    static double Cell(const QString& text)
    {
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? v : std::nan("");
    }
    double GridCell(int row, int col) const { return Cell(wizard_->gridPasses->TextMatrix(row, col)); }
    int GridPasses() const { return wizard_->gridPasses->Rows() - 1; }

    // Sets the number of passes as the program does when the box changes.
    void SetPasses(int n) { wizard_->txtNumPasses->setText(QString::number(n)); }

    // No number of the tree or of the passes grids is "nan" or "inf".
    void ExpectNoBrokenNumbers() const
    {
        static const QRegularExpression broken(QStringLiteral("\\b(nan|inf)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (const QString& text : AllNodeTexts())
            EXPECT_FALSE(broken.match(text).hasMatch()) << text.toStdString();
        for (FlexGrid* grid : {wizard_->gridPasses, wizard_->gridPassesTotal, wizard_->gridCarbides})
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    EXPECT_FALSE(broken.match(grid->TextMatrix(r, c)).hasMatch())
                        << grid->TextMatrix(r, c).toStdString();
        for (QLineEdit* box : {wizard_->txtSpeed, wizard_->txtRPM, wizard_->txtNumPasses, wizard_->txtTotalDepth})
            EXPECT_FALSE(broken.match(box->text()).hasMatch()) << box->text().toStdString();
    }
};
