#pragma once
// The splash window of start-up, which is also the About box (with its OK button shown).
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);

    // Load: fonts, version line, captions and the background picture (run on construction).
    void Form_Load();
    // Closes the window for good (start-up's unload after the splash pause).
    void Unload();
    // Whether the background picture could be loaded.
    bool HasPicture() const { return m_hasPicture; }

    void cmdOK_Click();
    void cmdDisclaimer_Click();

    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdDisclaimer = nullptr;
    QFrame* Image3 = nullptr;

    // Picture under the program folder.
    static QString PicturePath();

public slots:
    // No close box and no key closes the window: only its OK button or start-up's unload.
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    bool m_hasPicture = false;
};

// "Version" in the current language, a blank, and the program's version numbers.
QString SplashVersionText();
