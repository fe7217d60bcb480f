#pragma once
// The whole wizard with the real catalogue, a private program folder (its pictures linked from
// the built one) for "summary.html", and a complete selection set straight into the data
// objects and the tooling globals.
#include "model/ModelTypes.h"
#include "report/frmReport.h"
#include "report/modHTML.h"
#include "wizard/ToolingGlobals.h"
#include "wizard/WizardFixture.h"

#include <QFile>
#include <QTemporaryDir>

class ReportTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        ASSERT_TRUE(programDir_.isValid());
        ASSERT_TRUE(QFile::link(BuiltProgramDir() + QStringLiteral("/img"), programDir_.filePath(QStringLiteral("img"))));
        savedAppPath_ = gAppPath;
        gAppPath = programDir_.path();
        gSpareParts.Clear();
        gHolderDrawingPath.clear();
        gInsertDrawingPath.clear();
    }

    void TearDown() override
    {
        UnloadReportForm();
        gSpareParts.Clear();
        gHolderDrawingPath.clear();
        gInsertDrawingPath.clear();
        gAppPath = savedAppPath_;
        WizardTest::TearDown();
    }

    QString Img(const QString& relative) const { return gAppPath + QStringLiteral("/img/") + relative; }

    // A thread, a tool with dimensions and two spare parts, the cutting data and three rows of
    // the passes grid.
    void FillSelection(const QString& anvil = QStringLiteral("AE 16 -1.5"))
    {
        DefineIsoM20();
        DetailTable holder = DetailTable::FromRows({{QStringLiteral("h1"), QStringLiteral("20 mm")},
                                                    {QStringLiteral("b"), QStringLiteral("16 mm")},
                                                    {QStringLiteral("l1"), QStringLiteral("125 mm")}});
        DetailTable insert = DetailTable::FromRows({{QStringLiteral("L"), QStringLiteral("16 mm")},
                                                    {QStringLiteral("IC"), QStringLiteral("9.525 mm")}});
        gToolsData->SetHolder(MakeValueWithDetails(QStringLiteral("SER 2020 K16"), holder));
        gToolsData->SetInsert(MakeValueWithDetails(QStringLiteral("16ER 2.5 ISO"), insert));
        gToolsData->SetAnvil(anvil);

        gSpareParts.entries = {
            {QStringLiteral("Anvil screw"), QStringLiteral("SA-16"), Img(QStringLiteral("spare/SA-16.jpg"))},
            {QStringLiteral("Insert screw"), QStringLiteral("SI-16"), Img(QStringLiteral("spare/SI-16.jpg"))},
            {}, // the slot at the upper bound lists nothing
        };
        gHolderDrawingPath = Img(QStringLiteral("holders/SER.jpg"));
        gInsertDrawingPath = Img(QStringLiteral("inserts/16ER.jpg"));

        gWorkMethod->SetMethod(gTextChuckToTail);
        gWorkMethod->SetPictureFile(Img(QStringLiteral("misc/EX_PAR.JPG")));
        gModifiedFlankAngle = 25;
        gWorkMethod->SetInfeedMethod(gTextModifiedFlank);
        gWorkMethod->SetInfeedMethodPic(Img(QStringLiteral("misc/3.jpg")));

        gCuttingData->SetCarbide(QStringLiteral("KT20"));

        FlexGrid* grid = wizard_->gridPasses;
        grid->SetRows(3);
        grid->SetCols(5);
        const QStringList rows[] = {
            {QStringLiteral("Pass"), QStringLiteral("Depth"), QStringLiteral("Acc."), QStringLiteral("Shift"), QStringLiteral("Dia.")},
            {QStringLiteral("1"), QStringLiteral("0.30"), QStringLiteral("0.30"), QStringLiteral("0.17"), QStringLiteral("19.40")},
            {QStringLiteral("2"), QStringLiteral("0.25"), QStringLiteral("0.55"), QStringLiteral("0.32"), QStringLiteral("18.90")},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                grid->SetTextMatrix(r, c, rows[r][c]);
    }

    QString SummaryPath() const { return gAppPath + QStringLiteral("/summary.html"); }
    QByteArray ReportBytes() const { return ReadBytes(SummaryPath()); }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir programDir_;
    QString savedAppPath_;
};
