#pragma once
// Opening a document or an address with the desktop's opener (xdg-open).
#include <QString>

struct ShellResult {
    bool started = false;   // the opener process started
    int exitCode = -1;      // its exit code once it ended
    QString error;          // why it did not start
};
// Starts the opener as a child process (argument vector, no shell) and waits for it to end while
// processing pending events, so the program stays responsive. A start failure returns at once.
ShellResult ShellOpenAndWait(const QString& pathOrUrl);
// Starts the opener and returns without waiting.
bool ShellOpen(const QString& pathOrUrl);
// Replaces the opener program (tests point it at a harmless command). Empty restores the default.
void SetShellOpenerForTesting(const QString& program);
