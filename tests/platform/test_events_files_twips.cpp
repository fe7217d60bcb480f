/*
 * Checks event pumping, sleeping and the screen mouse pointer, then the file helpers, then the
 * conversion between twips and pixels. The file tests share a fixture whose temporary directory is
 * new for each test, so they can reuse names freely. The pointer test works on Qt's
 * application-wide stack of override cursors, so it must find that stack empty and leave it empty.
 */
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Twips.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(EventsTest, DoEventsRunsPendingEvents)
{
    bool ran = false;
    // A zero timer fires only when events are processed, so the flag stays false until DoEvents
    // runs.
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    DoEvents();
    EXPECT_TRUE(ran);
}

TEST(EventsTest, SleepBlocksAtLeastTheGivenTime)
{
    QElapsedTimer t;
    t.start();
    Sleep(30);
    EXPECT_GE(t.elapsed(), 29);
    // Zero and negative times must simply return.
    Sleep(0);
    Sleep(-5);
}

TEST(EventsTest, MousePointerIsOneValueOverQtsCursorStack)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetScreenMousePointer(MousePointer::Hourglass);
    SetScreenMousePointer(MousePointer::Hourglass); // the second one stacks nothing
    EXPECT_EQ(ScreenMousePointer(), MousePointer::Hourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt pops one cursor per restore, so a single Default empties the stack only if the second
    // Hourglass pushed nothing.
    SetScreenMousePointer(MousePointer::Default);
    EXPECT_EQ(ScreenMousePointer(), MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetScreenMousePointer(MousePointer::Default); // nothing to restore

    // A cursor someone else set survives the hourglass.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    SetScreenMousePointer(MousePointer::Hourglass);
    SetScreenMousePointer(MousePointer::Default);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Takes off the cross cursor this test pushed itself, so later tests find the stack empty.
    QGuiApplication::restoreOverrideCursor();
}

class FilesTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(name); }
    static void write(const QString& p, const QByteArray& bytes)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& p)
    {
        QFile f(p);
        // The marker tells a file that cannot be opened from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(FilesTest, ExistsCountsFilesAndFolders)
{
    write(path("a.mdb"), "x");
    EXPECT_TRUE(FileExistsOnDisk(path("a.mdb")));
    EXPECT_TRUE(FileExistsOnDisk(dir.path()));
    EXPECT_FALSE(FileExistsOnDisk(path("b.mdb")));
    EXPECT_FALSE(FileExistsOnDisk(""));
}

TEST_F(FilesTest, CopyReplacesAnExistingTarget)
{
    write(path("src.mdb"), "new contents");
    // The old text has 28 bytes and the new one 12, so a copy that did not truncate the target
    // would leave 16 stale bytes behind.
    write(path("dst.bak"), "old and much longer contents");
    EXPECT_TRUE(CopyFileOverwrite(path("src.mdb"), path("dst.bak")));
    EXPECT_EQ(read(path("dst.bak")), "new contents");
    EXPECT_TRUE(CopyFileOverwrite(path("src.mdb"), path(QString::fromUtf8("fresh – ü.bak").toUtf8())));
    EXPECT_EQ(read(path(QString::fromUtf8("fresh – ü.bak").toUtf8())), "new contents");

    EXPECT_FALSE(CopyFileOverwrite(path("missing.mdb"), path("dst.bak")));
    // A missing source must be noticed before the existing target is touched.
    EXPECT_EQ(read(path("dst.bak")), "new contents");
    EXPECT_FALSE(CopyFileOverwrite(path("src.mdb"), path("src.mdb"))); // never truncates itself
    EXPECT_EQ(read(path("src.mdb")), "new contents");
    EXPECT_FALSE(CopyFileOverwrite(path("src.mdb"), path("no/such/folder/x")));
}

TEST_F(FilesTest, DeleteRemovesFilesOnly)
{
    write(path("a.tmp"), "x");
    EXPECT_TRUE(DeleteFileOnDisk(path("a.tmp")));
    EXPECT_FALSE(QFile::exists(path("a.tmp")));
    EXPECT_TRUE(DeleteFileOnDisk(path("a.tmp"))); // already gone counts as removed
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(DeleteFileOnDisk(path("folder")));
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

TEST(TwipsTest, ConvertsAtFifteenTwipsPerPixelRoundingToNearest)
{
    // Values on both sides of the half: 7/15 is 0.47 and gives 0, 8/15 is 0.53 and gives 1.
    // Negative values mirror this, so -8 gives -1 and -7 gives 0. An exact half cannot occur, as
    // 15 is odd.
    const std::pair<int, int> cases[] = {
        {0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {120, 8},
        {1700, 113}, {550, 37}, {2500, 167}, {6300, 420}, {-15, -1}, {-8, -1}, {-7, 0},
    };
    for (const auto& [twips, pixels] : cases)
        EXPECT_EQ(TwipsToPixels(twips), pixels) << twips;
    EXPECT_EQ(PixelsToTwips(113), 1695);
    // Whole pixels survive the round trip (-40 to -600 and back), but twips need not: 1700 becomes
    // 113 pixels, which is 1695 twips.
    EXPECT_EQ(TwipsToPixels(PixelsToTwips(-40)), -40);
    static_assert(TwipsToPixels(1500) == 100);
}

} // namespace
