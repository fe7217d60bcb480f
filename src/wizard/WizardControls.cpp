#include "wizard/WizardControls.h"
#include "core/modHelpers.h"
#include "platform/Twips.h"
#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <sys/stat.h>

WizardTabs::WizardTabs(int tabs, QWidget* parent) : QStackedWidget(parent)
{
    for (int i = 0; i < tabs; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("Tab%1").arg(i));
        addWidget(page);
        if (i > 0)
            page->setUpdatesEnabled(false);
    }
}

void WizardTabs::SetTab(int tab)
{
    if (tab < 0 || tab >= count())
        return;
    const int previous = currentIndex();
    if (previous == tab)
        return;
    // Pages out of sight keep their updates off: the switch, which turns updates off and on
    // again over the whole stack, then walks the controls of two pages instead of all ten.
    QWidget* shown = widget(previous);
    widget(tab)->setUpdatesEnabled(true);
    setCurrentIndex(tab);
    if (shown)
        shown->setUpdatesEnabled(false);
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

namespace {

struct PictureKey {
    QString path;
    int width;
    int height;
    bool enlarge;
    bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.path, key.width, key.height, key.enlarge);
}

struct ScaledPicture {
    qint64 modified;
    qint64 length;
    QPixmap pixmap;
};

// Cost in KiB: room for the hundred and more tool drawings and standard pictures of a
// whole-catalogue round of searches, the least recently shown leaving first.
constexpr qsizetype kPictureCacheKiB = 32 * 1024;

QCache<PictureKey, ScaledPicture>& PictureCache()
{
    static QCache<PictureKey, ScaledPicture>* cache = [] {
        auto* made = new QCache<PictureKey, ScaledPicture>(kPictureCacheKiB);
        // Pixmaps go before the application that made them.
        qAddPostRoutine([] { PictureCache().clear(); });
        return made;
    }();
    return *cache;
}

} // namespace

QPixmap ScaledPictureFile(const QString& path, const QSize& size, bool enlarge)
{
    if (path.isEmpty())
        return QPixmap();
    // One stat per look-up; the file's time and length tell a picture replaced on disk.
    struct stat file;
    if (::stat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode))
        return QPixmap();
    const qint64 modified = qint64(file.st_mtim.tv_sec) * 1000000000 + file.st_mtim.tv_nsec;
    const qint64 length = file.st_size;
    const QString absolute = QDir::isAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath();
    PictureKey key{absolute, size.width(), size.height(), enlarge};
    if (const ScaledPicture* known = PictureCache().object(key)) {
        if (known->modified == modified && known->length == length)
            return known->pixmap;
    }
    QPixmap picture(path);
    if (picture.isNull()) {
        PictureCache().remove(key);
        return QPixmap();
    }
    const QSize box = enlarge || (size.isValid() && !size.isEmpty()) ? size : picture.size();
    QPixmap shown = enlarge || picture.width() > box.width() || picture.height() > box.height()
                        ? picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : picture;
    const qsizetype cost = std::max<qsizetype>(1, qsizetype(shown.width()) * shown.height() * 4 / 1024);
    PictureCache().insert(std::move(key), new ScaledPicture{modified, length, shown}, cost);
    return shown;
}

bool ImageBox::LoadPicture(const QString& path)
{
    const QPixmap picture = ScaledPictureFile(path, size(), false);
    // The same picture again (same file, unchanged, at the same size) stays as it is shown.
    if (m_hasPicture && !picture.isNull() && path == m_path && pixmap().cacheKey() == picture.cacheKey())
        return true;
    ClearPicture();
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
