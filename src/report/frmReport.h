#pragma once
// The results step's window: writes the summary report, shows it, prints it, saves a copy of it
// or puts it into a new e-mail, and answers the wizard with Back (-1) or Restart (0). Back and
// Restart only hide the window; its close box unloads it.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class FlexGrid;
class QDate;
class QLabel;
class QLocale;
class QPrinter;
class QPushButton;
class QTextBrowser;

class frmReport : public QDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget* owner = nullptr);

    // -1 back (after load and Back), 0 restart.
    int16_t m_Status = -1;

    QTextBrowser* WebBrowser1 = nullptr;
    QLabel* lblReportNote = nullptr;
    QPushButton* cmdSendEmail = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSaveAs = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdRestart = nullptr;

    void Form_Load();
    void Form_Activate();
    void cmdBack_Click();
    void cmdRestart_Click();
    void cmdPrint_Click();
    void cmdSaveAs_Click();
    void cmdSendEmail_Click();

    // The report file, set by the first activation.
    QString ReportPath() const { return m_ReportPath; }
    // The page as shown (the document text read back from the file).
    QString PageHtml() const { return m_PageHtml; }
    // True once the close box has ended the window.
    bool Unloaded() const { return m_Unloaded; }
    // The wizard's passes grid the report shows (nullptr: none).
    void SetPassesGrid(const FlexGrid* grid);

public slots:
    // The close box: the window is unloaded.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // No cancel button: Esc does not close the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowReport();
    void ArrangeReportControls();

    QString m_ReportPath;
    QString m_PageHtml;
    QPointer<const FlexGrid> m_PassesGrid;
    bool m_Unloaded = false;
};

// The main window: the report window's owner, which it covers and whose icon it takes
// (nullptr: none).
void SetReportOwner(QWidget* mainWindow);
// The one report window, loaded on first use (its Load runs then).
frmReport* ReportForm();
bool ReportFormLoaded();
void UnloadReportForm();
// The results step: shows the window modally and returns its m_Status; a window closed by its
// close box is unloaded afterwards, so the next showing loads it again. The report shows
// passesGrid, the caller's passes grid.
int ShowReportModal(const FlexGrid* passesGrid);

// "Thread Turning Summary Report " and the date in the locale's short form.
QString ReportMailSubject(const QDate& date, const QLocale& locale);
// A MIME message with the subject and the HTML body, CR LF line ends. Pictures the body carries
// as data: URIs travel as parts of a multipart/related message that the body names by cid:.
QByteArray BuildReportMail(const QString& subject, const QString& bodyHtml);
// Where the e-mail command writes its message: the user's cache folder.
QString ReportMailPath();
// Where the window writes the report it shows: the user's cache folder, so users do not share
// it and the program folder may be read-only.
QString ReportFilePath();
// The name the save dialog offers: in the user's documents folder (else the home folder).
QString DefaultReportSaveName();

// Tests: the printer the Print command prints on (nullptr: cancelled); the default asks with
// the print dialog. Empty restores the default.
using ReportPrinterProvider = std::function<std::unique_ptr<QPrinter>(QWidget* owner)>;
void SetReportPrinterProviderForTesting(ReportPrinterProvider provider);
// Tests: the file name the Save command copies the report to (empty: cancelled); the default asks
// with a save dialog. Empty restores the default.
using ReportSaveAsProvider = std::function<QString(QWidget* owner)>;
void SetReportSaveAsProviderForTesting(ReportSaveAsProvider provider);
