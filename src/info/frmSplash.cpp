/*
 * Builds a frameless window with a background picture, a version line and two buttons, and opens
 * the agreement on request. The constructor places the controls and then calls Form_Load, which
 * sets fonts before texts and texts before positions, because the positions depend on measured
 * widths. As reject() does nothing here, the window ends through done(), called by cmdOK_Click and
 * Unload.
 */
#include "info/frmSplash.h"

#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "info/ShowModal.h"
#include "info/TextRoom.h"
#include "info/frmDisclaimer.h"
#include "kzversion.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kWidthTwips = 8535;
constexpr int kHeightTwips = 6480;
} // namespace

QString SplashVersionText()
{
    return GetLangText(1131) + u' ' + QString::number(KZ_VERSION_MAJOR) + u'.' + QString::number(KZ_VERSION_MINOR)
        + u'.' + QString::number(KZ_VERSION_REVISION);
}

QString frmSplash::PicturePath()
{
    return gAppPath + QStringLiteral("/img/misc/KZGenOpening2_0_2.jpg");
}

frmSplash::frmSplash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

    // Children stack in the order they are created: the picture comes first so that the frame, the
    // version line and the buttons lie over it.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setGeometry(rect());
    m_picture->setScaledContents(true);

    Image3 = new QFrame(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFrameShape(QFrame::Box);
    Image3->setGeometry(rect());
    Image3->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont versionFont(QStringLiteral("Arial"));
    versionFont.setPointSizeF(12);
    versionFont.setBold(true);
    lblVersion->setFont(versionFont);
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setStyleSheet(QStringLiteral("color: black; background: transparent;"));

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsToPixels(5760), TwipsToPixels(5880), TwipsToPixels(1215), TwipsToPixels(375));
    // A focused auto-default button clicks itself on Enter, before keyPressEvent of the window
    // could ignore the key.
    cmdOK->setAutoDefault(false);
    cmdOK->hide();
    cmdDisclaimer = new QPushButton(this);
    cmdDisclaimer->setObjectName(QStringLiteral("cmdDisclaimer"));
    cmdDisclaimer->setGeometry(TwipsToPixels(7080), TwipsToPixels(5880), TwipsToPixels(1215), TwipsToPixels(375));
    cmdDisclaimer->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmSplash::cmdOK_Click);
    connect(cmdDisclaimer, &QPushButton::clicked, this, &frmSplash::cmdDisclaimer_Click);

    Form_Load();

    if (!owner) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void frmSplash::Form_Load()
{
    SetFormFonts(this);
    lblVersion->setText(SplashVersionText());
    // The label must take the size of its text first, as the move below uses its width to keep the
    // right edge fixed.
    lblVersion->adjustSize();
    // Near the lower right corner, above the buttons.
    lblVersion->move(width() - lblVersion->width() - TwipsToPixels(600), TwipsToPixels(5280));
    cmdOK->setText(GetLangText(1069));
    cmdDisclaimer->setText(GetLangText(1031));
    // Captions longer than the design buttons widen them leftwards, OK staying left of Disclaimer.
    cmdDisclaimer->setGeometry(TwipsToPixels(7080), TwipsToPixels(5880), TwipsToPixels(1215), TwipsToPixels(375));
    // The place was reset just above because widening never narrows: a shorter caption on a later
    // Form_Load would otherwise keep the old width.
    WidenButtonToText(cmdDisclaimer);
    // 7080 - (5760 + 1215) is 105 twips between the buttons. If Disclaimer grows 20 pixels to the
    // left, OK starts 20 pixels further left and the gap stays.
    const int gap = TwipsToPixels(7080) - TwipsToPixels(5760 + 1215);
    cmdOK->setGeometry(cmdDisclaimer->x() - gap - TwipsToPixels(1215), TwipsToPixels(5880), TwipsToPixels(1215),
                       TwipsToPixels(375));
    WidenButtonToText(cmdOK);
    // A missing picture leaves the window plain rather than stopping start-up.
    const QPixmap picture(PicturePath());
    m_hasPicture = !picture.isNull();
    m_picture->setPixmap(picture);
}

void frmSplash::Unload()
{
    QDialog::done(QDialog::Accepted);
    hide();
}

void frmSplash::cmdOK_Click()
{
    QDialog::done(QDialog::Accepted);
}

void frmSplash::cmdDisclaimer_Click()
{
    // A new window for each click reads the texts of the language in force then; it lives until
    // ShowModal returns.
    frmDisclaimer disclaimer;
    ShowModal(&disclaimer);
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // No default or cancel button: Enter and Esc do nothing here.
    event->ignore();
}
