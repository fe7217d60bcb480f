#pragma once
// The licence agreement in the current interface language; Continue (or Esc) closes it.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmDisclaimer : public QDialog {
    Q_OBJECT
public:
    explicit frmDisclaimer(QWidget* owner = nullptr);

    void Form_Load();
    void cmdContinue_Click();

    QLabel* Label1 = nullptr;
    QLabel* imgMorlak = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPlainTextEdit* txtDisclaimer = nullptr;

    static QString LogoPath();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Texts 2001-2021 each followed by an empty line, 2022-2025 one per line, then 2026; the line
// breaks are CR LF.
QString AgreementText();
