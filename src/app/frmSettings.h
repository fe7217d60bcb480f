#pragma once
// Options, Settings: thread-data units, tooling catalogue units and the interface language.
// Only OK writes the three program-wide settings; the caller applies them.
#include <QDialog>
#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmSettings : public QDialog {
    Q_OBJECT
public:
    // wizardStep: the wizard's current step; the language can be changed only on steps 0 and 1.
    frmSettings(QWidget* owner, int wizardStep);

    void Form_Load();

    void optUnitMM_Click();
    void optUnitInch_Click();
    void optToolMM_Click();
    void optToolInch_Click();
    void optLocalLang_Click();
    void optEnglishLang_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Frame1(0) tooling, Frame1(1) units, Frame1(2) language.
    QGroupBox* Frame1[3] = {};
    QRadioButton* optUnitMM = nullptr;
    QRadioButton* optUnitInch = nullptr;
    QRadioButton* optToolMM = nullptr;
    QRadioButton* optToolInch = nullptr;
    QRadioButton* optLocalLang = nullptr;
    QRadioButton* optEnglishLang = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    // The choices not yet confirmed.
    int32_t m_SettingsUnit = 0;
    int32_t m_SettingsTooling = 0;
    int16_t m_SettingsLanguage = 0; // -1 local language, 0 English

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_wizardStep = 0;
};
