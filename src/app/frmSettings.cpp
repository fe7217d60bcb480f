/*
 * Builds and runs a fixed-size modal-style dialog with three pairs of radio buttons, laid out in
 * twips. The constructor creates the controls, wires them to their handlers and then calls
 * Form_Load, which selects the buttons matching the current global settings. Each selection lands
 * in a pending member through the same handlers a user's click reaches, so the pending values
 * start equal to the globals. OK copies the pending values to the globals, and Cancel leaves the
 * globals alone.
 */
#include "app/frmSettings.h"

#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "langmngr/IKZLanguageManager.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The frame is the button's parent, so top counts from the frame's upper edge. Radio buttons with
// one parent exclude each other, which makes each frame an independent choice without a button
// group.
QRadioButton* MakeOption(QGroupBox* frame, const char* name, int top)
{
    auto* option = new QRadioButton(frame);
    option->setObjectName(QString::fromLatin1(name));
    option->setGeometry(TwipsRect(360, top, 2535, 255));
    return option;
}

} // namespace

frmSettings::frmSettings(QWidget* owner, int wizardStep)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_wizardStep(wizardStep)
{
    setObjectName(QStringLiteral("frmSettings"));
    // The design size is the client area: the buttons end 150 twips above its bottom.
    setFixedSize(TwipsToPixels(3255), TwipsToPixels(4725));

    // The index is not the order on screen: frame 1 stands at the top (240), frame 0 in the middle
    // (1450) and frame 2 at the bottom (2670).
    static const int frameTops[3] = {1450, 240, 2670};
    for (int i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Frame1[i]->setGeometry(TwipsRect(120, frameTops[i], 3015, 1215));
    }
    optUnitMM = MakeOption(Frame1[1], "optUnitMM", 360);
    optUnitInch = MakeOption(Frame1[1], "optUnitInch", 720);
    optToolMM = MakeOption(Frame1[0], "optToolMM", 360);
    optToolInch = MakeOption(Frame1[0], "optToolInch", 720);
    optLocalLang = MakeOption(Frame1[2], "optLocalLang", 360);
    optEnglishLang = MakeOption(Frame1[2], "optEnglishLang", 720);

    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipsRect(360, 4200, 1095, 375));
    // An auto-default button becomes the default when it gets the focus; without this, Enter on a
    // focused Cancel would no longer mean OK.
    cmdCancel->setAutoDefault(false);
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(1680, 4200, 1095, 375));
    cmdOK->setDefault(true);

    // toggled(true) fires for code-made selections too, as the original's Click did.
    auto onSelect = [](QRadioButton* option, auto handler, frmSettings* form) {
        connect(option, &QRadioButton::toggled, form, [form, handler](bool on) {
            // A change of choice also emits toggled(false) from the button being left; that signal
            // must not store anything.
            if (on)
                (form->*handler)();
        });
    };
    onSelect(optUnitMM, &frmSettings::optUnitMM_Click, this);
    onSelect(optUnitInch, &frmSettings::optUnitInch_Click, this);
    onSelect(optToolMM, &frmSettings::optToolMM_Click, this);
    onSelect(optToolInch, &frmSettings::optToolInch_Click, this);
    onSelect(optLocalLang, &frmSettings::optLocalLang_Click, this);
    onSelect(optEnglishLang, &frmSettings::optEnglishLang_Click, this);
    connect(cmdOK, &QPushButton::clicked, this, &frmSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSettings::cmdCancel_Click);

    // Must follow the connections: the selections made in there fill the pending members through
    // the handlers.
    Form_Load();
}

// Any non-zero unit value selects inch, and the handler then stores 1, so a global of 2 would
// become 1 after OK.
void frmSettings::Form_Load()
{
    SetFormFonts(this);
    (gUnitIsInch != 0 ? optUnitInch : optUnitMM)->setChecked(true);
    (gToolingIsInch != 0 ? optToolInch : optToolMM)->setChecked(true);
    (gIsLocalLanguage ? optLocalLang : optEnglishLang)->setChecked(true);

    if (gLanguageManager && gLanguageManager->IsLocalizeble()) {
        // From step 2 on the language pair is locked but keeps its selection, so OK writes the
        // current language back unchanged. The language-switch steps clear the tree and reset the
        // wizard's data, which would discard the choices made so far.
        if (m_wizardStep > 1) {
            Frame1[2]->setEnabled(false);
            optLocalLang->setEnabled(false);
            optEnglishLang->setEnabled(false);
        }
        optLocalLang->setText(QStringLiteral("Local [") + gLanguageManager->GetLocalLanguageName() + u']');
    } else {
        optLocalLang->setText(QStringLiteral("Not available"));
        Frame1[2]->setEnabled(false);
        optLocalLang->setEnabled(false);
        optEnglishLang->setEnabled(false);
        // Comes after the selection from gIsLocalLanguage and overrides it: if that was true, the
        // pending value goes from -1 to 0, and OK stores false. Disabled buttons can still be
        // checked by code.
        optEnglishLang->setChecked(true);
    }

    Frame1[1]->setTitle(GetLangText(1119));
    optUnitMM->setText(GetLangText(1199));
    optUnitInch->setText(GetLangText(1200));
    Frame1[0]->setTitle(GetLangText(1110));
    optToolMM->setText(GetLangText(1187));
    optToolInch->setText(GetLangText(1200));
    Frame1[2]->setTitle(GetLangText(1198));
    optEnglishLang->setText(QStringLiteral("English"));
    cmdCancel->setText(GetLangText(1197));
    cmdOK->setText(GetLangText(1069));
    setWindowTitle(GetLangText(1201));
}

void frmSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Puts the keyboard on OK at each show, instead of on the first control in the tab order.
    cmdOK->setFocus();
}

void frmSettings::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close this dialog; Enter still reaches the default button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // QDialog's own handler would call reject() for Esc, so the key must not reach it.
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSettings::optUnitMM_Click() { m_SettingsUnit = 0; }
void frmSettings::optUnitInch_Click() { m_SettingsUnit = 1; }
void frmSettings::optToolMM_Click() { m_SettingsTooling = 0; }
void frmSettings::optToolInch_Click() { m_SettingsTooling = 1; }
void frmSettings::optLocalLang_Click() { m_SettingsLanguage = -1; }
void frmSettings::optEnglishLang_Click() { m_SettingsLanguage = 0; }

void frmSettings::cmdOK_Click()
{
    // The globals are written before accept(), so a caller resumed by the dialog's end already
    // reads the new values.
    gUnitIsInch = m_SettingsUnit;
    gToolingIsInch = m_SettingsTooling;
    // The language is pending as -1 or 0 and becomes a bool here: -1 gives true, 0 gives false.
    gIsLocalLanguage = m_SettingsLanguage != 0;
    accept();
}

void frmSettings::cmdCancel_Click()
{
    reject();
}
