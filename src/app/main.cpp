// Entry point of TellanKZGen: runs the start-up sequence, then the window events until the main
// window ends the program.
#include "app/modMain.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    KZApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("TellanKZGen"));
    // Closing the main window ends the program through its own shut-down, not through Qt.
    app.setQuitOnLastWindowClosed(false);
    // The windows are laid out in twips for an 8-point dialog font; a larger desktop default
    // would cut the texts of the fixed-size labels and grid columns.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    const StartupStatus status = Main();
    if (status != StartupStatus::Running)
        return static_cast<int>(status);
    const int code = app.exec();
    ReleaseInstanceLock();
    return code;
}
