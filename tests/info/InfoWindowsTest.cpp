// The information windows: release history, licence agreement, splash/About, the what's-new
// option and the hidden text export.
#include "support/FakeLanguageManager.h"
#include "app/modOptions.h"
#include "info/frmDisclaimer.h"
#include "info/frmSplash.h"
#include "info/frmWhatsNew.h"
#include "kzversion.h"
#include "platform/MsgBox.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class InfoWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPath = gAppPath;
        QFile::remove(SettingsFilePath(kOptAppName));
    }
    void TearDown() override
    {
        gAppPath = savedPath;
        gExtendedMode = false;
        QFile::remove(SettingsFilePath(kOptAppName));
    }
    ScopedLanguageManager language;
    QString savedPath;
};

QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

TEST(ReleaseNotes, StructureWithAndWithoutExtendedMode)
{
    for (bool extended : {false, true}) {
        const QString text = ReleaseNotesText(extended);
        const QStringList lines = Lines(text);
        EXPECT_EQ(lines.size(), extended ? 152 : 151);
        EXPECT_EQ(lines.first(), QStringLiteral("KZ Gen Version 5.0.7 Features (13 January 2013)"));
        EXPECT_FALSE(text.endsWith(u'\n'));
        EXPECT_FALSE(text.contains(QStringLiteral("\r\n\r\n")));
        EXPECT_FALSE(text.contains(u'\n') && text.count(u'\n') != text.count(QStringLiteral("\r\n")));
        EXPECT_EQ(lines.filter(QStringLiteral("KZ Gen Version ")).size(), 19);

        // The 5.0.4 section ends with item 10, or 11 in extended mode, before its dash line.
        const int heading = lines.indexOf(QStringLiteral("KZ Gen Version 5.0.4 Features"));
        ASSERT_GE(heading, 0);
        int separator = heading + 1;
        while (!lines[separator].startsWith(u'-'))
            ++separator;
        EXPECT_TRUE(lines[separator - 1].startsWith(extended ? QStringLiteral("11. ") : QStringLiteral("10. ")));
        EXPECT_EQ(lines[separator], QString(56, u'-'));
    }
}

TEST_F(InfoWindowsTest, AgreementTextLineBreaks)
{
    language.manager.english.clear();
    EXPECT_EQ(AgreementText(), QStringLiteral("\r\n").repeated(46));

    for (int id = 2001; id <= 2026; ++id)
        language.manager.english.insert(id, QStringLiteral("T%1").arg(id));
    const QString text = AgreementText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("T2001\r\n\r\nT2002\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("T2021\r\n\r\nT2022\r\nT2023\r\nT2024\r\nT2025\r\nT2026")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("T2026")));
}

TEST_F(InfoWindowsTest, DisclaimerCaptionsAndEscCloses)
{
    QTemporaryDir folder;
    gAppPath = folder.path(); // no logo there: the window still opens
    frmDisclaimer window;
    EXPECT_EQ(window.windowTitle(), language.manager.GetStringByID(1031));
    EXPECT_EQ(window.cmdContinue->text(), language.manager.GetStringByID(1025));
    EXPECT_TRUE(window.txtDisclaimer->isReadOnly());
    window.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &esc);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(InfoWindowsTest, SplashVersionPictureAndNoKeyClosesIt)
{
    gAppPath = QStringLiteral(KZ_TEST_PROGRAM_DIR);
    frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version %1.%2.%3")
                                             .arg(KZ_VERSION_MAJOR)
                                             .arg(KZ_VERSION_MINOR)
                                             .arg(KZ_VERSION_REVISION));
    EXPECT_TRUE(splash.HasPicture());
    EXPECT_FALSE(splash.cmdOK->isVisibleTo(&splash));
    EXPECT_EQ(splash.cmdDisclaimer->text(), language.manager.GetStringByID(1031));

    splash.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&splash, &esc);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&splash, &enter);
    splash.close();
    EXPECT_TRUE(splash.isVisible());
    splash.Unload();
    EXPECT_FALSE(splash.isVisible());

    QTemporaryDir empty;
    gAppPath = empty.path();
    frmSplash plain;
    EXPECT_FALSE(plain.HasPicture());
}

TEST_F(InfoWindowsTest, WhatsNewWritesItsOptionOnEveryClose)
{
    {
        frmWhatsNew window; // first start: no option stored yet
        EXPECT_FALSE(window.chkDontShow->isChecked());
        EXPECT_EQ(window.windowTitle(), language.manager.GetStringByID(1134));
        EXPECT_TRUE(window.txtWhatsNew->toPlainText().startsWith(QStringLiteral("KZ Gen Version 5.0.7")));
        EXPECT_FALSE(window.Command1->isVisibleTo(&window));
        window.show();
        window.cmdOK->click();
    }
    EXPECT_EQ(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew), QStringLiteral("true"));

    {
        frmWhatsNew window;
        window.chkDontShow->setChecked(true);
        window.show();
        window.close(); // the close box
    }
    EXPECT_EQ(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew), QStringLiteral("False"));
    EXPECT_FALSE(ReadWhatsNewOption());

    frmWhatsNew again;
    EXPECT_TRUE(again.chkDontShow->isChecked());
}

TEST_F(InfoWindowsTest, ExportWritesEveryIdAsCsv)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("texts.csv"));
    ASSERT_TRUE(ExportLanguageTexts(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2500);
    EXPECT_EQ(lines[0], QStringLiteral("1,"));
    EXPECT_EQ(lines[1113], QStringLiteral("1114,") + language.manager.GetStringByID(1114));
    // A text with a comma is quoted.
    EXPECT_EQ(lines[1076], QStringLiteral("1077,\"") + language.manager.GetStringByID(1077) + u'"');

    EXPECT_FALSE(ExportLanguageTexts(folder.filePath(QStringLiteral("missing/texts.csv"))));
}
