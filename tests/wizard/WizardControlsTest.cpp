// The wizard's own small controls: pictures read once and read again when their file changes,
// step pages that stay paintable however they are switched, and text widths measured once.
#include "info/TextRoom.h"
#include "wizard/WizardControls.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 40x20 picture of one colour written as PNG; the file's time is set apart from any earlier one.
void WritePicture(const QString& path, const QColor& color, int secondsLater = 0)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                                 QFileDevice::FileModificationTime));
}

QColor Centre(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(ScaledPictureFileTest, FollowsTheFileOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.png"));
    WritePicture(path, Qt::red);

    const QPixmap first = ScaledPictureFile(path, QSize(20, 20), false);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(20, 10)); // shrunk into the box, shape kept
    EXPECT_EQ(Centre(first), QColor(Qt::red));
    // Asked again: the picture read before.
    EXPECT_EQ(ScaledPictureFile(path, QSize(20, 20), false).cacheKey(), first.cacheKey());
    // Another size is scaled apart; a box larger than the picture leaves it as it is, unless enlarged.
    EXPECT_EQ(ScaledPictureFile(path, QSize(10, 10), false).size(), QSize(10, 5));
    EXPECT_EQ(ScaledPictureFile(path, QSize(80, 80), false).size(), QSize(40, 20));
    EXPECT_EQ(ScaledPictureFile(path, QSize(80, 80), true).size(), QSize(80, 40));

    // Replaced on disk: the new picture.
    WritePicture(path, Qt::blue, 5);
    const QPixmap replaced = ScaledPictureFile(path, QSize(20, 20), false);
    EXPECT_EQ(Centre(replaced), QColor(Qt::blue));

    // Made unreadable, then removed: nothing.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
    }
    EXPECT_TRUE(ScaledPictureFile(path, QSize(20, 20), false).isNull());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(ScaledPictureFile(path, QSize(20, 20), false).isNull());
    EXPECT_TRUE(ScaledPictureFile(dir.path(), QSize(20, 20), false).isNull()); // a folder
    EXPECT_TRUE(ScaledPictureFile(QString(), QSize(20, 20), false).isNull());
}

TEST(ImageBoxTest, ShowsTheFileAsItIsNow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.png"));
    WritePicture(path, Qt::red);
    ImageBox box;
    box.resize(20, 20);

    ASSERT_TRUE(box.LoadPicture(path));
    EXPECT_TRUE(box.HasPicture());
    EXPECT_EQ(box.PicturePath(), path);
    EXPECT_EQ(Centre(box.pixmap()), QColor(Qt::red));
    ASSERT_TRUE(box.LoadPicture(path)); // the same again
    EXPECT_EQ(Centre(box.pixmap()), QColor(Qt::red));

    WritePicture(path, Qt::blue, 5);
    ASSERT_TRUE(box.LoadPicture(path));
    EXPECT_EQ(Centre(box.pixmap()), QColor(Qt::blue));

    // Resized: scaled to the new size.
    box.resize(10, 10);
    ASSERT_TRUE(box.LoadPicture(path));
    EXPECT_EQ(box.pixmap().size(), QSize(10, 5));

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(box.LoadPicture(path));
    EXPECT_FALSE(box.HasPicture());
    EXPECT_TRUE(box.PicturePath().isEmpty());
    EXPECT_TRUE(box.pixmap().isNull());
}

// Every control of the page shown can be painted, whatever the order of the switches; the
// switch is reported with the page left.
TEST(WizardTabsTest, ThePageShownIsPaintedAfterAnySwitch)
{
    QWidget window;
    window.resize(300, 200);
    auto* tabs = new WizardTabs(10, &window);
    tabs->resize(300, 200);
    for (int i = 0; i < tabs->Tabs(); ++i) {
        auto* inner = new QWidget(tabs->Page(i));
        new QWidget(inner);
    }
    window.show();
    QList<int> clicks;
    QObject::connect(tabs, &WizardTabs::tabClick, [&clicks](int left) { clicks.append(left); });

    int previous = tabs->Tab();
    for (int tab : {3, 4, 5, 4, 3, 9, 0, 5, 5, 1, 3}) {
        tabs->SetTab(tab);
        ASSERT_EQ(tabs->Tab(), tab);
        if (tab != previous) {
            ASSERT_FALSE(clicks.isEmpty());
            EXPECT_EQ(clicks.takeLast(), previous);
        }
        EXPECT_TRUE(clicks.isEmpty());
        for (int i = 0; i < tabs->Tabs(); ++i)
            EXPECT_EQ(tabs->Page(i)->isVisible(), i == tab) << "page " << i;
        EXPECT_TRUE(tabs->updatesEnabled());
        EXPECT_TRUE(tabs->Page(tab)->updatesEnabled());
        for (QWidget* child : tabs->Page(tab)->findChildren<QWidget*>())
            EXPECT_TRUE(child->updatesEnabled()) << "after switching to " << tab;
        previous = tab;
    }
    // Out of range: nothing.
    tabs->SetTab(10);
    tabs->SetTab(-1);
    EXPECT_EQ(tabs->Tab(), 3);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST(TextWidthsTest, MeasuresAsTheFontDoes)
{
    QFont small;
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(30);
    TextWidths widths;
    const QStringList texts = {QStringLiteral("Major diameter"), QStringLiteral("20,000"), QString(),
                               QStringLiteral("Ø 1.2345"), QStringLiteral("牙型高度")};
    for (int round = 0; round < 2; ++round) {
        for (const QString& text : texts) {
            EXPECT_EQ(widths.Width(small, text), QFontMetrics(small).horizontalAdvance(text)) << text.toStdString();
            EXPECT_EQ(widths.Width(large, text), QFontMetrics(large).horizontalAdvance(text)) << text.toStdString();
        }
    }
    EXPECT_GT(widths.Width(large, texts[0]), widths.Width(small, texts[0]));
    // Far more texts than are kept: each is still measured right.
    for (int i = 0; i < 10000; i += 7)
        ASSERT_EQ(widths.Width(small, QString::number(i)), QFontMetrics(small).horizontalAdvance(QString::number(i)));
}

} // namespace
