// Every screen read in every interface language, in the main window with the properties tree
// beside the wizard: the texts of each step's controls fit them, measured with the controls' own
// fonts, the grids keep their headers in view and do not scroll sideways, and the tree shows its
// lines whole at the width it opens with.
// With KZ_SCREENSHOT_DIR set, each step is also saved as a picture (run under an X server with
// QT_QPA_PLATFORM=xcb for pictures taken from the screen).
#include "WizardFixture.h"
#include "app/MDIForm1.h"
#include "app/frmSettings.h"
#include "platform/Registry.h"
#include "info/frmDisclaimer.h"
#include "info/frmSplash.h"
#include "info/frmWhatsNew.h"
#include "report/frmReport.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidgetItemIterator>

namespace {

struct Language {
    const char* locale;
    const char* code;
};

// One locale per language pack.
constexpr Language kLanguages[] = {
    {"en_US.UTF-8", "eng"}, {"de_DE.UTF-8", "ger"}, {"fr_FR.UTF-8", "fre"}, {"it_IT.UTF-8", "ita"},
    {"es_ES.UTF-8", "spa"}, {"pt_PT.UTF-8", "por"}, {"pl_PL.UTF-8", "pol"}, {"cs_CZ.UTF-8", "cze"},
    {"da_DK.UTF-8", "dan"}, {"nb_NO.UTF-8", "nor"}, {"sv_SE.UTF-8", "swe"}, {"ru_RU.UTF-8", "rus"},
    {"ja_JP.UTF-8", "jap"}, {"ko_KR.UTF-8", "kor"}, {"zh_TW.UTF-8", "cht"},
};

class LayoutTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        // The main window as the program shows it: the tree beside the wizard, opened on a
        // screen with room for the tree's lines.
        MDIForm1::SetAvailableAreaForTesting([] { return QRect(0, 0, 1920, 1080); });
        SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew, QStringLiteral("False"));
        main_ = new MDIForm1;
        main_->Form_Load();
        UseMainWindowTree();
        main_->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        gLanguageManager->SetLocalLanguage(false);
        gIsLocalLanguage = false;
        locale_.reset();
        LoadUIStrings();
        ReleaseDataObjects();
        delete main_;
        main_ = nullptr;
        MDIForm1::SetAvailableAreaForTesting({});
        WizardTest::TearDown();
    }

    // The data objects show their properties in the main window's tree.
    void UseMainWindowTree()
    {
        ReleaseDataObjects();
        InitializeTreeRoot(main_->TreeForm()->tvwFolders);
        CreateDataObjects();
        wizard_->ResetData();
        EnsureMaterial();
    }

    // Switches the interface to the language as the settings dialog does.
    void UseLanguage(const Language& language)
    {
        locale_.emplace("LC_ALL", language.locale);
        const bool local = QLatin1String(language.code) != QLatin1String("eng");
        InstallLanguageSwitchHooks();
        LanguageSwitchHooks().InitializeTreeRoot = [this] { InitializeTreeRoot(main_->TreeForm()->tvwFolders); };
        LanguageSwitchHooks().SetTreeUIStrings = [this] { main_->TreeForm()->SetUIStrings(); };
        LanguageSwitchHooks().SetMainUIStrings = [this] { main_->SetUIStrings(); };
        SwitchInterfaceLanguage(local);
        if (local) {
            ASSERT_NE(GetLangText(1063), QStringLiteral("Next")) << language.code;
        }
        main_->show();
    }

    // The window's texts fit, the tree's lines too; a picture of it is kept when asked for.
    void Check(const Language& language, const QString& state)
    {
        QCoreApplication::processEvents();
        QStringList problems = TextFitProblems(main_);
        problems << TreeLinesCut();
        EXPECT_TRUE(problems.isEmpty()) << language.code << " " << state.toStdString() << ":\n  "
                                        << problems.join(QStringLiteral("\n  ")).toStdString();
        SaveScreenshot(main_, QStringLiteral("%1-%2").arg(QLatin1String(language.code), state));
    }

    // The tree, its nodes opened, at the width it opened with (measured on the lines it held at
    // the start, with room for the numbers to come): no number is cut, and a longer text that is
    // cut shows whole as its tooltip.
    QStringList TreeLinesCut()
    {
        TreeView* tree = main_->TreeForm()->tvwFolders;
        tree->expandAll();
        main_->PaneSplitter()->setSizes({main_->TreeOpeningWidth(), main_->WizardForm()->width()});
        QCoreApplication::processEvents();
        static const QRegularExpression number(QStringLiteral(" = [-+]?[0-9]"));
        QStringList problems;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem* node = *it;
            if (!tree->IsCut(node))
                continue;
            if (node->text(0).contains(number))
                problems << QStringLiteral("tree \"%1\": number cut at %2 px").arg(node->text(0)).arg(tree->viewport()->width());
            tree->scrollToItem(node);
            const QPoint pos = tree->visualItemRect(node).center();
            QHelpEvent help(QEvent::ToolTip, pos, tree->viewport()->mapToGlobal(pos));
            QApplication::sendEvent(tree->viewport(), &help);
            if (!QToolTip::isVisible() || QToolTip::text() != node->text(0))
                problems << QStringLiteral("tree \"%1\": cut without its tooltip").arg(node->text(0));
        }
        // Gone at once, not after the tooltip's fading delay: the next check reads the window.
        QToolTip::hideText();
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("qtooltip_label"))
                w->hide();
        return problems;
    }

    std::optional<EnvScope> locale_;
    MDIForm1* main_ = nullptr;
};

// Every step and its alternative views, in every language.
TEST_F(LayoutTest, EveryStepHoldsItsTextsInEveryLanguage)
{
    int reports = 0;
    WizardHooks().ShowReport = [&](const FlexGrid*) {
        ++reports;
        return -1;
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        wizard_->ResetData();
        wizard_->SSTab1->SetTab(1);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        wizard_->SSTab1->SetTab(0);
        Check(language, QStringLiteral("step0"));
        EXPECT_TRUE(wizard_->imgGettingStarted->HasPicture());
        EXPECT_FALSE(wizard_->txtGettingStarted->toPlainText().isEmpty());
        wizard_->SSTab1->SetTab(1);
        wizard_->lstEI->setCurrentRow(2);
        Check(language, QStringLiteral("step1"));
        Next();
        ASSERT_EQ(Step(), 2);
        PickStandard(QStringLiteral("ISO"));
        Check(language, QStringLiteral("step2"));
        Next();
        ASSERT_EQ(Step(), 3);
        PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
        Check(language, QStringLiteral("step3"));
        EXPECT_EQ(wizard_->gridMaterials->horizontalScrollBar()->maximum(), 0);
        Next();
        ASSERT_EQ(Step(), 5);
        Check(language, QStringLiteral("step5"));
        EXPECT_EQ(wizard_->gridTools->horizontalScrollBar()->maximum(), 0);
        // Each filter frame's first option stands below the frame's title, clear of its border.
        for (const auto& [frame, first] : {std::pair<QGroupBox*, QWidget*>{wizard_->frameProfile, wizard_->optProfile[0]},
                                           {wizard_->frameGradeType, wizard_->optAll},
                                           {wizard_->frameCoolType, wizard_->optAllCool},
                                           {wizard_->frameHolderFamily, wizard_->cmbFamily}}) {
            EXPECT_GE(first->y(), QFontMetrics(frame->font()).height()) << frame->title().toStdString();
            EXPECT_LE(first->geometry().bottom(), frame->height()) << frame->title().toStdString();
        }
        wizard_->cmdPicture->click();
        Check(language, QStringLiteral("step5-drawings"));
        wizard_->cmdSpareParts->click();
        ASSERT_TRUE(wizard_->frameSpareParts->isVisibleTo(wizard_));
        Check(language, QStringLiteral("step5-spareparts"));
        // Names, pictures and codes side by side, without scrolling sideways.
        EXPECT_EQ(wizard_->gridSpareParts->horizontalScrollBar()->maximum(), 0);
        wizard_->cmdSpareParts->click();
        Next();
        ASSERT_EQ(Step(), 6);
        Check(language, QStringLiteral("step6"));
        // All four infeed methods in view, none cut.
        ASSERT_EQ(wizard_->lstInfeed->count(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(wizard_->lstInfeed->viewport()->rect().contains(
                wizard_->lstInfeed->visualItemRect(wizard_->lstInfeed->item(i))))
                << i;
        }
        Next();
        ASSERT_EQ(Step(), 7);
        Check(language, QStringLiteral("step7"));
        // The minimum and maximum speeds of a grade are read together, without scrolling sideways.
        EXPECT_EQ(wizard_->gridCarbides->horizontalScrollBar()->maximum(), 0);
        Next();
        ASSERT_EQ(Step(), 8);
        Check(language, QStringLiteral("step8"));
        // Every column of the passes, the diameter last, inside the frame.
        EXPECT_EQ(wizard_->gridPasses->horizontalScrollBar()->maximum(), 0);
        wizard_->chkZeroCut->setChecked(true);
        EXPECT_TRUE(wizard_->imgSupFinish->isVisibleTo(wizard_));
        EXPECT_TRUE(wizard_->imgSupFinish->HasPicture());
        Check(language, QStringLiteral("step8-superfinish"));
        wizard_->chkZeroCut->setChecked(false);
        Next();
        EXPECT_EQ(Step(), 8);
    }
    EXPECT_EQ(reports, int(std::size(kLanguages)));
}

// A thread no tool fits: the notice and the made-to-order picture, nothing of an earlier search.
TEST_F(LayoutTest, NoToolsScreenShowsOnlyTheNoticeAndItsPicture)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        wizard_->ResetData();
        wizard_->SSTab1->SetTab(1);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        // An earlier search with tools, its spare parts open.
        wizard_->lstEI->setCurrentRow(-1);
        ASSERT_NO_FATAL_FAILURE(DefineIsoM20());
        Next();
        ASSERT_EQ(Step(), 5);
        wizard_->cmdSpareParts->click();
        Back();
        ASSERT_EQ(Step(), 3);
        wizard_->SSTab1->SetTab(1);
        wizard_->lstEI->setCurrentRow(0);
        Next();
        PickStandard(QStringLiteral("ISO"));
        Next();
        ASSERT_EQ(Step(), 3);
        PickCombo(wizard_->cmbPitch, QStringLiteral("0.5"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M3x0.5"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("10"));
        Next();
        ASSERT_EQ(Step(), 5);
        ASSERT_TRUE(wizard_->lblShape->isVisibleTo(wizard_));
        EXPECT_EQ(wizard_->lblShape->text(), gTextNoToolsContactDistributor);
        EXPECT_TRUE(wizard_->imgTailorMade->isVisibleTo(wizard_));
        EXPECT_TRUE(wizard_->imgTailorMade->HasPicture());
        for (QWidget* earlier : std::initializer_list<QWidget*>{wizard_->imgHolder, wizard_->imgInsert,
                                                                wizard_->frameSpareParts, wizard_->gridTools,
                                                                wizard_->cmdSpareParts, wizard_->cmdPicture})
            EXPECT_FALSE(earlier->isVisibleTo(wizard_)) << earlier->metaObject()->className();
        // The notice and the picture do not cover each other.
        EXPECT_FALSE(wizard_->lblShape->geometry().intersects(wizard_->imgTailorMade->geometry()));
        Check(language, QStringLiteral("step5-notools"));
        // Back, as the user goes on from here.
        Back();
        EXPECT_EQ(Step(), 3);
    }
}

// The thread-data grid with the longest row names (tapered pipe threads) and values of 100 mm
// and more.
TEST_F(LayoutTest, ThreadDataHoldsLongNamesAndLargeValues)
{
    const struct {
        int type;
        const char* standard;
        const char* pitch;
        const char* size;
    } threads[] = {
        {2, "NPT", nullptr, nullptr},
        {0, "ISO", "6", "M300x6"},
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        for (const auto& t : threads) {
            wizard_->ResetData();
            wizard_->SSTab1->SetTab(1);
            ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
            ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(t.type, QString::fromLatin1(t.standard)));
            if (t.pitch)
                PickCombo(wizard_->cmbPitch, QString::fromLatin1(t.pitch));
            if (t.size)
                PickCombo(wizard_->cmbNomDiam[0], QString::fromLatin1(t.size));
            else if (wizard_->cmbNomDiam[1]->isVisibleTo(wizard_))
                wizard_->cmbNomDiam[1]->setCurrentIndex(wizard_->cmbNomDiam[1]->count() - 1);
            else
                wizard_->cmbNomDiam[0]->setCurrentIndex(wizard_->cmbNomDiam[0]->count() - 1);
            ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
            QCoreApplication::processEvents();
            ASSERT_GT(wizard_->gridCalculatedFields->Rows(), 3) << t.standard;
            const QStringList problems = GridFitProblems(wizard_->gridCalculatedFields, QStringLiteral("gridCalculatedFields"));
            EXPECT_TRUE(problems.isEmpty()) << language.code << " " << t.standard << ":\n  "
                                            << problems.join(QStringLiteral("\n  ")).toStdString();
            Check(language, QStringLiteral("step3-%1").arg(QLatin1String(t.standard)));
        }
    }
}

// The passes grid at its widest values: four-digit diameters, three decimals in millimetres and
// four in inches, either decimal separator, in every language: every column inside the frame.
TEST_F(LayoutTest, PassesGridHoldsItsWidestValues)
{
    const struct {
        int inch;
        const char* depth;
        const char* total;
        const char* shift;
        const char* diameter;
    } widest[] = {
        {0, "9.999", "12.345", "-12.345", "1234.567"}, {0, "9,999", "12,345", "-12,345", "1234,567"},
        {1, "0.3937", "0.4860", "-0.4860", "48.6050"},  {1, "0,3937", "0,4860", "-0,4860", "48,6050"},
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        wizard_->SSTab1->SetTab(8);
        for (const auto& w : widest) {
            gUnitIsInch = w.inch;
            PassesTable table(7, 30);
            for (int r = 0; r < table.RowCount(); ++r) {
                const QString row[7] = {QStringLiteral("%1P").arg(r + 1), QString::fromLatin1(w.depth),
                                        QString::fromLatin1(w.total), QStringLiteral("Z"), QString::fromLatin1(w.shift),
                                        QStringLiteral("D"), QString::fromLatin1(w.diameter)};
                for (int c = 0; c < 7; ++c)
                    table(c, r) = row[c];
            }
            wizard_->FillPassesGrid(table, 12.345);
            QCoreApplication::processEvents();
            const QStringList problems = GridFitProblems(wizard_->gridPasses, QStringLiteral("gridPasses"));
            EXPECT_TRUE(problems.isEmpty()) << language.code << " " << w.diameter << ":\n  "
                                            << problems.join(QStringLiteral("\n  ")).toStdString();
            EXPECT_EQ(wizard_->gridPasses->horizontalScrollBar()->maximum(), 0) << language.code << " " << w.diameter;
        }
        SaveScreenshot(main_, QStringLiteral("%1-passes-widest").arg(QLatin1String(language.code)));
    }
    gUnitIsInch = 0;
}

// The inch display, 1/2-13 UNC: the unit names (feet per minute, inch) fit their boxes on every
// step that shows them.
TEST_F(LayoutTest, InchDisplayHoldsItsUnitsInEveryLanguage)
{
    WizardHooks().ShowReport = [](const FlexGrid*) { return -1; };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        wizard_->ResetData();
        wizard_->SSTab1->SetTab(1);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        SwitchDisplayUnit(1);
        SwitchToolingUnit(1);
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(2, QStringLiteral("UN")));
        PickCombo(wizard_->cmbPitch, QStringLiteral("13"));
        PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("1/2-13 UNC"));
        ClearAndType(wizard_->txtThreadLength, QStringLiteral("1"));
        Check(language, QStringLiteral("inch-step3"));
        Next();
        ASSERT_EQ(Step(), 5);
        Check(language, QStringLiteral("inch-step5"));
        Next();
        ASSERT_EQ(Step(), 6);
        Next();
        ASSERT_EQ(Step(), 7);
        ASSERT_FALSE(wizard_->txtSpeedUnit->text().isEmpty());
        Check(language, QStringLiteral("inch-step7"));
        Next();
        ASSERT_EQ(Step(), 8);
        Check(language, QStringLiteral("inch-step8"));
        SwitchDisplayUnit(0);
        SwitchToolingUnit(0);
    }
}

// The report window over the main window: the note whole on as many lines as it needs, the
// buttons' texts whole, the buttons in one row of one height, none covering another or the note.
TEST_F(LayoutTest, ReportWindowHoldsItsTextsInEveryLanguage)
{
    SetReportOwner(main_);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        frmReport report(main_);
        report.show();
        QCoreApplication::processEvents();
        const QStringList problems = TextFitProblems(&report);
        EXPECT_TRUE(problems.isEmpty()) << language.code << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
        const QList<QWidget*> row{report.lblReportNote, report.cmdSendEmail, report.cmdPrint, report.cmdSaveAs,
                                  report.cmdBack, report.cmdRestart};
        for (qsizetype i = 0; i < row.size(); ++i) {
            EXPECT_TRUE(report.rect().contains(row[i]->geometry())) << row[i]->objectName().toStdString();
            EXPECT_FALSE(row[i]->geometry().intersects(report.WebBrowser1->geometry())) << row[i]->objectName().toStdString();
            for (qsizetype j = i + 1; j < row.size(); ++j)
                EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry()))
                    << row[i]->objectName().toStdString() << " / " << row[j]->objectName().toStdString();
            if (i > 1) {
                EXPECT_EQ(row[i]->y(), row[1]->y()) << row[i]->objectName().toStdString();
                EXPECT_EQ(row[i]->height(), row[1]->height()) << row[i]->objectName().toStdString();
            }
        }
        SaveScreenshot(&report, QStringLiteral("%1-report").arg(QLatin1String(language.code)));
        report.hide();
    }
    SetReportOwner(nullptr);
}

// The information windows and the settings dialog in every language.
TEST_F(LayoutTest, InformationWindowsHoldTheirTextsInEveryLanguage)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        frmSplash splash;
        splash.cmdOK->setVisible(true);
        frmDisclaimer disclaimer;
        frmWhatsNew whatsNew;
        frmSettings settings(nullptr, 1);
        for (QWidget* window : std::initializer_list<QWidget*>{&splash, &disclaimer, &whatsNew, &settings}) {
            const QStringList problems = TextFitProblems(window);
            EXPECT_TRUE(problems.isEmpty()) << language.code << " " << window->objectName().toStdString() << ":\n  "
                                            << problems.join(QStringLiteral("\n  ")).toStdString();
            SaveScreenshot(window, QStringLiteral("%1-%2").arg(QLatin1String(language.code), window->objectName()));
            window->hide();
        }
    }
}

// The grids' fixed rows stay at the top of their cells after scrolling and after a new search.
TEST_F(LayoutTest, GridHeadersStayInViewAfterScrollingAndANewSearch)
{
    wizard_->show();
    DefineIsoM20();
    Next();
    ASSERT_EQ(Step(), 5);
    FlexGrid* tools = wizard_->gridTools;
    ASSERT_EQ(tools->FixedRows(), 1);
    // The logo in the corner is there; a shank of 1 1/4 inch (31.75 mm) is shown whole.
    EXPECT_FALSE(wizard_->imgTellan->pixmap().isNull());
    tools->SetTextMatrix(1, 1, QStringLiteral("31.75"));
    EXPECT_TRUE(GridFitProblems(tools, QStringLiteral("gridTools")).isEmpty());
    ASSERT_GT(tools->verticalScrollBar()->maximum(), 0) << "too few tools to scroll";
    EXPECT_TRUE(FixedRowsInView(tools));
    tools->verticalScrollBar()->setValue(tools->verticalScrollBar()->maximum());
    EXPECT_TRUE(FixedRowsInView(tools));
    // Its columns fit: no sideways scrolling with nothing to show. A column made wider than the
    // view scrolls; the next search starts at the first column again.
    EXPECT_EQ(tools->horizontalScrollBar()->maximum(), 0);
    tools->SetColWidth(0, 9000);
    QCoreApplication::processEvents();
    ASSERT_GT(tools->horizontalScrollBar()->maximum(), 0);
    tools->horizontalScrollBar()->setValue(tools->horizontalScrollBar()->maximum());
    // A filter searches anew and scrolls the first tool to the top, and back to the first column.
    wizard_->optWithoutCool->setChecked(true);
    wizard_->optAllCool->setChecked(true);
    EXPECT_EQ(tools->TopRow(), 1);
    EXPECT_EQ(tools->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(FixedRowsInView(tools));

    // Back to step 3 and a new search for another thread.
    Back();
    ASSERT_EQ(Step(), 3);
    PickCombo(wizard_->cmbPitch, QStringLiteral("1.5"));
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M16x1.5"));
    Next();
    ASSERT_EQ(Step(), 5);
    EXPECT_TRUE(FixedRowsInView(tools));
    EXPECT_EQ(tools->verticalScrollBar()->value(), tools->verticalScrollBar()->minimum());

    // The material grid opens at its first column.
    EXPECT_EQ(wizard_->gridMaterials->horizontalScrollBar()->value(), 0);

    // The passes grid keeps its header while its rows scroll.
    Next();
    Next();
    Next();
    ASSERT_EQ(Step(), 8);
    FlexGrid* passes = wizard_->gridPasses;
    ASSERT_EQ(passes->FixedRows(), 1);
    wizard_->txtNumPasses->setText(QStringLiteral("30"));
    QCoreApplication::processEvents();
    ASSERT_GT(passes->verticalScrollBar()->maximum(), 0) << "too few passes to scroll";
    passes->verticalScrollBar()->setValue(passes->verticalScrollBar()->maximum());
    EXPECT_TRUE(FixedRowsInView(passes));
}

} // namespace
