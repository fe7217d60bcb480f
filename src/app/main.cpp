// Entry point of TellanKZGen: runs the start-up sequence, then the window events until the main
// window ends the program.
#include "app/modMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("TellanKZGen"));
    // Closing the main window ends the program through its own shut-down, not through Qt.
    app.setQuitOnLastWindowClosed(false);
    const StartupStatus status = Main();
    if (status != StartupStatus::Running)
        return static_cast<int>(status);
    const int code = app.exec();
    ReleaseInstanceLock();
    return code;
}
