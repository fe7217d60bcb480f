#pragma once
// Message boxes. Every message of the program goes through MsgBox so tests can record and
// answer them (MsgBoxRecorder) and no test ever blocks on a dialog.
#include <QString>
#include <deque>
#include <vector>

namespace vb {
// Buttons (low bits), icons and results as the original runtime numbered them.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
} // namespace vb

// Shows a modal message box; returns the pressed button (vb::MsgBoxResult).
// An empty title shows the application title.
int MsgBox(const QString& prompt, int buttons = vb::vbOKOnly, const QString& title = QString());

// While one exists, MsgBox records every message instead of showing it and answers it with the
// next queued answer, or with the box's default button (OK, Yes, Abort, Retry) when none is queued.
// Recorders nest; the newest one receives the messages.
class MsgBoxRecorder {
public:
    struct Entry {
        QString prompt;
        int buttons = 0;
        QString title;
    };
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    void queueAnswer(int answer) { answers.push_back(answer); }
    const std::vector<Entry>& messages() const { return entries; }
    void clear() { entries.clear(); }

private:
    friend int MsgBox(const QString&, int, const QString&);
    std::vector<Entry> entries;
    std::deque<int> answers;
    MsgBoxRecorder* previous = nullptr;
};

// While one exists, MsgBox shows real boxes even when recorders exist (tests of the box itself).
class MsgBoxRecorderPause {
public:
    MsgBoxRecorderPause();
    ~MsgBoxRecorderPause();
    MsgBoxRecorderPause(const MsgBoxRecorderPause&) = delete;
    MsgBoxRecorderPause& operator=(const MsgBoxRecorderPause&) = delete;

private:
    MsgBoxRecorder* saved;
};
