// Test entry point: headless Qt, a private configuration folder, and a message-box recorder so
// that a message never blocks a test.
#include "platform/MsgBox.h"
#include "app/modMain.h"
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    KZApplication app(argc, argv); // as the program: an error escaping an event is shown, not fatal
    MsgBoxRecorder recorder;
    return RUN_ALL_TESTS();
}
