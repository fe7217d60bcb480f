/*
 * Hands a path or address to the desktop's opener, either detached or as a child that is polled
 * until it ends; both ways share the program and working folder chosen here, so a test override
 * reaches both.
 */
#include "platform/Shell.h"

#include "platform/Events.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

QString& openerOverride()
{
    static QString program;
    return program;
}

QString opener()
{
    return openerOverride().isEmpty() ? QStringLiteral("xdg-open") : openerOverride();
}

QString workingFolder()
{
    // The application folder is known only while an application object exists; an empty name
    // leaves the child in the current folder.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

} // namespace

void SetShellOpenerForTesting(const QString& program)
{
    openerOverride() = program;
}

ShellResult ShellOpenAndWait(const QString& pathOrUrl)
{
    ShellResult result;
    QProcess process;
    process.setProgram(opener());
    process.setArguments({pathOrUrl});
    process.setWorkingDirectory(workingFolder());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    // Poll rather than block, so that window events (and commands started from them) run
    // while the viewer is open.
    while (!process.waitForFinished(0)) {
        // waitForFinished also returns false for a process that has already ended; without this
        // check the loop could spin forever.
        if (process.state() == QProcess::NotRunning)
            break;
        DoEvents();
        Sleep(5);
    }
    if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    } else {
        // A crash has no usable exit code, so -1 makes a caller that tests for non-zero see a
        // failure.
        result.exitCode = -1;
        result.error = process.errorString();
    }
    return result;
}

bool ShellOpen(const QString& pathOrUrl)
{
    return QProcess::startDetached(opener(), {pathOrUrl}, workingFolder());
}
