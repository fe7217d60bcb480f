/*
 * Shows a Visual Basic style message box through Qt and returns the matching vb result. The style
 * number is split by bit masks into button set, icon and default button, and the same button table
 * serves for building the box, choosing the default and translating the click back. An active
 * recorder takes the call before any window is made, so the code then runs without a display.
 * Recorders form a stack through g_recorder and their previous pointers.
 */
#include "platform/MsgBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MsgBoxRecorder* g_recorder = nullptr;

struct ButtonSet {
    int count;
    int results[3];
};

// Only the low four bits choose the set, and an unknown value gives a lone OK. Unused places hold
// 0 and must not be read past count.
ButtonSet buttonsOf(int style)
{
    switch (style & 0x0F) {
    case vb::vbOKCancel: return {2, {vb::vbOK, vb::vbCancel, 0}};
    case vb::vbAbortRetryIgnore: return {3, {vb::vbAbort, vb::vbRetry, vb::vbIgnore}};
    case vb::vbYesNoCancel: return {3, {vb::vbYes, vb::vbNo, vb::vbCancel}};
    case vb::vbYesNo: return {2, {vb::vbYes, vb::vbNo, 0}};
    case vb::vbRetryCancel: return {2, {vb::vbRetry, vb::vbCancel, 0}};
    default: return {1, {vb::vbOK, 0, 0}};
    }
}

// A default button beyond the set falls back to the first: vbYesNo with vbDefaultButton3 gives
// vbYes, while vbYesNoCancel with it gives vbCancel.
int defaultResult(int style)
{
    const ButtonSet set = buttonsOf(style);
    int index = 0;
    if (style & vb::vbDefaultButton3)
        index = 2;
    else if (style & vb::vbDefaultButton2)
        index = 1;
    return set.results[index < set.count ? index : 0];
}

QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case vb::vbOK: return QMessageBox::Ok;
    case vb::vbCancel: return QMessageBox::Cancel;
    case vb::vbAbort: return QMessageBox::Abort;
    case vb::vbRetry: return QMessageBox::Retry;
    case vb::vbIgnore: return QMessageBox::Ignore;
    case vb::vbYes: return QMessageBox::Yes;
    case vb::vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vb::vbCritical: return QMessageBox::Critical;
    case vb::vbQuestion: return QMessageBox::Question;
    case vb::vbExclamation: return QMessageBox::Warning;
    case vb::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

MsgBoxRecorder::MsgBoxRecorder() : previous(g_recorder)
{
    g_recorder = this;
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    // Usually the newest one goes first; unlink correctly when one in the middle goes.
    for (MsgBoxRecorder** link = &g_recorder; *link; link = &(*link)->previous) {
        // link points at whichever pointer leads to this recorder, g_recorder or a newer one's
        // previous, so one assignment unlinks it in either place.
        if (*link == this) {
            *link = previous;
            break;
        }
    }
}

// Hides the whole stack, not just the newest recorder. The saved pointer is put back as it is, so
// that recorder must outlive the pause.
MsgBoxRecorderPause::MsgBoxRecorderPause() : saved(g_recorder)
{
    g_recorder = nullptr;
}

MsgBoxRecorderPause::~MsgBoxRecorderPause()
{
    g_recorder = saved;
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    if (MsgBoxRecorder* recorder = g_recorder) {
        recorder->entries.push_back({prompt, buttons, title});
        // Prepared answers are used up in order and returned without a check against the button
        // set; once they run out, the default button answers.
        if (!recorder->answers.empty()) {
            const int answer = recorder->answers.front();
            recorder->answers.pop_front();
            return answer;
        }
        return defaultResult(buttons);
    }

    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return defaultResult(buttons); // no window system: nobody could answer

    QString text = prompt;
    // The original boxes break lines at CR LF and at a lone CR; Qt only at LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the CR LF step, or "a\r\nb" would end up with two line breaks.
    text.replace(u'\r', u'\n');

    QMessageBox box(QApplication::activeWindow());
    // Without this Qt guesses the format, and a prompt that contains tags could be shown as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(iconOf(buttons));
    box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    const ButtonSet set = buttonsOf(buttons);
    for (int i = 0; i < set.count; ++i)
        box.addButton(standardButton(set.results[i]));
    box.setDefaultButton(standardButton(defaultResult(buttons)));
    // Runs a nested event loop, so other events of the program are handled before this returns.
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked) {
        const QMessageBox::StandardButton sb = box.standardButton(clicked);
        for (int i = 0; i < set.count; ++i)
            if (standardButton(set.results[i]) == sb)
                return set.results[i];
    }
    // Closed without a button: the box's cancel answer, as the close box gives.
    for (int i = 0; i < set.count; ++i)
        if (set.results[i] == vb::vbCancel)
            return vb::vbCancel;
    // Reached when the set has no Cancel: a lone OK counts as OK, and vbYesNo or
    // vbAbortRetryIgnore give their default button.
    return set.count == 1 ? set.results[0] : defaultResult(buttons);
}
