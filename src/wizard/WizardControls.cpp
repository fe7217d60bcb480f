#include "wizard/WizardControls.h"
#include "app/modHelpers.h"
#include "platform/Twips.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QDateTime>
#include <QPixmap>
#include <QPixmapCache>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

WizardTabs::WizardTabs(int tabs, QWidget* parent) : QStackedWidget(parent)
{
    for (int i = 0; i < tabs; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("Tab%1").arg(i));
        addWidget(page);
    }
}

void WizardTabs::SetTab(int tab)
{
    if (tab < 0 || tab >= count())
        return;
    const int previous = currentIndex();
    if (previous == tab)
        return;
    setCurrentIndex(tab);
    emit tabClick(previous);
}

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); emit upClick(); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); emit downClick(); });
}

void UpDown::SetValue(int v)
{
    if (v == m_value)
        return;
    m_value = v;
    emit valueChanged(m_value);
}

void UpDown::step(int direction)
{
    if (m_buddy) {
        // Buddy boxes hold numbers written in the user's locale; an unreadable text starts at 0.
        double current = 0;
        if (!TryCDbl(m_buddy->text(), current))
            current = 0;
        double next = current + direction * m_increment;
        if (next < m_min)
            next = m_min;
        if (next > m_max)
            next = m_max;
        m_buddy->setText(CStr(next));
        return;
    }
    int next = m_value + direction * m_increment;
    if (next < m_min || next > m_max)
        return;
    SetValue(next);
}

ImageBox::ImageBox(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setScaledContents(false);
}

QPixmap ScaledPictureFile(const QString& path, const QSize& size, bool enlarge)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return QPixmap();
    // The file's time and length in the key: a picture replaced on disk is read again.
    const QString key = QStringLiteral("kz-picture|%1|%2|%3|%4x%5|%6")
                            .arg(file.absoluteFilePath())
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(enlarge ? 1 : 0);
    QPixmap shown;
    if (QPixmapCache::find(key, &shown))
        return shown;
    QPixmap picture(path);
    if (picture.isNull())
        return QPixmap();
    const QSize box = enlarge || (size.isValid() && !size.isEmpty()) ? size : picture.size();
    shown = enlarge || picture.width() > box.width() || picture.height() > box.height()
                ? picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : picture;
    QPixmapCache::insert(key, shown);
    return shown;
}

bool ImageBox::LoadPicture(const QString& path)
{
    ClearPicture();
    const QPixmap picture = ScaledPictureFile(path, size(), false);
    if (picture.isNull())
        return false;
    setPixmap(picture);
    m_hasPicture = true;
    m_path = path;
    return true;
}

void ImageBox::ClearPicture()
{
    clear();
    m_hasPicture = false;
    m_path.clear();
}

void ImageBox::SetRaised(bool raised)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(raised ? QFrame::Raised : QFrame::Plain);
    setLineWidth(raised ? 2 : 1);
}

void ImageBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(m_color);
    pen.setWidth(m_width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const int half = m_width / 2;
    painter.drawRect(rect().adjusted(half, half, -half - (m_width % 2 ? 0 : 1), -half - (m_width % 2 ? 0 : 1)));
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    if (!w)
        return;
    const int px = TwipsToPixels(left);
    const int py = TwipsToPixels(top);
    // Convert the far edges from the same origin so neighbouring controls do not leave gaps.
    const int pw = width >= 0 ? TwipsToPixels(left + width) - px : w->width();
    const int ph = height >= 0 ? TwipsToPixels(top + height) - py : w->height();
    w->setGeometry(px, py, pw, ph);
}
