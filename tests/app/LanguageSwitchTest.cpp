// Switching the interface language from the settings dialog rebuilds the tree and the data
// objects in the new language.
#include "StartupFixture.h"

#include "app/frmSettings.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/TreeView.h"
#include "model/clsAppData.h"
#include "core/modUIStrings.h"
#include "wizard/frmKZWizard.h"

#include "support/EnvScope.h"

#include <QPushButton>
#include <QRadioButton>

// The caption is read in German first, the dialog is then driven to English, and the tree, data
// object and menu are compared with what the language manager now returns.
TEST_F(StartupFixture, SettingsSwitchToEnglishRebuildsTreeAndDataObjects)
{
    EnvScope german("LC_ALL", "de_DE.UTF-8"); // a system language that has a pack
    StartProgram();
    ASSERT_TRUE(gLanguageManager->IsLocalizeble());
    ASSERT_TRUE(gIsLocalLanguage);
    // The text is copied, not the item kept, because the switch rebuilds the tree and the old item
    // may not outlive it.
    const QString germanTop = gTreeView->topLevelItem(0)->text(0);

    // Set before the menu action is triggered: the checks after the trigger count on the dialog
    // having been answered and closed by then.
    onModal = [](QDialog* dialog) {
        auto* settings = qobject_cast<frmSettings*>(dialog);
        ASSERT_TRUE(settings->optEnglishLang->isEnabled());
        settings->optEnglishLang->setChecked(true);
        settings->cmdOK->click();
    };
    gMainForm->mnuSettings->trigger();

    EXPECT_FALSE(gIsLocalLanguage);
    EXPECT_FALSE(gLanguageManager->LocalLanguage());
    ASSERT_EQ(gTreeView->topLevelItemCount(), 1);
    QTreeWidgetItem* top = gTreeView->topLevelItem(0);
    EXPECT_EQ(top->text(0), gLanguageManager->GetStringByID(1029));
    // Needed beside the check above, which would also pass if the manager still handed out German
    // strings.
    EXPECT_NE(top->text(0), germanTop);
    EXPECT_EQ(top->childCount(), 5);
    ASSERT_NE(gAppData, nullptr);
    // Compares pointers, so the tree must hold the node of the data object now in gAppData, not
    // one left from before the switch.
    EXPECT_EQ(top->child(0), gAppData->RootNode());
    EXPECT_EQ(gMainForm->mnuFile->text(), gLanguageManager->GetStringByID(1005));
}

// Unlike a real switch, a choice that ends where it began must leave the data object and the list
// selection alone.
TEST_F(StartupFixture, SettingsLanguageToggledBackKeepsTheSelection)
{
    EnvScope german("LC_ALL", "de_DE.UTF-8");
    StartProgram();
    ASSERT_TRUE(gIsLocalLanguage);
    KZWizard()->lstEI->setCurrentRow(2); // external
    const QString chosen = gAppData->ExternalInternal();
    ASSERT_EQ(chosen, gTextExternal);
    // Kept just to compare addresses afterwards; it is never dereferenced, so it may dangle if the
    // object is replaced.
    const clsAppData* before = gAppData.get();

    onModal = [](QDialog* dialog) {
        auto* settings = qobject_cast<frmSettings*>(dialog);
        // The selection passes through English but is local again when OK is clicked, so acting on
        // the first toggle would fail the checks below.
        settings->optEnglishLang->setChecked(true);
        settings->optLocalLang->setChecked(true);
        settings->cmdOK->click();
    };
    gMainForm->mnuSettings->trigger();

    EXPECT_TRUE(gIsLocalLanguage);
    EXPECT_TRUE(gLanguageManager->LocalLanguage());
    EXPECT_EQ(gAppData.get(), before);
    EXPECT_EQ(gAppData->ExternalInternal(), chosen);
    EXPECT_EQ(KZWizard()->lstEI->currentRow(), 2);
}

// Qt's own dialogs (file, print, standard buttons) speak the interface language, and English
// again once the user switches to it.
TEST_F(StartupFixture, QtDialogsSpeakTheInterfaceLanguage)
{
    const QString saveAs = QStringLiteral("Save As");
    // Asks the installed translators anew at each call. Without a matching translation Qt returns
    // the source text, so a result equal to saveAs means untranslated.
    auto qtText = [] { return QCoreApplication::translate("QFileDialog", "Save As"); };
    CopyFromProgram({QStringLiteral("translations/kzgen_qt_sv.qm"), QStringLiteral("translations/kzgen_qt_pt_PT.qm")});
    {
        EnvScope german("LC_ALL", "de_DE.UTF-8");
        StartProgram();
        EXPECT_EQ(qtText(), QStringLiteral("Speichern unter"));
        onModal = [](QDialog* dialog) {
            auto* settings = qobject_cast<frmSettings*>(dialog);
            settings->optEnglishLang->setChecked(true);
            settings->cmdOK->click();
        };
        gMainForm->mnuSettings->trigger();
        EXPECT_EQ(QtTranslationLocale(), QString());
        EXPECT_EQ(qtText(), saveAs);
    }
    // System locale and the Qt translation expected for it. Usually the language alone is
    // expected, but pt_PT and zh_TW keep their region and nb_NO is served by nn.
    const struct {
        const char* locale;
        const char* qt;
    } languages[] = {
        {"de_DE.UTF-8", "de"}, {"fr_FR.UTF-8", "fr"}, {"it_IT.UTF-8", "it"},    {"es_ES.UTF-8", "es"},
        {"pt_PT.UTF-8", "pt_PT"}, {"pl_PL.UTF-8", "pl"}, {"cs_CZ.UTF-8", "cs"}, {"da_DK.UTF-8", "da"},
        {"nb_NO.UTF-8", "nn"}, {"sv_SE.UTF-8", "sv"}, {"ru_RU.UTF-8", "ru"},    {"ja_JP.UTF-8", "ja"},
        {"ko_KR.UTF-8", "ko"}, {"zh_TW.UTF-8", "zh_TW"},
    };
    for (const auto& l : languages) {
        EnvScope locale("LC_ALL", l.locale);
        // The block above left the program in English, so the local language is turned on again
        // before loading.
        gLanguageManager->SetLocalLanguage(true);
        EXPECT_TRUE(LoadQtTranslations()) << l.locale;
        EXPECT_EQ(QtTranslationLocale(), QString::fromLatin1(l.qt));
        EXPECT_NE(qtText(), saveAs) << l.locale;
        // The words of the save and print dialogs and of the message boxes' buttons that Qt 6
        // added, which the system catalogues of these languages lack: the program brings them.
        const QString qt = QString::fromLatin1(l.qt);
        if (qt != QLatin1String("sv") && qt != QLatin1String("pt_PT"))
            continue;
        const struct {
            const char* context;
            const char* source;
        } qt6Words[] = {{"QFileDialog", "Look in:"},         {"QPlatformTheme", "Cancel"},
                        {"QFileSystemModel", "Computer"},    {"QPrintDialog", "&Print"},
                        {"QPrintWidget", "P&roperties"},     {"QPrintPropertiesDialog", "Printer Properties"},
                        {"QPageSetupWidget", "Orientation"}, {"QPlatformTheme", "&Yes"}};
        // An untranslated word comes back as its source: "Computer" returned as "Computer" fails
        // here.
        for (const auto& w : qt6Words) {
            EXPECT_NE(QCoreApplication::translate(w.context, w.source), QString::fromLatin1(w.source))
                << l.locale << " " << w.context << " " << w.source;
        }
    }
    // The local language is still on from the loop, so it is the English locale that makes loading
    // return false. The zh_TW texts loaded last must be gone too, or "Save As" would still come
    // back translated.
    EnvScope english("LC_ALL", "en_US.UTF-8");
    EXPECT_FALSE(LoadQtTranslations());
    EXPECT_EQ(qtText(), saveAs);
}
