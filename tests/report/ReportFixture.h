#pragma once
// The whole wizard with the real catalogue, a private program folder (its pictures linked from
// the built one), a private cache folder for "summary.html", and a complete selection set
// straight into the data objects and the tooling globals.
#include "model/ModelTypes.h"
#include "report/frmReport.h"
#include "report/modHTML.h"
#include "wizard/ToolingGlobals.h"
#include "wizard/WizardFixture.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <optional>
#include <vector>

// The pictures a rendered document holds: each image's name and the size it is drawn at.
struct ShownPicture {
    QString name;
    QSizeF shown;
    QImage image;
};

inline std::vector<ShownPicture> PicturesOf(QTextDocument* document)
{
    std::vector<ShownPicture> pictures;
    // Nested tables hold the pictures: walk every block of every frame.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
            QImage image = resource.value<QImage>();
            if (image.isNull())
                image = resource.value<QPixmap>().toImage();
            if (image.isNull())
                image.loadFromData(resource.toByteArray());
            pictures.push_back({format.name(), QSizeF(format.width(), format.height()), image});
        }
    }
    return pictures;
}

class ReportTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        ASSERT_TRUE(programDir_.isValid());
        ASSERT_TRUE(cacheDir_.isValid());
        cacheHome_.emplace("XDG_CACHE_HOME", cacheDir_.path().toUtf8().constData());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ReportFilePath()).absolutePath()));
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
        if (locale_) {
            gLanguageManager->SetLocalLanguage(false);
            gIsLocalLanguage = false;
            locale_.reset();
            LoadUIStrings();
        }
        cacheHome_.reset();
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
            {QStringLiteral("Anvil screw"), QStringLiteral("SA-16"), Img(QStringLiteral("spare/pic/anvil_screw.jpg"))},
            {QStringLiteral("Insert screw"), QStringLiteral("SI-16"), Img(QStringLiteral("spare/pic/clamp_screw.jpg"))},
            {}, // the slot at the upper bound lists nothing
        };
        gHolderDrawingPath = Img(QStringLiteral("holders/drw/63k_e.png"));
        gInsertDrawingPath = Img(QStringLiteral("inserts/drw/63k_e.png"));

        gWorkMethod->SetMethod(gTextChuckToTail);
        gWorkMethod->SetPictureFile(Img(QStringLiteral("misc/2.jpg")));
        gModifiedFlankAngle = 25;
        gWorkMethod->SetInfeedMethod(gTextModifiedFlank);
        gWorkMethod->SetInfeedMethodPic(Img(QStringLiteral("misc/flank_infeed_m.jpg")));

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

    // Switches the interface to a language pack as the settings dialog does (code "eng": English).
    void UseLanguage(const char* locale, const char* code)
    {
        locale_.emplace("LC_ALL", locale);
        const bool local = QLatin1String(code) != QLatin1String("eng");
        InstallLanguageSwitchHooks();
        SwitchInterfaceLanguage(local);
        if (local) {
            ASSERT_NE(GetLangText(1063), QStringLiteral("Next")) << code;
        }
    }

    // ISO M20x2.5 external chosen through the wizard as a user does, up to the passes step.
    void WalkToPasses()
    {
        wizard_->ResetData();
        wizard_->SSTab1->SetTab(1);
        ASSERT_NO_FATAL_FAILURE(DefineIsoM20());
        for (int step : {5, 6, 7, 8}) {
            Next();
            ASSERT_EQ(Step(), step);
        }
    }

    QString SummaryPath() const { return ReportFilePath(); }
    QByteArray ReportBytes() const { return ReadBytes(SummaryPath()); }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir programDir_;
    QTemporaryDir cacheDir_;
    std::optional<EnvScope> cacheHome_;
    std::optional<EnvScope> locale_;
    QString savedAppPath_;
};
