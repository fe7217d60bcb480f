#pragma once
// The release history, shown at start while the option asks for it and from Help, What's new.
// Closing the window writes the option from its check box.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmWhatsNew : public QDialog {
    Q_OBJECT
public:
    explicit frmWhatsNew(QWidget* owner = nullptr);

    void Form_Load();
    void cmdOK_Click();
    // The hidden export of the language texts (its button is never shown).
    void Command1_Click();

    QLabel* imgMorlak = nullptr;
    QLabel* Image2 = nullptr; // element 4 of the original control array
    QPlainTextEdit* txtWhatsNew = nullptr;
    QCheckBox* chkDontShow = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* Command1 = nullptr;

public slots:
    void done(int result) override;

protected:
    // The window has no cancel button: Esc does not close it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillReleaseNotes();
    bool m_unloaded = false;
};

// The release history, newest release first, lines joined by CR LF; item 11 of 5.0.4 only in
// extended mode.
QString ReleaseNotesText(bool extendedMode);

// Writes the texts of ids 1 to 2500 in the current language as CSV (id, text; UTF-8) and
// returns false when the file could not be written.
bool ExportLanguageTexts(const QString& path);
// Where the hidden export writes: the user's documents folder.
QString LanguageTextsExportPath();
