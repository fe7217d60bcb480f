#include "platform/Events.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace {
MousePointer g_pointer = MousePointer::Default;
int g_pushedCursors = 0; // override cursors this module pushed
} // namespace

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Sleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SetScreenMousePointer(MousePointer pointer)
{
    // The screen pointer is one value, while Qt's override cursors stack: push at most one and
    // take back exactly what was pushed.
    g_pointer = pointer;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        g_pushedCursors = 0;
        return;
    }
    if (pointer == MousePointer::Hourglass) {
        if (g_pushedCursors == 0) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            g_pushedCursors = 1;
        }
    } else {
        while (g_pushedCursors > 0) {
            QGuiApplication::restoreOverrideCursor();
            --g_pushedCursors;
        }
    }
}

MousePointer ScreenMousePointer()
{
    return g_pointer;
}
