/*
 * Shows the agreement as scrollable read-only text with a heading, a logo and one button. The
 * constructor builds the controls at fixed places and calls Form_Load last, which fills in the
 * texts of the current language and therefore needs every control to exist. The button closes the
 * window through cmdContinue_Click and accept, while closeEvent turns down requests from the
 * window system.
 */
#include "info/frmDisclaimer.h"
#include "info/TextRoom.h"

#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "langmngr/IKZLanguageManager.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kWidthTwips = 7005;
constexpr int kHeightTwips = 6900;
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// Joins 26 texts in number order; the last one gets no line break, so the result ends with the
// text itself.
QString AgreementText()
{
    QString text;
    for (int id = 2001; id <= 2021; ++id)
        text += GetLangText(id) + kCrLf + kCrLf;
    for (int id = 2022; id <= 2025; ++id)
        text += GetLangText(id) + kCrLf;
    text += GetLangText(2026);
    return text;
}

QString frmDisclaimer::LogoPath()
{
    return gAppPath + QStringLiteral("/img/misc/Logo-M.jpg");
}

frmDisclaimer::frmDisclaimer(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDisclaimer"));
    setWindowTitle(QStringLiteral("Disclaimer"));
    // At 15 twips to the pixel this gives 467 by 430 pixels; the fixed pixel places below count on
    // about that width, the button and the logo both reaching to x 455.
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips) - 30);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont headingFont(QStringLiteral("Arial Unicode MS"));
    headingFont.setPointSizeF(12);
    headingFont.setBold(true);
    Label1->setFont(headingFont);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setGeometry(8, 8, 330, 60);

    imgMorlak = new QLabel(this);
    imgMorlak->setObjectName(QStringLiteral("imgMorlak"));
    imgMorlak->setGeometry(350, 8, 105, 45);
    imgMorlak->setScaledContents(true);

    cmdContinue = new QPushButton(this);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setGeometry(370, 60, 85, 25);

    txtDisclaimer = new QPlainTextEdit(this);
    txtDisclaimer->setObjectName(QStringLiteral("txtDisclaimer"));
    txtDisclaimer->setReadOnly(true);
    txtDisclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDisclaimer->viewport()->setCursor(Qt::ArrowCursor);
    QPalette palette = txtDisclaimer->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button)); // the scroll-bar colour
    txtDisclaimer->setPalette(palette);
    // Starts below the button and stops 8 pixels above the bottom edge: 95 + height() - 103.
    txtDisclaimer->setGeometry(8, 95, width() - 16, height() - 103);

    connect(cmdContinue, &QPushButton::clicked, this, &frmDisclaimer::cmdContinue_Click);

    Form_Load();

    if (!owner) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void frmDisclaimer::Form_Load()
{
    // Only the character set of each control; the window keeps its design fonts.
    const int charset = gLanguageManager ? gLanguageManager->GetCharset() : 0;
    // The search is recursive, so the editor's inner widgets get the property too.
    for (QWidget* w : findChildren<QWidget*>())
        w->setProperty(kCharsetProperty, charset);
    setWindowTitle(GetLangText(1031));
    Label1->setText(GetLangText(1034));
    cmdContinue->setText(GetLangText(1025));
    // Measured after the caption is set, since the width comes from the button's current text.
    WidenButtonToText(cmdContinue);
    QString shown = AgreementText();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtDisclaimer->setPlainText(shown);
    const QPixmap logo(LogoPath());
    if (!logo.isNull())
        imgMorlak->setPixmap(logo);
}

void frmDisclaimer::cmdContinue_Click()
{
    accept();
}

// Spontaneous events come from the window system; a close() call in the program isn't spontaneous
// and passes on to QDialog.
void frmDisclaimer::closeEvent(QCloseEvent* event)
{
    // No close box: the window closes by Continue (or Esc) only, never from the window manager.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}
