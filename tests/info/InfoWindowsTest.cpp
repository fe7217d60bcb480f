// The information windows: release history, licence agreement, splash/About, the what's-new
// option and the hidden text export.
#include "support/FakeLanguageManager.h"
#include "core/modOptions.h"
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

// Checks the texts and the closing rules of the information windows, and the export of the
// language texts. The release notes are tested as plain text, without a window or this fixture.
// The window tests share the program path, the extended mode flag and the stored settings, which
// the fixture restores or clears around each test. Removing the settings file beforehand makes
// each of them begin like a first start, on which the test of the what's-new option depends.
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

// A line break at the end of the text would add an empty last line, so the line counts below also
// notice a stray one.
QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

// Extended mode adds exactly one line, item 11 of the 5.0.4 section, hence 152 lines against 151.
TEST(ReleaseNotes, StructureWithAndWithoutExtendedMode)
{
    for (bool extended : {false, true}) {
        const QString text = ReleaseNotesText(extended);
        const QStringList lines = Lines(text);
        EXPECT_EQ(lines.size(), extended ? 152 : 151);
        EXPECT_EQ(lines.first(), QStringLiteral("KZ Gen Version 5.0.7 Features (13 January 2013)"));
        EXPECT_FALSE(text.endsWith(u'\n'));
        EXPECT_FALSE(text.contains(QStringLiteral("\r\n\r\n")));
        // Equal counts mean that each line feed belongs to a CR LF pair; a lone one would make the
        // first count larger.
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

// Walks the whole text with one running index: heading, item lines, separator, then the next
// heading. A line added or removed anywhere shifts the index, so the next heading or separator no
// longer fits. A change to the release notes therefore needs the matching line count changed here,
// and the totals in the test above.
TEST(ReleaseNotes, SectionsItemFormsAndSeparators)
{
    // Heading, number of lines under it before its separator, separator length (0: none).
    const struct {
        const char* heading;
        int lines;
        int dashes;
    } sections[] = {
        {"KZ Gen Version 5.0.7 Features (13 January 2013)", 5, 56},
        {"KZ Gen Version 5.0.6 Features (11 July 2012)", 12, 56},
        {"KZ Gen Version 5.0.5 Features", 7, 56},
        {"KZ Gen Version 5.0.4 Features", 10, 56},
        {"KZ Gen Version 5.0.3 Features", 4, 56},
        {"KZ Gen Version 5.0.2 Features", 2, 56},
        {"KZ Gen Version 5.0.1 Features", 6, 56},
        {"KZ Gen Version 5.0.0 Features", 3, 56},
        {"KZ Gen Version 4.0.20 Features", 5, 56},
        {"KZ Gen Version 4.0.18 Features", 4, 56},
        {"KZ Gen Version 4.0.16 FEATURES", 3, 70},
        {"KZ Gen Version 4.0.15 FEATURES", 2, 70},
        {"KZ Gen Version 4.0.13 FEATURES", 2, 70},
        {"KZ Gen Version 4.0.12 FEATURES", 3, 70},
        {"KZ Gen Version 4.0.8 FEATURES", 6, 45},
        {"KZ Gen Version 4.0.1 FEATURES", 2, 85},
        {"KZ Gen Version 3.0.1 FEATURES", 5, 85},
        {"KZ Gen Version 2.0.1 FEATURES", 13, 85},
        {"KZ Gen Version 1.0.1 FEATURES", 20, 0},
    };
    const QStringList lines = Lines(ReleaseNotesText(false));
    int at = 0;
    for (const auto& section : sections) {
        ASSERT_LT(at, lines.size());
        ASSERT_EQ(lines[at], QString::fromLatin1(section.heading));
        // Blank-separated field 3, counted from 0, is the version: "KZ Gen Version 5.0.7 Features"
        // gives "5.0.7". It just labels a failure.
        const QString version = QString::fromLatin1(section.heading).section(u' ', 3, 3);
        const QStringList items = lines.mid(at + 1, section.lines);
        // Numbered items "1. text" up to 4.0.12; "1.text" with indented sub-items from 4.0.8 on.
        const bool blankAfterPoint = at < lines.indexOf(QStringLiteral("KZ Gen Version 4.0.8 FEATURES"));
        // The last section has no separator and begins with the plain line "Input:", so the checks
        // for numbered items leave it out.
        if (section.dashes != 0) {
            for (int i = 0; i < items.size() && blankAfterPoint; ++i)
                EXPECT_TRUE(items[i].startsWith(QStringLiteral("%1. ").arg(i + 1))) << items[i].toStdString();
            // Just the first item is checked here, since the indented sub-items carry no number.
            // Its third character must not be a blank, as in "1.Added :".
            if (!blankAfterPoint) {
                EXPECT_TRUE(items[0].startsWith(QStringLiteral("1.")) && items[0][2] != u' ') << items[0].toStdString();
            }
        }
        at += 1 + section.lines;
        if (section.dashes != 0) {
            ASSERT_LT(at, lines.size());
            EXPECT_EQ(lines[at], QString(section.dashes, u'-')) << version.toStdString();
            ++at;
        }
    }
    // The index must end exactly behind the last line: 19 headings, 114 item lines and 18
    // separators make 151.
    EXPECT_EQ(at, lines.size());
    EXPECT_EQ(lines.indexOf(QStringLiteral("1.Added :")), lines.indexOf(QStringLiteral("KZ Gen Version 4.0.8 FEATURES")) + 1);
    // The 2.0.1 sub-items: two blanks, a letter and a point; the eighth with a capital H.
    const int languages = lines.indexOf(QStringLiteral("KZ Gen Version 2.0.1 FEATURES")) + 2;
    // Item 1 stands one line under the heading and its sub-items start on the line after it, hence
    // the offset of 2. The ten letters cover the lines up to heading + 11, and item 2 follows at
    // heading + 12.
    const QString letters = QStringLiteral("abcdefgHij");
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(lines[languages + i].startsWith(QStringLiteral("  ") + letters[i] + u'.')) << lines[languages + i].toStdString();
    EXPECT_TRUE(lines[languages + 10].startsWith(QStringLiteral("2. ")));
    // The 1.0.1 overview.
    const int overview = lines.indexOf(QStringLiteral("KZ Gen Version 1.0.1 FEATURES"));
    EXPECT_EQ(lines[overview + 1], QStringLiteral("Input:"));
    EXPECT_EQ(lines[overview + 4], QStringLiteral("Output:"));
    EXPECT_EQ(lines[overview + 5], QStringLiteral("KZ Gen Recommends:"));
}

// With no texts in the manager just the line breaks remain, which counts them without regard to
// the wording. The 46 are two after each of the texts 2001 to 2021, which is 42, and one after
// each of 2022 to 2025. Nothing follows 2026.
TEST_F(InfoWindowsTest, AgreementTextLineBreaks)
{
    language.manager.english.clear();
    EXPECT_EQ(AgreementText(), QStringLiteral("\r\n").repeated(46));

    // Short made-up texts that carry their own id show both the order of the texts and the breaks
    // between them.
    for (int id = 2001; id <= 2026; ++id)
        language.manager.english.insert(id, QStringLiteral("T%1").arg(id));
    const QString text = AgreementText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("T2001\r\n\r\nT2002\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("T2021\r\n\r\nT2022\r\nT2023\r\nT2024\r\nT2025\r\nT2026")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("T2026")));
}

// The logo is looked for under gAppPath, so an empty folder stands for a program folder without
// one.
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
    // sendEvent delivers the key at once and straight to the window, so the test needs neither
    // keyboard focus nor a running event loop.
    QApplication::sendEvent(&window, &esc);
    EXPECT_FALSE(window.isVisible());
}

// Esc, Return and even close() leave the window open; Unload is what takes it down. Code that
// shows the splash has to call it.
TEST_F(InfoWindowsTest, SplashVersionPictureAndNoKeyClosesIt)
{
    gAppPath = QStringLiteral(KZ_TEST_PROGRAM_DIR);
    frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version %1.%2.%3")
                                             .arg(KZ_VERSION_MAJOR)
                                             .arg(KZ_VERSION_MINOR)
                                             .arg(KZ_VERSION_REVISION));
    EXPECT_TRUE(splash.HasPicture());
    // The splash isn't shown yet, so isVisible would be false for all its buttons. isVisibleTo
    // asks whether the button would appear together with its window.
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

// The stored value is the opposite of the check box: unchecked writes "true", for showing the
// window again, and checked writes "False". The difference in capitals is part of the stored form
// and is compared exactly. Both the OK button and the close box write it.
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
        // The box is ticked before Esc is sent, so an option written by that key would show up as
        // "False" in the check that follows.
        window.chkDontShow->setChecked(true);
        window.show();
        // No cancel button: Esc leaves the window open and writes nothing.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &esc);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew), QStringLiteral("true"));
        window.close(); // the close box
    }
    EXPECT_EQ(GetSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew), QStringLiteral("False"));
    EXPECT_FALSE(ReadWhatsNewOption());

    // A new window takes its check box from the stored option, which closes the circle.
    frmWhatsNew again;
    EXPECT_TRUE(again.chkDontShow->isChecked());
}

// Each id from 1 to 2500 gets a line, also one without a text, such as "1,". The line index is
// therefore the id less one: text 1114 is at index 1113.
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

    // The subfolder doesn't exist and isn't created, so the file can't be opened and the export
    // reports false.
    EXPECT_FALSE(ExportLanguageTexts(folder.filePath(QStringLiteral("missing/texts.csv"))));
}
