/*
 * Checks MsgBox both answered by a recorder and as a real QMessageBox. While a MsgBoxRecorder
 * exists, a call opens no window: the newest recorder stores it and answers from its queue, or
 * else with the style's default button. The last test holds a MsgBoxRecorderPause to get the real
 * box, and since that call blocks until a button is pressed, a timer started beforehand reads the
 * box and closes it.
 */
#include "platform/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MsgBoxTest, RecorderAnswersQueuedThenDefaultButton)
{
    MsgBoxRecorder rec;
    rec.queueAnswer(vb::vbNo);
    EXPECT_EQ(MsgBox("first", vb::vbYesNo | vb::vbQuestion, "Title"), vb::vbNo);
    const std::pair<int, int> defaults[] = {
        {vb::vbOKOnly, vb::vbOK}, {vb::vbOKCancel, vb::vbOK}, {vb::vbAbortRetryIgnore, vb::vbAbort},
        {vb::vbYesNoCancel, vb::vbYes}, {vb::vbYesNo | vb::vbExclamation, vb::vbYes},
        {vb::vbRetryCancel, vb::vbRetry}, {vb::vbYesNo | vb::vbDefaultButton2, vb::vbNo},
        {vb::vbYesNoCancel | vb::vbDefaultButton3, vb::vbCancel},
    };
    // The first call used up the queued vbNo. Without a vbDefaultButton flag the first button of
    // the set answers; vbYesNo with vbDefaultButton2 gives the second, vbNo.
    for (const auto& [style, answer] : defaults)
        EXPECT_EQ(MsgBox("x", style), answer) << style;

    ASSERT_EQ(rec.messages().size(), 1u + std::size(defaults));
    EXPECT_EQ(rec.messages()[0].prompt, "first");
    EXPECT_EQ(rec.messages()[0].buttons, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(rec.messages()[0].title, "Title");
    rec.clear();
    EXPECT_TRUE(rec.messages().empty());
}

TEST(MsgBoxTest, RecordersNestAndTheNewestReceives)
{
    MsgBoxRecorder outer;
    {
        MsgBoxRecorder inner;
        MsgBox("to inner");
        EXPECT_EQ(inner.messages().size(), 1u);
        EXPECT_TRUE(outer.messages().empty());
    }
    MsgBox("to outer");
    ASSERT_EQ(outer.messages().size(), 1u);
    EXPECT_EQ(outer.messages()[0].prompt, "to outer");
}

TEST(MsgBoxTest, RecorderLeavingOutOfOrderKeepsTheChain)
{
    MsgBoxRecorder outer;
    auto* middle = new MsgBoxRecorder;
    MsgBoxRecorder inner;
    // Being on the heap, middle can go before inner does; the newest recorder must still receive
    // the call.
    delete middle;
    MsgBox("a");
    EXPECT_EQ(inner.messages().size(), 1u);
}

// The real box: buttons, icon, title, plain text with CR line breaks.
TEST(MsgBoxTest, ShowsAMessageBoxWhenNotRecording)
{
    MsgBoxRecorderPause pause;
    QApplication::setApplicationDisplayName("KZ Test Title");
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the box is up there is nothing to read, so the next tick tries again.
        if (!box)
            return;
        timer.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        // The click ends the box's modal loop, so its properties are read before it.
        box->button(QMessageBox::No)->click();
    });
    timer.start();
    // No title is passed, hence the display name; CR and CR LF each become one LF.
    const int answer = MsgBox("1 < 2\rnext\r\nlast", vb::vbYesNoCancel | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_EQ(answer, vb::vbNo);
    EXPECT_EQ(title, "KZ Test Title");
    EXPECT_EQ(text, "1 < 2\nnext\nlast");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(defaultButton, QMessageBox::No);
}

} // namespace
