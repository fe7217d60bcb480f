// The settings dialog on its own, with a stand-in language manager.
#include "support/FakeLanguageManager.h"
#include "app/frmSettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Stands for an installed local language pack: it gives the language a name, and its prefix sets
// its texts apart from the plain fake's.
class SpanishManager : public FakeLanguageManager {
public:
    SpanishManager() { prefix = QStringLiteral("es:"); }
    QString GetLocalLanguageName() const override { return QStringLiteral("Espa\u00f1ol"); }
};

// The dialog reads and writes global settings, so the fixture saves them before each test and puts
// them back afterwards.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Filled by position: the order must match the struct's fields unit, tooling, local.
        saved = {gUnitIsInch, gToolingIsInch, gIsLocalLanguage};
        previous = gLanguageManager;
    }
    void TearDown() override
    {
        gUnitIsInch = saved.unit;
        gToolingIsInch = saved.tooling;
        gIsLocalLanguage = saved.local;
        // The managers are locals of the test bodies and are gone by now; restoring the pointer
        // keeps the global from dangling.
        gLanguageManager = previous;
    }
    struct {
        int unit;
        int tooling;
        bool local;
    } saved{};
    // Borrowed, not owned; it is only kept to be put back.
    IKZLanguageManager* previous = nullptr;
};

} // namespace

TEST_F(SettingsDialogTest, WithoutALocalPackOnlyEnglishIsOffered)
{
    FakeLanguageManager english;
    gLanguageManager = &english;
    // Local is set on purpose, though no pack exists: the dialog must fall back to English, and OK
    // must write that back.
    gIsLocalLanguage = true;
    frmSettings dialog(nullptr, 0);

    EXPECT_EQ(dialog.optLocalLang->text(), QStringLiteral("Not available"));
    EXPECT_FALSE(dialog.Frame1[2]->isEnabled());
    EXPECT_FALSE(dialog.optLocalLang->isEnabled());
    EXPECT_TRUE(dialog.optEnglishLang->isChecked());
    EXPECT_EQ(dialog.optEnglishLang->text(), QStringLiteral("English"));
    EXPECT_EQ(dialog.windowTitle(), english.GetStringByID(1201));
    EXPECT_EQ(dialog.Frame1[1]->title(), english.GetStringByID(1119));
    dialog.cmdOK->click();
    EXPECT_FALSE(gIsLocalLanguage);
}

TEST_F(SettingsDialogTest, LocalLanguageNamedAndLockedAfterTheFirstStep)
{
    SpanishManager spanish;
    gLanguageManager = &spanish;
    gIsLocalLanguage = true;
    gUnitIsInch = 0;

    // The second argument is the wizard step. At step 1 the language can still be chosen; at step
    // 2, below, both options are locked.
    frmSettings early(nullptr, 1);
    EXPECT_EQ(early.optLocalLang->text(), QStringLiteral("Local [Espa\u00f1ol]"));
    EXPECT_TRUE(early.optLocalLang->isEnabled());
    EXPECT_TRUE(early.optLocalLang->isChecked());

    frmSettings later(nullptr, 2);
    EXPECT_FALSE(later.optLocalLang->isEnabled());
    EXPECT_FALSE(later.optEnglishLang->isEnabled());
    EXPECT_TRUE(later.optLocalLang->isChecked());
    // The lock covers the language only: the unit still changes with OK, and the language stays
    // local.
    later.optUnitInch->setChecked(true);
    later.cmdOK->click();
    EXPECT_EQ(gUnitIsInch, 1);
    EXPECT_TRUE(gIsLocalLanguage);
}

TEST_F(SettingsDialogTest, CancelEscAndCloseBoxChangeNothing)
{
    SpanishManager spanish;
    gLanguageManager = &spanish;
    gUnitIsInch = 0;
    gToolingIsInch = 1;
    gIsLocalLanguage = true;

    frmSettings dialog(nullptr, 0);
    EXPECT_TRUE(dialog.optToolInch->isChecked());
    dialog.optUnitInch->setChecked(true);
    dialog.optToolMM->setChecked(true);
    dialog.optEnglishLang->setChecked(true);
    // Clicks change the dialog's own copies at once; the globals must keep 0, 1 and true until OK,
    // as checked after Cancel.
    EXPECT_EQ(dialog.m_SettingsUnit, 1);
    EXPECT_EQ(dialog.m_SettingsTooling, 0);
    EXPECT_EQ(dialog.m_SettingsLanguage, 0);

    dialog.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns. A plain QDialog would close on Esc; this one
    // must stay open.
    QApplication::sendEvent(&dialog, &esc);
    EXPECT_TRUE(dialog.isVisible());
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(gUnitIsInch, 0);
    EXPECT_EQ(gToolingIsInch, 1);
    EXPECT_TRUE(gIsLocalLanguage);

    frmSettings closed(nullptr, 0);
    closed.optUnitInch->setChecked(true);
    closed.show();
    // Closing by the window's close box must count as Cancel and drop the inch choice.
    closed.close();
    EXPECT_EQ(gUnitIsInch, 0);
}

TEST_F(SettingsDialogTest, EnterConfirms)
{
    FakeLanguageManager english;
    gLanguageManager = &english;
    gUnitIsInch = 0;
    frmSettings dialog(nullptr, 0);
    dialog.optUnitInch->setChecked(true);
    // Shown first, so that being invisible afterwards proves that Return closed it.
    dialog.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(gUnitIsInch, 1);
}

TEST_F(SettingsDialogTest, EveryControlFitsInsideTheDialog)
{
    FakeLanguageManager english;
    gLanguageManager = &english;
    frmSettings dialog(nullptr, 0);
    // Shown before measuring, so that the geometry is the one the user sees.
    dialog.show();
    const QRect client = dialog.rect();
    // The list type is spelled out because frames and buttons are different classes, from which no
    // common type can be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{dialog.Frame1[0], dialog.Frame1[1], dialog.Frame1[2],
                                                            dialog.cmdCancel, dialog.cmdOK})
        EXPECT_TRUE(client.contains(control->geometry())) << control->objectName().toStdString();
    for (QRadioButton* option : {dialog.optUnitMM, dialog.optUnitInch, dialog.optToolMM, dialog.optToolInch,
                                 dialog.optLocalLang, dialog.optEnglishLang})
        EXPECT_TRUE(option->parentWidget()->rect().contains(option->geometry())) << option->objectName().toStdString();
}
